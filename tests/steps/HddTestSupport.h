#pragma once
// Disk records and a read-out of styled label texts for the disk step tests.

#include "device/THddInfo.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

// A bay holding a disk: named, plugged, with one partition in the given state.
inline THddInfo diskIn(int bay, const QString& name, const QString& status = QStringLiteral("6"))
{
    THddInfo d;
    d.storageid = QString::number(bay);
    d.type = QStringLiteral("SATA");
    d.deviceName = name;
    d.modelName = QStringLiteral("HVD-1000A");
    d.product = QStringLiteral("HVD-1000A-7K01");
    d.usedPartition = QStringLiteral("1");
    d.partitions = QStringLiteral("1");
    d.partitionInfos = {TPartition{QStringLiteral("953869"), QStringLiteral("0"), QStringLiteral("953869"),
                                   QStringLiteral("0"), status, QString()}};
    d.plug = QStringLiteral("1");
    d.ready = QStringLiteral("1");
    d.checked = !name.isEmpty();
    return d;
}

// An empty bay as the recorder reports it.
inline THddInfo emptyBay(int bay)
{
    THddInfo d;
    d.storageid = QString::number(bay);
    d.type = QString();
    d.deviceName = QString();
    d.modelName = QString();
    d.product = QString();
    d.usedPartition = QStringLiteral("0");
    d.partitions = QStringLiteral("0");
    d.plug = QStringLiteral("0");
    d.ready = QStringLiteral("0");
    return d;
}

// A disk that is plugged in but has no device name yet.
inline THddInfo pluggedUnnamed(int bay)
{
    THddInfo d = emptyBay(bay);
    d.plug = QStringLiteral("1");
    return d;
}

// One run of a styled text: its characters and how they are drawn.
struct StyledRun {
    QString text;
    bool bold = false;
    QColor color;
    int pixelSize = 0;
};

inline QList<StyledRun> styledRuns(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    QList<StyledRun> runs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat format = f.charFormat();
            runs << StyledRun{f.text(), format.fontWeight() >= QFont::Bold,
                              format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor(),
                              format.font().pixelSize()};
        }
    }
    return runs;
}

inline QString plainOf(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

// The characters drawn bold, run after run.
inline QStringList boldParts(const QString& html)
{
    QStringList parts;
    for (const StyledRun& r : styledRuns(html))
        if (r.bold)
            parts << r.text;
    return parts;
}
