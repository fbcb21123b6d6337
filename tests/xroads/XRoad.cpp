#include "tests/xroads/XRoad.h"

#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <algorithm>

namespace tallix::xroads {

using vote::testing::readAll;
using vote::testing::SuiteProcesses;

const QString kShowTitle = QStringLiteral("^PowerPoint Slide Show - ");
const QString kVoteTitle = QStringLiteral("^Voting\\.\\.\\.$");

QString roadPictures()
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = QString::fromLatin1(test->test_suite_name()) + QLatin1Char('-') + QLatin1String(test->name());
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return ::tallix::testing::pictureFolder(QStringLiteral("xroads/") + name);
}

QString lastResultsLine(const QString &folder)
{
    QStringList lines = readAll(folder + QStringLiteral("/votes.rec")).split(QStringLiteral("\r\n"));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.isEmpty() ? QString() : lines.last();
}

int showSlide()
{
    return ppt::Application::attach().SlideShowWindows().Item(1).View().Slide().SlideIndex();
}

QPair<int, int> paintedSpan(const QImage &picture, const QRect &area)
{
    const QRect r = area & picture.rect();
    const QColor back = picture.pixelColor(r.center().x(), r.bottom() - 4);
    int first = r.right() + 1, last = r.left() - 1;
    for (int y = r.top(); y <= r.bottom(); y += 2) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) + std::abs(c.blue() - back.blue()) > 60) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

QList<QPair<int, int>> darkSpans(const QImage &picture, const QRect &area, Qt::Orientation along, int gap)
{
    QList<QPair<int, int>> spans;
    const bool horizontal = along == Qt::Horizontal;
    const int from = horizontal ? area.left() : area.top();
    const int to = horizontal ? area.right() : area.bottom();
    for (int i = from; i <= to; ++i) {
        bool dark = false;
        const int acrossFrom = horizontal ? area.top() : area.left();
        const int acrossTo = horizontal ? area.bottom() : area.right();
        for (int j = acrossFrom; j <= acrossTo && !dark; ++j) {
            const QRgb c = horizontal ? picture.pixel(i, j) : picture.pixel(j, i);
            dark = qGray(c) < 110;
        }
        if (!dark)
            continue;
        if (!spans.isEmpty() && i - spans.last().second <= gap)
            spans.last().second = i;
        else
            spans.append({i, i});
    }
    return spans;
}

void XRoad::SetUp()
{
    for (const char *tool : {"Xvfb", "xdotool", "openbox"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed (./run test installs it)";
    }
    ASSERT_TRUE(m_x.start(GetParam(), screenSize())) << m_x.error().toStdString();
}

void ScreenXRoad::SetUp()
{
    for (const char *tool : {"Xvfb", "xdotool", "openbox"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed (./run test installs it)";
    }
    m_screen = kRoadScreens[std::get<1>(GetParam())];
    ASSERT_TRUE(m_x.start(std::get<0>(GetParam()), m_screen)) << m_x.error().toStdString();
}

std::string ScreenXRoad::nameOf(const ::testing::TestParamInfo<std::tuple<bool, int>> &info)
{
    const QSize s = kRoadScreens[std::get<1>(info.param)];
    return std::string(std::get<0>(info.param) ? "Openbox" : "NoWindowManager") + "_" + std::to_string(s.width()) + "x"
        + std::to_string(s.height());
}

// slidehost showing the sample's slide over the whole screen, and the controller.

void XRoad::startShow(SuiteProcesses &suite, int slide)
{
    const QSize screen = screenSize();
    ASSERT_TRUE(suite.startSlideShow(slide, QStringLiteral("0,0,%1,%2").arg(screen.width()).arg(screen.height())));
    ASSERT_TRUE(suite.startController());
    const std::optional<quint32> show = m_x.waitForWindow(kShowTitle);
    ASSERT_TRUE(show.has_value());
    m_show = *show;
    m_slide = drawnCapture(m_show, m_showRect);
    // The sample's 4:3 slide fills the screen's height.
    EXPECT_EQ(m_showRect.height(), screen.height());
    ASSERT_FALSE(m_slide.isNull());
    // The slides are light: a black show is a show the server does not draw.
    EXPECT_LT(blackShare(m_slide, m_showRect), 0.3) << "the slide show is black";
    m_slide.save(roadPictures() + QStringLiteral("/slide.png"));
}

// V on the show until the window with the title comes. The controller may not yet listen to

// the show's keys when the show comes up: V is pressed again while no program has answered.

std::optional<quint32> XRoad::pressVFor(const QString &titleRegex)
{
    std::optional<quint32> found;
    waitUntil(
        [&] {
            const QList<desk::WindowInfo> windows = desk::windows();
            const bool answered = std::any_of(windows.cbegin(), windows.cend(),
                [](const desk::WindowInfo &w) {
                    return w.program == QLatin1String("vote") || w.program == QLatin1String("Quiz")
                        || w.program == QLatin1String("Zazude");
                });
            if (!answered && m_x.focus(m_show))
                m_x.keys({QStringLiteral("v")});
            return waitUntil([&] { return (found = m_x.findWindow(titleRegex)).has_value(); }, 4000, 50);
        },
        40000,
        10);
    return found;
}

// The screen once the window stands drawn: its first paint may come a moment after the

// server maps it (black until then), and a window manager places it meanwhile. A window

// still black after that is a window the server does not get drawn.

QImage drawnCapture(const XDisplay &x, quint32 window, QRect &place, int timeoutMs)
{
    QImage picture;
    waitUntil(
        [&] {
            picture = x.settledCapture(3000);
            place = x.geometry(window);
            return looksDrawn(picture, place);
        },
        timeoutMs,
        100);
    return picture;
}

namespace {

// The light pixels of a title bar (the window manager's white caption on its shaded bar), its
// icon and buttons at the ends and its lit edges left out.
int captionPixels(const QImage &picture, const QRect &bar)
{
    const QRect r = bar.adjusted(24, 3, -64, -3) & picture.rect();
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(picture.pixel(x, y)) > 200 ? 1 : 0;
    return n;
}

}  // namespace

void expectCaptionWhole(const XDisplay &x, quint32 window, const QString &caption, const QString &name)
{
    SCOPED_TRACE(caption.toStdString());
    QRect place;
    const QImage shown = drawnCapture(x, window, place);
    shown.save(roadPictures() + QLatin1Char('/') + name + QStringLiteral(".png"));
    EXPECT_TRUE(looksDrawn(shown, place)) << "the window is not drawn";
    const QRect frame = x.frame(window);
    EXPECT_TRUE(shown.rect().contains(frame)) << "the window stands off the screen at " << frame.x() << "," << frame.y() << " "
                                              << frame.width() << "x" << frame.height();
    EXPECT_EQ(x.title(window), caption);
    if (!x.hasWindowManager())
        return;
    ASSERT_LT(frame.top(), place.top()) << "no title bar";
    const auto titleInk = [](const QImage &picture, const QRect &outer, const QRect &inner) {
        return captionPixels(picture, QRect(outer.left(), outer.top(), outer.width(), inner.top() - outer.top()));
    };
    const int asShown = titleInk(shown, frame, place);
    ASSERT_TRUE(x.xdotool({QStringLiteral("windowsize"), QString::number(window), QString::number(place.width() + 500),
        QString::number(place.height())}));
    ASSERT_TRUE(waitUntil([&] { return x.geometry(window).width() > place.width() + 300; }, 10000, 50))
        << "the window kept its width";
    QRect wider;
    const QImage wide = drawnCapture(x, window, wider);
    wide.save(roadPictures() + QLatin1Char('/') + name + QStringLiteral("-wider.png"));
    const int whole = titleInk(wide, x.frame(window), wider);
    EXPECT_GT(whole, 20) << "no caption in the title bar";
    EXPECT_NEAR(asShown, whole, std::max(6, whole / 20)) << "the caption is cut at the window's own width";
}

QImage XRoad::drawnCapture(quint32 window, QRect &place, int timeoutMs)
{
    return xroads::drawnCapture(m_x, window, place, timeoutMs);
}

std::optional<quint32> XRoad::drawnWindow(const QString &titleRegex, QRect &place, QImage &picture, int timeoutMs)
{
    std::optional<quint32> window;
    const bool drawn = waitUntil(
        [&] {
            if (!(window = m_x.findWindow(titleRegex)))
                return false;
            picture = m_x.settledCapture(3000);
            place = m_x.geometry(*window);
            return !place.isEmpty() && looksDrawn(picture, place);
        },
        timeoutMs,
        100);
    if (!drawn && window)
        place = m_x.geometry(*window);
    return window;
}

// A window over the show as the server shows it: drawn, on the slide, with the slide's own

// content unchanged around it.

void XRoad::expectOverShow(const QImage &picture, const QRect &window, const QString &what)
{
    SCOPED_TRACE(what.toStdString());
    picture.save(roadPictures() + QLatin1Char('/') + what + QStringLiteral(".png"));
    EXPECT_TRUE(m_showRect.contains(window.center())) << window.x() << "," << window.y();
    EXPECT_TRUE(QRect(QPoint(0, 0), screenSize()).contains(window)) << "the window is off the screen";
    EXPECT_TRUE(looksDrawn(picture, window)) << "the window is not drawn";
    // A shadow or a frame a window manager adds may stand beside the window.
    const QRect beside = window.adjusted(-12, -40, 12, 12);
    EXPECT_LT(changedShare(m_slide, picture, m_showRect, beside), 0.05) << "the slide around it changed";
    EXPECT_LT(blackShare(picture, m_showRect, beside), 0.3) << "the slide around it is black";
}

// V on the show brings the window with the title over it, drawn: its id and its place.

std::optional<quint32> XRoad::windowFromV(const QString &titleRegex, const QString &what, QRect &place)
{
    if (!pressVFor(titleRegex)) {
        ADD_FAILURE() << "V on the show brought nothing";
        return std::nullopt;
    }
    QImage picture;
    const std::optional<quint32> window = drawnWindow(titleRegex, place, picture);
    if (!window) {
        ADD_FAILURE() << "no window " << titleRegex.toStdString();
        return std::nullopt;
    }
    expectOverShow(picture, place, what);
    return window;
}

// Visible windows with the title other than the one given.

std::optional<quint32> XRoad::otherWindow(const QString &titleRegex, quint32 other)
{
    for (const quint32 id : m_x.shownWindows(titleRegex))
        if (id != other)
            return id;
    return std::nullopt;
}

// Waits for the vote's result chart window (a second "Voting..." window) and checks it.

quint32 XRoad::expectChart(quint32 votesCast)
{
    std::optional<quint32> chart;
    EXPECT_TRUE(waitUntil([&] { return (chart = otherWindow(kVoteTitle, votesCast)).has_value(); }, 30000, 50))
        << "no result chart";
    if (!chart)
        return 0;
    // The chart grows in; it is judged once it stands.
    QRect place;
    const QImage picture = drawnCapture(*chart, place);
    expectOverShow(picture, place, QStringLiteral("chart"));
    return *chart;
}

// The vote ends from its chart with the presenter's key and leaves its word.

void XRoad::endVoteFrom(quint32 chart)
{
    ASSERT_TRUE(m_x.focus(chart));
    ASSERT_TRUE(m_x.keys({QStringLiteral("n")}));
    EXPECT_TRUE(waitUntil([&] { return !m_x.findWindow(kVoteTitle).has_value(); }, 20000, 50));
    EXPECT_TRUE(readAll(installFolder() + QStringLiteral("voteTerminated.txt"))
                    .startsWith(QStringLiteral("\"Vote finished\"")));
}

// The votes-cast box: over the show, drawn, and its rounded corners show the slide.

quint32 XRoad::expectVotesCastBox()
{
    QRect place;
    QImage picture;
    const std::optional<quint32> box = drawnWindow(kVoteTitle, place, picture);
    EXPECT_TRUE(box.has_value()) << "no votes-cast box";
    if (!box)
        return 0;
    expectOverShow(picture, place, QStringLiteral("votes-cast"));
    // The box's outermost corner pixels lie outside its rounded frame.
    for (const QPoint corner : {place.topLeft(), place.topRight(), place.bottomLeft(), place.bottomRight()}) {
        EXPECT_LT(changedShare(m_slide, picture, QRect(corner, QSize(1, 1))), 0.5)
            << "a corner of the box at " << corner.x() << "," << corner.y() << " hides the slide";
    }
    // It takes keys once the vote has started: until then it stands disabled, and keys typed
    // into it are not the vote's.
    EXPECT_TRUE(waitUntil(
        [] {
            const QList<desk::WindowInfo> windows = desk::windows();
            return std::any_of(windows.cbegin(), windows.cend(), [](const desk::WindowInfo &w) {
                return w.visible && w.enabled && w.title == QLatin1String("Voting...");
            });
        },
        60000, 50))
        << "the votes-cast box never took input";
    // The box as it stands now (made top-most, it is a new X window).
    return m_x.findWindow(kVoteTitle).value_or(*box);
}

void XRoad::keyboardVote(SuiteProcesses &suite, const QStringList &keys, int delayMs, QString &responses)
{
    ASSERT_NO_FATAL_FAILURE(startShow(suite, 2));
    ASSERT_TRUE(pressVFor(kVoteTitle).has_value()) << "V on the show brought nothing";
    const quint32 box = expectVotesCastBox();
    ASSERT_NE(box, 0u);
    ASSERT_TRUE(m_x.focus(box));
    ASSERT_TRUE(m_x.keys(keys, delayMs));
    const quint32 chart = expectChart(box);
    ASSERT_NE(chart, 0u);
    endVoteFrom(chart);
    const QStringList fields = lastResultsLine(suite.talk.path()).split(QLatin1Char(','));
    ASSERT_EQ(fields.size(), 6) << fields.join(QLatin1Char(',')).toStdString();
    responses = vote::testing::unquoted(fields[3]);
}

QList<quint32> windowsOf(const XDisplay &x, const QString &program)
{
    return x.shownWindowsOfClass(program);
}

std::optional<quint32> newWindowOf(
    const XDisplay &x, const QString &program, const QList<quint32> &before, QRect &place, int minHeight, int timeoutMs)
{
    std::optional<quint32> found;
    waitUntil(
        [&] {
            for (const quint32 id : windowsOf(x, program)) {
                if (before.contains(id))
                    continue;
                const QRect at = x.geometry(id);
                if (at.height() > minHeight) {
                    found = id;
                    place = at;
                    return true;
                }
            }
            return false;
        },
        timeoutMs,
        50);
    return found;
}

bool menuKeys(const XDisplay &x, const QString &program, const QStringList &keys, int timeoutMs)
{
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QList<quint32> before = windowsOf(x, program);
        if (!x.keys({keys.at(i)}))
            return false;
        QRect place;
        if (i + 1 < keys.size() && !newWindowOf(x, program, before, place, 10, timeoutMs))
            return false;
    }
    return true;
}

QList<quint32> XRoad::windowsOf(const QString &program) const
{
    return xroads::windowsOf(m_x, program);
}

std::optional<quint32> XRoad::newWindowOf(
    const QString &program, const QList<quint32> &before, QRect &place, int minHeight, int timeoutMs) const
{
    return xroads::newWindowOf(m_x, program, before, place, minHeight, timeoutMs);
}

}  // namespace tallix::xroads
