// The question import as the presenter meets it: `Columns IMPORT` beside slidehost on the sample
// presentation and the controller; its file dialog, messages and window answered through the desk.

#include "columns/wizard/forms/tests/WizardProcessFixture.h"
#include "formats/GroupFile.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tallix;
using tallix::columns::testing::pictureFolder;
using tallix::columns::wizard::testing::programsOfThisInstall;

namespace {

using ImportProcess = tallix::columns::wizard::testing::WizardProcess;

// The cases of the import file: options of the question and of the answers, a question with one
// answer and one after two empty lines (both dropped), malformed items, a question the wizard
// cannot save (a rate question without its display), a line break inside an answer, twelve
// answers.
QString questionFile()
{
    QString text = QStringLiteral(
        "Which fruit?/o:d:pie;2d;both,v:d:20,c:y,n:Meeting\r\nApples/o:C,d:0;128;0\r\nPears/o:g:Sales\r\nPlums\r\n\r\n"
        "Where next?/o:g:13a,d:fc:255;0;0;layout:w:0.5;layout:lr\r\n"
        "North\r\nSouth\r\nEast\r\nWest\r\nUp\r\nDown\r\nLeft\r\nRight\r\nIn\r\nOut\r\n\r\n"
        "Lonely\r\nOnly one\r\n\r\n\r\n"
        "Dropped\r\nA\r\nB\r\n\r\n"
        "Rate it/o:d:rate:1-5\r\nA\r\nB\r\n\r\n"
        "Two lines/o:n:../up,x,s:0\r\nOne\\ntwo\r\nB/o:d:9;x;9\r\n\r\n"
        "Pick one\r\n");
    for (int i = 1; i <= 12; ++i)
        text += QStringLiteral("Choice %1\r\n").arg(i);
    return text;
}

// Keys that type the text as it stands.
QString literalKeys(const QString &text)
{
    QString keys;
    for (const QChar c : text)
        keys += QStringLiteral("+^%~(){}[]").contains(c) ? QStringLiteral("{") + c + QStringLiteral("}") : QString(c);
    return keys;
}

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
    ASSERT_TRUE(writeWholeFile(path(QStringLiteral("Sales.grp")), QStringLiteral("\"old.tlx\",1\r\n")));
    const QString file = path(QStringLiteral("questions.txt"));
    ASSERT_TRUE(writeWholeFile(file, questionFile()));
    ASSERT_TRUE(m_app.ActiveWindow().View().GotoSlide(1));
    const int slidesBefore = m_app.ActivePresentation().Slides().Count();

    // Columns' questions are windows on the desk.
    qputenv("TALLIX_PROMPTS", "windows");
    const desk::StartResult started = desk::startProgram(QStringLiteral("c:\\tallix\\Columns.exe IMPORT"));
    qunsetenv("TALLIX_PROMPTS");
    ASSERT_TRUE(started.ok) << started.error.toStdString();
    m_columnsPid = started.pid;

    const std::optional<desk::WindowInfo> dialog = columnsWindow(QStringLiteral("Select file to import from"));
    ASSERT_TRUE(dialog.has_value()) << "no file dialog";
    ASSERT_TRUE(desk::sendKeys(dialog->handle, literalKeys(file) + QStringLiteral("{ENTER}")));
    // The items left out, once.
    const std::optional<desk::WindowInfo> problems = columnsWindow(QStringLiteral("tallix Question Import"));
    ASSERT_TRUE(problems.has_value()) << "the items left out were not listed";
    ASSERT_TRUE(desk::sendKeys(problems->handle, QStringLiteral("{ENTER}")));

    const std::optional<desk::WindowInfo> form = columnsWindow(QStringLiteral("Question Import Preview"));
    ASSERT_TRUE(form.has_value()) << "the import window did not come up";
    desk::grabWindow(form->handle).save(pictureFolder() + QStringLiteral("/import-preview-process.png"));
    // "&Import" runs while the key is delivered, so the desk's answer may not wait for it: the
    // windows that follow tell.
    ASSERT_TRUE(waitUntil(
        [&] {
            desk::activateWindow(QStringLiteral("Question Import Preview"));
            const std::optional<desk::WindowInfo> info = desk::windowInfo(form->handle);
            return info && info->enabled;
        },
        10000,
        100))
        << [&] {
               QString all = QStringLiteral("exit %1\n").arg(desk::waitForExit(m_columnsPid, 0).value_or(-999));
               for (const desk::WindowInfo &w : desk::windows())
                   all += QStringLiteral("%1|%2|%3|%4\n").arg(w.program, w.title).arg(w.visible).arg(w.enabled);
               return all.toStdString();
           }();
    desk::sendKeys(form->handle, QStringLiteral("%i"));

    // The group file it would replace, asked once; then what was not imported.
    const std::optional<desk::WindowInfo> groups
        = columnsWindow(QStringLiteral("tallix Question Import"), problems->handle);
    ASSERT_TRUE(groups.has_value()) << "no question about the group files";
    desk::sendKeys(groups->handle, QStringLiteral("%y"));
    const std::optional<desk::WindowInfo> summary = columnsWindow(QStringLiteral("tallix Question Import"), groups->handle);
    ASSERT_TRUE(summary.has_value()) << "no summary of the questions not imported";
    desk::grabWindow(summary->handle).save(pictureFolder() + QStringLiteral("/import-summary-process.png"));
    ASSERT_TRUE(desk::sendKeys(summary->handle, QStringLiteral("{ENTER}")));

    const std::optional<int> exitCode = desk::waitForExit(m_columnsPid, 30000);
    ASSERT_TRUE(exitCode.has_value()) << "Columns did not end after the import";
    EXPECT_EQ(*exitCode, 0);
    EXPECT_TRUE(programsOfThisInstall(QStringLiteral("Columns")).isEmpty());

    // One slide per surviving question that could be saved, in file order after slide 1, each
    // starting its own vote.
    struct Expected
    {
        const char *title;
        const char *voteFile;
    };
    const Expected expected[] = {
        {"Which fruit?", "meeting.tlx"},
        {"Where next?", "Where next.tlx"},
        {"Two lines", "Two lines.tlx"},
        {"Pick one", "Pick one.tlx"},
    };
    const ppt::Presentation presentation = m_app.ActivePresentation();
    ASSERT_EQ(presentation.Slides().Count(), slidesBefore + 4);
    for (int i = 0; i < 4; ++i) {
        const ppt::Slide slide = presentation.Slides().Item(2 + i);
        EXPECT_EQ(slide.Shapes().Title().TextFrame().TextRange().Text(), QString::fromLatin1(expected[i].title));
        EXPECT_EQ(triggerOf(2 + i),
            QStringLiteral("c:\\tallix\\vote.exe ") + QString::fromLatin1(expected[i].voteFile) + QStringLiteral(",Display"));
        EXPECT_TRUE(fileExists(path(QString::fromLatin1(expected[i].voteFile)))) << expected[i].voteFile;
    }
    EXPECT_FALSE(fileExists(path(QStringLiteral("Rate it.tlx"))));
    EXPECT_FALSE(fileExists(path(QStringLiteral("Dropped.tlx"))));
    EXPECT_FALSE(fileExists(QDir(m_talk.path()).filePath(QStringLiteral("../up.tlx"))));

    formats::VoteDefinition meeting;
    ASSERT_TRUE(formats::ReadVoteDefinition(path(QStringLiteral("meeting.tlx")), meeting));
    EXPECT_EQ(meeting.VoteType, 0);
    EXPECT_EQ(meeting.MarksStyle, 2);
    EXPECT_EQ(meeting.VoteKind, formats::vote_kind::CountDown);
    EXPECT_EQ(meeting.CountdownSeconds, 20);
    EXPECT_EQ(meeting.TickDisplay, 2);
    EXPECT_EQ(meeting.CorrectAnswers, QStringLiteral("1"));
    EXPECT_EQ(meeting.AnswerColours[0], 128 * 256);
    const std::optional<formats::KeypadGroup> sales = formats::ReadGroupFile(path(QStringLiteral("sales.grp")));
    ASSERT_TRUE(sales.has_value());
    EXPECT_EQ(sales->VoteFile, QStringLiteral("meeting.tlx"));
    EXPECT_EQ(sales->AnswerValue, 2);

    formats::VoteDefinition where;
    ASSERT_TRUE(formats::ReadVoteDefinition(path(QStringLiteral("Where next.tlx")), where));
    EXPECT_EQ(where.GraphFontColour, 255);
    EXPECT_FLOAT_EQ(where.ChartWidth, 0.5f);
    EXPECT_EQ(where.LayoutTemplate, 1);
    for (const auto &[name, value] : {std::pair{"North.grp", 1}, std::pair{"East.grp", 3}, std::pair{"Out.grp", 10}}) {
        const std::optional<formats::KeypadGroup> g = formats::ReadGroupFile(path(QString::fromLatin1(name)));
        ASSERT_TRUE(g.has_value()) << name;
        EXPECT_EQ(g->VoteFile, QStringLiteral("Where next.tlx"));
        EXPECT_EQ(g->AnswerValue, value);
    }

    // Numbered from 0; the answer's own line break; its malformed colour left out.
    formats::VoteDefinition twoLines;
    ASSERT_TRUE(formats::ReadVoteDefinition(path(QStringLiteral("Two lines.tlx")), twoLines));
    EXPECT_EQ(twoLines.StartFrom, 0);
    const QString answers = presentation.Slides().Item(4).Shapes().Item(2).TextFrame().TextRange().Text();
    EXPECT_TRUE(answers.contains(QStringLiteral("One"))) << answers.toStdString();
    EXPECT_TRUE(answers.contains(QStringLiteral("two"))) << answers.toStdString();

    // Eleven of the twelve answers reach the vote.
    formats::VoteDefinition pick;
    ASSERT_TRUE(formats::ReadVoteDefinition(path(QStringLiteral("Pick one.tlx")), pick));
    EXPECT_EQ(pick.AnswerCount, 11);
    tallix::testing::endProgramsOfThisInstall();
}

}  // namespace
