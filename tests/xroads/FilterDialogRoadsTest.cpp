// The graph filter's two small dialogs on a real X server at 1280x800 and 1920x1080, with and
// without a window manager: the Preferences' "Display matrix graph" and the average graph's list
// reduction (Alt+Shift+R) open over the workshop's show from XTest clicks and keys, and their
// captions stand whole, judged from captures of the whole screen.

#include "platform/system/Wait.h"
#include "rirare/graphwin/forms/tests/GraphWindowsRoad.h"
#include "rirare/prefs/forms/tests/PreferencesMirror.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "tests/xroads/XRoad.h"
#include "vote/tests/SuiteProcesses.h"

#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace tallix::xroads {
namespace {

// The workshop's item list over its show, on a screen of the road's.
class FilterDialogRoad : public ScreenXRoad
{
protected:
    void TearDown() override
    {
        if (m_rirare.state() != QProcess::NotRunning) {
            m_rirare.kill();
            m_rirare.waitForFinished(5000);
        }
    }

    // The voted workshop's show over the whole screen, rirare in set-up on it, its item list.
    void startOnList(vote::testing::SuiteProcesses &suite)
    {
        ASSERT_TRUE(rirare::testing::prepareShowRun({3}));
        suite.afterCopy = [](const QString &folder) { return rirare::testing::writeVotedWorkshop(folder + QLatin1Char('/'), false); };
        ASSERT_TRUE(suite.startSlideShow(1, QStringLiteral("0,0,%1,%2").arg(m_screen.width()).arg(m_screen.height())));
        ASSERT_TRUE(suite.startController());
        m_folder = suite.talk.path() + QLatin1Char('/');
        m_rirare.setWorkingDirectory(suite.talk.path());
        m_rirare.setProcessChannelMode(QProcess::ForwardedChannels);
        m_rirare.start(tallix::testing::programPath(QStringLiteral("rirare")), {QStringLiteral("Risks.mtx,Setup")});
        ASSERT_TRUE(m_rirare.waitForStarted(10000));
        const std::optional<quint32> list = m_x.waitForWindow(QStringLiteral("^tallix matrix: Risks$"), 60000);
        if (!list)
            m_x.capture().save(roadPictures() + QStringLiteral("/no-list.png"));
        ASSERT_TRUE(list.has_value()) << "no item list";
        m_list = *list;
        QRect place;
        drawnCapture(m_x, m_list, place);
    }

    // The keys on the window, again until a window of the title shows.
    std::optional<quint32> windowFromKeys(quint32 on, const QStringList &keys, const QString &title)
    {
        std::optional<quint32> found;
        waitUntil(
            [&] {
                if (!m_x.focus(on) || !m_x.keys(keys))
                    return false;
                return (found = m_x.waitForWindow(title, 3000)).has_value();
            },
            30000, 10);
        if (!found)
            m_x.capture().save(roadPictures() + QStringLiteral("/no-window.png"));
        return found;
    }

    // A real click on the control of the twin at the same place of the program's window.
    bool clickAt(quint32 window, QWidget *twin, QWidget *control, const QPoint &at)
    {
        return m_x.click(m_x.geometry(window).topLeft() + control->mapTo(twin, at));
    }

    QProcess m_rirare;
    QString m_folder;
    quint32 m_list = 0;
};

TEST_P(FilterDialogRoad, BothCaptionsStandWhole)
{
    vote::testing::SuiteProcesses suite;
    ASSERT_NO_FATAL_FAILURE(startOnList(suite));

    // Edit > Preferences, a click on its "Rirare Graph" tab, one on "Display matrix graph".
    const std::optional<quint32> prefs = windowFromKeys(m_list, {QStringLiteral("alt+e"), QStringLiteral("p")}, QStringLiteral("^Preferences$"));
    ASSERT_TRUE(prefs.has_value()) << "no Preferences";
    QRect prefsPlace;
    drawnCapture(m_x, *prefs, prefsPlace);
    // The Preferences of this process on the same workshop, laid out as the program's.
    rirare::testing::PreferencesMirror twin(0, m_folder + QStringLiteral("Risks.mtx"));
    ASSERT_TRUE(twin.loaded());
    QWidget *form = &twin.form();
    ASSERT_EQ(form->size(), prefsPlace.size()) << "the twin is laid out apart from the program's window";
    QTabWidget *tabs = twin.form().tabs().SSTab1;
    QTabBar *bar = tabs->tabBar();
    ASSERT_TRUE(clickAt(*prefs, form, bar, bar->tabRect(3).center()));
    tabs->setCurrentIndex(3);
    QCoreApplication::processEvents();
    QPushButton *display = twin.form().tabs().Command10;
    std::optional<quint32> dialog;
    ASSERT_TRUE(waitUntil(
        [&] {
            if (!clickAt(*prefs, form, display, display->rect().center()))
                return false;
            return (dialog = m_x.waitForWindow(QStringLiteral("^Display tallix matrix graph\\.\\.\\.$"), 5000)).has_value();
        },
        30000, 10))
        << "no Display tallix matrix graph...";
    expectCaptionWhole(m_x, *dialog, QStringLiteral("Display tallix matrix graph..."), QStringLiteral("matrix-graph-display"));
    ASSERT_TRUE(m_x.focus(*dialog));
    ASSERT_TRUE(m_x.keys({QStringLiteral("Escape")}));
    ASSERT_TRUE(waitUntil([&] { return !m_x.findWindow(QStringLiteral("^Display tallix matrix graph")); }, 20000, 50));
    // Cancel on the Preferences (the window the server shows now: the dialog's end may have
    // given it another, shown a moment after the old one went).
    const std::optional<quint32> shown = m_x.waitForWindow(QStringLiteral("^Preferences$"));
    ASSERT_TRUE(shown.has_value()) << "the Preferences went with the dialog";
    ASSERT_TRUE(m_x.focus(*shown));
    ASSERT_TRUE(m_x.keys({QStringLiteral("alt+c")}));
    ASSERT_TRUE(waitUntil([&] { return !m_x.findWindow(QStringLiteral("^Preferences$")); }, 20000, 50));

    // Display Graphs (Alt+G again until its menu shows), the average graph, Alt+Shift+R on it.
    const QList<quint32> before = windowsOf(m_x, QStringLiteral("rirare"));
    QRect menuPlace;
    ASSERT_TRUE(waitUntil(
        [&] {
            return m_x.focus(m_list) && m_x.keys({QStringLiteral("alt+g")})
                && newWindowOf(m_x, QStringLiteral("rirare"), before, menuPlace, 100, 3000).has_value();
        },
        30000, 10))
        << "no graph menu";
    ASSERT_TRUE(m_x.keys({QStringLiteral("Down"), QStringLiteral("Return")}));
    const std::optional<quint32> average = m_x.waitForWindow(QStringLiteral("^rirare$"), 20000);
    ASSERT_TRUE(average.has_value()) << "no average graph";
    QRect averagePlace;
    drawnCapture(m_x, *average, averagePlace);
    const std::optional<quint32> cut = windowFromKeys(
        *average, {QStringLiteral("alt+shift+r")}, QStringLiteral("^Select next assessment voting items$"));
    ASSERT_TRUE(cut.has_value()) << "no list reduction";
    expectCaptionWhole(m_x, *cut, QStringLiteral("Select next assessment voting items"), QStringLiteral("list-reduction"));
}

INSTANTIATE_TEST_SUITE_P(Xvfb, FilterDialogRoad, ::testing::Combine(::testing::Values(false, true), ::testing::Values(0, 1)),
    ScreenXRoad::nameOf);

}  // namespace
}  // namespace tallix::xroads
