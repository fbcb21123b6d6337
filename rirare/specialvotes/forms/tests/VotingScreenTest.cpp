// The voting screen's layout from the assessment's design, and the defaults it writes back.
#include "common/Files.h"
#include "rirare/specialvotes/forms/VotingScreen.h"

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// Lays out one item on assessment 2 and lets tests alter the design before or between layouts. The
// area of 19200 by 12000 twips matches the window of 1280 by 800 pixels at 15 twips a pixel, that
// is 96 dpi.
class VotingLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(1280, 800);
        RiskItem item;
        item.text = QStringLiteral("Supplier & partner fails");
        item.identifierIndex = 1;
        // The item under test sits at index 1 behind a blank one, so a layout that took the wrong
        // index would show an empty text.
        process.items = {RiskItem{}, item};
        process.assessmentNames[2] = QStringLiteral("Impact");
        process.scaleTexts[2] = {QStringLiteral("Low"), QStringLiteral("Some"), QStringLiteral("Mid"),
            QStringLiteral("High"), QStringLiteral("Severe")};
        AssessmentScreen &s = process.screens[2];
        s.showTitle = true;
        s.showScale = true;
        // Width 9600, height 0, left 1200, top 300. The title and scale get no rectangles here,
        // which leaves their places to the layout's defaults.
        s.itemRect = {9600, 0, 1200, 300};
        s.itemFont = {QStringLiteral("Arial"), 20};
        s.titleFont = {QStringLiteral("Arial"), 16};
    }

    void layout(int a = 2) { LayoutVotingScreen(process, 1, a, screen, QSize(19200, 12000)); }

    QWidget window;
    // Declared after window because it is built from its address; members are destroyed in reverse
    // order, so it also goes first.
    VotingScreen screen{&window};
    RirareProcess process;
};

TEST_F(VotingLayout, DefaultPlacesStackTitleAndScaleUnderTheItem)
{
    layout();
    const QRect risk = screen.lbl_Risk->geometry();
    EXPECT_EQ(screen.lbl_Risk->text(), QStringLiteral("Supplier & partner fails"));
    // The rectangle's third value is the left edge: 1200 twips are 80 pixels at 96 dpi.
    EXPECT_EQ(risk.x(), twipsToPixels(1200, &window));
    const QRect title = screen.lbl_Assessment->geometry();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. The gap of 150 twips is
    // 10 pixels at 96 dpi.
    EXPECT_EQ(title.y(), risk.bottom() + 1 + twipsToPixels(150, &window, true));
    EXPECT_EQ(title.x(), risk.x());
    EXPECT_EQ(title.width(), risk.width());
    // The title's default place is not stored.
    EXPECT_EQ(process.screens[2].titleRect, ScreenRect{});

    ASSERT_EQ(screen.lbl_Criteria.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(screen.lbl_Criteria[i]->text().startsWith(QString::number(i + 1) + QStringLiteral(". ")));
        EXPECT_TRUE(screen.lbl_Criteria[i]->isVisibleTo(&window));
        // Unlike the title's place, the default boxes of the scale texts are written back to the
        // design.
        EXPECT_NE(process.screens[2].optionRects[size_t(i)], ScreenRect{});
        if (i > 0) {
            EXPECT_GT(screen.lbl_Criteria[i]->y(), screen.lbl_Criteria[i - 1]->geometry().bottom());
        }
    }
    EXPECT_EQ(screen.lbl_Criteria[4]->text(), QStringLiteral("5. Severe"));
    EXPECT_EQ(process.screens[2].scaleFont.name, QStringLiteral("Arial"));
    // The fixture sets no scale font, so the name and size here are defaults the layout stored.
    EXPECT_EQ(process.screens[2].scaleFont.size, 14);
    // The two fields carry the indexes passed to the layout: assessment 2 and item 1.
    EXPECT_EQ(screen.txt_AssNum->text(), QStringLiteral("2"));
    EXPECT_EQ(screen.txt_RiskNum->text(), QStringLiteral("1"));

    // A second layout keeps the stored boxes and makes the labels again.
    const auto boxes = process.screens[2].optionRects;
    layout();
    EXPECT_EQ(process.screens[2].optionRects, boxes);
    EXPECT_EQ(screen.lbl_Criteria.size(), 5);
}

TEST_F(VotingLayout, ItemFontComesFromTheListGridWithTheZoomAndIdentifierShows)
{
    // A blank item font is what makes the layout turn to the grid's font; the fixture's Arial 20
    // would otherwise hide the fallback.
    process.screens[2].itemFont = FontSpec{};
    process.listGridFont = {QStringLiteral("DejaVu Sans"), 10, true};
    process.listGridFixedColour = 0x0000ff;
    process.textZoom[0] = 4;
    process.showItemIdentifier = true;
    layout();
    const FontSpec &f = process.screens[2].itemFont;
    EXPECT_EQ(f.name, QStringLiteral("DejaVu Sans"));
    EXPECT_DOUBLE_EQ(f.size, 20);
    EXPECT_TRUE(f.bold);
    EXPECT_EQ(f.colour, 0x0000ff);
    // The prefix follows from identifierIndex 1, which is written as B.
    EXPECT_EQ(screen.lbl_Risk->text(), QStringLiteral("B: Supplier & partner fails"));
}

TEST_F(VotingLayout, ATitleWithoutASizeShowsAtTheSizeOfANewScreensTitle)
{
    // An older or damaged design: the title's font has a name and no size.
    process.screens[2].titleFont = {QStringLiteral("Arial"), 0};
    // The label starts at 7 points, so the expected 16 cannot simply be left over from before the
    // layout.
    screen.lbl_Assessment->setFont(QFont(QStringLiteral("Arial"), 7));
    layout();
    EXPECT_DOUBLE_EQ(screen.lbl_Assessment->font().pointSizeF(), 16);
    // The design keeps what it held.
    EXPECT_DOUBLE_EQ(process.screens[2].titleFont.size, 0);
}

TEST_F(VotingLayout, PictureIsReadOnceAndAMissingOneLeavesATinyEmptyBox)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bg.png"));
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(path));
    process.screens[2].imagePath = path;
    layout();
    EXPECT_EQ(screen.bgndTag, path);
    EXPECT_EQ(screen.bgndImage->size(), QSize(200, 100));
    const QPoint at = screen.bgndImage->pos();
    // The picture is shifted by hand so that a second layout which placed it again would be
    // noticed, not only one which read the file again.
    screen.bgndImage->move(at + QPoint(5, 5));
    layout();
    EXPECT_EQ(screen.pictureLoads, 1);
    EXPECT_EQ(screen.bgndImage->pos(), at + QPoint(5, 5));

    process.screens[2].imagePath = dir.filePath(QStringLiteral("gone.png"));
    layout();
    // The tag is cleared as well as the picture, so the failed path is not remembered as loaded.
    EXPECT_TRUE(screen.bgndTag.isEmpty());
    EXPECT_EQ(screen.bgndImage->size(), QSize(1, 1));
}

TEST_F(VotingLayout, ManyPointsStackPastTheTenthAndAnUnknownAssessmentHasOneLabel)
{
    // Twelve texts on top of the fixture's five make 17, well past ten.
    for (int i = 0; i < 12; ++i)
        process.scaleTexts[2] << QStringLiteral("extra");
    layout();
    ASSERT_EQ(screen.lbl_Criteria.size(), 17);
    EXPECT_GT(screen.lbl_Criteria[12]->y(), screen.lbl_Criteria[11]->y());
    EXPECT_GT(screen.lbl_Criteria[16]->y(), screen.lbl_Criteria[15]->y());

    process.assessmentNames[9] = QStringLiteral("Tenth");
    // Assessment 9 has a name and a visible scale but no scale texts. The list must shrink from 17
    // labels to one rather than keep those of the layout before.
    process.screens[9].showScale = true;
    layout(9);
    // No scale caption is written for it: the first label keeps its text.
    EXPECT_EQ(screen.lbl_Criteria.size(), 1);
    EXPECT_EQ(screen.lbl_Criteria[0]->text(), QStringLiteral("1. Low"));
    EXPECT_EQ(screen.lbl_Assessment->text(), QStringLiteral("Tenth"));
}

}  // namespace
}  // namespace tallix::rirare
