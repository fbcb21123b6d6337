// Votes run end to end across processes: slidehost showing the sample's voting slide, the
// controller, and the vote runner started as the voting shape starts it. Presses come from the
// controller's simulated receiver ("fakevotes=") or from keyboard voting.

#include "common/Files.h"
#include "common/Trace.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "platform/dde/DdeClient.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/TestEnv.h"
#include "vote/ResultsLines.h"
#include "vote/VoteKinds.h"
#include "vote/tests/SimulatedReceiver.h"
#include "vote/tests/SuiteProcesses.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

using namespace tallix;
using tallix::formats::VoteDefinition;
namespace formats = tallix::formats;

namespace {

constexpr int kKeypads = 20;  // the simulated receiver's range

using tallix::vote::testing::readAll;
using tallix::vote::testing::unquoted;

class VoteKindsProcessTest : public ::testing::Test
{
protected:
    // The slide show and the controller; with a receiver, the controller serves keypads 1 to 20
    // through its simulated receiver and the test watches the vote data it sends.
    // controllerMessagesAsWindows: the controller's message boxes stand on the desk until closed.
    void startSuite(bool receiver, bool controllerMessagesAsWindows = false)
    {
        if (receiver) {
            ASSERT_TRUE(vote::testing::writeSimulatedReceiver(kKeypads));
        }
        ASSERT_TRUE(m_suite.startSlideShow(2));
        if (controllerMessagesAsWindows)
            qputenv("TALLIX_PROMPTS", "windows");
        const bool controllerStarted = m_suite.startController();
        qunsetenv("TALLIX_PROMPTS");
        ASSERT_TRUE(controllerStarted);
        m_link.setLinkTopic(QStringLiteral("tallix_controller|VoteControl"));
        m_link.setLinkItem(QStringLiteral("txt_data"));
        QObject::connect(
            &m_link, &dde::DdeClient::textChanged, [this](const QString &text) { m_texts << text; });
        ASSERT_TRUE(waitUntil(
            [&] { return m_link.setLinkMode(dde::LinkMode::Automatic) == dde::DdeError::None; }, 20000, 50));
    }

    // A definition beside the sample's, made from q1.tlx.
    void writeDefinition(const QString &name, const std::function<void(formats::VoteDefinition &)> &change)
    {
        formats::VoteDefinition def;
        ASSERT_TRUE(formats::LoadVoteInfo(m_suite.talk.path() + QStringLiteral("/q1.tlx"), def, {}));
        def.ShowGraphs = false;  // the program ends once the line is saved
        change(def);
        ASSERT_TRUE(formats::WriteVoteDefinition(m_suite.talk.path() + QLatin1Char('/') + name, def).ok);
    }

    // Starts a vote runner and waits for its votes-cast window.
    std::optional<desk::WindowInfo> startVote(const QString &arguments, QProcess **started = nullptr)
    {
        return m_runners.start(arguments, started);
    }

    QProcess &vote() const { return m_runners.first(); }

    // The vote runner has taken in and acknowledged a batch holding the fragment: the
    // acknowledgement empties the controller's item after it.
    bool batchApplied(const QString &fragment) const
    {
        for (qsizetype i = m_texts.size() - 1; i >= 0; --i) {
            if (m_texts.at(i).contains(fragment))
                return std::any_of(
                    m_texts.begin() + i + 1, m_texts.end(), [](const QString &t) { return t.isEmpty(); });
        }
        return false;
    }

    // Presses are simulated while the controller runs a vote: the command is repeated until the
    // vote runner has applied a batch holding the fragment.
    bool simulateUntilApplied(const QString &command, const QString &fragment)
    {
        m_texts.clear();
        return waitUntil(
            [&] {
                if (batchApplied(fragment))
                    return true;
                m_link.linkExecute(command);
                return waitUntil([&] { return batchApplied(fragment); }, 500, 20);
            },
            30000,
            10);
    }

    bool endsCleanly(QProcess &p, int timeoutMs = 30000)
    {
        waitUntil([&] { return p.state() == QProcess::NotRunning; }, timeoutMs, 50);
        return p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit
            && p.exitCode() == 0;
    }

    // Keys that come before the vote runs are ignored, so the keys are pressed, in turn, until
    // the program ends.
    bool pressUntilEnded(const desk::WindowInfo &box, const QStringList &keys, QProcess *process = nullptr)
    {
        QProcess &p = process ? *process : vote();
        int next = 0;
        return waitUntil(
                   [&] {
                       if (p.state() == QProcess::NotRunning)
                           return true;
                       desk::sendKeys(box.handle, keys.at(next++ % keys.size()));
                       return p.waitForFinished(300);
                   },
                   40000,
                   50)
            && endsCleanly(p);
    }

    QStringList votesLines() const
    {
        const QString text = readAll(m_suite.talk.path() + QStringLiteral("/votes.rec"));
        if (text.isEmpty())
            return {};
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n"))) << text.toStdString();
        return text.left(text.size() - 2).split(QStringLiteral("\r\n"));
    }

    QString votePath(const QString &name) const
    {
        return QDir(m_suite.talk.path()).canonicalPath() + QLatin1Char('/') + name;
    }

    static QString resultWord() { return readAll(installFolder() + QStringLiteral("voteTerminated.txt")); }

    // A visible window of the vote runner other than the given one, titled as given.
    std::optional<desk::WindowInfo> otherWindow(qint64 except, const QString &title) const
    {
        for (const desk::WindowInfo &w : desk::windows())
            if (w.pid == vote().processId() && w.visible && w.handle != except && w.title == title)
                return w;
        return std::nullopt;
    }

    // Presses the keys in turn on the window until another window of the vote runner with the
    // title stands.
    std::optional<desk::WindowInfo> pressUntilWindow(
        const desk::WindowInfo &box, const QStringList &keys, const QString &title)
    {
        std::optional<desk::WindowInfo> found;
        int next = 0;
        waitUntil(
            [&] {
                found = otherWindow(box.handle, title);
                if (found || vote().state() == QProcess::NotRunning)
                    return true;
                desk::sendKeys(box.handle, keys.at(next++ % keys.size()));
                return waitUntil(
                    [&] { return (found = otherWindow(box.handle, title)).has_value(); }, 300, 20);
            },
            40000,
            50);
        return found;
    }

    vote::testing::SuiteProcesses m_suite;
    dde::DdeClient m_link;
    QStringList m_texts;
    vote::testing::VoteRunners m_runners;
};

TEST_F(VoteKindsProcessTest, SimulatedPressesGiveTheResultsLineFieldByField)
{
    startSuite(true);
    writeDefinition(QStringLiteral("sim.tlx"), [](formats::VoteDefinition &) {});
    const QDateTime before = QDateTime::currentDateTime();
    const std::optional<desk::WindowInfo> box = startVote(QStringLiteral("sim.tlx,Display"));
    ASSERT_TRUE(box.has_value());

    // Keypads 1 to 5 press 3, then keypads 1 and 2 change their minds to 1.
    ASSERT_TRUE(simulateUntilApplied(QStringLiteral("fakevotes=1,5,3"), QStringLiteral("[5;3]")));
    ASSERT_TRUE(simulateUntilApplied(QStringLiteral("fakevotes=1,2,1"), QStringLiteral("[2;1]")));
    // The key ends the program before its owner can answer the request.
    desk::sendKeys(box->handle, QStringLiteral("{ENTER}"));
    ASSERT_TRUE(endsCleanly(vote()));
    const QDateTime after = QDateTime::currentDateTime();

    const QStringList lines = votesLines();
    ASSERT_EQ(lines.size(), 1);
    const QStringList fields = lines.first().split(QLatin1Char(','));
    ASSERT_EQ(fields.size(), 6) << lines.first().toStdString();
    EXPECT_EQ(fields[0], QLatin1Char('"') + votePath(QStringLiteral("sim.tlx")) + QLatin1Char('"'));
    EXPECT_EQ(fields[1], QStringLiteral("4"));
    EXPECT_EQ(fields[2], QString::number(kKeypads));
    QString entries = QStringLiteral("1;1;3;3;3;");
    for (int k = 6; k <= kKeypads; ++k)
        entries += QStringLiteral("-;");
    EXPECT_EQ(fields[3], QLatin1Char('"') + entries + QLatin1Char('"'));
    // Time and date of the end, in the system's formats.
    QStringList times;
    for (QDateTime t = before.addSecs(-1); t <= after.addSecs(1); t = t.addSecs(1))
        times << QLatin1Char('"') + vote::RegionalTimeText(t.time()) + QLatin1Char('"');
    EXPECT_TRUE(times.contains(fields[4])) << fields[4].toStdString();
    EXPECT_TRUE(fields[5] == QLatin1Char('"') + vote::RegionalDateText(before.date()) + QLatin1Char('"')
        || fields[5] == QLatin1Char('"') + vote::RegionalDateText(after.date()) + QLatin1Char('"'))
        << fields[5].toStdString();

    EXPECT_TRUE(resultWord().startsWith(QStringLiteral("\"Vote finished\"\r\n")))
        << resultWord().toStdString();
}

TEST_F(VoteKindsProcessTest, PausedCountdownStartsOnTheForwardKeyAndEndsWhenTimeIsUp)
{
    startSuite(true);
    writeDefinition(QStringLiteral("count.tlx"), [](formats::VoteDefinition &def) {
        def.VoteKind = 1;
        def.CountdownSeconds = 2;
        def.ManualStartTimer = true;
    });
    const std::optional<desk::WindowInfo> box = startVote(QStringLiteral("count.tlx,Display"));
    ASSERT_TRUE(box.has_value());
    ASSERT_TRUE(simulateUntilApplied(QStringLiteral("fakevotes=1,3,2"), QStringLiteral("[3;2]")));
    // Paused, the count-down waits for the presenter however long the answers take.
    EXPECT_EQ(vote().state(), QProcess::Running);
    ASSERT_TRUE(desk::sendKeys(box->handle, QStringLiteral("{ENTER}")));
    // No further key: the count-down ends the vote.
    ASSERT_TRUE(endsCleanly(vote()));

    const QStringList lines = votesLines();
    ASSERT_EQ(lines.size(), 1);
    const QStringList fields = lines.first().split(QLatin1Char(','));
    ASSERT_EQ(fields.size(), 6);
    EXPECT_TRUE(unquoted(fields[3]).startsWith(QStringLiteral("2;2;2;-;-;"))) << fields[3].toStdString();
}

TEST_F(VoteKindsProcessTest, CountdownWithoutAnswersEndsByItselfWithoutALine)
{
    startSuite(false);
    writeDefinition(QStringLiteral("quiet.tlx"), [](formats::VoteDefinition &def) {
        def.VoteKind = 1;
        def.CountdownSeconds = 1;
    });
    ASSERT_TRUE(startVote(QStringLiteral("quiet.tlx,Display")).has_value());
    ASSERT_TRUE(endsCleanly(vote()));
    EXPECT_FALSE(QFile::exists(m_suite.talk.path() + QStringLiteral("/votes.rec")));
    EXPECT_TRUE(resultWord().startsWith(QStringLiteral("\"Vote finished\"\r\n")))
        << resultWord().toStdString();
}

TEST_F(VoteKindsProcessTest, SequenceVoteWritesOneLinePerSelection)
{
    startSuite(false);
    writeDefinition(QStringLiteral("seq.tlx"), [](formats::VoteDefinition &def) {
        def.VoteKind = 2;
        def.SequenceIterations = 3;
        def.PreviousWinnersEnabled = false;
    });
    const std::optional<desk::WindowInfo> box = startVote(QStringLiteral("seq.tlx,Display"));
    ASSERT_TRUE(box.has_value());
    // The test key answers for every keypad and ends one selection; "g" and "G" take turns so
    // that no press is dropped as a repetition.
    ASSERT_TRUE(pressUntilEnded(*box, {QStringLiteral("g"), QStringLiteral("G")}));

    const QStringList lines = votesLines();
    ASSERT_EQ(lines.size(), 3);
    for (int s = 1; s <= 3; ++s) {
        const QStringList fields = lines.at(s - 1).split(QLatin1Char(','));
        ASSERT_EQ(fields.size(), 6);
        EXPECT_EQ(unquoted(fields[0]), votePath(QStringLiteral("seq.tlx;%1of3").arg(s)));
        QStringList entries = unquoted(fields[3]).split(QLatin1Char(';'));
        ASSERT_EQ(entries.takeLast(), QString());
        EXPECT_EQ(entries.size(), fields[2].toInt());
        for (const QString &e : entries) {
            const int v = e.toInt();
            EXPECT_TRUE(v >= 1 && v <= 4) << "selection " << s << ": " << e.toStdString();
        }
    }
}

TEST_F(VoteKindsProcessTest, DynamicVoteDrawsLiveAndSavesItsLine)
{
    startSuite(true);
    writeDefinition(QStringLiteral("live.tlx"), [](formats::VoteDefinition &def) { def.VoteKind = 4; });
    const std::optional<desk::WindowInfo> box = startVote(QStringLiteral("live.tlx,Display"));
    ASSERT_TRUE(box.has_value());
    ASSERT_TRUE(simulateUntilApplied(QStringLiteral("fakevotes=1,4,2"), QStringLiteral("[4;2]")));
    // The live chart stands (hidden until its first refresh) while the answers come in.
    EXPECT_EQ(vote().state(), QProcess::Running);
    desk::sendKeys(box->handle, QStringLiteral("{ENTER}"));
    ASSERT_TRUE(endsCleanly(vote()));
    const QStringList lines = votesLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(
        unquoted(lines.first().split(QLatin1Char(',')).value(3)).startsWith(QStringLiteral("2;2;2;2;-;")))
        << lines.first().toStdString();
}

TEST_F(VoteKindsProcessTest, AVoteThatMovesOnShowsTheNextSlide)
{
    startSuite(false);
    writeDefinition(QStringLiteral("next.tlx"), [](formats::VoteDefinition &def) { def.OnFinish = 1; });
    const std::optional<desk::WindowInfo> box = startVote(QStringLiteral("next.tlx,Display"));
    ASSERT_TRUE(box.has_value());
    ASSERT_TRUE(pressUntilEnded(*box, {QStringLiteral("g")}));
    ASSERT_EQ(votesLines().size(), 1);
    ppt::Application app = ppt::Application::attach();
    ASSERT_TRUE(app.isAttached());
    EXPECT_TRUE(waitUntil(
        [&] { return app.ActivePresentation().SlideShowWindow().View().Slide().SlideNumber() == 3; },
        20000,
        100));
}

TEST_F(VoteKindsProcessTest, ASecondVoteClosesTheFirst)
{
    startSuite(false);
    QProcess *first = nullptr;
    ASSERT_TRUE(startVote(QStringLiteral("q1.tlx,Display"), &first).has_value());
    QProcess *second = nullptr;
    const std::optional<desk::WindowInfo> box = startVote(QStringLiteral("q1.tlx,Display"), &second);
    // The earlier vote is asked to close and ends; the later one runs on.
    ASSERT_TRUE(endsCleanly(*first));
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(second->state(), QProcess::Running);
    EXPECT_TRUE(pressUntilEnded(*box, {QStringLiteral("{ESC}")}, second));
}

TEST_F(VoteKindsProcessTest, TheShowIsKeptOnTheVoteSlideAndItsEndEndsTheVote)
{
    startSuite(false);
    ASSERT_TRUE(startVote(QStringLiteral("q1.tlx,Display")).has_value());
    ppt::Application app = ppt::Application::attach();
    ASSERT_TRUE(app.isAttached());
    const auto shownSlide = [&] {
        return app.ActivePresentation().SlideShowWindow().View().Slide().SlideNumber();
    };
    ASSERT_EQ(shownSlide(), 2);
    ASSERT_TRUE(app.SlideShowWindows().Item(1).View().GotoSlide(1));
    EXPECT_TRUE(waitUntil([&] { return shownSlide() == 2; }, 20000, 100));
    EXPECT_EQ(vote().state(), QProcess::Running);

    ASSERT_TRUE(app.SlideShowWindows().Item(1).View().Exit());
    EXPECT_TRUE(endsCleanly(vote()));
    EXPECT_TRUE(resultWord().startsWith(QStringLiteral("\"Vote finished\"\r\n")))
        << resultWord().toStdString();
}

}  // namespace

namespace {

// Colours as a definition stores them (&H00BBGGRR), each answer its own.
constexpr qint32 kAnswerColours[] = {0x000000FF, 0x0000C000, 0x00FF0000, 0x00FF00FF};

bool nearColour(QRgb p, qint32 bgr)
{
    return qAbs(qRed(p) - (bgr & 0xFF)) <= 24 && qAbs(qGreen(p) - ((bgr >> 8) & 0xFF)) <= 24
        && qAbs(qBlue(p) - ((bgr >> 16) & 0xFF)) <= 24;
}

// How many pixels of the part of the picture (all of it when empty) show the colour.
int pixelsOf(const QImage &picture, qint32 bgr, QRect part = {})
{
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    if (part.isEmpty())
        part = img.rect();
    int n = 0;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            n += nearColour(img.pixel(x, y), bgr) ? 1 : 0;
    return n;
}

enum class SequenceView { Summary, ByOption, ByIteration };

// What each view shows of a three-iteration vote with four answers: the summary and the
// iteration charts colour the bars by answer (the fourth answer's colour among them), the view
// by option by iteration (three colours only); the iteration charts stand side by side, each
// with bars of its own.
bool shows(const QImage &picture, SequenceView view)
{
    constexpr int kBar = 40;  // pixels of a bar, well above antialiased edges and legend symbols
    int answerPixels = 0;
    for (qint32 c : kAnswerColours)
        answerPixels += pixelsOf(picture, c);
    const int fourth = pixelsOf(picture, kAnswerColours[3]);
    switch (view) {
    case SequenceView::Summary:
        return fourth > kBar && answerPixels > 4 * kBar;
    case SequenceView::ByOption:
        return fourth < kBar / 4 && answerPixels > 3 * kBar;
    case SequenceView::ByIteration:
        for (int third = 0; third < 3; ++third) {
            const QRect part(picture.width() * third / 3, 0, picture.width() / 3, picture.height());
            int here = 0;
            for (qint32 c : kAnswerColours)
                here += pixelsOf(picture, c, part);
            if (here < kBar)
                return false;
        }
        return true;
    }
    return false;
}

class SequenceChartsTest
    : public VoteKindsProcessTest
    , public ::testing::WithParamInterface<int>
{
};

// The sequence vote's charts come up in the view the definition asks for, and S goes through
// the three views and back.
TEST_P(SequenceChartsTest, SKeyGoesThroughTheViews)
{
    const int display = GetParam();
    startSuite(false);
    writeDefinition(QStringLiteral("seqchart.tlx"), [display](formats::VoteDefinition &def) {
        def.VoteType = 2;  // flat columns: the bars keep their colours
        def.VoteKind = 2;
        def.SequenceIterations = 3;
        def.AnswerCount = 4;
        def.StartFrom = 1;
        def.SequenceDisplay = qint16(display);
        def.SequenceText = QStringLiteral("Round");
        def.PreviousWinnersEnabled = false;
        def.ShowGraphs = true;
        def.GraphPlotting = 0;
        def.TickDisplay = 0;
        def.HistoricCount = 0;
        def.Options.UsePowerPointColours = false;
        for (int i = 0; i < 4; ++i)
            def.AnswerColours[i] = kAnswerColours[i];
    });
    const std::optional<desk::WindowInfo> box = startVote(QStringLiteral("seqchart.tlx,Display"));
    ASSERT_TRUE(box.has_value());
    // The test key answers for every keypad and ends a selection; after the third the charts.
    const std::optional<desk::WindowInfo> chart
        = pressUntilWindow(*box, {QStringLiteral("g"), QStringLiteral("G")}, QStringLiteral("Voting..."));
    ASSERT_TRUE(chart.has_value());
    ASSERT_EQ(votesLines().size(), 3);

    const SequenceView order[] = {SequenceView::Summary, SequenceView::ByOption, SequenceView::ByIteration};
    for (int press = 0; press <= 3; ++press) {
        const SequenceView view = order[(display + press) % 3];
        QImage picture;
        EXPECT_TRUE(waitUntil(
            [&] {
                picture = desk::grabWindow(chart->handle);
                return !picture.isNull() && shows(picture, view);
            },
            15000,
            100))
            << "view " << int(view) << " after " << press << " presses of S";
        // "s" and "S" take turns, so that no press is dropped as a repetition.
        ASSERT_TRUE(desk::sendKeys(chart->handle, press % 2 ? QStringLiteral("S") : QStringLiteral("s")));
    }
    desk::sendKeys(chart->handle, QStringLiteral("{ESC}"));
    EXPECT_TRUE(endsCleanly(vote()));
}

std::string displayName(const ::testing::TestParamInfo<int> &info)
{
    const char *const names[] = {"SummaryOnly", "ByOption", "ByIteration"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Views, SequenceChartsTest, ::testing::Values(0, 1, 2), displayName);

// A text vote of two selections on a receiver: each selection is started at the controller and
// collects the simulated presses.
TEST_F(VoteKindsProcessTest, TextSequenceVoteCollectsOnAReceiver)
{
    startSuite(true);
    writeDefinition(QStringLiteral("textseq.tlx"), [](formats::VoteDefinition &def) {
        def.VoteType = 6;
        def.VoteKind = 2;
        def.SequenceIterations = 2;
        def.TextSetCount = 1;
    });
    const std::optional<desk::WindowInfo> box = startVote(QStringLiteral("textseq.tlx,Display"));
    ASSERT_TRUE(box.has_value());
    ASSERT_TRUE(simulateUntilApplied(QStringLiteral("fakevotes=1,3,2"), QStringLiteral("[3;2]")));
    ASSERT_TRUE(desk::sendKeys(box->handle, QStringLiteral("{ENTER}")));
    ASSERT_TRUE(simulateUntilApplied(QStringLiteral("fakevotes=1,2,4"), QStringLiteral("[2;4]")));
    ASSERT_TRUE(desk::sendKeys(box->handle, QStringLiteral(" ")));
    ASSERT_TRUE(endsCleanly(vote()));

    const QStringList lines = votesLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(unquoted(lines[0].split(QLatin1Char(',')).value(3)).startsWith(QStringLiteral("2;2;2;-;")))
        << lines[0].toStdString();
    EXPECT_TRUE(unquoted(lines[1].split(QLatin1Char(',')).value(3)).startsWith(QStringLiteral("4;4;-;")))
        << lines[1].toStdString();
}

// In a series run Escape brings up the series menu; "Continue voting" (chosen when it opens)
// lets the vote go on with the answers it holds.
TEST_F(VoteKindsProcessTest, SeriesMenuContinueKeepsTheVoteAndItsAnswers)
{
    startSuite(true);
    writeDefinition(QStringLiteral("series.tlx"), [](formats::VoteDefinition &) {});
    const std::optional<desk::WindowInfo> box = startVote(QStringLiteral("series.tlx,Series vote"));
    ASSERT_TRUE(box.has_value());
    ASSERT_TRUE(simulateUntilApplied(QStringLiteral("fakevotes=1,5,3"), QStringLiteral("[5;3]")));

    ASSERT_TRUE(desk::sendKeys(box->handle, QStringLiteral("{ESC}")));
    std::optional<desk::WindowInfo> menu;
    ASSERT_TRUE(waitUntil(
        [&] { return (menu = otherWindow(box->handle, QStringLiteral("Series vote"))).has_value(); },
        20000,
        50));
    ASSERT_TRUE(desk::sendKeys(menu->handle, QStringLiteral("{ENTER}")));
    ASSERT_TRUE(
        waitUntil([&] { return !otherWindow(box->handle, QStringLiteral("Series vote")); }, 20000, 50));
    EXPECT_EQ(vote().state(), QProcess::Running);

    // The vote goes on: the controller collects again (keypads 1 to 3 change their answers), and
    // the presenter's end key on the box, back in front, saves them with those of keypads 4 and 5
    // given before the menu (the program ends with the key, so the key is not answered).
    ASSERT_TRUE(simulateUntilApplied(QStringLiteral("fakevotes=1,3,2"), QStringLiteral("[3;2]")));
    ASSERT_TRUE(pressUntilEnded(*box, {QStringLiteral("{ENTER}")}));
    const QStringList lines = votesLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(
        unquoted(lines[0].split(QLatin1Char(',')).value(3)).startsWith(QStringLiteral("2;2;2;3;3;-;")))
        << lines[0].toStdString();
    EXPECT_TRUE(resultWord().startsWith(QStringLiteral("\"Vote finished\"\r\n")))
        << resultWord().toStdString();
}

// A vote that moves on twice while the controller still holds the batch it sent last: the link
// that each start opens brings that batch again (the first start sees the text it has already,
// the second a change). It is no answer of a selection or a revote that starts; a vote started
// again with every keypad keeps the answers it holds.
struct MoveOnRoad
{
    const char *name;
    qint16 voteKind;
    QStringList keys;  // the presenter's keys that move on, one per move (a key again is a repeat)
    bool newBox;  // the votes-cast window is made again
    bool pressAfter;  // keypad 1 answers 2 in what has started
    QStringList entries;  // the start of each results line
};

void PrintTo(const MoveOnRoad &road, std::ostream *os)
{
    *os << road.name;
}

class StaleBatchTest
    : public VoteKindsProcessTest
    , public ::testing::WithParamInterface<MoveOnRoad>
{
protected:
    // The vote runner's trace lines of the stage so far.
    int stamps(const char *stage) const
    {
        int n = 0;
        for (const trace::Stamp &s : trace::readStamps(trace::tracePath()))
            n += s.stage == QLatin1String(stage) && s.pid == vote().processId() ? 1 : 0;
        return n;
    }

    // The vote runner's votes-cast window on the screen, other than those given.
    std::optional<desk::WindowInfo> votesCastBox(const QSet<qint64> &except) const
    {
        for (const desk::WindowInfo &w : desk::windows())
            if (w.pid == vote().processId() && w.visible && w.title == QLatin1String("Voting...")
                && !except.contains(w.handle))
                return w;
        return std::nullopt;
    }

    std::optional<desk::WindowInfo> controllerMessage() const
    {
        for (const desk::WindowInfo &w : desk::windows())
            if (w.program == QLatin1String("padhost") && w.visible && w.title == kNamesMessage)
                return w;
        return std::nullopt;
    }

    static inline const QString kNamesMessage = QStringLiteral("Names Failed to Load");
};

TEST_P(StaleBatchTest, AVoteThatMovesOnBeforeTheControllerTookTheLastAcknowledgementCountsOnlyNewPresses)
{
    const MoveOnRoad &road = GetParam();
    startSuite(true, true);
    writeDefinition(QStringLiteral("move.tlx"), [&](formats::VoteDefinition &def) {
        def.VoteKind = road.voteKind;
        def.SequenceIterations = 3;
        def.PreviousWinnersEnabled = false;
        def.SeriesExclusive = false;
    });
    // The vote runner's trace says when it has taken a text and when its link stands anew.
    qputenv("TALLIX_TRACE", "1");
    std::optional<desk::WindowInfo> box = startVote(QStringLiteral("move.tlx,Display"));
    qunsetenv("TALLIX_TRACE");
    ASSERT_TRUE(box.has_value());
    ASSERT_TRUE(simulateUntilApplied(QStringLiteral("fakevotes=1,2,3"), QStringLiteral("[2;3]")));

    // The controller takes presses of keypads 1 to 5, then reads a names list with a keypad named
    // twice: its message holds its commands, the vote's acknowledgement of the batch among them,
    // while the batch goes out and stays its text.
    const QString names = m_suite.talk.path() + QStringLiteral("/names.txt");
    ASSERT_TRUE(writeWholeFile(names, QStringLiteral("Ann,3\r\nBo,3\r\n")).ok);
    m_texts.clear();
    const int textsTaken = stamps("update_parsed");
    ASSERT_EQ(m_link.linkExecute(QStringLiteral("fakevotes=1,5,4\r\nLoadNames")), dde::DdeError::None);
    ASSERT_TRUE(waitUntil([&] { return controllerMessage().has_value(); }, 30000, 50));
    ASSERT_TRUE(
        waitUntil([&] { return m_texts.join(QString()).contains(QStringLiteral("[5;4]")); }, 30000, 20));
    ASSERT_TRUE(waitUntil([&] { return stamps("update_parsed") > textsTaken; }, 30000, 20));

    // The presenter moves on twice, each time once the link of what starts stands; then the
    // message is closed.
    QSet<qint64> thrownAway;  // the votes-cast windows of runs given up
    for (const QString &key : road.keys) {
        ASSERT_TRUE(waitUntil([&] { return (box = votesCastBox(thrownAway)).has_value(); }, 30000, 20));
        const int relinks = stamps("link_reopened");
        ASSERT_TRUE(desk::sendKeys(box->handle, key));
        ASSERT_TRUE(waitUntil([&] { return stamps("link_reopened") > relinks; }, 60000, 20));
        if (road.newBox)
            thrownAway.insert(box->handle);
    }
    EXPECT_EQ(desk::closeWindowsByTitle(kNamesMessage, 30000), 1);
    ASSERT_TRUE(waitUntil([&] { return (box = votesCastBox(thrownAway)).has_value(); }, 30000, 20));

    if (road.pressAfter) {
        ASSERT_TRUE(simulateUntilApplied(QStringLiteral("fakevotes=1,1,2"), QStringLiteral("[1;2]")));
    }
    ASSERT_TRUE(pressUntilEnded(*box, {QStringLiteral("{ENTER}")}));
    const QStringList lines = votesLines();
    ASSERT_EQ(lines.size(), road.entries.size()) << lines.join(QLatin1Char('\n')).toStdString();
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(unquoted(lines[i].split(QLatin1Char(',')).value(3)).startsWith(road.entries[i]))
            << lines[i].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Roads, StaleBatchTest,
    ::testing::Values(
        // A sequence vote's next selections: the second passed over without answers.
        MoveOnRoad{"NextSelections",
            2,
            {QStringLiteral("{ENTER}"), QStringLiteral("{RIGHT}")},
            false,
            true,
            {QStringLiteral("4;4;4;4;4;-;"), QStringLiteral("-;-;-;-;-;-;"), QStringLiteral("2;-;-;-;-;-;")}},
        // Revotes: the answers so far are thrown away.
        MoveOnRoad{"Revotes",
            0,
            {QStringLiteral("r"), QStringLiteral("R")},
            true,
            true,
            {QStringLiteral("2;-;-;-;-;-;")}},
        // The vote started again with every keypad: the answers it holds stay.
        MoveOnRoad{"RestartsWithEveryKeypad",
            0,
            {QStringLiteral("{+}"), QStringLiteral("=")},
            false,
            false,
            {QStringLiteral("4;4;4;4;4;-;")}}),
    [](const ::testing::TestParamInfo<MoveOnRoad> &info) { return std::string(info.param.name); });

}  // namespace
