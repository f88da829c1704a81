#pragma once
// Font families the drawing asks for by name, mapped to the Debian faces that stand in for them.
// Sizes are always pixel sizes: one drawing point is one pixel.
//
// Han characters, kana and full-width punctuation are drawn with the active language's CJK face
// (LanguageTraits::cjkFamily): the mapping is installed once at start-up and follows every
// language change from then on.

#include <QFont>
#include <QString>

void installFontSubstitutions();

// The CJK face the mapping currently ends in.
QString activeCjkFamily();

// A font of the given family at a pixel size.
QFont pixelFont(const QString& family, int pixelSize, bool bold = false);
