/*
 * Checks the code behind the window without showing one: parsing the arguments, listing the
 * pictures, and turning a choice into manager text and back. The fixture lays out a presentation
 * folder and a capture folder whose names hold blanks, so each path also tests the "_-_" form or
 * the handling of blanks. Written text is read back with deckmaker's functions, which ties the two
 * programs to one file form.
 */
#include "common/Files.h"
#include "tools/pagewright/ReportChoice.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::printextension;
using deckmaker::EntryKind;

namespace {

// A presentation folder with blanks in its name and the capture folder of "my risks".
class PagewrightFolder : public ::testing::Test
{
protected:
    // Makes the capture folder with two folders in it but no pictures; a test adds the files it
    // needs with put.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + QStringLiteral("/my talks");
        capture = folder + QStringLiteral("/my risks_cap/");
        ASSERT_TRUE(QDir().mkpath(capture + QStringLiteral("rirare")));
        ASSERT_TRUE(QDir().mkpath(capture + QStringLiteral("average")));
    }
    // A failed ASSERT_TRUE leaves this helper only, not the test that called it.
    void put(const QString &name) { ASSERT_TRUE(writeWholeFile(capture + name, QStringLiteral("x")).ok) << name.toStdString(); }
    // The reverse of what parseArguments decodes: "my risks" becomes "my_-_risks". The path is
    // taken by value because replace changes it in place.
    static QString encoded(QString path) { return path.replace(QLatin1Char(' '), QStringLiteral("_-_")); }

    QTemporaryDir dir;
    QString folder;
    QString capture;
};

TEST_F(PagewrightFolder, TheArgumentsGiveTheFoldersWithTheirBlanksAndAreCheckedFirst)
{
    const Arguments a = parseArguments({encoded(folder), encoded(folder + QStringLiteral("/my risks"))});
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    EXPECT_EQ(a.presentationFolder, folder);
    EXPECT_EQ(a.processName, QStringLiteral("my risks"));
    EXPECT_EQ(a.captureFolder, capture);
    EXPECT_EQ(a.managerFile, capture + QStringLiteral("my risks.mgr"));
    // The two arguments as one text, as a launcher may hand them.
    EXPECT_EQ(parseArguments({encoded(folder) + QLatin1Char(' ') + encoded(folder + QStringLiteral("/my risks"))}).managerFile,
        a.managerFile);

    // Each case names a part of the expected error. The last two have the right number of
    // arguments and fail later: one path ends in "/" and so has no process name, the other names a
    // process without a capture folder.
    const struct
    {
        const char *name;
        QStringList arguments;
        const char *says;
    } refused[] = {
        {"one argument", {encoded(folder)}, "two arguments"},
        {"three arguments", {encoded(folder), QStringLiteral("a"), QStringLiteral("b")}, "two arguments"},
        {"no process name", {encoded(folder), encoded(folder) + QLatin1Char('/')}, "names no matrix process"},
        {"no capture folder", {encoded(folder), encoded(folder + QStringLiteral("/other"))}, "other_cap"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        const Arguments r = parseArguments(c.arguments);
        EXPECT_TRUE(r.error.contains(QLatin1String(c.says))) << r.error.toStdString();
    }
}

TEST_F(PagewrightFolder, OnlyThePicturesOfTheCaptureFolderArePagesAndWhatIsWrittenDeckmakerReadsBack)
{
    put(QStringLiteral("rirare/rirare1.jpg"));
    put(QStringLiteral("average/average1.PNG"));
    put(QStringLiteral("my risks.rsk"));
    put(QStringLiteral("my risks.mgr"));
    put(QStringLiteral("my notes.txt"));
    // A comma would end the entry's field early.
    put(QStringLiteral("rirare/odd,name.jpg"));
    // The .rsk, .mgr and .txt files fall out by their extension and the odd one by its comma.
    // "average" sorts before "rirare", whatever order the files were made in.
    const QStringList pictures = capturedPictures(capture);
    ASSERT_EQ(pictures, QStringList({QStringLiteral("average/average1.PNG"), QStringLiteral("rirare/rirare1.jpg")}));

    ReportChoice choice = defaultChoice(QStringLiteral("my risks"), pictures);
    // Index 2 is the first picture after the title and list pages, here average1.PNG.
    choice.rejected << choice.included.takeAt(2);
    choice.options.footer = QStringLiteral("Line one\r\nline \"two\"");
    const QString stem = folder + QStringLiteral("/my risks");
    const QString text = managerText(choice, stem);
    // Each path mixes separators: the stem keeps its "/" while the part from "_cap" on is written
    // with "\".
    EXPECT_TRUE(text.startsWith(QStringLiteral("Included\r\nTitle,8\r\nList,9\r\n") + stem
        + QStringLiteral("_cap\\rirare\\rirare1.jpg,0\r\nRejected\r\n") + stem + QStringLiteral("_cap\\average\\average1.PNG,0\r\n")
        + QStringLiteral("Text Options\r\nheader := \"Risk workshop\"\r\n")))
        << text.toStdString();

    const std::optional<deckmaker::ManagerFile> read = deckmaker::readManagerFile(text);
    ASSERT_TRUE(read.has_value());
    ASSERT_TRUE(read->options.has_value()) << read->problem.toStdString();
    // The line break of the footer comes back as one blank, and the inner quotes survive.
    EXPECT_EQ(read->options->footer, QStringLiteral("Line one line \"two\""));
    EXPECT_EQ(read->options->mainTitle, QStringLiteral("my risks report"));
    EXPECT_EQ(read->options->riskTitle, QStringLiteral("Risk list"));
    ASSERT_EQ(read->entries.size(), 3);
    EXPECT_EQ(read->entries[0].kind, EntryKind::Title);
    EXPECT_EQ(read->entries[1].kind, EntryKind::List);
    EXPECT_EQ(read->entries[2].kind, EntryKind::Picture);
    // The deck maker finds the picture by the path written.
    EXPECT_EQ(deckmaker::pictureInCaptureFolder(read->entries[2].picturePath, capture),
        QFileInfo(capture + QStringLiteral("rirare/rirare1.jpg")).absoluteFilePath());
    ASSERT_EQ(read->rejected.size(), 1);
    EXPECT_TRUE(read->rejected[0].picturePath.endsWith(QStringLiteral("average\\average1.PNG")));
}

TEST_F(PagewrightFolder, AnEarlierChoiceIsKeptForThePicturesThereAreNow)
{
    // The earlier file, its paths rewritten by the matrix program into another folder's form:
    // the average graph first, the title page left out, a picture that is gone.
    const QString earlier = QStringLiteral(
        "Included\r\nD:\\talks\\my risks_cap\\average\\average1.jpg,0\r\nList,9\r\nD:\\talks\\my risks_cap\\rirare\\gone.jpg,0\r\n"
        "Rejected\r\nTitle,8\r\nD:\\talks\\my risks_CAP\\rirare\\rirare1.jpg,0\r\n"
        "Text Options\r\nheader := \"Plant\"\r\nfooter := \"\"\r\nmaintitle := \"Plant risks\"\r\nsubtitle := \"Top ten\"\r\n"
        "risktitle := \"Risks\"\r\n");
    // Against the earlier file, gone.jpg is missing here and new.jpg has been added.
    const QStringList now = {QStringLiteral("average/average1.jpg"), QStringLiteral("rirare/new.jpg"),
        QStringLiteral("rirare/rirare1.jpg")};
    // Only the part after "_cap\" counts, so the foreign "D:\talks" does no harm and "_CAP" is
    // matched too.
    const std::optional<ReportChoice> c = choiceFromManager(earlier, QStringLiteral("my risks"), now);
    ASSERT_TRUE(c.has_value());
    // average1.jpg keeps its place before the list, gone.jpg is dropped, and new.jpg, found in
    // neither list, comes last.
    EXPECT_EQ(c->included,
        QList<Page>({{EntryKind::Picture, QStringLiteral("average/average1.jpg")}, {EntryKind::List, {}},
            {EntryKind::Picture, QStringLiteral("rirare/new.jpg")}}));
    // The title page is not put back among the included pages, because it was found among the
    // rejected ones.
    EXPECT_EQ(c->rejected, QList<Page>({{EntryKind::Title, {}}, {EntryKind::Picture, QStringLiteral("rirare/rirare1.jpg")}}));
    EXPECT_EQ(c->options.mainTitle, QStringLiteral("Plant risks"));
    EXPECT_EQ(c->options.footer, QString());
    EXPECT_EQ(c->options.riskTitle, QStringLiteral("Risks"));

    // No manager file: nothing to keep.
    EXPECT_FALSE(choiceFromManager(QStringLiteral("included\r\n"), QStringLiteral("my risks"), now).has_value());
}

}  // namespace
