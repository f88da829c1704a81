#pragma once
// A live look through one camera: once a second a JPEG snapshot is fetched from the camera over
// plain HTTP (with the camera's account), off the main thread, stretched to the picture area and
// shown. At most one fetch is outstanding; a tick that finds one running is skipped. The main
// window is dimmed only lightly.
//     DiagPreview preview(mainWindow);
//     preview.loadWindow(); preview.setWindowOrigin(bottomLeft); preview.startPreview(camera);
//     DialogRunner::runModal(&preview, nullptr, false);

#include "device/TCameraInfo.h"
#include "dialogs/DiagWindowController.h"
#include "platform/BlockingHttpGet.h"

#include <QImage>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class DiagPreview;
}

class DiagPreview : public DiagWindowController {
    Q_OBJECT
public:
    static constexpr int kTickMs = 1000;
    static constexpr int kFetchTimeoutMs = 6000;

    explicit DiagPreview(QWidget* parent = nullptr);
    ~DiagPreview() override;

    void startPreview(const TCameraInfo& camera);
    // Puts the window's bottom-left corner at a screen point (again once its frame is known).
    void setWindowOrigin(const QPoint& bottomLeft);
    void updateImageFromUrl();
    static QImage imageResize(const QImage& image, const QSize& newSize);

    // The snapshot request for a camera; nothing when its address is no unicast IPv4 literal.
    static std::optional<BlockingHttpGet::Request> snapshotRequest(const TCameraInfo& camera);

    // How snapshots are fetched (runs on a worker thread; tests replace it). Null: the network.
    using Fetcher = std::function<BlockingHttpReply(const BlockingHttpGet::Request&)>;
    static void setFetcher(Fetcher fetcher);

    bool isRuning() const { return m_isRuning; }
    bool timerActive() const { return m_updateTimer && m_updateTimer->isActive(); }
    const std::optional<TCameraInfo>& camera() const { return m_camera; }

public slots:
    void onCloseClicked();

signals:
    // A fetch came back and was applied (tests wait on it).
    void fetchApplied();

protected:
    void windowDidLoad() override;
    void windowWillClose() override;
    void showEvent(QShowEvent* event) override;

private:
    void placeAtOrigin();
    void stopTimer();
    void applyReply(const std::optional<QByteArray>& data);

    std::unique_ptr<Ui::DiagPreview> m_ui;
    std::optional<TCameraInfo> m_camera;
    std::optional<QPoint> m_origin;
    bool m_isRuning = false;
    std::unique_ptr<QTimer> m_updateTimer;
};
