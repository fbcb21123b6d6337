/*
 * Checks the helpers that stand between the vote editor and its files: cleaning and checking
 * names, choosing a save target, writing votes, keypad groups and question templates, and finding
 * sequence votes, along with the splitting of packed colours. Tests that touch the disk use a
 * fixture with a temporary folder, write real files there and compare the exact text or read it
 * back through the format readers. Failures are provoked as well, and several cases check that a
 * refused save leaves the earlier files as they were.
 */
#include "columns/Colours.h"
#include "columns/FileNames.h"
#include "columns/KeypadGroups.h"
#include "columns/NewVote.h"
#include "columns/QuestionTemplates.h"
#include "columns/SequenceFiles.h"
#include "common/Files.h"
#include "formats/FlashpollTemplate.h"
#include "formats/TlxFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::columns {
namespace {

// Googletest builds a new fixture for each test, so every test starts with an empty folder, which
// QTemporaryDir removes at the end. The folder text ends in a slash because the expected paths are
// made by plain joining.
class Folder : public ::testing::Test
{
protected:
    QString folder() const { return dir.path() + QLatin1Char('/'); }
    QString path(const QString &name) const { return dir.filePath(name); }
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper, not
    // the test that called it.
    void touch(const QString &name) { ASSERT_TRUE(tallix::writeWholeFile(path(name), QStringLiteral("x"))); }
    QString text(const QString &name) const { return tallix::readWholeFile(path(name)).text; }
    QTemporaryDir dir;
};

// The two functions differ in effect: SanitiseFileName removes the refused characters from its
// argument and returns the result, while CheckFileName changes nothing and reports them. Dots are
// allowed, so ../up becomes ..up with one complaint, about the slash.
TEST(ColumnsFileNames, SanitiseAndCheck)
{
    struct Case
    {
        const char *name;
        const char *sanitised;
        const char *problems;
    };
    const Case cases[] = {
        {"Question 4", "Question 4", ""},
        {"a,b?c", "abc", "?,"},
        {"\\/:*?\"<>|,", "", "\\/:*?\"<>|,"},
        {"../up", "..up", "/"},
        {"x.tlx", "x.tlx", ""},
    };
    for (const Case &c : cases) {
        QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(SanitiseFileName(name), QString::fromLatin1(c.sanitised)) << c.name;
        EXPECT_EQ(name, QString::fromLatin1(c.sanitised)) << "changed in place: " << c.name;
        QStringList shown;
        const bool refused
            = CheckFileName(QString::fromLatin1(c.name), [&](const QString &m) { shown << m; });
        // Messages follow the checker's own order of characters, not their order in the name:
        // a,b?c is expected to report the question mark before the comma.
        const QString expected = QString::fromLatin1(c.problems);
        EXPECT_EQ(refused, !expected.isEmpty()) << c.name;
        // Equal sizes are required before the loop, which indexes the shown messages by the
        // expected ones.
        ASSERT_EQ(shown.size(), expected.size()) << c.name;  // one message per character
        for (qsizetype i = 0; i < expected.size(); ++i)
            EXPECT_EQ(shown.at(i), QStringLiteral("Filename may not contain ") + expected.at(i));
    }
}

// The name is cleaned in place and loses .tlx, then a number is added to the returned name while a
// file of that name exists. With What.tlx and What 1.tlx present, What? gives What 2.
TEST_F(Folder, UniqueVoteFileName)
{
    QString name = QStringLiteral("What?.tlx");
    EXPECT_EQ(UniqueVoteFileName(name, folder()), QStringLiteral("What"));
    EXPECT_EQ(name, QStringLiteral("What"));
    touch(QStringLiteral("What.tlx"));
    touch(QStringLiteral("What 1.tlx"));
    name = QStringLiteral("What?");
    EXPECT_EQ(UniqueVoteFileName(name, folder()), QStringLiteral("What 2"));
    // Removal of ".tlx" is case-sensitive; a name taken in another case is taken.
    touch(QStringLiteral("q.TLX"));
    name = QStringLiteral("q");
    EXPECT_EQ(UniqueVoteFileName(name, folder()), QStringLiteral("q 1"));
}

TEST_F(Folder, SaveNames)
{
    // The name of a vote not yet saved is no useful suggestion, so it gives an empty one.
    EXPECT_EQ(DefaultSaveName(QStringLiteral("untitled.tlx")), QString());
    EXPECT_EQ(DefaultSaveName(folder() + QStringLiteral("Dept.tlx")), QStringLiteral("Dept"));
    // Backslashes count as folder separators on every platform, and here the extension is removed
    // whatever its case.
    EXPECT_EQ(DefaultSaveName(QStringLiteral("C:\\p\\Dept.TLX")), QStringLiteral("Dept"));
    EXPECT_EQ(DefaultSaveName(QStringLiteral("Dept")), QStringLiteral("Dept"));

    EXPECT_EQ(
        SaveTargetPath(folder(), QStringLiteral("Question 4")), folder() + QStringLiteral("Question 4.tlx"));
    // An extension already present is kept as typed, so Q.TLX does not become Q.TLX.tlx.
    EXPECT_EQ(SaveTargetPath(folder(), QStringLiteral("Q.TLX")), folder() + QStringLiteral("Q.TLX"));

    struct SeparatorCase
    {
        QString target;
        bool refused;
    };
    // What remains of the target after the folder must be a bare name. Either kind of slash in it
    // refuses the target, and so does a path outside the folder or the folder with no name after
    // it.
    const SeparatorCase separators[] = {
        {folder() + QStringLiteral("a.tlx"), false},
        {dir.path() + QStringLiteral("/a.tlx"), false},
        {folder() + QStringLiteral("sub/a.tlx"), true},
        {folder() + QStringLiteral("sub\\a.tlx"), true},
        {folder() + QStringLiteral("../a.tlx"), true},
        {QStringLiteral("/elsewhere/a.tlx"), true},
        {folder(), true},
    };
    for (const SeparatorCase &c : separators)
        EXPECT_EQ(TargetNameHasSeparator(folder(), c.target), c.refused) << c.target.toStdString();
    EXPECT_EQ(SeparatorMessage(), QStringLiteral("Filename may not contain \\ "));

    touch(QStringLiteral("Own.tlx"));
    touch(QStringLiteral("Other.tlx"));
    EXPECT_FALSE(NeedsOverwriteQuestion(path(QStringLiteral("New.tlx")), QStringLiteral("Own.tlx"), false));
    // Saving a vote over its own file needs no question, and the two names are compared without
    // regard to case, so Own.tlx and own.TLX are the same vote.
    EXPECT_FALSE(NeedsOverwriteQuestion(path(QStringLiteral("Own.tlx")), QStringLiteral("own.TLX"), false));
    EXPECT_TRUE(NeedsOverwriteQuestion(path(QStringLiteral("Other.tlx")), QStringLiteral("Own.tlx"), false));
    // An unsaved vote owns no file, so any existing target raises the question.
    EXPECT_TRUE(
        NeedsOverwriteQuestion(path(QStringLiteral("Other.tlx")), QStringLiteral("untitled.tlx"), false));
    // The same pair as two checks before, but with the last argument true, which suppresses the
    // question.
    EXPECT_FALSE(NeedsOverwriteQuestion(path(QStringLiteral("Other.tlx")), QStringLiteral("Own.tlx"), true));
    EXPECT_EQ(OverwriteQuestion(QStringLiteral("/p/Other.tlx")),
        QStringLiteral("/p/Other.tlx already exists.\r\n\r\nDo you want to overwrite the existing file?"));
}

// The answer count passed to WriteVoteFile wins over the one in the definition: def holds 2, the
// call passes 4, and 4 is read back. A missing folder is reported as a failure and not created.
TEST_F(Folder, WriteVoteFileReportsFailure)
{
    formats::VoteDefinition def;
    SetNewVoteDefaults(def);
    def.AnswerCount = 2;
    ASSERT_TRUE(WriteVoteFile(path(QStringLiteral("Q.tlx")), def, 4, false));
    formats::VoteDefinition back;
    ASSERT_TRUE(formats::ReadVoteDefinition(path(QStringLiteral("Q.tlx")), back));
    EXPECT_EQ(back.AnswerCount, 4);

    // Kept to show that neither of the two failing writes below touches the file saved above.
    const QString before = text(QStringLiteral("Q.tlx"));
    EXPECT_FALSE(WriteVoteFile(path(QStringLiteral("missing/Q.tlx")), def, 4, false));
    // A type that is never written is refused, and the old file stays.
    def.VoteType = formats::vote_type::Positions;
    const FileResult refused = WriteVoteFile(path(QStringLiteral("Q.tlx")), def, 4, false);
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.error.isEmpty());
    EXPECT_EQ(text(QStringLiteral("Q.tlx")), before);
}

// A group file holds the name of its vote and one answer value, and the row is that value less the
// first answer number. With numbering from 1, Finance with 3 lands in row 2. Saving turns the row
// back into the value, so row 2 is written as 3 again.
TEST_F(Folder, GroupsReadByRowAndSavedNewFirst)
{
    ASSERT_TRUE(formats::WriteGroupFile(path(QStringLiteral("Sales.grp")), {QStringLiteral("Dept.tlx"), 1}));
    ASSERT_TRUE(
        formats::WriteGroupFile(path(QStringLiteral("Finance.grp")), {QStringLiteral("Dept.tlx"), 3}));
    ASSERT_TRUE(
        formats::WriteGroupFile(path(QStringLiteral("Another.grp")), {QStringLiteral("Dept.tlx"), 1}));
    ASSERT_TRUE(formats::WriteGroupFile(path(QStringLiteral("Case.grp")), {QStringLiteral("dept.tlx"), 2}));
    ASSERT_TRUE(formats::WriteGroupFile(path(QStringLiteral("Far.grp")), {QStringLiteral("Dept.tlx"), 9}));
    ASSERT_TRUE(formats::WriteGroupFile(path(QStringLiteral("x.grp.grp")), {QStringLiteral("Dept.tlx"), 2}));
    ASSERT_TRUE(tallix::writeWholeFile(path(QStringLiteral("Broken.grp")), QStringLiteral("\"Dept.tlx\"")));
    const QStringList files = formats::GroupFilesIn(folder());

    // Five answers numbered from 1: values 1 to 5 are rows 0 to 4. The first file (by name) of a
    // row wins; another vote's case, an out-of-range value and a damaged file are passed over.
    const QMap<int, QString> rows = ReadVoteGroups(files, QStringLiteral("Dept.tlx"), 5, 1);
    // Another and Sales both hold value 1, and Another comes first by name. x.grp.grp shows that
    // the extension is removed repeatedly, which leaves x.
    const QMap<int, QString> expected{
        {0, QStringLiteral("Another")}, {1, QStringLiteral("x")}, {2, QStringLiteral("Finance")}};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(GroupRowCaption(0, 0), QStringLiteral("Option 0"));
    EXPECT_EQ(GroupRowCaption(4, 1), QStringLiteral("Option 5"));

    // Compared with the files on disk, this drops Another and x, keeps Sales and Finance, and adds
    // two rows that must not be written.
    QList<GroupRow> edited(kGroupRows);
    edited[0] = {true, QStringLiteral("Sales")};
    edited[2] = {true, QStringLiteral("Finance")};
    edited[3] = {true, QString()};  // no name: not written
    edited[4] = {false, QStringLiteral("Unticked")};
    const formats::GroupSaveResult saved
        = SaveKeypadGroups(folder(), folder() + QStringLiteral("Dept.tlx"), files, edited, 5, 1, true);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(text(QStringLiteral("Sales.grp")), QStringLiteral("\"Dept.tlx\",1\r\n"));
    EXPECT_EQ(text(QStringLiteral("Finance.grp")), QStringLiteral("\"Dept.tlx\",3\r\n"));
    // Every file that belonged to the vote and is not among the saved rows goes, even Far.grp,
    // whose value 9 fits no row.
    for (const char *gone : {"Another.grp", "Far.grp", "x.grp.grp"})
        EXPECT_FALSE(QFile::exists(path(QString::fromLatin1(gone)))) << gone;
    // These two are not recognised as this vote's files, one for the case of the vote name and one
    // for its incomplete record, so the save must leave them alone.
    for (const char *kept : {"Case.grp", "Broken.grp"})
        EXPECT_TRUE(QFile::exists(path(QString::fromLatin1(kept)))) << kept;

    // A name that is no bare file name refuses the save before anything changes.
    edited[1] = {true, QStringLiteral("../escape")};
    // The group files are listed again because the save above has changed the folder.
    const formats::GroupSaveResult refused = SaveKeypadGroups(
        folder(), folder() + QStringLiteral("Dept.tlx"), formats::GroupFilesIn(folder()), edited, 5, 1, true);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Sales.grp"))));

    // A rate or sequence vote (tab disabled) writes none and deletes the vote's groups.
    edited[1] = {};
    // Sales and Finance are still ticked in the rows, so their removal here comes from the last
    // argument being false and not from the edit.
    const formats::GroupSaveResult cleared = SaveKeypadGroups(folder(),
        folder() + QStringLiteral("Dept.tlx"),
        formats::GroupFilesIn(folder()),
        edited,
        5,
        1,
        false);
    ASSERT_TRUE(cleared.ok);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Sales.grp"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Finance.grp"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Case.grp"))));
}

// The number of groups is the smaller of the answer count and eleven, and each value is the row
// plus the first answer number: row 2 numbered from 1 has value 3.
TEST_F(Folder, GroupRowsLimitsAndKeys)
{
    QList<GroupRow> rows(kGroupRows, GroupRow{true, QStringLiteral("g")});
    for (int i = 0; i < kGroupRows; ++i)
        rows[i].Name = QStringLiteral("g%1").arg(i);
    // 12 answers numbered from 0: eleven rows, values 0 to 10.
    const QList<formats::NamedGroup> all = GroupsToSave(rows, 12, 0, true);
    ASSERT_EQ(all.size(), 11);
    EXPECT_EQ(all.back().AnswerValue, 10);
    EXPECT_EQ(GroupsToSave(rows, 3, 1, true).size(), 3);
    EXPECT_EQ(GroupsToSave(rows, 3, 1, true).at(2).AnswerValue, 3);
    EXPECT_TRUE(GroupsToSave(rows, 3, 1, false).isEmpty());

    for (const QChar c : QStringLiteral("\"*/:<>?\\|"))
        EXPECT_TRUE(IsRefusedGroupNameKey(c)) << c.toLatin1();
    // The comma is allowed in a group name, although CheckFileName refuses it in the name of a
    // vote.
    for (const QChar c : QStringLiteral(",.a 1"))
        EXPECT_FALSE(IsRefusedGroupNameKey(c)) << c.toLatin1();
    EXPECT_EQ(InvalidGroupCharacterMessage(),
        QStringLiteral("A filename cannot contain any of the following characters\r\n\r\n")
            + QString(26, QLatin1Char(' ')) + QStringLiteral("\\ / : * ? \" < > |"));

    // An empty text means that there is nothing to ask, either because no such file exists or
    // because the row has no name.
    EXPECT_TRUE(GroupOverwriteQuestion(folder(), QStringLiteral("Sales")).isEmpty());
    touch(QStringLiteral("Sales.grp"));
    EXPECT_EQ(GroupOverwriteQuestion(folder(), QStringLiteral("Sales")),
        QStringLiteral("The file ") + path(QStringLiteral("Sales.grp"))
            + QStringLiteral(" already exists.\r\n\r\nDo you want to overwrite the existing file?"));
    EXPECT_TRUE(GroupOverwriteQuestion(folder(), QString()).isEmpty());
}

// Colours are packed with red in the lowest byte: 86, 52 and 18 are 0x56, 0x34 and 0x12, which
// together make 0x123456. The separate parts must come out in that order.
TEST(ColumnsColours, SplitAndGetRGB)
{
    quint8 r = 0, g = 0, b = 0;
    EXPECT_TRUE(SplitRGB(86 | (52 << 8) | (18 << 16), r, g, b));
    EXPECT_EQ(r, 86);
    EXPECT_EQ(g, 52);
    EXPECT_EQ(b, 18);

    struct Case
    {
        double value;
        qint16 num;
        qint16 part;
    };
    // A value outside 0 to 0xFFFFFF, or a part other than 1 to 3, gives 0. Fractions are rounded
    // before the split, so 255.5 becomes 256, whose lowest byte is 0.
    const Case cases[] = {
        {16777215, 3, 255},
        {-1, 1, 0},
        {16777216, 1, 0},
        {100, 4, 0},
        {100, 0, 0},
        {0x123456, 1, 0x56},
        {0x123456, 2, 0x34},
        {0x123456, 3, 0x12},
        {254.5, 1, 254},  // halves to even
        {255.5, 1, 0},  // 256
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetRGB(c.value, c.num), c.part) << c.value << " " << c.num;

    QList<qint32> colours;
    for (int i = 0; i < 11; ++i)
        colours << i * 0x010101;
    // The result has 16 slots for 11 colours. The chart font colour takes slot 10 in the result
    // alone, and slots 11 to 15 get a fixed filler.
    const auto custom = CustomColours(colours, 0x0000FF);
    EXPECT_EQ(custom[1], 0x010101);
    EXPECT_EQ(custom[10], 0x0000FF);  // the chart font colour in the last slot of the list
    EXPECT_EQ(colours.at(10), 10 * 0x010101);  // the list is unchanged
    for (int i = 11; i < 16; ++i)
        EXPECT_EQ(custom[size_t(i)], 0xFEFEFE);
}

// A file counts as a sequence vote when it can be read as a definition of that kind. A poll, a
// damaged or oversized file, a missing one and a folder named like a vote all give false without
// stopping the search.
TEST_F(Folder, SequenceFilesAndCandidates)
{
    formats::VoteDefinition def;
    SetNewVoteDefaults(def);
    def.AnswerCount = 3;
    def.VoteKind = formats::vote_kind::Sequence;
    def.SequenceIterations = 2;
    ASSERT_TRUE(formats::WriteVoteDefinition(path(QStringLiteral("b.tlx")), def));
    ASSERT_TRUE(formats::WriteVoteDefinition(path(QStringLiteral("A.TLX")), def));
    ASSERT_TRUE(formats::WriteVoteDefinition(path(QStringLiteral("Self.tlx")), def));
    def.VoteKind = formats::vote_kind::Poll;
    ASSERT_TRUE(formats::WriteVoteDefinition(path(QStringLiteral("poll.tlx")), def));
    ASSERT_TRUE(tallix::writeWholeFile(path(QStringLiteral("broken.tlx")), QStringLiteral("\"3.5.9\",3,5")));
    ASSERT_TRUE(tallix::writeWholeFile(path(QStringLiteral("big.tlx")), QString(100000, QLatin1Char('2'))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.tlx")));

    EXPECT_TRUE(IsSequenceVoteFile(path(QStringLiteral("b.tlx"))));
    EXPECT_FALSE(IsSequenceVoteFile(path(QStringLiteral("poll.tlx"))));
    EXPECT_FALSE(IsSequenceVoteFile(path(QStringLiteral("broken.tlx"))));
    EXPECT_FALSE(IsSequenceVoteFile(path(QStringLiteral("big.tlx"))));
    EXPECT_FALSE(IsSequenceVoteFile(path(QStringLiteral("missing.tlx"))));
    EXPECT_FALSE(IsSequenceVoteFile(path(QStringLiteral("folder.tlx"))));

    // The vote being edited cannot be its own predecessor, and it is left out even though SELF.tlx
    // is spelled differently from the file. The upper-case extension of A.TLX still counts.
    EXPECT_EQ(ListPreviousWinnerFiles(folder(), folder() + QStringLiteral("SELF.tlx")),
        (QStringList{QStringLiteral("A.TLX"), QStringLiteral("b.tlx")}));
}

// Follows a template from the raw form texts to the file and back. The name is cleaned first, so
// Lunch? is stored under Lunch, and the path actually used is handed back through the last
// argument.
TEST_F(Folder, QuestionTemplates)
{
    const QString install = folder();
    QString written;
    // The template folder is missing: it is made.
    ASSERT_TRUE(WriteQuestionTemplate(install,
        QStringLiteral("Lunch?"),
        true,
        false,
        {QStringLiteral("Soup"), QStringLiteral("Two\nlines"), QString(), QStringLiteral("Salad"), QString()},
        QStringLiteral("What\nfor lunch"),
        &written));
    EXPECT_EQ(written, formats::FlashpollTemplatePath(install, QStringLiteral("Lunch"), true));
    EXPECT_TRUE(written.endsWith(QStringLiteral("template/flashpoll/gen_Lunch.fpq")));
    // Five answers are passed but 4 is written: the empty one at the end is cut off, while the
    // empty one in the middle keeps its line so that Salad stays fourth. A line break becomes a
    // space in an answer and character 11 in the question, since each has to fit on one line of
    // the file.
    EXPECT_EQ(tallix::readWholeFile(written).text,
        QStringLiteral("1\r\n4\r\nSoup\r\nTwo lines\r\n\r\nSalad\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\nWhat")
            + QChar(11) + QStringLiteral("for lunch\r\n"));
    // Reading turns character 11 back into a line break, so the question survives the round trip.
    const formats::FlashpollRead back = formats::ReadFlashpollTemplate(written);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.Template.Question, QStringLiteral("What\nfor lunch"));

    // The prompt text of an untouched question box is not a question, so an empty line is written
    // in its place.
    ASSERT_TRUE(WriteQuestionTemplate(install,
        QStringLiteral("Plain"),
        false,
        true,
        {},
        QStringLiteral("Click to enter text here"),
        &written));
    EXPECT_EQ(tallix::readWholeFile(written).text,
        QStringLiteral("0\r\n0\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\n\r\n"));

    // The test for a blank name comes after cleaning, which leaves nothing of the second and third
    // names. Two dots survive cleaning and are refused as well.
    for (const QString &blank :
        {QString(), QStringLiteral("?,"), QStringLiteral("/"), QStringLiteral("..")}) {
        const FileResult refused = WriteQuestionTemplate(install, blank, false, false, {}, QString());
        EXPECT_FALSE(refused) << blank.toStdString();
        EXPECT_EQ(refused.error, QStringLiteral("Filename blank, file not saved."));
    }
}

}  // namespace
// A question's text becomes a file name by dropping refused characters and .tlx and turning a run
// of line breaks or a tab into one space, with none left at the end.
TEST(FileNames, QuestionFileNamesHoldNoLineBreaksAndFitTheFileSystem)
{
    EXPECT_EQ(QuestionFileName(QStringLiteral("Which one?\r\nPick, please\r\n")), QStringLiteral("Which one Pick please"));
    EXPECT_EQ(QuestionFileName(QStringLiteral("Q.tlx\tx")), QStringLiteral("Q x"));
    // Length is counted in bytes, not characters: this letter takes two in UTF-8, so 400 of them
    // make 800. The cut must leave nine bytes free below the common limit of 255 for a file name.
    const QString longName = QuestionFileName(QString(400, QChar(0x00e9)));
    EXPECT_LE(longName.toUtf8().size() + 9, 255);
    EXPECT_FALSE(longName.isEmpty());
    // This check repairs nothing; a comma, a line break or an empty name gives false.
    EXPECT_TRUE(IsCleanRunName(QStringLiteral("Which one.tlx")));
    EXPECT_FALSE(IsCleanRunName(QStringLiteral("a,b.tlx")));
    EXPECT_FALSE(IsCleanRunName(QStringLiteral("a\nb.tlx")));
    EXPECT_FALSE(IsCleanRunName(QString()));
}

}  // namespace tallix::columns
