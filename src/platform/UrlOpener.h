#pragma once
// Opens web addresses and files with the desktop's default application. Tests (and anything
// that must never reach the desktop) install their own opener.

#include <QUrl>
#include <functional>

class UrlOpener {
public:
    using Opener = std::function<bool(const QUrl&)>;

    // Opens url; answers whether the desktop accepted it. Callers that "ignore whether it
    // worked" simply drop the answer.
    static bool open(const QUrl& url);

    // Replaces the opener; an empty function puts the desktop's back.
    static void setOpener(Opener opener);
};
