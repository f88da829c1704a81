#pragma once
// The busy overlay a step page lays over its content while it waits: an animated picture with a
// one-line message, in one of eight layouts the page picks with setSteps() before adding it.

#include "controls/furniture/ContentBox.h"

#include <QWidget>
#include <memory>

class QLabel;
class QMovie;
namespace Ui {
class Setup_MessageView;
}

class Setup_MessageView : public QWidget {
    Q_OBJECT
public:
    explicit Setup_MessageView(QWidget* parent = nullptr);
    ~Setup_MessageView() override;

    // The layouts. The two search layouts show the search pair (message with the animation to
    // its right); the others the busy panel, lower for the disk's two.
    enum class Layout {
        Default = 0,
        RecorderSearch = 1,
        CameraSearch = 2,
        RecorderExchange = 3, // password, time zone and network steps
        DiskFormat = 4,
        DiskCheck = 5,
        CloudAccount = 6,
        AddingCameras = 7,
    };

    // Takes effect the next time the overlay is put on screen.
    void setSteps(Layout layout) { m_steps = layout; }
    Layout steps() const { return m_steps; }

    void showMessage(const QString& text);
    void updateMessageText(const QString& text);
    void hideMessage();
    void showTitle(const QString& text);
    // Animated dots after the search message: ".", "..", "...", none, ...
    void updateSearchDeviceText(const QString& text);

    // Applies the layout.
    Q_SLOT void pageShown();

    // Opacity of the two pairs as the layout left them.
    static qreal alphaOf(const QWidget* w);

    QMovie* busyMovie() const { return m_busyMovie; }
    QMovie* searchMovie() const { return m_searchMovie; }

protected:
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLayout();
    void placeContents();
    void setAnimating(bool on);

    std::unique_ptr<Ui::Setup_MessageView> m_ui;
    QMovie* m_busyMovie = nullptr;
    QMovie* m_searchMovie = nullptr;
    Layout m_steps = Layout::Default;
    int m_count = 0;
    int m_panelHeight = 0; // the busy panel's height for a one-line message
    bool m_laidOut = false; // a layout was applied: a new size or message re-places its pieces
};
