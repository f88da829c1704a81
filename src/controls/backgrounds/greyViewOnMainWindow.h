#pragma once
// The main window's dimming overlay: covers the content and fills it with greyColor (corner radius 2). While shown it takes every click meant for the controls below. Setting the colour does not redraw; showing the view does.

#include <QColor>
#include <QWidget>

class greyViewOnMainWindow : public QWidget {
    Q_OBJECT
public:
    explicit greyViewOnMainWindow(QWidget* parent = nullptr);

    QColor greyColor() const { return m_greyColor; }
    void setGreyColor(const QColor& colour) { m_greyColor = colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_greyColor;
};
