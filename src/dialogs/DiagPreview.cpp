/*
 * Fetches camera snapshots on a timer and paints them into the window. A tick builds a request on
 * the main thread, a pool thread runs the blocking fetch, and the reply is queued back to the main
 * thread, where applyReply shows it. m_isRuning is set before a fetch and cleared in applyReply,
 * both on the main thread, so it needs no lock; the replaceable fetcher is shared by all windows
 * and is guarded by a mutex.
 */
#include "dialogs/DiagPreview.h"

#include "ui_DiagPreview.h"

#include "controls/base/Fonts.h"
#include "controls/base/Localized.h"
#include "device/verifyIPCamPassword.h"
#include "platform/Formatter.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QThreadPool>
#include <mutex>

namespace {
DiagPreview::Fetcher& fetcherRef()
{
    static DiagPreview::Fetcher fetcher;
    return fetcher;
}
std::mutex& fetcherMutex()
{
    static std::mutex m;
    return m;
}
} // namespace

DiagPreview::DiagPreview(QWidget* parent)
    : DiagWindowController(parent, Opening{Dimming::Light})
    , m_ui(std::make_unique<Ui::DiagPreview>())
{
    m_ui->setupUi(this);
    m_ui->lbText->setFont(pixelFont(QStringLiteral("Verdana"), 13));
    connect(m_ui->btClose, &QPushButton::clicked, this, &DiagPreview::onCloseClicked);
    m_ui->btClose->setText(L(QStringLiteral("Button Close")));
    m_ui->btClose->setAccessibleName(m_ui->btClose->text());
    m_updateTimer = std::make_unique<QTimer>();
    m_updateTimer->setInterval(kTickMs);
    connect(m_updateTimer.get(), &QTimer::timeout, this, &DiagPreview::updateImageFromUrl);
    // The timer runs before a camera is known; such ticks return early until startPreview has
    // stored one.
    m_updateTimer->start();
}

DiagPreview::~DiagPreview() = default;

void DiagPreview::setFetcher(Fetcher fetcher)
{
    std::lock_guard lock(fetcherMutex());
    fetcherRef() = std::move(fetcher);
}

void DiagPreview::windowDidLoad()
{
    // Saves waiting for the first tick when the camera is already set; otherwise it does nothing.
    updateImageFromUrl();
}

void DiagPreview::startPreview(const TCameraInfo& camera)
{
    m_camera = camera;
    const QString caption = formatString(QStringLiteral("%@ - %@"), camera.modelName.value_or(QString()),
                                         camera.ip.value_or(QString()));
    m_ui->lbText->setText(caption);
    setWindowTitle(caption);
    m_ui->imageView->setAccessibleName(caption);
}

void DiagPreview::setWindowOrigin(const QPoint& bottomLeft)
{
    m_origin = bottomLeft;
    placeAtOrigin();
}

void DiagPreview::placeAtOrigin()
{
    // move() takes the top-left corner, so the frame height is subtracted: a bottom at y 700 with
    // a frame 400 high puts the top at 300.
    if (m_origin)
        move(m_origin->x(), m_origin->y() - frameGeometry().height());
}

void DiagPreview::showEvent(QShowEvent* event)
{
    DiagWindowController::showEvent(event);
    // The frame's height with its title bar is reliable only once the window is shown, so an
    // earlier placement is repeated here.
    placeAtOrigin();
}

std::optional<BlockingHttpGet::Request> DiagPreview::snapshotRequest(const TCameraInfo& camera)
{
    const std::optional<QHostAddress> address = verifyIPCamPassword::cameraAddress(camera.ip);
    if (!address)
        return std::nullopt;
    BlockingHttpGet::Request request;
    request.host = *address;
    request.port = 80;
    request.target = camera.answersLandap() ? QByteArray("/image/jpeg.cgi") : QByteArray("/image.jpg");
    request.timeout = std::chrono::milliseconds(kFetchTimeoutMs);
    // Without a user name no Authorization header is sent at all; a missing password is sent as an
    // empty one.
    const QString user = camera.userName.value_or(QString());
    if (!user.isEmpty())
        request.headers = {{"Authorization", BlockingHttpGet::basicAuthorization(user, camera.passWord.value_or(QString()))}};
    return request;
}

void DiagPreview::updateImageFromUrl()
{
    // If a fetch takes 3.5 seconds, the three ticks during it are skipped and the fourth starts
    // the next one.
    if (m_isRuning || !m_camera)
        return;
    m_isRuning = true;
    const std::optional<BlockingHttpGet::Request> request = snapshotRequest(*m_camera);
    if (!request) {
        // Goes through applyReply even though nothing was fetched, because that clears m_isRuning;
        // otherwise all later ticks would be skipped.
        applyReply(std::nullopt);
        return;
    }
    Fetcher fetcher;
    {
        // The fetcher is copied under the lock and called outside it, so a slow fetch does not
        // block setFetcher, and replacing the fetcher does not disturb a running one.
        std::lock_guard lock(fetcherMutex());
        fetcher = fetcherRef();
    }
    if (!fetcher)
        fetcher = &BlockingHttpGet::get;
    // The window may be gone when the answer comes: the answer is then dropped.
    QPointer<DiagPreview> self(this);
    // The request is captured by value, since the local one is gone by the time the worker runs.
    QThreadPool::globalInstance()->start([self, fetcher, req = *request] {
        const BlockingHttpReply reply = fetcher(req);
        std::optional<QByteArray> data;
        if (reply.answered())
            data = reply.body;
        // The context is the application object, which outlives the dialog; self is checked there.
        QMetaObject::invokeMethod(qApp, [self, data] {
            if (self)
                self->applyReply(data);
        }, Qt::QueuedConnection);
    });
}

void DiagPreview::applyReply(const std::optional<QByteArray>& data)
{
    m_isRuning = false;
    // A failed fetch leaves the last picture standing, while a reply that is not a readable image
    // clears it.
    if (data) {
        const QImage image = QImage::fromData(*data);
        if (image.isNull())
            m_ui->imageView->clear();
        else
            m_ui->imageView->setPixmap(QPixmap::fromImage(imageResize(image, m_ui->imageView->size())));
    }
    emit fetchApplied();
}

// Stretches to exactly newSize without keeping the aspect ratio: 640x480 into 300x300 comes out
// square. A null image or an empty size gives a null image.
QImage DiagPreview::imageResize(const QImage& image, const QSize& newSize)
{
    if (image.isNull() || newSize.isEmpty())
        return {};
    QImage result(newSize, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRect(QPoint(0, 0), newSize), image);
    return result;
}

void DiagPreview::stopTimer()
{
    // Both ways of closing come through here; the null check makes a second call harmless.
    if (m_updateTimer) {
        m_updateTimer->stop();
        m_updateTimer.reset();
    }
}

void DiagPreview::onCloseClicked()
{
    undim();
    stopTimer();
    stopModal();
}

void DiagPreview::windowWillClose()
{
    undim();
    stopTimer();
    stopModal();
}
