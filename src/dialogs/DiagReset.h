#pragma once
// How to reset the recorder: a title, a body in which the localized reset word is quoted and
// set off in bold grey, Restart (titled with that word) and Close.

#include "dialogs/DiagWindowController.h"

#include <memory>

namespace Ui {
class DiagReset;
}

class DiagReset : public DiagWindowController {
    Q_OBJECT
public:
    explicit DiagReset(QWidget* parent = nullptr);
    ~DiagReset() override;

    // Set to 1 by the password form; nothing here depends on it.
    void setDiagLED(int value) { m_diagLED = value; }
    int diagLED() const { return m_diagLED; }

    void setLanguageText();

    // The body as shown: either plain text or rich text built from escaped pieces with the
    // first exact occurrence of the reset word styled.
    struct Body {
        QString text;
        bool rich = false;
    };
    static Body resetBody(const QString& text8, const QString& text9, const QString& word, const QString& language);

signals:
    void reOpenDiagLEDStateRED();
    void NoteResettingClicked();

public slots:
    void onCloseClicked();
    void onRestartClicked();

protected:
    void windowDidLoad() override;

private:
    std::unique_ptr<Ui::DiagReset> m_ui;
    int m_diagLED = 0;
};
