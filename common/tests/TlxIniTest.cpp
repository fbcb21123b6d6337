/*
 * Checks that TlxIni reads loosely but writes carefully. Reading accepts two separators, mixed
 * line ends and names in any case; an edit followed by save() must leave the bytes of other lines
 * as they were. Each test has a temporary folder of its own with one tlx.ini, which it fills with
 * raw bytes, hands to a TlxIni by path and compares as bytes after saving. A missing file counts
 * as empty, while one that cannot be read must not be saved over.
 */
#include "common/TlxIni.h"
#include "testing/QtPrint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TlxIniTest : public ::testing::Test
{
protected:
    QString path() const { return m_dir.filePath("tlx.ini"); }
    void put(const QByteArray &bytes)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray bytes() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
};

// Mixes what the reader has to accept: commas and an equals sign, CR LF and a lone LF, a value on
// the line after its name, and a last byte that is not valid UTF-8.
const QByteArray kShared = "[INSERT RESULTS]\r\n"
                           "INSERT HIDDEN, #TRUE#\r\n"
                           "EXPAND SEQUENCE, #FALSE#\r\n"
                           "\r\n"
                           "[ORBITKEY OPTIONS]\r\n"
                           "DETECTOR STATUS, 1\r\n"
                           "KEYPAD BEEP,2\n"
                           "auto update=1\r\n"
                           "CHART FADE\r\n"
                           "1\r\n"
                           "[Other]\r\n"
                           "name,caf\xe9";  // old code page, no final line end

TEST_F(TlxIniTest, ReadsSectionsAndBothKindsOfLine)
{
    put(kShared);
    const tallix::TlxIni ini(path());
    ASSERT_TRUE(ini.ok());
    EXPECT_TRUE(ini.existed());
    EXPECT_EQ(ini.sections(), (QStringList{"INSERT RESULTS", "ORBITKEY OPTIONS", "Other"}));
    EXPECT_TRUE(ini.hasSection("orbitkey options"));
    EXPECT_FALSE(ini.hasSection("NONE"));
    // Without a section name the whole file is searched; this key stands in the second section.
    EXPECT_EQ(ini.value("DETECTOR STATUS"), std::optional<QString>("1"));
    EXPECT_EQ(ini.value("keypad beep", "ORBITKEY OPTIONS"), std::optional<QString>("2"));
    EXPECT_EQ(ini.value("AUTO UPDATE"), std::optional<QString>("1"));
    // Names match in any case unless the caller asks otherwise; the file has this one in small
    // letters.
    EXPECT_EQ(ini.value("AUTO UPDATE", {}, Qt::CaseSensitive), std::nullopt);
    // The key exists, but in another section, so a named section limits the search.
    EXPECT_EQ(ini.value("INSERT HIDDEN", "ORBITKEY OPTIONS"), std::nullopt);
    EXPECT_EQ(ini.value("name", "other"), std::optional<QString>(QString::fromUtf8("café")));
    // The blank line before the next heading belongs to the section.
    EXPECT_EQ(ini.sectionLines("INSERT RESULTS"),
        (QStringList{"INSERT HIDDEN, #TRUE#", "EXPAND SEQUENCE, #FALSE#", ""}));
    // The last line counts although it has no line end.
    EXPECT_EQ(ini.lines().size(), 12);
}

TEST_F(TlxIniTest, ItemAfterReadsTheFileItemByItem)
{
    put("CHART FADE\r\n0\r\nx,\"chart fade\",1\r\n");
    const tallix::TlxIni ini(path());
    // Items are split at commas and at line ends alike, so the item after the name is the 0 on the
    // next line.
    EXPECT_EQ(ini.itemAfter("CHART FADE"), std::optional<QString>("0"));
    // With true the later match is used, which is quoted and in small letters, so the answer is 1.
    EXPECT_EQ(ini.itemAfter("CHART FADE", true), std::optional<QString>("1"));
    EXPECT_EQ(ini.itemAfter("NOTHING"), std::nullopt);

    put("CHART FADE");
    // The name is the last item in the file, so nothing follows it.
    EXPECT_EQ(tallix::TlxIni(path()).itemAfter("CHART FADE"), std::nullopt);
}

struct EditCase
{
    const char *name;
    const char *before;  // nullptr: no file
    std::function<void(tallix::TlxIni &)> edit;
    const char *after;
};

void PrintTo(const EditCase &c, std::ostream *os)
{
    *os << c.name;
}

// Takes the parameter through WithParamInterface because TlxIniTest already derives from Test;
// TestWithParam would bring in a second Test base.
class TlxIniEditTest
    : public TlxIniTest
    , public ::testing::WithParamInterface<EditCase>
{
};

TEST_P(TlxIniEditTest, ChangesOnlyTheNamedLines)
{
    const EditCase &c = GetParam();
    if (c.before)
        put(c.before);
    tallix::TlxIni ini(path());
    c.edit(ini);
    ASSERT_TRUE(ini.save());
    // Compared as raw bytes, so a changed line end or a re-encoded character in an untouched line
    // fails the case.
    EXPECT_EQ(bytes(), QByteArray(c.after));
    // Saving must leave no second file in the folder.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"tlx.ini"});
}

// A replaced line takes the caller's spelling of the key but keeps its own line end, so "K,1"
// becomes "k,7" with the same CR LF. A new key goes before the blank line that closes its section.
// A last line without a line end gets one before anything is added after it. An empty section name
// means the lines above the first heading, so the K in [S] stays 2.
const EditCase kEdits[] = {
    {"NewFile",
        nullptr,
        [](tallix::TlxIni &i) { i.setValue("ORBITKEY OPTIONS", "DETECTOR STATUS", "1"); },
        "[ORBITKEY OPTIONS]\r\nDETECTOR STATUS,1\r\n"},
    {"ReplaceKeepsOtherBytes",
        "A=1\n[S]\r\nK,1\r\nL,2\n[T]\r\nx\xe9",
        [](tallix::TlxIni &i) { i.setValue("s", "k", "7"); },
        "A=1\n[S]\r\nk,7\r\nL,2\n[T]\r\nx\xe9"},
    {"AddKeyAtSectionEnd",
        "[S]\r\nK,1\r\n\r\n[T]\r\nM,2",
        [](tallix::TlxIni &i) { i.setValue("S", "N", "3"); },
        "[S]\r\nK,1\r\nN,3\r\n\r\n[T]\r\nM,2"},
    {"AddKeyToLastSectionWithoutLineEnd",
        "[S]\r\nK,1",
        [](tallix::TlxIni &i) { i.setValue("S", "N", "3"); },
        "[S]\r\nK,1\r\nN,3\r\n"},
    {"AddSectionAfterOthers",
        "[T]\r\nM,2",
        [](tallix::TlxIni &i) { i.setValue("S", "N", "3", QLatin1Char('=')); },
        "[T]\r\nM,2\r\n[S]\r\nN=3\r\n"},
    {"ReplaceLastLineWithoutLineEnd",
        "[S]\r\nK,1",
        [](tallix::TlxIni &i) { i.setValue("S", "K", "2"); },
        "[S]\r\nK,2"},
    {"ReplaceSectionBody",
        "[A]\r\nx\r\n[INSERT RESULTS]\r\nINSERT HIDDEN, #FALSE#\r\nold\r\n\r\n[B]\r\ny\r\n",
        [](tallix::TlxIni &i) {
            // The old body goes, but the blank line before [B] stays although the new list does
            // not hold it.
            i.setSection("INSERT RESULTS", {"INSERT HIDDEN, #TRUE#", "EXPAND SEQUENCE, #TRUE#"});
        },
        "[A]\r\nx\r\n[INSERT RESULTS]\r\nINSERT HIDDEN, #TRUE#\r\nEXPAND SEQUENCE, "
        "#TRUE#\r\n\r\n[B]\r\ny\r\n"},
    {"AppendSection",
        "[A]\r\nx",
        [](tallix::TlxIni &i) { i.setSection("INSERT RESULTS", {"INSERT HIDDEN, #TRUE#"}); },
        "[A]\r\nx\r\n[INSERT RESULTS]\r\nINSERT HIDDEN, #TRUE#\r\n"},
    {"ReplaceLastSectionWithoutLineEnd",
        "[A]\r\nx\r\n[B]\r\ny",
        [](tallix::TlxIni &i) {
            // The old last line had no line end, so the new last line has none either.
            i.setSection("B", {"z", "w"});
        },
        "[A]\r\nx\r\n[B]\r\nz\r\nw"},
    {"GlobalKey",
        "K=1\r\n[S]\r\nK=2\r\n",
        [](tallix::TlxIni &i) { i.setValue("", "K", "5", QLatin1Char('=')); },
        "K=5\r\n[S]\r\nK=2\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TlxIniEditTest, ::testing::ValuesIn(kEdits),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TlxIniTest, UnreadableFileIsNeverOverwritten)
{
    QDir(m_dir.path()).mkdir("tlx.ini");  // a folder in the file's place cannot be read
    tallix::TlxIni ini(path());
    EXPECT_FALSE(ini.ok());
    EXPECT_FALSE(ini.error().isEmpty());
    // An edit is still accepted after the failed read; it is save() that refuses.
    ini.setValue("S", "K", "1");
    const tallix::FileResult r = ini.save();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

TEST_F(TlxIniTest, MissingFileReadsEmpty)
{
    const tallix::TlxIni ini(path());
    // A missing file is no error, which is what lets the NewFile case above create one; existed()
    // tells the two apart.
    EXPECT_TRUE(ini.ok());
    EXPECT_FALSE(ini.existed());
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_EQ(ini.value("K"), std::nullopt);
    EXPECT_EQ(ini.text(), QString());
}

}  // namespace
