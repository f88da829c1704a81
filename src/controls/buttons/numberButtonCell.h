#pragma once
// A light teal dot of diameter 23 placed from the control's centre (2.5 points up and 0.5 left of it), with the button's title and icon drawn over it.

#include <QPushButton>

class numberButtonCell : public QPushButton {
    Q_OBJECT
public:
    explicit numberButtonCell(QWidget* parent = nullptr);

    // Stored only; the drawing does not read it.
    QRectF bezelFrame() const { return m_bezelFrame; }
    void setBezelFrame(const QRectF& frame) { m_bezelFrame = frame; }
    // The dot for a control of the given size.
    static QRectF dotRect(const QSizeF& controlSize);

private:
    QRectF m_bezelFrame;

protected:
    void paintEvent(QPaintEvent* event) override;
};
