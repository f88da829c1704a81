#pragma once
// A row of the language table: draws the selected row as a highlight-blue rectangle 2.5
// points in from its edges, unless its selection highlight is switched off.

#include <QWidget>

class languageSelectionTableRowView : public QWidget {
    Q_OBJECT
public:
    explicit languageSelectionTableRowView(QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool selectionHighlight() const { return m_highlightStyle; }
    void setSelectionHighlight(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_selected = false;
    bool m_highlightStyle = true;
};
