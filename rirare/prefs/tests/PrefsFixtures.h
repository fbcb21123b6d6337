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

// Overlay cells 1 to 25 in the eight fill styles with captions, and a boundary on each edge of
// cell 5 and on the bottom of cell 10.
inline void dressOverlays(RirareProcess &p)
{
    for (int k = 0; k < 25; ++k) {
        OverlayText &t = p.overlays[size_t(k)];
        t.fillStyle = qint16(k % 8);
        t.fillColour = k < 8 ? 0x40C040 : 0x4040C0;
        t.text = QStringLiteral("Zone %1").arg(k + 1);
        t.fontSize = 10;
    }
    p.boundaries
        = {{5, 1, 0, 0x0000FF}, {5, 1, 1, 0x0000FF}, {5, 0, 0, 0x0000FF}, {5, 0, 1, 0x0000FF}, {10, 0, 1, 0xFF0000}};
}

}  // namespace tallix::rirare::testing
