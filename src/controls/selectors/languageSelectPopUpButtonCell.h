#pragma once
// The language selector: a button drawn as a white, finely bordered field with its title (the
// selected language) centred in black and an arrow square at the right end. It only draws and
// opens: a click, Space, Return or Alt+Down emits clicked(), and the owner shows its menu.

#include <QMenu>
#include <QPointer>
#include <QPushButton>

class languageSelectPopUpButtonCell : public QPushButton {
    Q_OBJECT
public:
    explicit languageSelectPopUpButtonCell(QWidget* parent = nullptr);

    // Sets the title; the accessible name follows it (the language label's text while there is
    // no title).
    void setTitle(const QString& title);
    QString title() const { return text(); }

    // The menu the owner shows on a click; assistive technology finds it under the button.
    void setLanguageMenu(QMenu* menu) { m_menu = menu; }
    QMenu* languageMenu() const { return m_menu; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QMenu> m_menu;
};
