#pragma once
// Pieces the recorder step pages share: the network-failure alert, the page background, and the
// enabling of form controls by their tag (the "tag" property set in the .ui files).

#include <QString>

#include <initializer_list>
#include <optional>

struct HttpError;
class QLabel;
class QPainter;
class QPushButton;
class tealButtonCellBase;
class QRect;
class QWidget;

// "Check network Failed" with one "Button Close" button, warning style, run modally over the
// page's window; returns when the user has closed it.
void showNetworkErrorMessageBox(QWidget* page);
// The same alert for a failed HTTPS request, with the message for its kind of failure.
void showNetworkErrorMessageBox(QWidget* page, const HttpError& error);

// The step pages' background: white to grey over the upper four fifths, grey to a bluish grey
// over the bottom fifth.
void paintStepBackground(QPainter& painter, const QRect& frame);

// The tags the step forms give their controls (the "tag" property, a number set in the interface
// file or by the form's constructor). A step enables, disables or empties its form's controls by
// tag. Forms of different families use the same numbers, so a number has a name per family.
enum class ViewTag : int {
    // The cloud account form: its three choices, its entries, the terms box and link.
    SignIn = 0,
    CreateAccount = 1,
    SkipCloud = 2,
    CloudMail = 5,
    CloudPassword = 6,
    CloudRePassword = 7,
    CloudFirstName = 8,
    CloudLastName = 9,
    CloudTermsCheck = 10,
    CloudTermsText = 11,
    CloudShowTerms = 12,
    // The network form's two kinds.
    Dhcp = 0,
    StaticIp = 1,
    // The password forms: the password entries; the set form's confirmation entry or the confirm
    // form's change-password box; the confirm form's add-camera button.
    PasswordEntry = 5,
    PasswordSecond = 6,
    AddCamera = 7,
    // The recorder and camera lists: the list, the rescan link, the tip button and the texts.
    List = 5,
    Rescan = 6,
    ListTip = 7,
    ListText = 9,
    ListNote = 10,
};

void setViewTag(QWidget* w, ViewTag tag);
// The control's tag; nothing when it has none.
std::optional<ViewTag> viewTag(const QWidget* w);

// Enables or disables every descendant of root whose tag is one of the given tags.
void setTaggedEnabled(QWidget* root, std::initializer_list<ViewTag> tags, bool enabled);

// The page title: the text of the key in Verdana 30.
void setStepTitle(QLabel* title, const QString& key);

// A one-line label whose text is wider than the label: its font gets smaller, down to
// `smallest` pixels, rather than the text being cut.
void shrinkToFit(QLabel* label, int smallest = 10);

// Widens the button about the centre the interface file gave it, so its caption keeps `margin`
// on each side; never narrower than the interface file made it.
void fitCaptionWidth(tealButtonCellBase* button, int margin = 8);

// A button of the Back/Next row (Rescan) that Back or Next now covers moves right of Next, and
// follows it in the tab order.
void keepClearOfBackAndNext(QPushButton* middle, QPushButton* back, QPushButton* next);

// Back and Next where the page's interface file put them, or for Swedish at 269 and 444 from the
// left, `bottom` above the page's bottom edge (their longer words need the room).
void placeBackAndNext(QWidget* page, QPushButton* back, const QRect& backFrame, QPushButton* next, const QRect& nextFrame,
                      int bottom = 29);
