#pragma once

#include "rirare/designer/ScreenDesign.h"
#include "rirare/results/Workshop.h"
#include "rirare/specialvotes/ResultCharts.h"
#include "rirare/specialvotes/forms/VotingScreen.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>

class QLabel;

namespace tallix::rirare {

// What the designer keeps between its openings in one program run, and the state of the open
// window (the load sets its part again).
struct DesignerState
{
    int currentAssessment = 1;  // 1 to 9
    bool startingUp = false;  // SavePositions writes nothing meanwhile
    int selectedScalePoint = -1;  // the point Insert and Remove act on, -1 none
    int currentScalePoint = 0;  // the scale label last pressed
    qsizetype shownItem = 0;  // the list item the screen shows; the list takes it at the close
    bool scaleDeleteEnabled = false;
    double grabX = 0;  // twips inside the pressed element
    double grabY = 0;
    double gridStep = 400;
    bool snapToGrid = false;
    bool lockScale = true;
    AxisLock axisLock;
    bool labelMoveBusy = false;
    // Normal View places are Full Screen places less these (measured once at the first switch).
    double viewOffsetX = 0;
    double viewOffsetY = 0;
    bool viewOffsetsTaken = false;
    bool showingCriteria = false;
    bool imageDialogBusy = false;
    int resizeRedrawCount = 0;
    bool wmfAdviceShown = false;
    // The sample chart's bars, per assessment; a 0 draws a new count once.
    std::array<std::array<int, kTallySlots>, 10> sampleCounts{};
    float lastChartAverage = 0;
    int lastChartParticipants = 0;
    QString reportedPicture;  // an unreadable picture is told once
};

// What the designed screen asks of the designer window.
class DesignerScreenHost
{
public:
    // The window shows Normal View (with its menu and tool bars).
    virtual bool normalView() const = 0;
    // The canvas in twips.
    virtual QSize areaTwips() const = 0;
    // The list item the screen shows (0-based).
    virtual qsizetype shownItem() const = 0;
    // Each new label or outline, so that the window can watch it.
    virtual void elementMade(QWidget *element) = 0;
    // Every layout pass: the window's balance boxes and row option from the design.
    virtual void placeBalanceGrid() = 0;
    // The scale changed: the window redraws its frames.
    virtual void scaleChanged() = 0;

protected:
    ~DesignerScreenHost() = default;
};

// The elements of the designed voting screen on the designer's canvas: the voting window's own
// controls (item, title, scale labels, background) and the designer's (prompt, balance items,
// chart picture, votes-cast picture, average-score indicator, outlines). It places them from the
// assessment's design, writes their places back and keeps the scale's labels.
class DesignerScreen
{
public:
    DesignerScreen(Workshop &workshop, DesignerState &state, QWidget *canvas, DesignerScreenHost &host,
        const QString &installFolder);

    AssessmentScreen &design();
    const AssessmentScreen &design() const;
    VoteKind voteKind() const { return design().voteKind; }

    // The screen of the current assessment from the store: texts, styles, picture; the places
    // follow with initPositions.
    void showCriteria();
    // Every element at its stored place, unset places under their predecessor (written back).
    void initPositions();
    // The places of every element into the design (not while starting up).
    void savePositions();
    // Outlines fitted to their elements: all, or the family of the named control.
    void initBorderPositions(bool all, const QString &family = {});
    // The sample chart drawn from the design, or hidden without a chart type.
    void positionGraph();
    // The elements shown or hidden for the vote type.
    void applyVoteKind();
    // "Reset Layout".
    void resetLayout();

    // The scale: labels 0..p-1.
    int scaleCount() const { return int(voting.lbl_Criteria.size()); }
    QStringList scaleCaptions() const;
    // Insert below, Remove, the scale size (2 to 10); false when refused.
    void insertPoint();
    void removePoint();
    void setScaleSize(int points);
    // The texts of the screen into the store: name or prompt, scale texts, chart, votes-cast,
    // prompt and balance places.
    void setCriteriaStr();
    // The average-score indicator's text, colour and corner.
    void fillAverageScore();
    void placeAverageScore();
    // The background picture: centred at its size on a scalar screen, else stretched to 90 %.
    void placeBackground();
    // Reads the picture of the design into the background; an unreadable file is told once.
    void loadBackground();

    // Twips and pixels of the canvas.
    double tw(int pixels, bool vertical = false) const;
    int px(double twips, bool vertical = false) const;
    ScreenRect rectOf(const QWidget *w) const;
    void placeLabel(QLabel *label, const ScreenRect &r) const;

    Workshop &workshop;
    DesignerState &state;
    QWidget *canvas;
    DesignerScreenHost &host;
    QString installFolder;  // ends in "/"
    VotingScreen voting;
    QLabel *lbl_PCAPrompt;
    std::array<QLabel *, 2> lbl_PCAItem{};
    std::array<QLabel *, 2> lbl_PCAItemID{};
    QLabel *img_chart;
    QLabel *Img_VC;
    QLabel *labelAverageScore;
    QFrame *shp_RiskBorder;
    QFrame *shp_AssessmentBorder;
    QFrame *shp_ChartBorder;
    QFrame *shp_PCAPromptBorder;
    std::array<QFrame *, 2> shp_PCAItemBorder{};
    QList<QFrame *> shp_CriteriaBorder;
    QPointer<QWidget> movingElement;
    QPointer<QLabel> currentLabel;

private:
    QFrame *makeBorder(const QString &name);
    QLabel *makeScaleLabel();
    void ensureScaleBorders();
    void dropLastScaleLabel();
    void fitBorder(QFrame *border, const QWidget *element);
    void growLabel(QLabel *label) const;
};

}  // namespace tallix::rirare
