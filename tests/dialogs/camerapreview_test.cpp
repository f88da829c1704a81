// The camera snapshot preview and the camera installation tip.

#include "DialogTestSupport.h"
#include "Waits.h"
#include "dialogs/DiagPreview.h"
#include "dialogs/DialogRunner.h"
#include "dialogs/installCamera.h"
#include "lang/HMLocalization.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Builds a camera whose address and model stay the same, so rows and tests differ just in kind and
// account. The optionals keep two states apart: `std::nullopt` is an absent value, while
// `QString()` is a present but null string.
TCameraInfo camera(const QString& protocolType, std::optional<QString> user, std::optional<QString> pass)
{
    TCameraInfo c;
    c.ip = QStringLiteral("10.213.0.9");
    c.modelName = QStringLiteral("IPCAM-9");
    c.protocolType = protocolType;
    c.userName = std::move(user);
    c.passWord = std::move(pass);
    return c;
}

// Encodes a solid 64x48 picture in memory, so no image file is needed. JPEG is lossy, which is why
// tests compare a decoded pixel with a threshold and not with the exact colour.
QByteArray jpeg(QColor colour)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// The status is 200 whatever the body holds. A body that is no picture therefore tests the
// decoding of an answered fetch, not the handling of an HTTP error status.
BlockingHttpReply answer(const QByteArray& body)
{
    BlockingHttpReply r;
    r.outcome = BlockingHttpReply::Outcome::Answered;
    r.status = 200;
    r.body = body;
    return r;
}

// No snapshot ever leaves the test: fetches answer nothing unless a test says otherwise.
struct FetcherGuard {
    FetcherGuard() { DiagPreview::setFetcher([](const BlockingHttpGet::Request&) { return BlockingHttpReply{}; }); }
    // The fetcher is set on the class, not on one window, so it outlives the test that set it.
    // Putting the silent one back keeps later tests from calling a lambda whose captured locals
    // are gone.
    ~FetcherGuard() { DiagPreview::setFetcher([](const BlockingHttpGet::Request&) { return BlockingHttpReply{}; }); }
};

} // namespace

TEST(DiagPreview, SnapshotRequestByCameraKindAndAccount)
{
    struct Row {
        TCameraInfo camera;
        QByteArray target;
        QByteArray authorization; // empty: none sent
    };
    // The first two rows vary the camera kind, which changes the target. The other three vary the
    // account: a null or absent user sends no header, while a user without a password still sends
    // one.
    const Row rows[] = {
        {camera("0", QStringLiteral("admin"), QStringLiteral("pa55")), "/image/jpeg.cgi", "Basic YWRtaW46cGE1NQ=="},
        {camera("1", QStringLiteral("admin"), QStringLiteral("pa55")), "/image.jpg", "Basic YWRtaW46cGE1NQ=="},
        {camera("1", QString(), QStringLiteral("pa55")), "/image.jpg", ""},
        {camera("1", QStringLiteral("admin"), std::nullopt), "/image.jpg", "Basic YWRtaW46"},
        {camera("1", std::nullopt, std::nullopt), "/image.jpg", ""},
    };
    for (const Row& r : rows) {
        const auto request = DiagPreview::snapshotRequest(r.camera);
        // Stops the test here on an empty result, because the lines below dereference the
        // optional.
        ASSERT_TRUE(request);
        EXPECT_EQ(request->host, QHostAddress(QStringLiteral("10.213.0.9")));
        EXPECT_EQ(request->port, 80);
        EXPECT_EQ(request->target, r.target);
        EXPECT_EQ(request->timeout, std::chrono::milliseconds(6000));
        // `front()` needs a non-empty list, so a request without headers is mapped to an empty
        // array, which equals the "" of the rows.
        EXPECT_EQ(request->headers.isEmpty() ? QByteArray() : request->headers.front().second, r.authorization);
    }
    TCameraInfo named = camera("1", QStringLiteral("admin"), QString());
    named.ip = QStringLiteral("cam.example.com");
    EXPECT_FALSE(DiagPreview::snapshotRequest(named)); // only an address goes out
}

TEST(DiagPreview, OneFetchAtATimeThenPictureStretchedOrCleared)
{
    FetcherGuard guard;
    // The fetcher must run on another thread: it blocks until `release` is set, and the test sets
    // that only after the calls to `updateImageFromUrl()` have returned. Hence the atomics.
    std::atomic<int> calls{0};
    std::atomic<bool> release{false};
    // Captured by reference and not atomic. It is reassigned below only after the first fetch has
    // been applied and before the next one starts.
    QByteArray body = jpeg(Qt::red);
    DiagPreview::setFetcher([&](const BlockingHttpGet::Request&) {
        ++calls;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return answer(body);
    });
    QStringList grey;
    CoverLog covers(grey);
    DiagPreview preview;
    preview.loadWindow(); // the fetch at load finds no camera yet
    EXPECT_EQ(grey, QStringList{"YES2"});
    preview.startPreview(camera("1", QStringLiteral("admin"), QStringLiteral("pa55")));
    EXPECT_EQ(named<QLabel>(&preview, "lbText")->text(), QStringLiteral("IPCAM-9 - 10.213.0.9"));
    // Created before the updates, so the signal of the first one cannot be missed.
    QSignalSpy applied(&preview, &DiagPreview::fetchApplied);
    preview.updateImageFromUrl();
    preview.updateImageFromUrl(); // skipped: one is outstanding
    preview.updateImageFromUrl();
    EXPECT_TRUE(preview.isRuning());
    // Set only after all three calls, so the second and third are sure to meet an unfinished
    // fetch. Releasing earlier would let a second fetch start and make the count of 1 depend on
    // timing.
    release = true;
    // Waiting runs the event loop, which lets a result from the fetching thread reach the window.
    ASSERT_TRUE(applied.wait(kHangMs));
    EXPECT_EQ(calls.load(), 1);
    EXPECT_FALSE(preview.isRuning());
    const QPixmap shown = named<QLabel>(&preview, "imageView")->pixmap();
    EXPECT_EQ(shown.size(), named<QLabel>(&preview, "imageView")->size()); // stretched to the picture area
    EXPECT_GT(qRed(shown.toImage().pixel(10, 10)), 200);

    // `release` is still true, so this fetch returns at once. The answer arrives but is no
    // picture, and that clears the view, unlike a fetch that gets no answer.
    body = "<html>401 Unauthorized</html>";
    preview.updateImageFromUrl();
    ASSERT_TRUE(applied.wait(kHangMs));
    EXPECT_TRUE(named<QLabel>(&preview, "imageView")->pixmap().isNull());
}

TEST(DiagPreview, NoAnswerKeepsThePicture)
{
    FetcherGuard guard;
    std::atomic<bool> answerNow{true};
    DiagPreview::setFetcher([&](const BlockingHttpGet::Request&) {
        // A default-constructed reply plays the camera that does not answer. The flag is atomic
        // because the test flips it while the fetcher may read it from another thread.
        return answerNow ? answer(jpeg(Qt::blue)) : BlockingHttpReply{};
    });
    DiagPreview preview;
    preview.loadWindow();
    preview.startPreview(camera("0", QStringLiteral("admin"), QString()));
    QSignalSpy applied(&preview, &DiagPreview::fetchApplied);
    preview.updateImageFromUrl();
    ASSERT_TRUE(applied.wait(kHangMs));
    answerNow = false;
    preview.updateImageFromUrl();
    // The signal also comes for a fetch without an answer. Waiting for it proves that the second
    // result was processed before the picture is checked.
    ASSERT_TRUE(applied.wait(kHangMs));
    EXPECT_FALSE(named<QLabel>(&preview, "imageView")->pixmap().isNull());
}

TEST(DiagPreview, EveryWayOutUndimsStopsTheTimerAndEndsTheRun)
{
    FetcherGuard guard;
    for (bool closeButton : {true, false}) {
        QStringList grey;
        CoverLog covers(grey);
        DiagPreview preview;
        // Starts as false, so the test also fails if the hook is never called.
        bool timerWasRunning = false;
        // The hook plays the user while the dialog is modal. It reads the timer before closing,
        // since the timer is expected to be stopped once the run has ended.
        DialogRunner::setExecHook([&](QDialog& d) {
            timerWasRunning = preview.timerActive();
            if (closeButton)
                named<QAbstractButton>(d, "btClose")->click();
            else
                QTest::keyClick(&d, Qt::Key_Escape);
        });
        preview.loadWindow();
        preview.startPreview(camera("1", QString(), QString()));
        DialogRunner::runModal(&preview, nullptr, false);
        // The hook captures this pass's locals by reference, so it is removed before they go out
        // of scope.
        DialogRunner::setExecHook({});
        EXPECT_TRUE(timerWasRunning);
        EXPECT_FALSE(preview.timerActive());
        EXPECT_TRUE(preview.modalStopped());
        // The whole log is compared, so a second undimming would fail as well as a missing one.
        EXPECT_EQ(grey, (QStringList{"YES2", "NO"}));
    }
}

TEST(InstallCamera, TextsOfTheLanguageThenUndimmedByEitherWayOut)
{
    // Just the title gets a text. The body label has no entry in this table and is expected to
    // show its key.
    useTexts(QStringLiteral("EN"), {{QStringLiteral("SETUPCAM_DIAG_INSTALLCAM"), QStringLiteral("Installing")}});
    for (bool closeButton : {true, false}) {
        QStringList grey;
        CoverLog covers(grey);
        installCamera tip;
        DialogRunner::setExecHook([&](QDialog& d) {
            if (closeButton)
                named<QAbstractButton>(d, "btClose")->click();
            else
                QTest::keyClick(&d, Qt::Key_Escape);
        });
        DialogRunner::runModal(&tip);
        DialogRunner::setExecHook({});
        EXPECT_EQ(named<QLabel>(tip, "lbTitle")->text(), QStringLiteral("Installing"));
        EXPECT_EQ(named<QLabel>(tip, "lbText1")->text(), QStringLiteral("SetupCam_Diag_InstallCam_Text"));
        EXPECT_TRUE(tip.modalStopped());
        EXPECT_EQ(grey, (QStringList{"YES", "NO"}));
    }
    // Empties the table set above, so that its title does not reach tests that run later in the
    // same process.
    HMLocalization::sharedInstance()->setLocalizedStrings({});
}
