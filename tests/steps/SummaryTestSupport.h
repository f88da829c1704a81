#pragma once
// Helpers of the summary page tests: a home folder and resources of the test's own, and
// bookmark files.

#include "FileKit.h"
#include "platform/PropertyList.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "steps/ShellRequests.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>

struct Shell : QObject, FinishWizardRequest {
    void finishWizard() override { ++finished; }
    int finished = 0;
};

// A home folder and resources of the test's own: HOME points at the one, the resources at the
// other (with a small launcher bundle), both removed afterwards.
struct Sandbox {
    Sandbox()
    {
        oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
        QDir(home.path()).mkpath(QStringLiteral("Desktop"));
        const QString macos = resources.filePath(QStringLiteral("HVQ480L.app/Contents/MacOS"));
        QDir().mkpath(macos);
        QFile exe(macos + QStringLiteral("/HVQ480L"));
        exe.open(QIODevice::WriteOnly);
        exe.write("#!/bin/sh\n");
        exe.close();
        exe.setPermissions(exe.permissions() | QFileDevice::ExeOwner);
        Resources::setDir(resources.path());
    }
    ~Sandbox()
    {
        Resources::setDir({});
        qputenv("HOME", oldHome);
        Settings::clearOverrides();
    }
    QString path(const QString& relative) const { return home.filePath(relative); }

    QTemporaryDir home;
    QTemporaryDir resources;
    QByteArray oldHome;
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
    const std::optional<PropertyList> root = PropertyList::fromFile(file);
    if (!root)
        return {};
    return *(*root->value(QStringLiteral("Children"))->asArray())[1].value(QStringLiteral("Children"))->asArray();
}

inline QByteArray contents(const QString& file)
{
    return fileBytes(file);
}

