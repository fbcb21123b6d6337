// The quiz's own boards over slidehost's show of the quiz sample, scored from its results files:
// names and scores, places nobody reached ("-"), only the maximum scorers and their count.
// Pictures for a person to look at go under the build folder (pictures/quiz).
#include "platform/desk/Cursor.h"
#include "platform/system/Wait.h"
#include "quiz/QuizScoring.h"
#include "quiz/QuizSetupFile.h"
#include "quiz/forms/QuizBoard.h"
#include "quiz/forms/tests/QuizSuite.h"
#include "quiz/leaderboard/BoardShow.h"
#include "quiz/leaderboard/FrmTChartDisplay.h"
#include "testing/Pictures.h"

#include <QFile>
#include <QPainter>
#include <QPointer>
#include <gtest/gtest.h>

namespace tallix::quiz {
namespace {

using namespace tallix::quiz::testing;

QString textOf(leaderboard::FrmTChartDisplay &w, int tool)
{
    return w.TChart(0).Tools().Items(tool).asAnnotation().Text();
}

bool activeOf(leaderboard::FrmTChartDisplay &w, int tool)
{
    return w.TChart(0).Tools().Items(tool).asAnnotation().Active();
}

TEST(QuizBoardPictures, TheSampleQuizOnItsBoard)
{
    QuizProcesses suite;
    // A later run of q2 on twelve keypads, where keypads 11 and 12 answered nothing.
    suite.afterCopy = [](const QString &folder) {
        QFile results(folder + QStringLiteral("/votes.rec"));
        return results.open(QIODevice::Append)
            && results.write("\"q2.tlx\",5,12,\"1;3;3;1;2;5;-;1;3;4;-;-;\",\"09:08:00\",\"10/11/2026\"\r\n") > 0;
    };
    ASSERT_TRUE(suite.startSlideShow(quiz_slide::Board));
    QImage slide;
    QRect show;
    ASSERT_TRUE(waitUntil(
        [&] {
            slide = leaderboard::showSide().grabShow();
            show = leaderboard::showSide().showRect();
            return !slide.isNull() && !show.isEmpty();
        },
        20000,
        100));
    const NamesList names{{QStringLiteral("Cleo"), 3, 1}, {QStringLiteral("Dan"), 8, 1}};

    enum class Kind { Names, Dashes, OnlyMaximum, MaximumCount };
    const struct
    {
        const char *name;
        Kind kind;
    } boards[] = {{"board-sample-names-and-scores", Kind::Names},
        {"board-sample-places-nobody-reached", Kind::Dashes},
        {"board-sample-only-maximum-scorers", Kind::OnlyMaximum},
        {"board-sample-maximum-scorer-count", Kind::MaximumCount}};
    for (const auto &b : boards) {
        SCOPED_TRACE(b.name);
        QuizSettings settings;
        ASSERT_TRUE(LoadQuizSetup(suite.file(QStringLiteral("quiz.quz")), suite.talk.path(), settings).found);
        if (b.kind == Kind::Dashes) {
            // Places 7 to 12; the last two are keypads that answered nothing.
            settings.KeypadsStartFrom = 7;
            settings.KeypadsShown = 6;
        }
        settings.ShowOnlyMaxScorers = b.kind == Kind::OnlyMaximum;
        settings.ShowNumberOfMaxScorers = b.kind == Kind::MaximumCount;
        ResetQuizLayoutArrays(settings);
        settings.Area = DisplayArea{0.7f, 0.66f, 0.15f, 0.28f};
        const QuizScore score = ScoreQuiz(suite.talk.path(), settings);
        ASSERT_EQ(score.KeypadCount, 12);
        const BoardTexts texts = QuizBoardTexts(score, settings, names);

        QPointer<leaderboard::FrmTChartDisplay> w = leaderboard::DisplayLeaderboard(
            QuizBoardLayout(settings), QuizBoardRows(texts), leaderboard::BoardHooks{});
        ASSERT_TRUE(w);
        ASSERT_TRUE(waitUntil([&] { return w->isVisible(); }, 5000));
        EXPECT_TRUE(show.contains(w->frameGeometry().center()));
        QImage picture = slide.convertToFormat(QImage::Format_RGB32);
        {
            QPainter p(&picture);
            p.drawPixmap(w->mapToGlobal(QPoint(0, 0)) - show.topLeft(), w->grab());
        }
        picture.save(tallix::testing::pictureFolder(QStringLiteral("quiz")) + QLatin1Char('/')
            + QString::fromLatin1(b.name) + QStringLiteral(".png"));
        // The board changes the slide where it stands.
        const QRect onSlide = w->frameGeometry().translated(-show.topLeft());
        EXPECT_GT(tallix::testing::changedShare(picture, slide, onSlide), 0.002);

        switch (b.kind) {
        case Kind::Names:
            // Keypad 3 leads, named by the controller; keypad 8 follows.
            EXPECT_EQ(textOf(*w, 0).trimmed(), QStringLiteral("Cleo"));
            EXPECT_EQ(textOf(*w, 2).trimmed(), QStringLiteral("Dan"));
            EXPECT_FALSE(textOf(*w, 1).isEmpty());
            break;
        case Kind::Dashes:
            EXPECT_NE(textOf(*w, 2 * 3), QStringLiteral("-"));
            EXPECT_EQ(textOf(*w, 2 * 4), QStringLiteral("-"));
            EXPECT_EQ(textOf(*w, 2 * 5 + 1), QStringLiteral("-"));
            break;
        case Kind::OnlyMaximum:
            // Places below the best score are not drawn.
            EXPECT_TRUE(activeOf(*w, 0));
            EXPECT_FALSE(activeOf(*w, 2 * 4));
            break;
        case Kind::MaximumCount:
            EXPECT_EQ(textOf(*w, 0), QString::number(*texts.maxScorerCount));
            break;
        }
        delete w.data();
        desk::releaseCursor();
        while (desk::cursorDisplayCount() < 0)
            desk::showCursor();
    }
}

}  // namespace
}  // namespace tallix::quiz
