/*
 * Runs one or more votes in a row through a single DemoSession and prints their timings, the
 * answers sent and the stored result line. main() checks the numbers on the command line first,
 * then fills DemoOptions, sets up the signal handler and starts the session. Each vote but the
 * last is closed by endVote() before the next runVote(). The last chart stays up while the picture
 * is saved and, with a display, until it is closed or the hold time is over; endVote() and stop()
 * follow. The exit code is 2 for a number out of range, 1 for a failed step and 128 plus the
 * signal after a signal.
 */
#include "common/Files.h"
#include "common/forms/Look.h"
#include "common/forms/PasteGuard.h"
#include "demo/DemoSession.h"
#include "platform/system/EndSignals.h"
#include "platform/system/Wait.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void print(const QString &line)
{
    std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
    // Flushed line by line, because stdout into a pipe or file is block buffered and progress
    // would otherwise show up late.
    std::fflush(stdout);
}

// Scans the raw arguments because the answer is needed before QApplication exists, while the
// command line parser runs only after it. Without the switch, a session with neither an X11 nor a
// Wayland display counts as headless; a variable that is set but empty counts as not set.
bool wantsHeadless(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0)
            return true;
    }
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The sample presentation: named on the command line, else under the current folder, else in the
// source tree above the programs' folder (build/bin).
QString findSamples(const QString &given)
{
    if (!given.isEmpty())
        return QDir(given).absolutePath();
    QStringList candidates{QDir::currentPath()};
    QDir up(QCoreApplication::applicationDirPath());
    // Climbs at most four folders and stops early at the root. From /src/build/bin the candidates
    // are /src/build, /src and /.
    for (int i = 0; i < 4 && up.cdUp(); ++i)
        candidates << up.path();
    for (const QString &root : std::as_const(candidates)) {
        const QString folder = root + QStringLiteral("/samples/demo");
        // The presentation itself decides, so a samples/demo folder without demo.ppt is passed
        // over.
        if (QFileInfo::exists(folder + QStringLiteral("/demo.ppt")))
            return folder;
    }
    return QDir::currentPath() + QStringLiteral("/samples/demo");
}

// The suite's programs: the build's install folder (bin/) beside the demo's own folder, else the
// demo's folder itself.
QString programFolder()
{
    const QDir own(QCoreApplication::applicationDirPath());
    const QString beside = QDir::cleanPath(own.filePath(QStringLiteral("../bin")));
    // slidehost stands for the whole set: if it can be run there, that folder is used for every
    // program. A demo in build/tools looks in build/bin.
    if (QFileInfo(beside + QStringLiteral("/slidehost")).isExecutable())
        return beside;
    return own.path();
}

}  // namespace

int main(int argc, char **argv)
{
    const bool headless = wantsHeadless(argc, argv);
    // Must come before QApplication is constructed, which is when Qt picks its platform plugin.
    if (headless)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tallix::forms::applyLook();
    tallix::forms::installPasteGuard();
    QApplication::setApplicationName(QStringLiteral("demo"));
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Runs one vote from its slide to its result chart: slidehost, padhost with a simulated serial "
        "receiver, the V key, the audience's keypads and the chart over the slide show."));
    parser.addHelpOption();
    const QCommandLineOption headlessOption(
        QStringLiteral("headless"), QStringLiteral("Run offscreen and write a picture of the result."));
    const QCommandLineOption keypadsOption(QStringLiteral("keypads"),
        QStringLiteral("Keypads in the audience (1 to 650)."),
        QStringLiteral("n"),
        QStringLiteral("50"));
    const QCommandLineOption pictureOption(QStringLiteral("picture"),
        QStringLiteral("Where the picture of the slide show with the chart goes."),
        QStringLiteral("file"));
    const QCommandLineOption samplesOption(QStringLiteral("samples"),
        QStringLiteral("The sample presentation's folder."),
        QStringLiteral("folder"));
    const QCommandLineOption votesOption(QStringLiteral("votes"),
        QStringLiteral("Votes in a row, each from a fresh copy of the sample; the stage times are their "
                       "medians (headless: 5, with a display: 1)."),
        QStringLiteral("n"));
    const QCommandLineOption holdOption(QStringLiteral("hold"),
        QStringLiteral("With a display: seconds the chart stays up unless it is closed first."),
        QStringLiteral("seconds"),
        QStringLiteral("120"));
    parser.addOptions({headlessOption, keypadsOption, pictureOption, samplesOption, votesOption, holdOption});
    // Ends the process itself after --help or an unknown option, so nothing that needs cleaning up
    // may be started above this line.
    parser.process(app);

    bool ok = false;
    const int keypads = parser.value(keypadsOption).toInt(&ok);
    if (!ok || keypads < 1 || keypads > tallix::demo::KeypadPlan::kMaxKeypads) {
        print(QStringLiteral("demo: --keypads takes a number from 1 to %1")
                  .arg(tallix::demo::KeypadPlan::kMaxKeypads));
        return 2;
    }
    // Without --votes, toInt() is not called and ok is still true from the keypads check, so the
    // default passes the test below.
    const int votes = parser.isSet(votesOption) ? parser.value(votesOption).toInt(&ok) : (headless ? 5 : 1);
    if (!ok || votes < 1 || votes > 100) {
        print(QStringLiteral("demo: --votes takes a number from 1 to 100"));
        return 2;
    }

    tallix::demo::DemoOptions options;
    options.keypads = keypads;
    options.programFolder = programFolder();
    options.sampleFolder = findSamples(parser.value(samplesOption));
    if (headless) {
        options.showGeometry = QRect(0, 0, 1024, 768);  // the sample's 4:3 slides fill it
    } else {
        // The audience sees the answers come in over a few seconds.
        options.waves = 6;
        options.waveGapMs = 700;
    }
    // The programs' own chatter (offscreen notices and the like) is shown only when a step fails.
    QTemporaryDir logFolder;
    if (logFolder.isValid())
        options.outputFile = logFolder.filePath(QStringLiteral("programs.log"));
    // Prints up to the last 30 lines of the programs' log and gives the exit code 1, so callers
    // can return its result. Splitting an empty log still yields one empty entry, hence the test
    // for more than one.
    const auto failed = [&] {
        const QStringList lines = tallix::readWholeFile(options.outputFile).text.split(QLatin1Char('\n'));
        if (lines.size() > 1)
            print(QStringLiteral("What the programs printed:\n")
                + lines.mid(qMax(0, lines.size() - 30)).join(QLatin1Char('\n')));
        return 1;
    };
    // Declared after logFolder and so destroyed before it: the folder for the programs' output
    // outlives the session.
    tallix::demo::DemoSession session(options);
    session.log = print;
    // Ctrl+C or a signal leaves no program of the session running and no folder behind.
    tallix::onEndSignal([&session, &logFolder](int signal) {
        print(QStringLiteral("demo: ending every program of the session"));
        // _Exit() runs no destructors, so the programs, the log folder and the buffered output
        // must each be dealt with here by hand. Ctrl+C (signal 2) gives exit code 130.
        session.endEverything();
        logFolder.remove();
        std::fflush(nullptr);
        std::_Exit(128 + signal);
    });
    if (!session.start())
        return failed();
    // Every vote but the last ends from its chart; the last one's chart stays for the picture.
    QList<tallix::demo::VoteOutcome> outcomes;
    for (int v = 1; v <= votes; ++v) {
        outcomes.append(session.runVote());
        // Valid only within this pass: the next append may move the list's elements.
        const tallix::demo::VoteOutcome &vote = outcomes.last();
        if (!vote.ok())
            return failed();
        print(QStringLiteral("V to votes-cast window: %1 ms; last key press to chart: %2 ms")
                  .arg(vote.vToVotesCastMs)
                  .arg(vote.lastKeyToChartMs));
        if (v < votes && !session.endVote()) {
            print(QStringLiteral("demo: the vote did not end from its chart"));
            return failed();
        }
    }
    const tallix::demo::VoteOutcome &vote = outcomes.last();
    if (votes > 1) {
        std::vector<qint64> times;
        for (const tallix::demo::VoteOutcome &o : std::as_const(outcomes))
            times.push_back(o.lastKeyToChartMs);
        std::sort(times.begin(), times.end());
        // Index size / 2 is the middle of an odd number of times (5 votes: index 2) and the larger
        // of the two middle ones for an even number (4 votes: also index 2).
        print(QStringLiteral("Last key press to chart over %1 votes: median %2 ms, best %3 ms")
                  .arg(votes)
                  .arg(times[times.size() / 2])
                  .arg(times.front()));
    }
    print(tallix::demo::stageTable(tallix::demo::medianStages(outcomes), votes).trimmed());
    const QVector<int> counts = session.plan().countPerAnswer();
    QStringList tally;
    for (qsizetype a = 0; a < counts.size(); ++a)
        tally << QStringLiteral("%1: %2").arg(a + 1).arg(counts.at(a));
    print(QStringLiteral("Answers sent: ") + tally.join(QStringLiteral(", ")));
    print(QStringLiteral("votes.rec: ") + session.resultsLine());

    // With a display the picture is written only on request. The default name lands one folder
    // above the demo's own.
    if (headless || parser.isSet(pictureOption)) {
        const QString picture = parser.isSet(pictureOption)
            ? parser.value(pictureOption)
            : QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/.."))
                  .absoluteFilePath(QStringLiteral("demo-result.png"));
        if (!vote.picture.save(picture, "PNG")) {
            print(QStringLiteral("demo: the picture could not be written to ") + picture);
            return 1;
        }
        print(QStringLiteral("Picture: ") + QFileInfo(picture).absoluteFilePath());
    }
    if (!headless) {
        print(QStringLiteral("The chart stays over the slide show: press Esc on it to end the demo."));
        // Text that is no number gives 0 and a negative number is raised to 0, so neither holds
        // the chart.
        const int hold = qMax(0, parser.value(holdOption).toInt());
        tallix::waitUntil([&] { return !session.voteWindowOpen(); }, hold * 1000, 100);
    }
    // The outcome is kept so that stop() runs either way. failed() comes after it and can still
    // read the log, whose folder lasts until main() returns.
    const bool ended = session.endVote();
    if (ended)
        print(QStringLiteral("Result: ") + session.resultWord());
    else
        print(QStringLiteral("demo: the vote did not end from its chart"));
    session.stop();
    return ended ? 0 : failed();
}
