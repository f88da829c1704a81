/*
 * Centres the frames, which QLabel would otherwise align left.
 */
#include "controls/furniture/loadingGIFImageView.h"

loadingGIFImageView::loadingGIFImageView(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}
