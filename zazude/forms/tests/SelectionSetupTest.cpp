/*
 * Drives the vote set-up dialog inside the test process, without a presentation program. The
 * fixture works on a temporary copy of the sample folder and replaces the dialog's links, so that
 * macros, the wait for the show, the layout window and the writing of files become lines in
 * m_calls. Tests press buttons or call their handlers, then compare those lines, the exit count
 * and the state shared with the dialog. Answers to message boxes and to the save window must be
 * queued before the click that needs them. Where the stored result matters, the real writer is
 * used and the file is read back.
 */
#include "common/forms/PowerPointWindows.h"
#include "common/forms/common_save.h"
#include "formats/ZazudeFile.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"
#include "testing/TestEnv.h"
#include "zazude/forms/FormTChartSetup.h"
#include "zazude/forms/ReshowSave.h"
#include "zazude/forms/TemplateDisplay.h"
#include "zazude/forms/VoteSelection.h"
#include "zazude/forms/VoteSetup.h"
#include "zazude/forms/Zazude.h"
#include "zazude/forms/ZazudeModes.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::zazude {
namespace {

using tallix::testing::ScopedPrompt;

// A running show at a fixed place, for the layout windows.
class FixedShow : public LayoutShow
{
public:
    // Away from the screen's origin, so a position that forgets the show's offset comes out wrong.
    QRect rect{100, 50, 800, 600};
    QRect showRect(Zazude &) override { return rect; }
    void place(Zazude &, QWidget *window, double top, double left, double height, double width) override
    {
        // Uses the shared placing code, so windows land by the same arithmetic as over a real
        // show. The order is top, left, height, width, unlike QRect.
        forms::PowerPointWindows::PlaceOnRect(window, rect, top, left, height, width, true);
    }
    // From here on the show always agrees: one show, on the slide that selectedSlideIndex also
    // reports. Failures are set through the fixture's m_showComes and m_startError instead.
    bool attach() override { return true; }
    int slideShowCount() override { return 1; }
    int shownSlide() override { return 2; }
    bool startShow() override { return true; }
    bool gotoSlide(int) override { return true; }
    bool runMacro(const QString &) override { return true; }
    void grabSlideShow(Zazude &) override { }
};

// The definition dialog on a copy of the reshow sample, its presentation program and writer
// replaced by recorders.
class SetupDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here skips the test body but still runs TearDown, where m_form is
        // then null and deleting it does nothing.
        ASSERT_TRUE(m_dir.isValid());
        const QDir sample(tallix::testing::sourceFolder() + QStringLiteral("/samples/reshow"));
        // Tests write definitions into this folder, and one saves over reshow1.rsh; the copy keeps
        // the sample unchanged.
        for (const QString &name : sample.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(sample.filePath(name), m_dir.filePath(name)));
        m_zazude.exitProgram = [this](int) {
            ++m_exits;
        };
        ZazudeState &s = m_zazude.state();
        s.PresentationFolder = m_dir.path();
        s.CommandFileName = QStringLiteral("NULL");
        s.ZazudeVoteEntries = {formats::ZazudeVoteEntry{}};
        s.ZazudeOnFinish = 1;
        s.ZazudeAutoStart = true;
        // Set before the form is created and withdrawn in TearDown, because only the address of a
        // member is handed over.
        setLayoutShow(&m_show);
        m_form = &voteSetupForm(m_zazude);
        VoteSetupLinks &links = m_form->links();
        links.selectedSlideIndex = [] {
            return 2;
        };
        // Records the macro with its first argument, as in "StartShowEdit 2". Only StartShowEdit
        // can be made to fail; other macros report success.
        links.runMacro = [this](const QString &macro, const QVariantList &arguments) {
            m_calls << macro + QLatin1Char(' ') + arguments.value(0).toString();
            return macro == QStringLiteral("StartShowEdit") ? m_startError : ppt::PptError{};
        };
        // Answers at once and ignores the time limit, so the time-out case costs no waiting.
        links.waitForSlideShow = [this](int) {
            return m_showComes;
        };
        links.grabSlideShow = [] {
        };
        links.showLayoutArea = [this] {
            m_calls << QStringLiteral("layout area");
        };
        // Nothing reaches the disk. A text in m_writeError turns the call into a failure that
        // carries this text; an empty one means success.
        links.writeDefinition = [this](const QString &path, QString &error) {
            m_calls << QStringLiteral("write ") + path;
            error = m_writeError;
            return m_writeError.isEmpty();
        };
    }
    void TearDown() override
    {
        // Chart windows go before the form and before m_zazude, whose list holds them.
        for (const auto &w : m_zazude.ChartSetupWindows)
            delete w.data();
        forms::setSaveFormRunner(nullptr);
        // Windows closed with delete-on-close go with the fixture's program.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setLayoutShow(nullptr);
        delete m_form;
    }

    VoteSelection &family() { return m_form->family(); }
    ZazudeState &state() { return m_zazude.state(); }

    // Adds a vote the way a user does, through the list, its handler and the button. Calling it
    // twice with one name gives two entries. The assertions leave only this helper, so a caller
    // goes on after a failure.
    void add(const QString &vote)
    {
        const auto items = family().lst_Questions()->findItems(vote, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty());
        family().lst_Questions()->setCurrentItem(items.first());
        family().lst_Questions_Click();
        family().cmd_Add()->click();
    }

    // Call it after the votes are added, since each slot takes its file name from the vote at the
    // same index; a missing vote would give just ".tlx". The fourth value steps by 0.3, so three
    // charts get 0.05, 0.35 and 0.65.
    void setAreas(int count)
    {
        state().ZazudeChartSlots.resize(count);
        for (int i = 0; i < count; ++i)
            state().ZazudeChartSlots[i] = {state().zazudeVotList.value(i) + QStringLiteral(".tlx"),
                0.3f,
                0.3f,
                0.05f + 0.3f * float(i),
                0.1f};
    }

    // The save-as window answers the typed names in turn (OK), then Cancel.
    void typeNames(const QStringList &names)
    {
        m_names = names;
        // Each opening notes the proposed name before it is overwritten. Cancel after the last
        // name keeps a dialog that asks again after a refusal from looping for ever.
        forms::setSaveFormRunner([this](forms::common_save &form) {
            m_proposed << form.txt_filename()->text();
            if (m_names.isEmpty()) {
                form.CancelButton_Click();
                return;
            }
            form.txt_filename()->setText(m_names.takeFirst());
            form.OKButton_Click();
        });
    }

    // Reads the rows as displayed, so tests can compare the widget with the state behind it.
    QStringList listed(QListWidget *list) const
    {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }

    // Gives forward slashes. Window titles use native separators, so tests convert before
    // comparing with a title.
    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    QTemporaryDir m_dir;
    FixedShow m_show;
    Zazude m_zazude;
    VoteSetup *m_form = nullptr;
    // One list for all the links, so that the order between them, such as write before
    // AddVoteToSlide, is checked as well.
    QStringList m_calls;
    QStringList m_names;
    QStringList m_proposed;
    QString m_writeError;
    // A default value means no error.
    ppt::PptError m_startError;
    bool m_showComes = true;
    int m_exits = 0;
};

TEST_F(SetupDialog, OpensEmptyWithTheLiveDisplayDefaults)
{
    m_form->showDefinition();
    QTabWidget *tabs = m_form->SSTab1();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Zazude"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Live display"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Historic Data"));
    // The historic page and Save both need at least one vote; they open up after the first add
    // below.
    EXPECT_FALSE(tabs->isTabEnabled(2));
    EXPECT_FALSE(m_form->Command1(0)->isEnabled());
    EXPECT_TRUE(m_form->onFinish(1)->isChecked());
    // isHidden reads the widget's own flag. isVisible would also depend on whether the page and
    // the window around it are showing.
    EXPECT_FALSE(m_form->doOnFinishWarning()->isHidden());
    EXPECT_TRUE(m_form->CheckAutoStart()->isChecked());
    EXPECT_TRUE(m_form->CheckShowSummed()->isHidden());
    EXPECT_EQ(m_zazude.ActiveSetupForm.data(), m_form);
    EXPECT_EQ(m_form->findChild<QListWidget *>(QStringLiteral("zazudeVotList")), family().zazudeVotList());

    // click goes through the button's signals, so this checks that the state follows the control
    // and not only the control itself.
    m_form->CheckAutoStart()->click();
    EXPECT_FALSE(state().ZazudeAutoStart);
    m_form->onFinish(0)->click();
    EXPECT_EQ(state().ZazudeOnFinish, 0);
    EXPECT_TRUE(m_form->doOnFinishWarning()->isHidden());

    add(QStringLiteral("q1"));
    EXPECT_TRUE(tabs->isTabEnabled(2));
    EXPECT_TRUE(m_form->Command1(0)->isEnabled());
    // The list on the historic page is filled on entering and emptied on leaving, hence one row
    // and then none.
    tabs->setCurrentIndex(2);
    EXPECT_EQ(family().lstHistoricVotesSelected()->count(), 1);
    tabs->setCurrentIndex(0);
    EXPECT_EQ(family().lstHistoricVotesSelected()->count(), 0);
}

TEST_F(SetupDialog, SaveChecksTheAreasFirst)
{
    ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Please make a selection first"));
    // The handler is called directly because the Save button is disabled without votes, and click
    // on a disabled button does nothing.
    m_form->Command1_Click(0);

    add(QStringLiteral("q1"));
    add(QStringLiteral("q2"));
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Please make sure you have set the Results Display"));
    m_form->Command1_Click(0);
    setAreas(2);
    // A slot of zero size counts as not set. The first area is valid, so the message has to name
    // q2.
    state().ZazudeChartSlots[1] = {QStringLiteral("q2.tlx"), 0, 0, 0, 0};
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Please set the results display area for q2"));
    m_form->Command1_Click(0);
    // All three attempts stopped before the writer and before the trigger.
    EXPECT_TRUE(m_calls.isEmpty());
    EXPECT_EQ(m_exits, 0);
}

TEST_F(SetupDialog, OnOneChartOnlyTheFirstAreaIsNeeded)
{
    // The same vote twice, because the one-chart option is not offered for different votes.
    add(QStringLiteral("q1"));
    add(QStringLiteral("q1"));
    family().chkShowOnOneChart()->click();
    ASSERT_TRUE(state().ShowOnOneChart);
    setAreas(2);
    // The second area is left at zero. Sharing one chart, Save must accept this and fill it from
    // the first.
    state().ZazudeChartSlots[1] = {QStringLiteral("q1.tlx"), 0, 0, 0, 0};
    typeNames({QStringLiteral("result")});
    m_form->Command1_Click(0);
    // The typed "result" gains the extension. The writer gets the full path, while the slide gets
    // the bare name, and only after the write.
    EXPECT_EQ(m_calls, (QStringList{"write " + path("result.rsh"), "AddVoteToSlide result.rsh"}));
    EXPECT_FLOAT_EQ(state().ZazudeChartSlots[1].Width, state().ZazudeChartSlots[0].Width);
    EXPECT_FLOAT_EQ(state().ZazudeChartSlots[1].Left, state().ZazudeChartSlots[0].Left);
    EXPECT_EQ(m_exits, 1);
}

TEST_F(SetupDialog, TypedNamesStayBareNamesOfThePresentationFolder)
{
    add(QStringLiteral("q1"));
    setAreas(1);
    ScopedPrompt prompt;
    // One refusal for each of the first four names, in the same order as in typeNames below. The
    // fifth name passes.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Filename may not contain :"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Filename may not contain /"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Please type a file name without a folder."))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Filename may not contain control characters"));
    typeNames({QStringLiteral("c:bad"),
        QStringLiteral("../up"),
        QStringLiteral(".."),
        QStringLiteral("tab\there"),
        QStringLiteral("Talk.RSH")});
    // The proposal is the file name taken from the window title.
    m_form->setWindowTitle(QDir::toNativeSeparators(path("intro.rsh")));
    m_form->Command1_Click(0);
    // Each refusal opens the save-as window again with the suggestion.
    EXPECT_EQ(m_proposed, QStringList(5, QStringLiteral("intro.rsh")));
    // "Talk.RSH" is kept as typed: the extension is recognised in capitals, and no second one is
    // added.
    EXPECT_EQ(m_calls, (QStringList{"write " + path("Talk.RSH"), "AddVoteToSlide Talk.RSH"}));
    EXPECT_EQ(Dialogues::instance().FSave.FileName, path("Talk.RSH"));
    // The command line's first field is left alone (Close All reads it).
    EXPECT_EQ(state().CommandFileName, QStringLiteral("NULL"));
}

TEST_F(SetupDialog, AFailedOrDeclinedWriteAttachesNothingAndKeepsTheDialog)
{
    add(QStringLiteral("q1"));
    setAreas(1);
    ScopedPrompt prompt;
    // The stars stand for any text, so the box must also pass on the writer's own error.
    prompt.answerMsgBox(
        MsgResult::Ok, QStringLiteral("The reshow definition could not be saved.*disk full*"));
    m_writeError = QStringLiteral("disk full");
    typeNames({QStringLiteral("a")});
    m_form->Command1_Click(0);
    // The write was tried once and no AddVoteToSlide follows, so no slide points to a file that
    // was not written.
    EXPECT_EQ(m_calls, QStringList{"write " + path("a.rsh")});
    EXPECT_EQ(m_exits, 0);

    // Cancel in the save-as window: nothing written.
    m_calls.clear();
    typeNames({});
    m_form->Command1_Click(0);
    EXPECT_TRUE(m_calls.isEmpty());
    EXPECT_EQ(m_exits, 0);
    // The selection survives both attempts, so the user can simply try again.
    EXPECT_EQ(state().zazudeVotList, QStringList{"q1"});
}

TEST_F(SetupDialog, ResultsDisplayStartsTheShowAndOpensTheRightWindows)
{
    ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Please select at least one vote to display first"));
    // With no votes, not even the show is started, as the empty call list shows.
    m_form->Command1_Click(2);
    EXPECT_TRUE(m_calls.isEmpty());

    // Three entries without areas: the layout-area window.
    add(QStringLiteral("q1"));
    add(QStringLiteral("q2"));
    add(QStringLiteral("q1"));
    m_form->Command1_Click(2);
    // The 2 is the slide from selectedSlideIndex. The show must be running before the layout
    // window can be placed over it.
    EXPECT_EQ(m_calls, (QStringList{"StartShowEdit 2", "layout area"}));
    // The slots are already created and named after their votes, although they have no size yet.
    ASSERT_EQ(state().ZazudeChartSlots.size(), 3);
    EXPECT_EQ(state().ZazudeChartSlots.at(1).VoteFile, QStringLiteral("q2.tlx"));
    EXPECT_TRUE(m_zazude.ChartSetupWindows.isEmpty());

    // With the first area set: one window per entry.
    m_calls.clear();
    setAreas(3);
    m_form->Command1_Click(2);
    // The layout window is skipped this time, since there are areas to start from.
    EXPECT_EQ(m_calls, QStringList{"StartShowEdit 2"});
    EXPECT_EQ(m_zazude.ChartSetupWindows.size(), 3);
}

TEST_F(SetupDialog, TheLayoutAreaDividesOneAreaAmongTheCharts)
{
    add(QStringLiteral("q1"));
    add(QStringLiteral("q2"));
    add(QStringLiteral("q1"));
    // Puts the real window in place of the recorder. It still gets its rectangle from FixedShow.
    m_form->links().showLayoutArea = [this] {
        m_form->showLayoutAreaWindow();
    };
    m_form->Command1_Click(2);
    TemplateDisplay *area = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<TemplateDisplay *>(w); t && t->isVisible())
            area = t;
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->showRect(), m_show.rect);
    // Accepts the settings window unchanged. It must be set before Continue, which asks for the
    // settings.
    area->setSettingsAsker([](TemplateSettings &settings) {
        settings.Cmd_Continue_Click();
        return true;
    });
    area->Cmd_Continue_Click();
    ASSERT_EQ(m_zazude.ChartSetupWindows.size(), 3);
    // The slots hold fractions, so left plus width may reach 1 at the right edge. The extra 0.001
    // allows for rounding and is under one pixel of the 800-pixel show.
    for (int i = 0; i < 3; ++i) {
        const formats::ZazudeChartSlot &slot = state().ZazudeChartSlots.at(i);
        EXPECT_GT(slot.Width, 0) << i;
        EXPECT_GT(slot.Height, 0) << i;
        EXPECT_LE(slot.Left + slot.Width, 1.001) << i;
    }
}

TEST_F(SetupDialog, ResultsDisplayLimitAndShowTimeOut)
{
    ScopedPrompt prompt;
    // Ten entries come only from a stored definition.
    state().zazudeVotList = QStringList(10, QStringLiteral("q1"));
    // The list was set behind the dialog's back, so the widgets must be brought into line before
    // anything is clicked.
    family().syncFromState();
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("You may have a maximum 9 items in a reshow"));
    m_form->show();
    m_form->Command1_Click(2);
    EXPECT_TRUE(m_calls.isEmpty());
    EXPECT_TRUE(m_form->isVisible());

    // Removes the ten entries; otherwise the limit would stop the next case before it reached the
    // wait for the show.
    family().cmd_RemoveAll()->click();
    add(QStringLiteral("q1"));
    m_showComes = false;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The slide show did not start. Please try again."));
    m_form->Command1_Click(2);
    // After a time-out the dialog comes back and no chart window is left open.
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_TRUE(m_zazude.ChartSetupWindows.isEmpty());

    // A refused start with no show to fall back on ends Zazude.
    m_showComes = true;
    m_startError = {ppt::kErrRefused, QStringLiteral("refused")};
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Slideshow error, please try again."));
    m_form->Command1_Click(2);
    // A single exit in total: the limit and the time-out did not end the program.
    EXPECT_EQ(m_exits, 1);
}

TEST_F(SetupDialog, LayoutWindowsAreLabelledWithTheirGroups)
{
    state().zazudeVotList = {QStringLiteral("Q1"), QStringLiteral("Q2")};
    family().syncFromState();
    // A filter lists group files between colons, and a lone colon means no group. The label joins
    // vote and groups with commas, so ":Men.grp:Managers.grp:" adds two parts and ":" adds none.
    state().ZazudeGroupFilters = {QStringLiteral(":Men.grp:Managers.grp:"), QStringLiteral(":")};
    EXPECT_EQ(m_form->layoutLabel(0), QStringLiteral("Q1,Men.grp,Managers.grp"));
    EXPECT_EQ(m_form->layoutLabel(1), QStringLiteral("Q2"));

    state().zazudeVotList = {QStringLiteral("Q1"), QStringLiteral("Q1")};
    family().syncFromState();
    state().ZazudeGroupFilters = {QStringLiteral(":Men.grp:"), QStringLiteral(":Women.grp:")};
    state().ShowOnOneChart = true;
    // With one shared chart, the first label gathers the groups of both entries but names the vote
    // once.
    EXPECT_EQ(m_form->layoutLabel(0), QStringLiteral("Q1,Men.grp,Women.grp"));

    state().ShowOnOneChart = false;
    m_form->CheckShowSummed()->setChecked(true);
    // A summed label runs the vote names together and leaves the groups out, although filters are
    // still set.
    EXPECT_EQ(m_form->layoutLabel(0), QStringLiteral("Summed:Q1Q1"));
}

TEST_F(SetupDialog, OpensOnAStoredDefinition)
{
    state().CommandFileName = QStringLiteral("reshow1.rsh");
    OpenReshowSetup(m_zazude);
    // Asking again for the same program returns the same form, so m_form stays valid and opening
    // does not create a second dialog.
    EXPECT_EQ(&voteSetupForm(m_zazude), m_form);
    EXPECT_EQ(m_form->windowTitle(), QDir::toNativeSeparators(path("reshow1.rsh")));
    EXPECT_EQ(state().ZazudeChartCount, 2);
    EXPECT_EQ(listed(family().zazudeVotList()), (QStringList{"q1", "q2"}));
    EXPECT_EQ(state().zazudeVotList, (QStringList{"q1", "q2"}));
    EXPECT_TRUE(m_form->SSTab1()->isTabEnabled(2));
    EXPECT_TRUE(m_form->onFinish(1)->isChecked());
    // The fixture had auto start on, so the unchecked box must come from the stored definition.
    EXPECT_FALSE(m_form->CheckAutoStart()->isChecked());
    // Two different votes: no one-chart option.
    EXPECT_FALSE(family().chkShowOnOneChart()->isEnabled());
    EXPECT_TRUE(m_form->isVisible());
    // Its stored groups come back with the entry.
    family().zazudeVotList()->setCurrentRow(0);
    family().zazudeVotList_Click();
    ASSERT_EQ(family().lst_Groups()->selectedItems().size(), 1);
    EXPECT_EQ(family().lst_Groups()->selectedItems().first()->text(), QStringLiteral("car"));

    // Saved back under its own name: written without a question, then attached by bare name.
    m_form->links().writeDefinition = [this](const QString &target, QString &error) {
        m_calls << QStringLiteral("write ") + target;
        return WriteReshowDefinition(m_zazude, m_form, target, error);
    };
    typeNames({QStringLiteral("reshow1")});
    m_form->Command1_Click(0);
    EXPECT_EQ(m_proposed, QStringList{"reshow1.rsh"});
    EXPECT_EQ(m_calls, (QStringList{"write " + path("reshow1.rsh"), "AddVoteToSlide reshow1.rsh"}));
    formats::ZazudeDefinition back;
    EXPECT_EQ(formats::ReadZazudeFile(path("reshow1.rsh"), back).count, 2);
    // The list shows "car", while the file keeps the group's file name between colons.
    EXPECT_EQ(back.ZazudeGroupFilters.value(0), QStringLiteral(":car.grp:"));
    // Historic sources belong to the second entry and were never touched here, so opening and
    // saving must carry them through.
    ASSERT_EQ(back.ZazudeVoteEntries.value(1).HistoricSources.size(), 1);
    EXPECT_EQ(back.ZazudeVoteEntries.value(1).HistoricSources.at(0).Label, QStringLiteral("Last year"));
}

TEST_F(SetupDialog, AMeetingNameReadsBackAsItWasTyped)
{
    add(QStringLiteral("q2"));
    setAreas(1);
    // The tabs are not switched in this test, so the page is entered by hand to fill its vote
    // list.
    family().enterHistoricPage();
    family().lstHistoricVotesSelected()->setCurrentRow(0);
    family().lstHistoricVotesSelected_Click();
    // The label holds the path of the source file, and FillHistoricLists then offers that file's
    // runs for q2.
    family().lblSourceFile()->setText(path("lastyear.rec"));
    family().FillHistoricLists(QStringLiteral("q2"));
    ASSERT_GE(family().lstHistoricAvailable()->count(), 1);
    family().cmd_History(0)->click();  // nothing selected: nothing added
    family().lstHistoricAvailable()->item(0)->setSelected(true);
    family().cmd_History(0)->click();
    ScopedPrompt prompt;
    // The two F2 presses use up these answers in order. The first name is refused for its quotes:
    // comma, space and letters also occur in the second, which is accepted.
    prompt.answerInput(QStringLiteral("Board, \"A\""))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("A meeting name may not contain*"))
        .answerInput(QStringLiteral("Board, 2025 (A/B)"));
    family().lstHistoricMeetingNames()->setCurrentRow(0);
    family().lstHistoricMeetingNames_KeyDown(VoteSelection::kF2Key);
    family().lstHistoricMeetingNames_KeyDown(VoteSelection::kF2Key);
    QString error;
    ASSERT_TRUE(WriteReshowDefinition(m_zazude, m_form, path("names.rsh"), error)) << error.toStdString();
    formats::ZazudeDefinition back;
    ASSERT_EQ(formats::ReadZazudeFile(path("names.rsh"), back).count, 1);
    ASSERT_EQ(back.ZazudeVoteEntries.value(0).HistoricSources.size(), 1);
    const formats::HistoricSource &source = back.ZazudeVoteEntries.value(0).HistoricSources.at(0);
    EXPECT_EQ(source.Label, QStringLiteral("Board, 2025 (A/B)"));
    // Date and time are compared as well, to show that the comma and slash in the name did not
    // disturb the fields stored with it.
    EXPECT_EQ(source.Date, state().ZazudeVoteEntries.at(0).HistoricSources.at(0).Date);
    EXPECT_EQ(source.Time, state().ZazudeVoteEntries.at(0).HistoricSources.at(0).Time);
    EXPECT_EQ(source.SourceFile, path("lastyear.rec"));
}

// Pictures of the three tabs, for a person to look at; checked only for their structure.
TEST_F(SetupDialog, PicturesOfTheThreeTabs)
{
    add(QStringLiteral("q1"));
    add(QStringLiteral("q2"));
    family().zazudeVotList()->setCurrentRow(0);
    family().zazudeVotList_Click();
    family().lst_Groups()->item(0)->setSelected(true);
    m_form->resize(760, 420);
    // The window is really shown, because the isVisible check below is false for any control in a
    // hidden window.
    m_form->show();
    QApplication::processEvents();
    for (int tab = 0; tab < 3; ++tab) {
        m_form->SSTab1()->setCurrentIndex(tab);
        if (tab == 2) {
            // Chosen after the tab change, because entering the page is what fills this list. Row
            // 1 is q2.
            family().lstHistoricVotesSelected()->setCurrentRow(1);
            family().lstHistoricVotesSelected_Click();
        }
        // Lets layout and painting finish, so that the picture shows the new page and not the one
        // before.
        QApplication::processEvents();
        const QImage picture = m_form->grab().toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_GE(picture.width(), 400);
        EXPECT_GE(picture.height(), 200);
        // The page shows its own controls: the lists and buttons of the tab are on screen.
        const char *visible[] = {"zazudeVotList", "CheckAutoStart", "lstHistoricAvailable"};
        auto *control = m_form->findChild<QWidget *>(QString::fromLatin1(visible[tab]));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isVisible()) << tab;
        EXPECT_TRUE(picture.save(QDir(::tallix::testing::pictureFolder(QStringLiteral("zazude")))
                                     .filePath(QStringLiteral("setup-tab-%1.png").arg(tab))));
    }
    EXPECT_EQ(family().lstHistoricAvailable()->count(), 1);  // q2's run in votes.rec
}

}  // namespace
}  // namespace tallix::zazude
