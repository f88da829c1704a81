/*
 * Looks a setting up in three layers: the in-process overrides, then the settings file, then the
 * default carried by the key. The typed getters all go through value(), so an override reaches
 * each of them. Overrides live in memory and are not written to the file.
 */
#include "platform/Settings.h"

#include <QHash>
#include <QSettings>
#include <memory>

namespace {
QHash<QString, QVariant>& overrides()
{
    static QHash<QString, QVariant> map;
    return map;
}

std::unique_ptr<QSettings> openSettings()
{
    const QString file = qEnvironmentVariable("WIZARD_SETTINGS_FILE");
    if (!file.isEmpty())
        return std::make_unique<QSettings>(file, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("HVQ-540L"),
                                       QStringLiteral("SetupWizard"));
}
} // namespace

QVariant Settings::value(const SettingKey& key)
{
    const QString name = QString::fromLatin1(key.key);
    auto it = overrides().constFind(name);
    if (it != overrides().constEnd())
        return *it;
    // Opened anew for each read, so a changed WIZARD_SETTINGS_FILE takes effect at the next one.
    auto settings = openSettings();
    return settings->value(name, key.defaultValue);
}

QString Settings::string(const SettingKey& key) { return value(key).toString(); }
// Text that is no number gives 0, not the key's default.
int Settings::integer(const SettingKey& key) { return value(key).toInt(); }
bool Settings::boolean(const SettingKey& key) { return value(key).toBool(); }

void Settings::setOverride(const SettingKey& key, const QVariant& v) { overrides().insert(QString::fromLatin1(key.key), v); }
void Settings::clearOverrides() { overrides().clear(); }
