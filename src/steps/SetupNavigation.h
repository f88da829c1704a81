#pragma once
// How the step pages report to the setup navigator (SetupView): a page is left through one of
// its exits, with what the page produced (StepPage::stepLeft). The navigator keeps the result
// and looks the next place up in its page table (SetupView::nextPlace).

#include "device/TZarvoReply.h"
#include "steps/SetupSummary.h"

#include <QString>

#include <optional>
#include <variant>

// The step pages, and the ways out of a page. Each (page, exit) pair is one navigation call; the
// table in SetupView names them.
enum class StepPageId { SearchNvr, Password, TimeZone, Hdd, SearchCam, Myzarvo, Network };
enum class StepExit {
    Next,
    Back,
    GotoSearchCam,    // password: the existing password confirmed with "go to the cameras"
    GotoSearchNvr,    // password: the recorder was reset (the wizard starts again)
    NoDisk,           // disk: no disk installed, back to the installation instructions
    BackToWelcome,    // disk: the user gave up on the disk
    SkipMyzarvo,      // cameras: no cloud step
    GotoSearchDevice, // network: the recorder was not found again
};

// The administrator password now valid on the recorder.
struct AdminPassword {
    QString value;
};

// What a page hands over as it is left:
// - the search page's Next: a copy of the recorder picked in the list; the network page's Next:
//   the recorder's fresh record after its network settings changed;
// - the password page's Next and GotoSearchCam: the administrator password;
// - the camera page's Next and SkipMyzarvo: the model names of the cameras on the channels;
// - the cloud page's Next: the account the recorder was added to, absent when skipped;
// - nothing for the other exits.
using StepResult = std::variant<std::monostate, TZarvoReply, AdminPassword, CameraNames, std::optional<CloudAccount>>;
