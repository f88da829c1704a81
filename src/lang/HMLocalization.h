#pragma once
// Provisional stand-in until the localization service lands: keys come back as they are and the
// language is "EN" unless set.

#include <QString>

class HMLocalization {
public:
    static HMLocalization* sharedInstance();
    QString localizedStringForKey(const QString& key) const;
    QString getLanguage() const;
    void setLanguage(const QString& code);

private:
    QString m_language = QStringLiteral("EN");
};
