#pragma once

#include "rirare/store/RirareProcess.h"
#include "rirare/store/VoteData.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Voting the items added while a workshop runs: the choice of assessment and start item, and
// the run position before and after such a run.
namespace tallix::rirare {

struct NewItemsOption
{
    QString caption;  // "A<k + 1>: " and the assessment's name, look-ups applied, cut to 40
    bool enabled = false;
};

// One option per assessment 1 to 9, enabled when the assessment is.
std::array<NewItemsOption, 9> newItemsOptions(const RirareProcess &process);
// The option selected on opening: the lowest enabled one, else the first.
int firstEnabledOption(const std::array<NewItemsOption, 9> &options);

// The lines of the start-item list: each new item selected for voting in a shown category, in
// list order, as its identifier, ": " and its text on one line.
QStringList newItemsStartLines(const RirareProcess &process);
// The identifier index of the item a line names (the text before its first ":"), searched from
// the spare element behind the list down to the first item; none when no item has that
// identifier.
std::optional<qint16> startIdentifierOfLine(const RirareProcess &process, const QString &line);

// What a new-item run starts with.
struct NewItemsStart
{
    int assessmentIndex = 0;  // 0-based: the run starts at assessment assessmentIndex + 1
    qint16 fromIdentifier = 0;  // the start item, and the lowest identifier index voted
};

// The item and assessment current when the window opened, to resume at after the run.
struct NewItemsReturn
{
    qint16 itemNumber = 0;
    qint16 assessment = 0;  // 1-based
};
NewItemsReturn newItemsReturnPoint(const RirareProcess &process);

// The run position for a new-item run from assessment index k: reset, at the first item, the
// start assessment k, only new items, the process no longer finished and its log due.
void prepareNewItemsRun(RirareProcess &process, int assessmentIndex);

// After the run, or without one: new items no longer only, and the next run resumes at the
// item and assessment that were current (an item that is gone leaves the start item as it is).
void resumeAfterNewItems(RirareProcess &process, VoteData &vote, const NewItemsReturn &back);

}  // namespace tallix::rirare
