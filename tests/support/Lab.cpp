#include "Lab.h"

#include <QNetworkInterface>

namespace lab {

bool insideLab(QString* why)
{
    auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (qEnvironmentVariable("WIZARD_LAB") != QLatin1String("1"))
        return fail(QStringLiteral("WIZARD_LAB is not set: run this through tests/lab/lab.sh"));
    const auto all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& i : all) {
        const QString name = i.name();
        if (name != QLatin1String("lo") && !name.startsWith(QLatin1String("labhost"))
            && !name.startsWith(QLatin1String("labdev")))
            return fail(QStringLiteral("interface %1 is not one of the lab's").arg(name));
    }
    return true;
}

QStringList hostAddresses()
{
    return qEnvironmentVariable("WIZARD_LAB_HOSTS").split(u' ', Qt::SkipEmptyParts);
}

QStringList deviceAddresses()
{
    return qEnvironmentVariable("WIZARD_LAB_DEVICES").split(u' ', Qt::SkipEmptyParts);
}

QString deviceAddress(int network, int index)
{
    return QStringLiteral("10.213.%1.%2").arg(network).arg(2 + index);
}

} // namespace lab
