// The team leader board over slidehost's running show of the team sample, scored from the
// sample's votes: texts (average, percentage, total, places no team took) and bars, and the team
// layout editor with charts selected. Pictures for a person to look at go under the build folder
// (pictures/team), each with a structural check.
#include "team/forms/TeamBoard.h"
#include "common/Files.h"
#include "common/forms/PowerPointWindows.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "quiz/leaderboard/BoardShow.h"
#include "quiz/leaderboard/FrmTChartDisplay.h"
#include "quiz/leaderboard/FrmTChartSetup.h"
#include "quiz/leaderboard/tests/BoardOverShowFixture.h"
#include "team/forms/FrmCalculating.h"
#include "team/forms/Team.h"
#include "team/tests/TeamTestSetups.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

namespace tallix::team {
namespace {

using tallix::testing::changedShare;
using namespace leaderboard;

constexpr int kBoardSlide = 5;

// A test takes its settings from sample(), alters them, lets score() fill in the teams and count
// the votes, and hands the same settings with the score to showBoard(). The picture that comes
// back is compared area by area with `slide`, the show without a board. The editor test does
// without the scoring.
class TeamBoardOverShow : public leaderboard::testing::BoardOverShowFixture
{
protected:
    TeamBoardOverShow()
        : BoardOverShowFixture(QStringLiteral("team"), QStringLiteral("team.ppt"), kBoardSlide)
    { }

    // The sample's set-up with `shown` places laid out in two columns over most of the show.
    TeamQuizSettings sample(int shown)
    {
        TeamQuizSettings s;
        EXPECT_TRUE(LoadTeamQuizSetup(suite.talk.path() + QStringLiteral("/team.tqz"), s).found);
        s.TeamsShown = qint16(shown);
        ResetTeamLayoutArrays(s);
        // Names start at 0.04 and scores at 0.5 of the width, with rows 0.18 apart: of five places
        // the last stands at 0.06 + 0.18 x 4 = 0.78. The loop writes up to TextPositions[shown -
        // 1], so the count is set and the arrays are reset before it.
        for (int r = 0; r < shown; ++r)
            s.TextPositions[r] = {{0.04, 0.06 + 0.18 * r}, {0.5, 0.06 + 0.18 * r}};
        s.Area = {0.7f, 0.75f, 0.15f, 0.12f};
        s.FontSize = 20;
        s.FontBold = true;
        s.FontColour = 0x00602010;
        return s;
    }
    TeamScore score(TeamQuizSettings &s)
    {
        // AssignTeams writes the teams into `s`, which is why it comes by reference. ScoreTeams
        // and later TeamBoardRows get the same settings, so a scored board needs this call first.
        AssignTeams(suite.talk.path(), s);
        return ScoreTeams(suite.talk.path(), s, LoadTeamVotes(suite.talk.path(), s.QuizVotes));
    }

    // The board of the scored set-up over the show, once it shows; its picture is saved.
    QPointer<FrmTChartDisplay> showBoard(const TeamQuizSettings &s, const TeamScore &scored, const char *name,
        QImage &picture)
    {
        QPointer<FrmTChartDisplay> w
            = DisplayLeaderboard(TeamBoardLayout(s), TeamBoardRows(scored, s), BoardHooks{}, BoardRun{RowKind::Teams});
        // The result is null when no window came or it was not visible within 5 seconds; `picture`
        // is then left as it was. A QPointer also turns null when its window is deleted.
        if (!w || !waitUntil([&] { return w->isVisible(); }, 5000))
            return nullptr;
        picture = overSlide(*w);
        picture.save(picturePath(name));
        return w;
    }
    static QString picturePath(const char *name)
    {
        return tallix::testing::pictureFolder(QStringLiteral("team")) + QLatin1Char('/') + QLatin1String(name)
            + QStringLiteral(".png");
    }
    // Chart 0 carries the texts in pairs: for place r, counted from 0, item 2r is the name and
    // item 2r + 1 the score, so the third place has items 4 and 5.
    static chart::AnnotationTool &text(charts::ChartWindow &w, int i)
    {
        return w.TChart(0).Tools().Items(i).asAnnotation();
    }
};

TEST_F(TeamBoardOverShow, TextBoardsShowThePlacesAsTheSetUpScoresThem)
{
    const struct
    {
        const char *picture;
        // 0 shows the average per member, 1 the percentage and 2 the total. A member can reach 4
        // points here, so Red's average of 3.33 becomes 83.3%, Green's 1.75 becomes 43.8% and
        // Blue's 1.0 becomes 25.0%.
        qint16 scoresDisplay;
        int shown;
        QStringList texts;  // name and score of each place
    } cases[] = {
        {"team-board-average", 0, 3,
            {"Red Team", "3.33 points", "Green Team", "1.75 points", "Blue Team", "1.0 points"}},
        {"team-board-percentage", 1, 3,
            {"Red Team", "83.3% points", "Green Team", "43.8% points", "Blue Team", "25.0% points"}},
        {"team-board-total", 2, 3, {"Red Team", "10 points", "Green Team", "7 points", "Blue Team", "3 points"}},
        {"team-board-no-team", 2, 5,
            {"Red Team", "10 points", "Green Team", "7 points", "Blue Team", "3 points", "No Team", "", "No Team", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.picture);
        TeamQuizSettings s = sample(c.shown);
        s.ScoresDisplay = c.scoresDisplay;
        const TeamScore scored = score(s);
        QImage picture;
        QPointer<FrmTChartDisplay> w = showBoard(s, scored, c.picture, picture);
        ASSERT_TRUE(w);
        QStringList shown;
        for (int i = 0; i < 2 * c.shown; ++i)
            shown << text(*w, i).Text();
        EXPECT_EQ(shown, c.texts);
        // Each written text changes the slide where it stands; between the columns the slide shows.
        for (int i = 0; i < 2 * c.shown; ++i) {
            const QRect box = text(*w, i).Shape().ShapeBounds().rect();
            // A place no team took has an empty score text with nothing to draw, so only written
            // texts must change more than 3% of their box.
            if (!c.texts.at(i).isEmpty()) {
                EXPECT_GT(changedShare(picture, slide, onSlide(*w, box)), 0.03) << i;
            }
        }
        // The strip runs from 0.42 to 0.48 of the width, just left of the score column at 0.5. A
        // board with a filled background would change it and fail here.
        const QRect gap(qRound(w->width() * 0.42), 0, qRound(w->width() * 0.06), w->height());
        EXPECT_LT(changedShare(picture, slide, onSlide(*w, gap)), 0.02);
        delete w.data();
    }
}

TEST_F(TeamBoardOverShow, BarBoardsDrawEveryTeamToOneScale)
{
    TeamQuizSettings s = sample(5);
    s.ResultsDisplay = 1;
    s.ScoresDisplay = 1;
    const TeamScore scored = score(s);
    QImage picture;
    QPointer<FrmTChartDisplay> w = showBoard(s, scored, "team-board-bars", picture);
    ASSERT_TRUE(w);

    ASSERT_EQ(w->chartCount(), 6);
    // The bars' lengths on screen: yellow reaches as far right as the value on the one scale.
    const auto barEnd = [&](int k) {
        const QRect at = onSlide(*w, w->TChart(k).geometry());
        // The result is counted from the chart's left edge and stays -1 when no pixel passes as
        // yellow.
        int right = -1;
        for (int y = at.top(); y <= at.bottom(); ++y)
            for (int x = at.left(); x <= at.right(); ++x) {
                const QColor p = picture.pixelColor(x, y);
                if (p.red() > 200 && p.green() > 200 && p.blue() < 80)
                    right = qMax(right, x - at.left());
            }
        return right;
    };
    const double values[] = {83.33, 43.75, 25.0};
    const int longest = barEnd(1);
    // The best team's bar is the measure for the others. At 40 pixels the tolerance of 0.12 used
    // below is about 5 pixels; a shorter bar would make the comparison too coarse.
    ASSERT_GT(longest, 40);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(w->TChart(k).Visible());
        EXPECT_NEAR(w->TChart(k).Series(0).PointValue(0), values[k - 1], 0.01);
        // Each axis ends at the best value, 83.33, which makes the lengths comparable: Green's bar
        // should reach 43.75 / 83.33 = 0.53 of Red's, and Blue's 25 / 83.33 = 0.30.
        EXPECT_NEAR(w->TChart(k).Axis().Bottom().Maximum(), values[0], 0.01);
        // Item 2k - 1 is the score text of place k, counted from 1 here; it is off where a bar
        // stands for the score.
        EXPECT_EQ(text(*w, 2 * k - 1).Active(), false);
        EXPECT_NEAR(double(barEnd(k)) / longest, values[k - 1] / values[0], 0.12);
    }
    // The places no team took: their names, no bars.
    for (int k = 4; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(text(*w, 2 * (k - 1)).Text(), QStringLiteral("No Team"));
        EXPECT_FALSE(w->TChart(k).Visible());
        EXPECT_LT(changedShare(picture, slide, onSlide(*w, w->TChart(k).geometry())), 0.02);
    }
    delete w.data();
}

TEST_F(TeamBoardOverShow, TheLayoutEditorWithChartsSelected)
{
    tallix::testing::ScopedPrompt prompt;
    TeamQuizSettings s = sample(3);
    s.ResultsDisplay = 1;
    s.ScoresDisplay = 1;
    // 0.45 differs from the 0.5 that sample() sets, so the position found in the saved layout at
    // the end can be told from the sample's own.
    for (int r = 0; r < 3; ++r)
        s.TextPositions[r].score = {0.45, 0.06 + 0.18 * r};
    std::optional<BoardLayout> saved;
    BoardHooks hooks;
    hooks.layoutSaved = [&](const BoardLayout &l) { saved = l; };
    hooks.showOpener = [] {};
    QWidget opener;
    opener.show();
    QPointer<FrmTChartSetup> editor
        = OpenLayoutEditor(opener, TeamBoardLayout(s), hooks, kBoardSlide, BoardRun{RowKind::Teams});
    ASSERT_TRUE(editor);
    ASSERT_TRUE(waitUntil([&] { return editor->isVisible(); }, 5000));
    slide = showSide().grabShow();
    // This is the editor before anything is selected. Comparing with it, and not with the bare
    // slide, leaves only what the selection changed.
    const QImage plain = overSlide(*editor);
    // Charts 1 and 3 are pressed and 2 is left alone, so the middle one shows that repainting by
    // itself changes no edge. Text item 2, the name of the second place, is pressed as well.
    editor->TeamChart_MouseDown(1, 2);
    editor->TeamChart_MouseDown(3, 2);
    const QPoint name = text(*editor, 2).Shape().ShapeBounds().rect().center();
    editor->TChart_MouseDown(2, 0, name.x(), name.y());
    for (int k = 0; k <= 3; ++k)
        editor->TChart(k).Repaint();
    const QImage selected = overSlide(*editor);
    selected.save(picturePath("team-editor-charts-selected"));
    // A selected chart is framed: its top edge changes, the unselected one's does not.
    const auto topEdge = [&](int k) {
        const QRect at = editor->TChart(k).geometry();
        return onSlide(*editor, QRect(at.left() + 4, at.top(), at.width() - 8, 1));
    };
    EXPECT_GT(changedShare(selected, plain, topEdge(1)), 0.3);
    EXPECT_GT(changedShare(selected, plain, topEdge(3)), 0.3);
    EXPECT_LT(changedShare(selected, plain, topEdge(2)), 0.05);
    editor->close();
    ASSERT_TRUE(saved);
    EXPECT_NEAR(saved->rowTextLayout[1].score.x, 0.45, 0.01);
}

TEST_F(TeamBoardOverShow, TheCalculatingNoticeStandsOverTheShowUntilItGoes)
{
    forms::PowerPointWindows windows(forms::TitleRules::Team);
    // Collects what the notice's second argument is called with, in order. Putting the notice up
    // gives true, then false, and taking it down gives the same pair again, four entries in all.
    QList<bool> enables;
    {
        frm_Calculating notice(windows, [&](bool on) { enables.append(on); });
        EXPECT_TRUE(notice.isVisible());
        EXPECT_EQ(notice.lbl_General()->text(), QStringLiteral("Calculating Results - Please Wait"));
        // Centred over the presentation's window.
        windows.FindPowerPointWindows();
        const std::optional<desk::WindowInfo> main = desk::findWindowLike(QStringLiteral("Microsoft PowerPoint - *"));
        ASSERT_TRUE(main);
        EXPECT_LE((notice.frameGeometry().center() - main->rect.center()).manhattanLength(), 10);
        EXPECT_EQ(enables, (QList<bool>{true, false}));
    }
    EXPECT_EQ(enables, (QList<bool>{true, false, true, false}));

    // Without a show it is never shown.
    ppt::Application::attach().SlideShowWindows().Item(1).View().Exit();
    // The next notice must find no show, and the show's window may outlive the Exit call, so its
    // going is awaited first.
    ASSERT_TRUE(waitUntil(
        [] { return !desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*")).has_value(); }, 10000, 50));
    frm_Calculating quiet(windows, {});
    EXPECT_FALSE(quiet.isVisible());
}

TEST_F(TeamBoardOverShow, ScoringManyTeamVotesPutsTheNoticeUpUntilTheBoardIsBuilt)
{
    ASSERT_TRUE(suite.startController());
    testing::writeBarSetup(suite.talk.path());
    const struct
    {
        const char *commandLine;
        bool notice;  // teams x votes: 5 x 2 = 10, 3 x 2 = 6
    } cases[] = {{"bars.tqz,Display", true}, {"team.tqz,Display", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.commandLine);
        // The notice as the board's build finds it.
        struct Watch : QObject
        {
            // The notice is gone by the time TeamMain returns, so looking for it afterwards cannot
            // tell whether it was ever up. A filter on the application sees its Show event as it
            // passes.
            bool shown = false;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::Show && o->objectName() == QLatin1String("frm_Calculating"))
                    shown = true;
                return false;
            }
        } watch;
        qApp->installEventFilter(&watch);
        int ends = 0;
        {
            Team team;
            // Replacing exitProgram turns the program's end into a count, so the test process goes
            // on. With the board up the count stays 0 until EndQuizOnSlide raises it to 1.
            team.exitProgram = [&](int) { ++ends; };
            team.TeamMain(QLatin1String(c.commandLine));
            FrmTChartDisplay *board = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *b = qobject_cast<FrmTChartDisplay *>(w); b && b->isVisible())
                    board = b;
            ASSERT_TRUE(board);
            EXPECT_EQ(watch.shown, c.notice);
            for (QWidget *w : QApplication::topLevelWidgets())
                EXPECT_NE(w->objectName(), QStringLiteral("frm_Calculating"));
            EXPECT_EQ(ends, 0);
            team.EndQuizOnSlide();
            EXPECT_EQ(ends, 1);
            delete board;
        }
        qApp->removeEventFilter(&watch);
    }
}


TEST_F(TeamBoardOverShow, ResultsMissingForTheAssigningVoteEndOnlyTheBareDisplayStart)
{
    ASSERT_TRUE(suite.startController());
    tallix::testing::ScopedPrompt prompt;
    // Teams from a vote that never ran: no results to assign them from.
    const QString folder = suite.talk.path();
    // The copy is a proper vote file under a name the sample's results do not know, so it is the
    // search for results that fails, not the reading of the vote.
    ASSERT_TRUE(QFile::copy(folder + QStringLiteral("/q1.tlx"), folder + QStringLiteral("/unrun.tlx")));
    TeamQuizSettings s;
    ASSERT_TRUE(LoadTeamQuizSetup(folder + QStringLiteral("/team.tqz"), s).found);
    s.AssignedTeamFile = QStringLiteral("unrun.tlx");
    // The bare DISPLAY start names no file and still picks up team.cfg: the message expected from
    // it quotes unrun.tlx, which is set only there.
    ASSERT_TRUE(SaveTeamQuizSetup(folder + QStringLiteral("/team.cfg"), s).ok);
    const auto board = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<FrmTChartDisplay *>(w); b && b->isVisible())
                return b;
        // The cast gives both returns the one type that a lambda without a declared return type
        // needs; a bare nullptr would have a type of its own.
        return static_cast<FrmTChartDisplay *>(nullptr);
    };
    {
        int ends = 0;
        Team team;
        team.exitProgram = [&](int) { ++ends; };
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Results for 'unrun.tlx' not found.\r\nCannot assign teams."));
        team.TeamMain(QStringLiteral("DISPLAY"));
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(board(), nullptr);
    }
    // Named with its mode, the same set-up shows its teams without members.
    int ends = 0;
    Team team;
    team.exitProgram = [&](int) { ++ends; };
    team.TeamMain(QStringLiteral("team.cfg,Display"));
    FrmTChartDisplay *shown = board();
    ASSERT_TRUE(shown);
    EXPECT_EQ(ends, 0);
    team.EndQuizOnSlide();
    EXPECT_EQ(ends, 1);
    delete shown;
}

}  // namespace
}  // namespace tallix::team
