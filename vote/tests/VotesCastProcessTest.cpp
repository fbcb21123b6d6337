// The votes-cast box of a running vote, seen from outside: slidehost showing the sample's voting
// slide on a 4:3 or a 16:9 show window, the controller, and the vote runner.

#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"
#include "testing/TestEnv.h"
#include "vote/forms/vcast.h"
#include "vote/tests/SuiteProcesses.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace tallix;
using tallix::formats::VoteDefinition;
namespace formats = tallix::formats;

namespace {

// Each test follows one order: startSuite, writeDefinition, startVote, escapeUntilEnded, then said
// for what the vote logged. The parameter is the show window's rectangle as "x,y,width,height".
class VotesCastProcess : public ::testing::TestWithParam<const char *>
{
protected:
    // GoogleTest calls this after a failed ASSERT as well, so a vote that was never ended is
    // killed here and its box does not stay on the desktop for the next test.
    void TearDown() override
    {
        if (m_vote.state() != QProcess::NotRunning) {
            m_vote.kill();
            m_vote.waitForFinished(5000);
        }
    }

    void startSuite()
    {
        // The slide show comes up before the controller. ASSERT macros need a function returning
        // void, which is why this helper hands nothing back.
        ASSERT_TRUE(m_suite.startSlideShow(2, QString::fromLatin1(GetParam())));
        ASSERT_TRUE(m_suite.startController());
    }

    // A definition beside the sample's, made from q1.tlx.
    void writeDefinition(const QString &name, const std::function<void(formats::VoteDefinition &)> &change)
    {
        // Starting from the sample's definition gives a complete vote, so the callback sets just
        // the fields its test is about. The result goes into the talk's folder because the tests
        // name it on the command line without a path.
        formats::VoteDefinition def;
        ASSERT_TRUE(formats::LoadVoteInfo(m_suite.talk.path() + QStringLiteral("/q1.tlx"), def, {}));
        change(def);
        ASSERT_TRUE(formats::WriteVoteDefinition(m_suite.talk.path() + QLatin1Char('/') + name, def));
    }

    // Starts the vote with its message boxes logged, and waits for its votes-cast window.
    std::optional<desk::WindowInfo> startVote(const QString &arguments)
    {
        // setProcessEnvironment replaces the whole environment, so the current one is copied first
        // and the logging rule added to it. The rule switches on the category that reports message
        // boxes; without it the checks for "message box" would have nothing to find.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tallix.prompt.info=true"));
        m_vote.setProcessEnvironment(env);
        // The comma-separated line is passed as one list element, so it reaches the vote as a
        // single argument even if it has spaces.
        m_vote.start(tallix::testing::programPath(QStringLiteral("vote")), {arguments});
        // Stays empty when the program does not start or no window with this title appears in
        // time; callers must test it before use.
        std::optional<desk::WindowInfo> box;
        if (m_vote.waitForStarted(10000))
            waitUntil([&] { return (box = desk::findWindowLike(QStringLiteral("Voting..."))).has_value(); },
                30000,
                50);
        return box;
    }

    // Escape until the vote has ended; true when it ended by itself and normally.
    bool escapeUntilEnded(const desk::WindowInfo &box)
    {
        const bool ended = waitUntil(
            [&] {
                // Looked at first in each round, because waitForFinished returns false for a
                // process that has already ended, and the loop would then run on to its timeout.
                if (m_vote.state() == QProcess::NotRunning)
                    return true;
                // Sent again in each round until the vote goes, with up to 300 ms for it to end in
                // between.
                desk::sendKeys(box.handle, QStringLiteral("{ESC}"));
                return m_vote.waitForFinished(300);
            },
            30000,
            50);
        // A crash or a non-zero exit code is not accepted as a normal end, even if the process is
        // gone.
        return ended && m_vote.exitStatus() == QProcess::NormalExit && m_vote.exitCode() == 0;
    }

    // What the vote said on its error channel.
    QString said() { return QString::fromUtf8(m_vote.readAllStandardError()); }

    // The slide inside the show window: 4:3, centred.
    static QRect slideRect(const QRect &show)
    {
        // The smaller ratio decides. An 800x600 show gives 800x600, the whole window; 1280x720
        // gives min(1.78, 1.33), so 960x720 with a bar of 160 pixels on either side. The extra
        // pixel around the result absorbs the rounding of the centre and the halves.
        const double scale = qMin(show.width() / 720.0, show.height() / 540.0);
        const QSize size(qRound(720 * scale), qRound(540 * scale));
        return QRect(show.center() - QPoint(size.width() / 2, size.height() / 2), size)
            .adjusted(-1, -1, 1, 1);
    }

    // Members are destroyed in reverse order, so the vote process goes before the suite it runs
    // against.
    vote::testing::SuiteProcesses m_suite;
    QProcess m_vote;
};

TEST_P(VotesCastProcess, StyledBoxStandsOnTheSlideWithClearCornersOverAMinimisedDesktop)
{
    startSuite();
    // Another window on the desktop: the vote's start puts it down.
    QWidget notes;
    notes.setWindowTitle(QStringLiteral("Meeting notes"));
    notes.setGeometry(20, 20, 200, 120);
    notes.show();
    // The window must be on the desktop before the vote starts, or there would be nothing for the
    // start to minimise.
    ASSERT_TRUE(waitUntil(
        [] { return desk::findWindowLike(QStringLiteral("Meeting notes")).has_value(); }, 10000, 20));

    // The text contains a comma, so it also has to survive the way through the definition file.
    // Left and top are in twips, 15 to a pixel: 150 and 60 mean 10 and 4 pixels.
    writeDefinition(QStringLiteral("box.tlx"), [](formats::VoteDefinition &def) {
        def.VotesCastStyle = 2;
        def.VoteBoxText = QStringLiteral("Answers, so far");
        def.VoteBoxTextFont = QStringLiteral("Arial");
        def.VoteBoxTextSize = 9;
        def.VoteBoxTextItalic = true;
        def.VoteBoxTextLeft = 150;
        def.VoteBoxTextTop = 60;
    });
    const std::optional<desk::WindowInfo> box = startVote(QStringLiteral("box.tlx,Display"));
    ASSERT_TRUE(box.has_value());

    // The notes window goes down, yet the slide show must stay up: the two checks belong together.
    EXPECT_TRUE(waitUntil([&] { return notes.isMinimized(); }, 10000, 20));
    const std::optional<desk::WindowInfo> show
        = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
    ASSERT_TRUE(show.has_value());
    EXPECT_FALSE(show->minimized);

    // The style's picture, placed bottom centre on the slide (never on the side bars).
    std::optional<desk::WindowInfo> placed;
    const QSize picture = vote::vcast::StylePicture(2).size();
    ASSERT_TRUE(waitUntil(
        [&] {
            // The info from startVote dates from the window's first appearance, so it is read anew
            // until the box is visible and has the size of its picture.
            placed = desk::windowInfo(box->handle);
            return placed && placed->visible && placed->rect.size() == picture;
        },
        10000,
        50))
        << (placed ? placed->rect.width() : -1) << "x" << (placed ? placed->rect.height() : -1);
    EXPECT_TRUE(slideRect(show->rect).contains(placed->rect))
        << placed->rect.x() << "," << placed->rect.y() << " on " << show->rect.width() << "x"
        << show->rect.height();
    EXPECT_GT(placed->rect.center().y(), show->rect.center().y());

    // Clear corners around an opaque box.
    const QImage shot = desk::grabWindow(box->handle).convertToFormat(QImage::Format_ARGB32);
    // Equal sizes make the pixel positions below valid for the picture too.
    ASSERT_EQ(shot.size(), picture);
    const int w = shot.width();
    const int h = shot.height();
    for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        EXPECT_EQ(qAlpha(shot.pixel(corner)), 0) << corner.x() << "," << corner.y();
    EXPECT_EQ(qAlpha(shot.pixel(w / 2, h - 5)), 255);

    ASSERT_TRUE(escapeUntilEnded(*box));
    EXPECT_FALSE(said().contains(QStringLiteral("message box")));
}

TEST_P(VotesCastProcess, TheVoteSoundStaysSilentAndSaysNothingWithoutADevice)
{
    startSuite();
    // A quarter of a second of silence, 8 kHz 16-bit mono.
    QByteArray wave = QByteArray::fromHex("52494646c40f000057415645666d74201000000001000100401f0000803e0000"
                                          "0200100064617461a00f0000");
    // A quarter of a second at 8000 samples of 2 bytes is 4000 bytes, so this length must change
    // if the duration does.
    wave.append(QByteArray(4000, '\0'));
    const QString sound = m_suite.talk.path() + QStringLiteral("/ding.wav");
    QFile file(sound);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(wave);
    // Closing flushes the data, so the vote, a separate process, finds the whole file.
    file.close();
    writeDefinition(
        QStringLiteral("sound.tlx"), [&](formats::VoteDefinition &def) { def.SoundFile = sound; });

    const std::optional<desk::WindowInfo> box = startVote(QStringLiteral("sound.tlx,Display"));
    ASSERT_TRUE(box.has_value());
    ASSERT_TRUE(escapeUntilEnded(*box));
    // Reading empties the channel, so the text is kept for the three checks; a second call would
    // return just what came later.
    const QString text = said();
    EXPECT_FALSE(text.contains(QStringLiteral("message box"))) << text.toStdString();
    // Upper and lower case both match, which catches messages from the media library as well. Even
    // a logged "sound.tlx" would fail the last check.
    EXPECT_FALSE(text.contains(QStringLiteral("audio"), Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("sound"), Qt::CaseInsensitive)) << text.toStdString();
}

// Test names come from the index because the rectangles contain commas, which GoogleTest does not
// accept in names. A third rectangle needs a name of its own here, or it would repeat
// SixteenByNine.
INSTANTIATE_TEST_SUITE_P(Shows, VotesCastProcess, ::testing::Values("0,0,800,600", "0,0,1280,720"),
    [](const ::testing::TestParamInfo<const char *> &info) {
        return std::string(info.index == 0 ? "FourByThree" : "SixteenByNine");
    });

}  // namespace
