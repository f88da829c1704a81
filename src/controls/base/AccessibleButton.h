#pragma once
// What assistive technology does with a button is what a click does. Qt's own interface for a
// check box, a radio button or a checkable push button flips the button without a click when
// asked to Toggle, so whoever listens to clicks misses it (the terms box would tick and Next stay
// off, the zone list would not open). This interface clicks for Press and Toggle alike, and tells
// a choice among exclusive buttons (a radio button, or a button of an exclusive group) as a radio
// button, any other checkable one as a check box.
//
// Press and Toggle return at once and the click follows on the next turn of the event loop, as
// Qt's own default action does: a click that opens a modal window or waits on a device would
// otherwise hold the assistive technology's call until it is done, and the call would time out
// though the click happened. A button that is gone by then clicks nothing.
//
// installAccessibleButtons() installs its factory; the views holding such buttons call it (the
// boxes that show the pages, the format boxes). Factories installed later are asked first, so
// it comes after Qt's own, which the application object installs.
void installAccessibleButtons();
