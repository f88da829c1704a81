#pragma once
// The step indicator of the left column: three stages (install, setup, complete), the active
// one's number and name in the title colour and its picture shown.

#include "controls/furniture/ContentBox.h"

#include <QList>
#include <QPixmap>
#include <QWidget>
#include <memory>

class QLabel;
namespace Ui {
class LeftStepView;
}

class LeftStepView : public QWidget {
    Q_OBJECT
public:
    explicit LeftStepView(QWidget* parent = nullptr);
    ~LeftStepView() override;

    // Shows stage i; values outside 0..2 change nothing.
    void setStepIndex(int i);
    int stepIndex() const { return step; }
    void setLanguageText();
    Q_SLOT void pageShown() { setLanguageText(); }


protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<Ui::LeftStepView> m_ui;
    int step = 0;
    QList<QPixmap> imageArray;
    QList<QLabel*> stepNoArray;
    QList<QLabel*> stepTextArray;
};
