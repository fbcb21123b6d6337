#pragma once

#include "rirare/store/RirareProcess.h"

#include <QString>
#include <QStringList>

#include <optional>

// The rules of the voting-screen designer that need no window: the default layout, grid
// snapping, scale captions and their write-back, picture paths, the sample statistics and the
// limits of drags. Positions are twips of the full-screen voting window.
namespace tallix::rirare {

// The nearest whole multiple of step (an exact half goes to the even multiple).
double snapToStep(double value, double step);

// "Reset Layout": the default places of every element for a window of w by h twips, the scale
// rectangles of the first scaleLabels points; heights of texts stay. A scalar screen gets the
// chart type "Column 3D".
void resetScreenLayout(AssessmentScreen &screen, int w, int h, int scaleLabels);

// Scale captions: "<i + 1>. <text>".
QString scaleCaption(int index, const QString &text);
// The text of caption index without its own number prefix (a caption without it is kept whole).
QString scaleCaptionText(const QString &caption, int index);
// The caption of point from moved to point to: its leading number changed, the rest kept.
QString renumberedCaption(const QString &caption, int from, int to);

// Inserting below point selected: a new caption at the end, the texts below the point move down
// one and the point after it becomes the placeholder. No change outside 0..size-1 or at 10.
QStringList insertScalePoint(const QStringList &captions, int selected);
// Removing point selected: the texts below it move up one and the last caption goes.
QStringList removeScalePoint(const QStringList &captions, int selected);

// The designer's captions written into assessment n's scale texts (1 to 9): every caption
// without its number, one text per point.
void writeScaleTexts(RirareProcess &process, int assessment, const QStringList &captions);

// A selection kept inside the labels that exist: -1 once it names one past the last.
int keptSelection(int selected, int labelCount);

// Where a missing picture may be found again: the install folder followed by the part of the
// stored path from "rirare/templates" on (either separator, any case). Empty when the path has no
// such part or the part leaves the templates folder ("..").
QString relocatedPicturePath(const QString &imagePath, const QString &installFolder);

// The picture path stored for a chosen file: the bare file name when it lies in the process
// file's folder (compared without regard to case), else the chosen path; empty for no choice.
QString storedPicturePath(const QString &chosen, const QString &processPath);

// The folder the picture dialog opens in for a vote type ("" for none).
QString pictureFolder(const QString &installFolder, VoteKind voteKind);
// The same, with the picture folders of every vote type made in the install folder when they
// are missing (a dialog told of a missing folder would start elsewhere and offer its name as the
// file's).
QString offeredPictureFolder(const QString &installFolder, VoteKind voteKind);

// The bar under a press at position: bars are compared in point order by their start
// positions; the bar before the first one beyond the press, bar 0 when the press lies before the
// first bar, the last bar when none lies beyond. Always within 0..9.
int barAtPosition(const QList<double> &barStarts, double position);

// The sample text of the average-score indicator.
QString averageScoreSample(float average, int participants, bool zeroForAbstain);

// Where the indicator stands for a corner ("TL", "TR", "BL", "BR"): top, left and the text
// alignment (0 left, 1 right).
struct CornerPlace
{
    double top = 100;
    double left = 100;
    int alignment = 0;
};
CornerPlace averageScorePlace(const QString &corner, double w, double h, double width, double height);

// A text label's width from a resize drag at x inside it (twips); unchanged when x is 100 or
// less, or when the snapped edge does not lie right of the label's left.
double labelResizeWidth(double left, double x, double width, bool snap, double gridStep);

// The chart's width (or height) from a resize drag at x: only beyond the minimum; snapped to
// the grid or x + 50.
std::optional<double> chartResizeExtent(double x, double minimum, bool snap, double gridStep);

// The Shift axis lock of a drag: once chosen it holds until the release.
struct AxisLock
{
    bool horizontalOnly = false;
    bool verticalOnly = false;
    // Chooses an axis for a Shift drag by the larger distance from the grab point (equal:
    // vertical) when none is chosen yet.
    void choose(double dx, double dy);
    void clear() { horizontalOnly = verticalOnly = false; }
};

// The arrow-key step: 20 twips plain or with Shift, 200 with Ctrl or Alt.
int nudgeStep(bool ctrlOrAlt);

// The votes-cast picture's place as fractions of the window.
struct Fractions
{
    float left = 0;
    float top = 0;
};
Fractions votesCastFractions(double left, double top, double w, double h);

// The activation question of an inactive assessment, with the list menu's caption.
QString activationQuestion(const QString &menuCaption);

// The progress log of a process: its path with the last three characters replaced by "log".
QString progressLogPath(const QString &processPath);

}  // namespace tallix::rirare
