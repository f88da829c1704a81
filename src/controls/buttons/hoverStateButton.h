#pragma once
// A button that underlines its title while the pointer is over it. The title-row cells read
// the underline back from the button's font.

#include <QPushButton>

class hoverStateButton : public QPushButton {
    Q_OBJECT
public:
    explicit hoverStateButton(QWidget* parent = nullptr);

    bool titleUnderlined() const { return font().underline(); }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
