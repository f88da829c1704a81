#pragma once
// Help about a red LED: title, subtitle and four numbered paragraphs stacked by the measured
// height of their texts, with per-language corrections; a Reset link that leads to the reset
// instructions (the opener gets openResetWindow) and Close.

#include "dialogs/DiagWindowController.h"

#include <QRectF>
#include <QSizeF>
#include <array>
#include <functional>
#include <memory>

class QAbstractButton;

namespace Ui {
class DiagLEDStateRed;
}

class DiagLEDStateRed : public DiagWindowController {
    Q_OBJECT
public:
    explicit DiagLEDStateRed(QWidget* parent = nullptr);
    ~DiagLEDStateRed() override;

    void setLanguageText();
    static void setButtonTitleColor(QAbstractButton* button);

    // Frames with the origin at the bottom left of the dialog's content, y growing upwards.
    struct Frames {
        QRectF title, subTitle, tip;
        std::array<QRectF, 4> text;   // lbText1..lbText4
        std::array<QRectF, 4> marker; // bt1..bt4
    };
    // Size of paragraph n (0..3) measured at the given width.
    using Measure = std::function<QSizeF(int paragraph, qreal width)>;
    // Stacks the paragraphs and places markers and tip for a language.
    static Frames layoutFrames(const Frames& in, const Measure& measure, const QString& language);
    // Keeps the laid-out frames clear of each other and inside the dialog: a moved title clear
    // of the subtitle, the tip mark inside the right edge. Returns how much taller the dialog must
    // grow for the paragraphs to end above the buttons (0: none).
    static int keepInside(Frames& frames, const Measure& measure, qreal dialogWidth, qreal buttonsTop);

signals:
    // Reset: the opener opens the reset instructions; with nothing connected the main window is
    // undimmed instead.
    void openResetWindow();

public slots:
    void onCloseClicked();
    void btReset();

protected:
    void windowDidLoad() override;

private:
    Frames currentFrames() const;
    qreal buttonsTop() const;
    void applyFrames(const Frames& frames);

    std::unique_ptr<Ui::DiagLEDStateRed> m_ui;
};
