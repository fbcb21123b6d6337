// The Preferences of a large workshop, 1,000 items and 50 look-ups: opening the window (its load
// of every control) and OK (apply, save of the process file, the item list's redraw). Aims: open
// under 250 ms, OK under 500 ms. Also the look-ups over every item text, the window's spell check
// of its vocabularies, and one password check.

#include "platform/crypto/PasswordHash.h"
#include "platform/spell/SpellChecker.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/prefs/forms/Preferences.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/prefs/forms/tests/RecordingPreferencesHost.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/store/NewProcess.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tallix::rirare;

namespace {

RirareProcess largeProcess(const QString &folder)
{
    RirareProcess p;
    initNewProcess(p, NewProcessContext());
    p.resultsFolder = folder;
    p.processPath = folder + QStringLiteral("large.mtx");
    for (int a = 0; a < 9; ++a) {
        p.assessments[size_t(a)].active = true;
        p.assessmentNames[size_t(a)] = QStringLiteral("Assessment of %1 risk").arg(a + 1);
        p.scaleTexts[size_t(a)] = QStringList(5, QStringLiteral("point"));
    }
    for (int i = 0; i < 1000; ++i) {
        RiskItem item;
        item.text = QStringLiteral("Risk %1: LU%2 fails to deliver the parts on time").arg(i).arg(i % 50);
        item.identifierIndex = qint16(i);
        item.itemNumber = qint16(i + 1);
        item.selectedForVoting = true;
        p.items.append(item);
    }
    for (int l = 0; l < 50; ++l)
        p.lookUps.append({QStringLiteral("LU%1").arg(l), QStringLiteral("supplier number %1").arg(l)});
    return p;
}

void BM_OpenPreferences(benchmark::State &state)
{
    QTemporaryDir dir;
    RirareProcess process = largeProcess(dir.path() + QLatin1Char('/'));
    tallix::rirare::testing::RecordingPreferencesHost host;
    for (auto _ : state) {
        Preferences preferences(process, host);
        preferences.open(PreferencesOpener::ItemList);
        QApplication::processEvents();
        benchmark::DoNotOptimize(preferences.window());
    }
}
BENCHMARK(BM_OpenPreferences)->Unit(benchmark::kMillisecond);

void BM_PreferencesOk(benchmark::State &state)
{
    QTemporaryDir dir;
    RirareProcess process = largeProcess(dir.path() + QLatin1Char('/'));
    xyVote list(process);
    list.resize(1280, 800);
    list.show();
    // The program's redraw of the list after OK.
    class ListHost : public tallix::rirare::testing::RecordingPreferencesHost
    {
    public:
        explicit ListHost(xyVote &list)
            : m_list(list)
        { }
        void redrawItemList() override { m_list.listReorderAlpha_Click(); }

    private:
        xyVote &m_list;
    } host(list);
    Preferences preferences(process, host);
    for (auto _ : state) {
        state.PauseTiming();
        preferences.open(PreferencesOpener::ItemList);
        runningOrderFrm *window = preferences.window();
        state.ResumeTiming();
        window->Command3_Click();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_PreferencesOk)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// OK without the list's redraw: the apply step and the save.
void BM_PreferencesApply(benchmark::State &state)
{
    QTemporaryDir dir;
    RirareProcess process = largeProcess(dir.path() + QLatin1Char('/'));
    tallix::rirare::testing::RecordingPreferencesHost host;
    Preferences preferences(process, host);
    preferences.open(PreferencesOpener::ItemList);
    runningOrderFrm *window = preferences.window();
    for (auto _ : state)
        benchmark::DoNotOptimize(window->applyChanges());
}
BENCHMARK(BM_PreferencesApply)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The list's part of OK alone: its alphabetic reorder and redraw.
// redraw: true the alphabetic reorder with its recomputation, false the grid's fill alone.
void BM_ItemList(benchmark::State &state, bool redraw)
{
    QTemporaryDir dir;
    RirareProcess process = largeProcess(dir.path() + QLatin1Char('/'));
    xyVote list(process);
    list.resize(1280, 800);
    list.show();
    for (auto _ : state) {
        if (redraw)
            list.listReorderAlpha_Click();
        else
            list.showRiskList();
        QApplication::processEvents();
    }
}
BENCHMARK_CAPTURE(BM_ItemList, redraw, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ItemList, fill, false)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Every item text of the large workshop through its 50 look-ups. Aim: under 20 ms.
void BM_ExpandLookUps(benchmark::State &state)
{
    QTemporaryDir dir;
    const RirareProcess process = largeProcess(dir.path() + QLatin1Char('/'));
    for (auto _ : state) {
        for (const RiskItem &item : process.items)
            benchmark::DoNotOptimize(expandLookUps(process, item.text));
    }
}
BENCHMARK(BM_ExpandLookUps)->Unit(benchmark::kMillisecond);

// Answers any unknown word with Ignore (the vocabulary holds none).
class IgnoreAll : public tallix::spell::Corrector
{
public:
    tallix::spell::Decision decide(const tallix::spell::Misspelling &) override { return {}; }
};

// The window's spell check of 500 owners and members, all spelt right. Aim: under 300 ms.
void BM_SpellCheckVocabulary(benchmark::State &state)
{
    QTemporaryDir dir;
    RirareProcess process = largeProcess(dir.path() + QLatin1Char('/'));
    const QStringList words{QStringLiteral("Human"), QStringLiteral("Technology"), QStringLiteral("External"),
        QStringLiteral("Customer"), QStringLiteral("Community")};
    process.ownerTypes = {{QStringLiteral("Risk"), {}}};
    process.rootCauseTypes = {{QStringLiteral("Cause"), {}}};
    for (int i = 0; i < 250; ++i) {
        process.ownerTypes[0].entries.append(words[i % words.size()] + QStringLiteral(" owner"));
        process.rootCauseTypes[0].entries.append(words[(i + 1) % words.size()]);
    }
    process.selectedOwnerList = 0;
    process.selectedSublist = 0;
    tallix::rirare::testing::RecordingPreferencesHost host;
    runningOrderFrm window(process, host);
    IgnoreAll corrector;
    window.setCorrector(&corrector);
    for (auto _ : state)
        window.spellCheck();
}
BENCHMARK(BM_SpellCheckVocabulary)->Unit(benchmark::kMillisecond);

// One check of a typed password against its stored hash. Aim: under 300 ms.
void BM_PasswordCheck(benchmark::State &state)
{
    const QString hash = tallix::crypto::HashPassword(QStringLiteral("SILVER GATE"));
    for (auto _ : state)
        benchmark::DoNotOptimize(tallix::crypto::VerifyPassword(hash, QStringLiteral("SILVER GATE")));
}
BENCHMARK(BM_PasswordCheck)->Unit(benchmark::kMillisecond);

}  // namespace
