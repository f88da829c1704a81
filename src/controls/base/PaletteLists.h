#pragma once
// Colours of the lists, selectors, scrollers and entry fields; the same conventions as
// Palette.h, kept beside it.

#include "controls/base/Palette.h"

namespace Palette {

// Table headers.
inline QColor headerGround() { return hex(0xF2F2F2); }
inline QColor headerBandStart() { return hex(0x1B96BE, 0.8); }
inline QColor headerBandEnd() { return hex(0x1B7F9F); }
inline QColor hddHeaderBand() { return hex(0x3BAFD4); }

// Scrollers.
inline QColor scrollerKnob() { return hex(0xBBBBBB, 0.9); }
inline QColor roundScrollerKnob() { return hex(0xCBCBCB); }
inline QColor roundScrollerSlot() { return hex(0xF1F1F1); }

// Rounded list ground.
inline QColor listGround() { return hex(0xEBEEF2); }

// Selector fields.
inline QColor selectorBorder() { return hex(0xC0C0C0); }
inline QColor timeZoneTitle() { return hex(0x747474); }

// Entry fields.
inline QColor entryBorder() { return hex(0xE4E4E4); }
inline QColor userNameBorder() { return hex(0xE2E2E2); }
inline QColor userNameFill() { return hex(0xEEEEEE); }
inline QColor loadingTextFill() { return hex(0x3B3B3B, 0.3); }

} // namespace Palette
