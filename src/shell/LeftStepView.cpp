/*
 * Marks one of three stages as active by its picture and by the colour of its number and name. The
 * constructor loads the pictures and fills the label lists, all in stage order, so setStepIndex()
 * can reach everything of a stage with one index.
 */
#include "shell/LeftStepView.h"

#include "controls/base/Fonts.h"
#include "platform/Resources.h"
#include "controls/base/Localized.h"
#include "ui_LeftStepView.h"

#include <QPainter>

namespace {
const QColor kTitleColor(0x00, 0xAD, 0xEF);
const QColor kGrayColor(0xF5, 0xF4, 0xF4);

void setTextColor(QLabel* label, const QColor& color)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}
} // namespace

LeftStepView::LeftStepView(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::LeftStepView>())
{
    m_ui->setupUi(this);
    setFixedSize(size());
    for (int i = 1; i <= 3; ++i)
        imageArray << Resources::pixmap(QStringLiteral("left_step_%1.png").arg(i));
    stepNoArray = {m_ui->stepNo1, m_ui->stepNo2, m_ui->stepNo3};
    stepTextArray = {m_ui->stepText1, m_ui->stepText2, m_ui->stepText3};
    for (QLabel* l : stepNoArray)
        l->setFont(pixelFont(QStringLiteral("Verdana"), 22, true));
    for (QLabel* l : stepTextArray)
        l->setFont(pixelFont(QStringLiteral("Verdana"), 14, true));
    setLanguageText();
    // Needs the lists filled above. step still has its initial 0 here, so the first stage starts
    // out active.
    setStepIndex(step);
}

LeftStepView::~LeftStepView() = default;

void LeftStepView::setStepIndex(int i)
{
    if (i < 0 || i > 2)
        return;
    m_ui->stepImageView->setPixmap(imageArray[i]);
    // All three stages are coloured on each call, so the one active before turns grey without
    // having to be looked up.
    for (int k = 0; k < 3; ++k) {
        setTextColor(stepNoArray[k], k == i ? kTitleColor : kGrayColor);
        setTextColor(stepTextArray[k], k == i ? kTitleColor : kGrayColor);
    }
    step = i;
}

void LeftStepView::setLanguageText()
{
    m_ui->stepText1->setText(L(QStringLiteral("StepInstall")));
    m_ui->stepText2->setText(L(QStringLiteral("StepSetup")));
    m_ui->stepText3->setText(L(QStringLiteral("StepComplete")));
}

void LeftStepView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}
