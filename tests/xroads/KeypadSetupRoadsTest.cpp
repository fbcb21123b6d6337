// Keypad Setup on a real X server, opened by the controller's INIT over the slide show and
// worked with the presenter's keys alone (XTest): an Alt letter chooses an option and Alt+O saves
// it; Shift+Tab leaves the port grid for Cancel, which the space bar presses; Alt+A is Cancel.

#include "common/Files.h"
#include "controller/PortSettingsReader.h"
#include "platform/crypto/TextCipher.h"
#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "tests/xroads/XRoad.h"
#include "vote/tests/SuiteProcesses.h"

#include <gtest/gtest.h>

namespace tallix::xroads {
namespace {

using vote::testing::ControllerLink;
using vote::testing::SuiteProcesses;

const QString kSetupTitle = QStringLiteral("^Keypad Setup$");

class KeypadSetupRoad : public XRoad
{
protected:
    // INIT on the controller's link brings Keypad Setup over the show; it is judged once its load
    // has ended (the dialog enabled) and it has the keyboard.
    std::optional<quint32> openSetup(const QString &what)
    {
        EXPECT_EQ(m_link.link.linkExecute(QStringLiteral("INIT")), dde::DdeError::None);
        const std::optional<quint32> window = m_x.waitForWindow(kSetupTitle, 60000);
        EXPECT_TRUE(window.has_value()) << "INIT brought no Keypad Setup";
        if (!window)
            return window;
        EXPECT_TRUE(waitUntil(
            [] {
                const std::optional<desk::WindowInfo> w = desk::findWindowExact(QStringLiteral("Keypad Setup"));
                return w && w->visible && w->enabled;
            },
            60000, 50))
            << "Keypad Setup did not finish loading";
        // The pointer stands off the dialog: what changes on it is the keys' doing.
        m_x.xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("1910"), QStringLiteral("1070")});
        EXPECT_TRUE(takeKeyboard(*window)) << "Keypad Setup did not take the keyboard";
        m_window = *window;
        m_picture = drawnCapture(*window, m_place);
        m_picture.save(roadPictures() + QLatin1Char('/') + what + QStringLiteral(".png"));
        EXPECT_TRUE(looksDrawn(m_picture, m_place)) << "Keypad Setup is not drawn";
        EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(m_place))
            << "Keypad Setup stands off the screen at " << m_place.x() << "," << m_place.y();
        return window;
    }
    // The window gets the keyboard. A window manager hands the focus over through the program,
    // which takes it a moment after the window is named active: keys are typed once the
    // server's focus is there.
    bool takeKeyboard(quint32 window)
    {
        return m_x.focus(window) && waitUntil([&] { return m_x.focusedWindow() == window; }, 20000, 50);
    }
    bool setupShown() const { return windowsOf(QStringLiteral("padhost")).contains(m_window); }

    // The dialog leaves the screen, and where it stood the presentation program is seen again,
    // usable. A box the dialog shows on its way out (a grid without a receiver saves keyboard
    // voting, and says so) is answered with Return.
    void expectClosed(const QString &what)
    {
        EXPECT_TRUE(waitUntil(
            [&] {
                if (!setupShown())
                    return true;
                for (const quint32 id : windowsOf(QStringLiteral("padhost"))) {
                    if (id != m_window && m_x.geometry(id).height() > 40 && takeKeyboard(id)) {
                        m_x.capture().save(
                            roadPictures() + QStringLiteral("/box-") + what + QStringLiteral(".png"));
                        m_x.keys({QStringLiteral("Return")});
                    }
                }
                return false;
            },
            30000, 200))
            << what.toStdString() << " did not close Keypad Setup";
        QImage after;
        EXPECT_TRUE(waitUntil(
            [&] {
                after = m_x.settledCapture();
                return changedShare(m_picture, after, m_place) > 0.3 && looksDrawn(after, m_place);
            },
            20000, 100))
            << "the dialog's place did not change after " << what.toStdString();
        after.save(roadPictures() + QStringLiteral("/after-") + what + QStringLiteral(".png"));
        EXPECT_TRUE(waitUntil(
            [] {
                const std::optional<desk::WindowInfo> main = desk::findWindowLike(QStringLiteral("Microsoft PowerPoint - *"));
                return main && main->enabled;
            },
            20000, 50))
            << "the presentation program stayed disabled after " << what.toStdString();
    }
    static QString portSettings()
    {
        return crypto::DecryptText(QString::fromLatin1(controller::kDefaultPortFilePassword),
            readWholeFile(installFolder() + QStringLiteral("port.tlc")).text);
    }

    SuiteProcesses m_suite;
    ControllerLink m_link;
    quint32 m_window = 0;
    QImage m_picture;
    QRect m_place;
};

TEST_P(KeypadSetupRoad, OpenedByInitWorkedAndClosedWithKeysAlone)
{
    ASSERT_NO_FATAL_FAILURE(startShow(m_suite, 1));
    ASSERT_TRUE(m_link.open());

    // Alt+V chooses to close voting at a share of the keypads (the dialog changes where the
    // choice stands); Alt+O saves.
    std::optional<quint32> window = openSetup(QStringLiteral("keypad-setup"));
    ASSERT_TRUE(window.has_value());
    const QImage before = m_picture;
    ASSERT_TRUE(m_x.keys({QStringLiteral("alt+v")}));
    QImage chosen;
    EXPECT_TRUE(waitUntil(
        [&] {
            chosen = m_x.settledCapture();
            return changedShare(before, chosen, m_place) > 0;
        },
        10000, 100))
        << "Alt+V changed nothing";
    chosen.save(roadPictures() + QStringLiteral("/keypad-setup-chosen.png"));
    ASSERT_TRUE(m_x.keys({QStringLiteral("alt+o")}));
    expectClosed(QStringLiteral("ok"));
    EXPECT_TRUE(portSettings().contains(QStringLiteral("Close=1\r\n"))) << portSettings().toStdString();

    // Shift+Tab leaves the grid, where the focus stands, for Cancel; the space bar presses it.
    const QString saved = readWholeFile(installFolder() + QStringLiteral("port.tlc")).text;
    window = openSetup(QStringLiteral("keypad-setup-again"));
    ASSERT_TRUE(window.has_value());
    ASSERT_TRUE(m_x.keys({QStringLiteral("shift+Tab"), QStringLiteral("space")}));
    expectClosed(QStringLiteral("shift-tab-space"));
    EXPECT_EQ(readWholeFile(installFolder() + QStringLiteral("port.tlc")).text, saved);

    // Alt+A is Cancel's letter: the choice just made (Alt+M) is dropped, the dialog closes and
    // nothing changes.
    window = openSetup(QStringLiteral("keypad-setup-third"));
    ASSERT_TRUE(window.has_value());
    ASSERT_TRUE(m_x.keys({QStringLiteral("alt+m"), QStringLiteral("alt+a")}));
    expectClosed(QStringLiteral("alt-a"));
    EXPECT_EQ(readWholeFile(installFolder() + QStringLiteral("port.tlc")).text, saved);
    EXPECT_EQ(m_suite.padhost.state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(Xvfb, KeypadSetupRoad, ::testing::Values(false, true),
    [](const auto &info) { return info.param ? std::string("Openbox") : std::string("NoWindowManager"); });

}  // namespace
}  // namespace tallix::xroads
