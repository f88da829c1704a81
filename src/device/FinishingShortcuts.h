#pragma once
// The three shortcuts the wizard leaves to the recorder's page on the cloud portal, made from
// the portal values fixed by the recorder's answer:
//   - a copy of the launcher bundle in the user's desktop folder, "HVQ-540L(<number>).app"
//     ("HVQ-540L.app" without portal access), with a desktop entry of the same name beside it
//     that runs the copy's launcher (a Linux desktop opens a bundle folder as a folder),
//   - the portal property list the launcher reads ("myzarvoInfo(<number>).plist" in the portal
//     folder),
//   - a leaf in the browser's bookmarks bar (only where that bookmarks file exists).
// Every operation is silent: a step that fails leaves the others to run. No widgets here; the
// summary page calls it.

#include "device/TMyzarvoInfo.h"
#include "platform/PropertyList.h"

#include <QString>

#include <functional>

class FinishingShortcuts {
public:
    // The portal number used without portal access.
    static const QString kPlaceholderNumber;

    // The portal values every shortcut is made from.
    struct Portal {
        quint8 access = 0; // 1 with portal access
        QString number;
        QString language;
        QString server;
        bool operator==(const Portal&) const = default;
    };
    // The decision on the recorder's portal answer; the language is the wizard's active one.
    static Portal decide(const TMyzarvoInfo& info, const QString& activeLanguage);

    void setPortal(const Portal& portal) { m_portal = portal; }
    const Portal& portal() const { return m_portal; }

    // Paths for the current portal values.
    QString desktopCopyPath() const;
    QString desktopEntryPath() const;
    QString portalPlistPath() const;
    // The bookmark leaf for the current portal values.
    PropertyList bookmarkLeaf() const;
    // Full path of the desktop copy made last (empty before the first).
    QString anewFilePath2() const { return m_anewFilePath2; }
    // Whether anything (a file, a folder, a link) is at the desktop-copy path.
    bool desktopCopyExists() const;

    // Removes the earlier shortcuts of the same case and makes them anew.
    void renew();
    // The three shortcuts made or removed in a row (the summary's check box).
    void createAll();
    void deleteAll();

    // Removes the desktop copy and its desktop entry.
    void deleteDesktopShortcut();
    // Removes the portal property list; only with portal access (the placeholder list stays).
    void deletePlistForShortcut();
    void deleteShortcutFromoSafariBookmarkBar();
    // Copies the launcher bundle to the desktop, stamps it with the copying time and writes its
    // desktop entry.
    void createDesktopShortcut();
    void createPlistForShortcut();
    void createShortcutToSafariBookmarkBar();

    // The text of the desktop entry that runs the launcher of a bundle copy.
    static QByteArray desktopEntry(const QString& copyPath);
    // One Exec argument quoted as desktop entries want it (before the key file's own escapes).
    static QString quotedExecArgument(const QString& argument);

    // What marks a fresh desktop entry as trusted so that the desktop runs it on a double
    // click. The default runs "gio set <entry> metadata::trusted true" when gio is installed;
    // tests put their own in (null: back to the default).
    using TrustMarker = std::function<void(const QString& entryPath)>;
    static void setTrustMarker(TrustMarker marker);

private:
    // The bookmarks file's tree and its bar list, or nothing when the file or the path to the
    // bar is not there.
    bool readBookmarkBar(PropertyList& root, PropertyList::Array*& bar) const;
    void writeDesktopEntry(const QString& copyPath) const;

    Portal m_portal;
    QString m_anewFilePath2;
};
