#pragma once
// The language selector: a button drawn as a white, finely bordered field with its title (the
// selected language) centred in black and an arrow square at the right end. It only draws and
// opens: a click, Space, Return or Alt+Down emits clicked(), and the owner shows its menu.

#include <QPushButton>

class languageSelectPopUpButtonCell : public QPushButton {
    Q_OBJECT
public:
    explicit languageSelectPopUpButtonCell(QWidget* parent = nullptr);

    // Sets the title; the accessible name follows it ("Language" while there is no title).
    void setTitle(const QString& title);
    QString title() const { return text(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
