#include "controls/scrollers/summaryIPCamScrollView.h"

summaryIPCamScrollView::summaryIPCamScrollView(QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

void summaryIPCamScrollView::paintEvent(QPaintEvent*)
{
    // No background and no border of its own.
}
