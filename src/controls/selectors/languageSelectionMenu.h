#pragma once
// The language pop-up's menu. Its entries are views (QWidgetAction): the white strips and the
// language list between them. Qt hands assistive technology a menu's entries as menu items made
// from their actions' texts, which leaves the list out of reach; this menu shows the views of its
// enabled entries instead, so the list and its named rows are in the tree, under the pop-up button
// that opens the menu (languageSelectPopUpButtonCell::setLanguageMenu).

#include <QMenu>
#include <QPointer>

class languageSelectionMenu : public QMenu {
    Q_OBJECT
public:
    explicit languageSelectionMenu(const QString& title, QWidget* parent = nullptr);

    // The button that opens the menu; the menu's parent for assistive technology.
    void setOwnerButton(QWidget* button) { m_owner = button; }
    QWidget* ownerButton() const { return m_owner; }

    // The views of the enabled entries, in menu order.
    QList<QWidget*> entryViews() const;

private:
    QPointer<QWidget> m_owner;
};

// Makes the language selector's button and menu known to assistive technology as above (once).
void installLanguageSelectorAccessibility();
