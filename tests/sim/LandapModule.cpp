// Registers the simulated recorders' LANDAP side as the module "landap" (LANDAP.md).
#include "LandapResponder.h"
#include "SimModule.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

QPointer<landapsim::Responder>& responder()
{
    static QPointer<landapsim::Responder> instance;
    return instance;
}

bool start(const QJsonObject& config, SimWorld& world, QString* error)
{
    // Owned by the application, so its sockets close while Qt is still there.
    auto* r = new landapsim::Responder(world, QCoreApplication::instance());
    responder() = r;
    return r->start(config, error);
}

QJsonValue state(const SimWorld&)
{
    return responder() ? responder()->state() : QJsonValue();
}

QJsonValue command(SimWorld&, const QStringList& words)
{
    if (!responder())
        return QJsonObject{{QStringLiteral("error"), QStringLiteral("not started")}};
    return responder()->command(words);
}

const bool registered = registerSimModule({QStringLiteral("landap"), start, state, command});

} // namespace
