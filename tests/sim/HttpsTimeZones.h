#pragma once
// The recorder's time-zone lists: the same zones in the same order in every language it knows.
// Zone numbers are 1-based positions in the list. The lists are the wizard's own: the entry
// "SetupTimeZone" of the language files EN, ES, PT, RU, CN and TW, read once at start, so the
// recorder answers each language with exactly the rows the wizard ships for it. Each row begins
// with its offset from UTC, "(GMT)" or "(GMT+hh:mm)" / "(GMT-hh:mm)".

#include <QString>
#include <QStringList>

namespace httpszones {
// Reads the six lists from the language files in langDir. False, with the reason, when a file
// or its entry is missing, a row has no offset, or the lists differ in length or offsets.
bool load(const QString& langDir, QString* error);
// The language files' folder: $WIZARD_RESOURCES/lang, else resources/lang beside the program.
QString defaultLangDir();
int count();
int offsetMinutes(int zoneNumber); // 0 for a number outside the list
// The list for a language number of /config/timezonelist (4 English, 5 Spanish, 16 Portuguese,
// 19 Russian, 22 simplified Chinese, 23 traditional Chinese; others English).
QStringList names(int languageNumber);
} // namespace httpszones
