#pragma once
// Home-folder paths shared by the wizard and the launcher. Header only: the launcher
// includes it without linking any of the wizard's code.
//
// The folders are where a Linux desktop keeps them: the desktop and documents folders are the
// user's XDG folders (user-dirs.dirs, so "~/Schreibtisch" on a German desktop), the portal
// property lists live in the XDG data folder (XDG_DATA_HOME, by default "~/.local/share").

#include <QDir>
#include <QStandardPaths>
#include <QString>

namespace Paths {
inline QString home() { return QDir::homePath(); }
inline QString desktop() { return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); }
inline QString documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
// The user's data folder shared by all programs ("<XDG_DATA_HOME>", "~/.local/share").
inline QString applicationSupport() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }
// Folder of the portal property lists: "<data folder>/SetupWizard 540".
inline QString portalInfoFolder() { return applicationSupport() + QStringLiteral("/SetupWizard 540"); }
// The browser's bookmarks file under home (Linux has none: the bookmark step then does nothing).
inline QString safariBookmarks() { return home() + QStringLiteral("/Library/Safari/Bookmarks.plist"); }
} // namespace Paths
