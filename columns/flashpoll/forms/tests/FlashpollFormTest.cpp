// The quick question in this process over a real slidehost with the sample presentation.
#include "columns/flashpoll/forms/FlashpollForm.h"
#include "columns/ColumnsState.h"
#include "columns/NewVote.h"
#include "columns/forms/ColumnsWindows.h"
#include "columns/forms/tests/WindowFixture.h"
#include "common/Files.h"
#include "formats/FlashpollTemplate.h"
#include "formats/TlxFile.h"
#include "platform/ppt/tests/SampleSlideHost.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include <memory>

using namespace tallix;
using namespace tallix::columns;
using namespace tallix::columns::flashpoll;

namespace {

// Adds to the window fixture a quick question form built on demand and a templates folder under
// the install folder. The tests write their templates before open(), since open() runs Form_Load,
// and compare results with the markers in the install folder and the files in m_dir.
class Flashpoll : public columns::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the rest would run on a fixture that was not set up.
        if (HasFatalFailure())
            return;
        SetNewVoteDefaults(state.VoteDefinition);
        templates = formats::FlashpollFolder(state.InstallFolder);
        // The tests look for the vote definitions and group files in m_dir, so it is made the
        // current directory of the whole process.
        QDir::setCurrent(m_dir.path());
    }
    void TearDown() override
    {
        // The form was built on state and on the fixture's links, so it goes before the base class
        // takes its own parts down.
        form.reset();
        WindowFixture::TearDown();
    }

    // A second call in one test builds the new form first, then destroys the old one in the
    // assignment, then runs Form_Load. References from an earlier open() dangle from then on, as
    // do the timers endVoteOn hung on the old form.
    FlashpollForm &open()
    {
        FlashpollForm::Links links = recordingLinks<FlashpollForm::Links>();
        links.voteWaitMs = 20000;
        form = std::make_unique<FlashpollForm>(state, links);
        form->Form_Load();
        return *form;
    }
    // The path is a plain concatenation, so templates has to end with a separator. A failed write
    // ends only this helper: the test is marked as failed but goes on.
    void writeTemplate(const QString &name, const QString &text)
    {
        QDir().mkpath(templates);
        ASSERT_TRUE(writeWholeFile(templates + name, text));
    }
    QLineEdit *answer(int i) const { return form->find<QLineEdit>(QStringLiteral("txt_answer"), i); }
    QTextEdit *question() const { return form->find<QTextEdit>(QStringLiteral("txt_question")); }
    bool marker(const char *name) const
    {
        return fileExists(findFileNoCase(state.InstallFolder, QLatin1String(name)));
    }
    // The show running on slide 1, as when the presenter asks.
    void startShow()
    {
        // Run can return before the show window exists, so the window is polled every 20 ms for up
        // to 10 seconds before its view is used.
        m_app.ActivePresentation().SlideShowSettings().Run();
        ASSERT_TRUE(
            waitUntil([&] { return m_app.ActivePresentation().SlideShowWindow().isValid(); }, 10000, 20));
        m_app.ActivePresentation().SlideShowWindow().View().GotoSlide(1);
    }
    // Needs a running show: unlike the poll in endVoteOn, it doesn't check that the window is
    // valid.
    int showSlide() { return m_app.ActivePresentation().SlideShowWindow().View().Slide().SlideIndex(); }
    // The vote's end as vote reports it, once the show stands on slide.
    void endVoteOn(int slide)
    {
        // Call this after open() and before the step that asks the question: the timer belongs to
        // the form, and it can only fire while that step lets events run. It stops after writing
        // the file, so one call reports one end.
        auto *poll = new QTimer(form.get());
        QObject::connect(poll, &QTimer::timeout, poll, [this, slide, poll] {
            const ppt::SlideShowWindow show = m_app.ActivePresentation().SlideShowWindow();
            if (show.isValid() && show.View().Slide().SlideIndex() == slide) {
                writeWholeFile(state.InstallFolder + QStringLiteral("voteTerminated.txt"),
                    QStringLiteral("\"Vote finished\"\r\n"));
                poll->stop();
            }
        });
        poll->start(50);
    }

    std::unique_ptr<FlashpollForm> form;
    QString templates;
};

TEST_F(Flashpoll, TemplatesAreListedOncePerFileAndLoaded)
{
    writeTemplate(QStringLiteral("Poll.fpq"),
        QStringLiteral("0\r\n2\r\n1. Yes\r\nNo\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\nAgree?\r\n"));
    writeTemplate(QStringLiteral("gen_Poll.fpq"),
        QStringLiteral("1\r\n1\r\nOnly\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\nOther\r\n"));
    writeTemplate(QStringLiteral("GEN_Rapid.fpq"),
        QStringLiteral("1\r\n2\r\nA\r\nB\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\nQ\r\n"));
    writeTemplate(QStringLiteral("Rapid.tlx"), QStringLiteral("x"));
    writeTemplate(QStringLiteral("Upper.FPQ"), QStringLiteral("1\r\n0\r\n"));
    writeTemplate(QStringLiteral("noextension"), QStringLiteral("1\r\n0\r\n"));
    FlashpollForm &f = open();
    EXPECT_TRUE(marker("flashpollactive.txt"));
    QStringList entries;
    for (int i = 0; i < f.lst_templates()->count(); ++i)
        entries << f.lst_templates()->item(i)->text();
    EXPECT_EQ(
        entries, (QStringList{QStringLiteral("Poll"), QStringLiteral("Poll"), QStringLiteral("Rapid  *")}));
    EXPECT_EQ(f.SSTab1()->currentIndex(), 0);

    // Either Poll loads Poll.fpq, answers as they stand.
    f.lst_templates_Click(QStringLiteral("Poll"));
    // The two entries have the same text, so a click can't tell them apart. gen_Poll.fpq would
    // have given "Other" here.
    EXPECT_EQ(question()->toPlainText(), QStringLiteral("Agree?"));
    EXPECT_EQ(answer(0)->text(), QStringLiteral("1. Yes"));
    EXPECT_TRUE(f.isChecked(QStringLiteral("optStart"), 0));
    EXPECT_TRUE(f.find<QPushButton>(QStringLiteral("cmd_finished"))->isEnabled());
    EXPECT_TRUE(f.SSTab1()->isTabEnabled(3));
    // A style sheet beside it closes the options tab.
    f.lst_templates_Click(QStringLiteral("Rapid  *"));
    EXPECT_FALSE(f.SSTab1()->isTabEnabled(3));
    // The style sheet is found under the name without its prefix: GEN_Rapid.fpq goes with
    // Rapid.tlx.
    EXPECT_EQ(f.templateStyleSheet(), templates + QStringLiteral("Rapid.tlx"));
    // A reset forgets it.
    f.Cmd_Clear_Click();
    EXPECT_TRUE(f.templateStyleSheet().isEmpty());
    EXPECT_TRUE(f.SSTab1()->isTabEnabled(3));
    EXPECT_EQ(f.SSTab1()->currentIndex(), 0);
}

// The form is still alive when the marker is checked, so its removal can't depend on the form's
// destructor.
TEST_F(Flashpoll, TheMarkerGoesWithColumnsHoweverItEnds)
{
    open();
    EXPECT_TRUE(marker("flashpollactive.txt"));
    // What every way out runs, a signal too.
    ReleasePowerPoint();
    EXPECT_FALSE(marker("flashpollactive.txt"));
}

TEST_F(Flashpoll, ReadinessAndNumbering)
{
    FlashpollForm &f = open();
    auto *go = f.find<QPushButton>(QStringLiteral("cmd_finished"));
    EXPECT_EQ(f.SSTab1()->currentIndex(), 1);  // no templates
    // Two answers are enough even with empty boxes between them, but without a question the button
    // stays off.
    answer(0)->setText(QStringLiteral("Yes"));
    answer(5)->setText(QStringLiteral("No"));
    EXPECT_FALSE(go->isEnabled());
    f.txt_question_MouseDown();
    EXPECT_TRUE(question()->toPlainText().isEmpty());
    question()->setPlainText(QStringLiteral("Agree?"));
    EXPECT_TRUE(go->isEnabled());
    EXPECT_EQ(f.backColour(QStringLiteral("cmd_finished")), 0x00FF00);

    // Counting from 0 relabels the first box as 0 and brings up box 10, the eleventh. Allowing
    // abstentions goes back to counting from 1, empties box 10 and locks the 0 option until the
    // tick is taken away.
    f.setChecked(QStringLiteral("optStart"), 0, true);
    EXPECT_EQ(f.text(QStringLiteral("lbl_answers"), 0), QStringLiteral("0"));
    EXPECT_TRUE(f.isShown(QStringLiteral("txt_answer"), 10));
    answer(10)->setText(QStringLiteral("Ten"));
    f.setChecked(QStringLiteral("chk_Abstain"), -1, true);
    EXPECT_TRUE(f.isChecked(QStringLiteral("optStart"), 1));
    EXPECT_TRUE(answer(10)->text().isEmpty());
    EXPECT_FALSE(f.isEnabled(QStringLiteral("optStart"), 0));
    EXPECT_TRUE(state.VoteDefinition.AbstainAllowed);
    f.setChecked(QStringLiteral("chk_Abstain"), -1, false);
    EXPECT_TRUE(f.isEnabled(QStringLiteral("optStart"), 0));
}

TEST_F(Flashpoll, GoAsksTheQuestionOnANewLastSlideAndComesBack)
{
    startShow();
    FlashpollForm &f = open();
    // Counted before the question is asked, so the new last slide is number slides + 1.
    const int slides = m_app.ActivePresentation().Slides().Count();
    question()->setPlainText(QStringLiteral("Lunch, now?"));
    answer(0)->setText(QStringLiteral("1. Yes"));
    answer(1)->setText(QStringLiteral("No"));
    answer(4)->setText(QStringLiteral("Later"));
    f.setChecked(QStringLiteral("opt_graph"), 1, true);
    f.setChecked(QStringLiteral("opt_type"), 2, true);
    f.setChecked(QStringLiteral("opt_display"), 2, true);
    f.setChecked(QStringLiteral("chkGroups"), -1, true);
    // The timer has to be running before the click, because cmd_finished_Click returns only after
    // the whole vote: the checks below follow it without waiting.
    endVoteOn(slides + 1);
    f.cmd_finished_Click();

    // The slide: at the end, hidden after the vote, with the question, numbered answers and trigger.
    EXPECT_EQ(m_app.ActivePresentation().Slides().Count(), slides + 1);
    const ppt::Slide slide = m_app.ActivePresentation().Slides().Item(slides + 1);
    // The first answer loses its typed "1." but keeps the blank after it, hence three blanks in
    // "1.   Yes". Boxes 2 and 3 are empty but keep their numbers, since the lines run to the last
    // filled box. Line ends are evened out before comparing.
    EXPECT_EQ(slide.Shapes().Item(1).TextFrame().TextRange().Text(), QStringLiteral("Lunch, now?"));
    EXPECT_EQ(slide.Shapes().Item(2).TextFrame().TextRange().Text().replace(
                  QStringLiteral("\r\n"), QStringLiteral("\r")),
        QStringLiteral("1.   Yes\r2.  No\r3.  \r4.  \r5.  Later"));
    // The comma and the question mark of the question are dropped from the file name. In the
    // command a comma parts the file from the word Display.
    EXPECT_TRUE(slide.Shapes()
                    .Item(QStringLiteral("vote"))
                    .ActionSettings(1)
                    .Run()
                    .endsWith(QStringLiteral("vote.exe FP-Lunch now.tlx,Display")));
    // Office writes true as -1.
    EXPECT_EQ(slide.SlideShowTransition().Hidden(), -1);
    // The show is back on slide 1, the markers say it is over, and Columns ends.
    EXPECT_EQ(showSlide(), 1);
    EXPECT_TRUE(marker("flashpollterminated.txt"));
    EXPECT_FALSE(marker("flashpollactive.txt"));
    EXPECT_EQ(ends, 1);

    formats::VoteDefinition saved;
    ASSERT_TRUE(formats::ReadVoteDefinition(m_dir.filePath(QStringLiteral("FP-Lunch now.tlx")), saved));
    // The count includes the two empty answers in the middle, so "Later" stays number 5. Vote type
    // 9 is what QuickChartKind gives for columns with shape 2, the options set above.
    EXPECT_EQ(saved.AnswerCount, 5);
    EXPECT_EQ(saved.VoteType, 9);
    EXPECT_EQ(saved.MarksStyle, 2);
    EXPECT_TRUE(saved.ShowOptionLabels);
    EXPECT_GT(saved.ChartWidth, 0);
    // One group per answer, none for the empty ones.
    EXPECT_EQ(readWholeFile(m_dir.filePath(QStringLiteral("Yes.grp"))).text,
        QStringLiteral("\"FP-Lunch now.tlx\",\"1\"\r\n"));
    EXPECT_EQ(readWholeFile(m_dir.filePath(QStringLiteral("Later.grp"))).text,
        QStringLiteral("\"FP-Lunch now.tlx\",\"5\"\r\n"));
    EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("*.grp")}).size(), 3);
}

// No end of the vote is prepared here, because the question must be given up before a vote is
// waited for. The slide count, the show's position and the active marker have to be as they were,
// with Columns ended once.
TEST_F(Flashpoll, AVoteDefinitionNotWrittenLeavesNoSlideBehind)
{
    startShow();
    FlashpollForm &f = open();
    const int slides = m_app.ActivePresentation().Slides().Count();
    question()->setPlainText(QStringLiteral("Lunch?"));
    answer(0)->setText(QStringLiteral("Yes"));
    answer(1)->setText(QStringLiteral("No"));
    // A folder where the definition should go: the write fails.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("FP-Lunch.tlx")));
    tallix::testing::ScopedPrompt prompt;
    // Both answers are set up before the click, which shows the boxes while it runs. The stars
    // stand for text that varies, such as the folder before the file name.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The vote could not be saved as *FP-Lunch.tlx*"));
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The vote definition FP-Lunch.tlx was not written."));
    f.cmd_finished_Click();
    ASSERT_EQ(prompt.asked().size(), 2);
    EXPECT_EQ(m_app.ActivePresentation().Slides().Count(), slides);
    EXPECT_EQ(showSlide(), 1);
    EXPECT_FALSE(marker("flashpollactive.txt"));
    EXPECT_EQ(ends, 1);
}

// Three runs share one fixture, so ends counts on from 1 to 3. Each failing run has its own block,
// which drops its prompt answers and its form reference before open() replaces the form.
TEST_F(Flashpoll, AutoCreateAsksANamedTemplateOrEndsWithAMessage)
{
    writeTemplate(QStringLiteral("gen_Poll.fpq"),
        QStringLiteral("1\r\n2\r\nYes\r\nNo\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\nAgree?\r\n"));
    writeTemplate(QStringLiteral("gen_One.fpq"),
        QStringLiteral("1\r\n1\r\nYes\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\nAgree?\r\n"));
    {
        FlashpollForm &f = open();
        tallix::testing::ScopedPrompt prompt;
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Unable to locate template file: Missing"));
        f.AutoCreate(QStringLiteral("Missing"));
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(marker("flashpollactive.txt"));
    }
    {
        FlashpollForm &f = open();
        tallix::testing::ScopedPrompt prompt;
        prompt.answerMsgBox(
            MsgResult::Ok, QStringLiteral("The template One cannot be asked:*Need to create answers"));
        // Template One is found, but its single answer is too few for a question, so the run ends
        // with the reason in its message.
        f.AutoCreate(QStringLiteral("One"));
        EXPECT_EQ(ends, 2);
    }
    startShow();
    const int slides = m_app.ActivePresentation().Slides().Count();
    FlashpollForm &f = open();
    // The timer is hung on the form just opened. AutoCreate then returns only when the vote is
    // over, which lets the checks follow directly.
    endVoteOn(slides + 1);
    f.AutoCreate(QStringLiteral("Poll"));
    EXPECT_EQ(m_app.ActivePresentation().Slides().Count(), slides + 1);
    EXPECT_EQ(f.voteFileName(), QStringLiteral("FP-Agree.tlx"));
    EXPECT_EQ(ends, 3);
}

TEST_F(Flashpoll, PicturesOfTheTabsAndThePopUp)
{
    writeTemplate(QStringLiteral("gen_Poll.fpq"),
        QStringLiteral("1\r\n2\r\nYes\r\nNo\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\nAgree?\r\n"));
    writeTemplate(
        QStringLiteral("Lunch.fpq"), QStringLiteral("1\r\n0\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\n"));
    const QString folder = tallix::testing::pictureFolder(QStringLiteral("flashpoll"));
    FlashpollForm &f = open();
    f.show();
    f.lst_templates_Click(QStringLiteral("Poll"));
    for (int tab = 0; tab < 4; ++tab) {
        f.SSTab1()->setCurrentIndex(tab);
        // Lets the newly chosen page be laid out and painted before it is grabbed.
        QCoreApplication::processEvents();
        const QImage picture = f.grab().toImage();
        EXPECT_FALSE(picture.isNull());
        picture.save(folder + QStringLiteral("/tab-%1.png").arg(tab));
    }
    EXPECT_TRUE(f.find<QPushButton>(QStringLiteral("cmd_finished"))->isEnabled());
    // This turns the same window into the pop-up, so the pictures of the tabs have to be taken
    // before it.
    f.ShowAutoMenu();
    QCoreApplication::processEvents();
    const QImage popUp = f.grab().toImage();
    // Only the list shows, about as wide as its longest entry allows.
    EXPECT_LE(popUp.width(), f.lst_Rapid()->width() + 8);
    popUp.save(folder + QStringLiteral("/rapid-popup.png"));
}

// Only files with the gen_ prefix are listed, without prefix and extension. They come sorted by
// name: Poll is written first but stands second, and Plain is left out.
TEST_F(Flashpoll, TheRapidPopUpListsTheGeneratedTemplates)
{
    writeTemplate(QStringLiteral("gen_Poll.fpq"), QStringLiteral("1\r\n0\r\n"));
    writeTemplate(QStringLiteral("gen_Lunch options.fpq"), QStringLiteral("1\r\n0\r\n"));
    writeTemplate(QStringLiteral("Plain.fpq"), QStringLiteral("1\r\n0\r\n"));
    FlashpollForm &f = open();
    f.ShowAutoMenu();
    QStringList entries;
    for (int i = 0; i < f.lst_Rapid()->count(); ++i)
        entries << f.lst_Rapid()->item(i)->text();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Lunch options"), QStringLiteral("Poll")}));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Flashpoll Rapid"));
    // The list is at least 1800 / 15 = 120 pixels wide, however short its entries are.
    EXPECT_GE(f.lst_Rapid()->width(), 1800 / 15);
    // Esc closes it, which ends Columns.
    f.close();
    EXPECT_EQ(ends, 1);
}

}  // namespace
