#pragma once
// The simulator is one program made of modules (LANDAP recorders, the HTTPS interface, cameras,
// the cloud portal ...). Each module registers itself from its own source file:
//
//     static const bool registered = registerSimModule({"landap", start, state, command});
//
// start() gets the whole configuration and the shared world; state() adds the module's part
// to the answer of "state"; command() handles "cmd <module> <words...>" on standard input.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <functional>

struct SimWorld;

struct SimModule {
    QString name;
    std::function<bool(const QJsonObject& config, SimWorld& world, QString* error)> start;
    std::function<QJsonValue(const SimWorld& world)> state;           // optional
    std::function<QJsonValue(SimWorld& world, const QStringList& words)> command; // optional
};

bool registerSimModule(const SimModule& module);
