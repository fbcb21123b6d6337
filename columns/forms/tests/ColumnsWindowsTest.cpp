/*
 * Checks the helpers that the Columns editor uses around the presentation. The text, path and
 * form-name helpers are called directly and compared with fixed answers. The rest run on the
 * DeskWindows fixture, where this process opens windows under the presentation's titles, so their
 * state can be read straight from the widgets. The fixture also takes over the end of the process,
 * which lets the way out run inside a test and return. The last test starts a slide show through
 * the suite's processes instead.
 */
#include "columns/forms/ColumnsWindows.h"
#include "common/Files.h"
#include "platform/desk/Cursor.h"
#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/DeskWindow.h"
#include "vote/tests/SuiteProcesses.h"

#include <QFile>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace tallix::columns {
namespace {

// One row of the split test: field n of line, counted from 1. For "a,b," and n 2 the answer is
// "b".
struct FieldCase
{
    const char *name;
    const char *line;
    int n;
    const char *field;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of FieldCase.
void PrintTo(const FieldCase &c, std::ostream *os)
{
    *os << c.name;
}

class CsvField : public ::testing::TestWithParam<FieldCase>
{
};

TEST_P(CsvField, SplitsAtEveryComma)
{
    EXPECT_EQ(
        GetCsvField(QString::fromUtf8(GetParam().line), GetParam().n), QString::fromUtf8(GetParam().field));
}

// Commas split first and quotes come off afterwards, from a field that has them at both ends:
// "Question 4" loses its pair, while the first field of "a,b" in quotes keeps its single leading
// one. Each row's name becomes part of a test name, so names must differ and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(ColumnsWindows, CsvField,
    ::testing::Values(FieldCase{"QuotedSecond", "a,\"Question 4\",c", 2, "Question 4"},
        FieldCase{"TrailingComma", "a,b,", 2, "b"},
        FieldCase{"NoCommaIsOneField", "C:\\talk\\q.tlx", 1, "C:\\talk\\q.tlx"},
        FieldCase{"BeyondTheLast", "a,b", 3, ""}, FieldCase{"QuotesGiveNoProtection", "\"a,b\",c", 1, "\"a"},
        FieldCase{"NothingTrimmed", "a, b ,c", 2, " b "}),
    [](const ::testing::TestParamInfo<FieldCase> &info) { return std::string(info.param.name); });

TEST(ColumnsWindows, PathParts)
{
    // The folder part keeps its closing separator, so folder and name joined give the path back,
    // with either kind of slash.
    EXPECT_EQ(GetFolderPart(QStringLiteral("/talk/votes/q.tlx")), QStringLiteral("/talk/votes/"));
    EXPECT_EQ(GetFileNamePart(QStringLiteral("/talk/votes/q.tlx")), QStringLiteral("q.tlx"));
    EXPECT_EQ(GetFolderPart(QStringLiteral("C:\\talk\\q.tlx")), QStringLiteral("C:\\talk\\"));
    EXPECT_EQ(GetFileNamePart(QStringLiteral("C:\\talk\\q.tlx")), QStringLiteral("q.tlx"));
    EXPECT_EQ(GetFolderPart(QStringLiteral("q.tlx")), QString());
    EXPECT_EQ(GetFileNamePart(QStringLiteral("q.tlx")), QStringLiteral("q.tlx"));
    EXPECT_FALSE(FileExists(QString()));
    // A folder does not count as a file.
    EXPECT_FALSE(FileExists(installFolder()));
}

TEST(ColumnsWindows, FormLoadedByExactName)
{
    EXPECT_FALSE(IsAnyFormLoaded(QStringLiteral("picForm"), {}, {}, {}));
    // Lives to the end of the test, so the later calls with blank names are tried against it too.
    QWidget unnamed;  // empty names match no form
    EXPECT_FALSE(IsAnyFormLoaded(QStringLiteral("picForm"), {}, {}, {}));
    auto form = std::make_unique<QWidget>();
    form->setObjectName(QStringLiteral("picForm"));
    EXPECT_TRUE(IsAnyFormLoaded({}, QStringLiteral("common_save"), QStringLiteral("picForm"), {}));
    EXPECT_FALSE(IsAnyFormLoaded(QStringLiteral("PICFORM"), {}, {}, {}));
    form.reset();
    EXPECT_FALSE(IsAnyFormLoaded(QStringLiteral("picForm"), {}, {}, {}));
}

// Windows of this process titled as the presentation program's, in the desk registry.
class DeskWindows : public ::testing::Test
{
protected:
    // If joining the desk fails, the test body is skipped but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(desk::join());
        // Exit codes are noted here and the test carries on.
        setProcessEnd([this](int code) { m_endCodes << code; });
    }
    void TearDown() override
    {
        // The handler holds this fixture's address, so it must go before the fixture does.
        setProcessEnd(nullptr);
        desk::releaseCursor();
        ShowMouseCursor();
    }

    std::unique_ptr<QWidget> openWindow(const QString &title, const QRect &geometry)
    {
        return tallix::testing::openDeskWindow(title, geometry);
    }
    bool enabledAgain(QWidget &a, QWidget &b)
    {
        return waitUntil([&] { return a.isEnabled() && b.isEnabled(); }, 10000);
    }

    QList<int> m_endCodes;
};

TEST_F(DeskWindows, ControllerTitleMustMatchWhole)
{
    auto upper = openWindow(QStringLiteral("TALLIX_CONTROLLER"), QRect(0, 0, 100, 50));
    EXPECT_TRUE(WindowExists(QStringLiteral("tallix_controller")));
    upper.reset();
    // A window still listed under the matching title would make the last expectation fail.
    ASSERT_TRUE(waitUntil([] { return !desk::findWindowExact(QStringLiteral("TALLIX_CONTROLLER")); }, 10000));
    auto longer = openWindow(QStringLiteral("tallix_controller2"), QRect(0, 0, 100, 50));
    EXPECT_FALSE(WindowExists(QStringLiteral("tallix_controller")));
}

TEST_F(DeskWindows, CentringRestoresAMinimisedPresentationFirst)
{
    auto frame = openWindow(QStringLiteral("Microsoft PowerPoint - [talk.ppt]"), QRect(100, 100, 800, 600));
    frame->showMinimized();
    // The desk must report the window minimised first, or the test could pass with nothing
    // restored.
    ASSERT_TRUE(waitUntil([&] { return desk::findWindowExact(frame->windowTitle())->minimized; }, 10000));
    QWidget editor;
    editor.resize(400, 300);
    CentreFormOverPowerPoint(&editor, true);
    EXPECT_TRUE(waitUntil([&] { return !frame->isMinimized(); }, 10000));
    EXPECT_TRUE(editor.isVisible());
    // Read after the restore. Borders aside, the frame spans 100 to 900 across, its centre near
    // 500, so the 400 wide editor starts near 300.
    const QRect r = PowerPointWindowList().powerPointRect();
    EXPECT_NEAR(editor.frameGeometry().center().x(), r.center().x(), 2);
    EXPECT_NEAR(editor.frameGeometry().center().y(), r.center().y(), 2);
}

// Without a window manager nothing brings back a window placed off the screen.
TEST_F(DeskWindows, CentringKeepsAFormLargerThanThePresentationWholeOnTheScreen)
{
    // The frame's centre is near 150,100, so plain centring would put the 700 by 500 editor at
    // about -200,-150.
    auto frame = openWindow(QStringLiteral("Microsoft PowerPoint - [talk.ppt]"), QRect(0, 0, 300, 200));
    QWidget editor;
    editor.resize(700, 500);
    CentreFormOverPowerPoint(&editor, true);
    ASSERT_NE(editor.screen(), nullptr);
    const QRect room = editor.screen()->availableGeometry();
    // On a smaller screen the form could not fit whole, and the check below would mean nothing.
    ASSERT_TRUE(room.width() >= 700 && room.height() >= 500);
    EXPECT_TRUE(room.contains(editor.frameGeometry()))
        << editor.frameGeometry().x() << "," << editor.frameGeometry().y();
}

TEST_F(DeskWindows, WayOutEnablesThePresentationAndDeletesTheMarker)
{
    auto frame = openWindow(QStringLiteral("Microsoft PowerPoint - [talk.ppt]"), QRect(100, 100, 800, 600));
    auto show = openWindow(QStringLiteral("PowerPoint Slide Show - [talk.ppt]"), QRect(0, 0, 800, 600));
    ASSERT_TRUE(createMarker(StyleSheetMarkerPath(), QStringLiteral("open")).ok);
    EnablePowerPointWindows(false);
    // Both must be seen disabled first, otherwise enabledAgain could succeed on windows that were
    // never touched.
    ASSERT_TRUE(waitUntil([&] { return !frame->isEnabled() && !show->isEnabled(); }, 10000));
    HideMouseCursor();

    ReleasePowerPointAndEnd(3);
    // Exactly one end, with the code passed in.
    EXPECT_EQ(m_endCodes, QList<int>{3});
    EXPECT_TRUE(enabledAgain(*frame, *show));
    EXPECT_FALSE(QFile::exists(StyleSheetMarkerPath()));
    EXPECT_GE(desk::cursorDisplayCount(), 0);
    EXPECT_FALSE(desk::cursorConfined());
}

TEST_F(DeskWindows, TerminationSignalTakesTheSameWayOut)
{
    auto frame = openWindow(QStringLiteral("Microsoft PowerPoint - [talk.ppt]"), QRect(100, 100, 800, 600));
    auto show = openWindow(QStringLiteral("PowerPoint Slide Show - [talk.ppt]"), QRect(0, 0, 800, 600));
    ASSERT_TRUE(createMarker(StyleSheetMarkerPath(), QStringLiteral("open")).ok);
    EnablePowerPointWindows(false);
    ASSERT_TRUE(waitUntil([&] { return !frame->isEnabled() && !show->isEnabled(); }, 10000));
    // Must come before the signal, whose default action would end the test process.
    GuardPowerPointRelease();
    std::raise(SIGTERM);
    // The end may come after raise returns, so it is waited for; its code is not checked.
    ASSERT_TRUE(waitUntil([this] { return !m_endCodes.isEmpty(); }, 10000));
    EXPECT_TRUE(enabledAgain(*frame, *show));
    EXPECT_FALSE(QFile::exists(StyleSheetMarkerPath()));
}

TEST_F(DeskWindows, SlideShowPictureOnlyWithAShow)
{
    EXPECT_TRUE(GrabSlideShow().isNull());
    auto show = openWindow(QStringLiteral("PowerPoint Slide Show - [talk.ppt]"), QRect(0, 0, 320, 240));
    const QImage picture = GrabSlideShow();
    ASSERT_FALSE(picture.isNull());
    // The bounds sit a little under the window's 320 by 240.
    EXPECT_GE(picture.width(), 300);
    EXPECT_GE(picture.height(), 200);
}

TEST_F(DeskWindows, GrabCursorHidesOrShowsAndConfines)
{
    QWidget box;
    box.setGeometry(0, 0, 300, 600);
    GrabCursor(&box, false, false);
    EXPECT_TRUE(desk::cursorConfined());
    EXPECT_LT(desk::cursorDisplayCount(), 0);
    // The same box again: the earlier hide has to be undone, bringing the count back to 0 or
    // above. TearDown lifts the confinement.
    GrabCursor(&box, true, true);
    EXPECT_GE(desk::cursorDisplayCount(), 0);
}

TEST_F(DeskWindows, AddVoteNeedsTheRunningPresentationProgram)
{
    QString error;
    EXPECT_FALSE(RunAddVoteToSlide(QStringLiteral("NULL"), &error));
    EXPECT_FALSE(error.isEmpty());

    vote::testing::SuiteProcesses suite;
    ASSERT_TRUE(suite.startSlideShow(1));
    // The text from the failed call may still be in error, so success is judged by the return
    // value.
    EXPECT_TRUE(RunAddVoteToSlide(QStringLiteral("NULL"), &error)) << error.toStdString();
}

}  // namespace
}  // namespace tallix::columns
