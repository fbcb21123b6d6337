/*
 * Fills the one chooser of earlier runs for a vote and settles which run is reshown, either by
 * taking the newest at once or by waiting for the presenter. The four public listers differ only
 * in the run kind they pass to listRuns, which does the work. Waiting happens in a local event
 * loop, so the rest of the program goes on handling events meanwhile, and the reshow may have
 * ended when a lister returns. Reader results are turned into message boxes and, where asked for,
 * the end of the reshow.
 */
#include "zazude/forms/RunLists.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/forms/PowerPointWindows.h"
#include "zazude/ZazudeCommandLine.h"
#include "zazude/forms/FormTChartDisplay.h"
#include "zazude/forms/Zazude.h"
#include "zazude/forms/formPreviousResults.h"

#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

namespace tallix::zazude {

namespace {

constexpr int kChooserWatchMs = 500;

// The QPointer becomes null when the form is destroyed, so PreviousResultsForm then builds a new
// one instead of handing out a dead pointer.
QPointer<formPreviousResults> &chooser()
{
    static QPointer<formPreviousResults> form;
    return form;
}

void listRuns(Zazude &zazude, const QString &voteFile, bool askFlag, formats::RunKind kind)
{
    ZazudeState &state = zazude.state();
    const ListedRuns listed = ListRunsOfVote(state, voteFile, kind, formats::RunPartCount(state.Vote, kind));
    if (!listed.exists)
        return;
    formPreviousResults *form = PreviousResultsForm(zazude);
    QListWidget *list = form->List1();
    list->clear();
    // Inserting at the top reverses the order: texts a, b, c are listed as c, b, a, and row 0 is
    // the last one read.
    for (const QString &text : listed.texts)
        list->insertItem(0, text);
    form->Label1()->setText(tallix::fileNameOf(voteFile.trimmed()));
    if (list->count() > 0)
        list->setCurrentRow(0);
    if (!askFlag || list->count() == 0) {
        state.ZazudeRunNumber = form->selectedRunNumber();
        return;
    }
    form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    form->show();
    form->raise();
    form->activateWindow();
    forms::GrabCursorOn(form, false, true);
    list->setFocus();
    // The chooser's buttons hide it, close it or end the program.
    QEventLoop wait;
    QObject::connect(form, &formPreviousResults::chooserDone, &wait, &QEventLoop::quit);
    // A chooser destroyed without sending chooserDone must end the wait as well, or the loop would
    // never return.
    QObject::connect(form, &QObject::destroyed, &wait, &QEventLoop::quit);
    // Over a show, the chooser watches it as the chart windows do: a show that ends, or a
    // presentation program that goes, ends the reshow.
    QTimer watch;
    watch.setInterval(kChooserWatchMs);
    if (IsDisplayMode(state.ZazudeMode) && state.ZazudeOrigin != QLatin1String("test")) {
        // The probe is made once and kept by the lambda for all ticks. With wait as context, the
        // connection goes when the loop object does.
        QObject::connect(&watch, &QTimer::timeout, &wait, [&zazude, &wait, &watch, probe = PresentationShowProbe()] {
            const ShowLook look = probe();
            // Only a clear answer of no running show, or a program that is gone, ends the reshow.
            // With another status the chooser stays and the next tick asks again.
            const bool noShow = (look.status == ShowLook::Status::Answered && look.count == 0)
                || look.status == ShowLook::Status::Gone;
            if (!noShow)
                return;
            watch.stop();
            wait.quit();
            zazude.EndZazude();
        });
        watch.start();
    }
    // A quit sent before exec() has no effect, so a chooser already hidden, or a program already
    // ending, must not enter the loop.
    if (form->isVisible() && !zazude.ending())
        wait.exec();
    watch.stop();
}

}  // namespace

formPreviousResults *PreviousResultsForm(Zazude &zazude)
{
    QPointer<formPreviousResults> &form = chooser();
    if (!form)
        form = new formPreviousResults(zazude);
    return form;
}

bool PreviousResultsShowing()
{
    const QPointer<formPreviousResults> &form = chooser();
    return form && form->isVisible();
}

void ListVoteRuns(Zazude &zazude, const QString &voteFile, bool askFlag)
{
    listRuns(zazude, voteFile, askFlag, formats::RunKind::Sequence);
}

void ListVoteRunsForChart(Zazude &zazude, const QString &voteFile, bool askFlag)
{
    listRuns(zazude, voteFile, askFlag, formats::RunKind::Plain);
}

void ListVoteRunsForRating(Zazude &zazude, const QString &voteFile, bool askFlag)
{
    listRuns(zazude, voteFile, askFlag, formats::RunKind::Rating);
}

void ListVoteRunsForText(Zazude &zazude, const QString &voteFile, bool askFlag)
{
    listRuns(zazude, voteFile, askFlag, formats::RunKind::Text);
}

bool ShowReaderResult(Zazude &zazude, const ReaderResult &result)
{
    for (const QString &message : result.messages)
        prompt().msgBox(message, Msg::OkOnly);
    if (result.endReshow) {
        zazude.EndZazude();
        return false;
    }
    return result.found;
}

bool ApplyGroupFilter(Zazude &zazude, const QString &filter)
{
    // The state overload does the filtering. The result depends on endReshow alone, so a filter
    // that found nothing without ending the reshow still gives true.
    const ReaderResult result = ApplyGroupFilter(zazude.state(), filter);
    ShowReaderResult(zazude, result);
    return !result.endReshow;
}

}  // namespace tallix::zazude
