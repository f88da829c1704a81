#pragma once
// How a dialog dims the main window while it is up, and the notice that carries it from the
// dialog to the main window's grey overlay: "greyViewCovered", posted with the dialog as object
// and one user-info entry under the same key. On the notice the values are the texts "YES"
// (Dark), "YES2" (Light) and "NO" (Off); this pair of functions is the one place that spells
// them, so both ends speak the enum.
//     postGreyViewCovered(dialog, Dimming::Dark);               // a dialog opens
//     if (const auto d = greyViewCoveredValue(note)) ...        // the overlay reads it

#include <QString>
#include <optional>

class QObject;
struct Notification;

enum class Dimming {
    Dark,  // grey over the whole window, strongly
    Light, // the same grey, faintly (the camera preview)
    Off,   // no grey: the overlay goes away
};

inline const QString kGreyViewCovered = QStringLiteral("greyViewCovered");

void postGreyViewCovered(QObject* sender, Dimming dimming);

// The dimming a "greyViewCovered" notice asks for; nothing for a missing key or any other value.
std::optional<Dimming> greyViewCoveredValue(const Notification& note);
