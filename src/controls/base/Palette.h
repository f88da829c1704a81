#pragma once
// The wizard's colours in one place. Components are given as n/255 (or #RRGGBB), alpha as a
// fraction; calibrated and device RGB both map to sRGB here.
//
// rgb() is the program's one conversion from a colour as the look describes it (red, green and
// blue as n/255, alpha as a fraction) to the QColor that painting uses; hex() and every named
// colour below go through it. Views that colour their borders and fills with style sheets (the
// password and cloud forms, the MAC address frame) take a named colour from here and write it
// with styleSheetColor(), never a colour literal of their own, so that one colour has one value.
// Qt draws QColor as it is: there is no second colour type to bridge to and nothing to release.

#include <QColor>
#include <QString>

namespace Palette {

inline QColor rgb(int r, int g, int b, qreal alpha = 1.0)
{
    QColor c(r, g, b);
    c.setAlphaF(float(alpha));
    return c;
}
inline QColor hex(unsigned rgbValue, qreal alpha = 1.0)
{
    return rgb(int((rgbValue >> 16) & 0xFF), int((rgbValue >> 8) & 0xFF), int(rgbValue & 0xFF), alpha);
}

// A colour as a style sheet writes it: #RRGGBB, or #AARRGGBB when not opaque. It reads back as
// the same colour, 8 bits a channel.
inline QString styleSheetColor(const QColor& colour)
{
    return colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

inline QColor white() { return rgb(255, 255, 255); }

// Darkening of pressed and disabled faces.
inline QColor pressedOverlay() { return QColor(0, 0, 0, qRound(0.35 * 255)); }

// Teal action buttons.
inline QColor tealBackdrop() { return hex(0xE6E6E6); }
inline QColor tealStart(qreal a = 1.0) { return hex(0x309FB6, a); }
inline QColor tealEnd(qreal a = 1.0) { return hex(0x2D93A7, a); }
inline QColor darkTealStart() { return hex(0x30A5C1); }
inline QColor darkTealEnd() { return hex(0x3AA1B9); }
inline QColor supplyTeal() { return hex(0x42B3CF); }
inline QColor refreshBottomHalf(qreal a = 1.0) { return hex(0x2E7C9C, a); }
inline QColor refreshTopHalf(qreal a = 1.0) { return hex(0x389BC3, a); }

// Small picture buttons.
inline QColor finishFace() { return hex(0xFCFCFC); }
inline QColor raidCaption() { return hex(0x808080); }

// Window chrome.
inline QColor titleRowText() { return hex(0x8C8C8C); }
inline QColor titleRowSeparator() { return hex(0xC5C5C5); }
inline QColor windowButtonFace() { return hex(0xE4E4E4); }
inline QColor dialogCloseMark() { return hex(0x919191); }

// Step indicator.
inline QColor stepTriangle() { return hex(0xD3D3D3); }
inline QColor stepLabelFill() { return hex(0xD2D2D2); }
inline QColor stepTeal(qreal a = 1.0) { return hex(0x139ACA, a); }
inline QColor stepLightTeal() { return hex(0x6FCADC); }

// Labels and notes.
inline QColor summaryBox() { return hex(0xD2D2D2); }
inline QColor pinkBox() { return hex(0xEACBCB); }
inline QColor standardRed() { return hex(0xFF0000); }
inline QColor macAddressFrame() { return standardRed(); }
inline QColor hddInfoBox() { return hex(0xDAE6EA); }
inline QColor hddInfoText() { return hex(0x7E7E7E); }
inline QColor summaryText() { return hex(0x6F6F6F); }
inline QColor underline() { return hex(0xE4E4E4); }
inline QColor noteBox() { return hex(0xDDE0E1); }
inline QColor noteText() { return hex(0x7E7E7E); }

// Form fields: the border, red while the field is in error, and the fixed user name's fill.
inline QColor fieldBorder() { return rgb(226, 226, 226); }
inline QColor fieldErrorBorder() { return standardRed(); }
inline QColor fixedFieldFill() { return hex(0xEEEEEE); }
inline QColor cloudFieldBorder() { return hex(0xE4E4E4); }

// Language list.
inline QColor highlightBlue() { return hex(0x32A4C6); }
inline QColor menuSeparator() { return hex(0xEDEDED); }
inline QColor tableSeparator() { return hex(0xF6F6F6); }

// Backgrounds and overlays.
inline QColor dimmingGrey(qreal a) { return hex(0x525252, a); }
inline QColor backgroundBottom() { return hex(0xE2E2E2); }
inline QColor loadingVeil() { return hex(0xDCDCDC, 0.3); }
inline QColor loadingPanel() { return hex(0x3B3B3B, 0.9); }
inline QColor installCardOutline() { return hex(0xB1B1B1); }
inline QColor macImageOutline() { return hex(0xBEBEBE); }
inline QColor metaFill() { return hex(0xF1F1F1); }
inline QColor eulaFill() { return hex(0xF5F5F5); }
inline QColor eulaOutline() { return hex(0xEDEDED); }

// Summary cards.
inline QColor summaryCardOutline() { return hex(0xE4E4E4); }
inline QColor summaryCardSeam() { return hex(0xF9F9F9); }
inline QColor summaryCardSide() { return hex(0xF4F4F4); }

// Dialog texts.
inline QColor titleBlue() { return hex(0x00ADEF); }
inline QColor resetWordGrey() { return rgb(92, 92, 92); }
inline QColor linkBlue() { return hex(0x0000FF); }

} // namespace Palette
