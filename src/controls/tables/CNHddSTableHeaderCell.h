#pragma once
// The disk table's headers: solid band with rounded ends on columns 1 and 4, centred titles in
// the condensed light face at 13.
#include "controls/tables/tableHeaderCellBase.h"

class CNHddSTableHeaderCell : public tableHeaderCellBase {
    Q_OBJECT
public:
    explicit CNHddSTableHeaderCell(QWidget* parent = nullptr);

    // How far below the section's top edge the title starts.
    static int titleOffset(int identifier, const QString& language);

    QRectF titleRect(const QRectF& section, int identifier, const QString& language) const override;
};
