/*
 * Keeps labels, lit pictures and unlit pictures in three lists with the same index, the position,
 * and shows progress by picking one picture per label. Pictures go through the application-wide
 * pixmap cache.
 */
#include "controls/furniture/SetupProgressView.h"

#include "platform/Resources.h"
#include "ui_SetupProgressView.h"

#include <QPixmapCache>

namespace {
// Every page has a strip of its own, all showing the same pictures: they are read once and shared.
QPixmap sharedPicture(const QString& name)
{
    const QString key = QStringLiteral("SetupProgressView/") + Resources::image(name);
    QPixmap picture;
    // The cache may drop entries when full, so a miss can happen later too and simply reads the
    // picture again.
    if (!QPixmapCache::find(key, &picture)) {
        picture = Resources::pixmap(name);
        QPixmapCache::insert(key, picture);
    }
    return picture;
}
} // namespace

SetupProgressView::SetupProgressView(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::SetupProgressView>())
{
    m_ui->setupUi(this);
    setFixedSize(size());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Listed in position order; setProgressPos() indexes this list up to kPositions - 1.
    m_imageArray = {m_ui->imgA, m_ui->imgB, m_ui->imgC, m_ui->imgD, m_ui->imgE, m_ui->imgF,
                    m_ui->imgG, m_ui->imgH, m_ui->imgI, m_ui->imgJ, m_ui->imgK};
    for (int i = 0; i < kPositions; ++i) {
        // Position 0 gives sa_on.png and position 10 gives sk_on.png.
        const QChar letter = QLatin1Char(char('a' + i));
        m_imageOnArray << sharedPicture(QStringLiteral("s%1_on.png").arg(letter));
        m_imageOffArray << sharedPicture(QStringLiteral("s%1_off.png").arg(letter));
    }
    setProgressPos(m_progress);
}

SetupProgressView::~SetupProgressView() = default;

void SetupProgressView::setProgressPos(int p)
{
    if (p < 0 || p >= kPositions)
        return;
    // With p = 2, positions 0, 1 and 2 are lit and 3 to 10 are unlit.
    for (int i = 0; i < kPositions; ++i)
        m_imageArray[i]->setPixmap(i <= p ? m_imageOnArray[i] : m_imageOffArray[i]);
}
