/*
 * Passes each valid URL to the opener in a process-wide static when one is installed, otherwise to
 * the desktop; invalid ones answer false.
 */
#include "platform/UrlOpener.h"

#include <QDesktopServices>

namespace {
UrlOpener::Opener& currentOpener()
{
    static UrlOpener::Opener opener;
    return opener;
}
} // namespace

bool UrlOpener::open(const QUrl& url)
{
    if (!url.isValid())
        return false;
    if (currentOpener())
        return currentOpener()(url);
    return QDesktopServices::openUrl(url);
}

void UrlOpener::setOpener(Opener opener) { currentOpener() = std::move(opener); }
