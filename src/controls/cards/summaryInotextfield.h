#pragma once
// A grey summary box (rounded, 2 points in) with white centred Verdana 15 text.

#include "controls/fields/boxLabelCellBase.h"

class summaryInotextfield : public boxLabelCellBase {
    Q_OBJECT
public:
    explicit summaryInotextfield(QWidget* parent = nullptr);

    // Stored only; the drawing does not read it.
    QString language() const { return m_language; }
    void setLanguage(const QString& language) { m_language = language; }

private:
    QString m_language;
};
