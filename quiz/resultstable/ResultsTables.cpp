/*
 * Turns the votes of a quiz into three tables: counts per question and answer value, answers and
 * scores per keypad, and a fuller one with answer texts beside the counts. BuildResultsTables
 * sizes the first two from votes and names, reads the responses, fills both tables through
 * fillSubVote, trims the keypad rows and hands the questions to CreateResultsWithText. The
 * questionVote list runs beside the question rows and gives each one the index of its vote, with
 * -1 for the heading. GroupColumn works on the finished tables and finds its columns by their
 * heading text, so the heading formats tie these steps together.
 */
#include "quiz/resultstable/ResultsTables.h"

#include "common/Val.h"

#include <QRegularExpression>

#include <array>
#include <limits>

namespace tallix::results {

namespace {
const QString kNoVotes = QStringLiteral("No Votes Collected");
constexpr int kValueColumns = 11;
// Follows the heading at 0 and the values 0 to 10 at columns 1 to 11. The column exists only once
// BuildResultsTables has widened the table to 13.
constexpr int kVotedColumn = 12;

bool isSubVoted(const TableVote &vote)
{
    return vote.Kind == QLatin1String("RANK") || vote.Kind == QLatin1String("SERIES");
}

// The key a response is asked for by: for a RANK or SERIES vote named Q, the second of three is
// "Q;2of3"; other kinds use the bare name.
QString responseName(const TableVote &vote, int n)
{
    return isSubVoted(vote) ? vote.Name + QLatin1Char(';') + QString::number(n) + QStringLiteral("of")
            + QString::number(vote.SubVoteCount)
                            : vote.Name;
}

// Entry k belongs to keypad k + 1. Without a semicolon each character is one entry, so "12-A"
// gives four; "1;2;" gives "1", "2" and an empty one that fillSubVote skips.
QStringList entriesOf(const QString &text)
{
    if (text.contains(QLatin1Char(';')))
        return text.split(QLatin1Char(';'));
    QStringList entries;
    entries.reserve(text.size());
    for (const QChar c : text)
        entries.append(QString(c));
    return entries;
}

// Counts semicolons, not pieces, so the empty piece after a closing semicolon adds no keypad:
// "1;2;" has length 2.
int responseLength(const QString &text)
{
    return text.contains(QLatin1Char(';')) ? int(text.count(QLatin1Char(';'))) : int(text.size());
}

// The correct-answer letter of a value 0 to 10 ("x" for 10).
QString valueLetter(int v)
{
    // Ten needs a single character of its own, because searching CorrectAnswer for "10" would also
    // match the answers 1 and 0 side by side.
    return v == 10 ? QStringLiteral("x") : QString::number(v);
}

// Entry indexes from 0 of the first and last keypad that took part in any sub-vote. The starting
// values give way to the first real index, and last stays -1 when nobody took part.
struct Participation
{
    int first = std::numeric_limits<int>::max();
    int last = -1;
};

// Enters one sub-vote in its keypads column and its questions row, adding to scores and
// participation that run on across all sub-votes. The caller must size raw and weighted to cover
// each entry index.
void fillSubVote(const TableVote &vote, const QString &text, int column, int questionRow, ResultsTables &tables,
    QList<int> &raw, QList<float> &weighted, Participation &taking)
{
    std::array<int, kValueColumns> counters{};
    const QStringList entries = entriesOf(text);
    for (int k = 0; k < entries.size(); ++k) {
        const QString &stored = entries.at(k);
        if (stored.isEmpty())
            continue;
        // The letters shift on display: a stored A is shown as 10 and a stored X as A. The
        // abstention is therefore read from the stored text, before the change.
        const bool abstain = stored == QLatin1String("X");
        QString display = stored;
        if (stored == QLatin1String("A"))
            display = QStringLiteral("10");
        else if (abstain)
            display = QStringLiteral("A");
        if (k + 1 >= tables.keypads.rowCount())
            tables.keypads.setRowCount(k + 2);
        GridCell &cell = tables.keypads.at(k + 1, column);
        cell.text = display;
        // Only an answer value 0 to 10 has a counter, a correct-answer letter and a weighting.
        std::optional<int> value;
        if (!abstain && display != QLatin1String("-")) {
            bool ok = false;
            const int v = display.toInt(&ok);
            if (ok && v >= 0 && v <= 10)
                value = v;
        }
        // CorrectAnswer may hold several letters, and a match with any one of them scores.
        if (value && !vote.CorrectAnswer.isEmpty() && vote.CorrectAnswer.contains(valueLetter(*value))) {
            cell.mark = CellMark::Correct;
            raw[k] += 1;
            // Weightings are indexed by the answer value itself. A missing or empty one counts as
            // 1.
            const QString weighting = *value < vote.Weightings.size() ? vote.Weightings.at(*value) : QString();
            const double weight = weighting.isEmpty() ? 1.0 : val(weighting);
            weighted[k] += float(weight);
            // Only a weight above 1 is shown, as in "5 (2)". AnswerValueOf strips this suffix
            // again, so the two must agree on its form.
            if (weight > 1)
                cell.text += QStringLiteral(" (") + weighting + QLatin1Char(')');
        }
        // An abstention counts as taking part; a "-" does not.
        if (display != QLatin1String("-")) {
            taking.first = qMin(taking.first, k);
            taking.last = qMax(taking.last, k);
        }
        if (value)
            ++counters[size_t(*value)];
    }
    // With FirstValue 1 and AnswerCount 4 the valid values are 1 to 4, so 0 and 5 to 10 are out of
    // range.
    const int lastValid = vote.FirstValue + vote.AnswerCount - 1;
    for (int v = 0; v < kValueColumns; ++v) {
        GridCell &cell = tables.questions.at(questionRow, v + 1);
        if (!vote.CorrectAnswer.isEmpty() && vote.CorrectAnswer.contains(valueLetter(v)))
            cell.mark = CellMark::Correct;
        // Comes after the correct-answer mark so that out of range wins. Answers counted for such
        // a value show in the keypads table but not here.
        if (v > lastValid || v < vote.FirstValue) {
            cell.mark = CellMark::OutOfRange;
            cell.text.clear();
        } else {
            cell.text = QString::number(counters[size_t(v)]);
        }
    }
}
}  // namespace

// FindColumnByHeader relies on the three spaces and bracket, and CreateResultsWithText reads the
// number back out of "[Item 2]"; a change to the format must reach both.
QString SubVoteHeader(const TableVote &vote, int n)
{
    if (vote.Kind == QLatin1String("SERIES"))
        return vote.Name + QStringLiteral("   [Iteration ") + QString::number(n) + QLatin1Char(']');
    if (vote.Kind == QLatin1String("RANK"))
        return vote.Name + QStringLiteral("   [Item ") + QString::number(n) + QLatin1Char(']');
    return vote.Name;
}

// Only an Ok outcome fills tables.full. Both early returns leave it as it was, with the other two
// tables only partly built.
BuildOutcome BuildResultsTables(const ResultsInput &input, ResultsTables &tables)
{
    auto progress = [&](const QString &text) {
        if (input.progress)
            input.progress(text);
    };
    progress(QStringLiteral("Building results grid"));
    Grid &questions = tables.questions;
    Grid &keypads = tables.keypads;
    // Twelve columns for now: a Voted column from an earlier build drops off here and is added
    // again once the counts are in.
    questions.setColumnCount(12);
    questions.setRowCount(1);
    for (int v = 0; v < kValueColumns; ++v)
        questions.setText(0, v + 1, QString::number(v));
    keypads.setColumnCount(3);
    keypads.setRowCount(1);
    // The entry for the heading row keeps list index and row number equal.
    tables.questionVote = {-1};
    if (input.votes.isEmpty())
        return BuildOutcome::NoVotingSlides;

    for (int i = 0; i < input.votes.size(); ++i) {
        const TableVote &vote = input.votes.at(i);
        if (vote.Name.isEmpty())
            continue;
        // Each sub-vote adds one questions row and one keypads column, so keypads column c always
        // matches questions row c - 2. The filling loop below must skip the same votes and keep
        // the same order.
        for (int n = 1; n <= vote.SubVoteCount; ++n) {
            const QString header = SubVoteHeader(vote, n);
            questions.setRowCount(questions.rowCount() + 1);
            questions.setText(questions.rowCount() - 1, 0, header);
            tables.questionVote.append(i);
            keypads.setColumnCount(keypads.columnCount() + 1);
            keypads.setText(0, keypads.columnCount() - 1, header);
        }
    }

    progress(QStringLiteral("Assigning names"));
    keypads.setText(0, 0, QStringLiteral("Participant Name"));
    keypads.setText(0, 1, QStringLiteral("Raw\r\nScore"));
    keypads.setText(0, 2, QStringLiteral("Weighted\r\nScore"));
    tables.namesPlaced = false;
    for (const quiz::ParticipantName &p : input.names) {
        if (p.Name.isEmpty() || p.Keypad <= 0)
            continue;
        // The row number is the keypad number, so a name for keypad 30 makes the table at least 31
        // rows long.
        if (keypads.rowCount() < p.Keypad + 1)
            keypads.setRowCount(p.Keypad + 1);
        keypads.setText(p.Keypad, 0, p.Name);
        tables.namesPlaced = true;
    }
    if (keypads.rowCount() == 1)
        keypads.setRowCount(2);
    if (!tables.namesPlaced)
        keypads.setText(0, 0, QStringLiteral("Keypad Number"));

    progress(QStringLiteral("Assigning Keypads"));
    // Every sub-vote is read once; a later sub-vote may be longer than the first.
    QList<QList<QString>> texts(input.votes.size());
    int longest = 0;
    bool found = false;
    for (int i = 0; i < input.votes.size(); ++i) {
        const TableVote &vote = input.votes.at(i);
        if (vote.Name.isEmpty())
            continue;
        for (int n = 1; n <= vote.SubVoteCount; ++n) {
            const QString text = input.responses ? input.responses(responseName(vote, n)) : QString();
            // An unnamed vote keeps an empty list at its index, so texts still lines up with
            // input.votes.
            texts[i].append(text);
            if (!text.isEmpty()) {
                found = true;
                longest = qMax(longest, responseLength(text));
            }
        }
    }
    if (!found)
        return BuildOutcome::NoData;
    if (keypads.rowCount() < longest + 1)
        keypads.setRowCount(longest + 1);

    // One slot more than there are keypad rows. That covers a text without a closing semicolon:
    // "1;2" has length 1 but still fills index 1.
    QList<int> raw(keypads.rowCount(), 0);
    QList<float> weighted(keypads.rowCount(), 0.0F);
    Participation taking;
    progress(QStringLiteral("Inserting results"));
    int column = 3;
    const int lastIndex = int(input.votes.size()) - 1;
    for (int i = 0; i < input.votes.size(); ++i) {
        const TableVote &vote = input.votes.at(i);
        if (vote.Name.isEmpty())
            continue;
        progress(QStringLiteral("Inserting results - %1 of %2").arg(i).arg(lastIndex));
        for (int n = 1; n <= vote.SubVoteCount; ++n, ++column) {
            const QString &text = texts[i][n - 1];
            // A sub-vote without text keeps blank, unmarked question cells, and
            // CreateResultsWithText later reports it as having no votes.
            if (!text.isEmpty())
                fillSubVote(vote, text, column, column - 2, tables, raw, weighted, taking);
        }
    }

    // Must run before the trimming below, while the row index still equals the keypad number.
    for (int r = 1; r < keypads.rowCount(); ++r)
        if (keypads.text(r, 0).isEmpty())
            keypads.setText(r, 0, QString::number(r));

    progress(QStringLiteral("Allocating Scores"));
    for (int r = 1; r < keypads.rowCount(); ++r) {
        GridCell &rawCell = keypads.at(r, 1);
        rawCell.text = QString::number(raw.value(r - 1));
        rawCell.blue = true;
        keypads.setText(r, 2, singleText(weighted.value(r - 1)));
    }

    // The table runs from the first to the last keypad that took part; with nobody taking part
    // every row stays.
    if (taking.last >= 0) {
        // The end goes first, because removing rows at the front would shift it. With first 2 and
        // last 4, rows 6 onward go, then rows 1 and 2, leaving keypads 3 to 5.
        keypads.removeRows(taking.last + 2, keypads.rowCount());
        keypads.removeRows(1, taking.first);
    }

    questions.setColumnCount(13);
    questions.setText(0, kVotedColumn, QStringLiteral("Voted"));
    for (int r = 1; r < questions.rowCount(); ++r) {
        float sum = 0;
        // Adds up the counters only, so abstentions are not part of Voted.
        for (int c = 1; c <= kValueColumns; ++c)
            sum += float(val(questions.text(r, c)));
        questions.setText(r, kVotedColumn, singleText(sum));
    }

    tables.full = CreateResultsWithText(questions, tables.questionVote, input.votes);
    return BuildOutcome::Ok;
}

// Returns the lines with an empty entry in front, so that the first answer has index 1: "Yes" and
// "No" on two lines give "", "Yes", "No".
QStringList AnswerLines(QString body)
{
    // Paragraphs (CR, as the presentation separates them), LF and line breaks inside a
    // paragraph (vertical tab) all end a line.
    const QString crlf = QStringLiteral("\r\n");
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n|\v"));
    body.replace(lineEnd, crlf);
    const QString doubled = crlf + crlf;
    // One pass is not enough: three line ends in a row become two, and only the next pass makes
    // them one. A blank line left in would shift the answers after it.
    while (body.contains(doubled))
        body.replace(doubled, crlf);
    bool any = false;
    // Needs at least one character above "0" in code order, so a body of blanks, full stops or
    // zeros counts as having no answers.
    for (const QChar c : body)
        if (c.unicode() > 48)
            any = true;
    if (!any)
        return {};
    return (crlf + body).split(crlf);
}

// Builds one block per question with heading, answer text, value and count in columns 0 to 3. Row
// 0 stays empty, and each block starts on the last row, which the block before left blank for it.
Grid CreateResultsWithText(const Grid &questions, const QList<int> &questionVote, const QList<TableVote> &votes)
{
    Grid full;
    full.setColumnCount(4);
    full.setRowCount(2);
    static const QRegularExpression itemNumber(QStringLiteral("\\[Item (\\d+)\\]"));
    for (int r = 1; r < questions.rowCount(); ++r) {
        const int S = full.rowCount() - 1;
        full.setText(S, 0, questions.text(r, 0));
        const int voteIndex = questionVote.value(r, -1);
        if (val(questions.text(r, kVotedColumn)) == 0 || voteIndex < 0 || voteIndex >= votes.size()) {
            full.setText(S, 3, kNoVotes);
            full.setRowCount(full.rowCount() + 2);
            continue;
        }
        const TableVote &vote = votes.at(voteIndex);
        const bool textVote = vote.Kind == QLatin1String("TEXT");
        const bool rank = vote.Kind == QLatin1String("RANK");
        if (!textVote && vote.hasTitle) {
            full.setRowCount(full.rowCount() + 1);
            full.setText(S + 1, 0, vote.SlideTitle.trimmed());
        }
        const QStringList lines = !textVote && vote.hasBody ? AnswerLines(vote.BodyText) : QStringList();
        for (int k = 1; k <= kValueColumns; ++k) {
            if (questions.at(r, k).mark == CellMark::OutOfRange)
                continue;
            // Column k holds value k - 1, so the first valid value lands on the heading's own row
            // S: with FirstValue 1, k = 2 gives R = S.
            const int R = S + k - 1 - vote.FirstValue;
            if (R < S)
                continue;
            if (full.rowCount() < R + 1)
                full.setRowCount(R + 1);
            if (textVote) {
                if (full.text(S, 1).isEmpty())
                    full.setText(S, 1, QStringLiteral("Text vote, unable to get text scale"));
            } else if (rank) {
                if (full.text(S, 1).isEmpty()) {
                    const QRegularExpressionMatch m = itemNumber.match(full.text(S, 0));
                    const int item = m.hasMatch() ? m.captured(1).toInt() : -1;
                    // The item number picks its line directly, since the lines start at index 1.
                    // Without a match, -1 gives an empty text.
                    full.setText(S, 1, lines.value(item));
                    if (full.rowCount() < S + 2)
                        full.setRowCount(S + 2);
                    full.setText(S + 1, 1, QStringLiteral("Rank vote, unable to get value scale"));
                }
            } else {
                full.setText(R, 1, lines.value(k - vote.FirstValue));
            }
            full.setText(R, 2, questions.text(0, k));
            full.setText(R, 3, questions.text(r, k));
        }
        full.setRowCount(full.rowCount() + 1);
        // The total row has a count but no value in column 2, which is how GroupColumn recognises
        // it.
        full.setText(full.rowCount() - 1, 3, questions.text(r, kVotedColumn));
        // One blank row between blocks and one for the next heading; after the last question both
        // are surplus and are cut off below.
        full.setRowCount(full.rowCount() + 2);
    }
    full.setRowCount(full.rowCount() - 2);
    return full;
}

// Returns 0 when nothing matches, which is free for this because column 0 holds the participants.
// The first match wins, so the bare name of a RANK or SERIES vote finds its first sub-vote.
int FindColumnByHeader(const Grid &grid, const QString &text)
{
    if (text.isEmpty())
        return 0;
    const QString withSuffix = text + QStringLiteral("   [");
    for (int c = 1; c < grid.columnCount(); ++c) {
        const QString header = grid.text(0, c);
        if (header == text || header.startsWith(withSuffix))
            return c;
    }
    return 0;
}

// Turns "5 (2)" into 5. An abstention, a "-" or an empty cell gives no value, so none of them can
// match a group or be counted.
std::optional<int> AnswerValueOf(const QString &cell)
{
    QString text = cell;
    const qsizetype suffix = text.indexOf(QStringLiteral(" ("));
    if (suffix >= 0 && text.endsWith(QLatin1Char(')')))
        text = text.left(suffix);
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Makes a column that lines up row for row with tables.full, counting only keypads that gave
// groupValue in groupVote. It needs a built full table, since the group name goes into row 0.
QStringList GroupColumn(const ResultsTables &tables, const QString &groupName, const QString &groupVote,
    int groupValue)
{
    const Grid &keypads = tables.keypads;
    const Grid &full = tables.full;
    QStringList column(full.rowCount());
    column[0] = groupName;
    const int voteColumn = FindColumnByHeader(keypads, groupVote);
    QList<int> members;
    if (voteColumn > 0)
        for (int r = 1; r < keypads.rowCount(); ++r)
            if (AnswerValueOf(keypads.text(r, voteColumn)) == groupValue)
                members.append(r);
    if (members.isEmpty()) {
        if (column.size() > 1)
            column[1] = QStringLiteral("No members in group");
        return column;
    }
    QList<std::optional<int>> answers;
    int sum = 0;
    for (int r = 1; r < full.rowCount(); ++r) {
        const QString name = full.text(r, 0);
        // A heading with ".tlx" starts a new question: the members' answers are fetched again and
        // the sum restarts. Other text in column 0, such as a slide title, leaves the current
        // question in force.
        if (!name.isEmpty() && name.contains(QLatin1String(".tlx"))) {
            const int questionColumn = FindColumnByHeader(keypads, name);
            answers.clear();
            for (int m : members)
                answers.append(questionColumn > 0 ? AnswerValueOf(keypads.text(m, questionColumn)) : std::nullopt);
            sum = 0;
        }
        const QString value = full.text(r, 2);
        if (!value.isEmpty() && val(value) > -1) {
            const int v = int(val(value));
            int count = 0;
            for (const std::optional<int> &a : answers)
                if (a == v)
                    ++count;
            column[r] = QString::number(count);
            sum += count;
        }
        // A row with a count but no value is the total, so it takes the sum gathered since the
        // heading. The row saying no votes were collected fits the same test.
        if (!full.text(r, 3).isEmpty() && value.isEmpty())
            column[r] = QString::number(sum);
    }
    return column;
}

}  // namespace tallix::results
