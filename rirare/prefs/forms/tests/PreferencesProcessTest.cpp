// The Preferences of the real rirare program, opened from its item list beside slidehost and the
// controller and driven through the desk: the next workshop chosen from the voting order, an
// overlay saved by name, and "Set" on a one-point assessment opening the screen designer.

#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "rirare/prefs/forms/tests/PreferencesMirror.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "testing/DeskTwin.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace tallix::rirare {
namespace {

using testing::installed;
using testing::RirareSuite;

// risks.mtx: the three items of the suite's process on three five-point assessments, all voted
// on, the first two plotted as the first pair; a fourth assessment of one point, voted on too.
bool writeWorkshop(const QString &folder)
{
    if (!testing::writeRiskProcess(folder))
        return false;
    RirareProcess p;
    initNewProcess(p, NewProcessContext());
    const QString path = folder + QStringLiteral("/risks.mtx");
    if (loadProcessFile(p, path, LoadHooks()) != LoadResult::Loaded)
        return false;
    const char *names[] = {"Likelihood", "Impact", "Cost", "Urgency"};
    for (int a = 0; a < 4; ++a) {
        p.assessmentNames[size_t(a)] = QLatin1String(names[a]);
        p.assessments[size_t(a)].active = true;
        p.scaleTexts[size_t(a)] = a < 3 ? QStringList{QStringLiteral("Very low"), QStringLiteral("Low"),
                                              QStringLiteral("Medium"), QStringLiteral("High"), QStringLiteral("Very high")}
                                        : QStringList{QStringLiteral("Now")};
        p.screens[size_t(a)].pointCount = qint16(p.scaleTexts[size_t(a)].size());
    }
    p.plotPairs[0] = 1;
    p.plotPairs[1] = 2;
    return saveProcessFile(p, path, ReferenceSize()).ok;
}

bool gone(const desk::WindowInfo &window)
{
    const std::optional<desk::WindowInfo> still = desk::windowInfo(window.handle);
    return !still || !still->visible;
}

std::string windowTitles()
{
    QStringList titles;
    for (const desk::WindowInfo &w : desk::windows())
        titles << w.title + (w.visible ? QLatin1Char('+') : QLatin1Char('-'));
    return titles.join(u'|').toStdString();
}

class PreferencesProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(installed(QStringLiteral("rirare.d/templates/overlays"))).removeRecursively();
        r.suite.afterCopy = writeWorkshop;
        ASSERT_TRUE(r.startEditing());
        // The program's questions are windows the test answers.
        qputenv("TALLIX_PROMPTS", "windows");
        const bool started = r.startRirare(QStringLiteral("risks.mtx,Setup"));
        qunsetenv("TALLIX_PROMPTS");
        ASSERT_TRUE(started);
        ASSERT_TRUE(waitUntil([&] { return (list = testing::listWindow()).has_value() && list->visible; }, 60000, 50))
            << windowTitles();
    }
    void TearDown() override { QDir(installed(QStringLiteral("rirare.d/templates/overlays"))).removeRecursively(); }

    // Edit > Preferences from the list, and the twin of the window it opens (on "Autostart").
    bool openPreferences()
    {
        const bool shown = waitUntil(
            [&] {
                if (!desk::activateWindow(list->title) || !desk::sendKeys(list->handle, QStringLiteral("%ep")))
                    return false;
                return waitUntil(
                    [&] {
                        prefs = programWindow(QStringLiteral("Preferences"));
                        return prefs.has_value();
                    },
                    5000, 50);
            },
            60000, 10);
        EXPECT_TRUE(shown) << windowTitles();
        if (!shown)
            return false;
        if (!desk::activateWindow(prefs->title))
            return false;
        twin = std::make_unique<testing::PreferencesMirror>(prefs->handle, r.file(QStringLiteral("risks.mtx")));
        return twin->loaded();
    }
    // The program's visible window of that title (the twin has windows of the same titles).
    std::optional<desk::WindowInfo> programWindow(const QString &title) const
    {
        for (const desk::WindowInfo &w : desk::windows())
            if (w.visible && w.title == title && w.pid == r.rirare.processId())
                return w;
        return std::nullopt;
    }
    runningOrderFrm &form() { return twin->form(); }
    bool press(const QString &keys) { return twin->press(keys); }
    bool focus(QWidget *control) { return twin->focus(control); }
    bool mainTab(int tab) { return twin->mainTab(tab); }

    // The window of that title answered with the keys, and gone.
    bool answer(const QString &title, const QString &keys)
    {
        std::optional<desk::WindowInfo> box;
        const bool answered = waitUntil([&] { return (box = programWindow(title)).has_value(); }, 30000, 20)
            && waitUntil([&] { return desk::sendKeys(box->handle, keys); }, 30000, 50)
            && waitUntil([&] { return gone(*box); }, 30000, 20);
        EXPECT_TRUE(answered) << title.toStdString() << ": " << windowTitles();
        return answered;
    }

    RirareSuite r;
    std::optional<desk::WindowInfo> list;
    std::optional<desk::WindowInfo> prefs;
    std::unique_ptr<testing::PreferencesMirror> twin;
};

// "Next w'shop" lists the voting order; the third entry and OK write the log; the Preferences'
// OK saves the process with that start.
TEST_F(PreferencesProcess, NextWorkshopStartsFromTheChosenEntryOfTheVotingOrder)
{
    ASSERT_TRUE(openPreferences());
    ASSERT_TRUE(mainTab(0));
    ASSERT_TRUE(focus(form().tabs().Cmd_NextWorkshop));
    ASSERT_TRUE(press(QStringLiteral(" ")));
    // The list holds the order: two steps down reach the third entry, and OK takes it.
    ASSERT_TRUE(answer(QStringLiteral("tallix matrix"), QStringLiteral("{DOWN}{DOWN}{ENTER}")));
    const QString log = r.file(QStringLiteral("risks.log"));
    EXPECT_TRUE(waitUntil([&] { return readWholeFile(log).text.contains(QStringLiteral("process finished = False")); },
        30000, 50))
        << readWholeFile(log).text.toStdString();

    ASSERT_TRUE(waitUntil([&] { return desk::sendKeys(prefs->handle, QStringLiteral("%o")); }, 30000, 50));
    RirareProcess saved;
    EXPECT_TRUE(waitUntil(
        [&] {
            saved = RirareProcess();
            return loadProcessFile(saved, r.file(QStringLiteral("risks.mtx")), LoadHooks()) == LoadResult::Loaded
                && saved.startAssessmentIndex == 2;
        },
        30000, 50))
        << "start index " << saved.startAssessmentIndex;
    EXPECT_TRUE(waitUntil([&] { return gone(*prefs); }, 30000, 50)) << "OK left the Preferences open";
}

// Overlays > Save with a typed name writes road5x5.ovl: the cells of two five-point scales (four
// by four) and no boundary.
TEST_F(PreferencesProcess, AnOverlaySavedByNameGetsItsExtension)
{
    ASSERT_TRUE(openPreferences());
    ASSERT_TRUE(mainTab(3));
    ASSERT_TRUE(focus(form().tabs().Command2));
    ASSERT_TRUE(press(QStringLiteral(" ")));
    std::optional<desk::WindowInfo> overlays;
    ASSERT_TRUE(waitUntil([&] { return (overlays = programWindow(QStringLiteral("Graph overlays"))).has_value(); },
        30000, 50))
        << windowTitles();
    ASSERT_TRUE(waitUntil([&] { return desk::sendKeys(overlays->handle, QStringLiteral("%s")); }, 30000, 50));
    // The save dialog, its file name box in focus.
    std::optional<desk::WindowInfo> dialog;
    ASSERT_TRUE(waitUntil([&] { return (dialog = programWindow(QStringLiteral("Save As"))).has_value(); }, 30000, 50))
        << windowTitles();
    ASSERT_TRUE(waitUntil([&] { return desk::sendKeys(dialog->handle, QStringLiteral("road5x5{ENTER}")); }, 30000, 50));
    const QString folder = installed(QStringLiteral("rirare.d/templates/overlays/"));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(folder + QStringLiteral("road5x5.ovl")); }, 30000, 50))
        << windowTitles();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("road5x5")));
    QStringList lines;
    EXPECT_TRUE(waitUntil(
        [&] {
            lines = readWholeFile(folder + QStringLiteral("road5x5.ovl")).text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            return lines.size() == 17;
        },
        30000, 50))
        << lines.join(u'|').toStdString();
    EXPECT_EQ(lines.value(0), QStringLiteral("\"Overlay text\",8421631,7"));
    EXPECT_EQ(lines.value(16), QStringLiteral("0")) << "sixteen cells, then no boundary";
    EXPECT_TRUE(waitUntil([&] { return desk::sendKeys(overlays->handle, QStringLiteral("{ESC}")); }, 30000, 50));
}

// "Set" on the one-point assessment, Yes: the Preferences go and the designer opens on it.
TEST_F(PreferencesProcess, SetOnAOnePointAssessmentOpensTheDesignerOnIt)
{
    ASSERT_TRUE(openPreferences());
    ASSERT_TRUE(mainTab(0));
    QListWidget *order = form().tabs().listVotingOrder;
    ASSERT_TRUE(focus(order));
    ASSERT_TRUE(press(QStringLiteral("{HOME}{DOWN}{DOWN}{DOWN}")));
    ASSERT_EQ(order->currentRow(), 3);
    ASSERT_TRUE(order->currentItem()->text().contains(QStringLiteral("Urgency")));
    ASSERT_TRUE(focus(form().tabs().Command8));
    ASSERT_TRUE(press(QStringLiteral(" ")));
    ASSERT_TRUE(answer(QStringLiteral("tallix matrix"), QStringLiteral("y")));
    EXPECT_TRUE(waitUntil([&] { return programWindow(QStringLiteral("Assessment 4")).has_value(); }, 60000, 50))
        << windowTitles();
    EXPECT_TRUE(gone(*prefs)) << "the Preferences stay";
}

}  // namespace
}  // namespace tallix::rirare
