#pragma once
// Overlay scroll bars that stay half visible when idle. Setting the position or pointing at the
// bar brings it up fully; 1.5 s after the last position change, or when the pointer leaves,
// it fades back to half. The visibility is an opacity in [0.5, 1] applied when painting.

#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>

class fadingScrollerBase : public QScrollBar {
    Q_OBJECT
    Q_PROPERTY(qreal alpha READ alpha WRITE setAlpha)
public:
    static constexpr int kFadeOutDelayMs = 1500;
    static constexpr int kEnterMs = 100;
    static constexpr int kFadeOutMs = 300;
    static constexpr int kDefaultAnimationMs = 250;

    qreal alpha() const { return m_alpha; }
    void setAlpha(qreal alpha);

    // Where the visibility is heading (the end of a running animation, else the alpha).
    qreal targetAlpha() const;

    // The pending delayed fade-out.
    QTimer& fadeOutTimer() { return m_fadeOutTimer; }

    void fadeOut();

protected:
    explicit fadingScrollerBase(QWidget* parent);

    void sliderChange(SliderChange change) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // The knob's rectangle and the slot's, in widget coordinates.
    QRect knobRect() const;
    QRect slotRect() const;
    virtual void drawKnob(QPainter& painter) = 0;

private:
    void animateTo(qreal alpha, int durationMs);

    qreal m_alpha = 1.0;
    QPropertyAnimation m_animation;
    QTimer m_fadeOutTimer;
};
