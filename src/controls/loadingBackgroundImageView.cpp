/*
 * A label that centres whatever picture or text it is given.
 */
#include "controls/loadingBackgroundImageView.h"

loadingBackgroundImageView::loadingBackgroundImageView(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}
