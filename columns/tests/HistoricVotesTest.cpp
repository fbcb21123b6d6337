/*
 * Checks how earlier runs of a vote are found in a results file: listing them newest first,
 * reading one run by its date and time, refusing paths that are not results files, and forming the
 * rows of a meeting's historic sources. The file tests first write what they need into the
 * fixture's temporary folder and then look it up through the same helpers. They share kResults,
 * which mixes runs of q1 with lines that a lookup has to pass over. The last test needs no file
 * and works on settings alone.
 */
#include "columns/HistoricVotes.h"
#include "common/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::columns {
namespace {

class HistoricTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    // A failed ASSERT_TRUE leaves only this helper, not the test that called it, so the test goes
    // on and its lookups then run without the file.
    void put(const QString &name, const QString &text)
    {
        ASSERT_TRUE(tallix::writeWholeFile(path(name), text));
    }
    static formats::HistoricSource source(const char *vote)
    {
        formats::HistoricSource s;
        s.VoteName = QString::fromLatin1(vote);
        return s;
    }
    // GoogleTest makes a new fixture for each test, so each test starts with an empty folder, and
    // the folder is deleted along with the fixture.
    QTemporaryDir dir;
};

// Field three is the keypad count, field four the answers, then time and date. The q1 lines name
// the vote with a Windows path, a Unix path in capitals and a bare name, and all of these have to
// match; other.tlx and q1.tlx1 must not. The blank line and the line without fields must not stop
// the reading of what follows.
const char kResults[] = "\"C:\\talk\\q1.tlx\",3,3,\"1;2;3;\",\"10:00:00\",\"12/05/2026\"\r\n"
                        "\r\n"
                        "\"C:\\talk\\other.tlx\",3,2,\"1;1;\",\"10:30:00\",\"12/05/2026\"\r\n"
                        "no fields at all\r\n"
                        "\"/home/p/Q1.TLX\",3,5,\"1;-;X;A;10;\",\"11:30:00\",\"12/05/2026\"\r\n"
                        "\"q1.tlx1\",3,2,\"1;2;\",\"11:40:00\",\"12/05/2026\"\r\n"
                        "\"q1.tlx\",3,4,\"1-A3\",\"12:00:00\",\"12/05/2026\"\r\n"
                        "\"q1.tlx\",3,6,\"2;3;\",\"13:00:00\",\"12/05/2026\"\r\n"
                        "\"q1.tlx\",3,2,\"2;3;\",\"\",\"12/05/2026\"\r\n";

TEST_F(HistoricTest, RunListNewestFirst)
{
    put(QStringLiteral("votes.rec"), QString::fromLatin1(kResults));
    // The lines stand in ascending time, so this is also the file's order reversed.
    const QStringList expected{QStringLiteral("12/05/2026 at 13:00:00"),
        QStringLiteral("12/05/2026 at 12:00:00"),
        QStringLiteral("12/05/2026 at 11:30:00"),
        QStringLiteral("12/05/2026 at 10:00:00")};
    // The vote may be asked for without its extension or in another case; both forms give the same
    // list.
    EXPECT_EQ(HistoricRunList(path(QStringLiteral("votes.rec")), QStringLiteral("q1")), expected);
    EXPECT_EQ(HistoricRunList(path(QStringLiteral("votes.rec")), QStringLiteral("Q1.tlx")), expected);
    EXPECT_EQ(HistoricRunList(path(QStringLiteral("votes.rec")), QStringLiteral("other.tlx")),
        QStringList{QStringLiteral("12/05/2026 at 10:30:00")});
    EXPECT_TRUE(HistoricRunList(path(QStringLiteral("votes.rec")), QStringLiteral("none.tlx")).isEmpty());
    // A file that does not exist gives an empty list, just as a vote without runs does.
    EXPECT_TRUE(HistoricRunList(path(QStringLiteral("missing.rec")), QStringLiteral("q1")).isEmpty());
}

TEST_F(HistoricTest, ReadsOnlyTheRunOfThatDateAndTime)
{
    put(QStringLiteral("votes.rec"), QString::fromLatin1(kResults));
    struct Case
    {
        const char *time;
        bool found;
        QList<float> answers;
    };
    // With separators, "1;-;X;A;10;" gives 1, -1, -2, 10, 10: a dash is -1, X is -2, and A means
    // the same as 10. Without separators, "1-A3" for four keypads is read by character as 1, -1,
    // 10, 3.
    const Case cases[] = {
        {"10:00:00", true, {1, 2, 3}},
        {"11:30:00", true, {1, -1, -2, 10, 10}},
        {"12:00:00", true, {1, -1, 10, 3}},  // packed, one character a keypad
        {"13:00:00", true, {2, 3, -1, -1, -1, -1}},  // short field: the rest no answer
        {"11:40:00", false, {}},  // another vote's name
        {"09:00:00", false, {}},  // no run then: never another run
        {"", false, {}},
    };
    for (const Case &c : cases) {
        // Passed by reference and filled in by the call, even when no run is found. It is declared
        // inside the loop so that each case starts without a path.
        QString file;  // empty: the presentation's votes.rec
        HistoricInput input;
        // No run in kResults has 99 keypads, so the value shows whether a failed lookup wrote to
        // the input.
        input.KeypadCount = 99;
        const bool found = ReadHistoricVotes(source("Q1.tlx"),
            file,
            QStringLiteral("12/05/2026"),
            QString::fromLatin1(c.time),
            dir.path(),
            input);
        EXPECT_EQ(found, c.found) << c.time;
        EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("votes.rec"));
        if (found) {
            EXPECT_EQ(input.KeypadCount, c.answers.size()) << c.time;
            EXPECT_EQ(input.Answers, c.answers) << c.time;
        } else {
            EXPECT_EQ(input.KeypadCount, 99) << "unchanged: " << c.time;
        }
    }
}

TEST_F(HistoricTest, SourceFileMustBeARegularResultsFile)
{
    put(QStringLiteral("old.REC"), QString::fromLatin1(kResults));
    // Holds the same valid content as old.REC, so only its name can be the reason for refusing it.
    put(QStringLiteral("notes.txt"), QString::fromLatin1(kResults));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dir.rec")));
    // The link's own name ends in .rec but its target's does not. Since this one is refused and
    // good-link.rec accepted, it is the target that has to qualify.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("notes.txt")), path(QStringLiteral("link.rec"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("old.REC")), path(QStringLiteral("good-link.rec"))));

    struct Case
    {
        const char *name;
        bool ok;
        const char *message;
    };
    const Case cases[] = {
        {"old.REC", true, ""},
        {"good-link.rec", true, ""},
        {"missing.rec", false, "Could not find "},
        {"notes.txt", false, " is not a results file"},
        {"dir.rec", false, " is not a results file"},
        {"link.rec", false, " is not a results file"},
    };
    for (const Case &c : cases) {
        QString file = path(QString::fromLatin1(c.name));
        HistoricInput input;
        QString message;
        EXPECT_EQ(ReadHistoricVotes(source("q1.tlx"),
                      file,
                      QStringLiteral("12/05/2026"),
                      QStringLiteral("10:00:00"),
                      dir.path(),
                      input,
                      &message),
            c.ok)
            << c.name;
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.message)))
            << c.name << ": " << message.toStdString();
        // The run list applies the same conditions to the file but has no message to give: the
        // four q1 runs, or nothing.
        EXPECT_EQ(
            HistoricRunList(path(QString::fromLatin1(c.name)), QStringLiteral("q1")).size(), c.ok ? 4 : 0)
            << c.name;
    }
}

TEST(HistoricRows, MeetingRowsNameOnlyRenamedRuns)
{
    formats::HistoricSettings historic;
    formats::HistoricSource a;
    a.SourceFile = QStringLiteral("/p/votes.rec");
    a.Date = QStringLiteral("12/05/2026");
    a.Time = QStringLiteral("10:00:00");
    a.Label = QStringLiteral("12/05/2026 at 10:00:00");
    formats::HistoricSource b = a;
    b.SourceFile = QStringLiteral("C:\\old\\spring.rec");
    b.Label = QStringLiteral(" Spring ");
    formats::HistoricSource empty;
    // Three sources give two rows, as the empty one is left out. The first label merely repeats
    // date and time, so its name part stays blank; " Spring " differs and appears trimmed.
    historic.Sources = {a, empty, b};
    EXPECT_EQ(HistoricMeetingRows(historic),
        (QStringList{QStringLiteral("votes.rec; 12/05/2026 at 10:00:00; "),
            QStringLiteral("spring.rec; 12/05/2026 at 10:00:00; Spring")}));
}

}  // namespace
}  // namespace tallix::columns
