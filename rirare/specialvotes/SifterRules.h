#pragma once

#include "rirare/store/RirareProcess.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// The rules of the sifter (a yes/no vote per selected item that keeps or drops it) and of the
// revote of one item, apart from their windows.
namespace tallix::rirare {

// The sifter's item pointer: the first selected item at or after the pointer, else the last
// selected one before it (as the window opens).
qsizetype sifterSettlePointer(const RirareProcess &process, qsizetype pointer);
// One step forward or back to a selected item; the pointer stays when it cannot move. moved:
// how far it went (the window's step counter follows it).
qsizetype sifterStepForward(const RirareProcess &process, qsizetype pointer, qsizetype *moved = nullptr);
qsizetype sifterStepBack(const RirareProcess &process, qsizetype pointer, qsizetype *moved = nullptr);

// The number of items selected for voting.
int selectedItemCount(const RirareProcess &process);

struct SifterAnswers
{
    int yes = 0;
    int no = 0;
    bool keeps() const { return yes >= no; }
};

// Yes (1) and No (2) over the keypad slots the vote record covers (the spare last one is not
// read); abstains and other answers count for neither.
SifterAnswers sifterAnswers(const QList<qint16> &liveVotes);

// The item kept (selected on every assessment and for voting) or dropped (deselected on all).
void applySifterOutcome(RiskItem &item, bool keep);

// The caption of an option: "1: " / "2: " or "A: " / "B: " before its text.
QString sifterOptionCaption(int option, qint16 prefix, const QString &text);

// The place of an option label of a size at its picture by position (0 left, 1 right, 2 top,
// 3 bottom, 4 centre) in a window of windowWidth; another position keeps current.
QPoint sifterLabelPlace(int position, QSize label, const QRect &picture, int windowWidth, QPoint current);

// The item label: with identifiers, the identifier, ": " and the text; else the text.
QString sifterItemLabel(const RirareProcess &process, qsizetype index);

// The revote's per-vote settings file: the process file's name, the item number, "C" and the
// assessment, in the results folder (meeting.mtx12C3).
QString revoteSettingsPath(const RirareProcess &process, qsizetype itemIndex, int assessment);

// The item a chart window's list entry names (the text before its first ":"), -1 when no item
// has that identifier.
qsizetype itemOfListEntry(const RirareProcess &process, const QString &entry);

}  // namespace tallix::rirare
