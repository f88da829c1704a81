#include "controls/furniture/Setup_MessageView.h"

#include "controls/base/Fonts.h"
#include "platform/Frames.h"
#include "platform/Resources.h"
#include "controls/base/Localized.h"
#include "ui_Setup_MessageView.h"

#include <QGraphicsOpacityEffect>
#include <QFileInfo>
#include <QLabel>
#include <QMovie>

#include <algorithm>

namespace {
void setAlpha(QWidget* w, qreal alpha)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
    if (alpha >= 1.0) {
        if (effect)
            w->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(w);
        w->setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
}

// An animation that loops for ever, whatever its file says, played in `label`. QMovie knows no
// device pixel ratio: on a dense screen the "@2x" file is loaded and each of its frames is shown
// at half its pixel size, so that it takes the label's place sharp.
QMovie* loopingMovie(const QString& name, QLabel* label)
{
    const QString file = Resources::image(name);
    const qreal ratio = QFileInfo(file).completeBaseName().endsWith(QLatin1String("@2x")) ? 2.0 : 1.0;
    auto* movie = new QMovie(file, QByteArray(), label);
    QObject::connect(movie, &QMovie::finished, movie, [movie] {
        if (movie->isValid())
            movie->start();
    });
    QObject::connect(movie, &QMovie::frameChanged, label, [movie, label, ratio] {
        QPixmap frame = movie->currentPixmap();
        frame.setDevicePixelRatio(ratio);
        label->setPixmap(frame);
    });
    return movie;
}
} // namespace

Setup_MessageView::Setup_MessageView(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::Setup_MessageView>())
{
    m_ui->setupUi(this);
    m_panelHeight = m_ui->loadingView->height();
    setAttribute(Qt::WA_TranslucentBackground);
    m_ui->loadingView->setAutoFillBackground(true);
    m_ui->loadingView->setStyleSheet(QStringLiteral("#loadingView { background: white; border-radius: 8px; }"));
    m_ui->loadingView->setAttribute(Qt::WA_StyledBackground);
    const QFont font = pixelFont(QStringLiteral("Verdana"), 15);
    m_ui->lbMessage->setFont(font);
    m_ui->lbMessageForSearch->setFont(font);
    m_ui->lbTitle->setFont(pixelFont(QStringLiteral("Verdana"), 20, true));

    m_ui->lbTitle->setText(QString());
    m_ui->lbMessage->setText(QString());
    hideMessage();

    m_busyMovie = loopingMovie(QStringLiteral("progress1.gif"), m_ui->imgProgress);
    m_searchMovie = loopingMovie(QStringLiteral("search_device.gif"), m_ui->imgProgressForSearch);
}

Setup_MessageView::~Setup_MessageView() = default;

void Setup_MessageView::updateMessageText(const QString& text)
{
    const QString shown = text.isEmpty() ? L(QStringLiteral("Waiting")) : text;
    for (QLabel* label : {m_ui->lbMessage, m_ui->lbMessageForSearch}) {
        label->setText(shown);
        label->adjustSize();
    }
    // A longer message (the reset countdown's) widens the panel instead of being cut off.
    if (m_laidOut)
        placeContents();
}

void Setup_MessageView::showMessage(const QString& text)
{
    updateMessageText(text);
    for (QWidget* w : {static_cast<QWidget*>(m_ui->imgProgress), static_cast<QWidget*>(m_ui->lbMessage),
                       static_cast<QWidget*>(m_ui->imgProgressForSearch),
                       static_cast<QWidget*>(m_ui->lbMessageForSearch)})
        w->show();
    setAnimating(true);
}

void Setup_MessageView::hideMessage()
{
    for (QWidget* w : {static_cast<QWidget*>(m_ui->imgProgress), static_cast<QWidget*>(m_ui->lbMessage),
                       static_cast<QWidget*>(m_ui->imgProgressForSearch),
                       static_cast<QWidget*>(m_ui->lbMessageForSearch)})
        w->hide();
    setAnimating(false);
}

// The animations run only while they can be seen.
void Setup_MessageView::setAnimating(bool on)
{
    for (QMovie* movie : {m_busyMovie, m_searchMovie}) {
        if (!movie)
            continue;
        if (on && movie->state() != QMovie::Running)
            movie->start();
        else if (!on)
            movie->stop();
    }
}

void Setup_MessageView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    setAnimating(false);
}

void Setup_MessageView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_ui->imgProgress->isHidden() || !m_ui->imgProgressForSearch->isHidden())
        setAnimating(true);
}

void Setup_MessageView::showTitle(const QString& text) { m_ui->lbTitle->setText(text); }

void Setup_MessageView::updateSearchDeviceText(const QString& text)
{
    QString shown = text;
    if (m_count > 2)
        m_count = 0;
    else
        shown += QString(m_count + 1, QLatin1Char('.'));
    m_ui->lbMessageForSearch->setText(shown);
    ++m_count;
}

qreal Setup_MessageView::alphaOf(const QWidget* w)
{
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect()))
        return effect->opacity();
    return 1.0;
}

void Setup_MessageView::pageShown()
{
    applyLayout();
    if (!m_ui->imgProgress->isHidden() || !m_ui->imgProgressForSearch->isHidden())
        setAnimating(true);
}

void Setup_MessageView::applyLayout()
{
    QLabel* searchMessage = m_ui->lbMessageForSearch;
    QLabel* searchImage = m_ui->imgProgressForSearch;
    QWidget* panel = m_ui->loadingView;

    if (m_steps == Layout::RecorderSearch || m_steps == Layout::CameraSearch) {
        setAlpha(searchMessage, 1);
        setAlpha(searchImage, 1);
        setAlpha(panel, 0);
    } else {
        setAlpha(searchMessage, 0);
        setAlpha(searchImage, 0);
        switch (m_steps) {
        case Layout::RecorderExchange:
        case Layout::DiskFormat:
        case Layout::DiskCheck:
            break;
        case Layout::CloudAccount:
            m_ui->imgProgress->show();
            setAlpha(panel, 1);
            break;
        case Layout::AddingCameras:
            setAlpha(panel, 1);
            panel->show();
            break;
        default:
            setAlpha(panel, 1);
            break;
        }
    }
    m_laidOut = true;
    placeContents();
}

// The pieces are placed from the overlay's bottom edge, so they move with every new size, and
// the panel takes the message's width.
void Setup_MessageView::placeContents()
{
    const int W = width();
    const int H = height();
    QLabel* searchMessage = m_ui->lbMessageForSearch;
    QLabel* searchImage = m_ui->imgProgressForSearch;
    QWidget* panel = m_ui->loadingView;
    QLabel* busyImage = m_ui->imgProgress;
    QLabel* busyMessage = m_ui->lbMessage;

    if (m_steps == Layout::RecorderSearch || m_steps == Layout::CameraSearch) {
        const int y = m_steps == Layout::RecorderSearch ? 178 : 168; // bottom-left origin
        const int mw = searchMessage->width();
        const int mx = (W - searchImage->width() - mw) / 2;
        searchMessage->setGeometry(bottomLeftFrame(H, mx, y, mw, 35));
        // The animation sits right of the message, centred on it.
        searchImage->setGeometry(bottomLeftFrame(H, mx + mw, y + 35 / 2 - 61 / 2, 71, 61));
        return;
    }

    const int y = m_steps == Layout::DiskFormat || m_steps == Layout::DiskCheck ? 158 : 138;
    const int aw = busyImage->width();
    // The panel grows with its message up to the overlay's width; a longer message wraps into
    // even lines.
    const int natural = busyMessage->fontMetrics().horizontalAdvance(busyMessage->text()) + 4;
    const int widest = std::max(100, W - aw - 160);
    const bool wraps = natural > widest;
    busyMessage->setWordWrap(wraps);
    int mw = wraps ? widest : natural;
    const int mh = wraps ? busyMessage->heightForWidth(mw) : busyMessage->sizeHint().height();
    if (wraps) {
        // The narrowest width that keeps as few lines: the lines come out even, with no word
        // left alone on the last one.
        int narrow = 100;
        while (narrow < mw) {
            const int mid = (narrow + mw) / 2;
            if (busyMessage->heightForWidth(mid) <= mh)
                mw = mid;
            else
                narrow = mid + 1;
        }
    }
    busyMessage->resize(mw, mh);
    const int ph = std::max(m_panelHeight, mh + 20);
    const int px = (W - aw - mw - 80) / 2;
    panel->setGeometry(bottomLeftFrame(H, px, y, aw + mw + 120, ph));
    // Inside the panel: the animation, then the message.
    busyImage->move(40, (panel->height() - busyImage->height()) / 2);
    busyMessage->move(40 + aw + 20, (panel->height() - busyMessage->height()) / 2);
}

void Setup_MessageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A page sizes the overlay to its box after putting it on screen.
    if (m_laidOut)
        placeContents();
}
