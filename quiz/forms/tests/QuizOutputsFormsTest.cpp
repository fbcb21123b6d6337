// PRINT, EXPORT and PARTSETUP of the program module in this process, over the real presentation
// program and controller showing the quiz sample.

#include "common/ErrorReport.h"
#include "common/Files.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Wait.h"
#include "platform/workbook/CellRange.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"
#include "quiz/QuizPrintout.h"
#include "quiz/forms/Quiz.h"
#include "quiz/forms/QuizOutputs.h"
#include "quiz/forms/tests/QuizSuite.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace tallix::quiz {
namespace {

using namespace tallix::quiz::testing;

// Runs Quiz::QuizMain inside the test process with the PRINT, EXPORT and PARTSETUP command lines
// and checks the files they leave. A test starts the slide show and the controller, queues the
// answers to the dialogs it expects, and only then calls QuizMain, because the questions are asked
// while that call runs. The end of the program and the opening of a saved file are replaced by
// hooks that record the call, so the test goes on and can inspect both. expectGivenBack then
// checks that the presentation is usable again. The ParticipantWorkbook tests at the end need no
// presentation: they call the table and workbook functions directly.
class QuizOutputs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The opener is shared by the whole process, so the previous one is kept here for TearDown
        // to put back. The replacement captures this fixture and must not outlive it.
        m_previousOpener = savedFileOpener();
        // Returning true tells the caller that a program took the file. The opposite answer leads
        // to an extra message, which ExportThatNoProgramOpensSaysSo covers.
        savedFileOpener() = [this](const QString &path) {
            m_opened << path;
            return true;
        };
        // Counting the request instead of ending lets the test go on after QuizMain, and shows a
        // missing or a repeated end as a count other than 1.
        m_quiz.exitProgram = [this](int) { ++m_exits; };
    }
    void TearDown() override { savedFileOpener() = m_previousOpener; }

    // A test that changes the sample sets m_suite.afterCopy before calling this, since the show
    // and the controller work from the sample as it stands once they are started.
    void start()
    {
        ASSERT_TRUE(m_suite.startSlideShow(quiz_slide::Board));
        ASSERT_TRUE(m_suite.startController());
    }
    // The end gave the presentation back and stayed on the slide.
    void expectGivenBack()
    {
        EXPECT_EQ(m_exits, 1);
        // Nothing locked the presentation again on the way out (a progress window closing).
        EXPECT_FALSE(m_quiz.powerPointWindows().holdsWindows());
        // The windows belong to another process, so their release is waited for, up to 30 seconds.
        // The text after << is built only when the check fails, and then lists the titles and
        // handles of the visible slidehost windows that are still disabled.
        EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 30000)) << [] {
            std::string disabled;
            for (const desk::WindowInfo &w : desk::windows())
                if (w.program == QLatin1String("slidehost") && w.visible && !w.enabled)
                    disabled += w.title.toStdString() + " (" + std::to_string(w.handle) + "); ";
            return disabled;
        }();
        // Attaching afresh reads the slide from the running show itself. These three commands must
        // not move the show on, so it still stands on the slide start() opened.
        EXPECT_EQ(ppt::Application::attach().SlideShowWindows().Item(1).View().Slide().SlideIndex(), quiz_slide::Board);
    }
    QString file(const char *name) const { return m_suite.file(QString::fromLatin1(name)); }
    // Returns null when the file cannot be opened, after recording the error as a non-fatal
    // failure, so a caller has to ASSERT the pointer before using it. The caller owns the
    // workbook.
    static std::unique_ptr<workbook::Workbook> open(const QString &path)
    {
        QString error;
        std::unique_ptr<workbook::Workbook> book = workbook::Workbook::Open(path, &error);
        EXPECT_TRUE(book) << error.toStdString();
        return book;
    }

    // Members are destroyed in reverse order: m_quiz goes first, then m_suite, then m_prompt. Keep
    // this order so that the prompt and the processes outlast the Quiz that works with them.
    tallix::testing::ScopedPrompt m_prompt;
    QuizProcesses m_suite;
    Quiz m_quiz;
    int m_exits = 0;
    // The paths handed to the opener, in order. Comparing the whole list also catches a file that
    // was opened twice.
    QStringList m_opened;
    std::function<bool(const QString &)> m_previousOpener;
};

// Horizontal bands of ink: the printed lines that hold text.
int inkBands(const QImage &image)
{
    // A band is counted where it begins, at the step from a blank row to an inked one. Rows blank,
    // ink, ink, blank, ink give 2, and a band that reaches the last row is counted too.
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        // The scan of a row stops at its first dark pixel, since one is enough to make the row
        // inked.
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = tallix::testing::isDarkInk(image.pixel(x, y));
        if (ink && !inBand)
            ++bands;
        inBand = ink;
    }
    return bands;
}

// ---- PRINT ----

TEST_F(QuizOutputs, PrintWritesEveryKeypadsShareIntoTheChosenPdfAndGivesTheShowBack)
{
    start();
    const QString pdf = file("results.pdf");
    // Queued before QuizMain because the print question comes up inside that call. The answer is
    // the PDF to write to.
    m_prompt.answerPrint(pdf);
    m_quiz.QuizMain(QStringLiteral("quiz.quz,PRINT"));
    expectGivenBack();
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.readAll().startsWith("%PDF"));
    printed.copy(tallix::testing::pictureFolder(QStringLiteral("quiz-outputs")) + QStringLiteral("/print.pdf"));

    // The sample's ten keypads, each on a line of its own under the heading, names from the
    // controller.
    const QStringList lines = QuizPrintoutLines(
        TallyQuizPrintout(m_suite.talk.path(), m_quiz.state().Settings.Votes, ValidKeypads::load(QString())),
        m_quiz.state().Names);
    // Two heading lines and a blank one come before the ten keypads, so lines[3] is the first
    // keypad.
    ASSERT_EQ(lines.size(), 3 + 10);
    // The name as the controller's reply gives it, its leading blank included.
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral(" Ann"))) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("/3"))) << lines[3].toStdString();

    // Page 1 as the printer gets it, drawn again for a person to look at.
    QPdfWriter writer(file("again.pdf"));
    // 96 dots per inch is 96 / 0.0254 = 3779.5 dots per metre, hence the 3780 set on the image
    // below. Both have to agree, or fonts sized in points would come out at another scale than the
    // page rectangle.
    writer.setResolution(96);
    // Only the size of the printable area is taken. Its margin offset is dropped because the image
    // starts at its own corner.
    const QRect page(QPoint(0, 0), writer.pageLayout().paintRectPixels(96).size());
    QImage image(page.size(), QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The callback refuses a second page, so a true result means that the lines fitted on the
    // first one.
    EXPECT_TRUE(DrawPrintedLines(painter, page, lines, [] { return false; }));
    painter.end();
    image.save(tallix::testing::pictureFolder(QStringLiteral("quiz-outputs")) + QStringLiteral("/print-page1.png"));
    // Two heading lines, a blank one, ten keypads.
    EXPECT_GE(inkBands(image), 11);
    // Twelve lines carry ink, 2 + 10, as the blank one leaves none. One more or less is allowed,
    // because touching lines merge into one band and a gap within a line splits it into two.
    EXPECT_LE(inkBands(image), 13);
    // Thirteen short lines at normal size end in the upper half of the page. Ink further down
    // would mean that the text was drawn too large or spread out.
    EXPECT_LT(tallix::testing::inkBox(image, image.rect()).bottom(), page.height() / 2);
}

TEST_F(QuizOutputs, PrintedLinesGoOnOverAsManyPagesAsTheyNeed)
{
    QImage image(400, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Starts at 1 because the callback is asked only for the pages after the first.
    int pages = 1;
    const QStringList lines(40, QStringLiteral("12345"));
    // Each further page is drawn over the same image, as only the number of pages matters here.
    // Returning true lets the drawing go on.
    EXPECT_TRUE(DrawPrintedLines(painter, image.rect(), lines, [&] {
        ++pages;
        return true;
    }));
    // Forty lines on four pages of 100 pixels are ten lines a page at ten pixels each. A taller
    // font only raises the number of pages.
    EXPECT_GE(pages, 4);
    // The same lines with the next page refused: the function has to report that it could not
    // finish.
    EXPECT_FALSE(DrawPrintedLines(painter, image.rect(), lines, [] { return false; }));
}

// One way for PRINT to end without a printout: either the dialog is cancelled, or a message comes
// up in its place.
struct PrintEnd
{
    // Becomes part of the test's name through the generator below, so it may hold only letters,
    // digits and underscores.
    const char *name;
    bool deleteResults;
    // The message box text to expect, with * for a part that varies. When it is empty, the test
    // cancels the print dialog instead.
    const char *message;
};

class QuizPrintEnd
    : public QuizOutputs
    , public ::testing::WithParamInterface<PrintEnd>
{
};

TEST_P(QuizPrintEnd, NothingIsPrintedAndTheShowIsGivenBack)
{
    const PrintEnd &c = GetParam();
    // Set before start(), so that votes.rec is already gone from the copied sample when QuizMain
    // looks for the results.
    if (c.deleteResults)
        m_suite.afterCopy = [](const QString &folder) { return QFile::remove(folder + QStringLiteral("/votes.rec")); };
    start();
    // An empty text has the terminating zero as its first character, so "Cancelled" takes the else
    // branch and answers the print dialog with no file. "NoResults" has a text and expects the
    // message box.
    if (*c.message)
        m_prompt.answerMsgBox(MsgResult::Ok, QString::fromLatin1(c.message));
    else
        m_prompt.answerPrint(std::nullopt);
    // Written "Print" here and "PRINT" above: the command has to work in either spelling.
    m_quiz.QuizMain(QStringLiteral("quiz.quz,Print"));
    expectGivenBack();
    EXPECT_TRUE(QDir(m_suite.talk.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Quiz, QuizPrintEnd,
    ::testing::Values(PrintEnd{"Cancelled", false, ""}, PrintEnd{"NoResults", true, "Could not find */votes.rec"}),
    [](const ::testing::TestParamInfo<PrintEnd> &info) { return std::string(info.param.name); });

// ---- EXPORT ----

TEST_F(QuizOutputs, ExportWritesTheQuizRoundsIntoTheChosenWorkbookAndOpensIt)
{
    start();
    const QString saved = file("results.xls");
    m_prompt.answerSaveFile(saved, QStringLiteral("Please choose a name for the results file"));
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Individual Quiz results successfully exported to *results.xls"));
    // Given without a set-up file, while the replace test passes "quiz.quz,Export". Both forms
    // have to reach the export.
    m_quiz.QuizMain(QStringLiteral("EXPORT"));
    expectGivenBack();
    EXPECT_EQ(m_opened, QStringList{saved});
    const std::unique_ptr<workbook::Workbook> book = open(saved);
    ASSERT_TRUE(book);
    workbook::Worksheet &sheet = *book->Worksheets(1);
    // An empty cell gives an invalid QVariant, so the isValid() checks below test for a blank
    // cell.
    auto at = [&](const char *cell) { return sheet.Range(QString::fromLatin1(cell)).Value(); };
    // Row 1 names the round, row 2 its set-up file and row 3 holds the column headings. Keypads
    // follow from row 4, so keypad n is in row n + 3.
    EXPECT_EQ(at("D1"), QVariant(QStringLiteral("Round 1")));
    EXPECT_EQ(at("D2"), QVariant(QStringLiteral("quiz.quz")));
    EXPECT_EQ(at("D3"), QVariant(QStringLiteral("q1.tlx")));
    EXPECT_EQ(at("E3"), QVariant(QStringLiteral("q2.tlx")));
    // q3 ran in the older layout: its column holds no marks.
    EXPECT_EQ(at("F3"), QVariant(QStringLiteral("q3.tlx")));
    EXPECT_FALSE(at("F4").isValid());
    EXPECT_EQ(at("G3"), QVariant(QStringLiteral("Raw Score")));
    EXPECT_EQ(at("H3"), QVariant(QStringLiteral("Weighted Score")));
    EXPECT_EQ(at("A3"), QVariant(QStringLiteral("Keypad / Name")));
    // Trimmed, as the name comes with the leading blank of the controller's reply.
    EXPECT_EQ(at("A4").toString().trimmed(), QStringLiteral("Ann"));
    // Keypad 10 is in row 13 and has no name, so its number stands in the name column. The blank
    // A14 shows that the table ends there.
    EXPECT_EQ(at("A13"), QVariant(QStringLiteral("10")));
    EXPECT_FALSE(at("A14").isValid());
    // Keypad 3: q1 answered 3 (wrong), q2 answered 3 (right, weight 3).
    EXPECT_EQ(at("D6"), QVariant(3.0));
    // A right answer is text with its weight in brackets, while the wrong one in D6 is a plain
    // number.
    EXPECT_EQ(at("E6"), QVariant(QStringLiteral("3 (3)")));
    // Keypad 3 has one right answer, so B6 is 1, and C6 is 3 from the weight of that answer.
    EXPECT_EQ(at("B6"), QVariant(1.0));
    EXPECT_EQ(at("C6"), QVariant(3.0));
}

TEST_F(QuizOutputs, ExportAnsweredNoToTheReplaceQuestionLeavesTheFileAsItWas)
{
    start();
    const QString saved = file("results.xls");
    ASSERT_TRUE(writeWholeFile(saved, QStringLiteral("mine")).ok);
    m_prompt.answerSaveFile(saved);
    m_prompt.answerMsgBox(MsgResult::No, QStringLiteral("*results.xls already exists.\r\n\r\nDo you want to overwrite it?"));
    m_quiz.QuizMain(QStringLiteral("quiz.quz,Export"));
    expectGivenBack();
    EXPECT_EQ(readWholeFile(saved).text, QStringLiteral("mine"));
    EXPECT_TRUE(m_opened.isEmpty());
}

TEST_F(QuizOutputs, ExportThatNoProgramOpensSaysSo)
{
    start();
    // Replaces the recorder set in SetUp, so m_opened stays empty here. TearDown still restores
    // the opener from before the test.
    savedFileOpener() = [](const QString &) { return false; };
    const QString saved = file("results.xls");
    m_prompt.answerSaveFile(saved);
    m_prompt.answerMsgBox(MsgResult::Ok,
        QStringLiteral("The results workbook *results.xls could not be opened: no program is set to open workbooks."));
    // The export still counts as successful: failing to open the workbook adds a message but
    // neither undoes the save nor suppresses this one.
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Individual Quiz results successfully exported to *results.xls"));
    m_quiz.QuizMain(QStringLiteral("EXPORT"));
    expectGivenBack();
    EXPECT_TRUE(fileExists(saved));
}

TEST_F(QuizOutputs, ExportOverAReadOnlyWorkbookLeavesItAndReports)
{
    start();
    // An older log could already hold the text looked for below, so it is removed first.
    QFile::remove(clsError::logPath());
    const QString saved = file("results.xls");
    ASSERT_TRUE(writeWholeFile(saved, QStringLiteral("mine")).ok);
    // 0444: read-only for the superuser too.
    QFile::setPermissions(saved, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    m_prompt.answerSaveFile(saved);
    m_prompt.answerMsgBox(MsgResult::Yes, QStringLiteral("*results.xls already exists.*"));
    m_quiz.QuizMain(QStringLiteral("EXPORT"));
    expectGivenBack();
    EXPECT_EQ(readWholeFile(saved).text, QStringLiteral("mine"));
    // The export must not make the file writable to get its way, even though the overwrite
    // question was answered with Yes.
    EXPECT_FALSE(QFileInfo(saved).permissions() & QFileDevice::WriteOwner);
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_TRUE(readWholeFile(clsError::logPath()).text.contains(QStringLiteral("is read only")));
}

TEST_F(QuizOutputs, ExportSkipsAQuizShapeNamingAFileOutsideTheFolderWithOneNote)
{
    start();
    const ppt::Shapes shapes = ppt::Application::attach().ActivePresentation().Slides().Item(quiz_slide::Board).Shapes();
    // Points the run action of the shape named "quiz" at a set-up file two folders up. The change
    // is made in the open presentation, which is where the export finds its quiz shapes.
    ASSERT_TRUE(shapes.Item(QStringLiteral("quiz")).ActionSettings(1).setRun(
        QStringLiteral("c:\\tallix\\Quiz.exe ../../secret.quz,Display")));
    // The left-out shape is reported first. With it gone no quiz remains, so the second message
    // follows, and no answer for a save dialog is queued.
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("1 quiz shape(s) were left out*"));
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("There are no quiz slides in this presentation.*"));
    m_quiz.QuizMain(QStringLiteral("EXPORT"));
    expectGivenBack();
    EXPECT_TRUE(m_opened.isEmpty());
}

TEST_F(QuizOutputs, ExportThatCannotSaveWritesAnErrorReportAndNoWorkbook)
{
    start();
    QFile::remove(clsError::logPath());
    // The missing folder makes the save itself fail, after the dialog has been answered.
    const QString saved = file("no such folder/results.xls");
    m_prompt.answerSaveFile(saved);
    m_quiz.QuizMain(QStringLiteral("EXPORT"));
    expectGivenBack();
    EXPECT_FALSE(fileExists(saved));
    EXPECT_TRUE(m_opened.isEmpty());
    const QString log = readWholeFile(clsError::logPath()).text;
    EXPECT_TRUE(log.contains(QStringLiteral("Module: exportQuizResults"))) << log.toStdString();
}

// ---- PARTSETUP ----

TEST_F(QuizOutputs, PartSetupMakesTheWorkbookFromTheControllersNamesAndRemovesTheNamesFile)
{
    // The entries are out of keypad order on purpose, and two names are ones a workbook might
    // convert: 007 could lose its zeros and =A1 could become a formula.
    m_suite.afterCopy = [](const QString &folder) {
        return writeWholeFile(folder + QStringLiteral("/names.txt"),
            QStringLiteral("Cleo,3\r\n007,1\r\n=A1,2\r\nJo Smith,8\r\n"))
            .ok;
    };
    start();
    m_quiz.QuizMain(QStringLiteral("PARTSETUP"));
    expectGivenBack();
    const QString saved = file("tallix Participant list.xls");
    EXPECT_EQ(m_opened, QStringList{saved});
    // Once the workbook holds the names, the names file is removed. The tests below show when it
    // has to stay.
    EXPECT_FALSE(fileExists(file("names.txt")));
    const std::unique_ptr<workbook::Workbook> book = open(saved);
    ASSERT_TRUE(book);
    // One row more than the heading and the four participants, so that the blank sixth row proves
    // the end of the table.
    const QList<QVariantList> rows = book->Worksheets(1)->Range(QStringLiteral("A1:C6")).Values();
    // Rows are in keypad order 1, 2, 3, 8, and numbers are stored as text. The names file gives no
    // weighting, and each participant gets 1.
    const QList<QVariantList> expected{
        {QStringLiteral("Keypad"), QStringLiteral("Name"), QStringLiteral("Weighting")},
        // Names as the controller's reply gave them, with their leading blank.
        {QStringLiteral("1"), QStringLiteral(" 007"), QStringLiteral("1")},
        {QStringLiteral("2"), QStringLiteral(" =A1"), QStringLiteral("1")},
        {QStringLiteral("3"), QStringLiteral(" Cleo"), QStringLiteral("1")},
        {QStringLiteral("8"), QStringLiteral(" Jo Smith"), QStringLiteral("1")},
        {QVariant(), QVariant(), QVariant()},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(QuizOutputs, PartSetupOpensAnExistingWorkbookUntouched)
{
    start();
    // Differs in case from the name PARTSETUP writes, so an existing list must be found whatever
    // its case, and opened under its own spelling.
    const QString existing = file("tallix participant LIST.xls");
    {
        // The inner scope releases the workbook before the file is read for comparison.
        std::unique_ptr<workbook::Workbook> mine = workbook::Workbook::Add();
        mine->Worksheets(1)->Range(QStringLiteral("A1")).setText(QStringLiteral("Keypad"));
        mine->Worksheets(1)->Range(QStringLiteral("A1")).Font().setBold(true);
        ASSERT_TRUE(mine->SaveAs(existing));
    }
    // Raw bytes are kept because a rewritten workbook could hold the same cells and still not be
    // the same file.
    const QByteArray before = [&] {
        QFile f(existing);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    m_quiz.QuizMain(QStringLiteral("PartSetup"));
    expectGivenBack();
    EXPECT_EQ(m_opened, QStringList{existing});
    QFile after(existing);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    // No workbook was made from the names file, so it must not be removed.
    EXPECT_TRUE(fileExists(file("names.txt")));
}

// Without a reply the controller's list is not known: the defaults are written and the names
// file stays.
TEST(ParticipantWorkbook, WithoutAReplyTheNamesFileStaysAndTenDefaultsAreWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeWholeFile(dir.path() + QStringLiteral("/names.txt"), QStringLiteral("Ann,1\r\n")).ok);
    // The result is an error text, so nullopt means success. As the second argument, nullopt means
    // that no reply came from the controller.
    EXPECT_EQ(CreateParticipantWorkbook(dir.path(), std::nullopt), std::nullopt);
    EXPECT_TRUE(fileExists(dir.path() + QStringLiteral("/names.txt")));
    QString error;
    const std::unique_ptr<workbook::Workbook> book
        = workbook::Workbook::Open(dir.path() + QStringLiteral("/tallix Participant list.xls"), &error);
    ASSERT_TRUE(book) << error.toStdString();
    // Row 1 is the heading, so row 11 is the tenth participant, whose default name is the keypad
    // number.
    EXPECT_EQ(book->Worksheets(1)->Range(QStringLiteral("B11")).Value(), QVariant(QStringLiteral("10")));
    EXPECT_FALSE(book->Worksheets(1)->Range(QStringLiteral("A12")).Value().isValid());
}

TEST(ParticipantWorkbook, TheTableFollowsTheReply)
{
    // A missing reply and an empty one both lead to the ten defaults. A reply with names sets the
    // number of rows, and its names are taken over with their blanks.
    const struct
    {
        const char *name;
        std::optional<NamesList> reply;
        int rows;
        const char *firstName;
    } cases[] = {
        {"no reply", std::nullopt, 10, "1"},
        {"nobody listed", NamesList{}, 10, "1"},
        // Names as the reply gave them, with their leading blank.
        {"one participant", NamesList{{QStringLiteral(" Solo"), 5, 2}}, 1, " Solo"},
        {"a name's own blanks", NamesList{{QStringLiteral("  Two"), 1, 1}, {QStringLiteral(" B"), 2, 1}}, 2, "  Two"},
    };
    for (const auto &c : cases) {
        const QVector<controller::ParticipantName> table = ParticipantTable(c.reply);
        EXPECT_EQ(table.size(), c.rows) << c.name;
        // value(0) gives a default entry when the table is empty, so a wrong size shows up as a
        // failed check and not as an access out of range.
        EXPECT_EQ(table.value(0).name, QString::fromLatin1(c.firstName)) << c.name;
    }
    EXPECT_EQ(ParticipantTable(NamesList{{QStringLiteral(" Solo"), 5, 2}}).value(0).weighting, 2);
}

TEST(ParticipantWorkbook, AFolderThatCannotBeWrittenIsReported)
{
    // An empty reply still yields the ten default rows, so there is something to save and the
    // failure comes from the folder alone.
    const std::optional<QString> failure = CreateParticipantWorkbook(QStringLiteral("/nonexistent/folder"), NamesList{});
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->startsWith(QStringLiteral("The participant list could not be saved as"))) << failure->toStdString();
}

}  // namespace
}  // namespace tallix::quiz
