// PRINT, EXPORT and PARTSETUP end to end: the real Quiz started with the command lines of
// slidehost's tallix menu, beside slidehost showing the quiz sample and padhost naming its
// participants; its dialogs answered through the desk.

#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/system/Wait.h"
#include "platform/workbook/CellRange.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"
#include "quiz/QuizPrintout.h"
#include "quiz/QuizSetupFile.h"
#include "quiz/QuizSources.h"
#include "quiz/forms/tests/QuizSuite.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::quiz {
namespace {

using namespace tallix::quiz::testing;

// Starts the Quiz program as a process of its own, answers its dialogs with key strokes and checks
// the workbook, the PDF or the names that come out. SetUp prepares the environment before it
// starts any program, because a process gets its copy at the start. A test then calls startQuiz,
// answers the windows it finds with quizWindow, and waits for ended() before it reads the results.
// The process id is shared through m_pid, so that TearDown can stop a Quiz that is still running.
class QuizOutputsProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Whatever the desktop would open a saved workbook with is a stand-in that notes it.
        ASSERT_TRUE(m_bin.isValid());
        // Named like the command that Linux desktops open files with, so that a search along PATH
        // finds this script first. It appends the path it is given to opened.txt and starts
        // nothing.
        const QString opener = m_bin.path() + QStringLiteral("/xdg-open");
        ASSERT_TRUE(writeWholeFile(opener, QStringLiteral("#!/bin/sh\necho \"$1\" >> \"%1/opened.txt\"\n").arg(m_bin.path())).ok);
        // Without the execute permission the search along PATH would pass over the script.
        QFile::setPermissions(opener, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_path = qgetenv("PATH");
        // The folder goes in front so that it wins over an installed xdg-open. The rest of PATH
        // stays, as the script and the other programs still need it.
        qputenv("PATH", m_bin.path().toLocal8Bit() + ':' + m_path);
        ASSERT_TRUE(m_suite.startSlideShow(quiz_slide::Board));
        ASSERT_TRUE(m_suite.startController());
    }
    void TearDown() override
    {
        qputenv("PATH", m_path);
        // An id of 0 means that no Quiz was started. One that does not exit within 100 ms is ended
        // here, so that its windows cannot be taken for those of the next test.
        if (m_pid && !desk::waitForExit(m_pid, 100))
            desk::endProgram(m_pid);
    }

    // Starts Quiz as the menu entry does; windowPrompts: its questions are windows on the desk.
    void startQuiz(const QString &commandLine, bool windowPrompts)
    {
        // Set only around the start: the new process takes its copy of the environment along, and
        // programs started later must not get the setting. It is cleared before the ASSERT, so a
        // failed start does not leave it behind either.
        if (windowPrompts)
            qputenv("TALLIX_PROMPTS", "windows");
        const desk::StartResult started = desk::startProgram(commandLine);
        qunsetenv("TALLIX_PROMPTS");
        ASSERT_TRUE(started.ok) << started.error.toStdString();
        m_pid = started.pid;
    }
    // False when Quiz is still running after 60 seconds, in which case TearDown ends it.
    bool ended() { return desk::waitForExit(m_pid, 60000).has_value(); }

    // Polls every 50 ms for up to 30 seconds and returns nullopt when no such window comes. The
    // program is compared as well as the title, since another program could show the same title.
    std::optional<desk::WindowInfo> quizWindow(const QString &title)
    {
        std::optional<desk::WindowInfo> found;
        waitUntil(
            [&] {
                for (const desk::WindowInfo &w : desk::windows())
                    if (w.program == QLatin1String("Quiz") && w.title == title && w.visible)
                        found = w;
                return found.has_value();
            },
            30000,
            50);
        return found;
    }

    QuizProcesses m_suite;
    QTemporaryDir m_bin;
    QByteArray m_path;
    qint64 m_pid = 0;
};

TEST_F(QuizOutputsProcess, ParticipantListFromTheNamesFileIsWhatTheControllerNamesNext)
{
    startQuiz(QStringLiteral("c:\\tallix\\Quiz.exe PARTSETUP"), false);
    // The files are complete only once the process has ended, so this comes before the checks.
    ASSERT_TRUE(ended());
    EXPECT_TRUE(fileExists(m_suite.file(QStringLiteral("tallix Participant list.xls"))));
    // With names.txt gone, the names asked for below can come only from the workbook.
    EXPECT_FALSE(fileExists(m_suite.file(QStringLiteral("names.txt"))));
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));

    // The controller now reads the workbook: the same participants, each name behind the reply's
    // blank, and no blank added on the way round.
    ControllerLink link;
    ASSERT_TRUE(link.open());
    NamesList names;
    // A request may go out before the controller is ready to answer. The outer wait therefore
    // repeats GetNames for up to 30 seconds, and the inner one gives each request 2 seconds to
    // bring a reply.
    ASSERT_TRUE(waitUntil(
        [&] {
            link.link.linkExecute(QStringLiteral("GetNames"));
            return waitUntil(
                [&] {
                    // Other texts may arrive on the link too, so only those recognised as a names
                    // reply are parsed. as_const keeps the loop from detaching the list.
                    for (const QString &t : std::as_const(link.texts))
                        if (IsNamesReply(t))
                            names = ParseNamesReply(t);
                    return !names.isEmpty();
                },
                2000,
                20);
        },
        30000,
        10));
    // The test does not rely on the order of the reply. The expected lists below are in keypad
    // order.
    SortNamesByKeypad(names);
    // Must be an ASSERT, as the loop below uses the index for both expected lists, which have four
    // entries.
    ASSERT_EQ(names.size(), 4);
    const QStringList expected{
        QStringLiteral(" Ann"), QStringLiteral(" Bob"), QStringLiteral(" Cleo"), QStringLiteral(" Jo Smith")};
    const QList<int> keypads{1, 2, 3, 8};
    for (qsizetype i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i].Name, expected[i]);
        EXPECT_EQ(names[i].Keypad, keypads[i]);
        EXPECT_EQ(names[i].Weighting, 1);
    }
}

TEST_F(QuizOutputsProcess, ExportThroughTheSaveDialogWritesTheRoundsWorkbook)
{
    const QString saved = m_suite.file(QStringLiteral("exported.xls"));
    startQuiz(QStringLiteral("c:\\tallix\\Quiz.exe EXPORT"), true);
    const std::optional<desk::WindowInfo> dialog = quizWindow(QStringLiteral("Please choose a name for the results file"));
    ASSERT_TRUE(dialog.has_value()) << "no save dialog";
    // ^a selects the proposed name, so that the typed path replaces it and is not added to it.
    ASSERT_TRUE(desk::sendKeys(dialog->handle, QStringLiteral("^a") + saved + QStringLiteral("{ENTER}")));
    // Where the desktop opens no workbook (offscreen) the presenter is told first.
    std::optional<desk::WindowInfo> done;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const desk::WindowInfo &w : desk::windows()) {
                if (w.program != QLatin1String("Quiz") || !w.visible)
                    continue;
                // A message titled just "Quiz" is confirmed whenever it is seen, because it would
                // hold up the message waited for. The wait ends only with the window of the longer
                // title, which is compared letter for letter.
                if (w.title == QLatin1String("Quiz"))
                    desk::sendKeys(w.handle, QStringLiteral("{ENTER}"));
                else if (w.title == QLatin1String("tallix Individaul Quiz Export"))
                    done = w;
            }
            return done.has_value();
        },
        60000, 100))
        << "no message of the saved workbook";
    // Quiz waits for this message to be confirmed, so without the key it would not end.
    desk::sendKeys(done->handle, QStringLiteral("{ENTER}"));
    ASSERT_TRUE(ended());
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));

    QString error;
    const std::unique_ptr<workbook::Workbook> book = workbook::Workbook::Open(saved, &error);
    ASSERT_TRUE(book) << error.toStdString();
    workbook::Worksheet &sheet = *book->Worksheets(1);
    EXPECT_EQ(sheet.Range(QStringLiteral("D1")).Value(), QVariant(QStringLiteral("Round 1")));
    EXPECT_EQ(sheet.Range(QStringLiteral("D2")).Value(), QVariant(QStringLiteral("quiz.quz")));
    EXPECT_EQ(sheet.Range(QStringLiteral("G3")).Value(), QVariant(QStringLiteral("Raw Score")));
    // Keypad 3 is in row 6, below the three heading rows. C6 is the weight of its one right
    // answer.
    EXPECT_EQ(sheet.Range(QStringLiteral("A6")).Value().toString().trimmed(), QStringLiteral("Cleo"));
    EXPECT_EQ(sheet.Range(QStringLiteral("C6")).Value(), QVariant(3.0));
}

TEST_F(QuizOutputsProcess, PrintWithoutAPrinterGoesIntoThePdfTheDialogProposes)
{
    // Enter in the dialog would put the results on paper here, so the test is skipped when the
    // machine has a printer.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer: the dialog would print on it";
    startQuiz(QStringLiteral("c:\\tallix\\Quiz.exe quiz.quz,PRINT"), true);
    const std::optional<desk::WindowInfo> dialog = quizWindow(QStringLiteral("Print Quiz Results"));
    ASSERT_TRUE(dialog.has_value()) << "no print dialog";
    // Enter accepts the dialog as it stands, so the file name checked next is the proposed one.
    ASSERT_TRUE(desk::sendKeys(dialog->handle, QStringLiteral("{ENTER}")));
    ASSERT_TRUE(ended());
    const QString pdf = m_suite.file(QStringLiteral("Quiz Results.pdf"));
    ASSERT_TRUE(fileExists(pdf));
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));

    // The printed text, line by line, blanks run together: the heading and the sample's ten
    // keypads with the controller's names.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils) is needed to read the printout";
    QProcess reader;
    // -layout keeps the columns apart with blanks, which the indent check below relies on, and the
    // final - sends the text to standard output.
    reader.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(tallix::testing::hasEnded(reader, 30000));
    // Runs of blanks become one and blank lines are dropped. It is applied to the printed and the
    // expected lines alike, because the widths pdftotext produces are not those of the source
    // lines.
    auto simplified = [](const QStringList &lines) {
        QStringList kept;
        for (const QString &line : lines)
            if (!line.simplified().isEmpty())
                kept << line.simplified();
        return kept;
    };
    // The form feed is a separator too, since pdftotext puts one at the end of a page.
    const QStringList layout
        = QString::fromUtf8(reader.readAllStandardOutput()).split(QRegularExpression(QStringLiteral("[\r\n\f]")));
    const QStringList printed = simplified(layout);
    QuizSettings settings;
    // Reads the same set-up file as Quiz did, so that the expected lines are tallied over the same
    // votes.
    LoadQuizSetup(m_suite.file(QStringLiteral("quiz.quz")), m_suite.talk.path(), settings);
    const NamesList names{{QStringLiteral(" Ann"), 1, 1}, {QStringLiteral(" Bob"), 2, 1}, {QStringLiteral(" Cleo"), 3, 1},
        {QStringLiteral(" Jo Smith"), 8, 1}};
    const QStringList expected = simplified(
        QuizPrintoutLines(TallyQuizPrintout(m_suite.talk.path(), settings.Votes,
                              ValidKeypads::load(m_suite.file(QStringLiteral("valid.kpd")))),
            names));
    // Two heading lines and ten keypads. The blank heading line is dropped by simplified, so this
    // is one less than the 13 lines of QuizPrintoutLines.
    ASSERT_EQ(expected.size(), 2 + 10);
    EXPECT_EQ(printed, expected);

    // Each name keeps the blank of the controller's reply: it stands one place to the right of the
    // keypad numbers printed for the keypads without a name.
    const auto indentOf = [&layout](const QString &start) {
        // Works on the unsimplified lines, where the leading blanks still count. Only a line with
        // a percent sign is accepted, which keeps out other lines that happen to start the same
        // way, and -1 means that none was found.
        for (const QString &line : layout) {
            const qsizetype at = line.indexOf(QRegularExpression(QStringLiteral("\\S")));
            if (at >= 0 && line.mid(at).startsWith(start) && line.contains(QLatin1Char('%')))
                return int(at);
        }
        return -1;
    };
    // Keypad 4 has no name and prints its number, which gives the column to measure from. If the 4
    // stands in column 6, Ann and Jo Smith have to start in column 7.
    const int number = indentOf(QStringLiteral("4 "));
    ASSERT_GE(number, 0) << layout.join(QLatin1Char('\n')).toStdString();
    for (const char *name : {"Ann ", "Jo Smith "})
        EXPECT_EQ(indentOf(QLatin1String(name)), number + 1) << name << "\n" << layout.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace tallix::quiz
