/*
 * Carries the winners of one sequence vote into the next through PreviousWinners.txt. After a
 * vote, SummaryPoints() reads the chart's values and DecideSeriesWinners() turns them into winners
 * and stores them. Before a vote, UsePreviousWinners() reads the stored winners, marks them on the
 * slide, sends the keys still allowed and may lower the definition's iterations. It therefore has
 * to run before the caller sizes anything by the number of selections.
 */
#include "vote/forms/SeriesWinnersRun.h"

#include "charts/ChartWindow.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "formats/VoteDefinition.h"
#include "platform/ppt/PptApplication.h"
#include "vote/ResultsLines.h"
#include "vote/SeriesWinners.h"
#include "vote/VoteRunState.h"
#include "vote/forms/comms.h"
#include "vote/forms/frm_Warning.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>

namespace tallix::vote {

namespace {

constexpr int kPlaceholderShape = 14;

// The answer lines of the winners on the first rectangle of the slide on show that lists the
// first winner: the text goes, or takes the highlight colour.
void MarkWinnersOnSlide(const QStringList &winners, const formats::VoteDefinition &def)
{
    // Marking is optional: without PowerPoint, a running show or winners nothing is marked, and
    // the caller still restricts the keys.
    ppt::Application app = ppt::Application::attach();
    if (!app.isAttached() || winners.isEmpty())
        return;
    const ppt::SlideShowWindow show = app.ActivePresentation().SlideShowWindow();
    if (!show.isValid())
        return;
    const ppt::Shapes shapes = show.View().Slide().Shapes();
    const QString first = winners.first() + QLatin1Char('.');
    // PowerPoint counts the items of a collection from 1, so the last index is n itself.
    for (int i = 1, n = shapes.Count(); i <= n; ++i) {
        const ppt::Shape shape = shapes.Item(i);
        // A rectangle; PowerPoint reports a body placeholder as one, our presentation host as a
        // placeholder.
        const bool rectangle = shape.AutoShapeType() == 1 || shape.Type() == kPlaceholderShape;
        if (!rectangle || shape.HasTextFrame() == 0)
            continue;
        const ppt::TextRange text = shape.TextFrame().TextRange();
        QString content = text.Text();
        if (!content.contains(first))
            continue;
        for (const QString &w : winners) {
            const std::optional<TextSpan> span = WinnerLineSpan(content, w);
            if (!span)
                continue;
            const ppt::TextRange range = text.Characters(span->start, span->length);
            if (def.SeriesHighlightMode != 0) {
                range.setText(QString());
                // Removing a line moves the text behind it forward, so the next winner's span must
                // be found in the text as it now stands. Recolouring moves nothing and needs no
                // new read.
                content = text.Text();
            } else {
                range.Font().Color().setRGB(def.SeriesHighlightColour);
            }
        }
        // Only the first shape that lists the first winner is marked, even if another winner has
        // no line on it.
        return;
    }
}

}  // namespace

void DecideSeriesWinners(VoteRunState &state, const formats::VoteDefinition &def,
    const QList<double> &summaryPoints, const SeriesWinnerHooks &hooks)
{
    const WinnerDecision decision = DecideWinners(summaryPoints, def.PreviousWinnerCount);
    if (decision.noVotes) {
        const MsgResult answer
            = prompt().msgBox(QStringLiteral("You have no votes!\r\nWould you like to restart the vote?"),
                Msg::YesNo | Msg::Question,
                QStringLiteral("tallix Series Vote"));
        if (answer == MsgResult::Yes && hooks.externalRestart)
            hooks.externalRestart();
        // Either answer ends here, before the write, so a vote without votes leaves the stored
        // winners as they were.
        return;
    }
    if (!decision.winners.isEmpty()) {
        // The folder is kept with a closing slash so that a file name can be appended. An empty
        // folder stays empty, as a lone slash would mean the root.
        state.voteFolder = tallix::folderOf(state.voteFile);
        if (!state.voteFolder.isEmpty() && !state.voteFolder.endsWith(QLatin1Char('/')))
            state.voteFolder += QLatin1Char('/');
        if (!WritePreviousWinners(state.voteFile, decision.text()))
            prompt().msgBox(QStringLiteral("The winners could not be saved to PreviousWinners.txt."),
                Msg::Exclamation,
                QStringLiteral("tallix Series Vote"));
    }
    // Tested after the write: when a decision has both winners and too many ties, the winners are
    // stored before the question appears.
    if (!decision.tooMany)
        return;
    // The question stands over the chart window without holding the vote: its first answer
    // restarts the vote through the chart window.
    if (hooks.stopKeepFocus)
        hooks.stopKeepFocus();
    auto *warning = frm_Warning::tooManyWinners();
    // The warning gets its own copy of the hook, because its answer comes after this function has
    // returned.
    warning->externalRestart = hooks.externalRestart;
    warning->show();
    warning->raise();
    QCoreApplication::processEvents();
    if (const QScreen *screen = QApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // On a 1920 by 1080 screen at the origin the window's top left corner goes to (640, 540).
        warning->move(area.left() + area.width() / 3, area.top() + area.height() / 2);
    }
}

void UsePreviousWinners(VoteRunState &state, formats::VoteDefinition &def, comms *link)
{
    const QString path
        = tallix::findFileNoCase(tallix::folderOf(state.voteFile), QStringLiteral("PreviousWinners.txt"));
    // A missing file, an unreadable one or one that yields no winners leaves the vote
    // unrestricted.
    if (path.isEmpty())
        return;
    const tallix::TextRead read = tallix::readWholeFile(path);
    if (!read.ok)
        return;
    const QStringList winners = CollectPreviousWinners(read.text, def.PreviousWinnerFiles);
    if (winners.isEmpty())
        return;
    MarkWinnersOnSlide(winners, def);
    const QString allowed
        = AllowedKeysAfterWinners(winners, def.PreviousWinnersMode != 0, def.StartFrom, def.AnswerCount);
    if (link)
        link->txt_allowedVotes()->setPlainText(allowed);
    const int left = AllowedKeyCount(allowed);
    // The count is only ever lowered: 5 iterations with 3 keys left become 3, while 2 iterations
    // stay 2. The definition itself is changed, so later steps see the cut.
    if (left < def.SequenceIterations)
        def.SequenceIterations = qint16(left);
}

QList<double> SummaryPoints(charts::ChartWindow &window)
{
    // Point i becomes element i, which keeps the position that stands for the answer. Without a
    // chart or series the list is empty.
    QList<double> points;
    if (!window.hasChart(0) || window.TChart(0).SeriesCount() == 0)
        return points;
    const chart::ChartSeries &series = window.TChart(0).Series(0);
    for (int i = 0; i < series.Count(); ++i)
        points.append(series.PointValue(i));
    return points;
}

}  // namespace tallix::vote
