/*
 * Keeps one opacity, m_alpha, which the animation writes through the alpha property and paintEvent
 * applies to whatever a subclass draws in drawKnob. Position changes and pointer events start or
 * stop runs towards 1.0 or 0.5, and the single-shot timer leads to the delayed fadeOut.
 */
#include "controls/scrollers/fadingScrollerBase.h"

#include <QPainter>
#include <QStyleOptionSlider>

// The animation looks up "alpha" by name, so the string must match the Q_PROPERTY in the header.
fadingScrollerBase::fadingScrollerBase(QWidget* parent)
    : QScrollBar(parent)
    , m_animation(this, "alpha")
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_fadeOutTimer.setSingleShot(true);
    m_fadeOutTimer.setInterval(kFadeOutDelayMs);
    connect(&m_fadeOutTimer, &QTimer::timeout, this, &fadingScrollerBase::fadeOut);
}

void fadingScrollerBase::setAlpha(qreal alpha)
{
    if (qFuzzyCompare(m_alpha, alpha))
        return;
    m_alpha = alpha;
    update();
}

qreal fadingScrollerBase::targetAlpha() const
{
    return m_animation.state() == QAbstractAnimation::Running ? m_animation.endValue().toReal() : m_alpha;
}

void fadingScrollerBase::animateTo(qreal alpha, int durationMs)
{
    // Starting from the present alpha avoids a jump when a run is cut short: a fade-out stopped at
    // 0.7 turns round and climbs from 0.7 to 1.0.
    m_animation.stop();
    m_animation.setDuration(durationMs);
    m_animation.setStartValue(m_alpha);
    m_animation.setEndValue(alpha);
    m_animation.start();
}

void fadingScrollerBase::fadeOut()
{
    animateTo(0.5, kFadeOutMs);
}

void fadingScrollerBase::sliderChange(SliderChange change)
{
    QScrollBar::sliderChange(change);
    // Range, step and orientation changes arrive here too, but they do not wake the bar.
    if (change != SliderValueChange)
        return;
    animateTo(1.0, kDefaultAnimationMs);
    // Starting a running timer restarts it, so the delay counts from the last change of a long
    // scroll.
    m_fadeOutTimer.start();
}

void fadingScrollerBase::enterEvent(QEnterEvent* event)
{
    QScrollBar::enterEvent(event);
    animateTo(1.0, kEnterMs);
    m_fadeOutTimer.stop();
}

void fadingScrollerBase::mouseMoveEvent(QMouseEvent* event)
{
    QScrollBar::mouseMoveEvent(event);
    // Stopped first, or the next step of a running fade would overwrite the full opacity set
    // below.
    m_animation.stop();
    setAlpha(1.0);
}

void fadingScrollerBase::leaveEvent(QEvent* event)
{
    QScrollBar::leaveEvent(event);
    fadeOut();
}

QRect fadingScrollerBase::knobRect() const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    return style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this);
}

QRect fadingScrollerBase::slotRect() const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    return style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarGroove, this);
}

void fadingScrollerBase::paintEvent(QPaintEvent*)
{
    // An overlay bar: no slot or arrows of the style's own, only what drawKnob draws.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_alpha);
    drawKnob(p);
}
