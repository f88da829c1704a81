// Every control a person can use in the dialogs has a name for assistive technology, and Tab
// walks them in the order of the window.

#include "dialogs/DiagAbout.h"
#include "dialogs/DiagLEDStateRed.h"
#include "dialogs/DiagReset.h"

#include <QAbstractButton>
#include <QAccessible>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(DialogAccess, UsableControlsAreNamedAndInTabOrder)
{
    const struct {
        const char* name;
        std::function<DiagWindowController*()> make;
        QStringList tabOrder;
    } cases[] = {
        {"DiagAbout", [] { return new DiagAbout; }, {"btClose"}},
        {"DiagLEDStateRed", [] { return new DiagLEDStateRed; }, {"btReset", "btClose"}},
        {"DiagReset", [] { return new DiagReset; }, {"btRestart", "btClose"}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<DiagWindowController> dialog(c.make());
        dialog->loadWindow();
        dialog->show();
        QStringList focusable;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (!(button->focusPolicy() & Qt::TabFocus))
                continue;
            focusable << button->objectName();
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(button);
            ASSERT_NE(access, nullptr);
            EXPECT_FALSE(access->text(QAccessible::Name).trimmed().isEmpty()) << c.name << " " << qPrintable(button->objectName());
        }
        EXPECT_EQ(QSet<QString>(focusable.begin(), focusable.end()),
                  QSet<QString>(c.tabOrder.begin(), c.tabOrder.end())) << c.name;

        // Tab from the first stop visits the others in order and comes back.
        QWidget* first = dialog->findChild<QWidget*>(c.tabOrder.first());
        QStringList walked;
        QWidget* w = first;
        do {
            if (w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(dialog.get()))
                walked << w->objectName();
            w = w->nextInFocusChain();
        } while (w != first);
        EXPECT_EQ(walked, c.tabOrder) << c.name;
    }
}

} // namespace
