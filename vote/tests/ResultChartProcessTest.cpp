// The result chart of a vote as the presenter sees it: slidehost showing the sample's voting
// slide, the controller, and the vote runner ended by its test key ("g" answers for every
// keypad). The chart window's picture is read for the colours of its bars.

#include "common/Files.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Wait.h"
#include "testing/Pictures.h"
#include "testing/TestEnv.h"
#include "vote/tests/SuiteProcesses.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace tallix;
using tallix::formats::VoteDefinition;
namespace formats = tallix::formats;

namespace {

// Colours as the definition stores them (&H00BBGGRR) and as the picture shows them.
constexpr qint32 kLiveGreen = 0x0000C000;
constexpr qint32 kMagenta = 0x00FF00FF;
constexpr qint32 kFileRed = 0x000000FF;  // the sample's first answer colour
constexpr qint32 kSchemeFill = 0x00408020;  // teal-ish: red 32, green 128, blue 64
constexpr qint32 kSchemeAccent = 0x00C00080;  // purple: red 128, green 0, blue 192
constexpr qint32 kBodyTextColour = 0x00FFFF00;  // cyan

// Where the pictures of the charts are left for a look.
QString picturePath(const QString &name)
{
    return ::tallix::testing::pictureFolder(QStringLiteral("chart")) + QStringLiteral("/vote-") + name
        + QStringLiteral(".png");
}

QColor fromBgr(qint32 c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

bool near(QRgb p, const QColor &c)
{
    return qAbs(qRed(p) - c.red()) <= 24 && qAbs(qGreen(p) - c.green()) <= 24
        && qAbs(qBlue(p) - c.blue()) <= 24;
}

// How many pixels show a colour.
int pixelsOf(const QImage &picture, qint32 bgr)
{
    const QColor c = fromBgr(bgr);
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += near(img.pixel(x, y), c) ? 1 : 0;
    return n;
}

// The lowest pixel row of the bars of colour a (a row holding at least minPixels of it, which
// legend symbols do not), and how many pixels of colour b stand in the rows just above it:
// bars standing side by side all reach down to it, stacked ones stand on the others.
int pixelsAtTheFootOfTheBars(const QImage &picture, qint32 a, qint32 b, int minPixels = 40)
{
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    const QColor ca = fromBgr(a);
    const QColor cb = fromBgr(b);
    int foot = -1;
    for (int y = 0; y < img.height(); ++y) {
        int n = 0;
        for (int x = 0; x < img.width(); ++x)
            n += near(img.pixel(x, y), ca) ? 1 : 0;
        if (n >= minPixels)
            foot = y;
    }
    int count = 0;
    for (int y = qMax(0, foot - 2); foot >= 0 && y <= foot; ++y)
        for (int x = 0; x < img.width(); ++x)
            count += near(img.pixel(x, y), cb) ? 1 : 0;
    return count;
}

class ResultChartProcessTest : public vote::testing::SuiteVoteTest
{
protected:
    // A definition beside the sample's, made from q1.tlx: flat columns that do not grow.
    void writeDefinition(const QString &name, const std::function<void(formats::VoteDefinition &)> &change)
    {
        formats::VoteDefinition def;
        ASSERT_TRUE(formats::LoadVoteInfo(m_suite.talk.path() + QStringLiteral("/q1.tlx"), def, {}));
        def.VoteType = 2;
        def.GraphPlotting = 0;
        def.ShowGraphs = true;
        change(def);
        ASSERT_TRUE(formats::WriteVoteDefinition(m_suite.talk.path() + QLatin1Char('/') + name, def).ok);
    }

    // Starts the vote, answers for every keypad with the test key and waits for the chart
    // window; then waits until its picture satisfies ready.
    QImage chartOf(const QString &arguments, const std::function<bool(const QImage &)> &ready)
    {
        m_vote.setProcessChannelMode(QProcess::ForwardedChannels);
        m_vote.start(tallix::testing::programPath(QStringLiteral("vote")), {arguments});
        std::optional<desk::WindowInfo> box;
        if (!m_vote.waitForStarted(10000)
            || !waitUntil(
                [&] { return (box = desk::findWindowLike(QStringLiteral("Voting..."))).has_value(); },
                30000,
                50))
            return QImage();
        m_box = *box;
        QImage picture;
        bool offered = false;
        waitUntil(
            [&] {
                const auto chart = desk::findWindowLike(QStringLiteral("Voting..."));
                // Voting again after the offer, the vote stands a new box up.
                if (offered && chart && chart->handle != box->handle) {
                    box = chart;
                    m_box = *box;
                    offered = false;
                }
                if (!chart || chart->handle == box->handle) {
                    // With an earlier run on record the vote offers it first: vote again.
                    if (const auto offer = desk::findWindowExact(QStringLiteral("Previous results"))) {
                        desk::sendKeys(offer->handle, QStringLiteral("v"));
                        offered = true;
                    } else {
                        desk::sendKeys(box->handle, QStringLiteral("g"));
                    }
                    return false;
                }
                m_chart = *chart;
                picture = desk::grabWindow(chart->handle);
                return !picture.isNull() && ready(picture);
            },
            30000,
            100);
        return picture;
    }

    // Ends the vote with the presenter's key.
    bool endVote()
    {
        return waitUntil(
            [&] {
                if (m_vote.state() == QProcess::NotRunning)
                    return true;
                desk::sendKeys(m_chart.handle, QStringLiteral("n"));
                return m_vote.waitForFinished(300);
            },
            30000,
            50);
    }

    desk::WindowInfo m_box;
    desk::WindowInfo m_chart;
};

// An earlier meeting's run of the same vote in the presentation's votes.rec: every keypad
// answered 2.
void writeEarlierRun(const QString &folder, const QString &voteFile)
{
    QString entries;
    for (int k = 0; k < 50; ++k)
        entries += QStringLiteral("2;");
    ASSERT_TRUE(tallix::writeWholeFile(folder + QStringLiteral("/votes.rec"),
        QStringLiteral("\"C:\\meetings\\%1\",4,50,\"%2\",\"09:30:00\",\"02/03/2026\"\r\n")
            .arg(voteFile, entries)));
}

formats::HistoricSource spring(qint32 colour)
{
    formats::HistoricSource s;
    s.VoteName = QStringLiteral("hist");  // ".tlx" is added
    s.Date = QStringLiteral("02/03/2026");
    s.Time = QStringLiteral("09:30:00");
    s.Label = QStringLiteral("Spring");
    s.Colour = colour;
    return s;
}

struct HistoricCase
{
    const char *name;
    qint16 stacking;
    qint32 historicColour;  // the colour the definition asks for
    qint32 drawnColour;  // the colour the earlier run is drawn in
};

void PrintTo(const HistoricCase &c, std::ostream *os)
{
    *os << c.name;
}

class HistoricSeries
    : public ResultChartProcessTest
    , public ::testing::WithParamInterface<HistoricCase>
{
};

TEST_P(HistoricSeries, EarlierMeetingStandsBesideOrOnTheLiveVotesInItsOwnColour)
{
    const HistoricCase c = GetParam();
    writeEarlierRun(m_suite.talk.path(), QStringLiteral("hist.tlx"));
    writeDefinition(QStringLiteral("hist.tlx"), [&](formats::VoteDefinition &d) {
        d.HistoricCount = 1;
        d.Historic.Sources = {spring(c.historicColour)};
        d.Historic.StackingOption = c.stacking;
        d.Historic.LiveVotesColour = kLiveGreen;
    });
    const QImage picture = chartOf(QStringLiteral("hist.tlx,Display"),
        [&](const QImage &p) { return pixelsOf(p, kLiveGreen) > 300 && pixelsOf(p, c.drawnColour) > 300; });
    ASSERT_FALSE(picture.isNull());
    picture.save(picturePath(QString::fromLatin1(c.name)));
    EXPECT_GT(pixelsOf(picture, kLiveGreen), 300);
    EXPECT_GT(pixelsOf(picture, c.drawnColour), 300);
    // With an earlier run the live bars take the live colour, not the answer colours.
    EXPECT_LT(pixelsOf(picture, kFileRed), 20);
    const int foot = pixelsAtTheFootOfTheBars(picture, kLiveGreen, c.drawnColour);
    if (c.stacking == 1)
        EXPECT_LT(foot, 5);
    else
        EXPECT_GT(foot, 30);
    EXPECT_TRUE(endVote());
}

INSTANTIATE_TEST_SUITE_P(Chart, HistoricSeries,
    ::testing::Values(HistoricCase{"SideBySide", 0, kMagenta, kMagenta},
        // Asked for the live colour, the earlier run takes its palette colour (entry 1, yellow).
        HistoricCase{"StackedInTheLiveColour", 1, kLiveGreen, 0x0000FFFF}),
    [](const auto &info) { return std::string(info.param.name); });

// The presentation's colour scheme and slide text, set through the presentation program.
void setPresentation(qint32 fill, qint32 accent, qint32 bodyText)
{
    ppt::Application app = ppt::Application::attach();
    ASSERT_TRUE(app.isAttached());
    const ppt::ColorScheme scheme = app.ActivePresentation().SlideMaster().ColorScheme();
    ASSERT_TRUE(scheme.Colors(5).setRGB(fill));
    ASSERT_TRUE(scheme.Colors(6).setRGB(accent));
    const ppt::Shape body
        = app.ActivePresentation().Slides().Item(2).Shapes().Item(QStringLiteral("Rectangle 2"));
    ASSERT_TRUE(body.TextFrame().TextRange().Font().Color().setRGB(bodyText));
    // The text moves to the left edge, out of the chart's way: the chart shows the slide behind it.
    ASSERT_TRUE(body.setLeft(10));
    ASSERT_TRUE(body.setWidth(130));
    app.release();
}

TEST_F(ResultChartProcessTest, PowerPointColourSchemeColoursTheAnswersAndTheSlideTextTheMarks)
{
    setPresentation(kSchemeFill, kSchemeAccent, kBodyTextColour);
    writeDefinition(QStringLiteral("scheme.tlx"), [](formats::VoteDefinition &d) {
        d.Options.UsePowerPointColours = true;
        d.MarksStyle = 1;  // counts
    });
    const QImage picture = chartOf(QStringLiteral("scheme.tlx,Display"),
        [](const QImage &p) { return pixelsOf(p, kSchemeFill) > 300 && pixelsOf(p, kSchemeAccent) > 300; });
    ASSERT_FALSE(picture.isNull());
    picture.save(picturePath(QStringLiteral("scheme")));
    EXPECT_GT(pixelsOf(picture, kSchemeFill), 300);
    EXPECT_GT(pixelsOf(picture, kSchemeAccent), 300);
    EXPECT_LT(pixelsOf(picture, kFileRed), 20);
    // The marks are written in the slide text's colour.
    EXPECT_GT(pixelsOf(picture, kBodyTextColour), 10);
    EXPECT_TRUE(endVote());
}

TEST_F(ResultChartProcessTest, WithoutTheSchemeOptionTheDefinitionsColoursStay)
{
    setPresentation(kSchemeFill, kSchemeAccent, kBodyTextColour);
    writeDefinition(QStringLiteral("plain.tlx"),
        [](formats::VoteDefinition &d) { d.Options.UsePowerPointColours = false; });
    const QImage picture = chartOf(
        QStringLiteral("plain.tlx,Display"), [](const QImage &p) { return pixelsOf(p, kFileRed) > 300; });
    ASSERT_FALSE(picture.isNull());
    picture.save(picturePath(QStringLiteral("plain")));
    EXPECT_GT(pixelsOf(picture, kFileRed), 300);
    EXPECT_LT(pixelsOf(picture, kSchemeFill), 20);
    EXPECT_LT(pixelsOf(picture, kSchemeAccent), 20);
    EXPECT_LT(pixelsOf(picture, kBodyTextColour), 5);
    EXPECT_TRUE(endVote());
}

}  // namespace
