/*
 * Colours button and check box titles through the palette, and passes a push button's alignment on
 * as a style sheet.
 */
#include "controls/base/TitleColouring.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPalette>
#include <QPushButton>

namespace {
void setTitleColour(QAbstractButton* button, const QColor& colour)
{
    QPalette pal = button->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Push buttons take their title from ButtonText, check boxes from WindowText; setting both
        // in all three groups serves either kind in each state.
        pal.setColor(group, QPalette::ButtonText, colour);
        pal.setColor(group, QPalette::WindowText, colour);
    }
    button->setPalette(pal);
}
}

void setAlignButton(QAbstractButton* button, const QColor& colour, Qt::Alignment alignment)
{
    if (!button)
        return;
    setTitleColour(button, colour);
    button->setProperty("titleAlignment", int(alignment));
    if (qobject_cast<QPushButton*>(button)) {
        const char* align = (alignment & Qt::AlignRight) ? "right" : (alignment & Qt::AlignHCenter) ? "center" : "left";
        // This replaces the button's own style sheet. Other button kinds get only the
        // titleAlignment property.
        button->setStyleSheet(QStringLiteral("text-align: %1;").arg(QLatin1String(align)));
    }
    button->update();
}

void setButton(QAbstractButton* button, const QColor& colour)
{
    setAlignButton(button, colour, Qt::AlignLeft);
}

void setCheckBox(QCheckBox* checkBox, const QColor& colour)
{
    if (!checkBox)
        return;
    setTitleColour(checkBox, colour);
    checkBox->update();
}
