/*
 * Redirects process-wide state to temporary folders for the life of one Sandbox and puts it back
 * afterwards. The constructor saves three environment variables, points them at the new home, lays
 * out the desktop folder and a launcher bundle, then hooks the resource folder and the trust
 * marker. Tests ask the path helpers where results should appear and read `trusted` for the marked
 * entries. The free functions build a Safari-style bookmarks tree for writeBookmarks() and read
 * its bar back.
 */
#pragma once
// A home folder and resources of the test's own for the finishing shortcuts: HOME points at
// the one (with the XDG folders inside it), the resources at the other (with a small launcher
// bundle), both removed afterwards. Desktop entries are marked trusted into a list instead of
// through gio.
//
// A localized sandbox has the desktop folder that a German desktop names in user-dirs.dirs
// ("Schreibtisch") and a data folder of its own through XDG_DATA_HOME.

#include "FileKit.h"
#include "device/FinishingShortcuts.h"
#include "platform/PropertyList.h"
#include "platform/Resources.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// Keep one alive at a time: the destructor resets the resource folder and trust marker to empty,
// not to what an earlier sandbox had set.
struct Sandbox {
    enum class Folders { Plain, Localized };

    explicit Sandbox(Folders folders = Folders::Plain)
    {
        // Saved before the first qputenv(), with a flag for variables that were not set, because
        // qgetenv() gives an empty value for both unset and empty ones.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral(".config"))));
        // QFile does not create missing folders, so .config has to exist before user-dirs.dirs is
        // opened below.
        QDir(home.path()).mkpath(QStringLiteral(".config"));
        if (folders == Folders::Localized) {
            QFile dirs(path(QStringLiteral(".config/user-dirs.dirs")));
            dirs.open(QIODevice::WriteOnly);
            // $HOME stays unexpanded in the file; desktopFolder below spells out the same place in
            // full.
            dirs.write("# written by xdg-user-dirs-update\n"
                       "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                       "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
            dirs.close();
            desktopFolder = path(QStringLiteral("Schreibtisch"));
            dataFolder = path(QStringLiteral("Daten"));
            qputenv("XDG_DATA_HOME", QFile::encodeName(dataFolder));
        } else {
            // A value inherited from the developer's session would lead out of the sandbox;
            // without one, the XDG default is .local/share under HOME.
            qunsetenv("XDG_DATA_HOME");
            desktopFolder = path(QStringLiteral("Desktop"));
            dataFolder = path(QStringLiteral(".local/share"));
        }
        QDir().mkpath(desktopFolder);

        const QString macos = resources.filePath(QStringLiteral("HVQ480L.app/Contents/MacOS"));
        QDir().mkpath(macos);
        QFile exe(macos + QStringLiteral("/HVQ480L"));
        exe.open(QIODevice::WriteOnly);
        exe.write("#!/bin/sh\n");
        exe.close();
        // A newly created file has no execute bit, so the owner's is added for the script to count
        // as a program.
        exe.setPermissions(exe.permissions() | QFileDevice::ExeOwner);
        Resources::setDir(resources.path());
        // The marker captures this, so the sandbox must stay where it was built until the
        // destructor has replaced the marker.
        FinishingShortcuts::setTrustMarker([this](const QString& entry) { trusted << entry; });
    }
    ~Sandbox()
    {
        FinishingShortcuts::setTrustMarker({});
        Resources::setDir({});
        // A variable that was unset is removed again rather than left behind as an empty one.
        for (const auto& [name, value, wasSet] : saved) {
            if (wasSet)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
        Settings::clearOverrides();
    }
    QString path(const QString& relative) const { return home.filePath(relative); }
    QString desktop(const QString& name) const { return desktopFolder + QLatin1Char('/') + name; }
    QString portalList(const QString& number) const
    {
        // arg() applies to the literal alone, so a percent sign in dataFolder is left as it is;
        // "2" gives "/SetupWizard 540/myzarvoInfo(2).plist" below that folder.
        return dataFolder + QStringLiteral("/SetupWizard 540/myzarvoInfo(%1).plist").arg(number);
    }
    QString bookmarksFile() const { return path(QStringLiteral("Library/Safari/Bookmarks.plist")); }
    void writeBookmarks(const PropertyList& root) const
    {
        QDir().mkpath(QFileInfo(bookmarksFile()).path());
        root.writeXmlFile(bookmarksFile());
    }

    struct Saved {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    QTemporaryDir home;
    QTemporaryDir resources;
    QString desktopFolder;
    QString dataFolder;
    QStringList trusted;
    QList<Saved> saved;
};

inline PropertyList leaf(const QString& uuid, const QString& url, const QString& title)
{
    return PropertyList::dictionary({{QStringLiteral("URLString"), PropertyList::string(url)},
                                     {QStringLiteral("WebBookmarkType"), PropertyList::string(QStringLiteral("WebBookmarkTypeLeaf"))},
                                     {QStringLiteral("WebBookmarkUUID"), PropertyList::string(uuid)},
                                     {QStringLiteral("URIDictionary"),
                                      PropertyList::dictionary({{QStringLiteral("title"), PropertyList::string(title)}})}});
}

// A bookmarks file: history, the bar with the given entries, the menu.
inline PropertyList bookmarks(PropertyList::Array bar)
{
    // These folders carry a title and no Children key; only the bar gets one.
    auto folder = [](const char* title) {
        return PropertyList::dictionary({{QStringLiteral("Title"), PropertyList::string(QString::fromLatin1(title))}});
    };
    PropertyList barFolder = folder("BookmarksBar");
    barFolder.insert(QStringLiteral("Children"), PropertyList::array(std::move(bar)));
    return PropertyList::dictionary({{QStringLiteral("Children"),
                                      PropertyList::array({folder("History"), barFolder, folder("BookmarksMenu")})},
                                     {QStringLiteral("WebBookmarkFileVersion"), PropertyList::integer(1)}});
}

inline PropertyList::Array barOf(const QString& file)
{
    // Takes entry 1 of the root's children, the place bookmarks() gives the bar between history
    // (0) and menu (2). A file that does not load gives an empty array; one that loads must have
    // that layout.
    const std::optional<PropertyList> root = PropertyList::fromFile(file);
    if (!root)
        return {};
    return *(*root->value(QStringLiteral("Children"))->asArray())[1].value(QStringLiteral("Children"))->asArray();
}
