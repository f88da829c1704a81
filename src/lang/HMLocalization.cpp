#include "lang/HMLocalization.h"

HMLocalization* HMLocalization::sharedInstance()
{
    static HMLocalization instance;
    return &instance;
}

QString HMLocalization::localizedStringForKey(const QString& key) const { return key; }
QString HMLocalization::getLanguage() const { return m_language; }
void HMLocalization::setLanguage(const QString& code) { m_language = code; }
