#pragma once
// Helpers shared by the shell's widget tests: the widget kit, with the step pages offline.

#include "OfflineStepClients.h"
#include "WidgetKit.h"

#include <QObject>

// The named control of a page or window (outlet names are object names).
template <typename T = QWidget>
T* child(const QObject* parent, const char* name)
{
    return named<T>(parent, name);
}

// The step pages these tests put on screen talk to no device.
inline const bool kStepPagesOffline = (useOfflineStepClients(), true);
