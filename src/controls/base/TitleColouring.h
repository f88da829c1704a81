#pragma once
// Colouring of button and check-box titles. The colour stays in every state of the control.

#include <QColor>
#include <Qt>

class QAbstractButton;
class QCheckBox;

// The button's title in the given colour and alignment, in its current font.
void setAlignButton(QAbstractButton* button, const QColor& colour, Qt::Alignment alignment);
// The same with left alignment.
void setButton(QAbstractButton* button, const QColor& colour);
// The check box's title in the given colour; everything else stays.
void setCheckBox(QCheckBox* checkBox, const QColor& colour);
