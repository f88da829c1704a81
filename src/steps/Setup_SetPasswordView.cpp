/*
 * Takes a new password typed twice and turns a refusal by PasswordRules into a note, a warning
 * mark and an error border on the field concerned. Finishing the first field checks that field
 * alone; checkPassword compares both and is left to the owner of the form, which hears Return
 * through onNextClicked. Typing in the first field takes the messages away again, and pageShown
 * empties the form for a new visit.
 */
#include "steps/Setup_SetPasswordView.h"

#include "controls/base/Palette.h"
#include "controls/base/WarningIcon.h"
#include "steps/StepCommon.h"
#include "controls/base/Fonts.h"
#include "platform/Formatter.h"
#include "controls/base/Localized.h"
#include "lang/LanguageTraits.h"
#include "steps/PasswordRules.h"
#include "ui_Setup_SetPasswordView.h"

#include <QFontMetrics>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Setup_SetPasswordView::Setup_SetPasswordView(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::Setup_SetPasswordView>())
    , m_longestPassword(PasswordRules::kMaxLength)
{
    setObjectName(QStringLiteral("Setup_SetPasswordView"));
    m_ui->setupUi(this);
    // The page is fixed at the form's size, and showMessage places the note from that width and
    // height.
    setFixedSize(size());
    setViewTag(m_ui->edPassword, ViewTag::PasswordEntry);
    setViewTag(m_ui->edConfirmPassword, ViewTag::PasswordSecond);
    m_ui->edUserName->setText(QStringLiteral("admin"));
    const QIcon& warn = warningIcon();
    for (QLabel* mark : {m_ui->btnAlert, m_ui->btnAlert2}) {
        mark->setPixmap(warn.pixmap(20, 20));
        mark->hide();
    }
    m_ui->lbMessage->hide();

    // textEdited reports typing, not setText or clear, so pageShown has to reset the messages
    // itself.
    connect(m_ui->edPassword, &QLineEdit::textEdited, this, [this] { clearMessages(); });
    connect(m_ui->edPassword, &QLineEdit::editingFinished, this, &Setup_SetPasswordView::onPasswordEditingFinished);
    connect(m_ui->edPassword, &QLineEdit::returnPressed, this, &Setup_SetPasswordView::onReturn);
    connect(m_ui->edConfirmPassword, &QLineEdit::returnPressed, this, &Setup_SetPasswordView::onReturn);
    setLanguageText();
}

Setup_SetPasswordView::~Setup_SetPasswordView() = default;

// Changes the hint, not the check: checkPassword does not read this value. With a maximum of 31, a
// call with 40 gives 31 and the plain hint, while 16 gives the hint that names a limit. Rewriting
// the texts also empties the note and resets both borders, so call this before showing an error.
void Setup_SetPasswordView::setLongestPassword(int length)
{
    m_longestPassword = std::min(length, int(PasswordRules::kMaxLength));
    setLanguageText();
}

QString Setup_SetPasswordView::getPassword() const { return m_ui->edPassword->text(); }

bool Setup_SetPasswordView::checkPassword()
{
    const PasswordRules::Refusal refusal =
        PasswordRules::setFormMessage(m_ui->edPassword->text(), m_ui->edConfirmPassword->text());
    if (refusal.passes())
        return true;
    showMessage(PasswordRules::refusalText(refusal));
    return false;
}

// setStyleSheet replaces the field's whole own style sheet, so further styling set on the field
// directly has to go into this string.
void Setup_SetPasswordView::setBorder(QLineEdit* field, bool error)
{
    const QColor border = error ? Palette::fieldErrorBorder() : Palette::fieldBorder();
    field->setStyleSheet(formatString(QStringLiteral("QLineEdit { border: 1px solid %@; border-radius: 3px; }"),
                                      Palette::styleSheetColor(border)));
    field->setProperty("errorBorder", error);
}

// Expects a text already in the active language, because the field to mark is found by comparing
// it with the translated "SetupSetPwd Msg2". That text marks the confirmation field, every other
// one the password field.
void Setup_SetPasswordView::showMessage(const QString& message)
{
    QLabel* note = m_ui->lbMessage;
    note->show();
    if (message == L(QStringLiteral("SetupSetPwd Msg2"))) {
        m_ui->btnAlert2->show();
        setBorder(m_ui->edConfirmPassword, true);
    } else {
        m_ui->btnAlert->show();
        setBorder(m_ui->edPassword, true);
    }
    const QString text = formatString(QStringLiteral("%@ %@"), L(QStringLiteral("APP_Error")), message);
    note->setText(text);
    // The text wraps at 489 pixels and the language's margin is added. The bottom edge stays 124
    // pixels above the page's bottom, so a longer note grows upwards. Say the text measures 300 by
    // 34 and the margin is 20 by 10: the note is 320 by 44.
    const QRect measured = QFontMetrics(note->font()).boundingRect(QRect(0, 0, 489, 1000), Qt::TextWordWrap, text);
    const QSize margin = traitsFor(activeLanguage()).setPasswordNoteMargin;
    const int w = std::min(measured.width() + margin.width(), width());
    const int h = measured.height() + margin.height();
    note->setGeometry((width() - w) / 2, height() - 124 - h, w, h);
}

void Setup_SetPasswordView::clearMessages()
{
    m_ui->lbMessage->hide();
    m_ui->lbMessage->clear();
    setBorder(m_ui->edPassword, false);
    setBorder(m_ui->edConfirmPassword, false);
    m_ui->btnAlert->hide();
    m_ui->btnAlert2->hide();
}

// Runs on loss of focus as well as on Return. An empty field counts as not filled in yet and
// clears the messages instead of raising one.
void Setup_SetPasswordView::onPasswordEditingFinished()
{
    const QString text = m_ui->edPassword->text();
    if (text.isEmpty()) {
        clearMessages();
        return;
    }
    const PasswordRules::Refusal refusal = PasswordRules::setFormPasswordMessage(text);
    if (refusal.passes())
        clearMessages();
    else
        showMessage(PasswordRules::refusalText(refusal));
}

void Setup_SetPasswordView::onReturn()
{
    emit onNextClicked(nullptr);
}

void Setup_SetPasswordView::setLanguageText()
{
    const QFont f15 = pixelFont(QStringLiteral("Verdana"), 15);
    m_ui->lbTitle->setFont(f15);
    m_ui->lbTitle->setText(L(QStringLiteral("SetupSetPwd_Text")));
    m_ui->lbedPasswordWarnning->setText(
        m_longestPassword == PasswordRules::kMaxLength
            ? L(QStringLiteral("SetupSetPwd_Text3"))
            : formatStringList(LCount(QStringLiteral("SetupSetPwd_Text3 Limit"), m_longestPassword),
                               {QString::number(PasswordRules::kSetFormMinLength), QString::number(m_longestPassword)}));
    // The hint grows downwards to hold every line it wraps to (never shorter than the form made it).
    {
        QLabel* hint = m_ui->lbedPasswordWarnning;
        // The form's own height is stored once, before the first resize, so a later, shorter text
        // can shrink the hint back. With 20 stored, a text 51 high gives 53, and one 17 high after
        // it gives 20 again.
        if (!hint->property("designHeight").isValid())
            hint->setProperty("designHeight", hint->height());
        const int wrapped = QFontMetrics(hint->font())
                                .boundingRect(QRect(0, 0, hint->contentsRect().width(), 1000), Qt::TextWordWrap, hint->text())
                                .height();
        hint->resize(hint->width(), std::max(hint->property("designHeight").toInt(), wrapped + 2));
    }
    m_ui->lbUserName->setFont(f15);
    m_ui->lbUserName->setText(L(QStringLiteral("SetupSetPwd_Admin")));
    m_ui->lbPassword->setFont(f15);
    m_ui->lbPassword->setText(L(QStringLiteral("APP_Password:")));
    m_ui->lbConfirmPassword->setFont(f15);
    m_ui->lbConfirmPassword->setText(L(QStringLiteral("APP_ConfPwd")));
    m_ui->edPassword->setAccessibleName(m_ui->lbPassword->text());
    m_ui->edConfirmPassword->setAccessibleName(m_ui->lbConfirmPassword->text());
    m_ui->edUserName->setAccessibleName(m_ui->lbUserName->text());
    m_ui->lbMessage->clear();
    setBorder(m_ui->edPassword, false);
    setBorder(m_ui->edConfirmPassword, false);
}

// setLanguageText also resets both borders, which is why they are not touched below. The limit
// from setLongestPassword stays in force.
void Setup_SetPasswordView::pageShown()
{
    setLanguageText();
    m_ui->edPassword->clear();
    m_ui->edConfirmPassword->clear();
    m_ui->lbMessage->clear();
    m_ui->lbMessage->hide();
    m_ui->btnAlert->hide();
    m_ui->btnAlert2->hide();
}
