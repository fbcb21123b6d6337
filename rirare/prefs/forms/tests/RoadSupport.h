#pragma once

#include "rirare/results/forms/FormRegistry.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/prefs/forms/PreferencesForms.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/prefs/forms/tests/RecordingPreferencesHost.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/NewProcess.h"
#include "rirare/voterun/forms/Rirare.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "testing/ScopedPrompt.h"

#include <QAction>
#include <QApplication>

#include <memory>
#include <optional>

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

// rirare started in set-up on risks.mtx of the current folder, its item list shown, its
// Preferences offered; closed at the end.
class RoadRirare
{
public:
    RoadRirare()
    {
        rirare.exitProgram = [](int) {
        };
        rirare.Main(QStringLiteral("risks.mtx,Setup"));
        list = rirare.listWindow();
        if (!list)
            return;
        // The program offers the Preferences through the form registry; where it does not yet,
        // the test installs them as the program does.
        if (!formRegistry().has(Form::Preferences))
            install = std::make_unique<PreferencesInstall>(formRegistry(), rirare.process(), host);
        list->hide();
        list->show();
        command = list->findChild<QAction *>(QStringLiteral("xyVoteRunningOrder"));
    }
    ~RoadRirare()
    {
        install.reset();
        rirare.CloseRirare(false, false, false);
    }

    bool started() const { return list && command && command->isEnabled(); }
    // The Preferences opened by the item list's command.
    runningOrderFrm *openFromList()
    {
        command->trigger();
        return shownPreferences();
    }

    Rirare rirare;
    xyVote *list = nullptr;
    QAction *command = nullptr;

private:
    RecordingPreferencesHost host;
    std::unique_ptr<PreferencesInstall> install;
};

// A road test's start: slidehost holding the presentation, rirare on a copy of risks.mtx, the
// scripted prompt, and the Preferences opened from the item list.
class PreferencesRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        r.suite.afterCopy = writeWorkshop;
        ASSERT_TRUE(r.startEditing());
        scripted.emplace();
        road.emplace();
        ASSERT_TRUE(road->started());
        w = road->openFromList();
        ASSERT_TRUE(w);
    }

    ::tallix::testing::ScopedPrompt &prompt() { return *scripted; }

    RirareSuite r;
    std::optional<::tallix::testing::ScopedPrompt> scripted;
    std::optional<RoadRirare> road;
    runningOrderFrm *w = nullptr;
};

}  // namespace tallix::rirare::testing
