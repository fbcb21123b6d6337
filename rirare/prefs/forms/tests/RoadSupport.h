#pragma once

#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/NewProcess.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace tallix::rirare::testing {

// risks.mtx: four items on three five-point assessments, the first voted on.
inline bool writeWorkshop(const QString &folder)
{
    RirareProcess p;
    initNewProcess(p, NewProcessContext());
    p.resultsFolder = folder + QLatin1Char('/');
    p.processPath = p.resultsFolder + QStringLiteral("risks.mtx");
    p.listTitle = QStringLiteral("Plant risks");
    const char *names[] = {"Likelihood", "Impact", "Cost"};
    for (int a = 0; a < 3; ++a) {
        p.assessmentNames[size_t(a)] = QLatin1String(names[a]);
        p.scaleTexts[size_t(a)] = {QStringLiteral("Very low"),
            QStringLiteral("Low"),
            QStringLiteral("Medium"),
            QStringLiteral("High"),
            QStringLiteral("Very high")};
    }
    const char *texts[] = {"Pump failure", "Fire in store", "Late delivery", "Power cut"};
    for (qint16 i = 0; i < 4; ++i) {
        RiskItem item;
        item.text = QLatin1String(texts[i]);
        item.identifierIndex = i;
        item.itemNumber = qint16(i + 1);
        item.selectedForVoting = true;
        p.items.append(item);
    }
    return saveProcessFile(p, p.processPath, ReferenceSize()).ok;
}

// The Preferences window shown now.
inline runningOrderFrm *shownPreferences()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<runningOrderFrm *>(w); p && p->isVisible())
            return p;
    return nullptr;
}

inline RirareProcess readBack(const QString &path)
{
    RirareProcess p;
    initNewProcess(p, NewProcessContext());
    EXPECT_EQ(loadProcessFile(p, path, LoadHooks()), LoadResult::Loaded);
    return p;
}

}  // namespace tallix::rirare::testing
