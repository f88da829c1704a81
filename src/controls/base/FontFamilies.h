#pragma once
// The families a font asks for, resolved once each to faces that are installed: the family itself
// when it is, else its first installed stand-in (QFont::substitutes), else the face the font
// matcher picks for it. Asking for a family that is not installed makes the font matcher search
// for it again at every new size; a resolved family is found at once. The stand-ins that follow
// (the CJK faces) stay in the list for the characters the first face lacks.

#include <QString>
#include <QStringList>

// The families to set on a QFont for the family asked for, the resolved face first.
QStringList resolvedFamilies(const QString& family);
