/*
 * Runs a form with three exclusive choices: sign in, create an account, or skip. When the user
 * makes a choice, onSelectorChange wipes the fields and error marks, tells the step whether Next
 * is available, stores the choice in selectedButtonTag and has showContentWithTag rearrange the
 * same controls for it. chkAccount tests the typed texts by that stored choice and hands the first
 * failure to showErrorMessage, which marks the fields concerned and places the error line; editing
 * a field takes both away again. The layout counts y upwards from the bottom edge, so positions
 * pass through bottomLeft and setOrigin on their way from and to Qt's coordinates.
 */
#include "steps/Setup_MyzarvoContentView.h"
#include "steps/StepCommon.h"

#include "controls/base/Palette.h"
#include "controls/base/WarningIcon.h"
#include "controls/base/Fonts.h"
#include "dialogs/DiagShowEula.h"
#include "dialogs/DialogRunner.h"
#include "platform/Formatter.h"
#include "platform/Frames.h"
#include "controls/base/Localized.h"
#include "ui_Setup_MyzarvoContentView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QToolButton>

#include <cstring>

namespace {

// A byte of an e-mail address that may not stand outside double quotes: control bytes and
// blanks (every byte of a non-ASCII character counts as one, being negative as a signed byte),
// DEL, and the twelve special characters.
bool badMailByte(signed char c)
{
    // A character such as U+00E9 is the bytes C3 A9 in UTF-8, which read as -61 and -87, so the
    // first comparison already refuses it.
    return c <= 0x20 || c == 0x7F || (c != 0 && std::strchr("()<>@,;:\\\"[]", c) != nullptr);
}

// The low byte of a UTF-16 unit read as a signed 8-bit value.
int lowByte(QChar c) { return int(static_cast<signed char>(c.unicode() & 0xFF)); }
} // namespace

Setup_MyzarvoContentView::Setup_MyzarvoContentView(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::Setup_MyzarvoContentView>())
{
    setObjectName(QStringLiteral("Setup_MyzarvoContentView"));
    m_ui->setupUi(this);
    // The layout code turns bottom-based positions into Qt's top-based ones with height(), so the
    // height has to stay the one the form was designed with.
    setFixedSize(size());
    setAttribute(Qt::WA_TranslucentBackground);

    const QIcon& warn = warningIcon();
    for (QToolButton* mark : {m_ui->mailRecla, m_ui->passwordRecla}) {
        mark->setIcon(warn);
        mark->setIconSize(QSize(20, 20));
        mark->hide();
    }
    // The skip text may wrap, so it hangs from the top; its first line sits level with the others.
    m_ui->lbPass->setContentsMargins(0, 2, 0, 0);
    m_ui->lbErrorMsg->hide();
    m_ui->lbErrorMsg->setFont(pixelFont(QStringLiteral("Helvetica"), 12));
    m_ui->lbErrorMsg->setStyleSheet(
        QStringLiteral("QLabel { background: rgb(255, 228, 228); border-radius: 6px; color: rgb(180, 0, 0); }"));
    m_ui->btShowEula->setCursor(Qt::PointingHandCursor);
    m_ui->btShowEula->setStyleSheet(
        QStringLiteral("QPushButton { color: #52ABBE; border: none; background: transparent; text-align: left; }"
                       "QPushButton:disabled { color: #A0C8D2; }"));

    // The three choices are one exclusive group. A choice is made whichever way its button turns
    // on (mouse, keyboard, arrow keys within the group, assistive technology's toggle action), so
    // the form follows the button's toggled signal; a click on the choice already on turns nothing
    // on but still chooses it again.
    auto* choices = new QButtonGroup(this);
    choices->setExclusive(true);
    for (QRadioButton* b : {m_ui->btAlreadyHave, m_ui->btCreateOne, m_ui->btPass}) {
        // The tag property serves as the number of the choice: onSelectorChange switches on it, so
        // the tags in the form must equal SignIn, CreateAccount and Skip.
        choices->addButton(b, b->property("tag").toInt());
        // A radio button changes state on release, so at this moment isChecked() still tells
        // whether it was on before the click.
        connect(b, &QRadioButton::pressed, this, [this, b] { m_pressedWhileOn = b->isChecked() ? b : nullptr; });
        // setChoiceButtons also turns buttons on; m_settingChoice keeps those changes from coming
        // back here as a choice and wiping the fields.
        connect(b, &QRadioButton::toggled, this, [this, b](bool on) {
            if (on && !m_settingChoice)
                onSelectorChange(b);
        });
        // This comes after toggled. If the click turned the button on, toggled has done the work
        // and m_pressedWhileOn is null, so the choice is not handled twice; if it was on already,
        // toggled stayed silent and the choice is handled here.
        connect(b, &QRadioButton::clicked, this, [this, b] {
            const bool again = m_pressedWhileOn == b;
            m_pressedWhileOn = nullptr;
            if (again)
                onSelectorChange(b);
        });
    }
    // textEdited reports the user's typing but not clear() or setText(), so emptying the fields
    // from code does not run onEditChange.
    for (QLineEdit* e : {m_ui->edMail, m_ui->edPassword, m_ui->edRePassword, m_ui->edFirstName, m_ui->edLastName})
        connect(e, &QLineEdit::textEdited, this, &Setup_MyzarvoContentView::onEditChange);
    // Next follows the terms box however the box changes (mouse, Space, assistive technology).
    connect(m_ui->btCheck, &QCheckBox::toggled, this, &Setup_MyzarvoContentView::btCheckTerms);
    connect(m_ui->btShowEula, &QPushButton::clicked, this, &Setup_MyzarvoContentView::btShowEulaClicked);
    // The texts beside the choice buttons choose as the buttons do.
    for (QLabel* l : {m_ui->lbAlreadyHave, m_ui->lbCreateOne, m_ui->lbPass})
        l->installEventFilter(this);

    for (QLineEdit* e : {m_ui->edMail, m_ui->edPassword, m_ui->edRePassword, m_ui->edFirstName, m_ui->edLastName})
        setFieldBorder(e, false);
    setLanguageText();

    // Set before the layout call, because that ends in updateTabOrder, which reads
    // selectedButtonTag and not the tag passed along.
    selectedButtonTag = SignIn;
    showContentWithTag(SignIn);
}

// Defined here, where the Ui class is complete, as the unique_ptr needs to delete it.
Setup_MyzarvoContentView::~Setup_MyzarvoContentView() = default;

// The getters hand out the text exactly as typed, without trimming, so a blank at either end
// reaches the checks and makes them fail.
QString Setup_MyzarvoContentView::getMail() const { return m_ui->edMail->text(); }
QString Setup_MyzarvoContentView::getPassword() const { return m_ui->edPassword->text(); }
QString Setup_MyzarvoContentView::getverifyPassword() const { return m_ui->edRePassword->text(); }
QString Setup_MyzarvoContentView::getFirstName() const { return m_ui->edFirstName->text(); }
QString Setup_MyzarvoContentView::getLastName() const { return m_ui->edLastName->text(); }

// The terms box counts for account creation alone; with another choice its state does not hold
// Next back.
bool Setup_MyzarvoContentView::termsAllowNext() const
{
    return selectedButtonTag != CreateAccount || m_ui->btCheck->isChecked();
}

// Asks isHidden() and not isVisible(), so the answer also holds while the page itself is off
// screen. Icon and border must both be set, since some paths hide the icon first and reset the
// border later.
bool Setup_MyzarvoContentView::mailMarked() const
{
    return !m_ui->mailRecla->isHidden() && m_ui->edMail->property("errorBorder").toBool();
}

bool Setup_MyzarvoContentView::passwordMarked() const
{
    return !m_ui->passwordRecla->isHidden() && m_ui->edPassword->property("errorBorder").toBool();
}

// ---- rules ----

bool Setup_MyzarvoContentView::checkValidMail(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    const qsizetype n = bytes.size();
    auto at = [&](qsizetype i) { return static_cast<signed char>(bytes.at(i)); };

    // Local part: up to the "@" that ends it.
    qsizetype i = 0;
    for (; i < n; ++i) {
        const signed char c = at(i);
        // A double quote opens a quoted part at the start or after a dot. Elsewhere, as in
        // ab"c"@d.org, it falls through to badMailByte and is refused.
        if (c == '"' && (i == 0 || at(i - 1) == '.' || at(i - 1) == '"')) {
            for (++i; i < n && at(i) != '"'; ++i) {
                if (at(i) == '\\' && i + 1 < n && at(i + 1) == ' ') {
                    ++i;
                    continue;
                }
                if (at(i) <= 0x20 || at(i) == 0x7F)
                    return false;
            }
            if (i >= n)
                return false; // never closed
            // The closing quote is the last byte, so no "@" can follow; this also guards the at(i)
            // after the increment.
            if (i + 1 >= n)
                return false;
            ++i;
            // Leaves the loop with i on the "@", just as the unquoted exit below does, so the code
            // after the loop needs no special case.
            if (at(i) == '@')
                break;
            if (at(i) != '.')
                return false;
            // i stands on the dot after the closing quote, and the loop's own increment moves past
            // it to the next part.
            continue;
        }
        if (c == '@')
            break;
        if (badMailByte(c))
            return false;
    }
    // Refuses a text without "@", an empty local part, and one ending in a dot. An empty text has
    // n = 0 and fails here before at() is called.
    if (i >= n || i == 0 || at(i - 1) == '.')
        return false;

    // Domain.
    const qsizetype start = i + 1;
    if (start >= n)
        return false;
    bool dotted = false;
    for (qsizetype j = start; j < n; ++j) {
        const signed char c = at(j);
        if (c == '.') {
            // The start test comes first, so at(j - 1) is not asked about the "@" itself; "a@.org"
            // and "a@b..org" both end here.
            if (j == start || at(j - 1) == '.')
                return false;
            dotted = true;
        } else if (badMailByte(c)) {
            return false;
        }
    }
    return dotted;
}

// True means the text is bad, as in the two checks that follow; checkValidPassword negates all
// three. The comparison uses the low byte alone, so U+0120 counts as a blank too.
bool Setup_MyzarvoContentView::checkSpaces(const QString& text)
{
    for (QChar c : text)
        if ((c.unicode() & 0xFF) == 0x20)
            return true;
    return false;
}

bool Setup_MyzarvoContentView::checkSpecialCharacters(const QString& text)
{
    for (QChar c : text) {
        const int b = lowByte(c);
        // The gaps between these ranges are the digits (48-57), capitals (65-90) and small letters
        // (97-122). Low bytes from 0x80 up are negative here and fall in none of the ranges.
        if ((b >= 0 && b <= 47) || (b >= 58 && b <= 64) || (b >= 91 && b <= 96) || (b >= 123 && b <= 127))
            return true;
    }
    return false;
}

// True when the length is outside 6 to 31: 5 and 32 give true, 6 and 31 give false. The length
// counts UTF-16 units.
bool Setup_MyzarvoContentView::checkPasswordLength(const QString& text) { return text.size() < 6 || text.size() > 31; }

bool Setup_MyzarvoContentView::checkValidPassword(const QString& text)
{
    return !checkSpaces(text) && !checkSpecialCharacters(text) && !checkPasswordLength(text);
}

// Returns true when nothing is wrong; otherwise it shows one message, that of the first failing
// test, and returns false. Skip sets no key and so passes. Whether the terms were accepted is not
// tested here but in termsAllowNext.
bool Setup_MyzarvoContentView::chkAccount()
{
    QString key;
    const QString mail = getMail();
    const QString password = getPassword();
    if (selectedButtonTag == SignIn) {
        // Signing in asks for a password but does not apply the rules for a new one, so an
        // existing password of another form can still be entered.
        if (mail.isEmpty() || password.isEmpty() || !checkValidMail(mail))
            key = QStringLiteral("SetupMyzarvo Signin Info");
    } else if (selectedButtonTag == CreateAccount) {
        // The order decides which message appears. An empty mail already fails this test, and an
        // empty password fails the comparison or the length rule, so in practice the last branch
        // catches a missing first or last name.
        if (!checkValidMail(mail))
            key = QStringLiteral("SetupSetPwd Msg3");
        else if (password != getverifyPassword())
            key = QStringLiteral("SetupSetPwd Msg2");
        else if (!checkValidPassword(password))
            key = QStringLiteral("SetupSetPwd Msg1");
        else if (mail.isEmpty() || password.isEmpty() || getverifyPassword().isEmpty() || getFirstName().isEmpty()
                 || getLastName().isEmpty())
            key = QStringLiteral("SetupMyzarvo sign up Info");
    }
    if (key.isEmpty())
        return true;
    showErrorMessage(L(key));
    return false;
}

// Takes the measured text size and the bottom y of the skip text, and gives a frame with y counted
// from the bottom. In each case h cancels out of y + height, so the top edge keeps a fixed
// distance below lbPassY and a taller text grows downwards. With h = 30, w = 300 and lbPassY = 200
// the height is 45 and y is 138, so the top is at 183, 17 below. The other cases leave 8, 11 and
// 21.
QRect Setup_MyzarvoContentView::errorFrame(int h, int w, const QRect& current, int lbPassY)
{
    int height = h + 15;
    int y = lbPassY - h - 32;
    if (h > 35) {
        height = h + 29;
        y = lbPassY - h - 37;
    } else if (h < 16 && w > 400) {
        height = h + 26;
        y = lbPassY - h - 37;
    } else if (h < 16 && w < 400) {
        height = h + 16;
        y = lbPassY - h - 37;
    }
    return QRect(current.x(), y, current.width(), height);
}

// Expects text already translated: it is compared with the current language's own messages to find
// the fields to mark. The marks only add up here; clearMarks takes them off.
void Setup_MyzarvoContentView::showErrorMessage(const QString& message)
{
    // Marks by the message.
    if (message == L(QStringLiteral("SetupMyzarvo Signin Info"))) {
        markMail(true);
        // The password is marked along with the mail only when it is empty or a single blank; with
        // any other password the mail alone gets the mark.
        if (getPassword().isEmpty() || getPassword() == QLatin1String(" "))
            markPassword(true);
    } else if (message == L(QStringLiteral("SetupSetPwd Msg2"))) {
        markPassword(true);
    } else if (message == L(QStringLiteral("SetupMyzarvo sign up Info"))) {
        markMail(true);
        markPassword(true);
    } else if (message == L(QStringLiteral("SetupSetPwd Msg3"))) {
        markMail(true);
    } else if (message == L(QStringLiteral("SetupSetPwd Msg1"))) {
        markPassword(true);
    }
    // Marks by the words, also of the portal's texts.
    if (message.contains(QLatin1String("account")) || message.contains(QLatin1String("mail")))
        markMail(true);
    if (message.contains(QLatin1String("password")))
        markPassword(true);

    QLabel* line = m_ui->lbErrorMsg;
    line->show();
    // Measured alone, in the default face.
    const QRect measured = QFontMetrics(pixelFont(QStringLiteral("Helvetica"), 12))
                               .boundingRect(QRect(0, 0, line->width(), 1000), Qt::TextWordWrap, message);
    // The y of the skip text depends on the choice's layout, so the frame is worked out anew for
    // each message.
    const QRect frame = errorFrame(measured.height(), measured.width(), bottomLeft(line), bottomLeft(m_ui->lbPass).y());
    line->setGeometry(bottomLeftFrame(height(), frame.x(), frame.y(), frame.width(), frame.height()));
    line->setText(formatString(QStringLiteral("%@ %@"), L(QStringLiteral("APP_Error")), message));
}

// ---- marks ----

void Setup_MyzarvoContentView::setFieldBorder(QLineEdit* field, bool error)
{
    field->setStyleSheet(formatString(QStringLiteral("QLineEdit { border: 1px solid %@; border-radius: 3px; "
                                                     "padding: 0 6px; background: %@; }"),
                                      Palette::styleSheetColor(error ? Palette::fieldErrorBorder() : Palette::cloudFieldBorder()),
                                      Palette::styleSheetColor(Palette::white())));
    // The property is what mailMarked and passwordMarked read back, so it must change together
    // with the style sheet.
    field->setProperty("errorBorder", error);
}

// Icon and border are switched as a pair, because mailMarked wants both.
void Setup_MyzarvoContentView::markMail(bool on)
{
    m_ui->mailRecla->setVisible(on);
    setFieldBorder(m_ui->edMail, on);
}

void Setup_MyzarvoContentView::markPassword(bool on)
{
    m_ui->passwordRecla->setVisible(on);
    setFieldBorder(m_ui->edPassword, on);
}

void Setup_MyzarvoContentView::clearMarks()
{
    markMail(false);
    markPassword(false);
}

// ---- showing ----

void Setup_MyzarvoContentView::pageShown()
{
    // Coming back to the page drops the error display but keeps the choice, the typed texts and
    // the terms box.
    m_ui->lbErrorMsg->hide();
    m_ui->mailRecla->hide();
    m_ui->passwordRecla->hide();
    setLanguageText();
    showContentWithTag(selectedButtonTag);
    for (QLineEdit* e : {m_ui->edMail, m_ui->edPassword, m_ui->edRePassword})
        setFieldBorder(e, false);
}

void Setup_MyzarvoContentView::setLanguageText()
{
    const QFont f14 = pixelFont(QStringLiteral("Verdana"), 14);
    const struct {
        QLabel* label;
        const char* key;
    } texts[] = {
        {m_ui->lbTitle, "SetupMyzarvo_Text"},
        {m_ui->lbAlreadyHave, "SetupMyzarvo_Account Yes"},
        {m_ui->lbCreateOne, "SetupMyzarvo_Account No"},
        {m_ui->lbPass, "SetupMyzarvo_Account Skip"},
        {m_ui->lbMail, "E-mail:"},
        {m_ui->lbPassword, "SetupSetPwd_Pwd"},
        {m_ui->lbRePassword, "APP_ConfPwd"},
        {m_ui->lbFirstName, "First Name:"},
        {m_ui->lbLastName, "Last Name:"},
    };
    // Must run before the accessible names are set below, as those are copied from the label
    // texts.
    for (const auto& t : texts) {
        t.label->setFont(f14);
        t.label->setText(L(QString::fromLatin1(t.key)));
    }
    for (QLabel* caption : {m_ui->lbMail, m_ui->lbPassword, m_ui->lbRePassword, m_ui->lbFirstName, m_ui->lbLastName})
        shrinkToFit(caption);
    QFont link = f14;
    link.setUnderline(true);
    m_ui->btShowEula->setFont(link);
    m_ui->btShowEula->setText(L(QStringLiteral("SetupMyzarvo_Account Terms")));

    // Names for assistive technology: what the control's neighbour says.
    m_ui->btAlreadyHave->setAccessibleName(m_ui->lbAlreadyHave->text());
    m_ui->btCreateOne->setAccessibleName(m_ui->lbCreateOne->text());
    m_ui->btPass->setAccessibleName(m_ui->lbPass->text());
    m_ui->edMail->setAccessibleName(m_ui->lbMail->text());
    m_ui->edPassword->setAccessibleName(m_ui->lbPassword->text());
    m_ui->edRePassword->setAccessibleName(m_ui->lbRePassword->text());
    m_ui->edFirstName->setAccessibleName(m_ui->lbFirstName->text());
    m_ui->edLastName->setAccessibleName(m_ui->lbLastName->text());
    m_ui->btCheck->setAccessibleName(L(QStringLiteral("EulaAccept")));
    m_ui->btShowEula->setAccessibleName(m_ui->btShowEula->text());
    const QString error = L(QStringLiteral("APP_Error"));
    m_ui->mailRecla->setAccessibleName(formatString(QStringLiteral("%@ %@"), m_ui->lbMail->text(), error));
    m_ui->passwordRecla->setAccessibleName(formatString(QStringLiteral("%@ %@"), m_ui->lbPassword->text(), error));
}

QRect Setup_MyzarvoContentView::bottomLeft(const QWidget* control) const
{
    const QRect g = control->geometry();
    // Controls inside the two groups are placed by their group; the rules place direct children.
    return topLeftToBottomLeft(control->parentWidget() ? control->parentWidget()->height() : height(), g);
}

// The inverse of bottomLeft for direct children of this view: at a height of 400, a control 20
// high with y = 280 moves to top 400 - 280 - 20 = 100. A control inside one of the groups would
// land wrongly, since the height used is this view's.
void Setup_MyzarvoContentView::setOrigin(QWidget* control, int x, int y)
{
    control->move(x, height() - y - control->height());
}

void Setup_MyzarvoContentView::setChoiceButtons(int on)
{
    // The group turns the others off; setting the buttons is not a choice of the user's.
    const QScopedValueRollback<bool> setting(m_settingChoice, true);
    // Any value other than SignIn and CreateAccount turns on btPass, matching the last branch of
    // showContentWithTag.
    QRadioButton* button = on == SignIn ? m_ui->btAlreadyHave : on == CreateAccount ? m_ui->btCreateOne : m_ui->btPass;
    button->setChecked(true);
}

void Setup_MyzarvoContentView::showContentWithTag(int tag)
{
    Ui::Setup_MyzarvoContentView& u = *m_ui;
    const QList<QWidget*> second{u.lbRePassword, u.lbFirstName, u.lbLastName, u.edRePassword, u.edFirstName, u.edLastName};
    // This button is the fixed anchor. The controls below hang from it or from one another, and
    // each setOrigin reads positions the lines before have just set, so the order of the calls
    // matters.
    const QRect already = bottomLeft(u.btAlreadyHave);
    const int labelX = bottomLeft(u.lbAlreadyHave).x();
    if (tag == SignIn) {
        setChoiceButtons(SignIn);
        u.content1->show();
        for (QWidget* w : second)
            w->hide();
        u.content2->hide();
        setOrigin(u.content1, 20, 235);
        // Sign-in fields stand between the first two choices, so the second button moves down by
        // the height of content1; in the other layouts it sits right under the first.
        setOrigin(u.btCreateOne, already.x(),
                  already.y() - u.content1->height() - u.btCreateOne->height() - 16);
        setOrigin(u.lbCreateOne, labelX, bottomLeft(u.btCreateOne).y() - 2);
        setOrigin(u.btPass, already.x(), bottomLeft(u.btCreateOne).y() - u.btPass->height() - 8);
    } else if (tag == CreateAccount) {
        setChoiceButtons(CreateAccount);
        for (QWidget* w : second)
            w->show();
        u.content1->show();
        u.content2->show();
        setOrigin(u.content1, 20, 205);
        setOrigin(u.btCreateOne, already.x(), already.y() - u.btCreateOne->height() - 5);
        setOrigin(u.lbCreateOne, labelX, bottomLeft(u.btCreateOne).y() - 2);
        const QRect first = bottomLeft(u.content1);
        setOrigin(u.content2, first.x(), first.y() - u.content2->height() - 8);
        setOrigin(u.btPass, already.x(), bottomLeft(u.content2).y() - u.btPass->height());
    } else {
        // Also reached with a tag that is none of the three. With the fields gone, their error
        // line, icons and borders have to go as well.
        setChoiceButtons(Skip);
        u.content1->hide();
        u.content2->hide();
        u.lbErrorMsg->hide();
        u.mailRecla->hide();
        u.passwordRecla->hide();
        setOrigin(u.btCreateOne, already.x(), already.y() - already.height() - 8);
        setOrigin(u.lbCreateOne, labelX, bottomLeft(u.btCreateOne).y() - 2);
        setOrigin(u.btPass, already.x(), bottomLeft(u.btCreateOne).y() - u.btPass->height() - 8);
        setFieldBorder(u.edMail, false);
        setFieldBorder(u.edPassword, false);
    }
    // The label's bottom lies 17 below the button's, which leaves room for wrapped text under the
    // first line.
    setOrigin(u.lbPass, labelX, bottomLeft(u.btPass).y() - 17);
    // Placed after the skip text has moved, since it hangs from it. This is a starting place;
    // showErrorMessage sets the final frame from the size of the message.
    if (tag == SignIn || tag == CreateAccount)
        setOrigin(u.lbErrorMsg, already.x(), bottomLeft(u.lbPass).y() - u.lbErrorMsg->height() - 12);
    updateTabOrder();
}

void Setup_MyzarvoContentView::updateTabOrder()
{
    Ui::Setup_MyzarvoContentView& u = *m_ui;
    // Tab follows the rows as the choice shows them; hidden controls are passed over.
    QList<QWidget*> order{u.btAlreadyHave};
    // When signing in, mail and password stand above the second choice button; otherwise that
    // button comes first.
    if (selectedButtonTag == SignIn)
        order << u.edMail << u.edPassword << u.btCreateOne;
    else
        order << u.btCreateOne << u.edMail << u.edPassword;
    order << u.edRePassword << u.edFirstName << u.edLastName << u.btCheck << u.btShowEula << u.btPass;
    // setTabOrder links one pair at a time, so the chain is built from the front.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

// ---- actions ----

void Setup_MyzarvoContentView::onSelectorChange(QAbstractButton* sender)
{
    Ui::Setup_MyzarvoContentView& u = *m_ui;
    u.lbErrorMsg->hide();
    u.lbErrorMsg->clear();
    clearMarks();
    // Runs for each choice, including a second click on the one already on, so the typed texts do
    // not outlive it.
    for (QLineEdit* e : {u.edMail, u.edPassword, u.edRePassword, u.edFirstName, u.edLastName})
        e->clear();

    // A null sender gives -1: no enableNext goes out, and the layout becomes that of Skip.
    const int tag = sender ? sender->property("tag").toInt() : -1;
    switch (tag) {
    case SignIn:
        setChoiceButtons(SignIn);
        uncheckTerms();
        emit enableNext(true);
        break;
    case CreateAccount:
        setChoiceButtons(CreateAccount);
        // The box is left alone here. Coming from another choice it is already off, because those
        // branches untick it, and choosing this one again keeps the user's tick.
        emit enableNext(u.btCheck->isChecked());
        break;
    case Skip:
        setChoiceButtons(Skip);
        uncheckTerms();
        emit enableNext(true);
        break;
    default:
        break;
    }
    // Stored before the layout call, which needs it for the tab order, but after enableNext went
    // out: a directly connected slot still finds the old choice in termsAllowNext and should go by
    // the signal's argument.
    selectedButtonTag = tag;
    showContentWithTag(tag);
}

void Setup_MyzarvoContentView::uncheckTerms()
{
    // Switching the box off with the choice is not the user's answer to the terms: the choice
    // itself tells the step about Next.
    const QSignalBlocker quiet(m_ui->btCheck);
    m_ui->btCheck->setChecked(false);
}

// Typing in any of the five fields clears both marks, since the message they belong to may no
// longer apply.
void Setup_MyzarvoContentView::onEditChange()
{
    m_ui->lbErrorMsg->hide();
    m_ui->lbErrorMsg->clear();
    clearMarks();
}

void Setup_MyzarvoContentView::btCheckTerms()
{
    // Sends the box itself and not its state, so the receiver has to ask it whether it is checked.
    emit enableNextButton(
                  static_cast<QAbstractButton*>(m_ui->btCheck));
}

void Setup_MyzarvoContentView::btShowEulaClicked()
{
    // Showing the terms leaves the box as it was; accepting them remains a separate act.
    DiagShowEula terms(window());
    DialogRunner::runModal(&terms, window());
}

bool Setup_MyzarvoContentView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        QAbstractButton* button = watched == m_ui->lbAlreadyHave ? static_cast<QAbstractButton*>(m_ui->btAlreadyHave)
                                  : watched == m_ui->lbCreateOne ? static_cast<QAbstractButton*>(m_ui->btCreateOne)
                                  : watched == m_ui->lbPass      ? static_cast<QAbstractButton*>(m_ui->btPass)
                                                                 : nullptr;
        if (button && button->isEnabled()) {
            // click() sends pressed, toggled and clicked like a real click, so a label also
            // chooses again when its button is already on.
            button->click();
            // The release is used up here. With a disabled button or an event of another kind, the
            // base class decides.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
