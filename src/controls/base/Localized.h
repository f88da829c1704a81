#pragma once
// The one way drawn controls and dialogs reach the language texts.

#include "lang/HMLocalization.h"

#include <QString>

inline QString L(const QString& key)
{
    return HMLocalization::sharedInstance()->localizedStringForKey(key);
}

// The form of a counted text for the number (the language's plural rule chooses it).
inline QString LCount(const QString& key, long long count)
{
    return HMLocalization::sharedInstance()->localizedCountForKey(key, count);
}

inline QString activeLanguage()
{
    return HMLocalization::sharedInstance()->getLanguage();
}
