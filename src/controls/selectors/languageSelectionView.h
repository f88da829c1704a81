#pragma once
// An entry of the language pop-up menu (for a QWidgetAction): white with a thin grey line along
// its lower edge, solid highlight blue while its menu item is highlighted (pointer over it or
// chosen with the keyboard).

#include <QWidget>

class languageSelectionView : public QWidget {
    Q_OBJECT
public:
    explicit languageSelectionView(QWidget* parent = nullptr);

    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_highlighted = false;
};
