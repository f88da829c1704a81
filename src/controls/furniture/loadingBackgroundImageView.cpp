/*
 * Centres the picture, which QLabel would otherwise align left.
 */
#include "controls/furniture/loadingBackgroundImageView.h"

loadingBackgroundImageView::loadingBackgroundImageView(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}
