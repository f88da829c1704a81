/*
 * Lays out a title with Back and Next at fixed positions and leaves what the clicks do to the
 * subclass. The hand-over is only stored, for the subclass's handlers to use; each showing is
 * counted and may be posted to the notification centre.
 */
#include "steps/StandInPage.h"

#include "platform/NotificationCenter.h"

#include <QLabel>
#include <QPushButton>

StandInPage::StandInPage(const QString& title, const QString& steps, QWidget* parent)
    : QWidget(parent)
    , m_steps(steps)
{
    auto* label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("lbTitle"));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(40, 40, 680, 40);
    auto* back = new QPushButton(QStringLiteral("Back"), this);
    back->setObjectName(QStringLiteral("btnBack"));
    back->setAccessibleName(QStringLiteral("Back"));
    back->setGeometry(420, 460, 132, 36);
    auto* next = new QPushButton(QStringLiteral("Next"), this);
    next->setObjectName(QStringLiteral("btnNext"));
    next->setAccessibleName(QStringLiteral("Next"));
    next->setGeometry(580, 460, 132, 36);
    setTabOrder(back, next);
    // The handlers are pure virtual in this class, so they may run only from a later click, never
    // from this constructor.
    connect(back, &QPushButton::clicked, this, [this] { onBackClicked(); });
    connect(next, &QPushButton::clicked, this, [this] { onNextClicked(); });
}

void StandInPage::storeHandOver(QObject* delegate, TZarvoReply* device, const QString& user, const QString& password)
{
    m_delegate = delegate;
    m_device = device;
    m_user = user;
    m_password = password;
}

void StandInPage::viewDidChangeBackingProperties()
{
    ++m_shownCount;
    // Sampled at each showing, before the post, so an observer of the notification already reads
    // the current values.
    m_delegateAtShow = !m_delegate.isNull();
    if (!m_steps.isEmpty())
        NotificationCenter::defaultCenter().post(QStringLiteral("changeReminder"), this,
                                                 {{QStringLiteral("steps"), m_steps}});
}
