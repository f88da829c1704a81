#pragma once
// The terms page: the license agreement as styled text, a box to accept it, Back and Next.
// Next is enabled only while the box is ticked; the box keeps its state across visits.

#include "controls/furniture/ContentBox.h"
#include "controls/windows/WindowDrag.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace Ui {
class EulaView;
}

class EulaView : public QWidget {
    Q_OBJECT
public:
    explicit EulaView(QWidget* parent = nullptr);
    ~EulaView() override;

    // Shown: texts rebuilt, Next follows the box.
    Q_SLOT void pageShown();

    void setLanguageText();
    void setTextColor();
    // Appends text at the text view's insertion point in Arial at `size` pixels in `color`.
    void insertEulaTerms(const QString& text, const QColor& color, int size);
    // Ends the paragraph and leaves one empty line before the next.
    void insertEulaNewLine();

    void onAcceptClicked();
    void onBackClicked();
    void onNextClicked();


signals:
    // Back: the welcome page; Next: the installation page.
    void showWelcomeView();
    void showInstallView();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void awakeFromNib();
    void updateNextButton();

    std::unique_ptr<Ui::EulaView> m_ui;
    WindowDrag m_drag;
};
