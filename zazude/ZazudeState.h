#pragma once

#include "charts/ChartState.h"
#include "formats/VoteDefinition.h"
#include "formats/ZazudeFile.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace tallix::zazude {

using formats::ZazudeChartSlot;
using formats::ZazudeVoteEntry;

// The area, as fractions of the slide-show window, inside which charts are tiled. It lives as
// long as the process and is not stored.
struct LayoutArea
{
    float Width = 1;
    float Height = 1;
    float Left = 0;
    float Top = 0;
};

// Zazude's program-wide state: one set per process. The reshow definition's members (the .rsh
// model) are the selection the set-up forms edit and the display reads.
struct ZazudeState : formats::ZazudeDefinition
{
    // ---- folders ----
    QString AddinFolder;  // the install folder, ends in "/"
    QString PresentationFolder;  // without a trailing "/"

    // ---- command line ----
    QString CommandFileName;
    QString ZazudeMode;
    QString ZazudeOrigin;
    QString ZazudeExtra;
    int ZazudeSlideNumber = 0;
    bool ChartFadeOn = false;

    // ---- the selection ----
    // Vote names of the set-up form's list (line i is entry i), without ".tlx".
    QStringList zazudeVotList;
    int ZazudeChartCount = 0;
    LayoutArea Layout;

    // ---- the vote being shown and its responses ----
    formats::VoteDefinition Vote;
    charts::ChartRunState Run;
    int ZazudeRunNumber = 0;  // which run of the vote, from 1

    // ---- Peekchart ----
    bool PeekchartZazude = false;
    bool PeekchartSlideAdded = false;
    int PeekchartReturnSlide = 0;

    // ---- windows ----
    QImage SlideShowPicture;  // the last picture of the whole slide-show window
    int CurrentSetupWindow = -1;
    bool LoadingDisplayWindows = false;
    int LoadedLayoutCount = 0;  // layout windows whose load has run
    QStringList LayoutBoxesShown;  // failure boxes the open layout has shown (one per kind)
};

}  // namespace tallix::zazude
