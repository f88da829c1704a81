#pragma once
// The time-zone step: loads the recorder's zone list and current zone over HTTPS, offers the
// computer's own zone as the automatic choice, and sets the chosen zone on the recorder. One
// request at a time, the page's own; leaving the page ends the one under way.

#include "steps/StepPage.h"
#include "device/HttpError.h"
#include "device/HttpRequest.h"
#include "device/TDateInfo.h"
#include "device/TTimeZoneListInfo.h"
#include "device/TZarvoReply.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class SetupProgressView;
class Setup_MessageView;
class Setup_TimeZoneContentView;
namespace Ui {
class Setup_TimeZoneView;
}

// The step's three recorder exchanges (HttpConfig in the program, fakes in tests). Each start
// makes a request of the caller's own, which answers it alone.
class TimeZoneStepClients {
public:
    virtual ~TimeZoneStepClients() = default;
    // The recorder and login the requests go to, given once on entering the step.
    virtual void setSession(const RecorderSession& session) = 0;
    virtual HttpRequest<TTimeZoneListInfo>* performGetTimeZoneListInformation(QObject* caller, const QString& lang) = 0;
    virtual HttpRequest<TDateInfo>* performGetDateInformation(QObject* caller) = 0;
    // The recorder's refusal text, nothing when it took the zone.
    virtual HttpRequest<std::optional<QString>>* performSetDateInformation(QObject* caller, const QString& timezone) = 0;
};

class Setup_TimeZoneView : public StepPage {
    Q_OBJECT
public:
    // The computer's zone: its identifier (e.g. "Europe/Berlin") and its long name for now
    // (e.g. "Central European Standard Time"). The long name is made only when the identifier
    // finds nothing: it needs the locale's whole table of zone names.
    struct LocalZone {
        QString id;
        std::function<QString()> longName;
    };
    using LocalZoneSource = std::function<LocalZone()>;

    explicit Setup_TimeZoneView(QWidget* parent = nullptr);
    ~Setup_TimeZoneView() override;

    void setClients(std::unique_ptr<TimeZoneStepClients> clients);
    // Makes the clients of every page created afterwards (null: the device clients).
    using ClientsFactory = std::function<std::unique_ptr<TimeZoneStepClients>(QObject* page)>;
    static void setClientsFactory(ClientsFactory factory);
    static void setLocalZoneSource(LocalZoneSource source);
    void pageShown() override;

protected:
    void stepEntered() override;
    void stepStopped() override;

public:

    void getLocalTimeZoneFromUserComputer();
    void onTimeZoneListInformation(const TTimeZoneListInfo& info);
    void onDateInformation(const TDateInfo& info);
    void onSetDateInformation(const std::optional<QString>& error);
    void onHttpDidError(const HttpError& error);
    void onNextClicked();
    void onBackClicked();

    // The step's zone list: the recorder's list unless it is missing or an error text.
    QStringList zoneList() const;
    // The exchange the step waits for.
    enum class DateStep { ZoneList, DateInformation, SetZone };
    DateStep dateStep() const { return m_dateStep; }
    Setup_TimeZoneContentView* chooser() const { return m_chooser.get(); }
    Setup_MessageView* messageView() const { return m_message.get(); }

private:
    void showWaitingMessage();
    void performReadyToGetTimeZoneList();
    void performReadyToGetTimeZone();
    void performReadyToSetTimeZone(const QString& position);
    void parserTheDateInformation();
    void failed();

    std::unique_ptr<Ui::Setup_TimeZoneView> m_ui;
    std::unique_ptr<SetupProgressView> m_progress;
    std::unique_ptr<Setup_MessageView> m_message;
    std::unique_ptr<Setup_TimeZoneContentView> m_chooser;
    std::unique_ptr<TimeZoneStepClients> m_clients;
    RequestSlot m_request;
    TTimeZoneListInfo timeZoneListInfos;
    TDateInfo dateInfos;
    DateStep m_dateStep = DateStep::ZoneList;
};
