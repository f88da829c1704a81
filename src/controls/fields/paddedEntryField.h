#pragma once
// The common ground of the padded entry fields: a stock line edit whose text rectangle is moved
// right and, when the field is taller than one line, centred vertically with a small per-kind
// lift; some kinds first fill the field with a background colour (white unless one is given).

#include <QColor>
#include <QLineEdit>

class paddedEntryField : public QLineEdit {
    Q_OBJECT
public:
    enum class Kind {
        Plain3,        // masked, 3 in from the left
        SecureButton,  // masked, 10 in, 30 kept free at the right, bordered
        NoPassword,    // 10 in
        TimeZone,      // 20 in
        SecureInset20, // masked, always 20 in, no centring
    };

    // The text rectangle within the rectangle a stock field would use (bounds), for the
    // height one line of text needs.
    static QRectF textRect(Kind kind, const QRectF& bounds, qreal contentHeight);

    Kind kind() const { return m_kind; }

    // Painted behind the text; an invalid colour means white. Shows at the next redraw.
    QColor myBackgroundColor() const { return m_background; }
    void setMyBackgroundColor(const QColor& colour) { m_background = colour; }

protected:
    paddedEntryField(Kind kind, QWidget* parent);

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // Whether the kind fills its frame before the stock drawing.
    bool fillsBackground() const;
    virtual void drawOver(QPainter&) {}

private:
    void updateTextRect();

    Kind m_kind;
    QColor m_background;
};
