/*
 * Draws the selector with the SelectorCell helpers and turns several keys into the same clicked()
 * that the mouse gives. The title is the button's own text, and it is both painted and announced
 * in the form that readableButtonText returns.
 */
#include "controls/selectors/languageSelectPopUpButtonCell.h"

#include "controls/base/Fonts.h"
#include "controls/base/Localized.h"
#include "controls/base/selectorCellDrawing.h"
#include "controls/selectors/languageSelectionMenu.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

languageSelectPopUpButtonCell::languageSelectPopUpButtonCell(QWidget* parent)
    : QPushButton(parent)
{
    // Before anything is told to assistive technology, which would make Qt's own interface for the button.
    installLanguageSelectorAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    setAccessibleName(L(QStringLiteral("Welcome_SelectLanguage")));
}

void languageSelectPopUpButtonCell::setTitle(const QString& title)
{
    setText(title);
    setAccessibleName(title.isEmpty() ? L(QStringLiteral("Welcome_SelectLanguage")) : SelectorCell::readableButtonText(title));
    update();
}

void languageSelectPopUpButtonCell::keyPressEvent(QKeyEvent* event)
{
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F4:
        // Going through click() means the owner has a single signal to handle, and a disabled
        // button stays silent.
        click();
        return;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (alt) {
            click();
            return;
        }
        // Without Alt the arrows are not for opening the menu and go on to QPushButton, as Space
        // and other keys do.
        break;
    default:
        break;
    }
    QPushButton::keyPressEvent(event);
}

void languageSelectPopUpButtonCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    SelectorCell::drawFace(p, size(), QStringLiteral("select.png"));
    SelectorCell::drawTitle(p, size(), SelectorCell::readableButtonText(text()),
                            {pixelFont(QStringLiteral("Verdana"), 14), Qt::black, Qt::AlignHCenter, 0});
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Keeps the focus frame off the arrow square by leaving out a strip as wide as the button
        // is high: at 200 by 30 the frame covers x 2 to 169 and y 2 to 27.
        focus.rect = rect().adjusted(2, 2, -height(), -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
