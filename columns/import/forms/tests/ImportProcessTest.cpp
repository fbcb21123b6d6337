// The question import as the presenter meets it: `Columns IMPORT` beside slidehost on the sample
// presentation and the controller; its file dialog, messages and window answered through the desk.

#include "columns/import/forms/tests/ImportCases.h"
#include "columns/wizard/forms/tests/WizardProcessFixture.h"
#include "testing/Pictures.h"
#include "testing/SendKeysText.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tallix;
using tallix::columns::wizard::testing::programsOfThisInstall;
using tallix::columns::import::testing::expectImportedCases;
using tallix::columns::import::testing::importCases;
using tallix::columns::import::testing::importedVoteFiles;

namespace {

using ImportProcess = tallix::columns::wizard::testing::WizardProcess;
using tallix::testing::literalKeys;

// Polls the desk for up to 30 seconds, as the window belongs to another process and comes up in
// its own time. Several messages share one title, so notHandle names the one just answered, which
// may still be listed while it closes; 0 leaves none out. Empty when the time runs out, which
// callers must check before using the handle.
std::optional<desk::WindowInfo> columnsWindow(const QString &title, qint64 notHandle = 0)
{
    std::optional<desk::WindowInfo> found;
    waitUntil(
        [&] {
            for (const desk::WindowInfo &w : desk::windows())
                if (w.program == QLatin1String("Columns") && w.title == title && w.visible && w.handle != notHandle)
                    found = w;
            return found.has_value();
        },
        30000,
        50);
    return found;
}

TEST_F(ImportProcess, EveryQuestionOfTheFileBecomesAVotingSlideAndAVoteFile)
{
    // Must be in the folder before Columns starts, or the question about replacing group files
    // would not come and the later steps would wait for it in vain.
    ASSERT_TRUE(writeWholeFile(path(QStringLiteral("Sales.grp")), QStringLiteral("\"old.tlx\",1\r\n")));
    const QString file = path(QStringLiteral("questions.txt"));
    ASSERT_TRUE(writeWholeFile(file, importCases()));
    // The new slides follow the slide being shown, so starting at slide 1 puts them at 2 to 5,
    // where the checks below look for them.
    ASSERT_TRUE(m_app.ActiveWindow().View().GotoSlide(1));
    const int slidesBefore = m_app.ActivePresentation().Slides().Count();

    // Columns' questions are windows on the desk.
    qputenv("TALLIX_PROMPTS", "windows");
    const desk::StartResult started = desk::startProgram(QStringLiteral("c:\\tallix\\Columns.exe IMPORT"));
    // Unset before the assertion, which leaves the test on failure: otherwise the setting would
    // stay on for whatever this process runs next.
    qunsetenv("TALLIX_PROMPTS");
    ASSERT_TRUE(started.ok) << started.error.toStdString();
    m_columnsPid = started.pid;

    const std::optional<desk::WindowInfo> dialog = columnsWindow(QStringLiteral("Select file to import from"));
    ASSERT_TRUE(dialog.has_value()) << "no file dialog";
    // Only the path goes through literalKeys; {ENTER} is added outside it so that it remains a key
    // press.
    ASSERT_TRUE(desk::sendKeys(dialog->handle, literalKeys(file) + QStringLiteral("{ENTER}")));
    // The items left out, once.
    const std::optional<desk::WindowInfo> problems = columnsWindow(QStringLiteral("tallix Question Import"));
    ASSERT_TRUE(problems.has_value()) << "the items left out were not listed";
    ASSERT_TRUE(desk::sendKeys(problems->handle, QStringLiteral("{ENTER}")));

    const std::optional<desk::WindowInfo> form = columnsWindow(QStringLiteral("Question Import Preview"));
    ASSERT_TRUE(form.has_value()) << "the import window did not come up";
    desk::grabWindow(form->handle)
        .save(::tallix::testing::pictureFolder(QStringLiteral("columns"))
            + QStringLiteral("/import-preview-process.png"));
    // "&Import" runs while the key is delivered, so the desk's answer may not wait for it: the
    // windows that follow tell.
    ASSERT_TRUE(waitUntil(
        [&] {
            // The form takes no keys until the message before it has gone, so each round brings it
            // to the front and then looks whether it is enabled.
            desk::activateWindow(QStringLiteral("Question Import Preview"));
            const std::optional<desk::WindowInfo> info = desk::windowInfo(form->handle);
            return info && info->enabled;
        },
        10000,
        100))
        << [&] {
               // Built only when the wait fails: the exit code, -999 while Columns is still
               // running, and then each window on the desk with its program, title, visible and
               // enabled state.
               QString all = QStringLiteral("exit %1\n").arg(desk::waitForExit(m_columnsPid, 0).value_or(-999));
               for (const desk::WindowInfo &w : desk::windows())
                   all += QStringLiteral("%1|%2|%3|%4\n").arg(w.program, w.title).arg(w.visible).arg(w.enabled);
               return all.toStdString();
           }();
    // Alt+I, the shortcut of "&Import"; the result is left unchecked on purpose, as it is for the
    // Alt+Y below.
    desk::sendKeys(form->handle, QStringLiteral("%i"));

    // The group file it would replace, asked once; then what was not imported.
    const std::optional<desk::WindowInfo> groups
        = columnsWindow(QStringLiteral("tallix Question Import"), problems->handle);
    ASSERT_TRUE(groups.has_value()) << "no question about the group files";
    desk::sendKeys(groups->handle, QStringLiteral("%y"));
    const std::optional<desk::WindowInfo> summary = columnsWindow(QStringLiteral("tallix Question Import"), groups->handle);
    ASSERT_TRUE(summary.has_value()) << "no summary of the questions not imported";
    desk::grabWindow(summary->handle)
        .save(::tallix::testing::pictureFolder(QStringLiteral("columns"))
            + QStringLiteral("/import-summary-process.png"));
    ASSERT_TRUE(desk::sendKeys(summary->handle, QStringLiteral("{ENTER}")));

    // Nothing closes the form here: Columns has to end by itself once the summary is answered.
    const std::optional<int> exitCode = desk::waitForExit(m_columnsPid, 30000);
    ASSERT_TRUE(exitCode.has_value()) << "Columns did not end after the import";
    EXPECT_EQ(*exitCode, 0);
    EXPECT_TRUE(programsOfThisInstall(QStringLiteral("Columns")).isEmpty());

    // One slide per surviving question that could be saved, in file order after slide 1, each
    // starting its own vote.
    const QStringList voteFiles = importedVoteFiles();
    // Runs parallel to voteFiles: entry i of both belongs to slide 2 + i. For i = 2 that is slide
    // 4, titled "Two lines", which starts "Two lines.tlx".
    const QStringList titles{QStringLiteral("Which fruit?"), QStringLiteral("Where next?"), QStringLiteral("Two lines"),
        QStringLiteral("Pick one")};
    const ppt::Presentation presentation = m_app.ActivePresentation();
    // Asserted rather than expected, because the loop below reads slides up to number 5.
    ASSERT_EQ(presentation.Slides().Count(), slidesBefore + 4);
    for (int i = 0; i < 4; ++i) {
        const ppt::Slide slide = presentation.Slides().Item(2 + i);
        EXPECT_EQ(slide.Shapes().Title().TextFrame().TextRange().Text(), titles.at(i));
        EXPECT_EQ(triggerOf(2 + i), QStringLiteral("c:\\tallix\\vote.exe ") + voteFiles.at(i) + QStringLiteral(",Display"));
    }
    // The same folder checks as for the import inside the test process, so both ways must leave
    // the same votes and groups.
    expectImportedCases(QDir(m_talk.path()));
    // The answer's own line break.
    const QString answers = presentation.Slides().Item(4).Shapes().Item(2).TextFrame().TextRange().Text();
    EXPECT_TRUE(answers.contains(QStringLiteral("One"))) << answers.toStdString();
    EXPECT_TRUE(answers.contains(QStringLiteral("two"))) << answers.toStdString();
    tallix::testing::endProgramsOfThisInstall();
}

}  // namespace
