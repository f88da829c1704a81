/*
 * Moves the text of a stock line edit by turning a per-kind rectangle into text margins, while
 * QLineEdit still handles editing, cursor and text drawing. updateTextRect works the margins out
 * at construction and again when the size, font or style changes or the field is shown. Painting
 * runs from the optional background through the stock drawing to drawOver, the hook for
 * subclasses.
 */
#include "controls/fields/paddedEntryField.h"

#include "controls/base/Palette.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionFrame>

paddedEntryField::paddedEntryField(Kind kind, QWidget* parent)
    : QLineEdit(parent)
    , m_kind(kind)
{
    if (kind == Kind::Plain3 || kind == Kind::SecureButton || kind == Kind::SecureInset20)
        setEchoMode(QLineEdit::Password);
    if (fillsBackground()) {
        // The field's own fill is the background colour; the stock base stays out of its way.
        QPalette pal = palette();
        pal.setColor(QPalette::Base, Qt::transparent);
        setPalette(pal);
    }
    updateTextRect();
}

QRectF paddedEntryField::textRect(Kind kind, const QRectF& bounds, qreal contentHeight)
{
    if (kind == Kind::SecureInset20)
        return bounds.adjusted(20, 0, 0, 0);
    const float d = float(bounds.height() - contentHeight);
    // The negated test also catches a NaN; without spare height the bounds come back as they are.
    if (!(d > 0))
        return bounds;
    QRectF r = bounds;
    r.setHeight(r.height() - d);
    // Together with the additions below, the text ends up 3 above centre for SecureButton and 1
    // above for NoPassword and TimeZone.
    const float lifted = d / 2 - 5; // worked out in single precision, as drawn
    switch (kind) {
    case Kind::Plain3:
        r.translate(3, d / 2);
        break;
    case Kind::SecureButton:
        r.translate(10, qreal(lifted) + 2);
        // The shift pushed the right edge out by 10, so taking 40 off the width leaves 30 free:
        // 200 becomes 160, ending at 170.
        r.setWidth(r.width() - 40);
        break;
    case Kind::NoPassword:
        r.translate(10, qreal(lifted) + 4);
        break;
    case Kind::TimeZone:
        r.translate(20, qreal(lifted) + 4);
        break;
    // Already returned above; listed so that the switch names each kind.
    case Kind::SecureInset20:
        break;
    }
    return r;
}

bool paddedEntryField::fillsBackground() const
{
    return m_kind == Kind::SecureButton || m_kind == Kind::NoPassword || m_kind == Kind::TimeZone;
}

void paddedEntryField::updateTextRect()
{
    setTextMargins(0, 0, 0, 0);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const QRectF bounds = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    const QRectF r = textRect(m_kind, bounds, fontMetrics().height());
    // Margins are the distances from the stock rectangle to the wanted one. A kind that is shifted
    // without being narrowed gets a negative right margin, such as 10 at the left and -10 at the
    // right for NoPassword.
    setTextMargins(qRound(r.left() - bounds.left()), qRound(r.top() - bounds.top()),
                   qRound(bounds.right() - r.right()), qRound(bounds.bottom() - r.bottom()));
}

void paddedEntryField::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    updateTextRect();
}

void paddedEntryField::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // A new font changes the line height and a new style can change the stock contents rectangle,
    // and textRect depends on both.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateTextRect();
}

void paddedEntryField::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    updateTextRect();
}

void paddedEntryField::paintEvent(QPaintEvent* event)
{
    if (fillsBackground()) {
        QPainter p(this);
        p.fillRect(rect(), m_background.isValid() ? m_background : Palette::white());
    }
    QLineEdit::paintEvent(event);
    // This painter opens after the stock drawing has finished and ends on return, so drawOver may
    // change its clip and hints without restoring them.
    QPainter p(this);
    drawOver(p);
}
