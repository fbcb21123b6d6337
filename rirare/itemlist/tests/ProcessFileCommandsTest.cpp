/*
 * Runs the file commands against real files in a temporary folder, with one recording object
 * acting as both window and program. Because both write into the same list of calls, a test can
 * check the order of steps across the two, and that a refused command took none. Closing is driven
 * by a table of cases, one test for each row. The remaining tests load templates, open a damaged
 * file and replace a changed process; message boxes and file dialogs are answered in advance
 * through ScopedPrompt.
 */
#include "rirare/itemlist/ProcessFileCommands.h"

#include "common/Files.h"
#include "rirare/itemlist/ItemTransfer.h"
#include "rirare/itemlist/ListSession.h"
#include "rirare/results/Workshop.h"
#include "rirare/store/NewProcess.h"
#include "testing/ScopedPrompt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using tallix::testing::ScopedPrompt;

// The window and the program as the file commands see them, recording each call.
class RecordingView : public ProcessFileView, public ProcessFileHost
{
public:
    QString caption() const override { return m_caption; }
    void setCaption(const QString &caption) override { m_caption = caption; }
    void showList(bool alphabetic) override { calls.append(alphabetic ? "list alphabetic" : "list"); }
    void clearList(bool rowsToo) override { calls.append(rowsToo ? "clear rows" : "clear cells"); }
    void processReplaced() override { calls.append("replaced"); }

    // The suggested name is logged with the call, so a test can tell an offered path from an empty
    // suggestion. An empty nameGiven plays the user cancelling.
    QString askProcessFileName(const QString &suggestion) override
    {
        calls.append("ask " + suggestion);
        return nameGiven;
    }
    // Writes no file; the test decides the outcome through saveWorks.
    bool saveProcess() override
    {
        calls.append("save");
        return saveWorks;
    }
    LoadHooks loadHooks() override { return {}; }
    ReferenceSize referenceSize() override { return {}; }
    void showCover(bool shown) override { calls.append(shown ? "cover on" : "cover off"); }

    QString m_caption = QStringLiteral("tallix matrix: risks");
    QStringList calls;
    QString nameGiven;
    bool saveWorks = true;
};

class ProcessFileCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Ends in a slash because file names are appended to it directly.
        folder = m_dir.path() + QStringLiteral("/");
        initNewProcess(process, NewProcessContext());
        process.resultsFolder = folder;
        process.processPath = folder + QStringLiteral("risks.mtx");
        RiskItem item;
        item.text = QStringLiteral("Pump fails");
        process.items.append(item);
        // The host is set apart from the view given to the constructor, which lets a closing case
        // take it away again.
        commands.setHost(&view);
        commands.setInstallFolder(folder + QStringLiteral("install/"));
    }

    QTemporaryDir m_dir;
    QString folder;
    // The order of these members matters: workshop is built from process and vote, and commands
    // from process, workshop, session and view, so each must come after what it is given.
    RirareProcess process;
    VoteData vote;
    Workshop workshop{process, vote, {}};
    ListSession session;
    RecordingView view;
    ProcessFileCommands commands{process, workshop, session, view};
};

struct ClosingCase
{
    // Becomes part of the test's name, so it must be unique and hold nothing but letters and
    // digits.
    const char *name;
    const char *mode;
    bool saveOnClose;
    bool untitled;
    bool withHost;
    // Empty when the case expects no question.
    std::optional<MsgResult> answer;  // the "save before quitting?" question, when asked
    const char *nameGiven;
    bool saveWorks;
    bool closes;
    QStringList calls;  // of the host, "<path>" standing for the process path
};

// With saveOnClose set, a titled process is saved without asking and the window closes if that
// worked. An untitled one asks for a name instead, and the name alone decides: that case closes
// although saveWorks is false, since saveProcess is not called. Display mode comes before all this
// and closes at once, even with saveOnClose set. Without a host an automatic save cannot be made,
// so the window stays.
const ClosingCase kClosingCases[] = {
    {"DisplayNeverSaves", "display", true, false, true, {}, "", false, true, {}},
    {"AutomaticSave", "SETUP", true, false, true, {}, "", true, true, {"save"}},
    {"AutomaticSaveFails", "", true, false, true, {}, "", false, false, {"save"}},
    {"AutomaticSaveOfUntitledAsksAName", "", true, true, true, {}, "x.mtx", false, true, {"ask "}},
    {"AutomaticSaveOfUntitledCancelled", "", true, true, true, {}, "", false, false, {"ask "}},
    {"AutomaticSaveWithoutAProgram", "", true, false, false, {}, "", true, false, {}},
    {"AskedNo", "", false, false, true, MsgResult::No, "", false, true, {}},
    {"AskedYesOffersThePath", "", false, false, true, MsgResult::Yes, "x.mtx", false, true, {"ask <path>"}},
    {"AskedYesCancelled", "", false, false, true, MsgResult::Yes, "", false, false, {"ask <path>"}},
    {"AskedYesUntitled", "", false, true, true, MsgResult::Yes, "x.mtx", false, true, {"ask "}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClosingCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ClosingCase &c, std::ostream *os)
{
    *os << c.name;
}

class ProcessFileClosing : public ProcessFileCommandsTest, public ::testing::WithParamInterface<ClosingCase>
{
};

TEST_P(ProcessFileClosing, SavesOrKeepsTheWindow)
{
    const ClosingCase &c = GetParam();
    process.saveOnClose = c.saveOnClose ? 1 : 0;
    // A file name of NULL marks the process as untitled, and the name question then comes with an
    // empty suggestion instead of this path.
    if (c.untitled)
        process.processPath = folder + QStringLiteral("NULL");
    if (!c.withHost)
        commands.setHost(nullptr);
    view.nameGiven = QLatin1String(c.nameGiven);
    view.saveWorks = c.saveWorks;
    ScopedPrompt answers;
    if (c.answer)
        answers.answerMsgBox(*c.answer, QStringLiteral("Would you like to save before quitting?"));

    EXPECT_EQ(commands.saveBeforeClosing(QLatin1String(c.mode)), c.closes);
    QStringList expected = c.calls;
    // The temporary folder is known only at run time, so the table holds a placeholder for the
    // path.
    expected.replaceInStrings(QStringLiteral("<path>"), process.processPath);
    EXPECT_EQ(view.calls, expected);
    // A window that stays open is not closing the program.
    const bool displayMode = QString::fromLatin1(c.mode).compare(QStringLiteral("DISPLAY"), Qt::CaseInsensitive) == 0;
    // Display mode closes its window too, but leaves the flag unset.
    EXPECT_EQ(session.closingRirare, c.closes && !displayMode);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProcessFileClosing, ::testing::ValuesIn(kClosingCases),
    [](const ::testing::TestParamInfo<ClosingCase> &info) { return std::string(info.param.name); });

// A wizard names a template by its plain name: a path or a hidden name reads nothing.
TEST_F(ProcessFileCommandsTest, WizardTemplatesStayInTheirFolder)
{
    // Each name a refused one could reach holds a template.
    QDir().mkpath(commands.templateFolder() + QStringLiteral("sub"));
    // A copy with another title: the title of process then tells whether a template was really
    // loaded. It also carries the item Pump fails, which brings up the import question later.
    RirareProcess other = process;
    other.listTitle = QStringLiteral("Plant template");
    for (const QString &path : {commands.templateFolder() + QStringLiteral("Plant.mtt"),
             commands.templateFolder() + QStringLiteral("sub/Plant.mtt"), commands.templateFolder() + QStringLiteral(".Plant.mtt"),
             folder + QStringLiteral("outside.mtt")})
        ASSERT_TRUE(saveProcessFile(other, path, {}).ok) << path.toStdString();
    // Proves that four steps up from the template folder do reach the file outside. Otherwise the
    // refusals below could pass simply because nothing was there to read.
    ASSERT_TRUE(QFile::exists(commands.templateFolder() + QStringLiteral("../../../../outside.mtt")));

    const QString before = process.listTitle;
    ScopedPrompt answers;
    for (const QString &name : {QStringLiteral("../../../../outside"), QStringLiteral("sub/Plant"),
             QStringLiteral("..\\..\\..\\..\\outside"), QStringLiteral(".Plant")}) {
        commands.loadTemplate(name);
        EXPECT_EQ(process.listTitle, before) << name.toStdString();
    }
    // A refused name is turned down before the window is touched, and no question has been
    // answered up to here.
    EXPECT_TRUE(view.calls.isEmpty());

    // The template's items are declined: the list is emptied and the process counts as saved.
    answers.answerMsgBox(MsgResult::No, QStringLiteral("Import item list?"));
    // The lower-case name finds Plant.mtt.
    commands.loadTemplate(QStringLiteral("plant"));
    EXPECT_EQ(process.listTitle, QStringLiteral("Plant template"));
    // A template gives its contents but not its path, so the process is untitled and the caption
    // has no name after the colon.
    EXPECT_TRUE(process.isUntitled());
    EXPECT_TRUE(process.items.isEmpty());
    EXPECT_EQ(view.caption(), QStringLiteral("tallix matrix: "));
    EXPECT_EQ(view.calls, (QStringList{"clear cells", "replaced", "clear rows"}));
    EXPECT_FALSE(commands.changed());
}

// A damaged file opened is reported, the process stays as it was and the cover goes again.
TEST_F(ProcessFileCommandsTest, ADamagedFileOpenedKeepsTheProcess)
{
    // An empty file is enough to count as damaged.
    const QString broken = folder + QStringLiteral("broken.mtx");
    ASSERT_TRUE(writeWholeFile(broken, QString()).ok);
    // Makes the present state the saved one, so that opening does not first ask about changes.
    commands.markSaved();
    ScopedPrompt answers;
    answers.answerOpenFile(broken).answerMsgBox(MsgResult::Ok, QStringLiteral("*broken*"));
    commands.open();
    EXPECT_EQ(process.processPath, folder + QStringLiteral("risks.mtx"));
    ASSERT_EQ(process.items.size(), 1);
    EXPECT_EQ(process.items[0].text, QStringLiteral("Pump fails"));
    EXPECT_EQ(view.caption(), QStringLiteral("tallix matrix: risks"));
    // The cover goes up before the file is read and must come down on failure as well, after the
    // old list has been shown again.
    EXPECT_EQ(view.calls, (QStringList{"cover on", "list", "cover off"}));
    EXPECT_FALSE(commands.changed());
}

// A changed process asks first; Cancel keeps it and opens nothing, a failed save too.
TEST_F(ProcessFileCommandsTest, AChangedProcessIsSavedBeforeItIsReplaced)
{
    commands.markSaved();
    // The edit goes straight into the process without telling commands, and changed() still
    // notices it.
    process.items[0].text = QStringLiteral("Pump leaks");
    ASSERT_TRUE(commands.changed());
    {
        ScopedPrompt answers;
        // No file choice is prepared in either block, because neither answer may get as far as the
        // file dialog.
        answers.answerMsgBox(MsgResult::Cancel, QStringLiteral("The process has changed*"));
        commands.open();
    }
    view.saveWorks = false;
    {
        ScopedPrompt answers;
        answers.answerMsgBox(MsgResult::Yes, QStringLiteral("The process has changed*"));
        commands.open();
    }
    // The one save comes from the Yes answer. It failed, so no cover went up and the process still
    // counts as changed.
    EXPECT_EQ(view.calls, QStringList{"save"});
    EXPECT_TRUE(commands.changed());
    view.saveWorks = true;
    // Saving through commands also settles the changed state: the view's own save does nothing but
    // report success.
    commands.save();
    EXPECT_FALSE(commands.changed());
}

}  // namespace
}  // namespace tallix::rirare
