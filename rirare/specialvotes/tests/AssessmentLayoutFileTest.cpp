// The layout file written beside a balance picture and read back.
#include "common/Files.h"
#include "rirare/specialvotes/AssessmentLayoutFile.h"
#include "rirare/specialvotes/ChartDisplay.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// Gives each test a fresh folder with a picture file and a filled layout. Tests change single
// fields of the layout before writing, and lines reads a written file back for counting.
class LayoutWriter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        picture = dir.filePath(QStringLiteral("face.jpeg"));
        // Plain bytes are enough: the tests expect writing to succeed beside a file that cannot be
        // decoded as an image.
        ASSERT_TRUE(writeWholeBytes(picture, QByteArray("not really a picture")));
        // width, height, left, top
        layout.boxes[AssessmentLayout::Item] = {6000, 400, 1200, 2250};
        layout.boxes[AssessmentLayout::Title] = {12000, 300, 600, 900};
        layout.boxes[AssessmentLayout::Chart] = {4800, 3000, 2400, 4500};
        layout.boxes[AssessmentLayout::Prompt] = {9600, 600, 1200, 450};
        layout.boxes[AssessmentLayout::FirstItem] = {3600, 900, 600, 3600};
        layout.boxes[AssessmentLayout::SecondItem] = {3600, 900, 7200, 3600};
        // Three texts to a row. The last three, a fraction, an empty text and a letter, are there
        // to show how the reader converts what is not a whole number.
        layout.balanceTexts = {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("4"),
            QStringLiteral("6"), QStringLiteral("2"), QStringLiteral("2.5"), QString(), QStringLiteral("x")};
        layout.balanceRows = 2;
        layout.sifterCutOff = 50;
        layout.votesCastLeft = 0.38333F;
        layout.votesCastTop = 0.9F;
    }
    QStringList lines(const QString &path) const
    {
        // The closing line break leaves one empty piece at the end of the split; dropping it makes
        // the size equal the number of lines written.
        QStringList all = readWholeFile(path).text.split(QStringLiteral("\r\n"));
        if (!all.isEmpty() && all.last().isEmpty())
            all.removeLast();
        return all;
    }

    QTemporaryDir dir;
    QString picture;
    AssessmentLayout layout;
};

// Written on a 15360 x 11520 window and read on one half as large, every box keeps its
// fractions; the boxes' texts become numbers as the reader takes them.
TEST_F(LayoutWriter, WrittenBesideThePictureAndReadBackAtAnotherSize)
{
    QString written;
    ASSERT_TRUE(writeAssessmentLayout(picture, layout, 15360, 11520, &written));
    EXPECT_EQ(written, dir.filePath(QStringLiteral("face.jtly")));
    const QStringList text = lines(written);
    // Six lines come before the balance texts at index 6, then the row count with the cut-off at
    // index 7, then one last line.
    ASSERT_EQ(text.size(), 9);
    EXPECT_EQ(text[6], QStringLiteral("\"1\",\"3\",\"1\",\"4\",\"6\",\"2\",\"2.5\",\"\",\"x\""));
    EXPECT_EQ(text[7], QStringLiteral("2,50"));

    RirareProcess process;
    AssessmentScreen &s = process.screens[1];
    s.voteKind = VoteKind::Balance;
    s.imagePath = picture;
    // Assessments count from one here, so 2 fills screens[1]. Halving the window halves each box:
    // the item width is 6000 / 15360 * 7680 = 3000, and the second item's top is 3600 / 11520 *
    // 5760 = 1800.
    ASSERT_TRUE(LoadAssessmentLayout(process, 2, 7680, 5760));
    EXPECT_NEAR(s.itemRect.width, 3000, 0.5);
    EXPECT_NEAR(s.itemRect.left, 600, 0.5);
    EXPECT_NEAR(s.itemRect.height, 200, 0.5);
    EXPECT_NEAR(s.balanceItemRects[1].top, 1800, 0.5);
    EXPECT_NEAR(s.chartRect.width, 2400, 0.5);
    // The text 2.5 is cut to 2, while the empty text and the letter become 0.
    EXPECT_EQ(s.balanceTable, (std::array<qint16, 9>{1, 3, 1, 4, 6, 2, 2, 0, 0}));
    EXPECT_EQ(s.balanceRows, 2);
    EXPECT_FLOAT_EQ(s.voteWindowLeft, 0.38333F);
    EXPECT_FLOAT_EQ(s.voteWindowTop, 0.9F);
}

TEST_F(LayoutWriter, NoRowChosenLeavesOutTheRowLineAndSavingTwiceReplaces)
{
    layout.balanceRows = 0;
    QString written;
    ASSERT_TRUE(writeAssessmentLayout(picture, layout, 15360, 11520, &written));
    EXPECT_EQ(lines(written).size(), 8);
    // Read, it keeps the row count and cut-off and takes the rest.
    RirareProcess process;
    AssessmentScreen &s = process.screens[0];
    s.voteKind = VoteKind::Balance;
    s.imagePath = picture;
    // Both values differ from the layout's 0 and 50, so the checks below can tell keeping from
    // overwriting.
    s.balanceRows = 3;
    s.sifterCutOff = 70;
    ASSERT_TRUE(LoadAssessmentLayout(process, 1, 15360, 11520));
    EXPECT_EQ(s.balanceRows, 3);
    EXPECT_EQ(s.sifterCutOff, 70);
    EXPECT_FLOAT_EQ(s.voteWindowTop, 0.9F);
    EXPECT_NEAR(s.titleRect.width, 12000, 0.5);

    // A nine-line file cut after its row line is no eight-line file.
    layout.balanceRows = 2;
    ASSERT_TRUE(writeAssessmentLayout(picture, layout, 15360, 11520, &written));
    // Without its last line the file has eight lines, as many as a valid file without a row line.
    // The reader must tell them apart by content, refuse this one and leave the screen unchanged.
    QStringList cut = lines(written);
    cut.removeLast();
    ASSERT_TRUE(writeWholeFile(written, cut.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    const AssessmentScreen before = s;
    EXPECT_FALSE(LoadAssessmentLayout(process, 1, 15360, 11520));
    EXPECT_EQ(s, before);
    layout.balanceRows = 3;
    ASSERT_TRUE(writeAssessmentLayout(picture, layout, 15360, 11520, &written));
    // Nine lines again, so the new text took the place of the cut file and was not added to it.
    EXPECT_EQ(lines(written).size(), 9);
    EXPECT_EQ(lines(written)[7], QStringLiteral("3,50"));
}

// Nothing is written without a real picture, through a link, or when the folder refuses it;
// each failure names the file.
TEST_F(LayoutWriter, RefusesWithoutAPlainPictureOrALinkedLayoutFile)
{
    EXPECT_FALSE(writeAssessmentLayout(dir.filePath(QStringLiteral("missing.png")), layout, 100, 100));
    EXPECT_FALSE(writeAssessmentLayout(QStringLiteral("ab"), layout, 100, 100));
    // A folder bearing a picture's name exists, yet it is no file to write beside.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pic.png")));
    EXPECT_FALSE(writeAssessmentLayout(dir.filePath(QStringLiteral("pic.png")), layout, 100, 100));

    const QString linkedPicture = dir.filePath(QStringLiteral("linked.png"));
    ASSERT_TRUE(QFile::link(picture, linkedPicture));
    EXPECT_FALSE(writeAssessmentLayout(linkedPicture, layout, 100, 100));

    // Here the layout file's own name is the link. Writing through it would change the file it
    // points to, so besides the refusal the target must still read "keep".
    const QString victim = dir.filePath(QStringLiteral("victim.txt"));
    ASSERT_TRUE(writeWholeFile(victim, QStringLiteral("keep")));
    ASSERT_TRUE(QFile::link(victim, dir.filePath(QStringLiteral("face.jtly"))));
    const FileResult linked = writeAssessmentLayout(picture, layout, 100, 100);
    EXPECT_FALSE(linked);
    EXPECT_TRUE(linked.error.contains(QStringLiteral("face.jtly")));
    EXPECT_EQ(readWholeFile(victim).text, QStringLiteral("keep"));
}

}  // namespace
}  // namespace tallix::rirare
