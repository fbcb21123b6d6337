/*
 * Draws the preview chart for a table of vote kinds and opens the colour and font dialogs, saving
 * a picture of each while checking what can be checked by program. For a chart, the case's setup
 * function changes the fixture's vote, refresh() rebuilds the chart from it, and the exported
 * image and the chart's series and tools are examined. The dialog tests install a widget prompt,
 * queue a timer that acts as the user inside the modal dialog, and then check what the blocking
 * call returned.
 */
#include "columns/forms/Dialogues.h"
#include "columns/forms/tests/PreviewFixture.h"
#include "common/forms/ChooserPrompt.h"
#include "platform/chart/ChartTypes.h"
#include "platform/chart/tests/ChartStructure.h"
#include "testing/Pictures.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFontDialog>
#include <QImage>
#include <QSet>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace tallix::columns::testing {
namespace {

// Pictures of the preview for each kind of vote, written to the "columns" picture folder for a
// person to look at; the checks are structural.
struct PictureCase
{
    const char *name;
    std::function<void(formats::VoteDefinition &)> setup;
    int series = 1;  // series the preview holds
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its name
// instead of as raw bytes.
void PrintTo(const PictureCase &c, std::ostream *os)
{
    *os << c.name;
}

// Looks at every fifth pixel in both directions, so small marks can be missed and the result is a
// lower bound.
int distinctColours(const QImage &image)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 5)
        for (int x = 0; x < image.width(); x += 5)
            seen.insert(image.pixel(x, y));
    return int(seen.size());
}

class PreviewPicture
    : public PreviewFixture
    , public ::testing::WithParamInterface<PictureCase>
{
};

auto type(qint16 t)
{
    // t is captured by value because the returned function runs long after this call has ended,
    // when the test body applies it.
    return [t](formats::VoteDefinition &d) {
        d.VoteType = t;
    };
}

constexpr qint32 kTickColour = 0xFF00FF;  // magenta: no answer colour comes near it

TEST_P(PreviewPicture, DrawsTheVoteAsItsResultChartWillLook)
{
    // The case must change def before refresh(), which builds the chart from it.
    GetParam().setup(def);
    refresh();
    auto &c = chart();
    EXPECT_EQ(c.SeriesCount(), GetParam().series);
    const QImage picture = c.Export().Picture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(
        QDir(::tallix::testing::pictureFolder(QStringLiteral("columns")))
            .filePath(QStringLiteral("preview-%1.png").arg(QString::fromLatin1(GetParam().name)))));
    EXPECT_GT(distinctColours(picture), 3) << "something is drawn";

    // A text vote has no series, and the rate and historic cases set bar colours of their own, so
    // the answer colours are not looked for there. Sequence votes are skipped as well.
    if (def.VoteType != 6 && def.VoteType != 7 && def.HistoricCount == 0 && def.VoteKind != 2) {
        // Each answer colour shows (the first and fourth answers tell the bars apart).
        for (int a : {0, 3}) {
            const QColor colour = chart::toQColor(def.ChartColours[size_t(a)]);
            // Looks for pixels near the colour, not equal to it, since shading and smoothed edges
            // shift what is drawn. Answers 0 and 3 also stay clear of point 1, which the
            // correctByColour case repaints.
            EXPECT_GT(chart::testing::pixelsNear(picture, colour, 60), 20) << "answer colour " << a;
        }
    }
    if (def.TickDisplay > 0 && def.Options.CorrectAnswerStyle == 1) {
        // The correct answer is "2" and answers count from 1, so it is point 1 of the series.
        EXPECT_EQ(c.Series(0).PointColor(1), kTickColour);
        EXPECT_GT(chart::testing::pixelsNear(picture, chart::toQColor(kTickColour), 60), 20)
            << "the correct answer in the tick colour";
    }
    if (def.TickDisplay > 0 && def.Options.CorrectAnswerStyle == 0) {
        int ticks = 0;
        for (int k = 0; k < c.Tools().Count(); ++k) {
            auto &tool = c.Tools().Items(k);
            // The type is tested first so that asAnnotation() is called on annotation tools alone.
            // A tick is an active annotation whose whole text is this one character.
            if (tool.ToolType() == int(chart::ToolType::Annotation) && tool.Active()
                && tool.asAnnotation().Text() == QString(QChar(0x00FC)))
                ++ticks;
        }
        // CorrectAnswers holds one character per answer: "24" means answers 2 and 4, hence two
        // ticks.
        EXPECT_EQ(ticks, 2) << "a tick beside each correct answer";
    }
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// made of letters, digits and underscores. The name is also part of the picture's file name, so a
// repeated one would overwrite a picture.
INSTANTIATE_TEST_SUITE_P(Votes, PreviewPicture,
    ::testing::Values(PictureCase{"pie2D", type(0)}, PictureCase{"pie3D", type(1)},
        PictureCase{"donut2D", type(13)}, PictureCase{"donut3D", type(14)}, PictureCase{"column2D", type(2)},
        PictureCase{"column3D", type(3)}, PictureCase{"columnCylinder", type(9)},
        PictureCase{"columnPyramid", type(12)}, PictureCase{"bar2D", type(4)}, PictureCase{"bar3D", type(5)},
        PictureCase{"barCylinder", type(10)}, PictureCase{"barPyramid", type(11)},
        PictureCase{"text",
            [](formats::VoteDefinition &d) {
                d.VoteType = 6;
                d.TextSetCount = 1;
                d.GraphFontColour = 0x800000;
            },
            0},
        PictureCase{"rateHighlightMarker",
            [](formats::VoteDefinition &d) {
                d.VoteType = 7;
                d.RateItemCount = 6;
                d.RateBarColour = 0x00A5FF;
                d.RateHighlight = 1;
                d.RateHighlightColour = 0x0000FF;
                d.RateMarkerChar = 231;
                d.RateMarkerColour = 0x0000FF;
            }},
        PictureCase{"correctByTick",
            [](formats::VoteDefinition &d) {
                d.CorrectAnswers = QStringLiteral("24");
                d.TickDisplay = 2;
                d.TickColour = kTickColour;
                d.Options.CorrectAnswerStyle = 0;
            }},
        PictureCase{"correctByColour",
            [](formats::VoteDefinition &d) {
                d.CorrectAnswers = QStringLiteral("2");
                d.TickDisplay = 2;
                d.TickColour = kTickColour;
                d.Options.CorrectAnswerStyle = 1;
            }},
        PictureCase{"sequenceByOption4",
            [](formats::VoteDefinition &d) {
                d.VoteKind = 2;
                // The four expected series follow this count, not the five answers.
                d.SequenceIterations = 4;
                d.SequenceDisplay = 1;
            },
            4},
        PictureCase{"historicSideBySide",
            [](formats::VoteDefinition &d) {
                // Two earlier sources and the live votes make the three expected series.
                d.HistoricCount = 2;
                d.Historic.Sources = {formats::HistoricSource{{}, QStringLiteral("q1"), {}, {}, {}, 0x0000C0},
                    formats::HistoricSource{{}, QStringLiteral("q2"), {}, {}, {}, 0x00C000}};
                d.Historic.LiveVotesColour = 0xC00000;
            },
            3},
        PictureCase{"historicStacked",
            [](formats::VoteDefinition &d) {
                d.HistoricCount = 2;
                // Stacking changes the arrangement but not the count: it is still two sources and
                // the live votes.
                d.Historic.StackingOption = 1;
                d.Historic.Sources = {formats::HistoricSource{{}, QStringLiteral("q1"), {}, {}, {}, 0x0000C0},
                    formats::HistoricSource{{}, QStringLiteral("q2"), {}, {}, {}, 0x00C000}};
                d.Historic.LiveVotesColour = 0xC00000;
            },
            3}),
    [](const auto &info) { return std::string(info.param.name); });

// The colour dialog as the editor shows it: fully opened over the editor with the answer
// colours, the chart font colour and four unused boxes as its custom colours.
TEST(ColourDialogPicture, ShowsTheAnswerColoursAsCustomColours)
{
    WidgetPrompt widgets;
    setPrompt(&widgets);
    QWidget owner;
    owner.resize(733, 386);
    owner.show();
    auto def = formats::VoteDefinition();
    def.ChartColours = formats::DefaultPalette();
    def.GraphFontColour = 0x00FF00;
    QImage shot;
    // ShowColourDialog blocks in the dialog's own event loop, so the timer is queued first and
    // fires once that loop runs. Checks that need the open dialog belong in here, and reject() is
    // what lets the call return.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shot = dialog->grab().toImage();
        EXPECT_EQ(dialog->parentWidget(), &owner);
        EXPECT_EQ(chart::fromQColor(dialog->currentColor()), 0x0000FF);
        dialog->reject();
    });
    const ColourDialogResult r = ShowColourDialog(&owner, def, 0x0000FF);
    // The prompt is a local object, so it is unhooked before a failing ASSERT below can leave the
    // function and destroy it.
    setPrompt(nullptr);
    // A cancelled dialog gives colour 0, not the starting colour 0x0000FF, so callers have to look
    // at Cancelled first.
    EXPECT_EQ(r.Cancelled, -1);
    EXPECT_EQ(r.Colour, 0);
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(::tallix::testing::pictureFolder(QStringLiteral("columns")))
                              .filePath(QStringLiteral("colour-dialog.png"))));
    // Qt keeps the custom colours in static storage, so they can still be read after the dialog
    // has closed.
    EXPECT_EQ(chart::fromQColor(QColorDialog::customColor(0)), def.ChartColours[0]);
    EXPECT_EQ(chart::fromQColor(QColorDialog::customColor(10)), 0x00FF00);
    EXPECT_EQ(chart::fromQColor(QColorDialog::customColor(15)), 0xFEFEFE);
}

// The font dialog with its effects: the font list and a colour of our own beside it.
TEST(FontDialogPicture, ReturnsTheChosenFontWithItsEffectsAndKeepsTheColour)
{
    WidgetPrompt widgets;
    setPrompt(&widgets);
    QWidget owner;
    owner.resize(733, 386);
    owner.show();
    // A reference into the shared Dialogues instance: the fields set here are the dialog's
    // starting state, and ShowFont writes the chosen font back into the same fields.
    auto &fd = Dialogues::instance().FontDialog;
    fd.FontName = QStringLiteral("DejaVu Sans");
    fd.FontSize = 12;
    fd.Color = 0x0000C0;
    fd.Flags = 257;
    QImage shot;
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->findChild<QWidget *>(QStringLiteral("fontColour")), nullptr);
        // The font dialog is searched for as a child, because the modal window is a wrapper that
        // also holds the colour control.
        auto *fonts = dialog->findChild<QFontDialog *>();
        ASSERT_NE(fonts, nullptr);
        // Starting from the current font keeps the family, so the size and the strike-out are the
        // two changes to look for afterwards.
        QFont chosen = fonts->currentFont();
        chosen.setPointSize(20);
        chosen.setStrikeOut(true);
        fonts->setCurrentFont(chosen);
        // Grabbed before accept(), which closes the dialog.
        shot = dialog->grab().toImage();
        qobject_cast<QDialog *>(dialog)->accept();
    });
    const bool shown = fd.ShowFont(&owner);
    setPrompt(nullptr);
    ASSERT_TRUE(shown);
    EXPECT_EQ(fd.FontSize, 20);
    EXPECT_TRUE(fd.FontStrikethru);
    EXPECT_EQ(fd.Color, 0x0000C0);
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(::tallix::testing::pictureFolder(QStringLiteral("columns")))
                              .filePath(QStringLiteral("font-dialog.png"))));
}

}  // namespace
}  // namespace tallix::columns::testing
