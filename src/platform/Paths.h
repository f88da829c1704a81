#pragma once
// Home-folder paths shared by the wizard and the launcher. Header only: the launcher
// includes it without linking any of the wizard's code.

#include <QDir>
#include <QString>

namespace Paths {
inline QString home() { return QDir::homePath(); }
inline QString desktop() { return home() + QStringLiteral("/Desktop"); }
inline QString documents() { return home() + QStringLiteral("/Documents"); }
inline QString applicationSupport() { return home() + QStringLiteral("/Library/Application Support"); }
// Folder of the portal property lists: "<home>/Library/Application Support/SetupWizard 540".
inline QString portalInfoFolder() { return applicationSupport() + QStringLiteral("/SetupWizard 540"); }
inline QString safariBookmarks() { return home() + QStringLiteral("/Library/Safari/Bookmarks.plist"); }
} // namespace Paths
