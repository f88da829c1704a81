#pragma once
// The recorder's time-zone list: the same zones in the same order in every language it knows.
// Zone numbers are 1-based positions in the list.

#include <QString>
#include <QStringList>

namespace httpszones {
int count();
int offsetMinutes(int zoneNumber); // 0 for a number outside the list
// The list for a language number of /config/timezonelist (4 English, 5 Spanish, 16 Portuguese,
// 19 Russian, 22 simplified Chinese, 23 traditional Chinese; others English).
QStringList names(int languageNumber);
} // namespace httpszones
