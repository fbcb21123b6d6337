#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tallix::controller {

// A shape of a slide as the trigger search sees it: its name and its click action's program text.
struct TriggerShape
{
    QString name;
    QString program;
};

// "vote", "quiz", "team", "rirare", "chainpoll", "revote", compared exactly.
bool isTriggerName(const QString &name);
// A foreground window title that belongs to a running slide show.
bool isSlideShowTitle(const QString &title);

struct ProgramArguments
{
    QString first;
    QString rest;
};
// Splits a trigger's command line into its first argument and the rest; the first argument
// defaults to ownCommandLine and the rest to `rest`.
ProgramArguments splitProgramArguments(
    const QString &commandLine, const QString &ownCommandLine, const QString &rest = QString());

// What a V press on a slide leads to.
enum class TriggerStep {
    None,  // nothing to start
    RefreshSlideOnly,  // a series is running: only currentSlide.txt is rewritten
    ShowRevoteResults,  // a revote is running: currentSlide.txt and its results window to the front
    Start,  // currentSlide.txt, then the command line is started
    Refuse,  // currentSlide.txt; the action names a program outside the install folder
};

struct TriggerPlan
{
    TriggerStep step = TriggerStep::None;
    QString commandLine;  // for Start and Refuse
    bool writeVotingSlideList = false;  // quiz and team read the list of voting slides
};

struct TriggerContext
{
    QString installFolder;  // ends in "/"
    QString addInPath;  // the add-in's folder as the presentation program reports it
    QString ownCommandLine;
    bool chainpollRunning = false;
    bool revoteActive = false;
};

// The trigger of the slide's shapes (in shape order), by the series-first rules.
TriggerPlan planTrigger(const QList<TriggerShape> &shapes, const TriggerContext &context);

// The trigger of the shown slide, with the series and revote markers of the install folder read
// into the context. The slide is read first: a series runner writes its marker before it moves
// the show on, so a slide it has moved to is never taken without its marker.
TriggerPlan planShownTrigger(const std::function<QList<TriggerShape>()> &shownShapes, TriggerContext context);

// Writes currentSlide.txt in the install folder: the slide number and CR LF; without a number
// no file is left behind.
bool writeCurrentSlide(const QString &installFolder, std::optional<int> slideNumber);

enum class SlideListResult { Written, Empty, ReadOnly, Failed };
// Writes quizslds.txt in folder: the vote files named by the "vote" shapes of every slide, in
// order, that exist in the presentation's folder, each as a quoted line.
SlideListResult writeVotingSlideList(const QString &folder, const QList<QList<TriggerShape>> &slides,
    const QString &addInPath, const QString &presentationFolder);
QString votingSlideListReadOnlyMessage(const QString &folder);

// The message for a trigger whose action names a program that is not one of the install folder.
QString refusedProgramMessage(const QString &commandLine);

}  // namespace tallix::controller
