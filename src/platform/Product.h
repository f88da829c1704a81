#pragma once
// The product this wizard sets up, as its texts and the portal name it.

#include <QString>

inline const QString kModelName = QStringLiteral("HVQ-540L");
inline const QString kAppVersion = QStringLiteral("V 2.04.02");
