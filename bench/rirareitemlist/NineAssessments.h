/*
 * Builds a process in memory: defaults first, then nine assessments with matching names, texts and
 * bands.
 */
#pragma once

#include "rirare/store/NewProcess.h"

#include <QString>

// A new process in a folder with all nine assessments on (banded, nine points each).
inline void makeNineAssessmentProcess(tallix::rirare::RirareProcess &process, const QString &folder)
{
    using namespace tallix::rirare;
    initNewProcess(process, NewProcessContext());
    process.resultsFolder = folder;
    // The name is joined on as it stands, so folder must end with a separator: "/tmp/a/" gives
    // "/tmp/a/workshop.mtx", but "/tmp/a" would give "/tmp/aworkshop.mtx".
    process.processPath = folder + QStringLiteral("workshop.mtx");
    for (int a = 0; a < 9; ++a) {
        AssessmentDef &def = process.assessments[size_t(a)];
        def.active = true;
        def.bands = {ColourBand{65280, 0, 3, {}}, ColourBand{33023, 0, 5, {}}, ColourBand{255, 0, 7, {}},
            ColourBand{0, 0, 9, {}}};
        process.assessmentNames[size_t(a)] = QStringLiteral("Assessment %1").arg(a + 1);
        process.scaleTexts[size_t(a)] = QStringList(9, QStringLiteral("point"));
        process.screens[size_t(a)].voteKind = VoteKind::Scale;
    }
}
