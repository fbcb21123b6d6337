/*
 * Checks how a vote file or definition is carried over to the controls of a set-up window.
 * LoaderWindow builds a bare window with the control names the loader looks for and logs clicks;
 * the fixture writes a definition to a temporary file and loads it through a ColumnsState that
 * points at that window's form. A test starts from vote(), changes the fields it is about, loads
 * or applies them, then compares the definition, the control values and the clicks. A ScopedPrompt
 * has to exist before the call that raises its message box.
 */
#include "columns/ColumnsState.h"
#include "columns/forms/Dialogues.h"
#include "columns/forms/SetupForm.h"
#include "columns/forms/SetupLoader.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "testing/ScopedPrompt.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::columns;

namespace {

// A set-up window with the controls the loader sets, named as the editor's (or the wizard's)
// are, each counting its handler.
class LoaderWindow
{
public:
    // Any name but "VoteSetup" gives the wizard's naming: no templateOptionButton array, and
    // chk_CorrectAnswers in place of chkCorrectAnswer. The tests use the same object name to pick
    // their boxes.
    explicit LoaderWindow(const QString &windowName)
        : form(window)
    {
        window.setObjectName(windowName);
        // add() and options() reach this layout through window.layout(), so it must be installed
        // before the first control is added.
        auto *layout = new QVBoxLayout(&window);
        const bool editor = windowName == QLatin1String("VoteSetup");
        options(QStringLiteral("onFinish"), 2);
        options(QStringLiteral("Option3"), 6);
        options(QStringLiteral("sequenceDisplay"), 3);
        options(QStringLiteral("Opt_ChainpollIO"), 2);
        if (editor)
            options(QStringLiteral("templateOptionButton"), 3);
        for (const char *name :
            {"txt_options", "countDownTextBox", "chainpollIterationsText", "txt_ChainpollWinners"})
            add(new QLineEdit, QString::fromLatin1(name));
        for (const char *name : {"CheckAutoStart", "chk_ShowGraphs", "chkChainpollPrevious"})
            add(new QCheckBox, QString::fromLatin1(name));
        const QString correct
            = editor ? QStringLiteral("chkCorrectAnswer") : QStringLiteral("chk_CorrectAnswers");
        for (int i = 0; i <= 10; ++i) {
            add(new QCheckBox, controlName(correct, i));
            add(new QLineEdit, controlName(QStringLiteral("txtWeightedScore"), i));
        }
        auto *bar = new QScrollBar(Qt::Vertical);
        // The range goes first, because a new scroll bar spans 0 to 99 and would cut 300 down to
        // 99; setting the range afterwards would then lift that to 270.
        bar->setRange(270, 360);
        bar->setValue(300);
        add(bar, QStringLiteral("VScroll1"));
        auto *list = new QListWidget;
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        list->addItems({QStringLiteral("q1.tlx"), QStringLiteral("Q2.tlx"), QStringLiteral("q3.tlx")});
        add(list, QStringLiteral("List_ChainpollPrevious"));
        auto *close = new QPushButton;
        add(close, QStringLiteral("cmd_ChainpollPrevious_Close"));
        onClick(close, [this] { clicks.append(QStringLiteral("cmd_ChainpollPrevious_Close")); });
        (void)layout;
    }

    QStringList selectedWinners() const
    {
        QStringList names;
        for (QListWidgetItem *item :
            form.find<QListWidget>(QStringLiteral("List_ChainpollPrevious"))->selectedItems())
            names.append(item->text());
        return names;
    }

    QWidget window;
    SetupForm form;
    QStringList clicks;

private:
    void add(QWidget *w, const QString &name)
    {
        // Lookups go by this name. Adding the control to the layout makes the window its parent,
        // which then deletes it.
        w->setObjectName(name);
        window.layout()->addWidget(w);
    }
    // Each array in a frame of its own, so that its buttons exclude only each other.
    void options(const QString &name, int count)
    {
        auto *frame = new QWidget;
        window.layout()->addWidget(frame);
        auto *inside = new QVBoxLayout(frame);
        for (int i = 0; i < count; ++i) {
            auto *option = new QRadioButton(frame);
            option->setObjectName(controlName(name, i));
            inside->addWidget(option);
            // Name and index are captured by value, since both are gone when the button is
            // clicked. controlName("sequenceDisplay", 1) gives "sequenceDisplay(1)", the text the
            // tests count.
            onClick(option, [this, name, i] { clicks.append(controlName(name, i)); });
        }
    }
};

// Each test has a temporary folder of its own. write() uses one file name throughout, so a loop
// has to load a vote before it writes the next one.
class VoteSetupLoaderTest : public ::testing::Test
{
protected:
    QString write(const formats::VoteDefinition &def)
    {
        const QString path = QDir(m_folder.path()).filePath(QStringLiteral("vote.tlx"));
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. After a failed write the path is still returned and the load goes
        // ahead.
        EXPECT_TRUE(formats::WriteVoteDefinition(path, def).ok);
        return path;
    }
    // A definition that needs no correction: elevation 300 lies within the scroll bar's 270 to
    // 360, and the font has a name and a size. Tests then spoil single fields.
    static formats::VoteDefinition vote(qint16 answers, qint16 startFrom)
    {
        formats::VoteDefinition def;
        def.AnswerCount = answers;
        def.StartFrom = startFrom;
        def.VoteType = 2;
        def.PieElevation = 300;
        def.AnswerColours = formats::DefaultPalette();
        def.GraphFontName = QStringLiteral("Arial");
        def.GraphFontSize = 14;
        def.ShowGraphs = true;
        return def;
    }
    // Loads the file into a fresh definition on the window.
    formats::VoteDefinition load(LoaderWindow &w, const QString &path, bool asStyleSheet = false)
    {
        // The state lives for this call alone and just borrows the form, so the results outlast it
        // in two places: the returned definition and the controls of w.
        ColumnsState state;
        state.CurrentSetupForm = &w.form;
        LoadVoteFileIntoEditor(state, path, asStyleSheet);
        return state.VoteDefinition;
    }

private:
    QTemporaryDir m_folder;
};

TEST_F(VoteSetupLoaderTest, TheAnswerBoxShowsTheLastOptionNumber)
{
    struct Case
    {
        qint16 startFrom;
        const char *shown;
    };
    // The last number is start plus count less one: four answers from 1 end at 4, four from 0 end
    // at 3.
    for (const Case c : {Case{1, "4"}, Case{0, "3"}}) {
        LoaderWindow w(QStringLiteral("VoteSetup"));
        load(w, write(vote(4, c.startFrom)));
        EXPECT_EQ(w.form.text(QStringLiteral("txt_options")), QString::fromLatin1(c.shown)) << c.startFrom;
    }
}

TEST_F(VoteSetupLoaderTest, CorrectAnswersTickTheirBoxesWhateverTheFirstNumber)
{
    for (qint16 startFrom : {qint16(0), qint16(1)}) {
        SCOPED_TRACE(startFrom);
        for (const char *window : {"VoteSetup", "Wizard"}) {
            SCOPED_TRACE(window);
            formats::VoteDefinition def = vote(10, startFrom);
            // Each character is one key: 1, 3, and x for 10. Ten answers from 0 have the keys 0 to
            // 9, yet box 10 is still expected to be ticked.
            def.CorrectAnswers = QStringLiteral("13x");
            LoaderWindow w(QString::fromLatin1(window));
            const QString box = w.window.objectName() == QLatin1String("VoteSetup")
                ? QStringLiteral("chkCorrectAnswer")
                : QStringLiteral("chk_CorrectAnswers");
            // The editor's boxes stand for key values, the wizard's rows for key less start-from.
            const int firstRow = w.window.objectName() == QLatin1String("VoteSetup") ? 0 : startFrom;
            const formats::VoteDefinition read = load(w, write(def));
            EXPECT_EQ(read.CorrectAnswers, QStringLiteral("13x"));
            for (int i = 0; i <= 10; ++i) {
                // With start-from 1 the wizard's row 0 is key 1, so rows 0, 2 and 9 are ticked,
                // while the editor ticks boxes 1, 3 and 10. From 0 the two agree.
                const int key = i + firstRow;
                EXPECT_EQ(w.form.value(box, i), (key == 1 || key == 3 || key == 10) ? 1 : 0) << i;
            }
        }
    }
}

TEST_F(VoteSetupLoaderTest, AsAStyleSheetEverythingButTheCorrectAnswersIsTaken)
{
    formats::VoteDefinition def = vote(4, 1);
    def.CorrectAnswers = QStringLiteral("2");
    def.OnFinish = 1;
    def.AutoStart = true;
    LoaderWindow w(QStringLiteral("VoteSetup"));
    // The last argument loads the file as a style sheet: key 2 must reach neither the definition
    // nor box 2, while OnFinish and AutoStart come through.
    const formats::VoteDefinition read = load(w, write(def), true);
    EXPECT_EQ(read.CorrectAnswers, QString());
    EXPECT_EQ(w.form.value(QStringLiteral("chkCorrectAnswer"), 2), 0);
    EXPECT_EQ(read.OnFinish, 1);
    EXPECT_TRUE(w.form.isChecked(QStringLiteral("onFinish"), 1));
    EXPECT_EQ(w.form.value(QStringLiteral("CheckAutoStart")), 1);
}

TEST_F(VoteSetupLoaderTest, ThePieElevationOutsideTheScrollBarBecomes300)
{
    struct Case
    {
        qint16 stored;
        qint16 loaded;
    };
    // 280 lies inside 270 to 360 and is kept; 250 lies below it, and the fallback is 300 rather
    // than the nearest limit, 270.
    for (const Case c : {Case{280, 280}, Case{250, 300}}) {
        formats::VoteDefinition def = vote(4, 1);
        def.PieElevation = c.stored;
        LoaderWindow w(QStringLiteral("VoteSetup"));
        EXPECT_EQ(load(w, write(def)).PieElevation, c.loaded) << c.stored;
        EXPECT_EQ(w.form.value(QStringLiteral("VScroll1")), c.loaded);
    }
    LoaderWindow w(QStringLiteral("VoteSetup"));
    formats::VoteDefinition def = vote(4, 1);
    def.PieElevation = 400;
    // The upper side, without a file: 400 exceeds 360. The definition is corrected in place, so it
    // agrees with the bar afterwards.
    ApplySettingsToForm(w.form, def);
    EXPECT_EQ(def.PieElevation, 300);
    EXPECT_EQ(w.form.value(QStringLiteral("VScroll1")), 300);
}

// A kind without a button, loaded and then applied as the editor does: one box, a count-up vote.
TEST_F(VoteSetupLoaderTest, AVoteKindWithoutAButtonIsSaidOnceAndBecomesCountUp)
{
    // Option3 has buttons 0 to 5, so 6 is the first number past the end.
    for (const qint16 kind : {qint16(9), qint16(-1), qint16(6)}) {
        SCOPED_TRACE(kind);
        formats::VoteDefinition def = vote(4, 1);
        def.VoteKind = kind;
        LoaderWindow w(QStringLiteral("VoteSetup"));
        tallix::testing::ScopedPrompt prompt;
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Control array element '%1'*").arg(kind));
        formats::VoteDefinition loaded = load(w, write(def));
        // The load has already put CountUp into the definition, so this second pass finds button 0
        // and raises no further box.
        ApplySettingsToForm(w.form, loaded);
        EXPECT_EQ(prompt.asked().size(), 1);
        EXPECT_EQ(loaded.VoteKind, formats::vote_kind::CountUp);
        EXPECT_TRUE(w.form.isChecked(QStringLiteral("Option3"), 0));
    }
}

TEST_F(VoteSetupLoaderTest, PreviousWinnerFilesSelectTheirEntriesWithoutRegardToCase)
{
    formats::VoteDefinition def = vote(4, 1);
    def.VoteKind = formats::vote_kind::Sequence;
    def.SequenceIterations = 2;
    def.PreviousWinnersEnabled = true;
    def.PreviousWinnersMode = 1;
    // The empty first entry selects nothing; "q2.TLX" has to find "Q2.tlx" and "Q3.tlx" has to
    // find "q3.tlx".
    def.PreviousWinnerFiles = {QString(), QStringLiteral("q2.TLX"), QStringLiteral("Q3.tlx")};
    LoaderWindow w(QStringLiteral("VoteSetup"));
    load(w, write(def));
    EXPECT_EQ(w.selectedWinners(), (QStringList{QStringLiteral("Q2.tlx"), QStringLiteral("q3.tlx")}));
    EXPECT_TRUE(w.form.isChecked(QStringLiteral("Opt_ChainpollIO"), 1));
    EXPECT_EQ(w.clicks.count(QStringLiteral("cmd_ChainpollPrevious_Close")), 1);
    EXPECT_EQ(w.form.value(QStringLiteral("chkChainpollPrevious")), 1);
}

TEST_F(VoteSetupLoaderTest, ASequenceVoteRunsItsDisplayHandlerAgainAndTakesItsAnswerCountAsIterations)
{
    formats::VoteDefinition def = vote(4, 1);
    def.VoteKind = formats::vote_kind::Sequence;
    def.SequenceIterations = 0;
    def.SequenceDisplay = 1;
    LoaderWindow w(QStringLiteral("VoteSetup"));
    // Applied straight from memory, so the click counts below come from this one pass. As
    // SequenceIterations is 0, the answer count 4 is written back to the definition and shown in
    // the text box.
    ApplySettingsToForm(w.form, def);
    EXPECT_EQ(def.SequenceIterations, 4);
    EXPECT_EQ(w.form.text(QStringLiteral("chainpollIterationsText")), QStringLiteral("4"));
    // Selected once with the other settings and once more after the list is cleared.
    EXPECT_EQ(w.clicks.count(QStringLiteral("sequenceDisplay(1)")), 2);
    EXPECT_TRUE(w.form.isChecked(QStringLiteral("Option3"), 2));
    // A list never sized passes silently.
    EXPECT_EQ(w.clicks.count(QStringLiteral("cmd_ChainpollPrevious_Close")), 0);
}

TEST_F(VoteSetupLoaderTest, AFontWithoutNameOrSizeLoadsAsArial14IntoTheDefinitionAndTheFontDialog)
{
    for (qint16 type : {qint16(2), qint16(6)}) {
        SCOPED_TRACE(type);
        formats::VoteDefinition def = vote(4, 1);
        def.VoteType = type;
        def.GraphFontName.clear();
        def.GraphFontSize = 0;
        def.GraphFontBold = true;
        def.GraphFontColour = 0x123456;
        // The dialogues are shared and keep their values between passes. A different name is
        // planted so that Arial afterwards must have come from this load.
        Dialogues::instance().FontDialog.FontName = QStringLiteral("Times");
        LoaderWindow w(QStringLiteral("VoteSetup"));
        const formats::VoteDefinition read = load(w, write(def));
        EXPECT_EQ(read.GraphFontName, QStringLiteral("Arial"));
        EXPECT_EQ(read.GraphFontSize, 14);
        const Dialogues &dialogues = Dialogues::instance();
        EXPECT_EQ(dialogues.FontDialog.FontName, QStringLiteral("Arial"));
        EXPECT_EQ(dialogues.FontDialog.FontSize, 14);
        EXPECT_TRUE(dialogues.FontDialog.FontBold);
        EXPECT_EQ(dialogues.ColourDialog.Color, read.GraphFontColour);
    }
}

TEST_F(VoteSetupLoaderTest, AMissingFileChangesNoControl)
{
    LoaderWindow w(QStringLiteral("VoteSetup"));
    ColumnsState state;
    state.CurrentSetupForm = &w.form;
    state.VoteDefinition = vote(4, 1);
    state.VoteDefinition.Options.InvertScale = true;
    LoadVoteFileIntoEditor(state, QStringLiteral("/nonexistent/untitled.tlx"), false);
    EXPECT_TRUE(w.clicks.isEmpty());
    EXPECT_EQ(state.VoteDefinition.AnswerCount, 4);
    EXPECT_FALSE(state.VoteDefinition.Options.InvertScale);  // the chart options start afresh
}

TEST_F(VoteSetupLoaderTest, AnEntryPastAnArrayIsReportedAndTheRestIsStillSet)
{
    LoaderWindow w(QStringLiteral("VoteSetup"));
    formats::VoteDefinition def = vote(4, 1);
    // onFinish has just the buttons 0 and 1. The boxes checked below show that the bad entry
    // doesn't stop other settings.
    def.OnFinish = 5;
    def.AutoStart = true;
    tallix::testing::ScopedPrompt script;
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("*element '5'*onFinish*"));
    ApplySettingsToForm(w.form, def);
    EXPECT_EQ(w.form.value(QStringLiteral("CheckAutoStart")), 1);
    EXPECT_EQ(w.form.value(QStringLiteral("chk_ShowGraphs")), 1);
}

}  // namespace
