/*
 * Builds a meeting's results as comma-separated text and writes it to a file after asking about an
 * existing one. The text runs from the meeting details through the item listing and the scales to
 * one results row per assessment and item, then the averages. With keypad answers wanted, every
 * exported vote is loaded through the workshop before the results header is made, because a load
 * can raise the keypad count that fixes the columns. The rows then read the kept copies, not the
 * workshop's current vote. Small helpers for cell text, assigned names and target names are public
 * too.
 */
#include "rirare/dataio/MeetingExport.h"

#include "common/Csv.h"
#include "common/Prompt.h"
#include "common/Val.h"
#include "rirare/dataio/PrintReport.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/VoteLoading.h"
#include "rirare/store/MatrixTitle.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

namespace tallix::rirare {

namespace {

const QString kCsvLineEnd = QStringLiteral("\r\n");

// A quoted text field: a double quote inside becomes an apostrophe, so no text splits its line.
QString quoted(const QString &text)
{
    // The formula guard comes before the quoting, so its apostrophe lands inside the quotes as the
    // first character of the cell.
    return quoteCsvApostrophes(inertCellText(text));
}

// A number of a results row: a blank (or the minus sign) before it and a blank after it.
QString rowNumber(float value)
{
    // The sign is written by the prefix, so the number itself goes in without one; otherwise a
    // negative value would show two.
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + singleText(std::abs(value)) + QLatin1Char(' ');
}

QString rowLabel(const RiskItem &item, bool identifier)
{
    return identifier ? item.identifierLetter + QLatin1Char(' ') + item.text : item.text;
}

// The first category in list order wins when an item is in several; itemCategories gives them all,
// and an empty text where this gives "Unallocated".
QString firstCategory(const RirareProcess &process, qsizetype index)
{
    for (qsizetype c = 0; c < process.categories.size(); ++c)
        if (isItemInCategory(process, index, c))
            return process.categories[c].name;
    return QStringLiteral("Unallocated");
}

// The code of one answer: X abstain, - none, the digit, A the key "0"; nothing for any other.
void appendAnswerCode(QString &out, qint16 value)
{
    // A value outside these cases adds nothing, but the caller has already written the comma, so
    // the field stays there, empty, and later keypads keep their columns.
    if (value == -2)
        out += QLatin1Char('X');
    else if (value == -1)
        out += QLatin1Char('-');
    else if (value >= 0 && value <= 9)
        out += QLatin1Char(char('0' + value));
    else if (value == 10)
        out += QLatin1Char('A');
}

// The answers of one vote as the loaders left them.
struct LoadedVote
{
    bool liveFound = false;
    bool postalFound = false;
    QList<qint16> live;
    QList<qint16> postal;  // with the spare entry behind the last
};

// Takes copies of both answer lists, because workshop.vote holds one vote at a time and the next
// load replaces it. With live false the votes file is not asked and liveFound stays false.
LoadedVote loadVote(Workshop &workshop, const QString &name, bool live)
{
    LoadedVote loaded;
    if (live)
        loaded.liveFound = loadVoteResult(workshop, name);
    loaded.live = workshop.vote.liveVotes;
    loaded.postalFound = loadPostalVotes(workshop, name);
    loaded.postal = workshop.vote.postalVotes;
    return loaded;
}

// The keypad and postal answers of one vote, as the results row ends.
QString answersField(const LoadedVote &loaded, int source, int keypads, int headerKeypads)
{
    const bool useLive = (source == 0 || source == 2) && loaded.liveFound;
    const bool usePostal = (source == 1 || source == 2) && loaded.postalFound;
    const QString none = QStringLiteral("No voting results found");
    if (!useLive && !usePostal)
        return none;
    // The fields in one text: the keypads up to the last that answered, then the postal ones.
    QString out;
    qsizetype count = 0;
    const auto separate = [&] {
        if (count++ > 0)
            out += QLatin1Char(',');
    };
    // Keypads are numbered from 1 and the list from 0; a keypad beyond the end of the list reads
    // as -1, no answer.
    const auto liveAt = [&](int n) { return n - 1 < loaded.live.size() ? loaded.live[n - 1] : qint16(-1); };
    if (source == 0 || source == 2) {
        int last = keypads;
        while (last > 0 && liveAt(last) == -1)
            --last;
        // One character and one comma per keypad.
        out.reserve(2 * last);
        for (int n = 1; n <= last; ++n) {
            separate();
            appendAnswerCode(out, liveAt(n));
        }
    }
    if (usePostal) {
        // Only with both sources do keypad columns stand before the postal ones, so only then is
        // there a gap to fill.
        if (source == 2)
            while (count < headerKeypads) {
                separate();
                out += QLatin1Char('-');
            }
        // Stops one short of the end to leave out the spare entry; an empty list gives no round at
        // all.
        for (qsizetype p = 0; p + 1 < loaded.postal.size(); ++p) {
            separate();
            out += QString::number(loaded.postal[p]);
        }
    }
    // A vote that was found but holds no answer to write gets the same text as a missing one.
    return count == 0 ? none : out;
}

QString keypadHeader(bool useNames, int keypad, const QHash<qint32, QString> &names)
{
    // A keypad without an entry in names falls back to its number, as do all keypads when names
    // are not wanted.
    if (useNames) {
        const auto found = names.constFind(keypad);
        if (found != names.constEnd())
            return inertCellText(*found);
    }
    return QStringLiteral("keypad %1").arg(keypad);
}

}  // namespace

QString initialExportTarget(const RirareProcess &process)
{
    // Clamped at 0 because QString::left with a negative length returns the whole text; a path
    // shorter than four characters thus gives an empty target.
    return process.processPath.left(std::max<qsizetype>(process.processPath.size() - 4, 0));
}

QString resultsFileDate(const QString &votesRecPath)
{
    const QFileInfo info(votesRecPath);
    // A folder of that name counts as no results file, like a missing one.
    if (!info.isFile())
        return QStringLiteral("0/0/0");
    const QDate date = info.lastModified().toLocalTime().date();
    return QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
}

int firstEnabledAssessment(const RirareProcess &process)
{
    // The 9 returned when nothing is active is used as an index by defaultExportChoices, so the
    // per-assessment arrays of an item need an entry for it.
    for (int a = 0; a < 9; ++a)
        if (process.assessments[size_t(a)].active)
            return a;
    return 9;
}

MeetingExportChoices defaultExportChoices(Workshop &workshop)
{
    const RirareProcess &process = workshop.process;
    MeetingExportChoices choices;
    choices.date = resultsFileDate(getVotesRecPath(workshop));
    const size_t first = size_t(firstEnabledAssessment(process));
    // One entry per item, ticked or not, keeps choices.items in step with the list positions that
    // itemChosen is asked for.
    for (const RiskItem &item : process.items)
        choices.items << (item.selectedForVoting && (item.votedOnAssessment[first] || item.hasPostalVotes[first]));
    for (int a = 0; a < 9; ++a)
        choices.assessments[size_t(a)] = process.assessments[size_t(a)].active;
    for (int box = 3; box <= 6; ++box)
        choices.boxes[size_t(box - 3)] = boxInUse(process, box);
    // A count equal to the limit still keeps the answers: 240 keypads are exported by default, 241
    // are not.
    choices.excludeKeypads = workshop.vote.keypadCount > kKeypadColumnLimit;
    return choices;
}

QString assessmentEntry(const RirareProcess &process, int assessment)
{
    return process.assessments[size_t(assessment)].label + QStringLiteral(": ")
        + expandLookUps(process, process.assessmentNames[size_t(assessment)]);
}

int getScale(const RirareProcess &process, int assessment)
{
    // Checked before the index is used, so the computed assessment 9 gives 0 and does not read
    // past the nine scales.
    if (assessment < 0 || assessment > 8)
        return 0;
    return int(process.scaleTexts[size_t(assessment)].size());
}

QString exportTargetName(const QString &typed, bool workbook)
{
    QString name = typed;
    // The workbook is an Office Open XML one: named ".xlsx", as the desktop's spreadsheet
    // program takes it by its name.
    name.remove(QStringLiteral(".xlsx"));
    name.remove(QStringLiteral(".xls"));
    name.remove(QStringLiteral(".csv"));
    return name + (workbook ? QStringLiteral(".xlsx") : QStringLiteral(".csv"));
}

QString excelColumnWarning()
{
    return QStringLiteral("NOTE:  Excel only supports 250 columns. \n\n"
                          "This means that if you have over 249 keypads enabled when you load the \n"
                          "data into Excel you will get an error stating \"File not completely loaded\".\n\n"
                          "Your averages will be available");
}

QString inertCellText(const QString &text)
{
    // The empty test guards front(), which needs at least one character. Only the first character
    // matters: "=A1" becomes "'=A1", and "A=1" stays as it is.
    if (!text.isEmpty() && QStringLiteral("=+-@").contains(text.front()))
        return QLatin1Char('\'') + text;
    return text;
}

QString itemBoxText(const RiskItem &item, int box)
{
    switch (box) {
    case 3:
        return item.box3Text;
    case 4:
        return item.box4Text;
    case 5:
        return item.box5Text;
    case 6:
        return item.box6Text;
    // Any number other than 3 to 6 gives the notes, which the exports caption as box 2.
    default:
        return item.notes;
    }
}

QStringList assignedLines(const QString &head, const QStringList &entries)
{
    // Gives at least one line, so an item without entries still shows the heading.
    if (entries.isEmpty())
        return {head + QStringLiteral("None")};
    QStringList lines;
    for (const QString &entry : entries)
        lines << head + entry;
    return lines;
}

QString itemCategories(const RirareProcess &process, qsizetype index)
{
    QStringList names;
    for (qsizetype c = 0; c < process.categories.size(); ++c)
        if (isItemInCategory(process, index, c))
            names << process.categories[c].name;
    return names.join(QLatin1Char(','));
}

QString meetingCsvText(Workshop &workshop, const MeetingExportChoices &choices)
{
    const RirareProcess &process = workshop.process;
    VoteData &vote = workshop.vote;
    // Kept for the whole function, so that all the loads below fall within one pass over the
    // votes.
    const VotesPass pass(vote);
    QStringList lines;
    lines << quoted(QStringLiteral("Organisation Name: ") + choices.organisation)
          << quoted(QStringLiteral("Meeting Name: ") + choices.meeting)
          << quoted(QStringLiteral("Venue: ") + choices.venue)
          << quoted(QStringLiteral("Date of event: ") + choices.date)
          << quoted(QStringLiteral("Topic of meeting: ") + choices.topic) << QString()
          << quoted(expandLookUps(process, process.listTitle));

    // The chosen positions and assessments are settled once here; loads, headings and rows all
    // walk these two lists, so they agree in content and order.
    QList<qsizetype> items;
    for (qsizetype i = 0; i < process.items.size(); ++i)
        if (choices.itemChosen(i))
            items << i;
    QList<int> assessments;
    for (int a = 0; a < 9; ++a)
        if (choices.assessments[size_t(a)])
            assessments << a;
    const auto name = [&](int a) { return expandLookUps(process, process.assessmentNames[size_t(a)]); };
    const bool anyBox = std::any_of(choices.boxes.begin(), choices.boxes.end(), [](bool b) { return b; });

    for (qsizetype i : items) {
        const RiskItem &item = process.items[i];
        lines << quoted(expandLookUps(process, rowLabel(item, choices.identifier)));
        if (choices.notes)
            lines << quoted(boxCaption(process, 2) + QStringLiteral(": ")
                + (item.notes.isEmpty() ? QStringLiteral("None") : item.notes));
        if (choices.owners)
            lines << assignedLines(QStringLiteral("Owner: "), item.owners);
        if (choices.sublist)
            lines << assignedLines(QStringLiteral("Sublist: "), item.rootCauses);
        for (int box = 3; box <= 6; ++box)
            if (choices.boxes[size_t(box - 3)])
                lines << quoted(boxCaption(process, box) + QStringLiteral(": ") + itemBoxText(item, box));
        // The empty line closes an item's details; with no detail chosen the items follow one
        // another directly.
        if (choices.notes || choices.owners || choices.sublist || anyBox)
            lines << QString();
    }

    lines << QString() << quoted(QStringLiteral("Assessment scales used at this meeting:")) << QString();
    QStringList header;
    for (int a : assessments)
        header << quoted(name(a));
    lines << header.join(QLatin1Char(','));
    // A scale shorter than j puts an empty field in its place, so longer scales stay under their
    // own heading. With scales of 5 and 3 points, rows 4 and 5 hold a text and an empty field, and
    // rows 6 to 10 are left out.
    for (int j = 1; j <= 10; ++j) {
        QStringList row;
        bool any = false;
        for (int a : assessments) {
            const QStringList &scale = process.scaleTexts[size_t(a)];
            if (scale.size() >= j) {
                row << QStringLiteral("%1: ").arg(j) + scale[j - 1];
                any = true;
            } else {
                row << QStringLiteral("\"\"");
            }
        }
        if (any)
            lines << row.join(QLatin1Char(','));
    }
    lines << QString();

    // Every exported vote is loaded first, so the header counts the most keypads and postal
    // votes any row will write.
    const bool keypads = !choices.excludeKeypads;
    int postalMost = 0;
    QHash<QString, LoadedVote> loaded;
    // Without the keypad columns no vote is loaded at all; the averages come from the items
    // themselves.
    if (keypads) {
        for (int a : assessments)
            for (qsizetype i : items) {
                const QString vn = voteName(process, i, a + 1);
                // Live answers are skipped when only postal ones count (source 1). The reference
                // is used before the next insert, which may move the entries of the hash.
                const LoadedVote &v = *loaded.insert(vn, loadVote(workshop, vn, process.voteSource != 1));
                if (v.postalFound)
                    postalMost = std::max(postalMost, int(v.postal.size() - 1));
            }
    }
    // Read only after the loads above, which may have raised it. Taken earlier, the header could
    // have fewer keypad columns than the rows.
    const int headerKeypads = vote.keypadCount;

    // A column that was not chosen keeps its place with an empty title and empty cells, so there
    // are seven columns before the answers in every case.
    QStringList titles{quoted(QStringLiteral("Item name")), quoted(QStringLiteral("Assessment")),
        quoted(QStringLiteral("Scale")), quoted(QStringLiteral("Average")),
        quoted(choices.owners ? QStringLiteral("Owner") : QString()),
        quoted(choices.sublist ? QStringLiteral("Sub-list name") : QString()),
        quoted(choices.category ? QStringLiteral("Category") : QString())};
    if (keypads) {
        titles << quoted(QStringLiteral("Votes by name/keypad numbers"));
        lines << titles.join(QLatin1Char(','));
        // Seven empty fields move the keypad and postal headings under the eighth title, where the
        // answers of each row begin.
        QString answers = QStringLiteral("\"\",").repeated(7);
        // The headings follow the same source rule as answersField: keypads for 0 and 2, then
        // postal for 1 and 2. With source 1 the postal headings start directly in the eighth
        // column.
        if (process.voteSource == 0 || process.voteSource == 2) {
            QHash<qint32, QString> names;
            for (const ParticipantName &p : vote.keypadNames)
                if (!names.contains(p.Keypad))
                    names.insert(p.Keypad, p.Name);
            for (int n = 1; n <= headerKeypads; ++n)
                answers += keypadHeader(choices.useDefinedNames, n, names) + QLatin1Char(',');
        }
        if (process.voteSource == 1 || process.voteSource == 2)
            for (int p = 1; p <= postalMost; ++p)
                answers += QStringLiteral("postal %1,").arg(p);
        lines << answers;
    } else {
        lines << titles.join(QLatin1Char(','));
    }
    lines << QString();

    for (int a : assessments) {
        float sum = 0;
        int count = 0;
        for (qsizetype i : items) {
            const RiskItem &item = process.items[i];
            // The seven fixed fields end with a comma, so the answers can be appended as the next
            // fields.
            QString row = quoted(rowLabel(item, choices.identifier)) + QLatin1Char(',') + quoted(name(a))
                + QLatin1Char(',') + rowNumber(float(getScale(process, a))) + QLatin1Char(',')
                + rowNumber(item.savedAverage[size_t(a)]) + QLatin1Char(',')
                + quoted(choices.owners ? item.owners.join(QLatin1Char(',')) : QString()) + QLatin1Char(',')
                + quoted(choices.sublist ? item.rootCauses.join(QLatin1Char(',')) : QString()) + QLatin1Char(',')
                + quoted(choices.category ? firstCategory(process, i) : QString()) + QLatin1Char(',');
            if (keypads)
                row += answersField(loaded.value(voteName(process, i, a + 1)), process.voteSource, vote.keypadCount,
                    headerKeypads);
            lines << row;
            // Each exported item counts equally here: saved averages of 2 and 4 give a cumulative
            // average of 3. The weight is written on its own line and does not enter this sum.
            sum += item.savedAverage[size_t(a)];
            ++count;
        }
        lines << QString();
        // With no item chosen there is no average to write, and the division by zero is avoided.
        if (count > 0)
            lines << quoted(QStringLiteral("Cumulative average for ") + name(a)) + QLatin1Char(',')
                    + singleText(sum / float(count));
        lines << quoted(QStringLiteral("Weight for ") + name(a)) + QLatin1Char(',')
                + QString::number(process.assessments[size_t(a)].weighting)
              << QString();
    }

    lines << QString() << quoted(QStringLiteral("Cumulative averages for all assessments")) << QString();
    for (qsizetype i : items)
        lines << quoted(process.items[i].text) + QLatin1Char(',') + singleText(process.items[i].cumulativeScore);
    // The join puts line ends only between lines, so the last line gets its own.
    return lines.join(kCsvLineEnd) + kCsvLineEnd;
}

bool mayReplaceTarget(const QString &path)
{
    // A folder at this path counts as existing as well and brings up the question.
    if (!QFileInfo::exists(path))
        return true;
    return prompt().msgBox(path + QStringLiteral(" already exists. Would you like to overwrite it?"),
               Msg::YesNo | Msg::Information, kMatrixTitle)
        == MsgResult::Yes;
}

ExportEnd exportMeetingCsv(Workshop &workshop, const MeetingExportChoices &choices, const QString &path)
{
    // The question comes before the text is built, so declining costs no loading of votes. The
    // text is not built for a read-only target either, since only the chosen branch below is
    // evaluated.
    if (!mayReplaceTarget(path))
        return ExportEnd::Declined;
    // A read-only file is refused, not replaced by the rename.
    const FileResult written = isReadOnly(path) ? FileResult::failure(QStringLiteral("read-only"))
                                                : writeWholeFile(path, meetingCsvText(workshop, choices));
    if (!written) {
        prompt().msgBox(QStringLiteral("Unable to export to ") + path + QStringLiteral(" - Permission Denied"),
            Msg::OkOnly | Msg::Critical, QStringLiteral("Export Error"));
        return ExportEnd::Failed;
    }
    prompt().msgBox(QStringLiteral("Data export to ") + path + QStringLiteral(" completed."),
        Msg::OkOnly | Msg::Information, kMatrixTitle);
    return ExportEnd::Written;
}

}  // namespace tallix::rirare
