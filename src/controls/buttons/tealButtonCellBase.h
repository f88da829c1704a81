#pragma once
// The common face of the teal action buttons: a grey backdrop (for most), a rounded teal
// gradient that fades when disabled, and a white Verdana caption looked up in the language
// table. The buttons keep every stock behaviour (clicked, enabled, focus, shortcuts); only the
// painting is their own.

#include <QPushButton>

class tealButtonCellBase : public QPushButton {
    Q_OBJECT
public:
    enum class Caption {
        NextChevron,   // centred left of a ">" chevron
        BackChevron,   // centred right of a "<" chevron
        Centred,       // centred, x truncated to a whole number
        FullWidth,     // the whole width, centred by alignment
        OwnTitleAsKey, // the button's own text used as the key, drawn like a stock title
    };
    struct Face {
        const char* key;   // caption key (unused for OwnTitleAsKey)
        int fontSize;
        bool backdrop;
        qreal inset;
        Caption caption;
    };

    // The caption the face shows now, "_" already turned into line breaks.
    QString caption() const;
    // The width that shows the whole caption with a margin of `margin` on each side.
    int fittingWidth(int margin = 12) const;
    const Face& face() const { return m_face; }

protected:
    tealButtonCellBase(const Face& face, QWidget* parent);
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Face m_face;
};
