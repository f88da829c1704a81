#pragma once
// How a dialog dims the main window while it is up: the dialog's greyViewCovered signal carries
// it to the main window's grey overlay. Written out, the values are the texts "YES" (Dark),
// "YES2" (Light) and "NO" (Off); this pair of functions is the one place that spells them.
//     emit greyViewCovered(Dimming::Dark);                     // a dialog opens
//     greyViewCoveredText(Dimming::Off) == "NO"

#include <QMetaType>
#include <QString>
#include <optional>

enum class Dimming {
    Dark,  // grey over the whole window, strongly
    Light, // the same grey, faintly (the camera preview)
    Off,   // no grey: the overlay goes away
};

QString greyViewCoveredText(Dimming dimming);

// The dimming a text names; nothing for any other text.
std::optional<Dimming> greyViewCoveredValue(const QString& text);
