#pragma once
// The wizard's run-time resources (language files, pictures, documents, the launcher bundle)
// live in the folder "resources" next to the executable. WIZARD_RESOURCES or setDir() point
// elsewhere (tests).

#include <QString>

class Resources {
public:
    static QString dir();
    static QString path(const QString& relative);
    static QString image(const QString& name) { return path(QStringLiteral("images/") + name); }
    static void setDir(const QString& dir); // empty: back to the default
};
