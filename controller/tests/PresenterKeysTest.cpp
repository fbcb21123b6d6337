/*
 * Drives PresenterKeys with key presses and checks what reaches its callbacks, the shared log and
 * the detector mode in the controller state. The fixture's callbacks only record, so a test can
 * tell a flash from a slide search. Keys arrive by direct calls to KeyboardHookProc and hotKeyV,
 * or, in the last test, through the desk key stream after SetHook has been called.
 */
#include "controller/PresenterKeys.h"
#include "controller/tests/ControllerFixture.h"
#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"

#include <gtest/gtest.h>

namespace tallix::controller::testing {
namespace {

class PresenterKeysTest : public ControllerFixture
{
protected:
    PresenterKeysTest()
        : keys(core, callbacks())
    { }

    PresenterKeys::Callbacks callbacks()
    {
        PresenterKeys::Callbacks c;
        c.rirareOpen = [this] {
            return rirareOpen;
        };
        c.flash = [this] {
            trace << QStringLiteral("flash");
        };
        c.searchSlide = [this] {
            trace << QStringLiteral("search");
        };
        c.hookStatus = [this](const QString &text, const QColor &) {
            status = text;
        };
        c.osInfo = [this](const QString &text) {
            osInfo = text;
        };
        return c;
    }

    bool rirareOpen = false;
    QStringList trace;
    QString status;
    QString osInfo;
    // Declared last so that the members its callbacks write to are built before it and destroyed
    // after it.
    PresenterKeys keys;
};

TEST_F(PresenterKeysTest, VFlashesLogsAndSearchesUnlessRirareIsOpen)
{
    keys.KeyboardHookProc(Qt::Key_V, Qt::NoModifier);
    EXPECT_EQ(trace, (QStringList{"flash", "search"}));
    EXPECT_EQ(core.state().log, QStringLiteral("V down\r\n"));
    keys.KeyboardHookProc(Qt::Key_V, Qt::ControlModifier);  // a shortcut in another program
    rirareOpen = true;
    keys.KeyboardHookProc(Qt::Key_V, Qt::NoModifier);
    keys.hotKeyV();
    // Still the two entries of the first press: neither the shortcut nor the two calls with the
    // window open added anything.
    EXPECT_EQ(trace.size(), 2);
}

TEST_F(PresenterKeysTest, ModeKeysSwitchOnlyWhileTheModeIsSet)
{
    keys.KeyboardHookProc(Qt::Key_D, Qt::NoModifier);
    EXPECT_EQ(core.state().options.detectorMode, 0);
    EXPECT_TRUE(trace.isEmpty());

    core.state().options.detectorMode = 2;
    struct Case
    {
        int key;
        qint16 mode;
        const char *line;
    };
    // The cases run in sequence on one state. X comes first and sets -1, so the F after it shows
    // that a disabled mode still counts as set; only 0 makes these keys do nothing.
    for (const Case &c : {Case{Qt::Key_X, -1, "Listen Mode Disabled"},
             Case{Qt::Key_F, 1, "FallBack Mode Enabled 254s"},
             Case{Qt::Key_S, 3, "Sentry Mode Enabled 5s"},
             Case{Qt::Key_D, 2, "Detect Mode Enabled 30s"}}) {
        keys.KeyboardHookProc(c.key, Qt::NoModifier);
        EXPECT_EQ(core.state().options.detectorMode, c.mode) << c.line;
        // New lines go in at the front of the log, hence the check on its start.
        EXPECT_TRUE(core.state().log.startsWith(QLatin1String(c.line) + QStringLiteral("\r\n"))) << c.line;
    }
    EXPECT_EQ(trace, QStringList(4, QStringLiteral("flash")));
}

TEST_F(PresenterKeysTest, HookKeepsTheFrontOfTheLogShort)
{
    core.state().log = QString(400, QLatin1Char('x'));
    keys.KeyboardHookProc(Qt::Key_V, Qt::NoModifier);
    // The hook cuts the log to 255 characters, while hotKeyV only adds its line of 8 characters:
    // 400 + 8 = 408.
    EXPECT_EQ(core.state().log.size(), 255);
    core.state().log = QString(400, QLatin1Char('x'));
    keys.hotKeyV();
    EXPECT_EQ(core.state().log.size(), 408);
}

TEST_F(PresenterKeysTest, VersionComesFromTheCommandLineOrThePresentationProgram)
{
    struct Case
    {
        const char *commandLine;
        std::optional<QString> version;
        bool set;
        bool office2000;
    };
    // A version named on the command line wins over the program's own: ppt8 with 11.0 counts as
    // the older one. Other text falls back to the version callback, and with neither source no
    // hook is set.
    for (const Case &c : {Case{"PPT11", std::nullopt, true, true},
             Case{"ppt8", QStringLiteral("11.0"), true, false},
             Case{"LoadHook", QStringLiteral("11.0"), true, true},
             Case{"", QStringLiteral("8.0"), true, false},
             Case{"", std::nullopt, false, false}}) {
        PresenterKeys k(core, {});
        EXPECT_EQ(k.SetHook(QLatin1String(c.commandLine), [&] { return c.version; }), c.set) << c.commandLine;
        EXPECT_EQ(k.office2000OrLater(), c.office2000) << c.commandLine;
        if (!c.set) {
            EXPECT_FALSE(k.keyboardHookActive());
        }
    }
}

TEST_F(PresenterKeysTest, HookHearsTheDeskKeyStream)
{
    ASSERT_TRUE(desk::join());
    ASSERT_TRUE(keys.SetHook(QStringLiteral("PPT11"), {}));
    EXPECT_TRUE(keys.keyboardHookActive());
    EXPECT_EQ(status, QStringLiteral("Hook Active"));
    EXPECT_EQ(osInfo, QStringLiteral("NT Based System Detected"));
    desk::publishKey(Qt::Key_V, Qt::NoModifier, QStringLiteral("v"));
    // The key comes back through the event loop, so the test has to pump events until it arrives.
    EXPECT_TRUE(waitUntil([&] { return trace.contains(QStringLiteral("search")); }, 10000));

    keys.UnhookKeyboard();
    EXPECT_EQ(status, QStringLiteral("Hook Disabled"));
    trace.clear();
    desk::publishKey(Qt::Key_V, Qt::NoModifier, QStringLiteral("v"));
    // Silence can only be shown by waiting, so a late key gets 300 ms to turn up.
    pumpFor(300);
    EXPECT_TRUE(trace.isEmpty());
}

}  // namespace
}  // namespace tallix::controller::testing
