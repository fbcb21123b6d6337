/*
 * Builds the process that the filter tests start from; it is returned by value, so a test can
 * reorder votes or add presets without disturbing another test.
 */
#pragma once

#include "rirare/store/MtxCodec.h"
#include "rirare/store/RirareProcess.h"

#include <QString>

namespace tallix::rirare::testing {

// Nine active assessments in their default voting order, a multiplot name and items A to F.
inline RirareProcess filterProcess(int itemCount = 6)
{
    RirareProcess p;
    const char *names[] = {"Likelihood", "Impact", "Cost", "Time", "Quality", "Safety", "Scope", "Trust", "Value"};
    for (int a = 0; a < 9; ++a) {
        p.assessmentNames[size_t(a)] = QString::fromLatin1(names[a]);
        AssessmentDef &d = p.assessments[size_t(a)];
        d.active = true;
        d.label = QString::number(a + 1);
        d.votingPosition = qint16(a);
        d.weighting = 1;
    }
    p.assessmentNames[9] = QStringLiteral("Combined");
    // Index and letter start from 0 while the number and text start from 1, so the third pass
    // makes C, number 3, "Item 3".
    for (int i = 0; i < itemCount; ++i) {
        RiskItem item;
        item.identifierIndex = qint16(i);
        item.identifierLetter = identifierLetters(qint16(i));
        item.itemNumber = qint16(i + 1);
        item.text = QStringLiteral("Item %1").arg(i + 1);
        p.items.append(item);
    }
    return p;
}

}  // namespace tallix::rirare::testing
