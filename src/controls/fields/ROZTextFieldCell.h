#pragma once
// The welcome page's note: a light grey rounded box; the first character is a red mark, the
// next N characters are bold (N by interface language), the rest grey Verdana 12. Any other
// language code (the comparison is exact) keeps the colours but takes no bold run and no
// Verdana. The text is plain text.

#include <QLabel>
#include <QString>

class QTextDocument;

class ROZTextFieldCell : public QLabel {
    Q_OBJECT
public:
    explicit ROZTextFieldCell(QWidget* parent = nullptr);

    QString language() const { return m_language; }
    void setLanguage(const QString& language);

    // The bold-run length for a language code, or -1 when the code is not in the table.
    static int boldRunLength(const QString& language);

    // The styled note as drawn: one document laid out at the given width.
    void buildDocument(QTextDocument& document, qreal width) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_language;
};
