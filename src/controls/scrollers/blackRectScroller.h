#pragma once
// A fading overlay scroll bar with a plain grey knob.

#include "controls/scrollers/fadingScrollerBase.h"

class blackRectScroller : public fadingScrollerBase {
    Q_OBJECT
public:
    explicit blackRectScroller(QWidget* parent = nullptr);

protected:
    void drawKnob(QPainter& painter) override;
};
