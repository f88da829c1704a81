// The cloud account form: the e-mail and password rules, the field check of each choice with the
// error line and marks it leaves, the layout of each choice, and what the form tells the step.
#include "MyzarvoTestSupport.h"

#include "steps/Setup_MyzarvoContentView.h"

#include <QAbstractButton>
#include <functional>
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Form = Setup_MyzarvoContentView;

// Stands in for the step that owns the form: it writes the form's two signals into one list, so
// tests can check their order and number as well as the last state. The terms signal carries the
// box itself, and the entry records whether it was ticked at the moment of the signal.
struct Step : QObject {
    void listenTo(Setup_MyzarvoContentView& form)
    {
        connect(&form, &Setup_MyzarvoContentView::enableNext, this,
                [this](bool flag) { log << (flag ? QStringLiteral("next on") : QStringLiteral("next off")); });
        connect(&form, &Setup_MyzarvoContentView::enableNextButton, this, [this](QAbstractButton* terms) {
            log << (terms->isChecked() ? QStringLiteral("terms on") : QStringLiteral("terms off"));
        });
    }
    QStringList log;
};

// The form on screen, in English with every text equal to its key.
struct ShownForm {
    // The step listens before the form is shown, so signals sent by showing it would be logged
    // too. Tests that expect exactly one entry after the first choice therefore also prove that
    // showing the form sends none.
    ShownForm()
    {
        useTexts(QStringLiteral("EN"));
        step.listenTo(form);
        box.resize(form.size());
        box.show();
        box.setContentView(&form);
    }
    // The form is a member and not the box's to delete. Members go in reverse order, the form
    // before the box, so it is taken out while both still exist.
    ~ShownForm() { box.takeContentView(); }
    MyzarvoFormControls& u() { return controls; }
    void choose(QRadioButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Sets all five fields; arguments left out empty theirs. Call it after choose(), because a
    // change of choice empties the fields again.
    void fill(const QString& mail, const QString& password, const QString& verify = {}, const QString& first = {},
              const QString& last = {})
    {
        u().edMail->setText(mail);
        u().edPassword->setText(password);
        u().edRePassword->setText(verify);
        u().edFirstName->setText(first);
        u().edLastName->setText(last);
    }
    // A hidden line reads as empty, whatever text it still holds, so comparing with an empty
    // string means "no error is shown".
    QString errorLine() { return u().lbErrorMsg->isHidden() ? QString() : u().lbErrorMsg->text(); }

    Step step;
    ContentBox box;
    Form form;
    // Has to stay below the form: members are built in the order of declaration, and this one
    // looks up its controls in the finished form.
    MyzarvoFormControls controls{&form};
};

// Each row differs from a valid address in one respect, so a failure names the broken rule. The
// dot rules are not symmetric: a domain may end with "." but not start with one, and the local
// part may not end with one.
TEST(MyzarvoForm, MailRule)
{
    const struct {
        const char* mail;
        bool valid;
    } cases[] = {
        {"a@b.c", true},
        {"a@b.c.", true},
        {"first.last+tag@mail.example.com", true},
        {"a@bc", false},          // no "." in the domain
        {"a.@b.c", false},        // local part ends with "."
        {"@b.c", false},          // empty local part
        {"a@.b.c", false},        // domain starts with "."
        {"a@b..c", false},        // two "." in a row
        {"a@b@c.d", false},       // a second "@"
        {"a b@c.d", false},       // blank outside quotes
        {"abc", false},           // no "@"
        {"a@", false},            // empty domain
        {"\xC3\xA9@b.c", false},  // any non-ASCII character
        {"a@b\xC3\xA9.c", false},
        {"a(b)@c.d", false},
        {"a@c;d.e", false},
        {"\"a\\ b\"@c.d", true},  // quoted blank after a backslash
        {"\"a b\"@c.d", false},   // a bare blank inside quotes
        {"\"a@b\"@c.d", true},    // special characters are allowed inside quotes
        {"\"ab\"x@c.d", false},   // a closing quote must be followed by "@" or "."
        {"\"ab\".\"cd\"@e.f", true},
        {"\"ab", false},          // never closed
        {"\"ab\"", false},        // closed, but no "@"
    };
    // Read as UTF-8, so the bytes C3 A9 become one non-ASCII letter. When adding rows, note that a
    // \x escape swallows all hex digits after it: a letter from a to f directly behind \xA9 would
    // become part of the escape.
    for (const auto& c : cases)
        EXPECT_EQ(Form::checkValidMail(QString::fromUtf8(c.mail)), c.valid) << c.mail;
}

// The length limits are tested on both sides: 5 characters fail and 6 pass, 31 pass and 32 fail.
// The last two rows pin down that the character rule looks at the low byte of each character:
// U+0120 has the low byte 0x20 and is refused like a blank, while U+00E9 is accepted.
TEST(MyzarvoForm, PasswordRule)
{
    const struct {
        QString password;
        bool valid;
    } cases[] = {
        {QStringLiteral("abc123"), true},
        {QStringLiteral("abc12"), false},
        {QString(31, u'x'), true},
        {QString(32, u'x'), false},
        {QStringLiteral("abc 123"), false},
        {QStringLiteral("abc-123"), false},
        {QStringLiteral("abc_123"), false},
        {QStringLiteral("abc@123"), false},
        {QStringLiteral("ABCxyz09"), true},
        {QStringLiteral("abc\u00E9de"), true}, // low byte 0xE9 passes the character rule
        {QStringLiteral("abc\u0120de"), false}, // low byte 0x20 counts as a blank
    };
    for (const auto& c : cases)
        EXPECT_EQ(Form::checkValidPassword(c.password), c.valid) << c.password.toStdString();
    // These helpers answer the other way round from checkValidPassword(): true means the fault was
    // found. "a b" has a blank, "a{" a special character, and an empty password a wrong length.
    EXPECT_TRUE(Form::checkSpaces(QStringLiteral("a b")));
    EXPECT_TRUE(Form::checkSpecialCharacters(QStringLiteral("a{")));
    EXPECT_FALSE(Form::checkSpecialCharacters(QStringLiteral("az09AZ")));
    EXPECT_TRUE(Form::checkPasswordLength(QString()));
}

// Runs chkAccount() on filled forms and checks result, error line and marks together. For sign-in,
// a failure marks the mail field in each row, even with a valid address, and the password field as
// well when it is empty or a lone blank. For a new account the mail rule comes first, a mail or
// password error marks just its own field, and a missing name marks both.
TEST(MyzarvoForm, FieldCheckOfEachChoiceAndItsMarks)
{
    const QString valid = QStringLiteral("me@example.com");
    const struct {
        int choice;
        QStringList fields; // mail, password, verify, first, last
        const char* key;    // empty: the check passes
        bool mailMark;
        bool passwordMark;
    } cases[] = {
        {0, {valid, QStringLiteral("x")}, "", false, false}, // the sign-in password has no rule
        {0, {valid, QString()}, "SetupMyzarvo Signin Info", true, true},
        {0, {valid, QStringLiteral(" ")}, "", false, false},
        {0, {QStringLiteral("nomail"), QStringLiteral(" ")}, "SetupMyzarvo Signin Info", true, true}, // a lone blank is marked
        {0, {QString(), QStringLiteral("pw")}, "SetupMyzarvo Signin Info", true, false},
        {0, {QStringLiteral("nomail"), QStringLiteral("pw")}, "SetupMyzarvo Signin Info", true, false},
        {1, {}, "SetupSetPwd Msg3", true, false}, // the e-mail rule comes first
        {1, {valid, QStringLiteral("abc123"), QStringLiteral("abc124"), "A", "B"}, "SetupSetPwd Msg2", false, true},
        {1, {valid, QStringLiteral("abc"), QStringLiteral("abc"), "A", "B"}, "SetupSetPwd Msg1", false, true},
        {1, {valid, QStringLiteral("abc123"), QStringLiteral("abc123"), QString(), "B"}, "SetupMyzarvo sign up Info", true, true},
        {1, {valid, QStringLiteral("abc123"), QStringLiteral("abc123"), "A", QString()}, "SetupMyzarvo sign up Info", true, true},
        {1, {valid, QStringLiteral("abc123"), QStringLiteral("abc123"), "A", "B"}, "", false, false},
        {2, {}, "", false, false},
    };
    for (const auto& c : cases) {
        ShownForm f;
        // The order has to match the choice numbers in the table: 0 sign in, 1 create account, 2
        // skip.
        QRadioButton* buttons[] = {f.u().btAlreadyHave, f.u().btCreateOne, f.u().btPass};
        // Chosen before filling, since a change of choice would empty the fields.
        f.choose(buttons[c.choice]);
        // Five empty strings are added so that v[0] to v[4] exist for short rows too: no fields
        // become five entries, two become seven.
        const QStringList v = c.fields + QStringList(5, QString());
        f.fill(v[0], v[1], v[2], v[3], v[4]);
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(f.form.chkAccount(), key.isEmpty()) << c.choice << " " << c.key;
        // The text is the prefix and the key because the test texts equal their keys. A row with
        // an empty key expects the line to stay hidden.
        EXPECT_EQ(f.errorLine(), key.isEmpty() ? QString() : QStringLiteral("APP_Error ") + key) << c.key;
        EXPECT_EQ(f.form.mailMarked(), c.mailMark) << c.key;
        EXPECT_EQ(f.form.passwordMarked(), c.passwordMark) << c.key;
    }
}

// The form shows the portal's text as it came and picks the fields to mark from words in it:
// "account" marks the mail field, "password" the password field, and a text with neither is shown
// without marks.
TEST(MyzarvoForm, PortalTextsMarkByTheirWordsAndMarksAddUp)
{
    const struct {
        const char* text;
        bool mail;
        bool password;
    } cases[] = {
        {"error:Invalid e-mail or password", true, true},
        {"error:This account exists", true, false},
        {"error:Wrong device password", false, true},
        {"error:refused", false, false},
        {"error:Password", false, false}, // the words are case-sensitive
        {"<b>error</b>", false, false},
    };
    for (const auto& c : cases) {
        ShownForm f;
        f.form.showErrorMessage(QString::fromLatin1(c.text));
        EXPECT_EQ(f.errorLine(), QStringLiteral("APP_Error ") + QString::fromLatin1(c.text));
        // Plain text, so tags sent by the portal appear as characters and are not rendered:
        // "<b>error</b>" is shown with its brackets.
        EXPECT_EQ(f.u().lbErrorMsg->textFormat(), Qt::PlainText);
        EXPECT_EQ(f.form.mailMarked(), c.mail) << c.text;
        EXPECT_EQ(f.form.passwordMarked(), c.password) << c.text;
    }
    ShownForm f;
    // The second message doesn't clear the mark of the first: "account" marks the mail, "password"
    // adds the password, and both are still set afterwards.
    f.form.showErrorMessage(QStringLiteral("account"));
    f.form.showErrorMessage(QStringLiteral("password"));
    EXPECT_TRUE(f.form.mailMarked());
    EXPECT_TRUE(f.form.passwordMarked());
    // Typing clears the line and the marks, not the texts.
    f.u().edMail->setText(QStringLiteral("kept"));
    // A real key press in the password field, which also clears the mark on the mail field.
    QTest::keyClick(f.u().edPassword, Qt::Key_A);
    EXPECT_TRUE(f.u().lbErrorMsg->isHidden());
    EXPECT_FALSE(f.form.mailMarked());
    EXPECT_FALSE(f.form.passwordMarked());
    EXPECT_EQ(f.form.getMail(), QStringLiteral("kept"));
}

// errorFrame() takes the height of the text before its width, then the line's rectangle and the
// base from which y is counted down. Left edge and width stay those of the line. For a text 14
// high and 300 wide, y is 158 - 14 - 37 = 107 and the height 14 + 16 = 30; at exactly 400 wide, y
// is 158 - 14 - 32 = 112 and the height 14 + 15 = 29.
TEST(MyzarvoForm, ErrorLineFrame)
{
    const QRect line(20, 118, 680, 30);
    const struct {
        int h, w;
        QRect frame; // bottom-left origin
    } cases[] = {
        {14, 300, {20, 158 - 14 - 37, 680, 30}},  // one short line: h + 16
        {14, 500, {20, 158 - 14 - 37, 680, 40}},  // one long line: h + 26
        {14, 400, {20, 158 - 14 - 32, 680, 29}},  // exactly 400 wide: the last rule, h + 15
        {28, 680, {20, 158 - 28 - 32, 680, 43}},  // two lines
        {35, 680, {20, 158 - 35 - 32, 680, 50}},
        {42, 680, {20, 158 - 42 - 37, 680, 71}},  // three lines: h + 29
    };
    for (const auto& c : cases)
        EXPECT_EQ(Form::errorFrame(c.h, c.w, line, 158), c.frame) << c.h << "x" << c.w;
}

// Clicks through the three choices on one form, so each layout is also checked after a change from
// the one before it, not just on a fresh form.
TEST(MyzarvoForm, ChoicesLayOutTheFormInsideItsFrame)
{
    ShownForm f;
    auto& u = f.u();
    struct Expect {
        QRadioButton* button;
        QPoint content1; // bottom-left origin; (-1,-1): hidden
        bool content2;
        QList<QWidget*> rows; // the visible rows from the top
    };
    // The fields move with the choice. For sign-in they stand above the "create account" button,
    // for a new account below it, hence 235 - 205 = 30 lower, counted from the bottom. For skip
    // they are hidden, which the negative point stands for.
    const Expect rows[] = {
        {u.btAlreadyHave, {20, 235}, false, {u.lbTitle, u.btAlreadyHave, u.content1, u.btCreateOne, u.btPass}},
        {u.btCreateOne, {20, 205}, true, {u.lbTitle, u.btAlreadyHave, u.btCreateOne, u.content1, u.content2, u.btPass}},
        {u.btPass, {-1, -1}, false, {u.lbTitle, u.btAlreadyHave, u.btCreateOne, u.btPass}}};
    for (const Expect& e : rows) {
        f.choose(e.button);
        // Exactly one choice button is on.
        EXPECT_EQ(int(u.btAlreadyHave->isChecked()) + int(u.btCreateOne->isChecked()) + int(u.btPass->isChecked()), 1);
        EXPECT_TRUE(e.button->isChecked());
        if (e.content1.x() < 0) {
            EXPECT_TRUE(u.content1->isHidden());
        } else {
            // bottomLeft() gives a rectangle counted from the form's lower edge, so its topLeft()
            // is simply the x and y to compare with the table.
            EXPECT_EQ(f.form.bottomLeft(u.content1).topLeft(), e.content1);
            EXPECT_TRUE(u.content1->isVisible());
        }
        EXPECT_EQ(u.content2->isVisible(), e.content2);
        // Every row lies inside the form, below the one before it, none over another.
        for (qsizetype i = 0; i < e.rows.size(); ++i) {
            QWidget* row = e.rows[i];
            EXPECT_TRUE(row->isVisible()) << row->objectName().toStdString();
            // geometry() is relative to the widget's parent, so this comparison holds for rows
            // that are direct children of the form.
            EXPECT_TRUE(f.form.rect().contains(row->geometry())) << row->objectName().toStdString();
            if (i > 0) {
                // Qt's bottom() is y + height - 1. A row at y 0 with height 30 has bottom 29, so
                // the next may start at 30: rows may touch but not overlap.
                EXPECT_GT(row->y(), e.rows[i - 1]->geometry().bottom())
                    << row->objectName().toStdString() << " over " << e.rows[i - 1]->objectName().toStdString();
            }
        }
        EXPECT_TRUE(f.form.rect().contains(u.lbPass->geometry()));
        // Labels stand beside their buttons.
        EXPECT_EQ(u.lbCreateOne->y(), u.btCreateOne->y());
        EXPECT_EQ(u.lbPass->y(), u.btPass->y());
        // Skip is left out, its point being negative. The message is "error:" and thirty times
        // "word ", 156 characters, with blanks where the text can wrap.
        if (!e.content1.isNull() && e.content1.x() >= 0) {
            // An error of two lines still fits below the skip label.
            f.form.showErrorMessage(QStringLiteral("error:") + QString(30, u'x').replace(u'x', QStringLiteral("word ")));
            EXPECT_TRUE(f.form.rect().contains(u.lbErrorMsg->geometry())) << e.button->objectName().toStdString();
            // These are ordinary widget coordinates, where a larger y is lower down, unlike the
            // bottom-left points in the table.
            EXPECT_GT(u.lbErrorMsg->y(), u.lbPass->y());
        }
    }
}

// Follows one form through a chain of choices, each check building on the state before it. The
// rule behind it: "create account" enables Next just when the terms box is ticked, the other two
// choices enable it and untick the box.
TEST(MyzarvoForm, ChoiceChangesEmptyTheFieldsAndSetNextByTheTermsBox)
{
    ShownForm f;
    auto& u = f.u();
    f.fill(QStringLiteral("a@b.c"), QStringLiteral("pw"), QStringLiteral("pw"), QStringLiteral("A"), QStringLiteral("B"));
    // Leaves an error line and a password mark, so the checks below prove that the change of
    // choice removed them.
    f.form.showErrorMessage(QStringLiteral("password"));

    f.choose(u.btCreateOne);
    EXPECT_EQ(f.step.log, QStringList{QStringLiteral("next off")});
    for (QLineEdit* e : {u.edMail, u.edPassword, u.edRePassword, u.edFirstName, u.edLastName})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    EXPECT_TRUE(u.lbErrorMsg->isHidden());
    EXPECT_FALSE(f.form.passwordMarked());
    EXPECT_FALSE(f.form.termsAllowNext());

    QTest::mouseClick(u.btCheck, Qt::LeftButton);
    EXPECT_EQ(f.step.log.last(), QStringLiteral("terms on"));
    EXPECT_TRUE(f.form.termsAllowNext());
    // Choosing create account again keeps the ticked box.
    f.choose(u.btCreateOne);
    EXPECT_EQ(f.step.log.last(), QStringLiteral("next on"));

    // Sign in and skip untick the box and enable Next.
    f.choose(u.btPass);
    EXPECT_EQ(f.step.log.last(), QStringLiteral("next on"));
    EXPECT_FALSE(u.btCheck->isChecked());
    // The box was unticked by skip, so coming back to "create account" disables Next again
    // although the terms had been accepted earlier.
    f.choose(u.btCreateOne);
    EXPECT_EQ(f.step.log.last(), QStringLiteral("next off"));
    f.choose(u.btAlreadyHave);
    EXPECT_EQ(f.step.log.last(), QStringLiteral("next on"));
    EXPECT_EQ(f.form.getSelectedIndex(), 0);

    // The text beside a choice button chooses too.
    QTest::mouseClick(u.lbPass, Qt::LeftButton);
    EXPECT_EQ(f.form.getSelectedIndex(), 2);
    EXPECT_TRUE(u.btPass->isChecked());
}

// Taking the form out of the box and putting it back is what going to another step and returning
// does. The user's choice and texts must survive this; the error and its marks belong to the last
// attempt and must not.
TEST(MyzarvoForm, ShownAgainKeepsChoiceAndTextsButHidesTheError)
{
    ShownForm f;
    auto& u = f.u();
    f.choose(u.btCreateOne);
    f.fill(QStringLiteral("a@b.c"), QStringLiteral("pw"));
    f.form.showErrorMessage(QStringLiteral("account"));
    f.box.takeContentView();
    f.box.setContentView(&f.form);
    EXPECT_EQ(f.form.getSelectedIndex(), 1);
    EXPECT_TRUE(u.btCreateOne->isChecked());
    EXPECT_EQ(f.form.getMail(), QStringLiteral("a@b.c"));
    EXPECT_TRUE(u.lbErrorMsg->isHidden());
    EXPECT_FALSE(f.form.mailMarked());
    EXPECT_EQ(u.edPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(u.edRePassword->echoMode(), QLineEdit::Password);
}

TEST(MyzarvoForm, TermsLinkOpensTheTermsWindow)
{
    ModalLog modal;
    ShownForm f;
    // The terms link belongs to the fields of a new account, so this choice has to be made before
    // it can be clicked.
    f.choose(f.u().btCreateOne);
    QTest::mouseClick(f.u().btShowEula, Qt::LeftButton);
    EXPECT_EQ(modal.runs, QStringList{QStringLiteral("DiagShowEula")});
}

// Compares the keyboard order with the rows from top to bottom for each choice. All three choice
// buttons are expected as tab stops whichever is on, and the fields appear at the place where the
// layout puts them, so the focus chain has to change with the choice.
TEST(MyzarvoForm, ControlsAreNamedAndTabFollowsTheRows)
{
    ShownForm f;
    auto& u = f.u();
    const struct {
        QRadioButton* choice;
        QStringList order;
    } cases[] = {
        {u.btAlreadyHave, {"btAlreadyHave", "edMail", "edPassword", "btCreateOne", "btPass"}},
        {u.btCreateOne,
         {"btAlreadyHave", "btCreateOne", "edMail", "edPassword", "edRePassword", "edFirstName", "edLastName", "btCheck",
          "btShowEula", "btPass"}},
        {u.btPass, {"btAlreadyHave", "btCreateOne", "btPass"}},
    };
    for (const auto& c : cases) {
        f.choose(c.choice);
        QStringList walked;
        QWidget* w = u.btAlreadyHave;
        // The focus chain is a ring through the whole window, so the walk ends when it is back at
        // its start. It also passes the box and widgets inside controls, hence the filter for
        // visible tab stops inside the form.
        do {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&f.form) && f.form.isAncestorOf(w)) {
                walked << w->objectName();
                QAccessibleInterface* access = QAccessible::queryAccessibleInterface(w);
                ASSERT_NE(access, nullptr);
                // A screen reader announces this name, so a control without one, or with blanks
                // alone, would be silent to its user.
                EXPECT_FALSE(access->text(QAccessible::Name).trimmed().isEmpty()) << w->objectName().toStdString();
            }
            w = w->nextInFocusChain();
        } while (w != u.btAlreadyHave);
        EXPECT_EQ(walked, c.order);
    }
}

// Assistive technology's actions on the choices and the terms box do what a click does: one
// choice on, the form laid out for it, its fields emptied, Next told as after a click.
TEST(MyzarvoForm, AccessibleActionsChooseAsAClickDoes)
{
    // Turned on by hand, since no assistive technology is attached in a test and Qt sends
    // accessibility updates just while it is active.
    QAccessible::setActive(true);
    enum Way { Click, Toggle, Space };
    const struct {
        Way way;
        int choice; // 0 sign in, 1 create account, 2 skip
        QStringList log;
    } cases[] = {
        {Click, 2, {"next on"}},  {Toggle, 2, {"next on"}},  {Space, 2, {"next on"}},
        {Click, 1, {"next off"}}, {Toggle, 1, {"next off"}}, {Space, 1, {"next off"}},
    };
    // A new form for each row, so that the log starts empty and can be compared as a whole.
    for (const auto& c : cases) {
        ShownForm f;
        auto& u = f.u();
        QRadioButton* choices[] = {u.btAlreadyHave, u.btCreateOne, u.btPass};
        QRadioButton* target = choices[c.choice];
        // Filled so that the check for an empty mail field below shows that the choice emptied it.
        f.fill(QStringLiteral("a@b.c"), QStringLiteral("secret"));
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(target);
        ASSERT_NE(access, nullptr);
        EXPECT_EQ(access->role(), QAccessible::RadioButton);
        EXPECT_FALSE(access->text(QAccessible::Name).isEmpty());
        if (c.way == Click)
            f.choose(target);
        else if (c.way == Toggle)
            doAccessibleAction(target, QAccessibleActionInterface::toggleAction());
        else {
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Space);
        }
        const std::string what = "way " + std::to_string(c.way) + " choice " + std::to_string(c.choice);
        EXPECT_EQ(f.form.getSelectedIndex(), c.choice) << what;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(choices[i]->isChecked(), i == c.choice) << what << " button " << i;
            // The widget and its accessible interface are asked separately: a screen reader hears
            // the second, and the two must agree.
            EXPECT_EQ(bool(QAccessible::queryAccessibleInterface(choices[i])->state().checked), i == c.choice) << what;
        }
        // Exactly one entry. Turning one radio button on turns another off, so a form that
        // reported both changes would log two.
        EXPECT_EQ(f.step.log, c.log) << what;
        EXPECT_TRUE(f.form.getMail().isEmpty()) << what;
        EXPECT_EQ(u.content1->isHidden(), c.choice == 2) << what;
        // Skip goes on at Next with nothing asked; the others ask for their fields.
        if (c.choice == 2) {
            // The fields were emptied by the choice, so this passes with nothing filled in.
            EXPECT_TRUE(f.form.chkAccount()) << what;
        }
    }
}

// Changes the terms box in three ways and expects the same signals from each. Next has to follow
// the state of the box and not the mouse click, or it would stay disabled for a user of the
// keyboard or a screen reader.
TEST(MyzarvoForm, NextFollowsTheTermsBoxHoweverItChanges)
{
    QAccessible::setActive(true);
    const struct {
        const char* way;
        std::function<void(QCheckBox*)> change;
    } cases[] = {
        {"click", [](QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton); }},
        {"toggle action",
         [](QCheckBox* box) { doAccessibleAction(box, QAccessibleActionInterface::toggleAction()); }},
        {"space",
         [](QCheckBox* box) {
             box->setFocus();
             QTest::keyClick(box, Qt::Key_Space);
         }},
    };
    for (const auto& c : cases) {
        ShownForm f;
        doAccessibleAction(f.u().btCreateOne, QAccessibleActionInterface::toggleAction());
        // ASSERT, because the count at the end of the round relies on the log holding exactly this
        // entry now.
        ASSERT_EQ(f.step.log, QStringList{QStringLiteral("next off")}) << c.way;
        c.change(f.u().btCheck);
        EXPECT_EQ(f.step.log.last(), QStringLiteral("terms on")) << c.way;
        EXPECT_TRUE(f.form.termsAllowNext()) << c.way;
        c.change(f.u().btCheck);
        EXPECT_EQ(f.step.log.last(), QStringLiteral("terms off")) << c.way;
        // One entry from the choice and one from each change of the box, 1 + 1 + 1, so no change
        // is reported twice.
        EXPECT_EQ(f.step.log.size(), 3) << c.way;
    }
}

} // namespace
