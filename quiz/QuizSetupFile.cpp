/*
 * Turns the text of a quiz set-up file into QuizSettings and back. Loading works on a copy of the
 * target and passes one SetupLines cursor from step to step, so records are told apart by position
 * alone, and the reading order has to match the order in which QuizSetupText adds them. A set-up
 * file and team.cfg share the steps for vote names, optional records and final corrections. The
 * copy replaces the target only at the end of a successful load.
 */
#include "quiz/QuizSetupFile.h"

#include "common/Files.h"
#include "common/FolderFiles.h"
#include "common/Records.h"
#include "common/Val.h"
#include "quiz/SetupRecords.h"

#include <QStringList>

namespace tallix::quiz {

namespace {

const QString kAutoStartTrue = QStringLiteral("autostart=True");
const QString kAddedTextsKey = QStringLiteral("txttoadd=");

void readVoteNames(SetupLines &lines, qint64 count, const QString &presentationFolder, bool lowerCase,
    QuizSettings &settings, bool wholeLines)
{
    settings.Votes.clear();
    // The count is an upper limit: a file that ends sooner ends the list, and a count of 0 or less
    // reads no names. A dropped name still uses up its turn, so a count of 3 with one vote file
    // missing leaves two votes and the cursor on the record after the list.
    for (qint64 i = 0; i < count && !lines.atEnd(); ++i) {
        QString name;
        if (wholeLines) {
            name = lines.nextLine().trimmed();
            // The line is taken raw here, not through RecordReader, so its quotes have to be
            // removed by hand.
            name.remove(QLatin1Char('"'));
        } else {
            RecordReader r = lines.next();
            name = r.readString();
            if (!r.ok())
                continue;
        }
        if (!isBareFileName(name) || !fileExists(findFileNoCase(presentationFolder, name.trimmed())))
            continue;
        settings.Votes.append(lowerCase ? name.toLower() : name);
    }
}

// Records 10 to 15, each read only while the file lasts.
void readOptionalRecords(SetupLines &lines, QuizSettings &settings)
{
    // A file that ends early leaves the settings of the remaining records as they were in the
    // target. Strikethrough comes before underline, as in QuizSetupText.
    if (!lines.atEnd()) {
        RecordReader r = lines.next();
        takeBool(r, settings.BoardFontStrikethrough);
        takeBool(r, settings.BoardFontUnderline);
    }
    if (!lines.atEnd()) {
        RecordReader r = lines.next();
        takeInt16(r, settings.UseWeightings);
    }
    if (!lines.atEnd()) {
        RecordReader r = lines.next();
        takeBool(r, settings.ShowNumberOfMaxScorers);
    }
    if (!lines.atEnd()) {
        RecordReader r = lines.next();
        takeBool(r, settings.ShowOnlyMaxScorers);
    }
    if (!lines.atEnd()) {
        RecordReader r = lines.next();
        takeInt16(r, settings.KeypadsStartFrom);
    }
    if (!lines.atEnd()) {
        // The key, then both texts as written (quotes doubled), so a "," or a quote comes back.
        RecordReader r = lines.next();
        // The key is read only to step over it; its text is not compared with kAddedTextsKey.
        r.readString();
        const QString before = r.readString();
        const QString after = r.readString();
        // One check after both reads: the two texts are replaced together or not at all.
        if (r.ok()) {
            settings.TextToAdd[0] = before;
            settings.TextToAdd[1] = after;
        }
    }
}

void finishLoad(QuizSettings &settings)
{
    // Runs after the optional records because KeypadsStartFrom is among them. KeypadsShown has to
    // be corrected before the sizes are compared: a count of 0 read no places, becomes 5, and the
    // mismatch then fills in five default places. RowChartSize has no record of its own, so it is
    // also brought to the new count here, while positions just read are kept.
    if (settings.KeypadsStartFrom < 1)
        settings.KeypadsStartFrom = 1;
    if (settings.KeypadsShown < 1)
        settings.KeypadsShown = 5;
    if (settings.RowTextLayout.size() != settings.KeypadsShown
        || settings.RowChartSize.size() != settings.KeypadsShown)
        ResetQuizLayoutArrays(settings);
}

}  // namespace

QuizSetupLoad LoadQuizSetup(
    const QString &path, const QString &presentationFolder, QuizSettings &target, bool lowerCaseNames)
{
    QuizSetupLoad result;
    QString source = path;
    // Only a set-up file that does not exist leads to team.cfg; one that exists but cannot be read
    // ends the load with found still false.
    if (!fileExists(source)) {
        const QString team = findFileNoCase(presentationFolder, QStringLiteral("team.cfg"));
        if (!fileExists(team))
            return result;
        source = team;
        result.fromTeamConfig = true;
    }
    const TextRead read = readFolderFile(source);
    if (!read.ok)
        return result;
    // Read into a copy: a file beyond the bounds changes nothing.
    QuizSettings settings = target;
    // Returns true when the load has to stop, with the message already in result.problem. The
    // limit itself is allowed: 200 votes pass, 201 are refused. The callers return before target
    // is assigned, which is what keeps the settings unchanged.
    const auto beyond = [&](qint64 count, const QString &what, qint64 most) {
        if (count <= most)
            return false;
        result.problem = BeyondBoundMessage(source, count, what, most);
        result.fromTeamConfig = false;
        return true;
    };
    // Unlike the other settings, the colour does not keep its former value when its record cannot
    // be read: it ends up 0. The team.cfg branch reads no colour at all, so it gives 0 as well.
    settings.BoardTextColour = 0;
    SetupLines lines(read.text);

    if (result.fromTeamConfig) {
        // The count is the first line without a comma; the names follow it line by line.
        qint64 count = 0;
        // Lines with a comma are passed over, so "a,b" followed by "12" gives a count of 12. If no
        // line without a comma turns up, the count stays 0 and the vote list ends up empty.
        while (!lines.atEnd()) {
            const QString line = lines.nextLine();
            if (!line.contains(QLatin1Char(','))) {
                count = qint64(val(line));
                break;
            }
        }
        if (beyond(count, QStringLiteral("votes"), kMaxSetupVotes))
            return result;
        readVoteNames(lines, count, presentationFolder, lowerCaseNames, settings, true);
        readOptionalRecords(lines, settings);
        finishLoad(settings);
        target = settings;
        result.found = true;
        return result;
    }

    {
        RecordReader r = lines.next();
        const qint64 count = r.readInt();
        // The bound is tested before any name is read. An unreadable count is taken as 0, which
        // empties the vote list, since readVoteNames clears it first.
        if (r.ok() && beyond(count, QStringLiteral("votes"), kMaxSetupVotes))
            return result;
        readVoteNames(lines, r.ok() ? count : 0, presentationFolder, lowerCaseNames, settings, false);
    }
    {
        RecordReader r = lines.next();
        takeInt16(r, settings.KeypadsShown);
        // Tested before the count sizes the layout list and decides how many place records follow.
        // If the field could not be read, the target's former count is used for both.
        if (beyond(settings.KeypadsShown, QStringLiteral("places"), kMaxSetupPlaces))
            return result;
        takeSingle(r, settings.Area.Left);
        takeSingle(r, settings.Area.Top);
        takeSingle(r, settings.Area.Width);
        takeSingle(r, settings.Area.Height);
    }
    // Places start at 0, not at the -1 that leaves a text to the board, so a coordinate that
    // cannot be read becomes 0. A negative count gives an empty list and no place records are
    // read.
    settings.RowTextLayout = QList<RowTextPositions>(qMax<qsizetype>(0, settings.KeypadsShown),
        RowTextPositions{{0, 0}, {0, 0}});
    for (RowTextPositions &place : settings.RowTextLayout) {
        RecordReader r = lines.next();
        takeNumber(r, place.label.x);
        takeNumber(r, place.label.y);
        takeNumber(r, place.score.x);
        takeNumber(r, place.score.y);
    }
    {
        RecordReader r = lines.next();
        takeInt16(r, settings.ReservedA);
        takeInt16(r, settings.ReservedB);
        takeInt(r, settings.BoardTextColour);
    }
    {
        RecordReader r = lines.next();
        const QString name = r.readString();
        if (r.ok())
            settings.BoardFontName = name;
        const QString bold = r.readString();
        // Three outcomes: a blank field means no choice was made, "True" and "False" are matched
        // in any case, and other text is read as a number, so "-1" gives true and "0" gives false.
        if (r.ok())
            settings.BoardFontBold = bold.trimmed().isEmpty() ? std::nullopt
                : bold.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ? std::optional<bool>(true)
                : bold.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0
                ? std::optional<bool>(false)
                : std::optional<bool>(val(bold) != 0);
        takeBool(r, settings.BoardFontItalic);
        takeInt16(r, settings.BoardFontSize);
    }
    {
        RecordReader r = lines.next();
        takeInt16(r, settings.ShowScores);
        takeInt16(r, settings.ShowParticipantLabels);
    }
    {
        RecordReader r = lines.next();
        takeInt16(r, settings.OnFinish);
    }
    if (!lines.atEnd()) {
        RecordReader r = lines.next();
        const QString text = r.readString();
        if (r.ok()) {
            // The comparison is exact, case included: "autostart=true" or any other text switches
            // AutoStart off.
            result.autoStartChecked = text == kAutoStartTrue;
            // The form's check box keeps the setting in step with it.
            settings.AutoStart = *result.autoStartChecked;
        }
    }
    readOptionalRecords(lines, settings);
    finishLoad(settings);
    target = settings;
    result.found = true;
    return result;
}

QString QuizSetupText(const QuizSettings &settings)
{
    QString text;
    const auto add = [&text](const RecordWriter &w) {
        text += w.record();
    };
    // Names are filtered before the count is written so that the two agree. With three votes, one
    // of them not a bare file name, the text says 2 and lists two; a count of 3 would make the
    // loader take the places record for a vote name.
    QStringList votes;
    for (const QString &name : settings.Votes)
        if (isBareFileName(name))
            votes << name;
    add(RecordWriter().addInt(votes.size()));
    for (const QString &name : std::as_const(votes))
        add(RecordWriter().addString(name));
    add(RecordWriter()
            .addInt(settings.KeypadsShown)
            .addSingle(settings.Area.Left)
            .addSingle(settings.Area.Top)
            .addSingle(settings.Area.Width)
            .addSingle(settings.Area.Height));
    // Runs to KeypadsShown, the count just written, not to the length of RowTextLayout. A place
    // the list lacks is written with the default -1 coordinates, so the number of records always
    // fits the count.
    for (qsizetype p = 0; p < settings.KeypadsShown; ++p) {
        const RowTextPositions place = settings.RowTextLayout.value(p);
        add(RecordWriter()
                .addNumber(place.label.x)
                .addNumber(place.label.y)
                .addNumber(place.score.x)
                .addNumber(place.score.y));
    }
    add(RecordWriter().addInt(settings.ReservedA).addInt(settings.ReservedB).addInt(settings.BoardTextColour));
    RecordWriter font;
    font.addString(settings.BoardFontName);
    // An absent bold setting still takes up its field, which keeps italic and size in the
    // positions the loader expects.
    if (settings.BoardFontBold)
        font.addBool(*settings.BoardFontBold);
    else
        font.addEmpty();
    add(font.addBool(settings.BoardFontItalic).addInt(settings.BoardFontSize));
    // Any ShowScores other than 0 is written as 1.
    add(RecordWriter().addInt(settings.ShowScores == 0 ? 0 : 1).addInt(1));
    add(RecordWriter().addInt(settings.OnFinish));
    add(RecordWriter().addString(
        QStringLiteral("autostart=") + (settings.AutoStart ? QStringLiteral("True") : QStringLiteral("False"))));
    add(RecordWriter().addBool(settings.BoardFontStrikethrough).addBool(settings.BoardFontUnderline));
    add(RecordWriter().addInt(settings.UseWeightings));
    add(RecordWriter().addBool(settings.ShowNumberOfMaxScorers));
    add(RecordWriter().addBool(settings.ShowOnlyMaxScorers));
    add(RecordWriter().addInt(settings.KeypadsStartFrom));
    add(RecordWriter().addString(kAddedTextsKey).addString(settings.TextToAdd[0]).addString(settings.TextToAdd[1]));
    return text;
}

QuizSetupSave SaveQuizSetup(const QString &path, const QuizSettings &settings)
{
    // Asked before writing because a rename over the old file need not respect its read-only mark:
    // on Unix systems the folder's permissions decide.
    if (fileExists(path) && isReadOnly(path))
        return {false, path + QStringLiteral(" is read only - not saving quiz setup")};
    const FileResult written = writeWholeFile(path, QuizSetupText(settings));
    if (!written)
        return {false, path + QStringLiteral(" could not be saved: ") + written.error};
    return {true, QString()};
}

}  // namespace tallix::quiz
