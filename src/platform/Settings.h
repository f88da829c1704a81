#pragma once
// Values left to settings (web addresses, the portal host, built-in logins and keys moved
// out of the code). Each module declares its keys with their compiled-in defaults:
//
//     inline const SettingKey kCameraAdminUser{"camera/adminUser", "admin"};
//     QString user = Settings::string(kCameraAdminUser);
//
// The values are read from the user's settings file, or from the INI file named by the
// environment variable WIZARD_SETTINGS_FILE (tests and the lab use that), falling back to the
// default. Tests may also override single values in-process.

#include <QString>
#include <QVariant>

struct SettingKey {
    const char* key;
    QVariant defaultValue;
};

class Settings {
public:
    static QVariant value(const SettingKey& key);
    static QString string(const SettingKey& key);
    static int integer(const SettingKey& key);
    static bool boolean(const SettingKey& key);

    static void setOverride(const SettingKey& key, const QVariant& value);
    static void clearOverrides();
};
