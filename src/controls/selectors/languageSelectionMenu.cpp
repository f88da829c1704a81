/*
 * Builds the accessible tree of the language selector: the button, under it the menu while that is
 * open, and under the menu the views of its entries. The two interface classes keep no state and
 * read the widgets at each query. They reach each other through the button's languageMenu() and
 * the menu's ownerButton(), so both links have to be set for the tree to hold together in both
 * directions.
 */
#include "controls/selectors/languageSelectionMenu.h"

#include "controls/base/AccessibleFactory.h"
#include "controls/selectors/languageSelectPopUpButtonCell.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidgetAction>

namespace {

// Child count, index lookup and hit testing all rest on entryViews(), so they agree on the
// numbering.
class MenuAccessible : public QAccessibleWidget {
public:
    explicit MenuAccessible(languageSelectionMenu* menu)
        : QAccessibleWidget(menu, QAccessible::PopupMenu)
    {
    }
    languageSelectionMenu* menu() const { return static_cast<languageSelectionMenu*>(widget()); }

    QAccessibleInterface* parent() const override
    {
        // The owner is held by a QPointer, so a menu with no button, or whose button has been
        // destroyed, falls back to the ordinary parent.
        if (QWidget* owner = menu()->ownerButton())
            return QAccessible::queryAccessibleInterface(owner);
        return QAccessibleWidget::parent();
    }
    int childCount() const override { return int(menu()->entryViews().size()); }
    QAccessibleInterface* child(int index) const override
    {
        // value() yields null for an index out of range, and a null object has no interface, so a
        // bad index gives null.
        return QAccessible::queryAccessibleInterface(menu()->entryViews().value(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // An interface without an object, or whose object is no widget, casts to null; no entry
        // view is null, so the result is -1.
        return child ? int(menu()->entryViews().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point comes in screen coordinates, so the views' rectangles are mapped to the screen
        // before the test.
        for (QWidget* view : menu()->entryViews())
            if (QRect(view->mapToGlobal(QPoint(0, 0)), view->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(view);
        return nullptr;
    }
};

// The pop-up button: Press opens the menu as a click does; while the menu is open it is the
// button's one child.
class PopUpAccessible : public QAccessibleWidget {
public:
    explicit PopUpAccessible(languageSelectPopUpButtonCell* button)
        : QAccessibleWidget(button, QAccessible::ButtonMenu)
    {
    }
    languageSelectPopUpButtonCell* button() const { return static_cast<languageSelectPopUpButtonCell*>(widget()); }
    QMenu* openMenu() const
    {
        QMenu* menu = button()->languageMenu();
        // A closed menu counts as no menu; the expanded state, child count and child lookup all
        // follow from this one test.
        return menu && menu->isVisible() ? menu : nullptr;
    }

    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        st.hasPopup = true;
        st.expandable = true;
        st.expanded = openMenu() != nullptr;
        return st;
    }
    int childCount() const override { return openMenu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        QMenu* menu = openMenu();
        return index == 0 && menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        QMenu* menu = openMenu();
        return child && menu && child->object() == menu ? 0 : -1;
    }
    // The menu is a pop-up window of its own, not something lying within the button, so no point
    // on the button belongs to a child.
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override
    {
        if (!widget()->isEnabled())
            return {};
        // Both actions end in the same click, since pressing the button is what opens the menu.
        return {pressAction(), showMenuAction()};
    }
    void doAction(const QString& action) override
    {
        // Checking against actionNames() ignores unknown names, and every name while the button is
        // disabled.
        if (actionNames().contains(action))
            button()->click();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* accessibleMenu(languageSelectionMenu* menu) { return new MenuAccessible(menu); }
QAccessibleInterface* accessiblePopUp(languageSelectPopUpButtonCell* button) { return new PopUpAccessible(button); }

} // namespace

// Called from the constructors of both classes, so the factories are in place before Qt is asked
// for an interface to either widget.
void installLanguageSelectorAccessibility()
{
    installAccessibleFactory<languageSelectionMenu, accessibleMenu>();
    installAccessibleFactory<languageSelectPopUpButtonCell, accessiblePopUp>();
}

languageSelectionMenu::languageSelectionMenu(const QString& title, QWidget* parent)
    : QMenu(title, parent)
{
    installLanguageSelectorAccessibility();
}

QList<QWidget*> languageSelectionMenu::entryViews() const
{
    QList<QWidget*> views;
    // Separators, plain actions, disabled entries and entries without a view are passed over: an
    // enabled view, a separator and another enabled view give two views, numbered 0 and 1.
    for (QAction* action : actions())
        if (auto* entry = qobject_cast<QWidgetAction*>(action); entry && entry->isEnabled() && entry->defaultWidget())
            views << entry->defaultWidget();
    return views;
}
