/*
 * Runs the time-zone step of the setup. Entering it looks for the computer's own zone, then asks
 * the recorder for its zone list and, once that has arrived, for its date settings, whose zone
 * number selects an entry. Next looks up the chooser's title in the same list and sends its
 * position, not its name. That is why zoneList() is the one source for preselecting, showing and
 * sending. The requests go out one after another through m_request, and m_dateStep tells the
 * shared error handler which one failed.
 */
#include "steps/Setup_TimeZoneView.h"

#include "device/HttpConfig.h"
#include "platform/Formatter.h"
#include "platform/Frames.h"
#include "controls/base/Localized.h"
#include "lang/LanguageTraits.h"
#include "controls/furniture/SetupProgressView.h"
#include "controls/furniture/Setup_MessageView.h"
#include "controls/base/StyledText.h"
#include "steps/Setup_TimeZoneContentView.h"
#include "steps/StepClientsSource.h"
#include "steps/StepCommon.h"
#include "ui_Setup_TimeZoneView.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTimeZone>

namespace {
// Passes the step's requests on to a single HttpConfig, so the session set once serves all three.
// The step sees just the TimeZoneStepClients interface and can be given another implementation
// through setClients.
class DeviceTimeZoneClients : public TimeZoneStepClients {
public:
    explicit DeviceTimeZoneClients(QObject*) {}
    void setSession(const RecorderSession& session) override { m_recorder.setSession(session); }
    HttpRequest<TTimeZoneListInfo>* performGetTimeZoneListInformation(QObject* caller, const QString& lang) override
    {
        // The application's language is translated into the one the zone list is requested in, as
        // the language traits give it.
        return m_recorder.performGetTimeZoneListInformation(caller, traitsFor(lang).zoneListLanguage);
    }
    HttpRequest<TDateInfo>* performGetDateInformation(QObject* caller) override
    {
        return m_recorder.performGetDateInformation(caller);
    }
    HttpRequest<std::optional<QString>>* performSetDateInformation(QObject* caller, const QString& timezone) override
    {
        return m_recorder.performSetDateInformation(caller, timezone);
    }

private:
    HttpConfig m_recorder;
};

// Returns the zone's id at once and its long name as a function, run only when the id finds no
// match. The lambda holds its own copy of the zone, because it is called after this function has
// returned.
Setup_TimeZoneView::LocalZone systemZone()
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    return {QString::fromUtf8(zone.id()),
            [zone] { return zone.displayName(QDateTime::currentDateTime(), QTimeZone::LongName, QLocale::system()); }};
}

// One source shared by all instances of the step. Being a function-local static, it starts as
// systemZone on first use, and setLocalZoneSource replaces it through the returned reference.
Setup_TimeZoneView::LocalZoneSource& zoneSource()
{
    static Setup_TimeZoneView::LocalZoneSource source = systemZone;
    return source;
}
} // namespace

Setup_TimeZoneView::Setup_TimeZoneView(QWidget* parent)
    : StepPage(StepPageId::TimeZone, parent)
    , m_ui(std::make_unique<Ui::Setup_TimeZoneView>())
    , m_progress(std::make_unique<SetupProgressView>())
    , m_message(std::make_unique<Setup_MessageView>())
    , m_chooser(std::make_unique<Setup_TimeZoneContentView>())
    , m_clients(StepClientsSource<TimeZoneStepClients>::make<DeviceTimeZoneClients>(this))
{
    setObjectName(QStringLiteral("Setup_TimeZoneView"));
    m_ui->setupUi(this);
    setFixedSize(size());
    connect(m_ui->btNext, &QPushButton::clicked, this, &Setup_TimeZoneView::onNextClicked);
    connect(m_ui->btBack, &QPushButton::clicked, this, &Setup_TimeZoneView::onBackClicked);
    // A zone picked by hand is a choice to go on with, whatever the automatic choice found.
    connect(m_chooser.get(), &Setup_TimeZoneContentView::zonePicked, this, [this] {
        // Back is disabled while a zone is being sent, so a pick during that time must not turn
        // Next on and allow a second send.
        if (m_ui->btBack->isEnabled())
            m_ui->btNext->setEnabled(true);
    });
    rememberBackAndNext(m_ui->btBack, m_ui->btNext);

    m_ui->boxProgress->setContentView(m_progress.get());
    m_progress->setProgressPos(6);
    connect(m_chooser.get(), &Setup_TimeZoneContentView::getLocalTimeZoneFromUserComputer, this,
            &Setup_TimeZoneView::getLocalTimeZoneFromUserComputer);
}

Setup_TimeZoneView::~Setup_TimeZoneView() = default;

void Setup_TimeZoneView::setClientsFactory(ClientsFactory factory) { StepClientsSource<TimeZoneStepClients>::install(std::move(factory)); }

// The running request is cancelled before the clients that made it are destroyed. If the step has
// already been entered, the new clients need the session here, since stepEntered will not run
// again for this visit.
void Setup_TimeZoneView::setClients(std::unique_ptr<TimeZoneStepClients> clients)
{
    m_request.cancel();
    m_clients = std::move(clients);
    if (entered())
        m_clients->setSession(session());
}

void Setup_TimeZoneView::setLocalZoneSource(LocalZoneSource source) { zoneSource() = source ? std::move(source) : systemZone; }


// Entering the step (the session is in place; the page is not on screen yet).
void Setup_TimeZoneView::stepEntered()
{
    // The session has to be set before the first request goes out. Back and Next are switched off,
    // then getLocalTimeZoneFromUserComputer turns Back on again, and Next too if it finds a zone.
    // The list request comes last so that its waiting message lies over the chooser.
    m_clients->setSession(session());
    m_ui->btBack->setEnabled(false);
    m_ui->btNext->setEnabled(false);
    getLocalTimeZoneFromUserComputer();
    performReadyToGetTimeZoneList();
}

void Setup_TimeZoneView::stepStopped() { m_request.cancel(); }

void Setup_TimeZoneView::pageShown()
{
    setStepTitle(m_ui->lbTitle, QStringLiteral("SetupTimeZone_Title"));
    m_ui->btBack->setText(L(QStringLiteral("APP_Back")));
    m_ui->btNext->setText(L(QStringLiteral("APP_Next")));
    for (QPushButton* b : std::initializer_list<QPushButton*>{m_ui->btBack, m_ui->btNext})
        b->setAccessibleName(b->text());
    placeBackAndNext();
    m_ui->boxContent->setContentView(m_chooser.get());
    // Putting the chooser into the box must not leave it above a waiting message that is still
    // there.
    if (m_message->parentWidget() == m_ui->boxContent)
        m_message->raise();
}

void Setup_TimeZoneView::getLocalTimeZoneFromUserComputer()
{
    // The list Next sends from: a zone chosen here is always one the recorder can be given.
    const QStringList candidates = zoneList();
    // The first pair of brackets fetches the stored source, the second runs it.
    const LocalZone local = zoneSource()();
    auto hitsFor = [&](const QString& part) {
        QStringList hits;
        for (const QString& c : candidates)
            if (c.contains(part))
                hits << c;
        return hits;
    };
    QStringList hits;
    // For "Europe/Berlin" the search part is "Berlin". An id without a slash, such as "UTC", has a
    // single piece and goes straight to the long name, of which the part before the first colon is
    // used. The comparison is case-sensitive and the first matching entry wins.
    const QStringList pieces = local.id.split(u'/');
    if (pieces.size() > 1)
        hits = hitsFor(pieces.at(1));
    if (hits.isEmpty() && local.longName) {
        const QString name = local.longName().section(u':', 0, 0);
        hits = hitsFor(name);
    }
    if (!hits.isEmpty()) {
        // setTimezone just stores the zone and the button takes it over in the chooser's
        // pageShown, so the chooser is taken out and set again instead of being left in place.
        m_ui->boxContent->takeContentView();
        m_chooser->setTimezone(hits.first());
        m_ui->boxContent->setContentView(m_chooser.get());
        if (m_message->parentWidget() == m_ui->boxContent && m_message->isVisible())
            m_message->raise();
    }
    // Back is available whatever was found. Without a match Next keeps its state, so on entering
    // it stays off until the user picks a zone by hand.
    m_ui->btBack->setEnabled(true);
    if (!hits.isEmpty())
        m_ui->btNext->setEnabled(true);
}

void Setup_TimeZoneView::showWaitingMessage()
{
    m_message->showMessage(QString());
    m_message->setSteps(Setup_MessageView::Layout::RecorderExchange);
    addSubviewShown(m_ui->boxContent, m_message.get());
    // The message fills the whole box and so keeps clicks from the chooser beneath it while a
    // request runs.
    m_message->setGeometry(m_ui->boxContent->rect());
    m_message->showMessage(L(QString()));
}

void Setup_TimeZoneView::performReadyToGetTimeZoneList()
{
    m_dateStep = DateStep::ZoneList;
    showWaitingMessage();
    m_request.hold(m_clients->performGetTimeZoneListInformation(this, HMLocalization::sharedInstance()->getLanguage()))
        ->then(this, &Setup_TimeZoneView::onTimeZoneListInformation, &Setup_TimeZoneView::onHttpDidError);
}

// Second half of loading. The waiting message from the list request is still up, so it is not
// shown again.
void Setup_TimeZoneView::performReadyToGetTimeZone()
{
    m_dateStep = DateStep::DateInformation;
    m_request.hold(m_clients->performGetDateInformation(this))
        ->then(this, &Setup_TimeZoneView::onDateInformation, &Setup_TimeZoneView::onHttpDidError);
}

// Takes the position as decimal text. Both buttons stay off until the answer; a failure turns them
// on again in onSetDateInformation or onHttpDidError.
void Setup_TimeZoneView::performReadyToSetTimeZone(const QString& position)
{
    m_dateStep = DateStep::SetZone;
    m_ui->btBack->setEnabled(false);
    m_ui->btNext->setEnabled(false);
    showWaitingMessage();
    m_request.hold(m_clients->performSetDateInformation(this, position))
        ->then(this, &Setup_TimeZoneView::onSetDateInformation, &Setup_TimeZoneView::onHttpDidError);
}

// The recorder's own list, or the localized one if none has arrived or the reply holds the text
// "Access Error" in place of zones. Positions shown and sent count from 0 in this result.
QStringList Setup_TimeZoneView::zoneList() const
{
    const std::optional<QString>& text = timeZoneListInfos.timezonelist;
    if (text && !text->contains(QLatin1String("Access Error")))
        return text->split(u';');
    return L(QStringLiteral("SetupTimeZone")).split(u';');
}

// toInt gives 0 for text that is no number, so a missing or unreadable value selects the first
// zone, and " 12 " selects entry 12. A position outside the list leaves the zone found earlier in
// place. The chooser goes into the box last, when both its zone and its list are set.
void Setup_TimeZoneView::parserTheDateInformation()
{
    const QStringList list = zoneList();
    const int position = dateInfos.timezone ? dateInfos.timezone->trimmed().toInt() : 0;
    if (position >= 0 && position < list.size())
        m_chooser->setTimezone(list.at(position));
    m_chooser->setTimeZoneListFromNVR(list);
    m_ui->boxContent->setContentView(m_chooser.get());
}

void Setup_TimeZoneView::onTimeZoneListInformation(const TTimeZoneListInfo& info)
{
    // Stored before the next request, because parserTheDateInformation reads the list when that
    // one is answered.
    timeZoneListInfos = info;
    performReadyToGetTimeZone();
}

void Setup_TimeZoneView::onDateInformation(const TDateInfo& info)
{
    dateInfos = info;
    removeFromSuperview(m_message.get());
    removeFromSuperview(m_chooser.get());
    parserTheDateInformation();
}

void Setup_TimeZoneView::onSetDateInformation(const std::optional<QString>& error)
{
    removeFromSuperview(m_message.get());
    // An optional without a value compares unequal to the text, so a reply without an error leaves
    // the step through Next.
    if (error == QStringLiteral("timezone setting failed")) {
        m_ui->btBack->setEnabled(true);
        m_ui->btNext->setEnabled(true);
        showNetworkErrorMessageBox(this);
    } else {
        leave(StepExit::Next);
    }
}

void Setup_TimeZoneView::onHttpDidError(const HttpError& error)
{
    m_ui->btBack->setEnabled(true);
    // After a failed send the user can try again with the same zone. After a failed load Next goes
    // off, even if the computer's zone had turned it on.
    m_ui->btNext->setEnabled(m_dateStep == DateStep::SetZone);
    removeFromSuperview(m_message.get());
    showNetworkErrorMessageBox(this, error);
}

// If the title occurs more than once, the last position is sent: in a list A, B, A the title A
// gives "2". A title missing from the list sends nothing and opens the list for a choice.
void Setup_TimeZoneView::onNextClicked()
{
    const QString title = m_chooser->title();
    const QStringList list = zoneList();
    const qsizetype position = list.lastIndexOf(title);
    if (position < 0) {
        if (m_chooser->tableHidden())
            m_chooser->setTableViewHiedden(false);
        return;
    }
    performReadyToSetTimeZone(formatString(QStringLiteral("%d"), int(position)));
}

void Setup_TimeZoneView::onBackClicked()
{
    removeFromSuperview(m_chooser.get());
    leave(StepExit::Back);
}

