/*
 * Checks what the user typed against PasswordRules, shows the refusals, and reports Return, the
 * camera shortcut and a reset as signals. The owner reads the fields through the getters and calls
 * checkPassword or checkNewPassword itself; no signal here depends on those checks. A refused
 * existing password gets a note, an icon and an error border, while a refused new one gets only
 * its own message line. Typing in a password field or clicking the change option clears both
 * kinds. The note can push the change option down, so the option's original positions are recorded
 * once in the constructor.
 */
#include "steps/Setup_ConfirmPasswordView.h"

#include "controls/base/Palette.h"
#include "controls/base/WarningIcon.h"
#include "steps/StepCommon.h"
#include "controls/base/Fonts.h"
#include "dialogs/DiagReset.h"
#include "dialogs/DialogRunner.h"
#include "platform/Formatter.h"
#include "controls/base/Localized.h"
#include "lang/LanguageTraits.h"
#include "steps/PasswordRules.h"
#include "ui_Setup_ConfirmPasswordView.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {
// How wide the error note of the password may grow before it wraps.
constexpr int kNoteWidth = 520;
} // namespace

Setup_ConfirmPasswordView::Setup_ConfirmPasswordView(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::Setup_ConfirmPasswordView>())
{
    setObjectName(QStringLiteral("Setup_ConfirmPasswordView"));
    m_ui->setupUi(this);
    setFixedSize(size());
    setViewTag(m_ui->edPassword, ViewTag::PasswordEntry);
    setViewTag(m_ui->edNewPassword, ViewTag::PasswordEntry);
    setViewTag(m_ui->edConfirmPassword, ViewTag::PasswordEntry);
    setViewTag(m_ui->cbChangePassword, ViewTag::PasswordSecond);
    setViewTag(m_ui->btAddCamera, ViewTag::AddCamera);
    m_ui->edUserName->setText(QStringLiteral("admin"));
    m_ui->btnAlert->setPixmap(warningIcon().pixmap(20, 20));
    m_ui->btnAlert->hide();
    m_ui->lbMessage1->hide();

    // textEdited fires for the user's typing only, not for clear() or setText(), so code that
    // empties the fields does not run these handlers.
    connect(m_ui->edPassword, &QLineEdit::textEdited, this, [this] { clearAllMessage(); });
    connect(m_ui->edNewPassword, &QLineEdit::textEdited, this, [this] { clearAllMessage(); });
    connect(m_ui->edConfirmPassword, &QLineEdit::textEdited, this, [this] { clearAllMessage(); });
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{m_ui->edPassword, m_ui->edNewPassword, m_ui->edConfirmPassword})
        connect(e, &QLineEdit::returnPressed, this, &Setup_ConfirmPasswordView::onReturn);
    connect(m_ui->cbChangePassword, &QCheckBox::clicked, this, [this] {
        enableChangePassword(m_ui->cbChangePassword->isChecked());
        clearAllMessage();
    });
    connect(m_ui->btnForgotPassword, &QPushButton::clicked, this, &Setup_ConfirmPasswordView::onForgotPasswordClicked);
    connect(m_ui->btAddCamera, &QPushButton::clicked, this, &Setup_ConfirmPasswordView::onAddCameraClicked);
    // Recorded while the controls still sit where the interface file put them. Every later shift
    // is measured from these positions, so this has to come before a note can be shown.
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui->cbChangePassword, m_ui->lbNewPassword, m_ui->edNewPassword,
                                                     m_ui->lbConfirmPassword, m_ui->edConfirmPassword, m_ui->lbMessage2})
        m_optionPositions.insert(w, w->pos());
    m_optionTop = m_ui->cbChangePassword->y();
    setLanguageText();
    enableChangePassword(false);
}

// Ui::Setup_ConfirmPasswordView is incomplete in the header; the unique_ptr can delete it only
// here, where the generated header is included.
Setup_ConfirmPasswordView::~Setup_ConfirmPasswordView() = default;

QString Setup_ConfirmPasswordView::getPassword() const { return m_ui->edPassword->text(); }
QString Setup_ConfirmPasswordView::getNewPassword() const { return m_ui->edNewPassword->text(); }
bool Setup_ConfirmPasswordView::getChangePasswordChecked() const { return m_ui->cbChangePassword->isChecked(); }

// Returns true without touching the messages, so a note from an earlier refusal stays until
// clearAllMessage or pageShown removes it. A refusal is shown before false is returned, and the
// caller need not show anything.
bool Setup_ConfirmPasswordView::checkPassword()
{
    const PasswordRules::Refusal refusal = PasswordRules::confirmFormMessage(m_ui->edPassword->text());
    if (refusal.passes())
        return true;
    showCheckPasswordMsg(PasswordRules::refusalText(refusal));
    return false;
}

// Judges the new password together with its confirmation, whether or not the change option is
// ticked; the caller asks getChangePasswordChecked for that.
bool Setup_ConfirmPasswordView::checkNewPassword()
{
    const PasswordRules::Refusal refusal =
        PasswordRules::confirmFormNewMessage(m_ui->edNewPassword->text(), m_ui->edConfirmPassword->text());
    if (refusal.passes())
        return true;
    showChangePasswordMsg(PasswordRules::refusalText(refusal));
    return false;
}

void Setup_ConfirmPasswordView::showChangePasswordMsg(const QString& message) { m_ui->lbMessage2->setText(message); }

void Setup_ConfirmPasswordView::setPasswordError(bool error)
{
    m_ui->edPassword->setErrorHappened(error);
    m_ui->edPassword->setProperty("errorBorder", error);
    m_ui->edPassword->update();
}

void Setup_ConfirmPasswordView::showCheckPasswordMsg(const QString& message)
{
    QLabel* note = m_ui->lbMessage1;
    note->show();
    const QString text = formatString(QStringLiteral("%@ %@"), L(QStringLiteral("APP_Error")), message);
    note->setText(text);
    // Wraps the text at kNoteWidth; the height of 1000 is just room to measure in, and the result
    // is the rectangle the wrapped lines really take.
    const QRect measured = QFontMetrics(note->font()).boundingRect(QRect(0, 0, kNoteWidth, 1000), Qt::TextWordWrap, text);
    // The inset depends on the language. With a measured width of 300 and an inset of 10, w is 290
    // + 20 = 310; the floor of 1 keeps the width positive for a text narrower than the inset.
    const int dw = traitsFor(activeLanguage()).confirmPasswordNoteInset;
    // The note sits below the password field; a measured width never shrinks below the text.
    const int w = std::max(measured.width() - dw, 1) + 2 * dw;
    const int h = measured.height() + 10;
    // Centred on the form, and placed before the shift below, which reads the note's final bottom
    // edge. With that edge at 210 and m_optionTop at 200, the option moves down by 210 + 6 - 200 =
    // 16; a short note gives a negative number, which is cut to 0.
    note->setGeometry((width() - w) / 2, m_ui->edPassword->geometry().bottom() + 6, w, h);
    // A note of more lines than there is room for pushes the change option down.
    shiftChangeOption(std::max(0, note->geometry().bottom() + 6 - m_optionTop));
    m_ui->btnAlert->show();
    setPasswordError(true);
}

// Places each control at its recorded position plus dy, not at its current position plus dy.
// Repeated calls therefore do not add up, and 0 puts the option back.
void Setup_ConfirmPasswordView::shiftChangeOption(int dy)
{
    for (auto it = m_optionPositions.cbegin(); it != m_optionPositions.cend(); ++it)
        it.key()->move(it.value() + QPoint(0, dy));
}

void Setup_ConfirmPasswordView::clearAllMessage()
{
    shiftChangeOption(0);
    m_ui->lbMessage1->hide();
    m_ui->lbMessage1->clear();
    m_ui->lbMessage2->clear();
    m_ui->btnAlert->hide();
    setPasswordError(false);
}

// Changes visibility only: text already typed stays in the hidden fields, and the check box keeps
// its state, so callers set the two in step.
void Setup_ConfirmPasswordView::enableChangePassword(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui->edNewPassword, m_ui->edConfirmPassword,
                                                     m_ui->lbNewPassword, m_ui->lbConfirmPassword})
        w->setVisible(enabled);
}

void Setup_ConfirmPasswordView::onReturn()
{
    emit onNextClicked(nullptr);
}

void Setup_ConfirmPasswordView::onAddCameraClicked()
{
    emit onGotoSearchCamera();
}

void Setup_ConfirmPasswordView::onForgotPasswordClicked()
{
    // The dialog lives on the stack, so its signal must be connected before the run and can arrive
    // only while this method is still active. The connection ends with the dialog.
    DiagReset dialog(window());
    connect(&dialog, &DiagReset::NoteResettingClicked, this, &Setup_ConfirmPasswordView::NoteResettingClicked);
    dialog.setDiagLED(1);
    DialogRunner::runModal(&dialog, window());
}

void Setup_ConfirmPasswordView::NoteResettingClicked()
{
    emit onGotoResetCamera();
}

void Setup_ConfirmPasswordView::setLanguageText()
{
    m_ui->edUserName->setMyBackgroundColor(Palette::fixedFieldFill());
    m_ui->edUserName->update();
    const QFont f15 = pixelFont(QStringLiteral("Verdana"), 15);
    m_ui->lbTitle->setFont(f15);
    m_ui->lbTitle->setText(L(QStringLiteral("SetupSetPwd_Text2")));
    m_ui->lbUserName->setFont(f15);
    m_ui->lbUserName->setText(L(QStringLiteral("SetupSetPwd_Admin")));
    m_ui->lbPassword->setFont(f15);
    m_ui->lbPassword->setText(L(QStringLiteral("SetupSetPwd_Pwd")));
    m_ui->btForgotPassword->setFont(pixelFont(QStringLiteral("Verdana"), 12));
    m_ui->btForgotPassword->setText(L(QStringLiteral("SetupSetPwd Forgot")));
    m_ui->btnForgotPassword->setAccessibleName(m_ui->btForgotPassword->text());
    // The button's place follows from the caption's right edge, so the caption must take its new
    // text's size first. A caption at x 40 and 100 wide ends at 139, which puts the button at 147.
    m_ui->btForgotPassword->adjustSize();
    m_ui->btnForgotPassword->move(m_ui->btForgotPassword->geometry().right() + 8, m_ui->btnForgotPassword->y());
    m_ui->btnAlert->setAccessibleName(L(QStringLiteral("APP_Error")));
    m_ui->lbNewPassword->setText(L(QStringLiteral("APP_NewPwd")));
    m_ui->lbConfirmPassword->setText(L(QStringLiteral("APP_ConfPwd")));
    m_ui->cbChangePassword->setText(L(QStringLiteral("SetupSetPwd_ChangePwd")));
    m_ui->lbAddCamera->setText(L(QStringLiteral("SetupSetPwd_CamerasOnly")));
    m_ui->btAddCamera->setText(L(QStringLiteral("SetupCam_Title")));
    // The add-camera button fits its word and keeps its right edge; its label sits left of it.
    const QRect button = m_ui->btAddCamera->geometry();
    // A word 70 wide gives 94, and one 40 wide gives the minimum of 80. The new x is right + 1 -
    // width because QRect::right() is x + width - 1; for a button ending at 489 and 94 wide that
    // is 396. The right edge stays put, so repeated calls do not make the button drift.
    const int width = std::max(80, m_ui->btAddCamera->fontMetrics().horizontalAdvance(m_ui->btAddCamera->text()) + 24);
    m_ui->btAddCamera->setGeometry(button.right() + 1 - width, button.y(), width, button.height());
    const QRect label = m_ui->lbAddCamera->geometry();
    m_ui->lbAddCamera->setGeometry(m_ui->btAddCamera->x() - 6 - label.width(), label.y(), label.width(), label.height());
    // The accessible names are copied from the visible captions, so they have to follow the lines
    // that set those captions.
    m_ui->edUserName->setAccessibleName(m_ui->lbUserName->text());
    m_ui->edPassword->setAccessibleName(m_ui->lbPassword->text());
    m_ui->edNewPassword->setAccessibleName(m_ui->lbNewPassword->text());
    m_ui->edConfirmPassword->setAccessibleName(m_ui->lbConfirmPassword->text());
    m_ui->cbChangePassword->setAccessibleName(m_ui->cbChangePassword->text());
    m_ui->btAddCamera->setAccessibleName(m_ui->btAddCamera->text());
}

void Setup_ConfirmPasswordView::pageShown()
{
    setLanguageText();
    m_ui->lbMessage1->hide();
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{m_ui->edPassword, m_ui->edNewPassword, m_ui->edConfirmPassword})
        e->clear();
    m_ui->lbMessage1->clear();
    m_ui->lbMessage2->clear();
    m_ui->btnAlert->hide();
    setPasswordError(false);
    // setChecked does not emit clicked, so the constructor's handler does not run and the
    // new-password fields must be hidden explicitly.
    m_ui->cbChangePassword->setChecked(false);
    enableChangePassword(false);
}
