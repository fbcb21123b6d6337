// The risk workshop's set-up on a real X server: "New Matrix..." from slidehost's tallix menu
// brings the wizard whole and centred over the presentation's window at 1280x800 and 1920x1080,
// and its display tab takes the slide with no missing-file box; the Preferences' inner strip
// takes the reveal keys after a real click on "Owner". Judged from captures of the whole screen.

#include "platform/system/Wait.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "testing/Repeat.h"
#include "tests/xroads/XRoad.h"
#include "vote/tests/SuiteProcesses.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>

namespace tallix::xroads {
namespace {

using rirare::testing::installed;

// The first band of text rows, at most `depth` below `from`, whose captions along it split into
// exactly `count` words apart by more than a gap (tab captions: words of one caption lie closer);
// the centres of those captions.
QList<QPoint> captionsBelow(const QImage &picture, const QRect &window, int from, int depth, int count)
{
    const int gap = 9;
    for (int y = from; y < from + depth && y + 10 < window.bottom(); y += 2) {
        const QRect band(window.left() + 2, y, window.width() - 4, 10);
        const QList<QPair<int, int>> spans = darkSpans(picture, band, Qt::Horizontal, gap);
        if (spans.size() != count)
            continue;
        // The whole caption row: its middle is where the text stands highest and lowest.
        QList<QPoint> centres;
        for (const auto &s : spans)
            centres.append(QPoint((s.first + s.second) / 2, y + 5));
        return centres;
    }
    return {};
}

// The wizard's road, with no background picture left from an earlier one.
class WizardRoad : public ScreenXRoad
{
protected:
    void SetUp() override
    {
        ScreenXRoad::SetUp();
        QFile::remove(installed(QStringLiteral("tmpbg.bmp")));
    }
    void TearDown() override { QFile::remove(installed(QStringLiteral("tmpbg.bmp"))); }
};

TEST_P(WizardRoad, NewMatrixStandsWholeOverThePresentationAndTakesTheSlide)
{
    const QRect screen(QPoint(0, 0), m_screen);
    rirare::testing::RirareSuite r;
    ASSERT_TRUE(r.startEditing(QStringLiteral("0,0,%1,%2").arg(m_screen.width()).arg(m_screen.height())));
    const std::optional<quint32> editing = m_x.waitForWindow(QStringLiteral("^Microsoft PowerPoint - "));
    ASSERT_TRUE(editing.has_value());
    QRect editingPlace;
    drawnCapture(m_x, *editing, editingPlace);

    // tallix > New Matrix...
    std::optional<quint32> wizard;
    ASSERT_TRUE(waitUntil(
        [&] {
            if (m_x.focus(*editing))
                m_x.keys({QStringLiteral("alt+t"), QStringLiteral("n")});
            return (wizard = m_x.waitForWindow(QStringLiteral("^tallixWizard$"), 15000)).has_value();
        },
        60000, 10))
        << "no wizard from the menu";
    QRect place;
    QImage picture = drawnCapture(m_x, *wizard, place);
    QRect frame;
    EXPECT_TRUE(waitUntil(
        [&] {
            frame = m_x.frame(*wizard);
            return screen.contains(frame);
        },
        10000, 50))
        << "the wizard stands off the screen at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height();
    picture = drawnCapture(m_x, *wizard, place);
    picture.save(roadPictures() + QStringLiteral("/wizard.png"));
    // Centred over the presentation's window as far as the screen lets it, as its frame was
    // known when it was placed (a title bar and a border at most).
    const QRect over = m_x.frame(*editing) & screen;
    const int left = std::clamp(over.center().x() - frame.width() / 2, 0, screen.width() - frame.width());
    const int top = std::clamp(over.center().y() - frame.height() / 2, 0, screen.height() - frame.height());
    EXPECT_LE(std::abs(frame.left() - left), 24) << "left " << frame.x() << " over " << over.x() << "-" << over.right();
    EXPECT_LE(std::abs(frame.top() - top), 48) << "top " << frame.y() << " over " << over.y() << "-" << over.bottom();

    // The "Options" page, then its "Display" tab, by real clicks on their captions. A loaded
    // machine may still be placing or drawing the wizard at the first click: the captions are
    // read from a new capture and clicked again until the page's tabs show.
    QList<QPoint> pages = captionsBelow(picture, place, place.top() + 2, 60, 4);
    ASSERT_EQ(pages.size(), 4) << "no page captions";
    ASSERT_TRUE(m_x.click(pages[3]));
    QList<QPoint> options;
    QElapsedTimer sinceClick;
    sinceClick.start();
    ASSERT_TRUE(waitUntil(
        [&] {
            picture = drawnCapture(m_x, *wizard, place);
            options = captionsBelow(picture, place, pages[3].y() + 12, 80, 3);
            if (options.size() == 3)
                return true;
            if (sinceClick.elapsed() > 3000) {
                if (const QList<QPoint> again = captionsBelow(picture, place, place.top() + 2, 60, 4);
                    again.size() == 4) {
                    pages = again;
                    m_x.click(pages[3]);
                }
                sinceClick.restart();
            }
            return false;
        },
        60000, 50))
        << "no option tabs";
    // The slide is taken from a show started for it, which then ends; no box comes. The tab is
    // clicked again while neither the show nor the slide's picture has come.
    const auto taken = [] { return QFile::exists(installed(QStringLiteral("tmpbg.bmp"))); };
    EXPECT_TRUE(tallix::testing::repeatUntil(
        [&] {
            if (!taken() && !m_x.findWindow(kShowTitle))
                m_x.click(options[2]);
        },
        taken, 90000, 10000, 50))
        << "the slide was not taken";
    EXPECT_TRUE(waitUntil([&] { return !m_x.findWindow(kShowTitle).has_value(); }, 60000, 50))
        << "the show taken for the slide stays";
    // Kept above the presentation's window from now on (a window of its own on the server).
    ASSERT_TRUE((wizard = m_x.waitForWindow(QStringLiteral("^tallixWizard$"), 30000)).has_value());
    // Back over the presentation's window: its page captions are on the screen again, once the
    // screen has come back from the show.
    qsizetype captions = 0;
    waitUntil(
        [&] {
            picture = drawnCapture(m_x, *wizard, place);
            captions = captionsBelow(picture, place, place.top() + 2, 60, 4).size();
            return captions == 4;
        },
        30000,
        100);
    picture.save(roadPictures() + QStringLiteral("/display.png"));
    EXPECT_FALSE(m_x.findWindow(QStringLiteral("^File Missing$")).has_value()) << "Image file not found";
    EXPECT_EQ(captions, 4) << "the wizard went behind";
    EXPECT_TRUE(screen.contains(m_x.frame(*wizard))) << "the wizard moved off the screen";

    // Cancel ends the wizard and its program.
    ASSERT_TRUE(m_x.focus(*wizard));
    ASSERT_TRUE(m_x.keys({QStringLiteral("alt+c")}));
    EXPECT_TRUE(waitUntil([&] { return !m_x.findWindow(QStringLiteral("^tallixWizard$")).has_value(); }, 30000, 50));
}

INSTANTIATE_TEST_SUITE_P(Xvfb, WizardRoad, ::testing::Combine(::testing::Values(false, true), ::testing::Values(0, 1)),
    ScreenXRoad::nameOf);

// rirare set up over the show, its Preferences from the list's Edit menu.
class PreferencesTabsRoad : public XRoad
{
protected:
    void TearDown() override
    {
        if (m_rirare.state() != QProcess::NotRunning) {
            m_rirare.kill();
            m_rirare.waitForFinished(5000);
        }
    }
    QProcess m_rirare;
};

// A real click on the inner tab "Owner" gives its strip the keyboard: "jvn" typed then reveals
// "Custom", whose gate still asks its code.
TEST_P(PreferencesTabsRoad, AClickOnOwnerTakesTheRevealKeys)
{
    vote::testing::SuiteProcesses suite;
    suite.afterCopy = [](const QString &folder) { return rirare::testing::writeRiskProcess(folder); };
    ASSERT_NO_FATAL_FAILURE(startShow(suite, 1));
    m_rirare.setWorkingDirectory(suite.talk.path());
    m_rirare.setProcessChannelMode(QProcess::ForwardedChannels);
    m_rirare.start(tallix::testing::programPath(QStringLiteral("rirare")), {QStringLiteral("risks.mtx,Setup")});
    ASSERT_TRUE(m_rirare.waitForStarted(10000));
    const std::optional<quint32> list = m_x.waitForWindow(QStringLiteral("^tallix matrix: risks$"), 60000);
    ASSERT_TRUE(list.has_value()) << "no item list";
    QRect place;
    drawnCapture(*list, place);

    std::optional<quint32> prefs;
    ASSERT_TRUE(waitUntil(
        [&] {
            if (m_x.focus(*list))
                m_x.keys({QStringLiteral("alt+e"), QStringLiteral("p")});
            return (prefs = m_x.waitForWindow(QStringLiteral("^Preferences$"), 10000)).has_value();
        },
        60000, 10))
        << "no Preferences";
    QImage picture = drawnCapture(*prefs, place);
    const QList<QPoint> tabs = captionsBelow(picture, place, place.top() + 2, 60, 10);
    ASSERT_EQ(tabs.size(), 10) << "no tab captions";
    ASSERT_TRUE(m_x.click(tabs[6]));  // "Options"
    QList<QPoint> inner;
    ASSERT_TRUE(waitUntil(
        [&] {
            picture = drawnCapture(*prefs, place);
            inner = captionsBelow(picture, place, tabs[6].y() + 12, 80, 4);
            return inner.size() == 4;
        },
        20000, 50))
        << "no inner tabs";
    picture.save(roadPictures() + QStringLiteral("/options.png"));
    ASSERT_TRUE(m_x.click(inner[0]));  // "Owner"
    ASSERT_TRUE(m_x.keys({QStringLiteral("j"), QStringLiteral("v"), QStringLiteral("n")}));
    QList<QPoint> revealed;
    const bool shown = waitUntil(
        [&] {
            picture = drawnCapture(*prefs, place);
            revealed = captionsBelow(picture, place, tabs[6].y() + 12, 80, 5);
            return revealed.size() == 5;
        },
        20000, 50);
    picture.save(roadPictures() + QStringLiteral("/revealed.png"));
    ASSERT_TRUE(shown) << "the keys after the click did not reveal the hidden tab";

    // Its gate: the password window.
    const QList<quint32> before = windowsOf(QStringLiteral("rirare"));
    ASSERT_TRUE(m_x.click(revealed[4]));
    QRect gatePlace;
    const std::optional<quint32> gate = newWindowOf(QStringLiteral("rirare"), before, gatePlace);
    ASSERT_TRUE(gate.has_value()) << "no password asked";
    drawnCapture(*gate, gatePlace).save(roadPictures() + QStringLiteral("/gate.png"));
}

INSTANTIATE_TEST_SUITE_P(Xvfb, PreferencesTabsRoad, ::testing::Values(false, true),
    [](const auto &info) { return info.param ? std::string("Openbox") : std::string("NoWindowManager"); });

}  // namespace
}  // namespace tallix::xroads
