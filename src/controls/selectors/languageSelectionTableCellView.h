#pragma once
// A cell of the language table: white, with a light separator along its top edge; after the
// pointer has entered it, the next drawing fills it with the highlight blue (2 points in from
// every edge). The flag is cleared by every drawing, so the blue lasts until the next redraw.

#include <QWidget>

class languageSelectionTableCellView : public QWidget {
    Q_OBJECT
public:
    explicit languageSelectionTableCellView(QWidget* parent = nullptr);

    int mouseEntered() const { return m_mouseEntered; }
    void setMouseEntered(int entered) { m_mouseEntered = entered; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int m_mouseEntered = 0;
};
