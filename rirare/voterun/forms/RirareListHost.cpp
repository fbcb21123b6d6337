/*
 * Answers the item list's requests by passing them to the program object, which it holds by
 * reference and which must outlive it. It keeps no state of its own: window pointers are looked up
 * on each call, so a request for a window that does not exist does nothing.
 */
#include "rirare/voterun/forms/RirareListHost.h"

#include "rirare/graphwin/forms/AverageGraphForms.h"
#include "rirare/graphwin/forms/RirareGraphOpener.h"
#include "rirare/graphwin/forms/xyVoteGraph.h"
#include "rirare/specialvotes/forms/blankForm.h"
#include "rirare/specialvotes/forms/infoForm.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/forms/Rirare.h"
#include "rirare/voterun/forms/xyVoteRuntime.h"

#include <QDateTime>

namespace tallix::rirare {

RirareListHost::RirareListHost(Rirare &program)
    : m_program(program)
{
}

QString RirareListHost::askProcessFileName(const QString &suggestion)
{
    // A suggestion from the list is passed on unchanged. Otherwise the name is made from the
    // current time and joined to resultsFolder with no separator put between them.
    return m_program.askProcessFileName(suggestion.isEmpty()
            ? m_program.process().resultsFolder + SuggestedProcessName(QDateTime::currentDateTime())
            : suggestion);
}

bool RirareListHost::saveProcess()
{
    return m_program.saveWhereItIs();
}

LoadHooks RirareListHost::loadHooks()
{
    return m_program.processLoadHooks();
}

ReferenceSize RirareListHost::referenceSize()
{
    return m_program.showReferenceSize();
}

void RirareListHost::showCover(bool shown)
{
    if (blankForm *cover = m_program.background())
        cover->setVisible(shown);
}

void RirareListHost::autoStart()
{
    m_program.cmd_AutoStart_Click();
}

void RirareListHost::spellCheck()
{
    m_program.spellCheck();
}

void RirareListHost::insertVoteIntoSlide(const QString &processPath)
{
    m_program.InsertVoteIntoSlide(processPath);
}

QString RirareListHost::commandMode() const
{
    return m_program.commandLine().cmdMode;
}

void RirareListHost::unload()
{
    m_program.CloseRirare(false, false, false);
}

bool RirareListHost::runtimeLoaded() const
{
    // The window as it stands: asking the program for its run window would make one.
    const xyVoteRuntime *runtime = m_program.m_runtime.get();
    // A run window that exists but is hidden counts as not loaded.
    return runtime && runtime->isVisible();
}

void RirareListHost::hideInfoStrip()
{
    if (infoForm *info = m_program.info())
        info->hide();
}

void RirareListHost::centreOverShow(QWidget *window)
{
    // Position -2, -2 centres the window and size 0, 0 leaves it its own size.
    m_program.PlaceRelativeToSlideShow(window, -2, -2, 0, 0);
}

void RirareListHost::showGraphWindow(int graph)
{
    // Graph 0 is the average graph, opened on the session's current assessment, and 1 is the
    // matrix graph. Other numbers do nothing.
    if (graph == 0) {
        if (AverageGraphOpener *average = m_program.m_workshopWindows.averageGraphs())
            average->open(m_program.m_graphSession.currentAssessment, nullptr, {{QStringLiteral("show"), true}});
        return;
    }
    RirareGraphOpener *matrix = m_program.m_workshopWindows.graphs();
    if (graph != 1 || !matrix)
        return;
    // The graph window leaves its distribution state before it is shown again.
    matrix->window()->ReturnFromDistribution();
    matrix->window()->show();
}

}  // namespace tallix::rirare
