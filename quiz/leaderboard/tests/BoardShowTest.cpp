// The board over slidehost's running show: shown, laid out in the editor and pasted into a
// slide. Pictures for a person to look at go under the build folder (pictures/leaderboard),
// each with a structural check.
#include "common/Files.h"
#include "platform/desk/Cursor.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "quiz/leaderboard/FrmTChartDisplay.h"
#include "quiz/leaderboard/FrmTChartSetup.h"
#include "quiz/leaderboard/tests/BoardOverShowFixture.h"
#include "quiz/leaderboard/tests/BoardTestSupport.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"
#include "vote/tests/SuiteProcesses.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace tallix::leaderboard {
namespace {

using namespace testing;

using tallix::testing::changedShare;

// Takes the fixture's defaults: each test starts with the demo presentation showing slide 1, and
// slide and showRect already filled.
class BoardOverShow : public BoardOverShowFixture
{ };

// Shows the same three rows in four layouts and compares each board, drawn over the slide picture,
// with the bare slide. A text that is on must change its box; one that is off must leave the slide
// as it was.
TEST_F(BoardOverShow, BoardPictures)
{
    // Keypad rows: both texts active, and no bar value, label or colour.
    const QList<BoardRow> ranked{{QStringLiteral("Ann Smith"), QStringLiteral("12"), true, true, {}, {}, {}},
        {QStringLiteral("Keypad 7"), QStringLiteral("9"), true, true, {}, {}, {}},
        {QStringLiteral("Bob"), QStringLiteral("4"), true, true, {}, {}, {}}};
    enum class Kind { Scores, Hidden, Around, Grid };
    const struct
    {
        const char *name;
        Kind kind;
    } pictures[] = {{"board-names-and-scores", Kind::Scores}, {"board-scores-hidden", Kind::Hidden},
        {"board-texts-around-score", Kind::Around}, {"board-default-grid", Kind::Grid}};
    for (const auto &pic : pictures) {
        SCOPED_TRACE(pic.name);
        BoardLayout layout = boardLayout(3);
        layout.boardFontBold = true;
        // The fractions are width, height, left and top. On the 800 x 600 show they give 560 x 360
        // pixels at 120, 120, the frame expected below.
        layout.displayArea = DisplayArea{0.7f, 0.6f, 0.15f, 0.2f};
        QList<BoardRow> rows = ranked;
        // The Grid picture leaves its rows without a place, so the texts fall back to the default
        // columns and rows. The others start their rows at 0.1, 0.38 and 0.66 of the board's
        // height.
        if (pic.kind != Kind::Grid)
            for (int r = 0; r < 3; ++r)
                layout.rowTextLayout[r] = {{0.05, 0.1 + 0.28 * r}, {0.7, 0.1 + 0.28 * r}};
        if (pic.kind == Kind::Hidden)
            layout.showScores = 0;
        // The board writes a row's score as it is given. The layout's two texts only go round
        // placeholders, so the test has to put them round the real scores itself.
        if (pic.kind == Kind::Around) {
            layout.textToAdd[0] = QStringLiteral("Score: ");
            layout.textToAdd[1] = QStringLiteral(" pts");
            for (auto &row : rows)
                row.score = layout.textToAdd[0] + *row.score + layout.textToAdd[1];
        }
        int stays = 0;
        // Counts only the endings that ask to stay; Escape at the end of each pass must bring
        // exactly one.
        BoardHooks hooks;
        hooks.endQuiz = [&](bool stay) { stays += stay ? 1 : 0; };
        QPointer<FrmTChartDisplay> w = DisplayLeaderboard(layout, rows, hooks);
        ASSERT_TRUE(w);
        ASSERT_TRUE(waitUntil([&] { return w->isVisible(); }, 5000));
        EXPECT_EQ(w->frameGeometry(), QRect(120, 120, 560, 360));
        const QImage picture = overSlide(*w);
        picture.save(::tallix::testing::pictureFolder(QStringLiteral("leaderboard")) + QLatin1Char('/')
            + QString::fromLatin1(pic.name) + QStringLiteral(".png"));

        // Around the texts the board shows the slide itself; the drawn texts change it.
        EXPECT_LT(changedShare(picture, slide, onSlide(*w, QRect(200, 5, 100, 20))), 0.02);
        // Three rows with two texts each make six tools. The gap between the two limits, 0.03 and
        // 0.02, keeps a faint text from passing as either drawn or hidden.
        for (int i = 0; i < 6; ++i) {
            auto &t = tool(*w, i);
            const QRect box = t.Shape().ShapeBounds().rect();
            const double changed = changedShare(picture, slide, onSlide(*w, box));
            if (t.Active())
                EXPECT_GT(changed, 0.03) << i;
            else
                EXPECT_LT(changed, 0.02) << i;
        }
        EXPECT_EQ(tool(*w, 0).Text(), QStringLiteral("Ann Smith"));
        EXPECT_EQ(tool(*w, 1).Active(), pic.kind != Kind::Hidden);
        if (pic.kind == Kind::Around) {
            EXPECT_EQ(tool(*w, 1).Text(), QStringLiteral("Score: 12 pts"));
        }
        // Tool 3 is the score of row 1, one column of 300 pixels in; tool 4 is the name of row 2,
        // two rows of 60 pixels down. In the placed layouts tool 2, the name of row 1, stands at
        // 0.38 of 360, which rounds to 137.
        if (pic.kind == Kind::Grid) {
            EXPECT_EQ(tool(*w, 3).Shape().Left(), 300);
            EXPECT_EQ(tool(*w, 4).Shape().Top(), 120);
        } else {
            EXPECT_EQ(tool(*w, 2).Shape().Top(), qRound(360 * 0.38));
        }
        QTest::keyClick(&w->TChart(0), Qt::Key_Escape);
        EXPECT_EQ(stays, 1);
        // Each pass removes its own window, so the next board is not drawn with this one still
        // standing. If the window has already gone, the pointer is null and the delete does
        // nothing.
        delete w.data();
    }
}

// The show itself keeps running; only the function that takes its picture is replaced. Without a
// picture the user is told, no window is returned, and the quiz is still ended once.
TEST_F(BoardOverShow, NoShowNoBoard)
{
    tallix::testing::ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("No Slideshow Running, quitting"));
    auto &side = showSide();
    // The replaced function belongs to an object that outlives this test. It is put back at the
    // end, because SetUp waits for a picture from it and would time out without one.
    const auto grab = side.grabShow;
    side.grabShow = [] { return QImage(); };
    int ended = 0;
    BoardHooks hooks;
    hooks.endQuiz = [&](bool) { ++ended; };
    EXPECT_EQ(DisplayLeaderboard(boardLayout(2), {}, hooks), nullptr);
    EXPECT_EQ(ended, 1);
    side.grabShow = grab;
}

// Takes the layout editor through one session with team bars: open, select two texts, distribute
// the rows over two columns, close and save. Each step is compared with the picture taken before
// it or with the slide behind.
TEST_F(BoardOverShow, EditorPictures)
{
    tallix::testing::ScopedPrompt prompt;
    BoardLayout layout = boardLayout(4);
    layout.resultsDisplay = ResultsDisplay::Graph;
    layout.scoresDisplay = ScoresDisplay::Percentage;
    layout.barColour = QColor(220, 60, 40);
    // On the 800 x 600 show this asks for a window of 640 x 480 at 80, 60.
    layout.displayArea = DisplayArea{0.8f, 0.8f, 0.1f, 0.1f};
    for (int r = 0; r < 4; ++r)
        layout.rowTextLayout[r] = {{0.03, 0.05 + 0.22 * r}, {0.45, 0.05 + 0.22 * r}};
    // Stays empty until the editor hands back its layout, so the check after closing also proves
    // that the hook was called.
    std::optional<BoardLayout> saved;
    int openerShown = 0;
    BoardHooks hooks;
    hooks.layoutSaved = [&](const BoardLayout &l) { saved = l; };
    hooks.showOpener = [&] { ++openerShown; };
    QWidget opener;
    opener.show();
    BoardRun run;
    run.rows = RowKind::Teams;
    QPointer<FrmTChartSetup> editor = OpenLayoutEditor(opener, layout, hooks, 2, run);
    ASSERT_TRUE(editor);
    EXPECT_FALSE(opener.isVisible());
    ASSERT_TRUE(waitUntil([&] { return editor->isVisible(); }, 5000));
    // The show restarted on slide 2: take its picture again for the comparisons.
    slide = showSide().grabShow();
    // Returns the composed picture as well as saving it, since later steps compare against it. It
    // reads slide at each call and so uses the picture of slide 2 taken just above.
    const auto save = [&](const char *name) {
        const QImage picture = overSlide(*editor);
        picture.save(::tallix::testing::pictureFolder(QStringLiteral("leaderboard")) + QLatin1Char('/')
            + QString::fromLatin1(name) + QStringLiteral(".png"));
        return picture;
    };

    const QImage bars = save("editor-team-rows-sample-bars");
    // Where nothing of the board stands, the editor shows the slide behind it (here a list item).
    EXPECT_LT(changedShare(bars, slide, onSlide(*editor, QRect(10, 195, 80, 25))), 0.02);
    // Guards the check before it: if the slide were plain white at that spot, an editor showing
    // nothing at all would pass too. The same area must therefore differ from white.
    QImage blank(slide.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_GT(changedShare(slide, blank, onSlide(*editor, QRect(10, 195, 80, 25))), 0.05);
    // Chart k belongs to row k - 1. The editor writes no ranked rows, so each bar still carries
    // its sample label, 1% to 4%.
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        auto &c = editor->TChart(k);
        EXPECT_TRUE(c.Visible());
        EXPECT_EQ(c.Series(0).PointLabel(0), QString::number(k) + QLatin1Char('%'));
        EXPECT_GT(changedShare(bars, slide, onSlide(*editor, c.geometry())), 0.05);
        // Each bar stands where its score text was placed.
        EXPECT_EQ(c.x(), qRound(boardSize(*editor, true).width() * 0.45));
    }
    EXPECT_EQ(tool(*editor, 2).Text(), QStringLiteral("2nd Team"));

    // Tools 0 and 2 are the names of the first two rows. The second press must add to the
    // selection and not replace it, as the check on both shows.
    for (int i : {0, 2}) {
        const QPoint at = tool(*editor, i).Shape().ShapeBounds().rect().center();
        editor->TChart_MouseDown(2, 0, at.x(), at.y());
    }
    // Draws the selection frames before the window is grabbed.
    editor->TChart(0).Repaint();
    const QImage selected = save("editor-two-texts-selected");
    EXPECT_TRUE(editor->isSelected(0) && editor->isSelected(2) && !editor->isSelected(4));
    // The selected texts are framed: their top edges change, the others' do not.
    const auto topEdge = [&](int i) {
        // A strip one pixel high along the top of the text's box. Leaving off 8 pixels at each end
        // keeps the corners out, so a box 100 wide is compared over 84.
        const QRect box = tool(*editor, i).Shape().ShapeBounds().rect();
        return onSlide(*editor, QRect(box.left() + 8, box.top(), box.width() - 16, 1));
    };
    // Compared with the editor's own earlier picture and not with the slide, so the texts
    // themselves cancel out and only the frames count.
    EXPECT_GT(changedShare(selected, bars, topEdge(0)), 0.2);
    EXPECT_GT(changedShare(selected, bars, topEdge(2)), 0.2);
    EXPECT_LT(changedShare(selected, bars, topEdge(4)), 0.02);

    // The answer must be waiting before the click, which asks for the number of columns while it
    // runs.
    prompt.answerInput(QStringLiteral("2"));
    editor->menuDistribute_Click();
    editor->TChart(0).Repaint();
    save("editor-auto-distribute-2-columns");
    // 4 rows in 2 columns: rows 0 and 1 in the first, rows 2 and 3 in the second.
    EXPECT_EQ(tool(*editor, 0).Shape().Left(), 0);
    EXPECT_EQ(tool(*editor, 2).Shape().Left(), 0);
    // Tool 4 is the name of row 2, the first in the second column, and tool 3 the score of row 1
    // in the first. The second column must begin to the right of where that score begins.
    EXPECT_GT(tool(*editor, 4).Shape().Left(), tool(*editor, 3).Shape().Left());
    // Rows 2 and 3 stand level with rows 0 and 1, so both columns use the same lines.
    EXPECT_EQ(tool(*editor, 4).Shape().Top(), tool(*editor, 0).Shape().Top());
    EXPECT_EQ(tool(*editor, 6).Shape().Top(), tool(*editor, 2).Shape().Top());
    // The first line starts at the top; a name lower than its bar comes down to stand level
    // with it (how far depends on the font's height), the bar at the window's top.
    for (int row : {0, 2}) {
        SCOPED_TRACE(row);
        const QRect name = tool(*editor, 2 * row).Shape().ShapeBounds().rect();
        const QRect bar = editor->TChart(row + 1).geometry();
        // With a bar 30 high and a name 20 high the name may start at 5 at most, plus one pixel
        // for rounding. A name taller than its bar must start at the top.
        EXPECT_LE(tool(*editor, 2 * row).Shape().Top(), std::max(0, bar.height() / 2 - name.height() / 2) + 1);
        EXPECT_GE(bar.top(), 0);
        EXPECT_LE(std::abs(name.center().y() - bar.center().y()), 2);
    }

    // Closing is what saves the layout and brings the opener back, so the checks on both hooks
    // come after it.
    editor->close();
    ASSERT_TRUE(saved);
    EXPECT_EQ(openerShown, 1);
    // The window was not moved, so the saved area must be the one it was opened with. The
    // tolerance of 0.02 is 16 pixels of the show's width.
    EXPECT_NEAR(saved->displayArea.left, 0.1, 0.02);
    EXPECT_NEAR(saved->displayArea.width, 0.8, 0.02);
    // The show edit has ended.
    EXPECT_TRUE(waitUntil(
        [] { return !desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*")).has_value(); }, 10000, 50));
}

// Inserts a board into slide 2 twice, checks the marker files and the picture's place, then looks
// at the running show to see that the picture really appears there and nowhere above it.
TEST_F(BoardOverShow, InsertPastesTheBoardOntoItsSlide)
{
    const QString install = installFolder();
    BoardLayout layout = boardLayout(3);
    layout.displayArea = DisplayArea{0.8f, 0.5f, 0.1f, 0.1f};
    for (int r = 0; r < 3; ++r)
        layout.rowTextLayout[r] = {{0.05, 0.1 + 0.28 * r}, {0.7, 0.1 + 0.28 * r}};
    // Two ranked rows for a board of three: a list shorter than the board must be accepted.
    const QList<BoardRow> ranked{{QStringLiteral("Ann Smith"), QStringLiteral("12"), true, true, {}, {}, {}},
        {QStringLiteral("Keypad 7"), QStringLiteral("9"), true, true, {}, {}, {}}};
    // Sets up what the insert has to undo: the active marker must be gone afterwards, and the
    // disabled PowerPoint window must be enabled again.
    createMarker(joinPath(install, kActiveMarker), QStringLiteral("Blah"));
    showSide().enablePowerPoint(false);

    const InsertResult first = InsertLeaderboard(layout, ranked, QStringLiteral("2"), install);
    EXPECT_TRUE(first.ok) << first.reason.toStdString();
    EXPECT_EQ(readMarker(joinPath(install, kInsertMarker)), QStringLiteral("\"Quiz insert complete\"\r\n"));
    EXPECT_FALSE(fileExists(joinPath(install, kActiveMarker)));
    const auto frame = desk::findWindowLike(QStringLiteral("*Microsoft*PowerPoint*"));
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->enabled);

    ppt::Application app = ppt::Application::attach();
    ASSERT_TRUE(app.isAttached());
    const ppt::Slide two = app.ActivePresentation().Slides().Item(2);
    // Counted after the first insert, so an unchanged count after the second proves that the old
    // picture was replaced and not joined by another.
    const int shapes = two.Shapes().Count();
    const ppt::Shape picture = two.Shapes().Item(QStringLiteral("tallix chart 1A"));
    ASSERT_TRUE(picture.isValid());
    // The display area's fractions are single precision.
    EXPECT_NEAR(picture.Left(), 72, 0.01);
    // The area is 576 x 270 points on the 720 x 540 slide. The picture is expected 20 points wider
    // and 8 points higher than that, with its left and top unchanged.
    EXPECT_NEAR(picture.Top(), 54, 0.01);
    EXPECT_NEAR(picture.Width(), 596, 0.01);
    EXPECT_NEAR(picture.Height(), 278, 0.01);
    EXPECT_EQ(picture.Type(), 13);
    EXPECT_EQ(picture.Visible(), -1);

    // Again onto the same slide: the new picture replaces the old.
    EXPECT_TRUE(InsertLeaderboard(layout, ranked, QStringLiteral("2"), install).ok);
    EXPECT_EQ(two.Shapes().Count(), shapes);
    EXPECT_TRUE(two.Shapes().Item(QStringLiteral("tallix chart 1A")).isValid());

    // The slide as slidehost shows it.
    const QImage before = slide;
    // The show still stands on slide 1, whose picture is kept in before. Waiting for a change of
    // more than 0.01 makes sure the next picture is of slide 2.
    ASSERT_TRUE(app.SlideShowWindows().Item(1).View().GotoSlide(2));
    QImage after;
    ASSERT_TRUE(waitUntil(
        [&] {
            after = showSide().grabShow();
            return !after.isNull() && changedShare(after, before, QRect(QPoint(0, 0), after.size())) > 0.01;
        },
        10000, 100));
    after.save(::tallix::testing::pictureFolder(QStringLiteral("leaderboard"))
        + QStringLiteral("/slide-after-insert.png"));
    // The board's first text lands in the picture's rectangle on the slide (800 x 600 show of a
    // 720 x 540 slide): compare with the plain slide 2 picture drawn without the board.
    const QRect area(qRound(72 / 720.0 * 800), qRound(54 / 540.0 * 600), qRound(596 / 720.0 * 800),
        qRound(278 / 540.0 * 600));
    // The area is 662 x 309 pixels at 80, 60. Deleting the picture gives the bare slide to compare
    // with, so a difference inside the area can come only from the board.
    two.Shapes().Item(QStringLiteral("tallix chart 1A")).Delete();
    QImage plain;
    ASSERT_TRUE(waitUntil(
        [&] {
            plain = showSide().grabShow();
            return !plain.isNull() && changedShare(plain, after, area) > 0.005;
        },
        10000, 100));
    EXPECT_GT(changedShare(plain, after, area), 0.005);
    // The strip above the picture, 58 pixels high, must stay the same: the insert changes nothing
    // outside its own rectangle.
    EXPECT_LT(changedShare(plain, after, QRect(0, 0, 800, area.top() - 2)), 0.01);
}

// Inserts a team board whose bars become pictures of their own, and checks that each keeps its
// place and size relative to the board: with a show, without one, and after a place has lost its
// team.
TEST_F(BoardOverShow, InsertPastesTeamChartsAtTheirShareOfTheBoard)
{
    const QString install = installFolder();
    BoardLayout layout = boardLayout(3);
    layout.resultsDisplay = ResultsDisplay::Graph;
    layout.scoresDisplay = ScoresDisplay::Total;
    layout.displayArea = DisplayArea{0.5f, 0.5f, 0.25f, 0.25f};
    for (int r = 0; r < 3; ++r)
        layout.rowTextLayout[r] = {{0.05, 0.1 + 0.3 * r}, {0.5, 0.1 + 0.3 * r}};
    // Sizes in twips: 1500 x 450 becomes 100 x 30 pixels at 15 twips per pixel.
    layout.rowChartSize = {QSizeF(1500, 450), QSizeF(1500, 450), QSizeF(1500, 450)};
    QList<BoardRow> ranked{{QStringLiteral("Reds"), {}, true, true, 12.0, {}, QColor(Qt::red)},
        {QStringLiteral("Blues"), {}, true, true, 6.0, {}, QColor(Qt::red)},
        {QStringLiteral("Greens"), {}, true, true, 3.0, {}, QColor(Qt::red)}};
    BoardRun run;
    run.rows = RowKind::Teams;
    run.insertCompleted = QStringLiteral("Team Quiz Insert completed");
    // Without the margin the picture is exactly the display area, unlike the keypad board's, which
    // comes out 20 points wider and 8 higher.
    run.slideMargin = false;
    ASSERT_TRUE(InsertLeaderboard(layout, ranked, QStringLiteral("2"), install, run).ok);
    EXPECT_EQ(readMarker(joinPath(install, kInsertMarker)), QStringLiteral("\"Team Quiz Insert completed\"\r\n"));

    const ppt::Slide two = ppt::Application::attach().ActivePresentation().Slides().Item(2);
    // A 720 x 540 slide: the team board's picture is its display area, 360 x 270 points at 180,
    // 135; the 800 x 600 show gives 10 pixels to 9 points, so a chart of 100 x 30 pixels is 90 x
    // 27 points, where its texts stand in the board.
    const ppt::Shape board = two.Shapes().Item(QStringLiteral("tallix chart 1A"));
    ASSERT_TRUE(board.isValid());
    EXPECT_NEAR(board.Left(), 180, 0.5);
    EXPECT_NEAR(board.Top(), 135, 0.5);
    EXPECT_NEAR(board.Width(), 360, 0.5);
    EXPECT_NEAR(board.Height(), 270, 0.5);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Number and letter go up together: the board is 1A, so the three bars are 2B, 3C and 4D.
        const ppt::Shape chart = two.Shapes().Item(QStringLiteral("tallix chart %1%2").arg(k + 2).arg(QChar(u'B' + k)));
        ASSERT_TRUE(chart.isValid());
        EXPECT_NEAR(chart.Left(), 180 + 360 * 0.5, 1);
        // The tops come to 162, 243 and 324 points: the board's top of 135 plus 0.1, 0.4 and 0.7
        // of its 270.
        EXPECT_NEAR(chart.Top(), 135 + 270 * (0.1 + 0.3 * k), 1);
        EXPECT_NEAR(chart.Width(), 90, 1);
        EXPECT_NEAR(chart.Height(), 27, 1);
    }

    // Without a show (the presentation in its editing view) the board is drawn as a show of the
    // slide on the screen would have it: each chart keeps its shape, within the board.
    const auto showRect = showSide().showRect;
    // An empty rectangle stands for no running show. The real function is put back right after the
    // insert, because the inserts that follow need the show's size again.
    showSide().showRect = [] { return QRect(); };
    ASSERT_TRUE(InsertLeaderboard(layout, ranked, QStringLiteral("2"), install, run).ok);
    showSide().showRect = showRect;
    const ppt::Shape first = two.Shapes().Item(QStringLiteral("tallix chart 2B"));
    // Only the shape and the right edge are checked, since without a show no pixel size is given
    // to compare with. The ratio of 100 to 30 may be off by 3 percent.
    EXPECT_NEAR(first.Width() / first.Height(), 100.0 / 30.0, 100.0 / 30.0 * 0.03);
    EXPECT_LE(first.Left() + first.Width(), 180 + 360 + 1);

    // Again, with the third place taken by no team: its earlier picture goes and none comes.
    ranked[2].barValue.reset();
    ASSERT_TRUE(InsertLeaderboard(layout, ranked, QStringLiteral("2"), install, run).ok);
    EXPECT_TRUE(two.Shapes().Item(QStringLiteral("tallix chart 3C")).isValid());
    // Only the picture of the place without a bar goes; the one for the second place is still
    // there.
    EXPECT_FALSE(two.Shapes().Item(QStringLiteral("tallix chart 4D")).isValid());
    // A failure in the program's own words.
    run.insertFailed = QStringLiteral("Team quiz insert failed: ");
    EXPECT_FALSE(InsertLeaderboard(layout, ranked, QStringLiteral("x"), install, run).ok);
    // The message is written as one quoted field, so the quotes round the x are doubled inside it.
    EXPECT_EQ(readMarker(joinPath(install, kInsertMarker)),
        QStringLiteral("\"Team quiz insert failed: \"\"x\"\" is not a slide number\"\r\n"));
}

// A field that is no whole number from 1 up and a number past the last slide are refused with
// different messages. Either way the marker is written, PowerPoint is enabled again and the slide
// keeps its shapes.
TEST_F(BoardOverShow, InsertRefusesABadSlideAndSaysSo)
{
    const QString install = installFolder();
    const struct
    {
        const char *field;
        const char *marker;
    } cases[] = {{"9", "\"Quiz insert failed: the presentation has no slide 9\"\r\n"},
        {"0", "\"Quiz insert failed: \"\"0\"\" is not a slide number\"\r\n"},
        {"2.5", "\"Quiz insert failed: \"\"2.5\"\" is not a slide number\"\r\n"},
        {"two", "\"Quiz insert failed: \"\"two\"\" is not a slide number\"\r\n"}};
    ppt::Application app = ppt::Application::attach();
    const int before = app.ActivePresentation().Slides().Item(2).Shapes().Count();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        // Disabled again for each case, so that finding the window enabled afterwards proves this
        // refusal restored it and not an earlier one.
        showSide().enablePowerPoint(false);
        const InsertResult r = InsertLeaderboard(boardLayout(2), {}, QString::fromLatin1(c.field), install);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(readMarker(joinPath(install, kInsertMarker)), QString::fromLatin1(c.marker));
        const auto frame = desk::findWindowLike(QStringLiteral("*Microsoft*PowerPoint*"));
        ASSERT_TRUE(frame);
        EXPECT_TRUE(frame->enabled);
    }
    // Compared once after all the cases: none of them may have left a picture on slide 2.
    EXPECT_EQ(app.ActivePresentation().Slides().Item(2).Shapes().Count(), before);
}

}  // namespace
}  // namespace tallix::leaderboard
