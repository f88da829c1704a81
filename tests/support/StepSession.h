#pragma once
// A recorder session for a page entered from a test. The navigator owns the session in the
// program; here it lives until the test program ends, so a page never reads a dead one.

#include "device/RecorderSession.h"
#include "steps/StepPage.h"

#include <cstddef>
#include <deque>

inline const RecorderSession& testSession(const TZarvoReply& record, const QString& user, const QString& password)
{
    static std::deque<RecorderSession> sessions;
    sessions.push_back(RecorderSession{record, user, password});
    return sessions.back();
}

// Enters a step page as the navigator does: its exits reach nav's stepLeft (connected once).
template <typename Navigator>
void enterWith(StepPage& page, Navigator* nav, const RecorderSession& session)
{
    QObject::connect(&page, &StepPage::stepLeft, nav, &Navigator::stepLeft, Qt::UniqueConnection);
    page.enterStep(session);
}
// Entered with nobody hearing its exits.
inline void enterWith(StepPage& page, std::nullptr_t, const RecorderSession& session) { page.enterStep(session); }

#include "steps/SetupSummary.h"

#include <QStringList>

// The cameras as "name:name:...", "none" in the empty places: how the tests log them.
inline QString cameraString(const CameraNames& cameras)
{
    QStringList names;
    for (const auto& name : cameras)
        names << name.value_or(QStringLiteral("none"));
    return names.join(QLatin1Char(':'));
}

// The account as "e-mail:password", "none" for a missing part.
inline QString accountString(const std::optional<CloudAccount>& account)
{
    const CloudAccount a = account.value_or(CloudAccount{});
    return a.email.value_or(QStringLiteral("none")) + QLatin1Char(':') + a.password.value_or(QStringLiteral("none"));
}

// A summary written the way the tests list it: administrator password, cloud e-mail, cloud
// password, nine cameras; "none" or a missing entry is absent.
inline SetupSummary summaryFromList(const QStringList& list)
{
    auto at = [&](int i) -> std::optional<QString> {
        if (i >= list.size() || list.at(i) == QLatin1String("none"))
            return std::nullopt;
        return list.at(i);
    };
    SetupSummary summary;
    summary.adminPassword = at(0);
    if (at(1) || at(2))
        summary.cloudAccount = CloudAccount{at(1), at(2)};
    for (int n = 0; n < 9; ++n)
        summary.cameras[std::size_t(n)] = at(3 + n);
    return summary;
}

// The summary listed that way ("none" for absent entries; nothing at all before a password).
inline QStringList summaryList(const SetupSummary& summary)
{
    if (!summary.adminPassword)
        return {};
    const CloudAccount account = summary.cloudAccount.value_or(CloudAccount{});
    QStringList list{*summary.adminPassword, account.email.value_or(QStringLiteral("none")),
                     account.password.value_or(QStringLiteral("none"))};
    for (const auto& camera : summary.cameras)
        list << camera.value_or(QStringLiteral("none"));
    return list;
}
