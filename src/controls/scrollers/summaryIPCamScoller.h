#pragma once
// A fading overlay scroll bar with a rounded grey knob on a rounded light slot.

#include "controls/scrollers/fadingScrollerBase.h"

class summaryIPCamScoller : public fadingScrollerBase {
    Q_OBJECT
public:
    explicit summaryIPCamScoller(QWidget* parent = nullptr);

protected:
    void drawKnob(QPainter& painter) override;
};
