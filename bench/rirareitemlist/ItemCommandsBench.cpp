// The item list's commands on large lists (aim: under 0.5 s each): the import of a 2,000-line
// file, the paste of 2,000 lines, the open and the save of a 500-item process on nine
// assessments, and a move in a 500-item list.

#include "common/Files.h"
#include "common/forms/Clipboard.h"
#include "common/forms/ScriptedPrompt.h"
#include "rirare/itemlist/forms/tests/ListHostStub.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/store/MtxCodec.h"
#include "bench/rirareitemlist/NineAssessments.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tallix;
using namespace tallix::rirare;

namespace {

// The program saves the process where it is and names nothing.
struct SavingHost : tallix::rirare::testing::ListHostStub
{
    // Keeps a reference, so the process must outlive the host; in ListOfItems it is declared
    // earlier for that reason.
    explicit SavingHost(RirareProcess &saved)
        : process(saved)
    {
    }
    // Writes to the path the process already has, so a save asks no question, and reports whether
    // the file was written.
    bool saveProcess() override { return saveProcessFile(process, process.processPath, {}).ok; }
    RirareProcess &process;
};

// A shown list window with its process, host and scripted answers, shared by all the benchmarks
// here. An import or a paste starts from no items, the others from 500.
struct ListOfItems
{
    explicit ListOfItems(int items)
    {
        folder = dir.path() + QLatin1Char('/');
        makeNineAssessmentProcess(process, folder);
        for (qint16 i = 0; i < items; ++i) {
            RiskItem item;
            item.itemNumber = i;
            item.identifierIndex = i;
            item.text = QStringLiteral("Risk %1 of the plant, with a text of a usual length for a list item").arg(i);
            item.notes = i % 2 ? QStringLiteral("notes") : QString();
            item.selectedForVoting = true;
            item.voteOnAssessment.fill(true);
            process.items.append(item);
            // The item's index goes into the first category as well; the two lists grow together
            // and have to be cut together.
            process.categories[0].members.append(i);
        }
        vote.votesFileFolder = folder;
        list.setWorkshop(&workshop);
        list.setHost(&host);
        list.resize(1920, 1080);
        list.show();
        setPrompt(&answers);
    }
    // Runs before the members are destroyed, so the prompt is unregistered while answers still
    // exists.
    ~ListOfItems() { setPrompt(nullptr); }

    // The separator follows every line, the last one too, so a separator with fields or a second
    // line in it gives each item the same extras.
    static QString lines(int count, const QString &separator)
    {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("Imported risk %1 with a text of a usual length").arg(i) + separator;
        return text;
    }
    // Shortens the items and the members of the first category to one length; cutting only the
    // items would leave members that point past the end.
    void cutTo(qsizetype count)
    {
        process.items.resize(count);
        process.categories[0].members.resize(count);
    }

    QTemporaryDir dir;
    QString folder;
    RirareProcess process;
    VoteData vote;
    Workshop workshop{process, vote, {}};
    SavingHost host{process};
    // Holds the addresses of workshop and host, so it is declared after them and destroyed before
    // them.
    xyVote list{process};
    ScriptedPrompt answers;
};

void BM_ImportOf2000Lines(benchmark::State &bench)
{
    ListOfItems w(0);
    const QString file = w.folder + QStringLiteral("items.txt");
    // Each separator adds a notes line of its own, so the file has 4,000 lines for 2,000 items.
    writeWholeFile(file, ListOfItems::lines(2000, QStringLiteral("\r\nNotes/comments: a note\r\n")));
    for (auto _ : bench) {
        bench.PauseTiming();
        // Each pass imports into an empty list; otherwise the list would grow by 2,000 items a
        // pass and the times with it. The file answer is given anew because each import asks
        // again.
        w.cutTo(0);
        w.answers.answerOpenFile(file);
        bench.ResumeTiming();
        w.list.importMenu_Click();
    }
}
BENCHMARK(BM_ImportOf2000Lines)->Unit(benchmark::kMillisecond);

void BM_PasteOf2000Lines(benchmark::State &bench)
{
    ListOfItems w(0);
    // The tabs make six fields a line: the text, the notes, three empty ones and the short text.
    const QString text = ListOfItems::lines(2000, QStringLiteral("\tnotes\t\t\t\tshort\r\n"));
    // The reader captures text by reference, so the seam is taken out again below before text
    // goes. Copies are dropped, and the system clipboard plays no part.
    forms::setClipboardSeam({[&] { return text; }, [](const QString &) {}});
    for (auto _ : bench) {
        bench.PauseTiming();
        w.cutTo(0);
        bench.ResumeTiming();
        w.list.itemPasteText_Click();
    }
    forms::setClipboardSeam({});
}
BENCHMARK(BM_PasteOf2000Lines)->Unit(benchmark::kMillisecond);

void BM_SaveOf500Items(benchmark::State &bench)
{
    ListOfItems w(500);
    for (auto _ : bench)
        w.list.saveMenu_Click();
}
BENCHMARK(BM_SaveOf500Items)->Unit(benchmark::kMillisecond);

void BM_OpenOf500Items(benchmark::State &bench)
{
    ListOfItems w(500);
    // Writes the file that every pass then opens.
    w.list.saveMenu_Click();
    for (auto _ : bench) {
        bench.PauseTiming();
        w.answers.answerOpenFile(w.process.processPath);
        bench.ResumeTiming();
        w.list.openMenu_Click();
    }
}
BENCHMARK(BM_OpenOf500Items)->Unit(benchmark::kMillisecond);

void BM_MoveIn500Items(benchmark::State &bench)
{
    ListOfItems w(500);
    int direction = 1;
    for (auto _ : bench) {
        // Set again each time because a move can shift the current index. With the direction
        // turning from -1 to 1 and back, the moves stay around the middle and never reach an end
        // of the list.
        w.list.session().currentListIndex = 250;
        w.list.moveItemUpDown(direction = -direction);
    }
}
BENCHMARK(BM_MoveIn500Items)->Unit(benchmark::kMillisecond);

}  // namespace
