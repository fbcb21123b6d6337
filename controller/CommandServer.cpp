/*
 * Queues command text from clients and carries it out line by line on a timer tick. execute
 * appends to the queue in ControllerState and switches the timer on; executeTick takes the whole
 * queue, splits it at CRLF and hands each line to handleLine, which tries the fixed words, then
 * the slide requests, and leaves the rest to OptionLines. Replies go back through
 * ControllerCore::setData. The dispatchSettled and dispatchBusy flags in the shared state space
 * the batches out and keep one from starting inside another.
 */
#include "controller/CommandServer.h"

#include "common/Trace.h"
#include "common/Val.h"
#include "controller/ControllerCore.h"
#include "controller/NumberText.h"

#include <QFileInfo>

namespace tallix::controller {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The port arrays may differ in length, so an index outside one of them reads as 0 or false
// instead of running past its end.
template<typename T> T at(const QVector<T> &array, qsizetype index)
{
    return index >= 0 && index < array.size() ? array[index] : T{};
}

}  // namespace

QString baseInfoReply(const PortSettings &ports)
{
    QString reply;
    bool listed = false;
    // The last entry of portNumber is left out: with three entries only 0 and 1 are looked at, and
    // with one or none the loop does not run.
    for (qsizetype p = 0; p + 1 < ports.portNumber.size(); ++p) {
        if (ports.portNumber[p] <= 0)
            continue;
        listed = true;
        reply += QStringLiteral("offset=%1,%2,%3,%4,%5")
                     .arg(p)
                     .arg(at(ports.offset, p))
                     .arg(at(ports.gridLo, p))
                     .arg(at(ports.gridHi, p))
                     .arg(boolText(at(ports.duplicate, p)))
            + kCrLf;
    }
    // A reply holds at least one offset record. Without a listed port it takes the keypad range of
    // entry 0 if that starts above 0, and 1 to 20 otherwise.
    if (!listed) {
        const qint32 lo = at(ports.gridLo, 0);
        reply += (lo > 0 ? QStringLiteral("offset=0,0,%1,%2,False").arg(lo).arg(at(ports.gridHi, 0))
                         : QStringLiteral("offset=0,0,1,20,False"))
            + kCrLf;
    }
    const auto line = [&reply](const char *key, const QString &value) {
        reply += QLatin1String(key) + QLatin1Char('=') + value + kCrLf;
    };
    // value(0) gives an empty string when no base type is set, where an index would be out of
    // range.
    line("baseType", ports.baseType.value(0));
    line("keypadsNotVotedLo", withSystemDecimalPoint(doubleText(ports.lowestKeypad)));
    line("keypadsNotVotedHi", withSystemDecimalPoint(doubleText(ports.highestKeypad)));
    line("keypadsNotVotedPopupOn", QString::number(ports.popUpWhenDownTo));
    line("keypadsNotVotedHowManyToShow", QString::number(ports.popUpHowMany));
    line("keypadsNotVotedClose", QString::number(ports.closeVotingMode));
    line("keypadsNotVotedClosePercent", withSystemDecimalPoint(singleText(ports.closePercent)));
    line("numKeypads", QString::number(ports.keypadCount));
    line("scrollingDisplay", boolText(ports.scrollingDisplay));
    line("useOffsets", boolText(ports.useOffsets));
    return reply;
}

// One participant with keypad 7, name "Table 4" and weighting 1 gives "StartListOfNames", "7,
// Table 4, 1" and "EndListOfNames", parted by CRLF with none after the last. An empty list still
// gives the start and end lines.
QString namesReply(const QVector<ParticipantName> &names)
{
    QString reply = QStringLiteral("StartListOfNames") + kCrLf;
    // The table always holds one record; a lone blank record means nobody is listed.
    const bool empty = names.isEmpty()
        || (names.size() == 1 && names[0].name.isEmpty() && names[0].keypad == 0 && names[0].weighting == 0);
    if (!empty) {
        for (const ParticipantName &entry : names) {
            // One line per participant: a line end or other control character in a name from a
            // names file would start a record of its own.
            QString name = entry.name;
            name.removeIf([](QChar ch) { return ch.category() == QChar::Other_Control; });
            reply += QString::number(entry.keypad) + QStringLiteral(", ") + name + QStringLiteral(", ")
                + QString::number(entry.weighting) + kCrLf;
        }
    }
    return reply + QStringLiteral("EndListOfNames");
}

CommandServer::CommandServer(ControllerCore &core)
    : m_core(core)
    , m_optionLines(core)
{ }

void CommandServer::execute(const QString &command)
{
    ControllerState &s = m_core.state();
    // The separator goes in front even when the queue is empty, so "CLEAR" is queued as
    // "\r\nCLEAR" and splits into an empty line and "CLEAR". Empty lines therefore reach
    // handleLine as a matter of course.
    s.commandQueue += kCrLf + command;
    s.executeTimer.setEnabled(true);
}

void CommandServer::inject(const QString &command)
{
    execute(command);
}

void CommandServer::executeTick()
{
    ControllerState &s = m_core.state();
    // The first tick after a batch only sets this flag, and the next one does the work. Each
    // handled line clears it again, so commands queued during a batch wait two ticks.
    if (!s.dispatchSettled) {
        s.dispatchSettled = true;
        return;
    }
    // A handler that lets events run could bring the tick back in here; the flag keeps that inner
    // tick from starting a second batch.
    if (s.dispatchBusy)
        return;
    s.dispatchBusy = true;
    s.executeTimer.setEnabled(false);

    // Compares the whole queue, so repeats within a longer batch all run. KBOARD, for example,
    // queues a bare "ENDVOTE"; when a client adds its own, the queue is "ENDVOTE\r\nENDVOTE" and
    // the vote is ended once.
    if (s.commandQueue == QLatin1String("STARTVOTE\r\nSTARTVOTE"))
        s.commandQueue = QStringLiteral("STARTVOTE");
    else if (s.commandQueue == QLatin1String("ENDVOTE\r\nENDVOTE"))
        s.commandQueue = QStringLiteral("ENDVOTE");
    QStringList lines;
    // Splitting an empty string would give one empty line rather than none.
    if (!s.commandQueue.isEmpty())
        lines = s.commandQueue.split(kCrLf);
    // Emptied before the lines run, so whatever a handler queues is kept for the next batch.
    s.commandQueue.clear();

    // The name is appended as it is, so installFolder has to end with a separator.
    const QString marker = s.installFolder + QStringLiteral("pptClosed");
    for (int i = 0; i < lines.size(); ++i) {
        // Looked for before each line, so a marker that appears in the middle of a batch stops the
        // lines after it.
        if (QFileInfo::exists(marker)) {
            // PowerPoint has gone: quit at once; the rest of the batch is dropped.
            s.quitWithoutAsking = true;
            m_core.host().stopPowerPointWatch();
            m_core.host().quit();
            // dispatchBusy stays set here, so no later tick starts another command while the
            // program quits.
            return;
        }
        if (!lines[i].isEmpty())
            trace::stamp("command", lines[i]);
        handleLine(lines, i);
        s.dispatchSettled = false;
    }
    s.dispatchBusy = false;
    if (!s.commandQueue.isEmpty())
        s.executeTimer.setEnabled(true);
}

// The upper-case copy serves the comparisons only; slide requests and option lines get the text as
// it was sent. Command words must match the whole line, while slide requests match by their start
// because a slide number may follow.
void CommandServer::handleLine(QStringList &lines, int index)
{
    const QString &line = lines[index];
    const QString upper = line.toUpper();
    if (runCommandWord(upper))
        return;
    if (upper.startsWith(QLatin1String("NEXTSLIDE"))) {
        slideRequest(line, true);
        return;
    }
    if (upper.startsWith(QLatin1String("PREVIOUSSLIDE"))) {
        slideRequest(line, false);
        return;
    }
    m_optionLines.handle(lines, index);
}

// Returns false for a line that is no command word, which sends handleLine on to its next kinds.
bool CommandServer::runCommandWord(const QString &upper)
{
    ControllerState &s = m_core.state();
    ControllerHost &host = m_core.host();
    if (upper == QLatin1String("BASEINFO") || upper == QLatin1String("GETVOTEINFO")) {
        s.vote.pcaOptions.clear();
        m_core.setData(baseInfoReply(s.ports));
    } else if (upper == QLatin1String("CHECKLINK")) {
        // setData ignores text equal to the current item, so a second CHECKLINK is announced only
        // if the item changed in between, for instance by CLEAR.
        m_core.setData(QStringLiteral("Link Check OK"));
    } else if (upper == QLatin1String("CLEAR")) {
        m_core.setData(QString());
        s.okToSendData = true;
        s.sendTimer.setEnabled(true);
    } else if (upper == QLatin1String("STARTVOTE")) {
        startVote();
    } else if (upper == QLatin1String("ENDVOTE")) {
        endVote();
    } else if (upper == QLatin1String("ENDCONVERT")) {
        runMacros({"EndShowEdit", "ExtAskAboutConvertAnotherSlide"});
    } else if (upper == QLatin1String("ENDWIZARD")) {
        runMacros({"EndShowEdit", "ExtAskAboutAnotherSlide"});
    } else if (upper == QLatin1String("INSERTCHARTS")) {
        runMacros({"insertAllVotingResultsAuto"});
    } else if (upper == QLatin1String("KBOARD")) {
        if (s.ports.baseType.isEmpty())
            s.ports.baseType.append(QString());
        // A second KBOARD must not save "KBOARD" itself, or KBOARD-OFF would have no receiver type
        // to go back to.
        if (s.ports.baseType[0] != QLatin1String("KBOARD"))
            s.savedBaseType = s.ports.baseType[0];
        s.ports.baseType[0] = QStringLiteral("KBOARD");
        // The vote on the receivers ends two ticks later. Lines that clients queued meanwhile
        // stay queued.
        s.commandQueue
            = s.commandQueue.isEmpty() ? QStringLiteral("ENDVOTE") : s.commandQueue + kCrLf + "ENDVOTE";
        s.executeTimer.setEnabled(true);
    } else if (upper == QLatin1String("KBOARD-OFF")) {
        restoreSavedBaseType();
    } else if (upper == QLatin1String("INIT")) {
        restoreSavedBaseType();
        host.loadKeypadSetup();
    } else if (upper == QLatin1String("GETNAMES")) {
        // The names are loaded anew for each request, so the reply does not come from an older
        // list.
        host.loadParticipantNames(s);
        m_core.setData(namesReply(s.names));
    } else if (upper == QLatin1String("LOADNAMES")) {
        host.loadParticipantNames(s);
    } else if (upper == QLatin1String("POWERPOINTCLOSED")) {
        s.quitWithoutAsking = true;
        host.quit();
    } else if (upper == QLatin1String("SETHOOK")) {
        host.setHotKeys(true);
        m_core.addEvent(QStringLiteral("Hook Set"));
    } else if (upper == QLatin1String("REMOVEHOOK")) {
        host.setHotKeys(false);
        m_core.addEvent(QStringLiteral("Hook Removed"));
    } else if (upper == QLatin1String("SHOWDEBUG")) {
        showDebugViews();
    } else {
        return false;
    }
    return true;
}

// Data, flags and responses are reset before the drivers start, so that presses from the new vote
// meet a fresh state.
void CommandServer::startVote()
{
    ControllerState &s = m_core.state();
    m_core.responses().beginVote();
    s.vote.group = -1;
    s.vote.voteRunning = true;
    m_core.setData(QString());
    s.okToSendData = true;
    m_core.startVoteAllBases();
}

void CommandServer::endVote()
{
    ControllerState &s = m_core.state();
    m_core.setData(QString());
    s.okToSendData = false;
    s.vote.pcaOptions.clear();
    s.vote.group = -1;
    s.vote.voteRunning = false;
    // The record is saved with sending already off and before the drivers are told to end.
    m_core.responses().saveResponseRecord();
    m_core.endVoteAllBases();
}

void CommandServer::restoreSavedBaseType()
{
    ControllerState &s = m_core.state();
    if (!s.savedBaseType.isEmpty()) {
        if (s.ports.baseType.isEmpty())
            s.ports.baseType.append(QString());
        s.ports.baseType[0] = s.savedBaseType;
    }
    // Clearing the saved type makes a second restore do nothing, as when INIT follows KBOARD-OFF.
    s.savedBaseType.clear();
}

void CommandServer::runMacros(std::initializer_list<const char *> macros)
{
    for (const char *macro : macros)
        m_core.host().runMacro(QString::fromLatin1(macro));
}

// "NEXTSLIDE,5" moves only while slide 5 is on show; once slide 6 is up, a repeat of the same
// request does nothing. A line without a comma moves with no such test.
void CommandServer::slideRequest(const QString &line, bool next)
{
    ControllerHost &host = m_core.host();
    const QStringList parts = line.split(QLatin1Char(','));
    if (parts.size() == 2) {
        // Only when the named slide is the one on show: a slide number that cannot be read
        // means no move.
        const double wanted = val(parts[1]);
        const std::optional<int> shown = host.slideShowSlideNumber();
        if (!shown || double(*shown) != wanted)
            return;
        if (next)
            m_core.prependLog(QStringLiteral("Current - & ") + doubleText(wanted)
                + QStringLiteral(" - Next Slide") + kCrLf);
    } else if (next) {
        m_core.prependLog(QStringLiteral("Current - X - Next Slide") + kCrLf);
    }
    if (next)
        host.runNextSlideMacro();
    else
        host.runPreviousSlideMacro();
}

void CommandServer::showDebugViews()
{
    const ControllerState &s = m_core.state();
    for (qsizetype p = 0; p < s.ports.baseType.size(); ++p) {
        const QString type = s.ports.baseType[p].toUpper();
        // Other base types have no view here. The index p is passed on unchanged, so a view
        // belongs to the port entry its type came from.
        if (!type.startsWith(QLatin1String("ORBITKEY")))
            continue;
        MakerDebugView view = MakerDebugView::BlackBaseV3Form;
        if (type.contains(QLatin1String("V1 (GREY)")))
            view = MakerDebugView::GreyBase;
        else if (type.contains(QLatin1String("V3")))
            view = MakerDebugView::BlackBaseV4;
        m_core.host().showMakerDebugView(int(p), view, s.debugAccessString);
    }
}

}  // namespace tallix::controller
