#pragma once
// The wizard's single main window: frameless, with its own title bar, the content box for the
// pages and the step counter. Its controls are the shell's outlets (ui()).

#include <QColor>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class MainWindow;
}

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    Ui::MainWindow* ui() const { return m_ui.get(); }

    void setBackgroundColor(const QColor& color);

    // Called when the window is asked to close by any means (the shell ends the run).
    void setCloseHandler(std::function<void()> handler) { m_onClose = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::MainWindow> m_ui;
    QColor m_background{235, 238, 242};
    std::function<void()> m_onClose;
};
