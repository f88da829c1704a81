#pragma once
// The family of teal column headers: a grey ground, a band whose outer top corner is rounded
// on the first and the last column, and a white title placed by per-language offsets. Each
// section has an identifier (the column number the table gives it; by default its logical
// index) that selects the band's shape and the title offset. The title is the model's header
// text; every drawing pass reads the active language afresh.

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QPainterPath>

class tableHeaderCellBase : public QHeaderView {
    Q_OBJECT
public:
    struct Look {
        int leftEnd;  // identifier whose top-left corner is rounded
        int rightEnd; // identifier whose top-right corner is rounded
        bool gradient;
        QFont font;
        Qt::Alignment alignment;
    };

    void setIdentifier(int logicalIndex, int identifier);
    int identifier(int logicalIndex) const;

    const Look& look() const { return m_look; }

    // The band for a section rectangle (top edge y, rounded corners of radius 10).
    static QPainterPath bandPath(const QRectF& rect, int identifier, int leftEnd, int rightEnd);

    // Where the title of a section is drawn (top-aligned), for a language code.
    virtual QRectF titleRect(const QRectF& section, int identifier, const QString& language) const = 0;

    // The offset below a section's top that centres a title line in the section, measured with
    // the face that draws the language's CJK titles (the header's font in its CJK family).
    int centredTitleOffset(qreal sectionHeight, const QString& language) const;

protected:
    tableHeaderCellBase(Look look, QWidget* parent);
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    Look m_look;
    QHash<int, int> m_identifiers;
};
