#pragma once
// The camera table's headers: gradient band with rounded ends on columns 0 and 3, left-aligned
// Verdana 14 titles moved 5 to the right.
#include "controls/tables/tableHeaderCellBase.h"

class CNCamSTableHeaderCell : public tableHeaderCellBase {
    Q_OBJECT
public:
    explicit CNCamSTableHeaderCell(QWidget* parent = nullptr);

    // How far below the section's top edge the title starts (for a language whose titles are
    // not centred).
    static int titleOffset(int identifier, const QString& language);

    QRectF titleRect(const QRectF& section, int identifier, const QString& language) const override;

private:
    // The title's top below the section's: the language's offset, or the centred one.
    qreal titleTop(const QRectF& section, int identifier, const QString& language) const;
};
