#pragma once
// The main window's content view: a rounded (radius 5) white-to-grey background, transparent outside the corners; with a non-zero stage a large white disc covers the left edge (welcome page).

#include <QWidget>

class windowBackground2 : public QWidget {
    Q_OBJECT
public:
    explicit windowBackground2(QWidget* parent = nullptr);

    int welViewStage() const { return m_stage; }
    // Stores the stage only; the page asks for the redraw (update()).
    void setWelViewStage(int stage) { m_stage = stage; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_stage = 0;
};
