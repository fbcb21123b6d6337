/*
 * These Google Test cases drive the vote type section of the setup editor by setting its controls
 * by name, then read the results back from the shared vote definition, the selected buttons, the
 * enabled tabs and the recorded prompts. One fixture builds a whole editor in a temporary folder,
 * and start() puts it into a known type, kind and history before a test acts. Expected prompts
 * have to be scripted before the click that raises them, because they are answered while the click
 * runs. Table-driven suites cover the kind, type, answer count and entry box rules, and the single
 * tests cover the effects that one choice has on other controls.
 */
#include "columns/forms/VoteTypeSettings.h"
#include "columns/ColumnsState.h"
#include "columns/forms/SetupPreview.h"
#include "columns/forms/VoteSetup.h"
#include "platform/system/Folders.h"
#include "testing/ScopedPrompt.h"

#include <QCheckBox>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using namespace tallix;
using namespace tallix::columns;

namespace {

namespace kind = formats::vote_kind;

// Index 0 is pie, 1 bar, 2 column and 4 donut. No type code uses index 3, and its button is
// expected to stay hidden.
const QString kGraph = QStringLiteral("Option2");
// Index 1 is 3D, 2 cylinder and 3 pyramid. Pie and donut have type codes for indexes 0 and 1 only.
const QString kShape = QStringLiteral("Option6");
// Index 0 is a text vote and 1 a rate vote. These stand alone: types 6 and 7 show no graph or
// shape button beside them.
const QString kTextRate = QStringLiteral("Option5");
// The index of a kind button equals its vote_kind constant, so the tests use the constants as
// indexes.
const QString kKind = QStringLiteral("Option3");

// The graph, shape and Text/Rate buttons that show a type code.
QString buttonsOf(int type)
{
    // The type code is the index, so callers must pass 0 to 14. Type 10, for example, gives
    // "Option2(1) Option6(2)", a cylinder bar. Type 8 is empty because no button stands for it.
    // The order inside each string has to match typeButtons(), since the two are compared as plain
    // text.
    static const char *const kButtons[] = {"Option2(0) Option6(0)",
        "Option2(0) Option6(1)",
        "Option2(2) Option6(0)",
        "Option2(2) Option6(1)",
        "Option2(1) Option6(0)",
        "Option2(1) Option6(1)",
        "Option5(0)",
        "Option5(1)",
        "",
        "Option2(2) Option6(2)",
        "Option2(1) Option6(2)",
        "Option2(1) Option6(3)",
        "Option2(2) Option6(3)",
        "Option2(4) Option6(0)",
        "Option2(4) Option6(1)"};
    return QString::fromLatin1(kButtons[type]);
}

// The editor with the vote type section, plus stand-ins for the few controls of other sections
// that the type and kind choices set, where those sections have not made them.
class VoteTypeSettingsTest : public ::testing::Test
{
protected:
    VoteTypeSettingsTest()
    {
        // The old folder is kept so that the destructor can go back to it. Relative file names
        // used during a test then resolve inside the temporary folder.
        m_oldCurrent = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        state.InstallFolder = installFolder();
        state.PresentationFolder = m_dir.path();
        state.VoteFilePath = QStringLiteral("untitled.tlx");
        editor = std::make_unique<VoteSetup>(state);
        // The three links that would reach PowerPoint are replaced by empty functions, so the
        // tests run without it.
        editor->links().runAddVoteToSlide = [](const QString &) {
        };
        editor->links().releasePowerPointAndEnd = [] {
        };
        editor->links().minimisePowerPoint = [](bool) {
        };
        addStandIns();
        // The stored first number as its button shows it.
        def().StartFrom = form().isChecked(QStringLiteral("startFromOptionButton"), 0) ? 0 : 1;
        types().ReadOptionCount();
        if (auto *groupsOff = form().find<QAbstractButton>(QStringLiteral("cmdGroupsAllOff")))
            QObject::connect(groupsOff, &QAbstractButton::clicked, [this] { ++groupsSwitchedOff; });
    }

    ~VoteTypeSettingsTest() override
    {
        // m_dir is declared after the editor and would otherwise be destroyed before it. Resetting
        // here ends the editor while its folder and the state still exist.
        editor.reset();
        // This file lies in the install folder, so removing the temporary folder would not take it
        // away. The name is appended as it stands, which relies on InstallFolder ending with a
        // separator.
        QFile::remove(state.InstallFolder + QStringLiteral("StyleSheetActive.txt"));
        // Leaves the temporary folder before m_dir deletes it, since some platforms will not
        // remove a folder that is still the current one.
        QDir::setCurrent(m_oldCurrent);
    }

    VoteTypeSettings &types() { return editor->voteTypeSettings(); }
    SetupForm &form() { return *editor; }
    formats::VoteDefinition &def() { return state.VoteDefinition; }
    // Tabs are addressed by position, so inserting or moving a tab changes what the numbers in
    // these tests refer to.
    bool tabEnabled(int tab) { return editor->SSTab1()->isTabEnabled(tab); }
    bool enabled(const QString &name, int index = -1)
    {
        // A missing control counts as disabled. An expectation of false therefore also passes if
        // the name is misspelt.
        auto *w = form().find<QWidget>(name, index);
        return w && !w->testAttribute(Qt::WA_ForceDisabled);  // its own state, not its tab's
    }
    bool shown(const QString &name, int index = -1)
    {
        // isHidden() reports the widget's own flag. isVisible() would also be false whenever a
        // parent is not on screen, which would hide the difference the tests look for.
        auto *w = form().find<QWidget>(name, index);
        return w && !w->isHidden();
    }

    // A vote of this type and kind as a loaded definition leaves it; the questions asked on the
    // way are forgotten.
    void start(int type, int voteKind, int historic = 0)
    {
        // History and kind are reset first because several types are refused with historic data,
        // Sequence or Dynamic. With none of these in force, the type can be set without a prompt.
        def().HistoricCount = 0;
        def().VoteKind = kind::CountUp;
        form().setChecked(kKind, 0, true);
        def().VoteType = qint16(type);
        // Selects the buttons for the type just stored. The wanted kind is set only after this, so
        // a pair that the editor would refuse can still be used as a starting point.
        types().SetGraphTypeButtons();
        def().VoteKind = qint16(voteKind);
        if (auto *button = form().find<QRadioButton>(kKind, voteKind)) {
            // The kind was written to the definition directly, so the button is only made to
            // match. Letting its signal out would run the kind handler and could refuse the pair
            // or change other controls.
            const QSignalBlocker quiet(button);
            button->setChecked(true);
        }
        def().HistoricCount = qint16(historic);
        // In a helper function ASSERT only returns from the helper, so the test itself goes on. In
        // that case askedBefore keeps its earlier value.
        ASSERT_TRUE(script.unexpected().isEmpty());
        // messages() starts from this position, so prompts raised during the setup are not counted
        // against the test.
        askedBefore = script.asked().size();
    }
    QStringList messages() const
    {
        // Collects the texts of the prompts raised since the last start(), in the order they were
        // asked.
        QStringList out;
        for (qsizetype i = askedBefore; i < script.asked().size(); ++i)
            out << script.asked().at(i).text;
        return out;
    }
    // Which buttons of the three type groups are selected, as "Option2(1) Option6(1)".
    QString typeButtons()
    {
        // The counts 5, 4 and 2 cover every index the groups use, and the groups are read in the
        // order graph, shape, Text/Rate. Two buttons left on in one group would both appear in the
        // text and fail the comparison.
        QStringList on;
        for (const auto &[name, count] :
            {std::pair{kGraph, 5}, std::pair{kShape, 4}, std::pair{kTextRate, 2}})
            for (int i = 0; i < count; ++i)
                if (form().isChecked(name, i))
                    on << controlName(name, i);
        return on.join(QLatin1Char(' '));
    }
    // What a refused choice must leave as it was.
    struct Snapshot
    {
        // The refresh count is part of the comparison, so a refused choice may not even redraw the
        // preview. The count of group clicks guards the same way against a handler that acts first
        // and refuses later.
        int type, kind, gradient, refreshes, groupsOff;
        QString buttons, kindButton;
        bool labels, correct2, tick2;
        QList<bool> tabs;
        // The defaulted comparison covers every member, so a field added here is checked for all
        // refusals without further code.
        bool operator==(const Snapshot &) const = default;
    };
    Snapshot snapshot()
    {
        // The values follow the declaration order of the members. The two empty braces hold the
        // places of kindButton and tabs, which the loops below fill in.
        Snapshot s{def().VoteType,
            def().VoteKind,
            def().Options.GradientDirection,
            types().previewRefreshCount(),
            groupsSwitchedOff,
            typeButtons(),
            {},
            form().value(QStringLiteral("chk_displayGraphLabels")) != 0,
            form().value(QStringLiteral("chkCorrectAnswer"), 2) != 0,
            form().isChecked(QStringLiteral("showTick"), 2),
            {}};
        // If more than one kind button were on, the last would win. If none is on, the name stays
        // empty.
        for (int k = 0; k < 6; ++k)
            if (form().isChecked(kKind, k))
                s.kindButton = controlName(kKind, k);
        for (int t = 0; t < 8; ++t)
            s.tabs << tabEnabled(t);
        return s;
    }
    // Ticks a correct answer, shows the tick automatically and the labels: what a refusal keeps.
    void setOtherTabs()
    {
        // These values differ from what an accepted Sequence vote leaves behind, which is no
        // correct answer and tick button 0. A handler that clears them before it refuses is
        // therefore caught by the snapshot.
        form().setChecked(QStringLiteral("chkCorrectAnswer"), 2, true);
        form().setChecked(QStringLiteral("showTick"), 2, true);
        form().setChecked(QStringLiteral("chk_displayGraphLabels"), -1, true);
    }
    void loseFocus(const QString &name)
    {
        // Sending the event straight to the widget runs its focus-out handling at once. It works
        // without an active window and without the widget ever having had the focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(form().find<QWidget>(name), &out);
    }

    // Declared before the editor, so prompts raised while the editor is being built are recorded
    // too. It also outlives the editor.
    tallix::testing::ScopedPrompt script;
    // The definition that the tests read through def() lives in here, and the editor works on this
    // same object.
    ColumnsState state;
    std::unique_ptr<VoteSetup> editor;
    int groupsSwitchedOff = 0;
    // The number of prompts already recorded when start() finished.
    qsizetype askedBefore = 0;

private:
    template<class T> T *standIn(const QString &name, int index, QWidget *parent)
    {
        // A real control takes precedence. Making a second one with the same name would leave it
        // unclear which of the two the editor and the test are using.
        if (form().control(name, index))
            return nullptr;
        auto *w = new T(parent);
        w->setObjectName(controlName(name, index));
        parent->layout()->addWidget(w);
        return w;
    }
    QWidget *holder()
    {
        // The holder belongs to the editor and is deleted with it. Its layout is required, because
        // standIn() adds each widget to the parent's layout.
        auto *w = new QWidget(editor.get());
        new QVBoxLayout(w);
        w->hide();
        return w;
    }
    void addStandIns()
    {
        QWidget *boxes = holder();
        for (const char *name :
            {"chk_displayGraphLabels", "chk_InvertScale", "chk_GraphOutline", "chkChainpollPrevious"})
            standIn<QCheckBox>(QLatin1String(name), -1, boxes);
        // Answer numbers run from 0 to 10, which makes eleven boxes. Number 0 is used only when
        // the numbering starts from 0.
        for (int n = 0; n <= 10; ++n) {
            standIn<QCheckBox>(QStringLiteral("chkCorrectAnswer"), n, boxes);
            standIn<QLineEdit>(QStringLiteral("txtWeightedScore"), n, boxes);
        }
        for (const char *name : {"txt_BarsPerPage", "rankCountTextBox", "chainpollIterationsText"})
            standIn<QLineEdit>(QLatin1String(name), -1, boxes);
        for (const char *name :
            {"frameRankoptions", "Frame13", "fra_FillStyle", "Fra_Graphing", "chainpollIterationsFrame"})
            standIn<QGroupBox>(QLatin1String(name), -1, boxes);
        standIn<QPushButton>(QStringLiteral("cmdGroupsAllOff"), -1, boxes);
        standIn<QScrollBar>(QStringLiteral("VScroll1"), -1, boxes);
        // Radio buttons that share a parent exclude one another in Qt. The tick, display and rank
        // groups therefore get a holder each, or choosing in one group would clear another.
        QWidget *ticks = holder();
        for (int i = 0; i < 3; ++i)
            standIn<QRadioButton>(QStringLiteral("showTick"), i, ticks);
        QWidget *display = holder();
        for (int i = 0; i < 3; ++i)
            standIn<QRadioButton>(QStringLiteral("sequenceDisplay"), i, display);
        QWidget *rank = holder();
        for (int i = 0; i < 2; ++i)
            standIn<QRadioButton>(QStringLiteral("rankOptions"), i, rank);
    }

    QTemporaryDir m_dir;
    QString m_oldCurrent;
};

// --- vote kind ------------------------------------------------------------------------------

struct KindCase
{
    int type;
    int kind;
    int historic;
    // This is the whole message text, used both to script the answer and to check the prompt.
    const char *refusal;  // nullptr: accepted
};

void PrintTo(const KindCase &c, std::ostream *out)
{
    *out << "type " << c.type << " kind " << c.kind << " historic " << c.historic;
}

class KindChoice
    : public VoteTypeSettingsTest
    , public ::testing::WithParamInterface<KindCase>
{
};

// Each case starts from Count Up and clicks one kind button. A refusal has to leave the snapshot
// equal. An accepted kind must keep the type and redraw the preview at least once.
TEST_P(KindChoice, IsRefusedBeforeAnythingChangesOrTakenWhole)
{
    const KindCase c = GetParam();
    start(c.type, kind::CountUp, c.historic);
    setOtherTabs();
    // The answer is queued before the click because the message box is raised inside setChecked().
    if (c.refusal)
        script.answerMsgBox(MsgResult::Ok, QString::fromLatin1(c.refusal));
    // Taken after setOtherTabs(), so the ticks and labels set there belong to what a refusal has
    // to preserve.
    const Snapshot before = snapshot();

    form().setChecked(kKind, c.kind, true);

    if (c.refusal) {
        EXPECT_EQ(messages(), QStringList{QString::fromLatin1(c.refusal)});
        EXPECT_EQ(script.asked().last().style, Msg::OkOnly | Msg::Exclamation);
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(form().isChecked(kKind, 0));
        return;
    }
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(def().VoteKind, c.kind);
    EXPECT_EQ(def().VoteType, c.type);
    EXPECT_GT(types().previewRefreshCount(), before.refreshes);
    // Only Sequence touches the other tabs here: it unticks the correct answer, goes back to tick
    // button 0, clicks the groups-off button once and disables tabs 3 and 7. For the other
    // accepted kinds the same checks prove that nothing of this happened.
    const bool sequence = c.kind == kind::Sequence;
    EXPECT_EQ(form().value(QStringLiteral("chkCorrectAnswer"), 2) != 0, !sequence);
    EXPECT_EQ(form().isChecked(QStringLiteral("showTick"), 0), sequence);
    EXPECT_EQ(groupsSwitchedOff, sequence ? 1 : 0);
    EXPECT_EQ(tabEnabled(3), !sequence);
    EXPECT_EQ(tabEnabled(7), !sequence);
    EXPECT_EQ(shown(QStringLiteral("countDownTimeFrame")), c.kind == kind::CountDown);
}

// Sequence gives one message for all its unsuitable types, while Dynamic has one for pie and donut
// (0, 14) and another for text and rate (6, 7). The historic refusals use types 5 and 3, a bar and
// a column, so that the history alone is the reason. Count Down is accepted even for a pie, a text
// vote and a rate vote with history.
INSTANTIATE_TEST_SUITE_P(VoteTypeSettings, KindChoice,
    ::testing::Values(
        KindCase{0, kind::Sequence, 0, "Sequence vote is not valid for rate, text or pie/donut votes."},
        KindCase{1, kind::Sequence, 0, "Sequence vote is not valid for rate, text or pie/donut votes."},
        KindCase{6, kind::Sequence, 0, "Sequence vote is not valid for rate, text or pie/donut votes."},
        KindCase{7, kind::Sequence, 0, "Sequence vote is not valid for rate, text or pie/donut votes."},
        KindCase{13, kind::Sequence, 0, "Sequence vote is not valid for rate, text or pie/donut votes."},
        KindCase{14, kind::Sequence, 0, "Sequence vote is not valid for rate, text or pie/donut votes."},
        KindCase{5, kind::Sequence, 1, "Sequence vote is not valid when Historic Data is selected."},
        KindCase{0, kind::Dynamic, 0, "Dynamic vote is not available with a pie or donut graph."},
        KindCase{14, kind::Dynamic, 0, "Dynamic vote is not available with a pie or donut graph."},
        KindCase{6, kind::Dynamic, 0, "Dynamic vote is not valid for a rating scale or text vote."},
        KindCase{7, kind::Dynamic, 0, "Dynamic vote is not valid for a rating scale or text vote."},
        KindCase{3, kind::Dynamic, 2, "Dynamic vote is not valid when Historic Data is selected."},
        KindCase{2, kind::Sequence, 0, nullptr}, KindCase{12, kind::Sequence, 0, nullptr},
        KindCase{4, kind::Dynamic, 0, nullptr}, KindCase{0, kind::CountDown, 0, nullptr},
        KindCase{7, kind::CountDown, 1, nullptr}, KindCase{6, kind::CountDown, 0, nullptr}));

// The cases above start from Count Up, where going back to the first button would look right by
// chance. Starting from Count Down shows that the previous kind is the one restored.
TEST_F(VoteTypeSettingsTest, ARefusedKindKeepsTheKindBeforeItAndItsButton)
{
    start(5, kind::CountDown);
    // Only the stored code changes and the buttons still show a bar. The refusal therefore has to
    // come from VoteType and not from the buttons.
    def().VoteType = 0;  // a pie from a loaded definition
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("Dynamic vote is not available*"));
    form().setChecked(kKind, kind::Dynamic, true);
    EXPECT_EQ(def().VoteKind, kind::CountDown);
    EXPECT_TRUE(form().isChecked(kKind, kind::CountDown));
    EXPECT_FALSE(form().isChecked(kKind, kind::Dynamic));
}

TEST_F(VoteTypeSettingsTest, DynamicSwitchesGraphPlottingToInstantAndOff)
{
    start(5, kind::CountUp);
    // Grow is chosen first, so the return to button 0 can only come from picking Dynamic.
    form().setChecked(QStringLiteral("graphPlottingOptionButton"), 1, true);
    form().setChecked(kKind, kind::Dynamic, true);
    EXPECT_TRUE(form().isChecked(QStringLiteral("graphPlottingOptionButton"), 0));
    EXPECT_EQ(def().GraphPlotting, 0);
    EXPECT_FALSE(enabled(QStringLiteral("graphPlottingFrame")));
    EXPECT_FALSE(tabEnabled(6));
}

TEST_F(VoteTypeSettingsTest, CountDownGivesAnEmptyTimeTwentySecondsAndKeepsAnotherTime)
{
    start(5, kind::CountUp);
    // An empty box gets 20 when Count Down is chosen, and the same value has to reach the
    // definition as well as the box.
    form().setText(QStringLiteral("countDownTextBox"), -1, QString());
    form().setChecked(kKind, kind::CountDown, true);
    EXPECT_EQ(form().text(QStringLiteral("countDownTextBox")), QStringLiteral("20"));
    EXPECT_EQ(def().CountdownSeconds, 20);
    EXPECT_TRUE(form()
                    .text(QStringLiteral("countDownLabel"))
                    .startsWith(QStringLiteral("Time in seconds.\r\n\r\nMinimum")));
    EXPECT_TRUE(shown(QStringLiteral("countDownTimeFrame")));

    // The kind has to leave Count Down first, since clicking a button that is already selected
    // would not be a new choice. The second pass then finds 45 in the box and must not replace it
    // with 20.
    form().setChecked(kKind, kind::CountUp, true);
    EXPECT_FALSE(shown(QStringLiteral("countDownTimeFrame")));
    form().setText(QStringLiteral("countDownTextBox"), -1, QStringLiteral("45"));
    form().setChecked(kKind, kind::CountDown, true);
    EXPECT_EQ(form().text(QStringLiteral("countDownTextBox")), QStringLiteral("45"));
}

// --- vote type ------------------------------------------------------------------------------

struct TypeCase
{
    int type;
    int kind;
    int historic;
    // The control array and index of the button to click. For a refusal, expectedType repeats the
    // starting type.
    const char *group;
    int index;
    int expectedType;
    const char *refusal;
};

void PrintTo(const TypeCase &c, std::ostream *out)
{
    *out << "type " << c.type << " kind " << c.kind << " historic " << c.historic << " " << c.group << "("
         << c.index << ")";
}

class TypeChoice
    : public VoteTypeSettingsTest
    , public ::testing::WithParamInterface<TypeCase>
{
};

// Clicks one graph, shape or Text/Rate button and checks the resulting type code. A refusal has to
// give exactly one message and leave the snapshot equal.
TEST_P(TypeChoice, GivesItsTypeOrIsRefusedLeavingEverything)
{
    const TypeCase c = GetParam();
    start(c.type, c.kind, c.historic);
    setOtherTabs();
    if (c.refusal)
        script.answerMsgBox(MsgResult::Ok, QString::fromLatin1(c.refusal));
    const Snapshot before = snapshot();

    form().setChecked(QString::fromLatin1(c.group), c.index, true);

    EXPECT_EQ(def().VoteType, c.expectedType);
    if (c.refusal) {
        EXPECT_EQ(messages(), QStringList{QString::fromLatin1(c.refusal)});
        EXPECT_EQ(script.asked().last().title, QStringLiteral("Style sheet"));
        EXPECT_EQ(snapshot(), before);
        return;
    }
    EXPECT_TRUE(messages().isEmpty());
    // The buttons show the type the handlers worked out.
    EXPECT_EQ(typeButtons(), buttonsOf(c.expectedType));
    // Works the type out again from the buttons alone. An unchanged code proves that the buttons
    // and the definition agree in both directions.
    types().GetVoteTypeFromButtons();
    EXPECT_EQ(def().VoteType, c.expectedType);
}

// Usually the clicked group changes and the other stays: type 5 is Option2(1) Option6(1), so
// clicking Option2(0) gives Option2(0) Option6(1), which is 1. From text or rate, a graph button
// brings shape 1 with it, as 7 with Option2(2) gives 3. The order of choices matters for Dynamic:
// choosing it on a text vote is refused in the kind cases, while choosing text on a Dynamic vote
// is accepted here.
INSTANTIATE_TEST_SUITE_P(VoteTypeSettings, TypeChoice,
    ::testing::Values(
        TypeCase{5, kind::Sequence, 0, "Option2", 0, 5, "Sequence vote is not valid for pie/donut graphs."},
        TypeCase{9, kind::Sequence, 0, "Option2", 4, 9, "Sequence vote is not valid for pie/donut graphs."},
        TypeCase{4, kind::Dynamic, 0, "Option2", 0, 4, "Dynamic vote is not valid for pie/donut graphs."},
        TypeCase{3,
            kind::CountUp,
            1,
            "Option2",
            4,
            3,
            "Pie/Donut graphs are not valid with Historic Data selected."},
        TypeCase{5,
            kind::CountUp,
            1,
            "Option5",
            0,
            5,
            "Text graph is not valid when Historic Votes are selected."},
        TypeCase{5,
            kind::CountDown,
            2,
            "Option5",
            1,
            5,
            "Rate graph is not valid when Historic Votes are selected."},
        TypeCase{3, kind::Sequence, 0, "Option5", 0, 3, "Text vote is not valid for rate votes."},
        TypeCase{3, kind::Sequence, 0, "Option5", 1, 3, "Sequence vote is not valid for rate votes."},
        TypeCase{7, kind::Dynamic, 0, "Option2", 0, 7, "Dynamic vote is not valid for pie/donut graphs."},
        TypeCase{5, kind::CountUp, 0, "Option2", 0, 1, nullptr},  // Pie keeps 3D
        TypeCase{11, kind::CountUp, 0, "Option2", 4, 14, nullptr},  // Donut: Pyramid becomes 3D
        TypeCase{10, kind::CountUp, 0, "Option2", 0, 1, nullptr},  // Pie: Cylinder becomes 3D
        TypeCase{2, kind::CountUp, 0, "Option2", 1, 4, nullptr},
        TypeCase{4, kind::CountUp, 0, "Option6", 3, 11, nullptr},
        TypeCase{2, kind::CountUp, 0, "Option6", 2, 9, nullptr},
        TypeCase{13, kind::CountUp, 0, "Option6", 1, 14, nullptr},
        TypeCase{1, kind::CountUp, 0, "Option6", 0, 0, nullptr},
        TypeCase{7, kind::CountUp, 0, "Option6", 2, 10, nullptr},  // Rate: a shape selects Bar
        TypeCase{7, kind::CountUp, 0, "Option6", 0, 4, nullptr},
        TypeCase{6, kind::CountUp, 0, "Option6", 2, 5, nullptr},  // Text: any shape ends Bar 3D
        TypeCase{6, kind::CountUp, 0, "Option6", 0, 5, nullptr},
        TypeCase{6, kind::CountUp, 0, "Option2", 0, 1, nullptr},  // Text: the graph chosen stays
        TypeCase{6, kind::CountUp, 0, "Option2", 1, 5, nullptr},
        TypeCase{7, kind::CountUp, 0, "Option2", 2, 3, nullptr},
        TypeCase{5, kind::CountUp, 0, "Option5", 0, 6, nullptr},
        TypeCase{13, kind::CountUp, 0, "Option5", 1, 7, nullptr},
        TypeCase{5, kind::Dynamic, 0, "Option5", 0, 6, nullptr},  // allowed with Dynamic
        TypeCase{3, kind::CountUp, 2, "Option6", 0, 2, nullptr}));

// Runs without start(), so it sees the editor just as the constructor leaves it. The last check
// shows that opening a new vote asks nothing.
TEST_F(VoteTypeSettingsTest, ANewVoteOpensAsA3DBarChartCountingUp)
{
    EXPECT_EQ(def().VoteType, 5);
    EXPECT_EQ(typeButtons(), buttonsOf(5));
    EXPECT_TRUE(form().isChecked(kKind, kind::CountUp));
    EXPECT_FALSE(shown(QStringLiteral("countDownTimeFrame")));
    EXPECT_FALSE(shown(QStringLiteral("Option2"), 3));
    EXPECT_FALSE(shown(QStringLiteral("Option3"), kind::Poll));
    EXPECT_TRUE(form().isChecked(QStringLiteral("graphPlottingOptionButton"), 0));
    EXPECT_FALSE(enabled(QStringLiteral("textGrowSpeed")));
    EXPECT_TRUE(tabEnabled(3));
    EXPECT_TRUE(script.asked().isEmpty());
}

TEST_F(VoteTypeSettingsTest, EveryTypeCodeShowsItsButtonsAndReadsBackTheSame)
{
    for (int type = 0; type <= 14; ++type) {
        // Type 8 has no buttons to compare and is covered by the next two tests.
        if (type == 8)
            continue;
        start(type, kind::CountUp);
        EXPECT_EQ(typeButtons(), buttonsOf(type)) << type;
        // Selecting the buttons may run their handlers, so this checks that they do not write a
        // different code over the one being shown.
        EXPECT_EQ(def().VoteType, type);
    }
    EXPECT_TRUE(script.asked().isEmpty());
}

// Loading type 8 must neither move a button nor redraw the preview. Type 4 is loaded first so that
// there is a known pair of buttons to keep.
TEST_F(VoteTypeSettingsTest, TypeEightLoadsWithoutTouchingTheButtonsUntilOneIsClicked)
{
    start(4, kind::CountUp);
    const int refreshes = types().previewRefreshCount();
    def().VoteType = 8;
    types().SetGraphTypeButtons();
    EXPECT_EQ(typeButtons(), QStringLiteral("Option2(1) Option6(0)"));
    EXPECT_EQ(def().VoteType, 8);
    EXPECT_EQ(types().previewRefreshCount(), refreshes);
    // The click combines with the bar button that is still selected: Option2(1) with Option6(1) is
    // type 5, which replaces the 8.
    form().setChecked(kShape, 1, true);
    EXPECT_EQ(def().VoteType, 5);
}

// The buttons cannot be worked out again from code 8, so a refusal has to return to the ones that
// were selected before the click. The stored 8 has to survive too.
TEST_F(VoteTypeSettingsTest, ARefusedChoiceOnTypeEightPutsBackTheButtonsItHad)
{
    start(4, kind::Sequence);
    def().VoteType = 8;
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("Sequence vote is not valid for pie/donut graphs."));
    form().setChecked(kGraph, 0, true);
    EXPECT_EQ(typeButtons(), QStringLiteral("Option2(1) Option6(0)"));
    EXPECT_EQ(def().VoteType, 8);
}

TEST_F(VoteTypeSettingsTest, BarAndColumnMoveTheGradientDirectionAndTheLabels)
{
    struct Case
    {
        int type, direction, click, direction2;
        bool labels;
    };
    // Clicking bar turns direction 0 into 3, and clicking column turns 3 back into 0. Other
    // directions stay, as 5 and 1 show. Bar switches the labels off and column switches them on.
    const Case cases[] = {{3, 0, 1, 3, false}, {4, 3, 2, 0, true}, {3, 5, 1, 5, false}, {4, 1, 2, 1, true}};
    for (const Case &c : cases) {
        start(c.type, kind::CountUp);
        // The labels start opposite to the expected value, so the check passes only if the click
        // changed them.
        form().setChecked(QStringLiteral("chk_displayGraphLabels"), -1, !c.labels);
        def().Options.GradientDirection = qint16(c.direction);
        form().setChecked(kGraph, c.click, true);
        EXPECT_EQ(def().Options.GradientDirection, c.direction2) << c.type << " " << c.direction;
        EXPECT_EQ(form().value(QStringLiteral("chk_displayGraphLabels")) != 0, c.labels) << c.type;
    }
}

// A marks style that the new type cannot show falls back to style 0 and its button is disabled.
// Style 2 goes with a pie and style 3 with a text vote.
TEST_F(VoteTypeSettingsTest, MarksDisplayFollowsTheType)
{
    start(5, kind::CountUp);
    form().setChecked(QStringLiteral("Option4"), 2, true);
    EXPECT_EQ(def().MarksStyle, 2);
    form().setChecked(kGraph, 0, true);  // a pie cannot show both
    EXPECT_TRUE(form().isChecked(QStringLiteral("Option4"), 0));
    EXPECT_EQ(def().MarksStyle, 0);
    EXPECT_FALSE(enabled(QStringLiteral("Option4"), 2));

    start(5, kind::CountUp);
    form().setChecked(QStringLiteral("Option4"), 3, true);
    form().setChecked(kTextRate, 0, true);  // a text vote cannot show none
    EXPECT_EQ(def().MarksStyle, 0);
    EXPECT_FALSE(enabled(QStringLiteral("Option4"), 3));
    EXPECT_FALSE(tabEnabled(6));

    // Carries on from the text vote, so this is the change from Text to Rate. An empty rank count
    // becomes 3, and one of the two rank options has to be selected, whichever it is.
    form().setText(QStringLiteral("rankCountTextBox"), -1, QString());
    form().setChecked(kTextRate, 1, true);
    EXPECT_FALSE(enabled(QStringLiteral("Frame4")));
    EXPECT_FALSE(tabEnabled(3));
    EXPECT_FALSE(tabEnabled(7));
    EXPECT_EQ(form().text(QStringLiteral("rankCountTextBox")), QStringLiteral("3"));
    EXPECT_TRUE(form().isChecked(QStringLiteral("rankOptions"), 0)
        || form().isChecked(QStringLiteral("rankOptions"), 1));
}

TEST_F(VoteTypeSettingsTest, GraphPlottingAndElevationByType)
{
    struct Case
    {
        int type;
        bool plotting, elevationEnabled;
    };
    // Type 13 allows neither plotting nor elevation, and type 0 allows plotting only. For type 5
    // the scroll bar is enabled but hidden, which is why the two states are checked apart.
    const Case cases[]
        = {{13, false, false}, {0, true, false}, {1, true, true}, {14, true, true}, {5, true, true}};
    for (const Case &c : cases) {
        start(5, kind::CountUp);
        // The Animate button depends on Grow as well as on the type. With Grow chosen beforehand,
        // the type alone decides the result.
        form().setChecked(QStringLiteral("graphPlottingOptionButton"), 1, true);
        def().VoteType = qint16(c.type);
        types().SetGraphTypeButtons();
        EXPECT_EQ(enabled(QStringLiteral("graphPlottingFrame")), c.plotting) << c.type;
        EXPECT_EQ(enabled(QStringLiteral("cmdAnimate")), c.plotting) << c.type;
        EXPECT_EQ(enabled(QStringLiteral("VScroll1")), c.elevationEnabled) << c.type;
        EXPECT_EQ(shown(QStringLiteral("VScroll1")), c.type != 5) << c.type;
        // Puts instant plotting back, so the next round's choice of Grow is a real change.
        form().setChecked(QStringLiteral("graphPlottingOptionButton"), 0, true);
    }
}

TEST_F(VoteTypeSettingsTest, GrowIsRefusedForAStackedHistoricChart)
{
    start(5, kind::CountUp, 1);
    // Stacking is set directly in the definition, so the refusal depends on the stored option and
    // not on a control.
    def().Historic.StackingOption = 1;
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("Cannot animate a stacked chart"));
    form().setChecked(QStringLiteral("graphPlottingOptionButton"), 1, true);
    EXPECT_EQ(script.asked().last().title, QStringLiteral("Style Sheet"));
    EXPECT_TRUE(form().isChecked(QStringLiteral("graphPlottingOptionButton"), 0));
    EXPECT_EQ(def().GraphPlotting, 0);
    EXPECT_FALSE(enabled(QStringLiteral("cmdAnimate")));

    // Without stacking, the same history allows Grow. The speed of 0 lies below the range, and
    // choosing Grow corrects it to 1 without the box being left.
    def().Historic.StackingOption = 0;
    form().setText(QStringLiteral("textGrowSpeed"), -1, QStringLiteral("0"));
    form().setChecked(QStringLiteral("graphPlottingOptionButton"), 1, true);
    EXPECT_EQ(def().GraphPlotting, 1);
    EXPECT_EQ(form().text(QStringLiteral("textGrowSpeed")), QStringLiteral("1"));
    EXPECT_TRUE(enabled(QStringLiteral("textGrowSpeed")));
    EXPECT_TRUE(enabled(QStringLiteral("cmdAnimate")));
}

// --- answer count and numbering ---------------------------------------------------------

struct CountCase
{
    int startFrom;
    // The typed number is the last answer's number, not the count. Starting from 0, the count is
    // one higher.
    const char *typed;
    const char *shown;
    int count;
};

void PrintTo(const CountCase &c, std::ostream *out)
{
    *out << "from " << c.startFrom << " \"" << c.typed << "\"";
}

class AnswerCount
    : public VoteTypeSettingsTest
    , public ::testing::WithParamInterface<CountCase>
{
};

// The text is corrected only when the box loses the focus, so the test sends that event after
// typing. The bars per page box then has to follow the count, not the typed number.
TEST_P(AnswerCount, IsKeptWithinItsLimitsWhenTheBoxIsLeft)
{
    const CountCase c = GetParam();
    start(5, kind::CountUp);
    form().setChecked(QStringLiteral("startFromOptionButton"), c.startFrom, true);
    form().setText(QStringLiteral("txt_options"), -1, QString::fromLatin1(c.typed));
    loseFocus(QStringLiteral("txt_options"));
    EXPECT_EQ(form().text(QStringLiteral("txt_options")), QString::fromLatin1(c.shown));
    EXPECT_EQ(def().AnswerCount, c.count);
    EXPECT_EQ(form().text(QStringLiteral("txt_BarsPerPage")), QString::number(c.count));
}

// The last number is held to at most 11, and there are at least 2 answers. From 1, "15" becomes
// 11. From 0, "0" becomes 1, which gives answers 0 and 1. Text without a number, an empty box and
// negatives fall to the minimum. "7x" is read as 7 and its text is left alone.
INSTANTIATE_TEST_SUITE_P(VoteTypeSettings, AnswerCount,
    ::testing::Values(CountCase{1, "15", "11", 11}, CountCase{1, "11", "11", 11},
        CountCase{0, "11", "11", 12}, CountCase{1, "1", "2", 2}, CountCase{0, "0", "1", 2},
        CountCase{1, "abc", "2", 2}, CountCase{0, "", "1", 2}, CountCase{1, "-4", "2", 2},
        CountCase{1, "7x", "7x", 7}, CountCase{0, "3", "3", 4}));

TEST_F(VoteTypeSettingsTest, SwitchingTheFirstNumberKeepsTheLastAndChangesTheCount)
{
    start(5, kind::CountUp);
    form().setChecked(QStringLiteral("startFromOptionButton"), 1, true);
    form().setText(QStringLiteral("txt_options"), -1, QStringLiteral("11"));
    // Calls the handler directly instead of sending the focus event. AnswerCount covers the route
    // through the event.
    types().txt_options_LostFocus();
    EXPECT_EQ(def().AnswerCount, 11);
    form().setChecked(QStringLiteral("startFromOptionButton"), 0, true);
    EXPECT_EQ(def().StartFrom, 0);
    EXPECT_EQ(def().AnswerCount, 12);  // 0 to 11; answer 11 has no correct-answer box
    EXPECT_EQ(form().text(QStringLiteral("txt_options")), QStringLiteral("11"));
    EXPECT_EQ(form().text(QStringLiteral("txt_BarsPerPage")), QStringLiteral("12"));
    EXPECT_TRUE(enabled(QStringLiteral("chkCorrectAnswer"), 0));
    EXPECT_TRUE(enabled(QStringLiteral("chkCorrectAnswer"), 10));

    // Back to 1: "Option 0" is unticked and disabled.
    form().setChecked(QStringLiteral("chkCorrectAnswer"), 0, true);
    form().setChecked(QStringLiteral("startFromOptionButton"), 1, true);
    EXPECT_EQ(def().AnswerCount, 11);
    EXPECT_FALSE(enabled(QStringLiteral("chkCorrectAnswer"), 0));
    EXPECT_EQ(form().value(QStringLiteral("chkCorrectAnswer"), 0), 0);
    EXPECT_FALSE(enabled(QStringLiteral("txtWeightedScore"), 0));
}

TEST_F(VoteTypeSettingsTest, ShrinkingTheRangeClearsTheCorrectAnswersPastIt)
{
    start(5, kind::CountUp);
    form().setChecked(QStringLiteral("startFromOptionButton"), 1, true);
    form().setText(QStringLiteral("txt_options"), -1, QStringLiteral("8"));
    types().txt_options_LostFocus();
    for (int n : {3, 7})
        form().setChecked(QStringLiteral("chkCorrectAnswer"), n, true);
    // Enabled by hand so that the test can tell a score box left alone from one that was switched
    // off. Number 3 stays inside the smaller range and must keep both its tick and this state.
    form().setEnabled(QStringLiteral("txtWeightedScore"), 3, true);

    form().setText(QStringLiteral("txt_options"), -1, QStringLiteral("5"));
    types().txt_options_LostFocus();
    // With the last number at 5, boxes 6 to 10 have to be disabled and unticked, with their score
    // boxes off.
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(enabled(QStringLiteral("chkCorrectAnswer"), n), n <= 5) << n;
        if (n > 5) {
            EXPECT_EQ(form().value(QStringLiteral("chkCorrectAnswer"), n), 0) << n;
            EXPECT_FALSE(enabled(QStringLiteral("txtWeightedScore"), n)) << n;
        }
    }
    EXPECT_EQ(form().value(QStringLiteral("chkCorrectAnswer"), 3), 1);
    EXPECT_TRUE(enabled(QStringLiteral("txtWeightedScore"), 3));

    // Widening the range enables box 7 again but does not bring back its tick, so shrinking loses
    // the answer for good.
    form().setText(QStringLiteral("txt_options"), -1, QStringLiteral("8"));
    types().txt_options_LostFocus();
    EXPECT_TRUE(enabled(QStringLiteral("chkCorrectAnswer"), 7));
    EXPECT_EQ(form().value(QStringLiteral("chkCorrectAnswer"), 7), 0);
    EXPECT_FALSE(enabled(QStringLiteral("txtWeightedScore"), 7));
}

TEST_F(VoteTypeSettingsTest, LeavingTheBoxWithTheSameCountRedrawsNothing)
{
    start(5, kind::CountUp);
    form().setChecked(QStringLiteral("startFromOptionButton"), 1, true);
    form().setText(QStringLiteral("txt_options"), -1, QStringLiteral("6"));
    types().txt_options_LostFocus();
    const int refreshes = types().previewRefreshCount();
    // "6.0" is a different text with the same value. The comparison therefore has to be made on
    // the count, or this would redraw the preview.
    form().setText(QStringLiteral("txt_options"), -1, QStringLiteral("6.0"));
    types().txt_options_LostFocus();
    EXPECT_EQ(types().previewRefreshCount(), refreshes);
    form().setText(QStringLiteral("txt_options"), -1, QStringLiteral("4"));
    types().txt_options_LostFocus();
    // Exactly one more refresh: a real change of count must not redraw the preview twice.
    EXPECT_EQ(types().previewRefreshCount(), refreshes + 1);
}

TEST_F(VoteTypeSettingsTest, ATextVoteKeepsItsTextPositionsWhenTheCountChanges)
{
    start(6, kind::CountUp);
    form().setChecked(QStringLiteral("startFromOptionButton"), 1, true);
    def().TextSetCount = 1;
    // The first index is the set, the second the answer and the third the coordinate. The two sets
    // start with different lengths, 2 and 1, and both have to grow to 10 entries for 9 answers
    // while the positions already there keep their values.
    def().TextPositions = {{{0.1, 0.2}, {0.3, 0.4}}, {{0.5, 0.6}}};
    form().setText(QStringLiteral("txt_options"), -1, QStringLiteral("9"));
    types().txt_options_LostFocus();
    // Stops the test here if a set is missing, because the lines below index into both.
    ASSERT_EQ(def().TextPositions.size(), 2);
    EXPECT_EQ(def().TextPositions[0].size(), 10);
    EXPECT_EQ(def().TextPositions[1].size(), 10);
    EXPECT_EQ(def().TextPositions[0][1][1], 0.4);
    EXPECT_EQ(def().TextPositions[1][0][0], 0.5);
}

// --- timer, abstain, keypad display, speed ------------------------------------------------

struct EntryCase
{
    const char *box;
    // The valid text entered first, which a rejected entry falls back to.
    const char *before;
    const char *typed;
    const char *shown;
    int stored;
};

void PrintTo(const EntryCase &c, std::ostream *out)
{
    *out << c.box << " \"" << c.before << "\" then \"" << c.typed << "\"";
}

class EntryBox
    : public VoteTypeSettingsTest
    , public ::testing::WithParamInterface<EntryCase>
{
};

// The countdown box corrects itself as the text changes, while the speed box does so only when it
// loses the focus. Both steps therefore need the extra event for the speed.
TEST_P(EntryBox, CorrectsItself)
{
    const EntryCase c = GetParam();
    const QString box = QString::fromLatin1(c.box);
    const bool speed = box == QStringLiteral("textGrowSpeed");
    // The speed box is disabled in a new vote because plotting starts as instant.
    form().setEnabled(box, -1, true);
    form().setText(box, -1, QString::fromLatin1(c.before));
    if (speed)
        loseFocus(box);
    form().setText(box, -1, QString::fromLatin1(c.typed));
    if (speed)
        loseFocus(box);
    EXPECT_EQ(form().text(box), QString::fromLatin1(c.shown));
    EXPECT_EQ(speed ? def().GrowSpeed : def().CountdownSeconds, c.stored);
}

// In the countdown box letters are rejected and the last text returns, while "-5" loses its sign.
// An empty box is allowed and stores 0; it becomes 20 only when Count Down is chosen. The speed
// accepts 3 but goes back to the last good value for 0, 5, 9, letters or an empty box.
INSTANTIATE_TEST_SUITE_P(VoteTypeSettings, EntryBox,
    ::testing::Values(EntryCase{"countDownTextBox", "30", "x", "30", 30},
        EntryCase{"countDownTextBox", "30", "-5", "5", 5}, EntryCase{"countDownTextBox", "30", "", "", 0},
        EntryCase{"countDownTextBox", "30", "99", "99", 99},
        EntryCase{"countDownTextBox", "12", "1x", "12", 12}, EntryCase{"textGrowSpeed", "2", "3", "3", 3},
        EntryCase{"textGrowSpeed", "2", "0", "2", 2}, EntryCase{"textGrowSpeed", "2", "5", "2", 2},
        EntryCase{"textGrowSpeed", "4", "9", "4", 4}, EntryCase{"textGrowSpeed", "2", "x", "2", 2},
        EntryCase{"textGrowSpeed", "2", "", "2", 2}));

TEST_F(VoteTypeSettingsTest, AnimateTakesASpeedJustTyped)
{
    start(5, kind::CountUp);
    form().setChecked(QStringLiteral("graphPlottingOptionButton"), 1, true);
    form().setText(QStringLiteral("textGrowSpeed"), -1, QStringLiteral("2"));
    // click() from code does not move the focus, so the speed box never gets its focus-out event.
    // Animate has to read the box itself.
    form().find<QAbstractButton>(QStringLiteral("cmdAnimate"))->click();
    EXPECT_EQ(def().GrowSpeed, 2);
}

TEST_F(VoteTypeSettingsTest, AnimateGrowsEverySeriesOrThePieAloneAndGivesTheWindowBack)
{
    struct Case
    {
        int type, stepSize;  // 255 / steps at speed 4: 100 steps, a pie half as many
    };
    // At 100 steps, 255 / 100 is 2.55 and the step size is 3. A pie takes 50 steps, and 255 / 50
    // is 5.1, which gives 5. The first result shows that the value is rounded and not cut off.
    for (const Case &c : {Case{3, 3}, Case{1, 5}}) {
        start(c.type, kind::CountUp);
        form().setChecked(QStringLiteral("graphPlottingOptionButton"), 1, true);
        form().setText(QStringLiteral("textGrowSpeed"), -1, QStringLiteral("4"));
        charts::ChartWindow &window = editor->preview().chartWindow();
        // With no wait between the steps the animation takes almost no time.
        window.setAnimationInterval(0);
        editor->preview().RefreshSetupPreviewChart(false);
        chart::TChart &chart = window.TChart(0);
        // Counts the series animation tools on the chart. Taking the count before and after the
        // click leaves out any that were already there.
        auto animations = [&chart] {
            int n = 0;
            for (int i = 0; i < chart.Tools().Count(); ++i)
                n += chart.Tools().Items(i).ToolType() == int(chart::ToolType::SeriesAnimation);
            return n;
        };
        const int before = animations();
        form().find<QAbstractButton>(QStringLiteral("cmdAnimate"))->click();
        EXPECT_EQ(def().GrowSpeed, 4);
        EXPECT_EQ(window.animatingStepSize, c.stepSize) << c.type;
        // A column chart gets one animation for each series and a pie gets a single one.
        EXPECT_EQ(animations() - before, c.type == 1 ? 1 : chart.SeriesCount()) << c.type;
        // The editor has to accept input again once the animation is over.
        EXPECT_TRUE(editor->isEnabled());
        if (c.type == 1) {
            EXPECT_TRUE(chart.Series(0).Marks().Visible());
        }
    }
}

TEST_F(VoteTypeSettingsTest, AbstainAndAlphaHoldTheFirstNumberAtOne)
{
    const QString from = QStringLiteral("startFromOptionButton");
    start(5, kind::CountUp);
    form().setChecked(from, 0, true);
    form().setText(QStringLiteral("txt_options"), -1, QStringLiteral("5"));
    // Typing alone does not update the count, so it is read here. Numbers 0 to 5 make 6 answers.
    types().ReadOptionCount();
    EXPECT_EQ(def().AnswerCount, 6);

    // Abstain moves the first number to 1 while the box still says 5, so the count drops from 6 to
    // 5. Both buttons are then locked.
    form().setValue(QStringLiteral("chk_Abstain"), -1, 1);  // runs the start-from handler
    EXPECT_TRUE(def().AbstainAllowed);
    EXPECT_TRUE(form().isChecked(from, 1));
    EXPECT_EQ(def().StartFrom, 1);
    EXPECT_EQ(def().AnswerCount, 5);
    EXPECT_FALSE(enabled(from, 0));
    EXPECT_FALSE(enabled(from, 1));

    // Abstain and Alpha each lock the numbering by themselves. Changing the keypad display to 2
    // must not release a lock that Abstain still holds.
    form().setChecked(QStringLiteral("optOrbitkey"), 2, true);  // abstain still on
    EXPECT_EQ(def().KeypadDisplay, 2);
    EXPECT_FALSE(enabled(from, 0));
    form().setValue(QStringLiteral("chk_Abstain"), -1, 0);
    EXPECT_TRUE(enabled(from, 0));
    EXPECT_TRUE(enabled(from, 1));

    // Releasing the lock leaves the first number at 1, so 0 is chosen again to make Alpha's change
    // visible.
    form().setChecked(from, 0, true);
    form().setChecked(QStringLiteral("optOrbitkey"), 1, true);  // Alpha
    EXPECT_TRUE(form().isChecked(from, 1));
    EXPECT_FALSE(enabled(from, 0));
    EXPECT_FALSE(enabled(from, 1));
    // Switching Abstain on and off again while Alpha is selected must not unlock the buttons.
    form().setValue(QStringLiteral("chk_Abstain"), -1, 1);
    form().setValue(QStringLiteral("chk_Abstain"), -1, 0);
    EXPECT_FALSE(enabled(from, 0));  // Alpha keeps them off
    form().setChecked(QStringLiteral("optOrbitkey"), 0, true);
    EXPECT_EQ(def().KeypadDisplay, 0);
    EXPECT_TRUE(enabled(from, 0));
}

// The box is switched both ways, so the test does not depend on how a new vote starts.
TEST_F(VoteTypeSettingsTest, ManualStartFollowsItsBox)
{
    form().setValue(QStringLiteral("chk_cdown_manualStart"), -1, 1);
    EXPECT_TRUE(def().ManualStartTimer);
    form().setValue(QStringLiteral("chk_cdown_manualStart"), -1, 0);
    EXPECT_FALSE(def().ManualStartTimer);
}

}  // namespace
