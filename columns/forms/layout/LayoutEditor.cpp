#include "columns/forms/layout/LayoutEditor.h"

#include "columns/ColumnsState.h"
#include "columns/forms/layout/FrmLegendText.h"
#include "columns/forms/layout/FrmTChart.h"
#include "columns/forms/layout/ShowLink.h"
#include "columns/forms/layout/VoteBoxForms.h"
#include "common/Wait.h"
#include "platform/desk/Desk.h"

#include <QCoreApplication>
#include <QPointer>

namespace tallix::columns {

namespace {

constexpr int kShowWaitMs = 10000;

void pumpEvents(int times)
{
    for (int i = 0; i < times; ++i)
        QCoreApplication::processEvents();
}

// Starts the show on the slide being set up unless one runs, and waits (at most 10 s on a
// monotonic clock) for its window.
void startShowEdit(bool onlyWithoutShow)
{
    desk::join();
    if (onlyWithoutShow && ShowLink::slideShowCount() > 0)
        return;
    ShowLink::runMacro(QStringLiteral("StartShowEdit"), {ShowLink::selectedSlideIndex()});
    pumpEvents(251);
    waitUntil(
        [] { return ShowLink::WindowExists(QStringLiteral("PowerPoint Slide Show -*")); }, kShowWaitMs, 50);
}

// Hides the caller, locks the presentation and takes the show's picture.
QImage takeOverShow(QWidget &caller)
{
    caller.hide();
    pumpEvents(251);
    ShowLink::FindPowerPointWindows();
    layoutHooks().enablePowerPointWindows(false);
    return ShowLink::GrabSlideShow();
}

}  // namespace

FrmTChart *resultsDisplayButton_Click(QWidget &caller, ColumnsState &state)
{
    startShowEdit(true);
    const QImage snapshot = takeOverShow(caller);
    auto *editor = new FrmTChart(state, &caller);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->Form_Load(ShowLink::showRect(), snapshot);
    editor->setTopMost(true);
    editor->show();
    editor->raise();
    editor->activateWindow();
    QCoreApplication::processEvents();
    return editor;
}

VoteBoxBase *Command2_Click(QWidget &caller, ColumnsState &state)
{
    startShowEdit(false);
    takeOverShow(caller);
    VoteBoxBase *box = nullptr;
    if (state.VoteDefinition.VoteKind == formats::vote_kind::Sequence) {
        auto *m = new make(state, &caller);
        m->Form_Load();
        box = m;
    } else {
        auto *v = new vcast(state, &caller);
        picForm pictures;
        v->setPicture(state.VoteDefinition.VoteKind == formats::vote_kind::CountDown
                ? pictures.img_CountDown()
                : pictures.img_VotesCast());
        pumpEvents(1);
        v->Form_Load();
        box = v;
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTopMost(true);
    box->show();
    box->raise();
    QCoreApplication::processEvents();
    return box;
}

FrmLegendText *showLegendSettings(QWidget &caller, ColumnsState &state)
{
    auto *dialog = new FrmLegendText(state, &caller);
    dialog->Form_Load();
    dialog->show();
    QCoreApplication::processEvents();
    caller.setEnabled(false);
    QPointer<QWidget> guard(&caller);
    QObject::connect(dialog, &QObject::destroyed, &caller, [guard] {
        if (guard)
            guard->setEnabled(true);
    });
    return dialog;
}

}  // namespace tallix::columns
