// Settings made by keys on the editor's tabs in the Columns process, saved, and the vote run
// by `vote` as they ask: historic data drawn with the live votes, a sequence of rounds.

#include "columns/forms/tests/ColumnsProcessFixture.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "testing/Pictures.h"
#include "testing/Repeat.h"

#include <QColor>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include <sys/types.h>

using namespace tallix;
using tallix::columns::testing::ColumnsProcess;
using tallix::columns::testing::EditorKeys;
using tallix::columns::testing::windowOf;
using tallix::testing::repeatUntil;
using tallix::vote::testing::readAll;
using tallix::vote::testing::unquoted;

namespace {

class ColumnsSettingsProcess : public ColumnsProcess
{
protected:
    QString path(const QString &name) const { return m_talk.path() + QLatin1Char('/') + name; }

    QStringList votesLines() const
    {
        const QString text = readAll(path(QStringLiteral("votes.rec")));
        if (text.isEmpty())
            return {};
        return text.left(text.size() - (text.endsWith(QStringLiteral("\r\n")) ? 2 : 0))
            .split(QStringLiteral("\r\n"));
    }

    // Sends the keys the editor beside has taken to the editor of the process, then "&Save and
    // Quit" and the name in the save form; true once Columns has gone.
    bool sendAndSave(const desk::WindowInfo &editor, const QString &keys, const QString &name)
    {
        if (!desk::sendKeys(editor.handle, keys) || !desk::sendKeys(editor.handle, QStringLiteral("%s")))
            return false;
        std::optional<desk::WindowInfo> saveForm;
        if (!waitUntil(
                [&] {
                    return (saveForm = windowOf(QStringLiteral("Columns"), QStringLiteral("Save As...")))
                        .has_value();
                },
                20000,
                50))
            return false;
        return desk::sendKeys(saveForm->handle, name + QStringLiteral("{ENTER}")) && columnsGone();
    }

    // A visible window of the vote runner titled "Voting..." other than the votes-cast window.
    static std::optional<desk::WindowInfo> resultChart(const desk::WindowInfo &box)
    {
        for (const desk::WindowInfo &w : desk::windows())
            if (w.pid == box.pid && w.visible && w.handle != box.handle
                && w.title == QLatin1String("Voting..."))
                return w;
        return std::nullopt;
    }

    // The test key answers for every keypad and ends the vote; the result chart's picture once
    // drawn (or the last grab), then the vote and the show ended.
    QImage runWithTestKey(const QString &pictureName, const std::function<bool(const QImage &)> &drawn)
    {
        std::optional<desk::WindowInfo> box = startVoteInShow(2);
        if (!box)
            return {};
        std::optional<desk::WindowInfo> chart;
        bool offered = false;
        repeatUntil(
            [&] {
                // With an earlier run on record the vote offers it first: vote again.
                if (const auto offer = windowOf(QStringLiteral("Zazude"), QStringLiteral("Previous results"))) {
                    desk::sendKeys(offer->handle, QStringLiteral("v"));
                    offered = true;
                } else {
                    desk::sendKeys(box->handle, QStringLiteral("g"));
                }
            },
            [&] {
                chart = resultChart(*box);
                // Voting again after the offer, the vote stands a new box up.
                if (offered && chart) {
                    box = chart;
                    chart.reset();
                    offered = false;
                }
                return chart.has_value();
            },
            30000,
            200);
        if (!chart)
            return {};
        // The chart is drawn once its window stands: grabbed until it shows what is awaited.
        QImage picture;
        waitUntil(
            [&] {
                picture = desk::grabWindow(chart->handle);
                return !picture.isNull() && drawn(picture);
            },
            20000,
            200);
        picture.save(
            ::tallix::testing::pictureFolder(QStringLiteral("columns")) + QLatin1Char('/') + pictureName);
        // The presenter's key puts the chart away and ends the vote (a key that comes before the
        // chart takes keys is pressed again), then the show is ended.
        repeatUntil([&] { desk::sendKeys(chart->handle, QStringLiteral("n")); },
            [&] {
                const QList<desk::WindowInfo> open = desk::windows();
                return std::none_of(
                    open.begin(), open.end(), [&](const desk::WindowInfo &w) { return w.pid == box->pid; });
            },
            20000,
            500);
        repeatUntil(
            [] {
                if (const auto show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*")))
                    desk::sendKeys(show->handle, QStringLiteral("{ESC}"));
            },
            [] { return !desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*")).has_value(); },
            20000,
            500);
        waitUntil([this] { return editingWindow() && editingWindow()->enabled; }, 10000, 50);
        return picture;
    }
};

// The hue of a strong colour in twelve steps; -1 for greys, pale and dark shades (text edges,
// background, axes).
int hueStep(QRgb pixel)
{
    const QColor c = QColor::fromRgb(pixel);
    if (c.hsvSaturation() < 100 || c.value() < 80 || c.hsvHue() < 0)
        return -1;
    return c.hsvHue() / 30;
}

// The hues that each cover at least one percent of the picture.
QSet<int> chartHues(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QHash<int, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[hueStep(image.pixel(x, y))];
    QSet<int> hues;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.key() >= 0 && it.value() * 100 >= image.width() * image.height())
            hues.insert(it.key());
    return hues;
}

// The columns of pixels that pass from one strong colour straight into another, each over a
// stretch of at least 12 pixels: bars of two series stacked on each other.
int stackedColumns(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    constexpr int kLeast = 12;
    constexpr int kGap = 3;
    int columns = 0;
    for (int x = 0; x < image.width(); ++x) {
        int hue = -1, length = 0, end = -100;  // the run in progress
        int lastHue = -1, lastLength = 0, lastEnd = -100;  // the run before it
        bool stacked = false;
        for (int y = 0; y <= image.height() && !stacked; ++y) {
            const int h = y < image.height() ? hueStep(image.pixel(x, y)) : -1;
            if (h == hue && h >= 0) {
                ++length;
                end = y;
                continue;
            }
            if (hue >= 0 && length >= kLeast) {
                stacked = lastHue >= 0 && lastHue != hue && lastLength >= kLeast
                    && end - length - lastEnd <= kGap;
                lastHue = hue;
                lastLength = length;
                lastEnd = end;
            }
            hue = h;
            length = h >= 0 ? 1 : 0;
            end = y;
        }
        if (stacked)
            ++columns;
    }
    return columns;
}

TEST_F(ColumnsSettingsProcess, AnEarlierRunTakenAsHistoricDataIsDrawnStackedWithTheLiveVotes)
{
    // A run of the slide's vote, without historic data: its line in votes.rec and its chart.
    const QImage plain = runWithTestKey(QStringLiteral("historic-before-process.png"),
        [](const QImage &picture) { return chartHues(picture).size() >= 2; });
    ASSERT_FALSE(plain.isNull());
    ASSERT_EQ(votesLines().size(), 1);
    const QStringList earlier = votesLines().first().split(QLatin1Char(','));
    ASSERT_EQ(earlier.size(), 6);

    // On the "Historic Data" tab the run is listed; it is moved over with ">" and stacked.
    EditorKeys keys(m_talk.path(), QStringLiteral("q1.tlx"));
    ASSERT_TRUE(keys.focus(QStringLiteral("lstHistoricAvailable")));
    keys.press(QStringLiteral("{HOME} "));
    ASSERT_TRUE(keys.click(QStringLiteral("cmd_History"), 0));
    ASSERT_TRUE(keys.click(QStringLiteral("optHistStack"), 1));
    ASSERT_EQ(keys.definition().Historic.Sources.size(), 1) << keys.keys().toStdString();
    ASSERT_EQ(keys.definition().Historic.StackingOption, 1);

    const std::optional<desk::WindowInfo> editor = openEditor(2);
    ASSERT_TRUE(editor.has_value());
    ASSERT_TRUE(sendAndSave(*editor, keys.keys(), QStringLiteral("q1")));

    // The saved vote holds the run as its historic source, stacked.
    formats::VoteDefinition saved;
    ASSERT_TRUE(formats::ReadVoteDefinition(path(QStringLiteral("q1.tlx")), saved));
    EXPECT_EQ(saved.HistoricCount, 1);
    ASSERT_EQ(saved.Historic.Sources.size(), 1);
    const formats::HistoricSource &source = saved.Historic.Sources.first();
    EXPECT_TRUE(source.SourceFile.endsWith(QStringLiteral("votes.rec"))) << source.SourceFile.toStdString();
    EXPECT_EQ(source.VoteName, QStringLiteral("q1.tlx"));
    EXPECT_EQ(source.Date, unquoted(earlier[5]));
    EXPECT_EQ(source.Time, unquoted(earlier[4]));
    EXPECT_EQ(saved.Historic.StackingOption, 1);
    EXPECT_EQ(triggerOf(2), QStringLiteral("c:\\tallix\\vote.exe q1.tlx,Display"));

    // Run again, the chart shows the live votes and the historic series over them: colours the
    // plain chart has not.
    const QImage withHistory = runWithTestKey(QStringLiteral("historic-stacked-process.png"),
        [](const QImage &picture) { return stackedColumns(picture) * 10 >= picture.width(); });
    ASSERT_FALSE(withHistory.isNull());
    EXPECT_EQ(votesLines().size(), 2);
    // Each answer's bar alone, in its colour, before; after, two series stacked in a tenth of
    // the picture's width or more.
    EXPECT_GE(chartHues(plain).size(), 2);
    EXPECT_LT(stackedColumns(plain) * 50, plain.width()) << stackedColumns(plain);
    EXPECT_GE(chartHues(withHistory).size(), 2);
    EXPECT_GE(stackedColumns(withHistory) * 10, withHistory.width()) << stackedColumns(withHistory);
}

TEST_F(ColumnsSettingsProcess, ASequenceOfThreeWithWeightingsAndPreviousWinnersRunsThreeRounds)
{
    // The slide's vote is a sequence of 2 with previous winners on, as the wizard makes it; an
    // earlier sequence vote stands beside it.
    formats::VoteDefinition def;
    ASSERT_TRUE(formats::LoadVoteInfo(path(QStringLiteral("q1.tlx")), def));
    def.VoteKind = formats::vote_kind::Sequence;
    def.SequenceIterations = 2;
    ASSERT_TRUE(formats::WriteVoteDefinition(path(QStringLiteral("round1.tlx")), def).ok);
    def.PreviousWinnersEnabled = true;
    def.PreviousWinnerCount = 1;
    ASSERT_TRUE(formats::WriteVoteDefinition(path(QStringLiteral("q1.tlx")), def).ok);

    // The previous-winners panel the loaded vote opens closed; "Sequence" kept, of 3 iterations
    // weighted 2, 3 and 4; the panel opened again and every earlier sequence chosen.
    EditorKeys keys(m_talk.path(), QStringLiteral("q1.tlx"));
    if (keys.setup().find<QWidget>(QStringLiteral("frame_ChainpollPrevious"))->isVisible()) {
        ASSERT_TRUE(keys.click(QStringLiteral("cmd_ChainpollPrevious_Close")));
    }
    ASSERT_TRUE(keys.click(QStringLiteral("Option3"), formats::vote_kind::Sequence));
    ASSERT_TRUE(keys.type(QStringLiteral("chainpollIterationsText"), -1, QStringLiteral("3")));
    ASSERT_TRUE(keys.click(QStringLiteral("chkSeriesWeightings")));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(keys.type(QStringLiteral("txtSeriesWeighting"), i, QString::number(i + 2)));
    ASSERT_TRUE(keys.click(QStringLiteral("cmd_ChainpollPrevious")));
    ASSERT_TRUE(keys.click(QStringLiteral("cmd_ChainpollSelect"), 0));
    ASSERT_TRUE(keys.click(QStringLiteral("cmd_ChainpollPrevious_Close")));
    const formats::VoteDefinition &made = keys.definition();
    ASSERT_EQ(made.VoteKind, formats::vote_kind::Sequence) << keys.keys().toStdString();
    ASSERT_EQ(made.SequenceIterations, 3);
    ASSERT_TRUE(made.UseSeriesWeightings);
    ASSERT_TRUE(made.PreviousWinnerFiles.contains(QStringLiteral("round1.tlx")));

    const std::optional<desk::WindowInfo> editor = openEditor(2);
    ASSERT_TRUE(editor.has_value());
    ASSERT_TRUE(sendAndSave(*editor, keys.keys(), QStringLiteral("q1")));

    formats::VoteDefinition saved;
    ASSERT_TRUE(formats::ReadVoteDefinition(path(QStringLiteral("q1.tlx")), saved));
    EXPECT_EQ(saved.VoteKind, formats::vote_kind::Sequence);
    EXPECT_EQ(saved.SequenceIterations, 3);
    EXPECT_TRUE(saved.UseSeriesWeightings);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(saved.SeriesWeightings[size_t(i)], i + 2) << "iteration " << i + 1;
    EXPECT_TRUE(saved.PreviousWinnersEnabled);
    EXPECT_TRUE(saved.PreviousWinnerFiles.contains(QStringLiteral("round1.tlx")));

    // In the show, one test key per round: three rounds, three lines.
    const std::optional<desk::WindowInfo> box = startVoteInShow(2);
    ASSERT_TRUE(box.has_value());
    int turn = 0;
    ASSERT_TRUE(repeatUntil(
        [&] { desk::sendKeys(box->handle, turn++ % 2 ? QStringLiteral("G") : QStringLiteral("g")); },
        [&] { return votesLines().size() >= 3; },
        60000,
        100));
    const QStringList lines = votesLines();
    ASSERT_EQ(lines.size(), 3);
    const QString folder = QDir(m_talk.path()).canonicalPath();
    for (int s = 1; s <= 3; ++s) {
        const QStringList fields = lines.at(s - 1).split(QLatin1Char(','));
        ASSERT_EQ(fields.size(), 6) << lines.at(s - 1).toStdString();
        EXPECT_EQ(unquoted(fields[0]), folder + QStringLiteral("/q1.tlx;%1of3").arg(s));
        QStringList entries = unquoted(fields[3]).split(QLatin1Char(';'));
        ASSERT_EQ(entries.takeLast(), QString());
        EXPECT_EQ(entries.size(), fields[2].toInt());
    }
    tallix::testing::endProgramsOfThisInstall();
}

}  // namespace
