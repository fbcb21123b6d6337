#pragma once

// A large workshop for the benchmarks: 200 items on nine active assessments, and a votes.rec of
// one line per item and assessment with an answer from every keypad.

#include "common/Files.h"
#include "rirare/store/RirareProcess.h"

#include <QString>

namespace tallix::rirare {

// The process "workshop.mtx" in folder (ending in "/") with 200 items, each voted on every
// assessment of the given number of points, and votes.rec written beside it.
inline void writeLargeWorkshop(RirareProcess &process, const QString &folder, int keypads, int points)
{
    process.resultsFolder = folder;
    process.processPath = folder + QStringLiteral("workshop.mtx");
    for (int a = 0; a < 9; ++a) {
        process.assessments[size_t(a)].active = true;
        process.scaleTexts[size_t(a)] = QStringList(points, QStringLiteral("point"));
        process.screens[size_t(a)].voteKind = VoteKind::Scale;
    }
    QString text;
    for (qint16 i = 0; i < 200; ++i) {
        RiskItem item;
        item.itemNumber = i;
        item.identifierIndex = i;
        process.items.append(item);
        for (int a = 1; a <= 9; ++a) {
            QString entries;
            for (int k = 0; k < keypads; ++k)
                entries += QString::number(1 + (k * 7 + i + a) % points) + QLatin1Char(';');
            text += QStringLiteral("\"%1workshop.mtx%2C%3\",%4,%5,\"%6\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n")
                        .arg(folder)
                        .arg(i)
                        .arg(a)
                        .arg(points)
                        .arg(keypads)
                        .arg(entries);
        }
    }
    writeWholeFile(folder + QStringLiteral("votes.rec"), text);
}

}  // namespace tallix::rirare
