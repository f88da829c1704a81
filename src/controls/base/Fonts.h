#pragma once
// Font families the drawing asks for by name, mapped once at start-up to the Debian faces that
// stand in for them. Sizes are always pixel sizes: one drawing point is one pixel.

#include <QFont>
#include <QString>

void installFontSubstitutions();

// A font of the given family at a pixel size.
QFont pixelFont(const QString& family, int pixelSize, bool bold = false);
