// The vote program's windows as a presenter meets them over the slide show: the votes-cast box
// in each style and kind, the strip of keypads not voted, the result chart, the series menu,
// the key help and the too-many-winners question.

#include "charts/ChartState.h"
#include "charts/RankChart.h"
#include "charts/TextChart.h"
#include "charts/VoteChartBuilder.h"
#include "formats/VoteDefinition.h"
#include "testing/PresenterEyes.h"
#include "vote/VoteRunState.h"
#include "vote/forms/FrmTChart.h"
#include "vote/forms/SequenceVote.h"
#include "vote/forms/chainpollPopup.h"
#include "vote/forms/formHelp.h"
#include "vote/forms/frm_Warning.h"
#include "vote/forms/keypadsNotVoted.h"
#include "vote/forms/vcast.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <functional>

using tallix::testing::eyes::Scene;
namespace formats = tallix::formats;
using namespace tallix::vote;

namespace {

// The available area leaves out panels and docks, so the votes-cast box stays clear of them; the
// charts use the full screen geometry instead.
QRect screenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A window that deletes itself on close stays the program's; what is left of it goes at the end.
template<class W>
W *selfDeleting(Scene &scene, W *window)
{
    // The QPointer turns null once the window has deleted itself, and deleting null does nothing.
    // The clean-up at the end therefore frees a window that is still there and never frees one
    // twice, which a plain pointer would risk.
    QPointer<W> guard(window);
    scene.atEnd([guard] { delete guard.data(); });
    return window;
}

// The votes-cast box of a definition, shown at the foot of the show as a vote starts it.
vcast *openBox(Scene &scene, int style, int kind, const QString &text, bool paused = false)
{
    // The scene makes the definition and the box, so both outlive this function; the caller gets a
    // plain pointer that it must not delete.
    auto *def = scene.make<formats::VoteDefinition>();
    def->VotesCastStyle = qint16(style);
    def->VoteKind = qint16(kind);
    def->VoteBoxText = text;
    def->CountdownSeconds = 30;
    def->ManualStartTimer = paused;
    // Of the kinds the scenes pass (0, 1, 2 and 4), just the countdown, kind 1, gets ManualClose
    // 1.
    def->ManualClose = kind == 1 ? 1 : 0;
    auto *box = scene.make<vcast>();
    box->Form_Load(QString());
    // A box that can't be laid out gives null, so a caller that goes on to use the box has to test
    // for it first.
    if (!box->LayOut(*def))
        return nullptr;
    const QRect area = screenArea();
    // Placed after LayOut because the sum needs the box's final size. The box is centred, with a
    // twentieth of the area's height left below it: in an area of 1920 by 1080 at 0,0, a box of
    // 200 by 100 goes to x 959 - 100 = 859 and y 1079 - 100 - 54 = 925.
    box->move(area.center().x() - box->width() / 2, area.bottom() - box->height() - area.height() / 20);
    box->show();
    box->UpdateVotesCast(*def);
    // Stopped last, so that a start made by any of the calls above doesn't live on and count down
    // from the 30 seconds while the window is being looked at.
    box->tmr_cDownTimer()->stop();
    return box;
}

}  // namespace

TALLIX_EYES_WINDOW("vote", "votes-cast-standard-x", tallix::vote::vcast,
    [](Scene &scene) -> QWidget * { return openBox(scene, 1, 0, QStringLiteral("Voted")); });
TALLIX_EYES_WINDOW("vote", "votes-cast-standard-xy", tallix::vote::vcast,
    [](Scene &scene) -> QWidget * { return openBox(scene, 2, 0, QStringLiteral("Voted")); });
TALLIX_EYES_WINDOW("vote", "votes-cast-small-x", tallix::vote::vcast,
    [](Scene &scene) -> QWidget * { return openBox(scene, 3, 0, QStringLiteral("Voted")); });
TALLIX_EYES_WINDOW("vote", "votes-cast-small-xy", tallix::vote::vcast,
    [](Scene &scene) -> QWidget * { return openBox(scene, 4, 4, QStringLiteral("Voted")); });
TALLIX_EYES_WINDOW("vote", "votes-cast-discreet-countdown", tallix::vote::vcast,
    [](Scene &scene) -> QWidget * { return openBox(scene, 5, 1, QStringLiteral("Voted")); });
// Same style and kind as the scene before; the last argument alone differs and sets
// ManualStartTimer.
TALLIX_EYES_WINDOW("vote", "votes-cast-discreet-paused", tallix::vote::vcast,
    [](Scene &scene) -> QWidget * { return openBox(scene, 5, 1, QStringLiteral("Voted"), true); });
TALLIX_EYES_WINDOW("vote", "votes-cast-count-up", tallix::vote::vcast,
    [](Scene &scene) -> QWidget * { return openBox(scene, 1, 0, QString()); });
TALLIX_EYES_WINDOW("vote", "votes-cast-countdown", tallix::vote::vcast,
    [](Scene &scene) -> QWidget * { return openBox(scene, 1, 1, QString()); });
TALLIX_EYES_WINDOW("vote", "votes-cast-sequence", tallix::vote::vcast,
    [](Scene &scene) -> QWidget * { return openBox(scene, 1, 2, QString()); });
TALLIX_EYES_WINDOW("vote", "votes-cast-link-restoring", tallix::vote::vcast, [](Scene &scene) -> QWidget * {
    vcast *box = openBox(scene, 3, 0, QStringLiteral("Voted"));
    // The counter and the link text are put in by hand after openBox has made its own update, so
    // no vote and no real link are needed to see this state.
    if (box) {
        box->setCounter(QStringLiteral("128"));
        box->setLinkStatus(QStringLiteral("Reconnecting..."));
    }
    return box;
});

TALLIX_EYES_WINDOW("vote", "keypads-not-voted", tallix::vote::keypadsNotVoted, [](Scene &scene) -> QWidget * {
    auto *state = scene.make<VoteRunState>();
    state->keypadsLo = 1;
    state->keypadsHi = 40;
    // The range 1 to 40 has to be set before this call, and the call has to come before the loop,
    // which writes keypadValues up to index 39.
    SizeKeypadArrays(*state, false, 0);
    state->activeKeypads.clear();
    for (int k = 1; k <= 40; ++k) {
        state->activeKeypads.append(QString::number(k));
        // Keypad k sits at index k - 1. Every fourth one (4, 8 and so on up to 40) gets -1, as not
        // having answered, and the other thirty get an answer of 1, so ten keypads are left for
        // the strip.
        state->keypadValues[k - 1] = k % 4 == 0 ? -1.0f : 1.0f;
    }
    // A fresh definition with its default values; it is not the one openBox fills for the box
    // below.
    auto *def = scene.make<formats::VoteDefinition>();
    QWidget *box = openBox(scene, 1, 0, QStringLiteral("Voted"));
    auto *strip = selfDeleting(scene, new keypadsNotVoted(*state, *def, box));
    // Set before Form_Load, and the timer is stopped after show, so that the strip stays on the
    // answers given above.
    strip->setRefreshInterval(0);
    strip->Form_Load();
    strip->show();
    strip->Timer1()->stop();
    return strip;
});

namespace {

// The result chart over the whole show, as the vote draws it: setup fills the definition and
// the answers, draw builds the charts of the vote's kind.
FrmTChart *openChart(Scene &scene, const std::function<void(formats::VoteDefinition &, tallix::charts::ChartRunState &)> &setup,
    const std::function<void(FrmTChart &, tallix::charts::ChartData)> &draw)
{
    // These are the values shared by every chart scene. They are set first so that setup can
    // override them: a rate vote, for example, turns VoteType 3 into 7 and AnswerCount 4 into 5.
    auto *def = scene.make<formats::VoteDefinition>();
    def->AnswerCount = 4;
    def->VoteType = 3;
    def->StartFrom = 1;
    def->GraphFontName = QStringLiteral("Arial");
    def->GraphFontSize = 16;
    def->ChartColours = formats::DefaultPalette();
    def->ChartLeft = 0.2f;
    def->ChartTop = 0.1f;
    def->ChartWidth = 0.6f;
    def->ChartHeight = 0.6f;
    auto *run = scene.make<tallix::charts::ChartRunState>();
    run->Responses = {1, 2, 2, 3, 4, 4, 4, 2, 1, 4};
    // Taken from the ten answers above before setup runs. A setup that replaces Responses must
    // keep to ten answers, as those here do, or set LastKeypad again.
    run->LastKeypad = int(run->Responses.size());
    setup(*def, *run);
    const QRect show = QGuiApplication::primaryScreen()->geometry();
    ResultChartHooks hooks;
    // Turns fractions of the show into pixels. The hook takes top, left, height, width, while
    // setGeometry wants left, top, width, height, so the order must be swapped with care. On a
    // show of 1920 by 1080 at 0,0, left 0.2, top 0.1 and 0.6 for both sizes give 384, 108, 1152
    // and 648.
    hooks.placeWindow = [show](QWidget *w, float top, float left, float height, float width) {
        w->setGeometry(qRound(show.left() + show.width() * left), qRound(show.top() + show.height() * top),
            qRound(show.width() * width), qRound(show.height() * height));
    };
    // No chart scene opens a votes-cast box, so the form is told that there is none.
    hooks.votesCastLoaded = [] { return false; };
    auto *form = scene.make<FrmTChart>(*def, *run, hooks);
    form->setAnimationInterval(0);
    form->Form_Load(show, QImage());
    // Drawing comes after Form_Load, which prepares the form, and before show, so that the window
    // first appears with its charts in place.
    draw(*form, tallix::charts::ChartData{*def, *run});
    // Both timers act on the desktop's focus and cursor and would go on doing so while the window
    // is looked at.
    for (QTimer *t : {form->tmrKeepFocus(), form->tmrHideCursor()})
        t->stop();
    form->show();
    return form;
}

// A sequence vote of three rounds, shown in one of its views: the summed counts (0), each
// answer's bars by round (1) or a chart per round (2).
FrmTChart *openSequence(Scene &scene, int view)
{
    return openChart(
        scene,
        [view](formats::VoteDefinition &def, tallix::charts::ChartRunState &run) {
            def.VoteKind = 2;
            def.SequenceIterations = 3;
            def.SequenceDisplay = qint16(view);
            // One list per round, so their number must match SequenceIterations, and each holds
            // the same ten keypads. Answer 1 was given 2, 3 and 3 times, which makes 8 in the
            // summed view and bars of 2, 3 and 3 by round.
            run.IterationResponses = {{1, 2, 2, 3, 4, 4, 4, 2, 1, 4}, {2, 2, 3, 3, 4, 4, 1, 1, 1, 2},
                {4, 4, 3, 2, 1, 1, 1, 3, 3, 2}};
        },
        [](FrmTChart &form, tallix::charts::ChartData data) {
            tallix::charts::BuildMultiSeriesChart(data, form, data.def.SequenceDisplay,
                data.def.SequenceIterations, false, false, false);
            // Works on the charts that the build has just put on the form, so it can't come first.
            SequenceVote::NameIterations(form, data.def);
        });
}

// A rate vote of four items: the item charts once every item is rated, or one item's
// distribution as Ctrl+letter shows it.
FrmTChart *openRate(Scene &scene, bool distribution)
{
    return openChart(
        scene,
        [](formats::VoteDefinition &def, tallix::charts::ChartRunState &run) {
            def.VoteType = 7;
            def.AnswerCount = 5;
            def.RateItemCount = 4;
            def.RateBarColour = 0x00B07030;
            def.Options.OutlineOn = true;
            // One box per item, four for RateItemCount 4. The second number grows by 0.23 while
            // each box is 0.18 high, which leaves a gap of 0.05 between neighbours.
            def.RateBoxes = {{0.05f, 0.05f, 0.6f, 0.18f}, {0.05f, 0.28f, 0.6f, 0.18f},
                {0.05f, 0.51f, 0.6f, 0.18f}, {0.05f, 0.74f, 0.6f, 0.18f}};
            run.Responses = {1, 2, 3, 4, 5, 5, 4, 3, 3, 5};
        },
        [distribution](FrmTChart &form, tallix::charts::ChartData data) {
            tallix::charts::RankChartFlags flags;
            flags.show = true;
            // Each item rated on its own: the answers of its round stand when its chart is built.
            const QList<QList<float>> rounds{{1, 2, 3, 4, 5, 5, 4, 3, 3, 5}, {5, 5, 4, 5, 4, 5, 5, 3, 4, 5},
                {1, 1, 2, 1, 3, 2, 1, 1, 2, 1}, {3, 3, 3, 2, 4, 3, 3, 4, 2, 3}};
            // Items count from 1 and rounds from 0, so item 4 reads rounds[3]; a larger
            // RateItemCount would need more rounds. BuildRankChart is passed the item's number but
            // not its answers, so they have to be in the run before each call.
            for (int item = 1; item <= data.def.RateItemCount; ++item) {
                data.run.Responses = rounds[item - 1];
                tallix::charts::BuildRankChart(data, form, item, flags);
            }
            // Items start at 1, so chart 0 belongs to none of them and is taken off the form.
            form.TChart(0).hide();
            if (distribution)
                tallix::charts::ToggleChartSeries(data, form, 2, true, false);
        });
}

}  // namespace

TALLIX_EYES_WINDOW("vote", "result-chart", tallix::vote::FrmTChart, [](Scene &scene) -> QWidget * {
    // The empty setup leaves the shared values as they are: four answers, chosen 2, 3, 1 and 4
    // times by the ten keypads.
    return openChart(
        scene, [](formats::VoteDefinition &, tallix::charts::ChartRunState &) {},
        [](FrmTChart &form, tallix::charts::ChartData data) {
            tallix::charts::VoteChartFlags flags;
            flags.fadeIn = false;
            tallix::charts::BuildVoteChart(data, form, flags);
        });
});
TALLIX_EYES_WINDOW("vote", "result-chart-sequence-summed", tallix::vote::FrmTChart,
    [](Scene &scene) -> QWidget * { return openSequence(scene, 0); });
TALLIX_EYES_WINDOW("vote", "result-chart-sequence-by-round", tallix::vote::FrmTChart,
    [](Scene &scene) -> QWidget * { return openSequence(scene, 1); });
TALLIX_EYES_WINDOW("vote", "result-chart-sequence-each-round", tallix::vote::FrmTChart,
    [](Scene &scene) -> QWidget * { return openSequence(scene, 2); });
TALLIX_EYES_WINDOW("vote", "result-chart-rate-items", tallix::vote::FrmTChart,
    [](Scene &scene) -> QWidget * { return openRate(scene, false); });
TALLIX_EYES_WINDOW("vote", "result-chart-rate-distribution", tallix::vote::FrmTChart,
    [](Scene &scene) -> QWidget * { return openRate(scene, true); });
// A text vote of two sets (a text sequence shows each round's texts as a set).
TALLIX_EYES_WINDOW("vote", "result-chart-text", tallix::vote::FrmTChart, [](Scene &scene) -> QWidget * {
    return openChart(
        scene,
        [](formats::VoteDefinition &def, tallix::charts::ChartRunState &run) {
            def.VoteType = 6;
            def.AnswerCount = 3;
            def.TextSetCount = 1;
            def.GraphFontSize = 40;
            // Each text where the presenter put it on the chart's place (pixels of the window).
            const QRect show = QGuiApplication::primaryScreen()->geometry();
            // The chart's fractions were set by openChart before this setup runs. On a show of
            // 1920 by 1080 the chart is 1152 by 648, so the three texts start at about x 115, 461
            // and 806, all at y 259.
            const double width = show.width() * def.ChartWidth;
            const double height = show.height() * def.ChartHeight;
            def.TextPositions = {{}};
            for (int j = 0; j < 3; ++j)
                def.TextPositions[0].append({width * (0.1 + 0.3 * j), height * 0.4});
            run.Responses = {1, 2, 2, 3, 3, 3, 2, 2, 1, 2};
        },
        [](FrmTChart &form, tallix::charts::ChartData data) { tallix::charts::BuildTextChart(data, form, {}); });
});

TALLIX_EYES_WINDOW("vote", "series-menu", tallix::vote::chainpollPopup, [](Scene &scene) -> QWidget * {
    QFile list(scene.folder() + QStringLiteral("/chainpollList.txt"));
    if (list.open(QIODevice::WriteOnly))
        list.write("\"Opening question.tlx\"\r\n\"Budget priorities 2027.tlx\"\r\n\"q3.tlx\"\r\n");
    // Closed before the menu loads, so that the lines are on disk and not still in the file's
    // buffer.
    list.close();
    auto *menu = scene.make<chainpollPopup>(scene.folder() + QLatin1Char('/'), chainpollPopup::Hooks{});
    menu->Form_Load();
    menu->Timer1()->stop();
    // The click sits in the page's own callback, so the menu can be seen both as Form_Load leaves
    // it and after the choice.
    scene.addPage(QStringLiteral("jump"), [menu] { menu->Option1(6)->click(); });
    return menu;
});

TALLIX_EYES_WINDOW("vote", "key-help", tallix::vote::formHelp, [](Scene &scene) -> QWidget * {
    auto *help = scene.make<formHelp>();
    help->Form_Load();
    help->show();
    return help;
});

TALLIX_EYES_WINDOW("vote", "too-many-winners", tallix::vote::frm_Warning, [](Scene &scene) -> QWidget * {
    // This window comes ready made from its own class and may delete itself on close, so the scene
    // guards it and doesn't own it outright.
    auto *warning = selfDeleting(scene, frm_Warning::tooManyWinners());
    warning->tmr_ontop()->stop();
    warning->show();
    const QRect area = QGuiApplication::primaryScreen()->geometry();
    warning->move(area.left() + area.width() / 3, area.top() + area.height() / 2);
    return warning;
});
