#pragma once

#include "rirare/store/NewProcess.h"
#include "rirare/store/RirareProcess.h"

#include <QString>

namespace tallix::rirare::testing {

// risks.mtx in folder (ending in "/"): three items numbered 1 to 3, selected for voting on two
// active assessments of three points each. No result chart follows a vote, so that a run goes on
// without a presenter's key.
inline RirareProcess twoAssessmentProcess(const QString &folder)
{
    RirareProcess p;
    initNewProcess(p, NewProcessContext());
    p.resultsFolder = folder;
    p.processPath = folder + QStringLiteral("risks.mtx");
    p.cofIAssessment = {9, 9};
    for (int a = 0; a < 9; ++a)
        p.assessments[size_t(a)].active = a < 2;
    for (int a = 0; a < 2; ++a) {
        p.assessmentNames[size_t(a)] = a == 0 ? QStringLiteral("Likelihood") : QStringLiteral("Impact");
        p.assessments[size_t(a)].votingPosition = qint16(a);
        p.scaleTexts[size_t(a)] = QStringList{"Low", "Medium", "High"};
        p.screens[size_t(a)].voteKind = VoteKind::Scale;
        p.screens[size_t(a)].graphType = 0;
    }
    const char *texts[] = {"Pump failure", "Fire in store", "Late delivery"};
    for (qint16 i = 0; i < 3; ++i) {
        RiskItem item;
        item.text = QLatin1String(texts[i]);
        item.identifierIndex = i;
        item.itemNumber = qint16(i + 1);
        item.selectedForVoting = true;
        item.voteOnAssessment.fill(true);
        p.items.append(item);
    }
    return p;
}

// The first assessment made a balance of the items' pairs (the keys 1 and 3 allowed), its results
// shown after it and waiting for the presenter, and no other graphs.
inline void makeFirstABalance(RirareProcess &p)
{
    p.screens[0].voteKind = VoteKind::Balance;
    p.screens[0].balanceTable = {1, 3, 1, 4, 6, 2, 7, 9, 3};
    p.showAveragesAfter.fill(0);
    p.showAveragesAfter[0] = 1;
    p.showRirareAfter.fill(0);
    p.showAveragesAtEnd = 0;
}

}  // namespace tallix::rirare::testing
