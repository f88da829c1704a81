#pragma once
// The one way drawn controls and dialogs reach the language texts.

#include "lang/HMLocalization.h"

#include <QString>

inline QString L(const QString& key)
{
    return HMLocalization::sharedInstance()->localizedStringForKey(key);
}

inline QString activeLanguage()
{
    return HMLocalization::sharedInstance()->getLanguage();
}
