// The readers of .tlx, .grp and votes.rec files on every truncation and on seeded corruptions
// of sample files: they end, keep their tables within the format and never crash.
#include "common/Files.h"
#include "formats/GroupFile.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "formats/VotesRec.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::formats {
namespace {

// The lists here carry an extra slot: RateBoxes has three entries for two items, and the previous
// winners and chart positions leave index 0 at its default, so their real content starts at index
// 1.
VoteDefinition sampleDefinition(qint16 type, qint16 kind)
{
    VoteDefinition d;
    d.AnswerCount = 5;
    d.VoteType = type;
    d.VoteKind = kind;
    d.StartFrom = 1;
    d.SequenceIterations = 3;
    d.UseSeriesWeightings = true;
    d.HistoricCount = 1;
    d.Historic.Sources = {HistoricSource{QString(),
        QStringLiteral("q1.tlx"),
        QStringLiteral("01/03/2026"),
        QStringLiteral("09:00:00"),
        QStringLiteral("a"),
        1}};
    d.RateItemCount = 2;
    d.RateBoxes = QList<ChartBox>(3);
    d.TextSetCount = 2;
    d.PreviousWinnersEnabled = true;
    d.PreviousWinnerFiles = {QString(), QStringLiteral("q0.tlx")};
    d.Options.ChartPositions = {ChartPosition{}, ChartPosition{1, 1, 1, 1, 0.5f, 0.5f}};
    d.VoteBoxText = QStringLiteral("so far");
    return d;
}

// The table sizes a damaged file can reach.
void expectBounded(const VoteDefinition &d)
{
    EXPECT_LE(d.AnswerCount, 12);
    EXPECT_GE(d.AnswerCount, 0);
    // 101 is 100 text sets plus one spare slot, and the 13 below is 12 answers plus one.
    EXPECT_LE(d.TextPositions.size(), 101);
    for (const auto &row : d.TextPositions)
        EXPECT_LE(row.size(), 13);
    EXPECT_LE(d.RateBoxes.size(), 27);
    EXPECT_LE(d.Historic.Sources.size(), 100);
    EXPECT_LE(d.PreviousWinnerFiles.size(), 1001);
    EXPECT_LE(d.Options.ChartPositions.size(), 101);
    EXPECT_LE(d.PositionPairs.size(), 12);
}

// Works on its own copy of the bytes, so the caller can damage the same sample again, but advances
// the caller's generator, so each round differs from the one before.
QByteArray corrupted(QByteArray bytes, QRandomGenerator &random)
{
    static const char pieces[] = {',', '"', '\r', '\n', '-', '9', '#', 'x', '\0', ';'};
    const int changes = 1 + int(random.bounded(8));
    // Removals can empty the array early; the loop then ends, since no position would be left to
    // pick.
    for (int i = 0; i < changes && !bytes.isEmpty(); ++i) {
        const qsizetype at = random.bounded(bytes.size());
        switch (random.bounded(4)) {
        case 0:
            // The array has no terminator of its own; the NUL among the pieces is a deliberate
            // tenth choice, and sizeof counts it.
            bytes[at] = pieces[random.bounded(int(sizeof pieces))];
            break;
        case 1:
            bytes.remove(at, 1 + random.bounded(10));
            // Takes out 1 to 10 bytes; near the end, remove() clips the length to what is left.
            break;
        case 2:
            // One to six nines: next to an existing digit they make a number too large for a
            // 16-bit field.
            bytes.insert(at, QByteArray(1 + random.bounded(6), '9'));
            break;
        default:
            // The largest qint16 and a comma: a huge value that also pushes the later fields of
            // its line one place on.
            bytes.insert(at, "32767,");
            break;
        }
    }
    return bytes;
}

class DamagedFiles : public ::testing::Test
{
protected:
    // A failed write is recorded but does not stop the test. Putting the same name again replaces
    // the file, so the loops reuse one path.
    QString put(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(writeWholeBytes(path, bytes));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(DamagedFiles, TlxEveryTruncationAndCorruption)
{
    // The fixed seed gives the same corruptions on every run, so a failing round can be repeated.
    QRandomGenerator random(15);
    for (const qint16 type : {2, 6, 7}) {
        for (const qint16 kind : {vote_kind::CountDown, vote_kind::Sequence}) {
            const QByteArray whole = VoteDefinitionText(sampleDefinition(type, kind)).text.toUtf8();
            const qsizetype headerEnd = whole.indexOf("\r\n");
            for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
                const QString path = put(QStringLiteral("q1.tlx"), whole.left(cut));
                for (const TlxRules rules : {TlxRules::Runner, TlxRules::Editor, TlxRules::Reshow}) {
                    VoteDefinition d;
                    const bool read = ReadVoteDefinition(path, d, {rules});
                    // The runner refuses a file without its whole header as a missing one.
                    if (rules != TlxRules::Runner || cut > headerEnd) {
                        // The editor and the reshow must accept any cut, even the empty file at
                        // cut 0.
                        ASSERT_TRUE(read) << cut;
                    } else if (cut < headerEnd - 1) {
                        // Cuts at headerEnd - 1 and headerEnd are left open: the header then lacks
                        // at most its last character and its line end, and either answer passes.
                        ASSERT_FALSE(read) << cut;
                    }
                    // Checked after a refused read too, because the reader may have filled part of
                    // the definition by then.
                    expectBounded(d);
                }
            }
            for (int round = 0; round < 300; ++round) {
                const QString path = put(QStringLiteral("q1.tlx"), corrupted(whole, random));
                for (const TlxRules rules : {TlxRules::Runner, TlxRules::Editor, TlxRules::Reshow}) {
                    VoteDefinition d;
                    // The result is ignored, since a corrupted file may be read or refused; only
                    // the table sizes matter.
                    ReadVoteDefinition(path, d, {rules}, [](const QString &) {});
                    expectBounded(d);
                }
            }
        }
    }
}

TEST_F(DamagedFiles, HugeCountsSizeNothing)
{
    const QString path = put(QStringLiteral("q1.tlx"),
        "\"3.5.9\",32767,6,0,0,1,1,0,0\r\n32767\r\n" + QByteArray("1,1\r\n").repeated(50));
    VoteDefinition d;
    ASSERT_TRUE(LoadVoteInfo(path, d));
    expectBounded(d);
    EXPECT_EQ(d.AnswerCount, 12);
    EXPECT_EQ(d.TextSetCount, 100);
}

TEST_F(DamagedFiles, GroupFileEveryTruncationAndCorruption)
{
    QRandomGenerator random(16);
    const QByteArray whole = GroupFileText({QStringLiteral("Dept.tlx"), 3}).toUtf8();
    for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
        const auto group = ReadGroupFile(put(QStringLiteral("a.grp"), whole.left(cut)));
        // No group is a fair result for a cut file, but a group that is returned must name its
        // vote file.
        if (group) {
            EXPECT_FALSE(group->VoteFile.isEmpty());
        }
    }
    for (int round = 0; round < 500; ++round)
        ReadGroupFile(put(QStringLiteral("a.grp"), corrupted(whole, random)));
    // Far too large for a group file.
    EXPECT_FALSE(ReadGroupFile(put(QStringLiteral("a.grp"), whole + QByteArray(100000, ' '))).has_value());
}

TEST_F(DamagedFiles, VotesRecEveryTruncationAndCorruption)
{
    QRandomGenerator random(17);
    const QByteArray whole = "\"/talk/q1.tlx\",4,5,\"1;-;X;A;2;\",\"09:00:00\",\"01/03/2026\"\r\n"
                             "\"/talk/q1.tlx;1of2\",4,3,\"1-A\",\"09:05:00\",\"01/03/2026\"\r\n"
                             "\"/talk/q1.tlx\",4,2,\"3;3;\",\"10:00:00\",\"08/03/2026\"\r\n";
    // Asks for the date and time of the first record; the other two differ in time, and the last
    // in date as well.
    const auto check = [&](const QByteArray &bytes) {
        put(QStringLiteral("votes.rec"), bytes);
        QString file;
        const auto run = LoadVoteResultsByTime(QStringLiteral("q1.tlx"),
            file,
            QStringLiteral("01/03/2026"),
            QStringLiteral("09:00:00"),
            dir.path() + QLatin1Char('/'));
        if (run) {
            EXPECT_LE(run->keypadCount, kMaxStoredKeypads);
            // Code that walks the responses by keypad number relies on the two agreeing.
            EXPECT_EQ(run->responses.size(), run->keypadCount);
        }
    };
    for (qsizetype cut = 0; cut <= whole.size(); ++cut)
        check(whole.left(cut));
    for (int round = 0; round < 500; ++round)
        check(corrupted(whole, random));
    // The keypad count here does not fit in 32 bits.
    check("\"q1.tlx\",4,99999999999,\"1;\",\"t\",\"d\"\r\n");
}

}  // namespace
}  // namespace tallix::formats
