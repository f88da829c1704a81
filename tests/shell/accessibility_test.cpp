/*
 * Builds the whole shell, shows the installation and navigator pages once, and then checks the
 * window and its pages for keyboard and screen reader use. One helper walks all buttons and combo
 * boxes under a root; the other follows the focus chain from a given control and returns the names
 * it meets, which are compared with the expected Tab order.
 */
#include "ShellTestSupport.h"

#include "shell/AppDelegate.h"
#include "shell/InstallView.h"
#include "shell/MainWindow.h"
#include "shell/SetupView.h"
#include "shell/WelcomeView.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <gtest/gtest.h>

namespace {
void expectNamedControls(QWidget* root, const char* where)
{
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QComboBox*>(w))
            continue;
        // Asks whether the control would show if root were shown, so pages that are not on screen
        // at the moment are checked as well.
        if (!w->isVisibleTo(root)) // hidden for good: nobody can reach it
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_TRUE(a) << where;
        EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty())
            << where << ": " << w->objectName().toStdString() << " has no accessible name";
        EXPECT_NE(w->focusPolicy(), Qt::NoFocus) << where << ": " << w->objectName().toStdString();
    }
}

// The first n controls that Tab visits from first on.
QStringList tabChain(QWidget* first, int n)
{
    QStringList names;
    QWidget* w = first;
    // The focus chain is a ring. With fewer than n Tab controls the names repeat, and with none at
    // all only the guard ends the loop.
    for (int guard = 0; names.size() < n && w && guard < 1000; ++guard, w = w->nextInFocusChain()) {
        // A bit test, because StrongFocus and WheelFocus include TabFocus. Hidden controls are not
        // skipped, so they would appear in the list.
        if (w->focusPolicy() & Qt::TabFocus)
            names << w->objectName();
    }
    return names;
}
} // namespace

TEST(Accessibility, EveryControlIsNamedAndReachable)
{
    useTexts(QStringLiteral("EN"), {});
    AppDelegate shell;
    shell.setTerminator([] {});
    shell.awakeFromNib();
    shell.showInstallView();
    shell.showSetupView();
    expectNamedControls(shell.window(), "main window");
    expectNamedControls(shell.welcomeView(), "welcome");
    expectNamedControls(shell.installView(), "installation");
    expectNamedControls(shell.setupView(), "navigator");

    EXPECT_EQ(tabChain(named<QWidget>(shell.window(), "btTroubleshooting"), 5),
              (QStringList{QStringLiteral("btTroubleshooting"), QStringLiteral("btSupport"), QStringLiteral("btManual"),
                           QStringLiteral("btQuickGuide"), QStringLiteral("btAbout")}));
    EXPECT_EQ(tabChain(named<QWidget>(shell.welcomeView(), "popupSelectLanguage"), 2),
              (QStringList{QStringLiteral("popupSelectLanguage"), QStringLiteral("btnStart")}));
    EXPECT_EQ(tabChain(named<QWidget>(shell.installView(), "btnTip"), 3),
              (QStringList{QStringLiteral("btnTip"), QStringLiteral("btnBack"), QStringLiteral("btnNext")}));
}
