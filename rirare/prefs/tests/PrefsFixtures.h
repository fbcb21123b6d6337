#pragma once

#include "rirare/store/NewProcess.h"
#include "rirare/store/RirareProcess.h"

#include <QString>

namespace tallix::rirare::testing {

// A new process of items items with nine assessments named after risks, each on a five-point
// scale; untitled in folder (ending in "/").
inline RirareProcess samplePreferencesProcess(const QString &folder = QStringLiteral("/tmp/"), int items = 4)
{
    RirareProcess p;
    initNewProcess(p, NewProcessContext());
    p.resultsFolder = folder;
    p.processPath = folder + QStringLiteral("NULL");
    const char *names[] = {"Likelihood", "Impact", "Cost", "Time", "Quality", "Safety", "Reputation", "Scope", "Trust"};
    for (int a = 0; a < 9; ++a) {
        p.assessmentNames[size_t(a)] = QLatin1String(names[a]);
        p.scaleTexts[size_t(a)] = {QStringLiteral("Very low"), QStringLiteral("Low"), QStringLiteral("Medium"),
            QStringLiteral("High"), QStringLiteral("Very high")};
        p.screens[size_t(a)].pointCount = 5;
    }
    for (qint16 i = 0; i < items; ++i) {
        RiskItem item;
        item.text = QStringLiteral("Risk %1").arg(i + 1);
        item.identifierIndex = i;
        item.itemNumber = qint16(i + 1);
        p.items.append(item);
    }
    return p;
}

}  // namespace tallix::rirare::testing
