#pragma once

#include "charts/ChartState.h"
#include "formats/VoteDefinition.h"
#include "formats/ZazudeFile.h"

#include <QList>
#include <QString>

namespace tallix::tallyout {

// The three insert options; all off unless the options window of mode "all" sets them.
struct InsertOptions
{
    bool insertHidden = false;
    bool expandSequence = false;
    bool expandRating = false;
};

// What one run of tallyout holds across its slides.
struct TallyoutState
{
    QString InstallFolder;  // ends in "/"
    QString Mode;  // as written; compared lower-cased
    QString Argument;
    QString PresentationFolder;  // without a trailing "/"
    InsertOptions Options;
    // Which stored run of the vote is drawn, from 1 (the oldest); 0 not chosen yet.
    int ChosenRun = 0;
    // The chooser of a plain vote is offered once per run of the program.
    bool AskedOnce = false;
    // How many slides an all-slides pass moves on after the current one.
    int SlideStep = 1;
};

// What one slide's insertion reads and draws: rebuilt for every slide, so that nothing of one
// slide's definition or responses reaches the next.
struct SlideWork
{
    formats::VoteDefinition Vote;
    charts::ChartRunState Run;
    QList<formats::ZazudeChartSlot> Slots{formats::ZazudeChartSlot{}, formats::ZazudeChartSlot{}};
    // The keypads a reshow entry's groups select, by keypad position (1 counted); every keypad
    // the list does not reach counts. Empty: every keypad.
    QList<qint16> KeypadGroups;
};

}  // namespace tallix::tallyout
