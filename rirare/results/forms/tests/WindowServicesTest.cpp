/*
 * Tests the spelling dialog, the opening of the manual and notes, and the waits for graph windows.
 * Calls that block in an event loop are driven by zero timers set beforehand, which fire once the
 * loop runs. Files meant for the desktop are caught by a URL handler and recorded, so no outside
 * application starts.
 */
#include "rirare/results/forms/DesktopFiles.h"
#include "rirare/results/forms/GraphWaits.h"
#include "rirare/results/forms/SpellDialog.h"

#include "common/Files.h"
#include "testing/QtPrint.h"
#include "testing/ScopedPrompt.h"

#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

// Takes the files the desktop is asked to open.
class OpenedFiles : public QObject
{
    Q_OBJECT
public:
    QStringList paths;
public slots:
    // Qt calls this by its name, given as "open" to setUrlHandler, so it has to remain a slot
    // taking a QUrl.
    void open(const QUrl &url) { paths.append(url.toLocalFile()); }
};

namespace tallix::rirare {
namespace {

QString britishStem()
{
    return spell::findDictionary(spell::systemDictionaryFolders(), QStringLiteral("en_GB"));
}

// Drives the real checker with an en_GB dictionary and stops at once if none can be opened. Each
// timer must be set before check, which does not return until the dialog closes.
TEST(SpellDialogTest, ButtonsAndKeysDecide)
{
    spell::SpellChecker checker;
    ASSERT_TRUE(checker.openDictionary(britishStem()));
    SpellDialog dialog;
    // Change All with a word typed, by mouse.
    QTimer::singleShot(0, &dialog, [&] {
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("txt_ChangeTo"));
        edit->setText(QStringLiteral("the"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmd_ChangeAll")), Qt::LeftButton);
    });
    spell::CheckResult r = checker.check(QStringLiteral("teh plan and teh aim"), dialog);
    // One click settles both occurrences of "teh"; a second dialog would find no timer to answer
    // it.
    EXPECT_EQ(r.text, QStringLiteral("the plan and the aim"));

    // The first suggestion is offered; Enter takes it (Change is the default button).
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("txt_ChangeTo"))->text(), QStringLiteral("likelihood"));
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    r = checker.check(QStringLiteral("liklihood"), dialog);
    EXPECT_EQ(r.text.toLower(), QStringLiteral("likelihood"));

    // Escape cancels.
    QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    r = checker.check(QStringLiteral("xqzt word"), dialog);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.text, QStringLiteral("xqzt word"));
}

class DesktopFilesTest : public ::testing::Test
{
protected:
    // The handler is registered for the whole application and points at this fixture's member, so
    // TearDown has to remove it before opened is destroyed.
    void SetUp() override { QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open"); }
    void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QTemporaryDir dir;
    OpenedFiles opened;
};

TEST_F(DesktopFilesTest, ManualOpensWithTheDesktopOrIsMissed)
{
    // The folder is passed with its trailing slash, as the test itself appends names directly to
    // it.
    const QString install = dir.path() + QLatin1Char('/');
    {
        // The block ends the prepared message box answer before the manual is put in place; the
        // second call should show no message.
        testing::ScopedPrompt answers;
        answers.answerMsgBox(MsgResult::Ok, QStringLiteral("The rirare.html file is not installed."));
        showRirareHelp(install);
    }
    EXPECT_TRUE(opened.paths.isEmpty());
    QDir().mkpath(install + QStringLiteral("manuals"));
    ASSERT_TRUE(writeWholeFile(manualPath(install), QStringLiteral("<html></html>")));
    showRirareHelp(install);
    EXPECT_EQ(opened.paths, QStringList{manualPath(install)});
}

TEST_F(DesktopFilesTest, NotesAreCreatedBesideTheProcess)
{
    RirareProcess process;
    process.resultsFolder = dir.path() + QLatin1Char('/');
    process.processPath = process.resultsFolder + QStringLiteral("risks.mtx");
    const QString notes = process.resultsFolder + QStringLiteral("risks-notes.txt");
    EXPECT_EQ(notesPath(process), notes);
    openNotepad(process);
    EXPECT_TRUE(QFileInfo(notes).isFile());
    EXPECT_EQ(opened.paths, QStringList{notes});
    // Different content goes in so that the second opening proves existing notes are not emptied
    // or created anew.
    ASSERT_TRUE(writeWholeFile(notes, QStringLiteral("kept")));
    openNotepad(process);
    EXPECT_EQ(readWholeFile(notes).text, QStringLiteral("kept"));

    // Notes that are a link are not opened.
    process.processPath = process.resultsFolder + QStringLiteral("other.mtx");
    ASSERT_TRUE(QFile::link(notes, notesPath(process)));
    openNotepad(process);
    // The two openings are those of risks-notes.txt; the link adds none.
    EXPECT_EQ(opened.paths.size(), 2);
}

TEST(GraphWaitsTest, WaitsEndWhenTheGraphCloses)
{
    QWidget cover;
    cover.show();
    QWidget graph;
    int released = 0;
    GraphWaitHooks hooks{&cover, [&] { ++released; }};
    QTimer::singleShot(0, &graph, [&] {
        EXPECT_TRUE(graph.isVisible());
        EXPECT_FALSE(cover.isVisible());
        graph.close();
    });
    // Blocks until the timer closes the graph. Inside the wait the cover is hidden; afterwards it
    // is back and the release hook has run exactly once.
    showRirareGraphAndWait(&graph, hooks);
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(cover.isVisible());

    // Without a graph the wait ends at once and the cover comes back.
    cover.hide();
    showRirareGraphAndWait(nullptr, hooks);
    EXPECT_TRUE(cover.isVisible());

    // A graph deleted while waited for ends the wait too.
    auto *average = new QWidget;
    average->show();
    QTimer::singleShot(0, average, [average] { average->deleteLater(); });
    waitForAverageGraph(average, hooks);
    // Unlike the waits above, this one leaves the cover hidden: it was visible before the call.
    EXPECT_FALSE(cover.isVisible());
}

}  // namespace
}  // namespace tallix::rirare

#include "WindowServicesTest.moc"
