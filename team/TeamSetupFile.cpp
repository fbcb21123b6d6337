/*
 * Reads and writes the text form of a team quiz set-up, a fixed run of records in which position
 * alone tells what a value means. LoadTeamQuizSetup takes a copy of the caller's settings through
 * readHead, readAssignment and readTail, in that order and over one shared line reader, then
 * stores the copy. TeamSetupText writes the same records in the same order, so a change on one
 * side needs its match on the other. The counts of places, votes and teams decide how many records
 * follow, and each is held against its limit before those records are read.
 */
#include "team/TeamSetupFile.h"

#include "common/Files.h"
#include "common/FolderFiles.h"
#include "common/Records.h"
#include "common/Val.h"
#include "quiz/SetupRecords.h"

namespace tallix::team {

namespace {

const QString kAutoStartTrue = QStringLiteral("autostart=True");
const QString kAddedTextsKey = QStringLiteral("txttoadd=");
// Twips, twenty to the point, so the standard bar chart is 150 by 40 points.
constexpr double kChartWidth = 3000;
constexpr double kChartHeight = 800;

using quiz::SetupLines;
using quiz::takeBool;
using quiz::takeInt;
using quiz::takeInt16;
using quiz::takeNumber;
using quiz::takeSingle;

void sizeRows(TeamQuizSettings &s)
{
    // resize keeps the rows already there and adds default ones, so a file that ends among the row
    // records leaves the remaining rows as they were. A negative TeamsShown counts as no rows.
    const qsizetype rows = qMax<qsizetype>(0, s.TeamsShown);
    s.TextPositions.resize(rows);
}

// Records 1 to 10; false when the file ended. A count beyond what can be shown stops the read
// with its message in beyond.
bool readHead(SetupLines &in, TeamQuizSettings &s, const QString &path, std::optional<QString> &beyond)
{
    // Sets beyond only when the count is over its limit. An early end of the file makes readHead
    // return false as well, so beyond alone tells the two cases apart.
    const auto tooMany = [&](qint64 count, const QString &what, qint64 most) {
        if (count > most)
            beyond = quiz::BeyondBoundMessage(path, count, what, most);
        return beyond.has_value();
    };
    if (in.atEnd())
        return false;
    {
        RecordReader r = in.next();
        takeInt16(r, s.TeamsShown);
        if (tooMany(s.TeamsShown, QStringLiteral("places"), quiz::kMaxSetupPlaces))
            return false;
        takeSingle(r, s.Area.Left);
        takeSingle(r, s.Area.Top);
        takeSingle(r, s.Area.Width);
        takeSingle(r, s.Area.Height);
        in.check(r);
        // Has to come after the count is read and before the loop below, which reads one record
        // per row of the list.
        sizeRows(s);
    }
    for (quiz::RowTextPositions &row : s.TextPositions) {
        if (in.atEnd())
            return false;
        RecordReader r = in.next();
        takeNumber(r, row.label.x);
        takeNumber(r, row.label.y);
        takeNumber(r, row.score.x);
        takeNumber(r, row.score.y);
        in.check(r);
    }
    if (in.atEnd())
        return false;
    {
        RecordReader r = in.next();
        takeInt16(r, s.LayoutSpare1);
        takeInt16(r, s.LayoutSpare2);
        takeInt(r, s.FontColour);
        in.check(r);
    }
    if (in.atEnd())
        return false;
    {
        RecordReader r = in.next();
        const QString name = r.readString();
        // An empty name falls back to Arial; a field that could not be read leaves the font as it
        // was.
        if (r.ok())
            s.FontName = name.isEmpty() ? QStringLiteral("Arial") : name;
        const QString bold = r.readString();
        // Takes True or False in any case, or a number where non-zero means bold: "-1" gives true,
        // "0" gives false. A blank field leaves FontBold as it was, possibly unset.
        if (r.ok() && !bold.trimmed().isEmpty())
            s.FontBold = bold.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
                || (bold.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0 && val(bold) != 0);
        takeBool(r, s.FontItalic);
        takeInt16(r, s.FontSize);
        in.check(r);
    }
    if (in.atEnd())
        return false;
    {
        RecordReader r = in.next();
        takeInt16(r, s.ShowScores);
        in.check(r);
    }
    if (in.atEnd())
        return false;
    qint64 votes = 0;
    {
        RecordReader r = in.next();
        // A negative count becomes 0, and so does one from a record that fails, so the loop below
        // then reads no names.
        votes = qMax<qint64>(0, r.readInt16());
        if (!in.check(r))
            votes = 0;
    }
    if (tooMany(votes, QStringLiteral("votes"), quiz::kMaxSetupVotes))
        return false;
    s.QuizVotes.clear();
    for (qint64 i = 0; i < votes; ++i) {
        if (in.atEnd())
            return false;
        RecordReader r = in.next();
        const QString name = r.readString().trimmed();
        // Only a file of the presentation folder, named bare, is a quiz vote.
        if (in.check(r) && isBareFileName(name))
            s.QuizVotes.append(name);
    }
    if (in.atEnd())
        return false;
    qint64 teams = 0;
    {
        RecordReader r = in.next();
        teams = qMax<qint64>(0, r.readInt16());
        if (!in.check(r))
            teams = 0;
    }
    if (tooMany(teams, QStringLiteral("teams"), quiz::kMaxSetupTeams))
        return false;
    // The teams all exist before their records are read, so a file that ends early still gives the
    // announced number, the later ones with their start values.
    s.Teams = TeamList(teams);
    for (QuizTeam &team : s.Teams) {
        if (in.atEnd())
            return false;
        {
            RecordReader r = in.next();
            team.Name = r.readString();
            takeInt16(r, team.MemberCount);
            in.check(r);
        }
        // The members line is there only for a team with members. Reading it for an empty team
        // would swallow the next record.
        if (team.MemberCount > 0) {
            if (in.atEnd())
                return false;
            QString line = in.nextLine();
            line.replace(QLatin1Char(','), QLatin1Char(':'));
            line.remove(QLatin1Char(' '));
            // The list is kept with a colon on both sides of each number: the line "3,5, 8 "
            // becomes ":3:5:8:".
            team.Members = QLatin1Char(':') + line + QLatin1Char(':');
        } else {
            team.MemberCount = 0;
        }
    }
    return true;
}

void readAssignment(SetupLines &in, TeamQuizSettings &s, bool wizardStart)
{
    // Handled as plain text: the quotes go, the part before the first comma is the name and the
    // second part the flag. Without a comma UseEditedTeamNames keeps its value. A name that is not
    // bare becomes empty, which means no assigned file.
    QString line = in.nextLine();
    line.remove(QLatin1Char('"'));
    const QStringList parts = line.split(QLatin1Char(','));
    const QString name = parts.value(0).trimmed();
    s.AssignedTeamFile = isBareFileName(name) ? name : QString();
    if (parts.size() > 1) {
        RecordReader r(parts.at(1));
        takeBool(r, s.UseEditedTeamNames);
    }
    if (!s.AssignedTeamFile.isEmpty() && wizardStart) {
        for (QuizTeam &team : s.Teams) {
            // Count and list are cleared together, because TeamSetupText decides by the count
            // whether to write a members line.
            team.MemberCount = 0;
            team.Members.clear();
        }
    }
}

// Records can be left out only from the end: the first one missing stops the read, and the
// settings behind it keep the values they came with.
void readTail(SetupLines &in, TeamQuizSettings &s)
{
    if (in.atEnd())
        return;
    {
        RecordReader r = in.next();
        takeInt16(r, s.OnFinish);
        in.check(r);
    }
    if (in.atEnd())
        return;
    {
        RecordReader r = in.next();
        takeInt16(r, s.ScoresDisplay);
        in.check(r);
    }
    if (in.atEnd())
        return;
    {
        RecordReader r = in.next();
        const QString text = r.readString();
        // Compared exactly, case included, with the text TeamSetupText writes; any other readable
        // text turns Autostart off.
        if (in.check(r))
            s.Autostart = text == kAutoStartTrue;
    }
    if (in.atEnd())
        return;
    {
        RecordReader r = in.next();
        takeInt16(r, s.ResultsDisplay);
        in.check(r);
        if (s.ResultsDisplay < 0 || s.ResultsDisplay > 1)
            s.ResultsDisplay = 0;
    }
    if (in.atEnd())
        return;
    // Filled with the standard size first, so that rows the file does not reach still have one.
    s.TeamChartSizes = QList<QSizeF>(qMax<qsizetype>(0, s.TeamsShown), QSizeF(kChartWidth, kChartHeight));
    for (QSizeF &size : s.TeamChartSizes) {
        if (in.atEnd())
            return;
        RecordReader r = in.next();
        double w = 0;
        double h = 0;
        takeNumber(r, w);
        takeNumber(r, h);
        in.check(r);
        // A zero stands for the standard measure, width and height each on its own: "0,600" gives
        // 3000 by 600.
        size = QSizeF(w == 0 ? kChartWidth : w, h == 0 ? kChartHeight : h);
    }
    if (in.atEnd())
        return;
    {
        RecordReader r = in.next();
        takeInt(r, s.BarColour);
        in.check(r);
    }
    if (in.atEnd())
        return;
    {
        RecordReader r = in.next();
        takeBool(r, s.FontStrikethrough);
        takeBool(r, s.FontUnderline);
        in.check(r);
    }
    if (in.atEnd())
        return;
    {
        RecordReader r = in.next();
        takeInt16(r, s.UseWeightings);
        in.check(r);
    }
    if (in.atEnd())
        return;
    {
        // Both texts as written (quotes doubled), so that a "," or a quote comes back whole.
        RecordReader r = in.next();
        // Steps past the key field, which is not compared with kAddedTextsKey. The two texts after
        // it are set together or not at all.
        r.readString();
        const QString before = r.readString();
        const QString after = r.readString();
        if (r.ok()) {
            s.TextBeforeScore = before;
            s.TextAfterScore = after;
        }
    }
}

}  // namespace

void ResetTeamLayoutArrays(TeamQuizSettings &settings)
{
    // With no shown places both lists stay as they are; they are not emptied.
    if (settings.TeamsShown <= 0)
        return;
    settings.TextPositions = QList<quiz::RowTextPositions>(settings.TeamsShown);
    settings.TeamChartSizes = QList<QSizeF>(settings.TeamsShown, QSizeF(kChartWidth, kChartHeight));
}

void ResetTeamArrays(TeamQuizSettings &settings)
{
    settings.QuizVotes.clear();
    settings.Teams.clear();
}

TeamSetupLoad LoadTeamQuizSetup(const QString &path, TeamQuizSettings &target, bool wizardStart)
{
    TeamSetupLoad result;
    // Done on the target itself, ahead of the early returns, so a missing or unreadable file also
    // leaves no assigned name from an earlier set-up.
    target.AssignedTeamFile.clear();
    // A missing file is not reported as a problem: found stays false and problem stays empty.
    if (!fileExists(path))
        return result;
    const TextRead read = readFolderFile(path);
    if (!read.ok) {
        result.problem = QStringLiteral("Could not read ") + path;
        return result;
    }
    // Read into a copy: a file beyond the bounds changes nothing.
    TeamQuizSettings settings = target;
    // Without this, a colour from an earlier set-up would carry over when the file ends before its
    // colour record. 0 is black.
    settings.FontColour = 0;
    SetupLines in(read.text);
    std::optional<QString> beyond;
    const bool head = readHead(in, settings, path, beyond);
    if (beyond) {
        result.problem = beyond;
        result.refused = true;
        return result;
    }
    result.found = true;
    if (head && !in.atEnd()) {
        readAssignment(in, settings, wizardStart);
        readTail(in, settings);
    }
    // readTail rebuilds the chart sizes only if the file reaches them. Otherwise the list is
    // fitted here: with five sizes and eight places, three of 3000 by 800 are added.
    if (settings.TeamChartSizes.size() != qMax<qsizetype>(0, settings.TeamsShown))
        settings.TeamChartSizes.resize(qMax<qsizetype>(0, settings.TeamsShown), QSizeF(kChartWidth, kChartHeight));
    // A record that could not be read is reported, but the load still counts: found is true and
    // the settings are stored below.
    if (in.failedLine())
        result.problem = QStringLiteral("The team quiz setup %1 could not be read whole (line %2); "
                                        "what it could not give keeps its default.")
                             .arg(path)
                             .arg(*in.failedLine());
    target = settings;
    return result;
}

QString TeamSetupText(const TeamQuizSettings &s)
{
    QString text;
    const auto add = [&text](const RecordWriter &w) {
        text += w.record();
    };
    add(RecordWriter()
            .addInt(s.TeamsShown)
            .addSingle(s.Area.Left)
            .addSingle(s.Area.Top)
            .addSingle(s.Area.Width)
            .addSingle(s.Area.Height));
    // value(i) gives a default row where the list is too short, so the number of records matches
    // the TeamsShown just written.
    for (qsizetype i = 0; i < s.TeamsShown; ++i) {
        const quiz::RowTextPositions row = s.TextPositions.value(i);
        add(RecordWriter().addNumber(row.label.x).addNumber(row.label.y).addNumber(row.score.x).addNumber(row.score.y));
    }
    add(RecordWriter().addInt(s.LayoutSpare1).addInt(s.LayoutSpare2).addInt(s.FontColour));
    // An unset FontBold is written as false, so it is no longer unset after a save and a load.
    add(RecordWriter()
            .addString(s.FontName)
            .addBool(s.FontBold.value_or(false))
            .addBool(s.FontItalic)
            .addInt(s.FontSize));
    // Any non-zero ShowScores is written as 1. readHead takes only the first value of this record.
    add(RecordWriter().addInt(s.ShowScores == 0 ? 0 : 1).addInt(1));
    // Filtered before the count is written, since readHead expects exactly that many name records.
    QStringList votes;
    for (const QString &name : s.QuizVotes)
        if (isBareFileName(name))
            votes << name;
    add(RecordWriter().addInt(votes.size()));
    for (const QString &name : std::as_const(votes))
        add(RecordWriter().addString(name));
    add(RecordWriter().addInt(s.Teams.size()));
    for (const QuizTeam &team : s.Teams) {
        add(RecordWriter().addString(team.Name).addInt(team.MemberCount));
        if (team.MemberCount <= 0)
            continue;
        QString line;
        // Members count from 1, and the last is left for the lines below. Members 3, 5 and 8 give
        // "3,5, 8 "; readHead removes the blanks again.
        for (int k = 1; k < team.MemberCount; ++k)
            line += QString::number(GetTeamMember(team.Members, k)) + QLatin1Char(',');
        // The last member printed as a number: a blank before and after it.
        const qint16 last = GetTeamMember(team.Members, team.MemberCount);
        line += (last < 0 ? QString() : QStringLiteral(" ")) + QString::number(last) + QStringLiteral(" \r\n");
        text += line;
    }
    add(RecordWriter().addString(s.AssignedTeamFile).addBool(s.UseEditedTeamNames));
    add(RecordWriter().addInt(s.OnFinish));
    add(RecordWriter().addInt(s.ScoresDisplay).addInt(1));
    add(RecordWriter().addString(
        QStringLiteral("autostart=") + (s.Autostart ? QStringLiteral("True") : QStringLiteral("False"))));
    add(RecordWriter().addInt(s.ResultsDisplay));
    for (qsizetype i = 0; i < s.TeamsShown; ++i) {
        const QSizeF size = s.TeamChartSizes.value(i, QSizeF(kChartWidth, kChartHeight));
        add(RecordWriter().addNumber(size.width()).addNumber(size.height()));
    }
    add(RecordWriter().addInt(s.BarColour));
    add(RecordWriter().addBool(s.FontStrikethrough).addBool(s.FontUnderline));
    add(RecordWriter().addInt(s.UseWeightings));
    add(RecordWriter().addString(kAddedTextsKey).addString(s.TextBeforeScore).addString(s.TextAfterScore));
    return text;
}

TeamSetupSave SaveTeamQuizSetup(const QString &path, const TeamQuizSettings &settings)
{
    if (fileExists(path) && isReadOnly(path))
        return {false, path + QStringLiteral(" is read only - not saving quiz setup")};
    const FileResult written = writeWholeFile(path, TeamSetupText(settings));
    if (!written)
        return {false, written.error};
    return {true, QString()};
}

}  // namespace tallix::team
