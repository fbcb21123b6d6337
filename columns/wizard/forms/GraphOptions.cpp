/*
 * Builds the chart pages of the voting wizard and turns the presenter's clicks there into values
 * of the shared vote definition. Controls are created under fixed names and looked up again by
 * name through the wizard, so the building code has to run before the handlers are bound. A chart
 * kind is a number in the definition but a pair of buttons on screen; two translation functions
 * convert between them, and a flag keeps the click handlers from writing the kind while code sets
 * the buttons. Opening the display tab counts the answers and draws the preview from the
 * definition; later changes redraw it only if it already holds a chart.
 */
#include "columns/wizard/forms/GraphOptions.h"

#include "charts/ChartHelpers.h"
#include "charts/PresentationColours.h"
#include "columns/ColumnsState.h"
#include "columns/InstallFiles.h"
#include "columns/forms/ChartStyleSettings.h"
#include "columns/forms/ColumnsWindows.h"
#include "columns/forms/Dialogues.h"
#include "columns/forms/SetupPreview.h"
#include "columns/forms/SoundSettings.h"
#include "columns/forms/VoteSetup.h"
#include "columns/forms/layout/FrmTChart.h"
#include "columns/forms/layout/LayoutEditor.h"
#include "columns/forms/layout/ShowLink.h"
#include "columns/forms/layout/VoteBoxForms.h"
#include "columns/wizard/WizardRules.h"
#include "columns/wizard/forms/PreviewStyling.h"
#include "columns/wizard/forms/Wizard.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "common/Val.h"
#include "platform/ppt/PptApplication.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>

#include <algorithm>

namespace tallix::columns::wizard {

namespace {

namespace kind = formats::vote_kind;

// The slide view of the presentation's editing window.
constexpr int kSlideView = 1;
// Number of "Display using" buttons, Option4 0 to 3, which the chart and shape handlers enable in
// a loop.
constexpr int kOptions = 4;

// True for the 2D and 3D pie (0, 1) and the 2D and 3D donut (13, 14), the kinds that offer neither
// cylinder nor pyramid and not the "Both" display.
bool isPieKind(int k)
{
    return k == 0 || k == 1 || k == 13 || k == 14;
}

// True for the two kinds that are picked with an Option5 button alone, without a chart and a shape
// button.
bool isTextOrRate(int k)
{
    return k == formats::vote_type::Text || k == formats::vote_type::Rate;
}

// A frame without a caption that keeps one row of option buttons exclusive among themselves.
QWidget *buttonRow(const QString &name, QWidget *parent)
{
    // Qt makes radio buttons exclusive among the children of one parent. If the chart and shape
    // buttons shared a parent, picking "3D" would clear "Bar".
    auto *row = new QWidget(parent);
    row->setObjectName(name);
    return row;
}

// A click on a control of the disabled layout frame shows, but changes nothing.
class Inert : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true ends the event here, before the watched control sees it. Painting and other
    // events pass through, so the control still shows normally.
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
            return true;
        default:
            return false;
        }
    }
};

}  // namespace

// ---- the chart kinds

std::optional<GraphButtons> ButtonsOfKind(int chartKind)
{
    // A -1 means that no button of that group belongs to the kind: kind 10 gives bar and cylinder
    // with no text or rate button, kind 6 gives only the first Option5 button. A number without a
    // case, such as 8, gives no value, and the caller then leaves the buttons alone.
    switch (chartKind) {
    case 0:
        return GraphButtons{kPie, k2D, -1};
    case 1:
        return GraphButtons{kPie, k3D, -1};
    case 2:
        return GraphButtons{kColumn, k2D, -1};
    case 3:
        return GraphButtons{kColumn, k3D, -1};
    case 4:
        return GraphButtons{kBar, k2D, -1};
    case 5:
        return GraphButtons{kBar, k3D, -1};
    case 6:
        return GraphButtons{-1, -1, 0};
    case 7:
        return GraphButtons{-1, -1, 1};
    case 9:
        return GraphButtons{kColumn, kCylinder, -1};
    case 10:
        return GraphButtons{kBar, kCylinder, -1};
    case 11:
        return GraphButtons{kBar, kPyramid, -1};
    case 12:
        return GraphButtons{kColumn, kPyramid, -1};
    case 13:
        return GraphButtons{kDonut, k2D, -1};
    case 14:
        return GraphButtons{kDonut, k3D, -1};
    default:
        return std::nullopt;
    }
}

// The way back from buttons to kind. A complete chart and shape pair wins over the text and rate
// button, so column with 3D gives 3 even if an Option5 button is still selected. Without a
// matching pair the Option5 button decides, and with neither there is no value.
std::optional<int> KindOfButtons(const GraphButtons &b)
{
    // The first combination that holds, in this order.
    struct Row
    {
        int chart, shape, kind;
    };
    // Pie and donut have rows for 2D and 3D only, so a pie with a cylinder matches nothing here.
    // The click handlers move the shape to 3D before that pair can be read.
    static constexpr Row kRows[] = {{kPie, k2D, 0},
        {kPie, k3D, 1},
        {kDonut, k2D, 13},
        {kDonut, k3D, 14},
        {kColumn, k2D, 2},
        {kColumn, k3D, 3},
        {kBar, k2D, 4},
        {kBar, k3D, 5},
        {kBar, kCylinder, 10},
        {kColumn, kCylinder, 9},
        {kBar, kPyramid, 11},
        {kColumn, kPyramid, 12}};
    for (const Row &r : kRows) {
        if (b.chart == r.chart && b.shape == r.shape)
            return r.kind;
    }
    if (b.textRate == 0)
        return formats::vote_type::Text;
    if (b.textRate == 1)
        return formats::vote_type::Rate;
    return std::nullopt;
}

// ---- building

GraphOptions::GraphOptions(Wizard &wizard)
    : WizardSection(wizard)
{
    // Found through the wizard by the sections after it.
    setObjectName(S("GraphOptions"));
    // The search in of() looks at direct children of the wizard only, so the section has to hang
    // directly on it. As a Qt child it is also deleted with the wizard if it still exists then.
    setParent(&wizard);
}

// Gives null as long as the wizard has no such section, so callers have to test the result.
GraphOptions *GraphOptions::of(const Wizard &wizard)
{
    return wizard.findChild<GraphOptions *>(S("GraphOptions"), Qt::FindDirectChildrenOnly);
}

// The refresh callback set in build() holds a pointer to this section. Left in place, it would
// call into a destroyed object at the next refresh.
GraphOptions::~GraphOptions()
{
    // The wizard's preview goes with this section.
    wizard().setPreviewRefresh({});
}

// The order matters: the tabs, the preview and the sound section are created first, because
// bindHandlers() at the end finds their controls by name and takes over the sound buttons.
void GraphOptions::build()
{
    Wizard &w = wizard();
    buildGraphSettings(w.graphingPage(kGraphSettingsTab));
    buildLayout(w.graphingPage(kLayoutTab));
    buildDisplaySettings(w.graphingPage(kDisplaySettingsTab));
    buildOptionsPage(w.page(kOptionsPage));

    m_preview = std::make_unique<SetupPreview>(w, state());
    m_preview->build();
    // The chart builder knows the wizard's charts by the name of the window that holds them (a
    // rate vote's highest items are highlighted on the wizard's chart only).
    m_preview->chartWindow().setObjectName(S("Wizard"));
    // A replacement window is a new object without the name, so it has to be named again each time
    // the preview swaps its chart window.
    connect(m_preview.get(), &SetupPreview::chartWindowReplaced, this, [](PreviewChartWindow &window) {
        window.setObjectName(S("Wizard"));
    });
    // Only the first flag of the callback is used; the second is dropped. The captured pointer
    // stays valid because the destructor clears the callback.
    w.setPreviewRefresh([this](bool keepCounts, bool) { RefreshSetupPreviewChart(keepCounts); });

    m_sound = std::make_unique<SoundSettings>(w, state());
    m_sound->setTexts({S("None"), S("Sounds (*.wav;*.mp3 - requires media player)|*.wav;*.mp3")});
    m_sound->build();

    bindHandlers();
}

// The starting choices are set while no handler of this section is bound yet, so they change only
// the controls and not the vote definition.
void GraphOptions::buildGraphSettings(QWidget *tab)
{
    Wizard &w = wizard();
    auto *type = namedControl<QGroupBox>(S("Frame2"), S("Graph type"), tab);
    w.place(type, 120, 120, 5880, 2280);
    // Chart and shape buttons in rows of their own, so that each row is one choice; the Text
    // and Rate buttons stand at the frame's right.
    QWidget *charts = buttonRow(S("fra_ChartButtons"), type);
    w.place(charts, 120, 300, 1260, 1320);
    // The position in this list is the button's index, which the kind translation and the click
    // handlers rely on. The captions cannot be reordered without changing those too.
    const char *chartCaptions[] = {"Pie", "Bar", "Column", "Donut"};
    for (int i = 0; i < 4; ++i) {
        auto *option = namedControl<QRadioButton>(S("Option2"), i, S(chartCaptions[i]), charts);
        // Rows are 330 apart and 300 high, so the fourth button runs from 990 to 1290 and still
        // fits the frame's height of 1320.
        w.place(option, 0, 330 * i, 1260, 300);
    }
    QWidget *shapes = buttonRow(S("fra_ShapeButtons"), type);
    w.place(shapes, 1440, 300, 1260, 1320);
    const char *shapeCaptions[] = {"2D", "3D", "Cylinder", "Pyramid"};
    for (int i = 0; i < 4; ++i) {
        auto *option = namedControl<QRadioButton>(S("Option6"), i, S(shapeCaptions[i]), shapes);
        w.place(option, 0, 330 * i, 1260, 300);
    }
    auto *orLabel = namedControl<QLabel>(S("Label2"), S("OR"), type);
    w.place(orLabel, 2880, 780, 360, 300);
    auto *show = namedControl<QCheckBox>(S("chk_ShowGraphs"), S("Show Graph / Results"), type);
    w.place(show, 120, 1800, 3000, 300);
    show->setChecked(true);
    // The preselected kind: bar, 3D.
    w.find<QRadioButton>(S("Option2"), kBar)->setChecked(true);
    w.find<QRadioButton>(S("Option6"), k3D)->setChecked(true);

    auto *display = namedControl<QGroupBox>(S("Frame4"), S("Display using"), tab);
    w.place(display, 120, 2520, 2880, 1560);
    // The position is stored unchanged as MarksStyle by Option4_Click. "Both" is therefore 2, the
    // entry that is switched off for pies and donuts.
    const char *displays[] = {"Percentages", "Numbers", "Both", "None"};
    for (int i = 0; i < 4; ++i) {
        auto *option = namedControl<QRadioButton>(S("Option4"), i, S(displays[i]), display);
        w.place(option, 120, 300 + 300 * i, 2640, 300);
    }
    w.find<QRadioButton>(S("Option4"), 0)->setChecked(true);

    auto *plotting = namedControl<QGroupBox>(S("fra_GraphPlotting"), S("Graph plotting"), tab);
    w.place(plotting, 3120, 2520, 2880, 1560);
    // The position is stored as GraphPlotting: 0 for "Instant", 1 for "Grow".
    const char *plots[] = {"Instant", "Grow"};
    for (int i = 0; i < 2; ++i) {
        auto *option = namedControl<QRadioButton>(S("graphPlottingOptionButton"), i, S(plots[i]), plotting);
        w.place(option, 120, 300 + 300 * i, 2640, 300);
    }
    w.find<QRadioButton>(S("graphPlottingOptionButton"), 0)->setChecked(true);
    auto *speedLabel = namedControl<QLabel>(S("lbl_GrowSpeed"), S("Speed (1=slowest,4=fastest)"), plotting);
    // The speed box below its caption: the caption has the frame's whole width.
    w.place(speedLabel, 120, 900, 2640, 300);
    auto *speed = new QLineEdit(plotting);
    speed->setObjectName(S("textGrowSpeed"));
    // One character is enough for the range 1 to 4; textGrowSpeed_LostFocus sorts out the
    // characters that are not in it.
    speed->setMaxLength(1);
    speed->setAlignment(Qt::AlignCenter);
    w.place(speed, 120, 1200, 360, 300);
    // "Instant" is the starting choice, so the speed has no use yet.
    // graphPlottingOptionButton_Click enables both controls when "Grow" is picked.
    speedLabel->setEnabled(false);
    speed->setEnabled(false);

    auto *options = namedControl<QGroupBox>(S("Frame13"), S("Options"), tab);
    w.place(options, 120, 4200, 2880, 1440);
    auto *labels
        = namedControl<QCheckBox>(S("chk_displayGraphLabels"), S("Show vote option labels"), options);
    w.place(labels, 120, 300, 2640, 300);
    labels->setChecked(true);
    auto *outline = namedControl<QCheckBox>(S("chk_GraphOutline"), S("Graph Outline"), options);
    w.place(outline, 120, 630, 1800, 300);
    auto *swatch = new QPushButton(options);
    swatch->setObjectName(S("fra_GraphOutlineColour"));
    swatch->setFlat(true);
    swatch->setAutoFillBackground(true);
    w.place(swatch, 2040, 660, 270, 240);
    auto *invert = namedControl<QCheckBox>(S("chk_InvertScale"), S("Invert Scale"), options);
    w.place(invert, 120, 960, 2640, 300);
    // These boxes are created although they stay hidden, since bindHandlers() looks up the first
    // two by name and their handlers read them.
    const char *hidden[][2] = {{"chkLegend", "Display Legend"},
        {"chkPieFocus", "Enable Pie Focus"},
        {"trapMouseCheckBox", "Trap mouse"}};
    for (const auto &h : hidden) {
        auto *box = namedControl<QCheckBox>(S(h[0]), S(h[1]), options);
        w.place(box, 120, 1200, 2640, 300);
        box->hide();
    }
    // The index -1 addresses a control that is not one of a numbered group. The swatch also holds
    // its colour: the outline colour handler reads it back from here.
    w.setBackColour(S("fra_GraphOutlineColour"), -1, 0);

    auto *fill = namedControl<QGroupBox>(S("fra_FillStyle"), S("Fill Style"), tab);
    w.place(fill, 3120, 4200, 2880, 720);
    const char *fills[] = {"Solid", "Transparent"};
    for (int i = 0; i < 2; ++i) {
        auto *option = namedControl<QRadioButton>(S("opt_FillStyle"), i, S(fills[i]), fill);
        w.place(option, i ? 1200 : 120, 330, i ? 1560 : 1020, 300);
    }
    w.find<QRadioButton>(S("opt_FillStyle"), 0)->setChecked(true);
}

// Draws two small model slides with their option buttons and then makes the whole frame
// display-only. Code can still move the choice, as loaded() and SSTab_graphing_Click do.
void GraphOptions::buildLayout(QWidget *tab)
{
    Wizard &w = wizard();
    auto *frame = namedControl<QGroupBox>(S("Frame10"), QString(), tab);
    w.place(frame, 120, 120, 5880, 5400);
    // Each layout beside its button: the slide with its question, answers and graph.
    const char *texts[] = {"Question text", "Answer options", "Graph"};
    // Layouts count from 1 because the button index is the value of LayoutTemplate itself; 0
    // stands for no layout chosen. The columns start at 120 and 3060.
    for (int layout = 1; layout <= 2; ++layout) {
        const int left = 120 + 2940 * (layout - 1);
        auto *option = namedControl<QRadioButton>(
            S("templateOptionButton"), layout, S("Use layout %1").arg(layout), frame);
        w.place(option, left, 300, 2640, 300);
        auto *slide = namedControl<QLabel>(S("fra_LayoutSlide"), layout, QString(), frame);
        slide->setFrameShape(QFrame::Box);
        w.place(slide, left, 720, 2640, 2040);
        for (int part = 0; part < 3; ++part) {
            // Labels are numbered 1 to 6 across both slides: the graph of layout 1 is 3 * 0 + 2 +
            // 1 = 3, that of layout 2 is 3 * 1 + 2 + 1 = 6.
            auto *label
                = namedControl<QLabel>(S("Label4"), 3 * (layout - 1) + part + 1, S(texts[part]), slide);
            label->setFrameShape(QFrame::Box);
            label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
            if (part == 0)
                w.place(label, 120, 120, 2400, 420);
            else if (layout == 1)
                w.place(label, part == 1 ? 120 : 1320, 660, 1200, 1260);
            else
                w.place(label, 120, part == 1 ? 660 : 1320, 2400, part == 1 ? 600 : 600);
        }
    }
    auto *setDefault
        = namedControl<QPushButton>(S("cmd_template_default"), S("Set Layout Choice As Default"), frame);
    w.place(setDefault, 120, 3000, 3000, 450);
    frame->setEnabled(false);
    // The frame owns the filter, so the filter lives as long as the controls it watches.
    auto *inert = new Inert(frame);
    // The search goes through all levels, so the labels inside the slides are covered too. It sees
    // only what exists now: a control added to the frame later would need the filter installed
    // separately.
    for (QWidget *child : frame->findChildren<QWidget *>())
        child->installEventFilter(inert);
}

void GraphOptions::buildDisplaySettings(QWidget *tab)
{
    Wizard &w = wizard();
    auto *frame = namedControl<QGroupBox>(S("Frame5"), S("Presentation preview"), tab);
    w.place(frame, 120, 120, 5520, 4320);
    auto *elevation = new QScrollBar(Qt::Vertical, tab);
    elevation->setObjectName(S("VScroll1"));
    // The bar's value goes unchanged into PieElevation, so this range is also the range of the
    // elevations a presenter can set.
    elevation->setRange(270, 360);
    elevation->setSingleStep(1);
    elevation->setValue(270);
    w.place(elevation, 5700, 240, 255, 4200);

    auto *scheme = namedControl<QGroupBox>(S("fra_PPTColourScheme"), S("Colour Scheme"), tab);
    w.place(scheme, 120, 4560, 3480, 1080);
    auto *use = namedControl<QCheckBox>(S("chk_PPTColourScheme"), S("Use PowerPoint Colour Scheme"), scheme);
    w.place(use, 120, 300, 3240, 300);
    auto *import
        = namedControl<QPushButton>(S("cmd_ImportColoursFromPPT"), S("Import from PowerPoint"), scheme);
    w.place(import, 120, 630, 2400, 360);
    auto *results = namedControl<QPushButton>(S("resultsDisplayButton"), S("Set Results &Display"), tab);
    w.place(results, 3720, 4740, 2280, 600);
}

void GraphOptions::buildOptionsPage(QWidget *page)
{
    Wizard &w = wizard();
    auto *box = namedControl<QGroupBox>(S("Frame8"), S("Votes cast box"), page);
    w.place(box, 120, 120, 6000, 840);
    auto *reposition = namedControl<QPushButton>(S("cmd_VotPos"), S("Reposition"), box);
    w.place(reposition, 120, 300, 1800, 420);
    auto *setDefault = namedControl<QPushButton>(S("cmd_VotPosDef"), S("Set as default"), box);
    w.place(setDefault, 2040, 300, 1800, 420);
    // Stays off until cmd_VotPos_Click has brought up the box to be positioned.
    setDefault->setEnabled(false);
    auto *sound = namedControl<QGroupBox>(S("frame_sound"), S("Sound"), page);
    w.place(sound, 120, 1080, 6000, 1440);
}

// Runs once, at the end of build(), when the controls exist. The lambdas capture the button index,
// so one handler serves a whole group.
void GraphOptions::bindHandlers()
{
    Wizard &w = wizard();
    // One loop serves three groups because the chart, shape and display groups have four buttons
    // each.
    for (int i = 0; i < 4; ++i) {
        onClick(w.find<QRadioButton>(S("Option2"), i), [this, i] { Option2_Click(i); });
        onClick(w.find<QRadioButton>(S("Option6"), i), [this, i] { Option6_Click(i); });
        onClick(w.find<QRadioButton>(S("Option4"), i), [this, i] { Option4_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        onClick(w.find<QRadioButton>(S("opt_FillStyle"), i), [this, i] { opt_FillStyle_Click(i); });
        onClick(w.find<QRadioButton>(S("graphPlottingOptionButton"), i),
            [this, i] { graphPlottingOptionButton_Click(i); });
        // The sound section bound its buttons; the wizard's handler moves the dialogs first.
        if (auto *button = w.find<QPushButton>(S("cmd_sound"), i)) {
            // This removes all connections of the button's clicked signal, whoever made them. It
            // stands before onClick so that the wizard's own handler is not removed along with the
            // others.
            QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
            onClick(button, [this, i] { cmd_sound_Click(i); });
        }
    }
    for (int i = 1; i <= 2; ++i)
        onClick(
            w.find<QRadioButton>(S("templateOptionButton"), i), [this, i] { templateOptionButton_Click(i); });
    onClick(w.find<QCheckBox>(S("chk_ShowGraphs")), [this] { chk_ShowGraphs_Click(); });
    onClick(w.find<QCheckBox>(S("chk_displayGraphLabels")), [this] { chk_displayGraphLabels_Click(); });
    onClick(w.find<QCheckBox>(S("chkLegend")), [this] { chkLegend_Click(); });
    onClick(w.find<QCheckBox>(S("chkPieFocus")), [this] { chkPieFocus_Click(); });
    onClick(w.find<QCheckBox>(S("chk_GraphOutline")), [this] { chk_GraphOutline_Click(); });
    onClick(w.find<QCheckBox>(S("chk_InvertScale")), [this] { chk_InvertScale_Click(); });
    onClick(w.find<QPushButton>(S("fra_GraphOutlineColour")), [this] { fra_GraphOutlineColour_Click(); });
    onClick(w.find<QCheckBox>(S("chk_PPTColourScheme")), [this] { chk_PPTColourScheme_Click(); });
    onClick(w.find<QPushButton>(S("cmd_ImportColoursFromPPT")), [this] { cmd_ImportColoursFromPPT_Click(); });
    onClick(w.find<QPushButton>(S("resultsDisplayButton")), [this] { resultsDisplayButton_Click(); });
    onClick(w.find<QPushButton>(S("cmd_VotPos")), [this] { cmd_VotPos_Click(); });
    onClick(w.find<QPushButton>(S("cmd_VotPosDef")), [this] { cmd_VotPosDef_Click(); });
    // editingFinished comes when the box loses the focus or Return is pressed, so the speed is
    // checked as a finished entry and not while it is being typed.
    connect(w.find<QLineEdit>(S("textGrowSpeed")), &QLineEdit::editingFinished, this, [this] {
        textGrowSpeed_LostFocus();
    });
    connect(
        w.find<QScrollBar>(S("VScroll1")), &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(w.SSTab_graphing(), &QTabWidget::currentChanged, this, [this] {
        // Tells pageEntered() that the work for this tab has been done, so that a tab change made
        // on the way to the page does not draw the preview twice.
        m_tabClickRan = true;
        SSTab_graphing_Click();
    });
}

// Needs a vote definition that has already been read, since it takes the layout, colours and font
// from it.
void GraphOptions::loaded()
{
    Wizard &w = wizard();
    auto &def = state().VoteDefinition;
    // The layout the wizard read from the default file.
    if (def.LayoutTemplate == 1 || def.LayoutTemplate == 2)
        w.setChecked(S("templateOptionButton"), def.LayoutTemplate, true);

    // The hidden picture form, ready for the building of the question.
    m_picForm = std::make_unique<picForm>();
    // The form is kept until voteAttached() frees it.
    m_picForm->setObjectName(S("picForm"));
    m_picForm->setWindowTitle(S("Building Question..."));
    // Qt can report no primary screen; the form then keeps its default size.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_picForm->resize(screen->geometry().size());
    m_picForm->setPicture1(GrabSlideShow());

    // The colour scheme as its box shows it (unticked): the presenter's own colours and font.
    def.Options.UsePowerPointColours = w.isChecked(S("chk_PPTColourScheme"));
    // The user's colours start as the colours the wizard opened with.
    if (std::all_of(def.AnswerColours.begin(), def.AnswerColours.end(), [](qint32 c) { return c == 0; }))
        def.AnswerColours = def.ChartColours;

    // The presentation's text font as the wizard opened, which the colour scheme switches to.
    formats::VoteDefinition read = def;
    // The font is read into a copy of the definition with a run state of its own. Reading into the
    // live definition would replace the vote's own font although the colour scheme box is
    // unticked.
    charts::ChartRunState run;
    charts::ChartData data{read, run};
    // A presentation source that was set for this section comes first; otherwise the running
    // PowerPoint is asked. The colour handlers choose in the same way.
    if (m_source) {
        charts::ReadSlideTextFont(data, m_source);
    } else {
        charts::PptPresentationSource running;
        charts::ReadSlideTextFont(data, &running);
    }
    // The values are matched to the fields by position, so this order has to follow the
    // declaration of PresentationFont.
    m_presentationFont = PresentationFont{read.GraphFontName,
        read.GraphFontSize,
        read.GraphFontBold,
        read.GraphFontItalic,
        read.GraphFontUnderline,
        read.GraphFontStrikethru,
        read.GraphFontColour};
}

// The picture form served the building of the question; with the vote attached, it and its picture
// are released.
void GraphOptions::voteAttached()
{
    m_picForm.reset();
}

void GraphOptions::pageEntered(int page)
{
    // The tab widget signals only a change of tab. Coming back to the page with the same tab in
    // front gives no signal, so the tab's work is started here by hand.
    if (page == kGraphingPage && !m_tabClickRan)
        SSTab_graphing_Click();
    // Reset on every page, not just the graphing page. A tab clicked earlier sets the flag, the
    // next page clears it, and a return to the graphing page therefore refreshes the tab again.
    m_tabClickRan = false;
}

void GraphOptions::optionsApplied()
{
    // A style sheet's sound: its path, and the player ready for it.
    const QString &sound = state().VoteDefinition.SoundFile;
    // A style sheet may name a file that is not on this machine. The text box and the player then
    // stay as they are.
    if (!sound.isEmpty() && fileExists(sound)) {
        wizard().setText(S("txt_sound"), -1, sound);
        m_sound->giveToPlayer(sound);
    }
    // The applied options may carry another chart kind, so the buttons are set again from the
    // definition.
    setWizardGraphButtons();
}

bool GraphOptions::isSelected(const char *name, int index) const
{
    return wizard().isChecked(S(name), index);
}

void GraphOptions::select(const char *name, int index)
{
    wizard().setChecked(S(name), index, true);
}

FrmTChart *GraphOptions::layoutEditor() const
{
    return m_editor.data();
}

VoteBoxBase *GraphOptions::voteBox() const
{
    return m_voteBox.data();
}

// Valid only after build(), which creates the preview this reaches into.
chart::TChart &GraphOptions::TChart(int index) const
{
    return m_preview->TChart(index);
}

// ---- kinds and buttons

void GraphOptions::setWizardGraphType()
{
    // Reads the three button groups and stores the matching kind. It is the one way by which the
    // chart and shape handlers turn a selection into VoteType.
    Wizard &w = wizard();
    auto &def = state().VoteDefinition;
    GraphButtons b;
    b.chart = w.selectedIndex(S("Option2"), 4);
    b.shape = w.selectedIndex(S("Option6"), 4);
    b.textRate = w.selectedIndex(S("Option5"), 2);
    const std::optional<int> k = KindOfButtons(b);
    // The elevation bar is disabled for the flat pie (0) and flat donut (13). Whether it can be
    // seen at all is decided separately, when the display tab opens.
    w.setEnabled(S("VScroll1"), -1, !(k && (*k == 0 || *k == 13)));
    // A selection that matches no kind, such as a chart button with no shape and no text or rate
    // button, leaves the stored kind as it was.
    if (k)
        def.VoteType = qint16(*k);
}

void GraphOptions::setWizardGraphButtons()
{
    Wizard &w = wizard();
    auto &def = state().VoteDefinition;
    // While this is set, Option2_Click and Option6_Click return before they write VoteType.
    // Otherwise, with the chart button already moved and the shape still the old one, a kind that
    // nobody chose could be stored.
    m_settingGraphButtons = true;
    if (const std::optional<GraphButtons> b = ButtonsOfKind(def.VoteType)) {
        if (b->textRate >= 0) {
            // Qt keeps the groups exclusive only within themselves, so the chart and shape rows
            // are cleared by hand. A leftover pair would also win over the text or rate button in
            // KindOfButtons.
            select("Option5", b->textRate);
            w.clearOptions(S("Option2"), 4);
            w.clearOptions(S("Option6"), 4);
        } else {
            select("Option2", b->chart);
            select("Option6", b->shape);
            w.clearOptions(S("Option5"), 2);
        }
    }
    m_settingGraphButtons = false;
    w.setChecked(S("chk_displayGraphLabels"), -1, def.ShowOptionLabels);
}

// Called by both the chart and the shape handler once a chart kind is stored: it opens the layout,
// quiz and group tabs and takes back the text and rate choice.
void GraphOptions::enableTextAndRateSteps()
{
    Wizard &w = wizard();
    // The layout, and the quiz and group settings of the answers.
    w.SSTab_graphing()->setTabEnabled(kLayoutTab, true);
    w.SSTab_Answers()->setTabEnabled(kQuizTab, true);
    w.SSTab_Answers()->setTabEnabled(kGroupsTab, true);
    // A chart kind: neither a text nor a rate vote.
    w.clearOptions(S("Option5"), 2);
    w.setVisible(S("frameRankoptions"), -1, false);
}

// Works in two stages. Down to the check of m_settingGraphButtons it only fits the labels,
// gradient and neighbouring controls to the chart, which is also wanted when code sets the
// buttons. After the check it treats the click as the presenter's choice and may change the vote
// kind.
void GraphOptions::Option2_Click(int index)
{
    Wizard &w = wizard();
    auto &def = state().VoteDefinition;
    const bool pie = index == kPie || index == kDonut;
    // Remembered so that the gradient menu is updated only if the direction really changes below.
    const int direction = def.Options.GradientDirection;
    if (index == kBar) {
        w.setChecked(S("chk_displayGraphLabels"), -1, false);
        // Only the directions 0 and 3 are exchanged. Going from column to bar turns 0 into 3 and
        // going back turns 3 into 0, while a direction of 1 stays as chosen.
        if (def.Options.GradientDirection == 0)
            def.Options.GradientDirection = 3;
    } else if (index == kColumn) {
        w.setChecked(S("chk_displayGraphLabels"), -1, true);
        if (def.Options.GradientDirection == 3)
            def.Options.GradientDirection = 0;
    }
    // The gradient menu shows the direction the chart now has.
    PreviewStyling *styling = PreviewStyling::of(w);
    if (styling && def.Options.GradientDirection != direction)
        styling->showGradientDirection();
    if (!pie) {
        w.setEnabled(S("Option6"), kCylinder, true);
        w.setEnabled(S("Option6"), kPyramid, true);
        w.setEnabled(S("mnu_GradientMain"), -1, true);
    } else {
        // The shape moves to 3D before its button is disabled. A pie with a cylinder has no kind,
        // and a disabled button would otherwise stay selected.
        if (isSelected("Option6", kCylinder) || isSelected("Option6", kPyramid))
            select("Option6", k3D);
        w.setEnabled(S("Option6"), kCylinder, false);
        w.setEnabled(S("Option6"), kPyramid, false);
    }
    for (const char *name : {"chk_displayGraphLabels", "fra_FillStyle"})
        w.setEnabled(S(name), -1, !pie);
    w.setEnabled(S("opt_FillStyle"), 0, !pie);
    w.setEnabled(S("opt_FillStyle"), 1, !pie);
    // After a text or rate vote the shape row can be empty. A chart button alone gives no kind, so
    // 3D completes the pair.
    if (w.selectedIndex(S("Option6"), 4) < 0)
        select("Option6", k3D);
    w.setEnabled(S("fra_GraphPlotting"), -1, true);
    w.setEnabled(S("graphPlottingOptionButton"), 0, true);
    w.setEnabled(S("graphPlottingOptionButton"), 1, true);
    if (m_settingGraphButtons)
        return;

    // VoteType has not been touched yet at this point, so setWizardGraphButtons() can put the
    // buttons back to the chart that was valid before the click.
    if (pie && def.VoteKind == kind::Sequence) {
        prompt().msgBox(S("Sequence vote is not valid for pie/donut votes."),
            Msg::OkOnly | Msg::Exclamation,
            S("Style sheet"));
        setWizardGraphButtons();
        return;
    }
    // Everything is switched on first, whatever the previous chart had turned off; the pie branch
    // further down then takes away what does not apply.
    w.setEnabled(S("Frame4"), -1, true);
    for (int i = 0; i < kOptions; ++i)
        w.setEnabled(S("Option4"), i, true);
    w.setEnabled(S("chk_InvertScale"), -1, true);
    w.setEnabled(S("chk_displayGraphLabels"), -1, true);
    // The 0 is only an interim value, replaced by setWizardGraphType() just below. With a chart
    // kind stored, Option6_Click would not enter its text and rate branch, which forces the column
    // button.
    if (isTextOrRate(def.VoteType)) {
        def.VoteType = 0;
        select("Option6", k3D);
    }
    setWizardGraphType();
    // The rating scale box is meant for rate votes, so it is cleared once the new kind is
    // something else.
    if (def.VoteType != formats::vote_type::Rate)
        w.setChecked(S("chkRatingScale"), -1, false);
    if (isPieKind(def.VoteType)) {
        w.setEnabled(S("Option6"), kCylinder, false);
        w.setEnabled(S("Option6"), kPyramid, false);
        if (!isSelected("Option6", k2D))
            select("Option6", k3D);
        w.setEnabled(S("chk_displayGraphLabels"), -1, false);
        w.setEnabled(S("chk_InvertScale"), -1, false);
        // Pies and donuts do not offer "Both". If it was selected, the choice falls back to 0,
        // "Percentages", so that no disabled button stays selected.
        w.setEnabled(S("Option4"), 2, false);
        if (isSelected("Option4", 2))
            select("Option4", 0);
    } else {
        w.setEnabled(S("Option6"), kCylinder, true);
        w.setEnabled(S("Option6"), kPyramid, true);
        w.setEnabled(S("chk_displayGraphLabels"), -1, true);
    }
    enableTextAndRateSteps();
    w.Check_Finished();
}

// Like Option2_Click, it enables the display controls in any case and changes the vote kind only
// if the buttons are not being set by code. Controls that do not suit a pie are taken away again
// at the end.
void GraphOptions::Option6_Click(int index)
{
    Wizard &w = wizard();
    auto &def = state().VoteDefinition;
    w.setEnabled(S("Frame4"), -1, true);
    for (int i = 0; i < kOptions; ++i)
        w.setEnabled(S("Option4"), i, true);
    w.setEnabled(S("Frame13"), -1, true);
    w.setEnabled(S("chk_displayGraphLabels"), -1, true);
    if (m_settingGraphButtons)
        return;

    if (isTextOrRate(def.VoteType)) {
        // Keeps a handler that is run by the next selection from storing a kind too early. The
        // kind is written once, below, when both the chart and the shape are settled.
        m_settingGraphButtons = true;
        // A text or rate vote has no chart button, so one has to be chosen. Column has a kind with
        // every shape: 2D gives 2, 3D gives 3, cylinder 9 and pyramid 12.
        select("Option2", kColumn);
        if (index == kCylinder)
            w.setEnabled(S("Option2"), kPie, false);
        w.setEnabled(S("fra_GraphPlotting"), -1, true);
        w.setEnabled(S("graphPlottingOptionButton"), 0, true);
        w.setEnabled(S("graphPlottingOptionButton"), 1, true);
        if (isSelected("graphPlottingOptionButton", 1)) {
            w.setEnabled(S("lbl_GrowSpeed"), -1, true);
            w.setEnabled(S("textGrowSpeed"), -1, true);
        }
    }
    // The shape's kind with the chart button now shown (Text and Rate no longer count).
    w.clearOptions(S("Option5"), 2);
    setWizardGraphType();
    m_settingGraphButtons = false;
    // A sequence vote cannot be a pie or donut. Option2_Click refuses such a click with a message;
    // here the two buttons are disabled beforehand.
    if (def.VoteKind == kind::Sequence) {
        w.setEnabled(S("Option2"), kPie, false);
        w.setEnabled(S("Option2"), kDonut, false);
    }
    enableTextAndRateSteps();
    w.Check_Finished();
    // Tests the kind just stored. For a pie or donut the options frame, the labels and "Both" are
    // switched off, although they were enabled at the top.
    if (isPieKind(def.VoteType)) {
        w.setEnabled(S("Frame13"), -1, false);
        w.setEnabled(S("chk_displayGraphLabels"), -1, false);
        w.setEnabled(S("Option4"), 2, false);
        if (isSelected("Option4", 2))
            select("Option4", 0);
    }
}

// ---- the graph settings

void GraphOptions::chk_ShowGraphs_Click()
{
    state().VoteDefinition.ShowGraphs = wizard().isChecked(S("chk_ShowGraphs"));
}

void GraphOptions::chk_displayGraphLabels_Click()
{
    state().VoteDefinition.ShowOptionLabels = wizard().value(S("chk_displayGraphLabels")) != 0;
}

void GraphOptions::chkLegend_Click()
{
    // "Display Legend" is hidden: its state is read and changes nothing.
    (void)wizard().value(S("chkLegend"));
}

void GraphOptions::chkPieFocus_Click()
{
    state().VoteDefinition.PieFocus = wizard().value(S("chkPieFocus")) != 0;
}

void GraphOptions::Option4_Click(int index)
{
    state().VoteDefinition.MarksStyle = qint16(index);
}

void GraphOptions::opt_FillStyle_Click(int index)
{
    Wizard &w = wizard();
    state().VoteDefinition.Options.FillStyle = qint16(index);
    const bool transparent = index == 1;
    // "Transparent" ticks the outline and then locks the box and its colour. Going back to "Solid"
    // unlocks them but leaves the outline ticked.
    if (transparent)
        w.setChecked(S("chk_GraphOutline"), -1, true);
    w.setEnabled(S("chk_GraphOutline"), -1, !transparent);
    w.setEnabled(S("fra_GraphOutlineColour"), -1, !transparent);
}

void GraphOptions::graphPlottingOptionButton_Click(int index)
{
    Wizard &w = wizard();
    state().VoteDefinition.GraphPlotting = qint16(index);
    const bool grow = index == 1;
    w.setEnabled(S("lbl_GrowSpeed"), -1, grow);
    w.setEnabled(S("textGrowSpeed"), -1, grow);
    if (grow)
        w.setText(S("textGrowSpeed"), -1, S("2"));
}

void GraphOptions::textGrowSpeed_LostFocus()
{
    auto &def = state().VoteDefinition;
    const double v = val(wizard().text(S("textGrowSpeed")));
    // With one character in the box, 1 to 4 are accepted and rounded to a whole number. A 0 or a 7
    // is refused, and the box shows the stored speed again.
    if (v > 0 && v < 5)
        def.GrowSpeed = qint16(roundHalfEven(v));
    else
        wizard().setText(S("textGrowSpeed"), -1, QString::number(def.GrowSpeed));
}

void GraphOptions::VScroll1_Change()
{
    auto &def = state().VoteDefinition;
    def.PieElevation = qint16(wizard().value(S("VScroll1")));
    // The elevation is stored for any chart, but only the 3D pie (1) and 3D donut (14) are redrawn
    // for it. Passing true keeps the counts the preview shows.
    if (def.VoteType == 1 || def.VoteType == 14)
        RefreshSetupPreviewChart(true);
}

// An empty preview is left alone: it gets its first chart when the display tab is opened. Settings
// changed before that cost no drawing.
void GraphOptions::refreshIfDrawn()
{
    if (TChart(0).SeriesCount() > 0)
        RefreshSetupPreviewChart(true);
}

void GraphOptions::chk_GraphOutline_Click()
{
    state().VoteDefinition.Options.OutlineOn = wizard().value(S("chk_GraphOutline")) != 0;
    refreshIfDrawn();
}

void GraphOptions::chk_InvertScale_Click()
{
    state().VoteDefinition.Options.InvertScale = wizard().value(S("chk_InvertScale")) != 0;
    refreshIfDrawn();
}

void GraphOptions::fra_GraphOutlineColour_Click()
{
    Wizard &w = wizard();
    auto &def = state().VoteDefinition;
    // The colour dialog is moved to the wizard's position first, so that it opens there.
    Dialogues::instance().move(w.x(), w.y());
    const QString swatch = S("fra_GraphOutlineColour");
    const ColourDialogResult r = ShowColourDialog(&w, def, w.backColour(swatch));
    // Cancel leaves both the swatch and the definition untouched; otherwise both take the same
    // colour below.
    if (r.Cancelled)
        return;
    w.setBackColour(swatch, -1, r.Colour);
    def.Options.OutlineColour = r.Colour;
    refreshIfDrawn();
}

// ---- colours and fonts

void GraphOptions::readPresentationColoursAndFont()
{
    // Writes the colours and the font into the live definition, unlike loaded(), which reads the
    // font into a copy.
    auto &def = state().VoteDefinition;
    charts::ChartData data{def, m_preview->run()};
    if (m_source) {
        charts::InitChartColours(data, true, m_source);
        charts::ReadSlideTextFont(data, m_source);
        return;
    }
    charts::PptPresentationSource running;
    charts::InitChartColours(data, true, &running);
    charts::ReadSlideTextFont(data, &running);
}

// Switches between the presentation's look and the presenter's own. Both directions rewrite
// ChartColours and the chart font, so the presenter's values have to be kept elsewhere: the
// colours in AnswerColours, the font in the wizard's user font.
void GraphOptions::chk_PPTColourScheme_Click()
{
    Wizard &w = wizard();
    auto &def = state().VoteDefinition;
    const bool on = w.isChecked(S("chk_PPTColourScheme"));
    def.Options.UsePowerPointColours = on;
    if (on) {
        charts::ChartData data{def, m_preview->run()};
        if (m_source) {
            charts::InitChartColours(data, true, m_source);
        } else {
            charts::PptPresentationSource running;
            charts::InitChartColours(data, true, &running);
        }
        // The colours above are read afresh, but the font is the one loaded() noted when the
        // wizard opened.
        const PresentationFont &f = m_presentationFont;
        def.GraphFontName = f.name;
        def.GraphFontSize = f.size;
        def.GraphFontBold = f.bold;
        def.GraphFontItalic = f.italic;
        def.GraphFontUnderline = f.underline;
        def.GraphFontStrikethru = f.strikethrough;
        def.GraphFontColour = f.colour;
    } else {
        // AnswerColours was not touched while the scheme was on, so the presenter's colours come
        // back as they were.
        def.ChartColours = def.AnswerColours;
        const Wizard::UserFont &f = w.userFont();
        def.GraphFontName = f.name;
        def.GraphFontSize = f.size;
        def.GraphFontBold = f.bold;
        def.GraphFontItalic = f.italic;
        def.GraphFontUnderline = f.underline;
        def.GraphFontStrikethru = f.strikethrough;
        def.GraphFontColour = f.colour;
    }
    // The legend text follows the chart font's colour in both directions.
    def.Historic.Legend.FontColour = def.GraphFontColour;
    refreshIfDrawn();
    // The font menus and the import button change the presenter's own look, so they are available
    // only while the colour scheme is off.
    EnableChartFontMenus(w, !on);
    w.setEnabled(S("cmd_ImportColoursFromPPT"), -1, !on);
}

void GraphOptions::cmd_ImportColoursFromPPT_Click()
{
    if (prompt().msgBox(
            S("This will adjust the settings for the chart colours and font to that of the current "
              "PowerPoint slide"),
            Msg::OkCancel | Msg::Information,
            S("Import Settings From PowerPoint"))
        != MsgResult::Ok)
        return;
    // Nothing has been read up to here, so leaving the message with Cancel keeps the colours and
    // the font.
    auto &def = state().VoteDefinition;
    readPresentationColoursAndFont();
    // The imported colours become the presenter's own. Without this copy, ticking and unticking
    // the colour scheme would bring back the colours from before the import.
    def.AnswerColours = def.ChartColours;
    wizard().keepChartFont();
    refreshIfDrawn();
}

// ---- layout

void GraphOptions::templateOptionButton_Click(int index)
{
    SetSlideLayout(state().VoteDefinition, index);
}

// ---- the display settings and the preview

void GraphOptions::RefreshSetupPreviewChart(bool keepCounts)
{
    m_preview->RefreshSetupPreviewChart(keepCounts, false);
}

// Prepares the tab now in front. It runs on a change of tab and also from pageEntered(), so it has
// to give the same result when repeated for the same tab.
void GraphOptions::SSTab_graphing_Click()
{
    Wizard &w = wizard();
    auto &def = state().VoteDefinition;
    switch (w.SSTab_graphing()->currentIndex()) {
    case kDisplaySettingsTab: {
        // The search runs from the last box down to the highest one with text. Empty boxes in
        // between count: texts in boxes 0 and 2 give 3 answers. Boxes with only spaces count as
        // empty.
        int count = -1;
        for (int i = kAnswerBoxes - 1; i >= 0; --i) {
            if (!w.text(S("txt_answer"), i).trimmed().isEmpty()) {
                count = i + 1;
                break;
            }
        }
        // A rate vote takes its count from the high end of the rating scale and not from the
        // answer boxes.
        if (def.VoteType == formats::vote_type::Rate)
            count = int(roundHalfEven(val(w.text(S("lbl_ratehigh")))));
        // With no answer entered there is nothing to draw, so the preview and its controls stay as
        // they are.
        if (count == -1) {
            w.Check_Finished();
            return;
        }
        def.AnswerCount = qint16(count);
        // One colour for all is not offered for text and rate votes, nor for a sequence vote with
        // SequenceDisplay above 0. For other votes the menu is enabled only while the presenter's
        // own colours are in use.
        const bool noOneColour
            = isTextOrRate(def.VoteType) || (def.VoteKind == kind::Sequence && def.SequenceDisplay > 0);
        if (noOneColour)
            w.setEnabled(S("mnu_MakeAllSameColour"), -1, false);
        else if (!def.Options.UsePowerPointColours)
            w.setEnabled(S("mnu_MakeAllSameColour"), -1, true);
        w.setEnabled(S("resultsDisplayButton"), -1, true);
        w.setVisible(S("VScroll1"), -1, def.VoteType == 1 || def.VoteType == 14);
        // Passing false does not keep the old counts, since the number of answers may have changed
        // since the last drawing.
        RefreshSetupPreviewChart(false);
        if (isSelected("graphPlottingOptionButton", 1) && w.isEnabled(S("graphPlottingOptionButton"), 1)) {
            // The growth replayed, series by series.
            charts::ChartWindow &window = m_preview->chartWindow();
            chart::TChart &c = window.TChart(0);
            // All series are hidden before the first one grows; otherwise the later ones would
            // already stand there complete while the earlier ones are animated.
            for (int s = 0; s < c.SeriesCount(); ++s)
                c.Series(s).setActive(false);
            for (int s = 0; s < c.SeriesCount(); ++s) {
                c.Series(s).setActive(true);
                charts::AddSeriesAnimation(charts::ChartData{def, m_preview->run()}, window, 0, s, true);
            }
        }
        break;
    }
    case kGraphSettingsTab:
        // Pie and cylinder shut each other out: whichever is selected disables the other's button.
        if (isSelected("Option2", kPie))
            w.setEnabled(S("Option6"), kCylinder, false);
        if (isSelected("Option6", kCylinder))
            w.setEnabled(S("Option2"), kPie, false);
        // A sequence vote can be neither a pie nor a rate vote, the second Option5 button.
        if (def.VoteKind == kind::Sequence) {
            w.setEnabled(S("Option2"), kPie, false);
            w.setEnabled(S("Option5"), 1, false);
        }
        w.setChecked(S("chk_displayGraphLabels"), -1, def.ShowOptionLabels);
        break;
    case kLayoutTab:
        // 0 means that no layout was chosen yet. It becomes 1 here, so that one of the two buttons
        // can be shown as selected.
        if (def.LayoutTemplate == 0)
            def.LayoutTemplate = 1;
        select("templateOptionButton", def.LayoutTemplate);
        break;
    default:
        break;
    }
}

// Hides the wizard, ends the running slide shows, builds the voting slide and opens the layout
// editor over a new show of it.
void GraphOptions::resultsDisplayButton_Click()
{
    Wizard &w = wizard();
    w.Check_Finished();
    w.setResultsDisplaySet(true);
    w.hide();
    const ppt::Application app = ppt::Application::attach();
    if (app.isAttached()) {
        const ppt::SlideShowWindows shows = app.SlideShowWindows();
        // Counts down because ending a show removes it from the collection and the later ones move
        // up. With three shows, ending number 1 first would make the third number 2.
        for (int n = shows.Count(); n >= 1; --n)
            shows.Item(n).View().Exit();
    }
    // Has to come before the editor is opened, which is given the index of the slide built here.
    w.BuildSlide();
    // A font chosen in the editor is the wizard's own font, which the save writes.
    layoutHooks().ownChartFontChanged = [guard = QPointer<Wizard>(&w)](const QString &name, int size, bool bold,
                                            bool italic, bool underline, bool strikethrough) {
        // The hook can still be called after the wizard is gone; the guarded pointer is null then
        // and the font is dropped.
        if (!guard)
            return;
        // The font colour is not among the values passed, so the wizard's own font keeps the
        // colour it had.
        Wizard::UserFont &own = guard->userFont();
        own.name = name;
        own.size = qint16(size);
        own.bold = bold;
        own.italic = italic;
        own.underline = underline;
        own.strikethrough = strikethrough;
    };
    // The show starts on the voting slide; the editor opens over it (after 10 s at most).
    m_editor = columns::resultsDisplayButton_Click(w, state(), w.builtSlideIndex());
    w.Check_Finished();
}

void GraphOptions::cmd_VotPos_Click()
{
    Wizard &w = wizard();
    const ppt::Application app = ppt::Application::attach();
    // The show starts on the slide selected in the editing window, so that window is put into
    // slide view first. Without a running PowerPoint this step is left out.
    if (app.isAttached())
        app.ActiveWindow().setViewType(kSlideView);
    // Starts the show on the selected slide and waits for its window before taking its picture.
    m_voteBox = columns::Command2_Click(w, state());
    // With the box on display there is a position to save, so "Set as default" becomes available.
    w.setEnabled(S("cmd_VotPosDef"), -1, true);
}

void GraphOptions::cmd_VotPosDef_Click()
{
    // Success is silent; only a failed write brings up a message, with the error text from the
    // result.
    const FileResult written = SetVoteBoxAsDefault(state());
    if (!written.ok)
        prompt().msgBox(written.error, Msg::OkOnly | Msg::Exclamation, QString());
}

void GraphOptions::cmd_sound_Click(int index)
{
    Wizard &w = wizard();
    // As with the colour dialog, the shared dialogs are moved to the wizard first; the sound
    // section then does the actual work for the button.
    Dialogues::instance().move(w.x(), w.y());
    m_sound->cmd_sound_Click(index);
}

}  // namespace tallix::columns::wizard
