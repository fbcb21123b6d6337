// The insert options' defaults in the [INSERT RESULTS] section of tlx.ini: read by key from the
// section found without regard to case, saved in place with the other lines untouched.
#include "common/Files.h"
#include "tallyout/InsertOptions.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::tallyout;

namespace {

// The tables below fill this by position, in the order hidden, sequence, rating, so {true, false,
// true} means hidden and rating on. Changing the order of these fields would silently change what
// the rows say.
struct Options
{
    bool hidden;
    bool sequence;
    bool rating;
};

// Copies field by name, so the tables do not depend on the order in which InsertOptions declares
// its own fields.
InsertOptions make(const Options &o)
{
    InsertOptions options;
    options.insertHidden = o.hidden;
    options.expandSequence = o.sequence;
    options.expandRating = o.rating;
    return options;
}

// gtest builds a new fixture for each test, so each has its own empty temporary folder, removed
// when the fixture goes.
class InsertOptionsSettings : public ::testing::Test
{
protected:
    // The text goes out as bytes, so the mixed \r\n and \n of the cases reach the file unchanged.
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    QString write(const char *text)
    {
        EXPECT_TRUE(writeWholeBytes(path, QByteArray(text)).ok);
        return path;
    }
    // The stand-by text keeps a file that cannot be read apart from an empty one when the contents
    // are compared.
    QByteArray bytes() const { return readWholeBytes(path).value_or(QByteArray("<unreadable>")); }

    QTemporaryDir dir;
    // Must stay below dir: members are initialised in the order they are declared, and this one
    // calls dir.path().
    QString path = dir.path() + QStringLiteral("/tlx.ini");
};

TEST_F(InsertOptionsSettings, ReadsEachOptionByItsKeyFromTheSectionInAnyCase)
{
    const struct {
        const char *name;
        const char *text;  // nullptr: no file
        Options expected;
        // Counts the options whose key is found but whose value is no Boolean. In "not a Boolean"
        // the word maybe and the empty value give 2, both options stay false, and the third line
        // is still read.
        int unreadable;
    } cases[] = {
        {"no file", nullptr, {false, false, false}, 0},
        {"as written", "[INSERT RESULTS]\r\nINSERT HIDDEN, #TRUE#\r\nEXPAND SEQUENCE, #FALSE#\r\nEXPAND RATING, #TRUE#",
            {true, false, true}, 0},
        {"header in other case", "[ORBITKEY OPTIONS]\r\nCHART FADE,1\r\n[Insert Results]\r\nexpand rating, #TRUE#\r\n",
            {false, false, true}, 0},
        {"lines in another order",
            "[INSERT RESULTS]\r\nEXPAND RATING, #FALSE#\r\nINSERT HIDDEN, #FALSE#\r\nEXPAND SEQUENCE, #TRUE#\r\n",
            {false, true, false}, 0},
        {"without number signs and with line feeds", "[INSERT RESULTS]\nINSERT HIDDEN, TRUE\nEXPAND RATING,-1\n",
            {true, false, true}, 0},
        {"keys of another section", "[OTHER]\nINSERT HIDDEN, #TRUE#\n[INSERT RESULTS]\nEXPAND SEQUENCE, #TRUE#\n",
            {false, true, false}, 0},
        {"not a Boolean", "[INSERT RESULTS]\r\nINSERT HIDDEN, maybe\r\nEXPAND SEQUENCE,\r\nEXPAND RATING, #TRUE#\r\n",
            {false, false, true}, 2},
        {"a second section is not read", "[INSERT RESULTS]\r\nEXPAND RATING, #FALSE#\r\n[insert results]\r\nEXPAND RATING, #TRUE#\r\n",
            {false, false, false}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one path, so the last row's file has to go first; otherwise a row with
        // nullptr would read it.
        QFile::remove(path);
        if (c.text)
            write(c.text);
        const InsertOptionsRead read = ReadInsertOptions(path);
        // Holds for each row: neither an absent file nor an unreadable value counts as an error,
        // and the latter shows in the unreadable list alone.
        EXPECT_TRUE(read.error.isEmpty());
        EXPECT_EQ(read.options.insertHidden, c.expected.hidden);
        EXPECT_EQ(read.options.expandSequence, c.expected.sequence);
        EXPECT_EQ(read.options.expandRating, c.expected.rating);
        EXPECT_EQ(read.unreadable.size(), c.unreadable);
    }
}

TEST_F(InsertOptionsSettings, SavingSetsTheSectionsLinesAndLeavesEveryOtherLine)
{
    // New text is joined with \r\n whatever the file uses. Text that already ends in a line end
    // still gets one before the new header, which leaves an empty line. In the last row the two
    // lines found keep their place and their \n, while the absent EXPAND SEQUENCE line goes in
    // after them, ahead of the empty line that closes the section.
    const struct {
        const char *name;
        const char *before;  // nullptr: no file
        Options options;
        const char *after;
    } cases[] = {
        {"no file", nullptr, {false, true, false},
            "[INSERT RESULTS]\r\nINSERT HIDDEN, #FALSE#\r\nEXPAND SEQUENCE, #TRUE#\r\nEXPAND RATING, #FALSE#"},
        {"empty file", "", {true, true, true},
            "[INSERT RESULTS]\r\nINSERT HIDDEN, #TRUE#\r\nEXPAND SEQUENCE, #TRUE#\r\nEXPAND RATING, #TRUE#"},
        {"other sections only", "[ORBITKEY OPTIONS]\r\nCHART FADE,1\r\nweird line\nlast",
            {true, false, false},
            "[ORBITKEY OPTIONS]\r\nCHART FADE,1\r\nweird line\nlast\r\n[INSERT RESULTS]\r\nINSERT HIDDEN, #TRUE#\r\n"
            "EXPAND SEQUENCE, #FALSE#\r\nEXPAND RATING, #FALSE#"},
        {"other sections ending in a line end", "[ORBITKEY OPTIONS]\r\nCHART FADE,1\r\n", {false, false, true},
            "[ORBITKEY OPTIONS]\r\nCHART FADE,1\r\n\r\n[INSERT RESULTS]\r\nINSERT HIDDEN, #FALSE#\r\n"
            "EXPAND SEQUENCE, #FALSE#\r\nEXPAND RATING, #TRUE#"},
        {"one line changes", "[INSERT RESULTS]\r\nINSERT HIDDEN, #FALSE#\r\nEXPAND SEQUENCE, #FALSE#\r\nEXPAND RATING, #FALSE#\r\n[NEXT]\r\nA,1\r\n",
            {true, false, false},
            "[INSERT RESULTS]\r\nINSERT HIDDEN, #TRUE#\r\nEXPAND SEQUENCE, #FALSE#\r\nEXPAND RATING, #FALSE#\r\n[NEXT]\r\nA,1\r\n"},
        {"header in other case and lines in another order",
            "[Insert Results]\nEXPAND RATING, #FALSE#\nINSERT HIDDEN, TRUE\n\n[NEXT]\nA,1",
            {false, true, true},
            "[Insert Results]\nEXPAND RATING, #TRUE#\nINSERT HIDDEN, #FALSE#\nEXPAND SEQUENCE, #TRUE#\r\n\n[NEXT]\nA,1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        if (c.before)
            write(c.before);
        ASSERT_TRUE(SaveInsertOptions(path, make(c.options)).ok);
        // Compares bytes and not decoded text, so a changed line end or an added final one fails
        // too.
        EXPECT_EQ(bytes(), QByteArray(c.after));
        // What was saved reads back, and saving again changes nothing.
        const InsertOptionsRead read = ReadInsertOptions(path);
        EXPECT_EQ(read.options.insertHidden, c.options.hidden);
        EXPECT_EQ(read.options.expandSequence, c.options.sequence);
        EXPECT_EQ(read.options.expandRating, c.options.rating);
        ASSERT_TRUE(SaveInsertOptions(path, make(c.options)).ok);
        EXPECT_EQ(bytes(), QByteArray(c.after));
        // Saving may leave no helper file beside tlx.ini; hidden files are listed as well so that
        // one would show.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("tlx.ini")});
    }
}

TEST_F(InsertOptionsSettings, AFileThatCannotBeReadIsNeitherReadNorReplaced)
{
    // A folder of that name makes reading fail without touching permissions, which would not stop
    // a privileged user.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("tlx.ini")));
    EXPECT_FALSE(ReadInsertOptions(path).error.isEmpty());
    const FileResult saved = SaveInsertOptions(path, make({true, true, true}));
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.error.isEmpty());
    // A save that cannot read the old contents has to give up, since writing anyway would lose the
    // lines it could not see.
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(InsertOptionsSettings, TheFileIsFoundWithoutRegardToCase)
{
    write("x");
    ASSERT_TRUE(QFile::rename(path, dir.path() + QStringLiteral("/TLX.INI")));
    // The result carries the name as it stands on disk, not the lower-case spelling.
    EXPECT_EQ(InsertOptionsFile(dir.path()), dir.path() + QStringLiteral("/TLX.INI"));
}

}  // namespace
