#pragma once
// Short hands the shell's pages use for their texts.

#include "lang/HMLocalization.h"

#include <QString>

// The model name the texts are filled with.
inline const QString kModelName = QStringLiteral("HVQ-540L");
inline const QString kAppVersion = QStringLiteral("V 2.04.02");

// The active language's text for key, or the key itself.
inline QString L(const QString& key) { return HMLocalization::sharedInstance()->localizedStringForKey(key); }
inline QString activeLanguage() { return HMLocalization::sharedInstance()->getLanguage(); }
