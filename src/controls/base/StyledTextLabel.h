#pragma once
// A label that shows a text in a base style with ranges set apart (StyledText's styles), laid
// out and drawn by itself: no rich-text document to build, parse and lay out again when the
// label is first painted. It looks as the same styles given to a QLabel as rich text look.
// text() stays the plain text, which is what assistive technology reads and finds. A text set
// through QLabel::setText afterwards is shown plainly in the label's own font.

#include "controls/base/StyledText.h"

#include <QLabel>
#include <QList>
#include <QTextLayout>

#include <memory>

class StyledTextLabel : public QLabel {
    Q_OBJECT
public:
    explicit StyledTextLabel(QWidget* parent = nullptr);
    ~StyledTextLabel() override;

    // base null: the label's own font and colour outside the ranges. Without ranges and base the
    // text is shown as a plain QLabel shows it.
    void setStyledText(const QString& text, const QList<TextRange>& ranges, const TextStyle* base);
    bool isStyled() const { return !m_formats.isEmpty() && text() == m_styledText; }
    // The styles by character, as drawn.
    const QList<QTextLayout::FormatRange>& formats() const { return m_formats; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QTextLayout& laidOut(int width);

    QString m_styledText;
    QList<QTextLayout::FormatRange> m_formats;
    std::unique_ptr<QTextLayout> m_layout;
    int m_layoutWidth = -1;
};
