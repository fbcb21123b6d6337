/*
 * Builds the chart controls of the vote setup window and carries their changes into the shared
 * VoteDefinition, then has the preview redrawn or patches its chart directly. build() comes first;
 * SetUpColoursAndFont then takes two snapshots, the vote's own colours and font and those of the
 * presentation, and the PowerPoint tick switches between them. ChartColours holds the colours in
 * effect and AnswerColours the vote's own, so an edit of an answer's colour in the preview writes
 * both. A click on a chart point edits its colour, and a click elsewhere opens the font menu.
 */
#include "columns/forms/ChartStyleSettings.h"

#include "charts/ChartState.h"
#include "charts/CorrectAnswerMarks.h"
#include "charts/PresentationColours.h"
#include "columns/ColumnsState.h"
#include "columns/forms/ControlEvents.h"
#include "columns/forms/Dialogues.h"
#include "columns/forms/SetupPreview.h"
#include "columns/forms/VoteSetup.h"
#include "common/Val.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <memory>

namespace tallix::columns {

using namespace tallix::chart;

namespace {

// Limits only what the preview draws: a font of 28 is shown at 16 while the definition keeps 28.
constexpr int kPreviewFontCap = 16;
// These are page positions in the setup window's tabs, so they must follow the order of its pages.
constexpr int kTabVoteScreen = 0;
constexpr int kTabGraphDisplay = 1;

// The position in this table is what GradientDirection stores and what numbers the menu entries.
// Reordering it would change the meaning of stored votes, and the loops over it count to a fixed
// 8.
const char *const kGradientDirections[] = {"Top to Bottom",
    "Bottom to Top",
    "Left to Right",
    "Right to Left",
    "From Center",
    "From Top Left",
    "From Bottom Left",
    "Radial"};

// A small frame used as a colour swatch: clicking it runs its Click.
QPushButton *swatch(const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    // Flat and filled with its own background, so that the button shows just the colour set on it.
    button->setFlat(true);
    button->setFixedSize(18, 18);
    button->setAutoFillBackground(true);
    return button;
}

}  // namespace

// An index outside 0 to 7 gives an empty string instead of reading past the table.
QString GradientDirectionCaption(int index)
{
    return index >= 0 && index < 8 ? QString::fromLatin1(kGradientDirections[index]) : QString();
}

// ---- building

void ChartStyleSettings::build()
{
    buildGraphing();
    buildOptions();
    buildFillStyle();
    buildColourScheme();
    buildMenu();

    // The scroll bar is not made here, so its handler is connected only where the form has one.
    if (auto *elevation = form().find<QScrollBar>(QStringLiteral("VScroll1"))) {
        connect(elevation, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    }
    SetupPreview &preview = setup().preview();
    // The chart that exists now is connected at once, and a chart 0 announced later through
    // chartReady is connected then. Other charts of the preview don't react to clicks here.
    connectChart(preview.TChart(0));
    connect(&preview, &SetupPreview::chartReady, this, [this](int index, chart::TChart &chart) {
        if (index == 0)
            connectChart(chart);
    });
}

// The two handlers work together through m_pointClicked: TChart_ClickSeries sets it, and
// TChart_Click then leaves the menu closed and clears it. This relies on the series signal coming
// before the general one.
void ChartStyleSettings::connectChart(chart::TChart &chart)
{
    connect(&chart, &chart::TChart::OnClickSeries, this, [this](int s, int v, int, int, int, int) {
        TChart_ClickSeries(s, v);
    });
    connect(&chart, &chart::TChart::OnClick, this, [this] { TChart_Click(); });
}

void ChartStyleSettings::buildGraphing()
{
    // "Graphing" stands in "Range" where that frame is built.
    QWidget *host = form().find<QGroupBox>(QStringLiteral("Frame12"));
    QBoxLayout *layout = host ? qobject_cast<QBoxLayout *>(host->layout()) : nullptr;
    // Without that frame, or if its layout is no box layout, the group goes on the vote screen
    // page instead.
    if (!layout) {
        host = setup().tabPage(kTabVoteScreen);
        layout = setup().tabLayout(kTabVoteScreen);
    }
    auto *frame = new QGroupBox(QStringLiteral("Graphing"), host);
    frame->setObjectName(QStringLiteral("Fra_Graphing"));
    auto *inside = new QGridLayout(frame);
    const char *const sorts[] = {"Ordered", "Lo -> Hi", "Hi -> Lo"};
    for (int i = 0; i < 3; ++i) {
        auto *button = namedControl<QRadioButton>(
            QStringLiteral("opt_graphsort"), i, QString::fromLatin1(sorts[i]), frame);
        inside->addWidget(button, i, 0);
        onClick(button, [this, i] { opt_graphsort_Click(i); });
    }
    form().find<QRadioButton>(QStringLiteral("opt_graphsort"), 0)->setChecked(true);
    auto *label = new QLabel(QStringLiteral("Bars per page"), frame);
    label->setObjectName(QStringLiteral("lbl_BarsPerPage"));
    auto *bars = new QLineEdit(QStringLiteral("11"), frame);
    bars->setObjectName(QStringLiteral("txt_BarsPerPage"));
    bars->setAlignment(Qt::AlignCenter);
    bars->setMaximumWidth(48);
    inside->addWidget(label, 0, 1);
    inside->addWidget(bars, 1, 1);
    // Typing stores the number at once, while the lower limit waits until the field is left or
    // Enter is pressed.
    onChange(bars, [this] { txt_BarsPerPage_Change(); });
    connect(bars, &QLineEdit::editingFinished, this, [this] { txt_BarsPerPage_LostFocus(); });
    if (layout)
        layout->addWidget(frame);
}

void ChartStyleSettings::buildOptions()
{
    QWidget *page = setup().tabPage(kTabGraphDisplay);
    auto *frame = new QGroupBox(QStringLiteral("Options"), page);
    frame->setObjectName(QStringLiteral("Frame13"));
    auto *inside = new QGridLayout(frame);
    auto *labels = namedControl<QCheckBox>(
        QStringLiteral("chk_displayGraphLabels"), QStringLiteral("Show vote option labels"), frame);
    labels->setChecked(true);
    auto *outline
        = namedControl<QCheckBox>(QStringLiteral("chk_GraphOutline"), QStringLiteral("Graph Outline"), frame);
    auto *outlineColour = swatch(QStringLiteral("fra_GraphOutlineColour"), frame);
    auto *invert
        = namedControl<QCheckBox>(QStringLiteral("chk_InvertScale"), QStringLiteral("Invert Scale"), frame);
    auto *pieFocus
        = namedControl<QCheckBox>(QStringLiteral("chkPieFocus"), QStringLiteral("Enable Pie focus"), frame);
    auto *legend = namedControl<QCheckBox>(
        QStringLiteral("chkLegend"), QStringLiteral("Display legend on Zazude"), frame);
    // Both boxes are made but kept hidden and get no handler here; they can still be found by
    // name.
    pieFocus->hide();
    legend->hide();
    inside->addWidget(labels, 0, 0, 1, 2);
    inside->addWidget(outline, 1, 0);
    inside->addWidget(outlineColour, 1, 1);
    inside->addWidget(invert, 2, 0, 1, 2);
    inside->addWidget(pieFocus, 3, 0, 1, 2);
    inside->addWidget(legend, 4, 0, 1, 2);
    form().setBackColour(QStringLiteral("fra_GraphOutlineColour"), -1, 0);
    onClick(labels, [this] { chk_displayGraphLabels_Click(); });
    onClick(outline, [this] { chk_GraphOutline_Click(); });
    onClick(outlineColour, [this] { fra_GraphOutlineColour_Click(); });
    onClick(invert, [this] { chk_InvertScale_Click(); });
    if (QBoxLayout *layout = setup().tabLayout(kTabGraphDisplay))
        layout->addWidget(frame);
}

void ChartStyleSettings::buildFillStyle()
{
    QWidget *page = setup().tabPage(kTabGraphDisplay);
    auto *frame = new QGroupBox(QStringLiteral("Fill Style"), page);
    frame->setObjectName(QStringLiteral("fra_FillStyle"));
    auto *inside = new QHBoxLayout(frame);
    const char *const styles[] = {"Solid", "Transparent"};
    for (int i = 0; i < 2; ++i) {
        auto *button = namedControl<QRadioButton>(
            QStringLiteral("opt_FillStyle"), i, QString::fromLatin1(styles[i]), frame);
        inside->addWidget(button);
        // Ticked before the handler is connected, so setting the default doesn't run
        // opt_FillStyle_Click while the window is still being built.
        if (i == 0)
            button->setChecked(true);
        onClick(button, [this, i] { opt_FillStyle_Click(i); });
    }
    if (QBoxLayout *layout = setup().tabLayout(kTabGraphDisplay))
        layout->addWidget(frame);
}

void ChartStyleSettings::buildColourScheme()
{
    auto *frame = form().find<QGroupBox>(QStringLiteral("fra_PPTColourScheme"));
    // A frame already on the form is used as it is; otherwise one is added below the preview
    // area's other contents.
    if (!frame) {
        frame = new QGroupBox(QStringLiteral("Colour Scheme"), &setup());
        frame->setObjectName(QStringLiteral("fra_PPTColourScheme"));
        if (QBoxLayout *area = setup().previewArea())
            area->addWidget(frame);
    }
    auto *inside = qobject_cast<QBoxLayout *>(frame->layout());
    // A widget can have only one layout, so a new one is made only if the frame has none that can
    // be used.
    if (!inside)
        inside = new QVBoxLayout(frame);
    auto *scheme = namedControl<QCheckBox>(
        QStringLiteral("chk_PPTColourScheme"), QStringLiteral("Use PowerPoint Colour Scheme"), frame);
    auto *import = new QPushButton(QStringLiteral("Import from PowerPoint"), frame);
    import->setObjectName(QStringLiteral("cmd_ImportColoursFromPPT"));
    inside->addWidget(scheme);
    inside->addWidget(import);
    onClick(scheme, [this] { chk_PPTColourScheme_Click(); });
    onClick(import, [this] { cmd_ImportColoursFromPPT_Click(); });
}

void ChartStyleSettings::buildMenu()
{
    m_menu = form().find<QMenu>(QStringLiteral("GraphFontMenu"));
    if (!m_menu) {
        m_menu = new QMenu(&setup());
        m_menu->setObjectName(QStringLiteral("GraphFontMenu"));
    }
    // Entries are added only to an empty menu, so a menu that came filled doesn't get them twice.
    // The handlers are connected below in both cases.
    if (m_menu->actions().isEmpty()) {
        menuEntry(m_menu, QStringLiteral("GraphFont"), QStringLiteral("Font style"));
        m_menu->addSeparator();
        menuEntry(m_menu, QStringLiteral("GraphShadowColours"), QStringLiteral("Font Shadow Colour"));
        menuEntry(m_menu, QStringLiteral("mnu_textshadow"), QStringLiteral("Text Shadows"), true);
        m_menu->addSeparator();
        menuEntry(m_menu, QStringLiteral("mnu_MakeAllSameColour"), QStringLiteral("Make All Same Colour"));
        QMenu *gradient = m_menu->addMenu(QStringLiteral("Colour Gradient"));
        gradient->setObjectName(QStringLiteral("mnu_GradientMain"));
        menuEntry(gradient, QStringLiteral("mnu_ShowGradient"), QStringLiteral("Show Gradient"), true);
        menuEntry(gradient, QStringLiteral("mnu_SetGradientColour"), QStringLiteral("Set Colour"));
        QMenu *directions = gradient->addMenu(QStringLiteral("Graident Direction"));
        directions->setObjectName(QStringLiteral("mnu_GradientType"));
        for (int i = 0; i < 8; ++i)
            menuEntry(directions,
                controlName(QStringLiteral("mnu_GradientDirection"), i),
                GradientDirectionCaption(i),
                true);
    }
    // Entries are looked up by name, with -1 for those without an index. One that isn't found is
    // passed over and simply has no handler.
    auto bind = [this](const QString &name, int index, std::function<void()> handler) {
        if (auto *action = form().find<QAction>(name, index))
            connect(action, &QAction::triggered, this, [handler] { handler(); });
    };
    bind(QStringLiteral("GraphFont"), -1, [this] { GraphFont_Click(); });
    bind(QStringLiteral("GraphShadowColours"), -1, [this] { GraphShadowColours_Click(); });
    bind(QStringLiteral("mnu_textshadow"), -1, [this] { mnu_textshadow_Click(); });
    bind(QStringLiteral("mnu_MakeAllSameColour"), -1, [this] { mnu_MakeAllSameColour_Click(); });
    bind(QStringLiteral("mnu_ShowGradient"), -1, [this] { mnu_ShowGradient_Click(); });
    bind(QStringLiteral("mnu_SetGradientColour"), -1, [this] { mnu_SetGradientColour_Click(); });
    for (int i = 0; i < 8; ++i)
        bind(QStringLiteral("mnu_GradientDirection"), i, [this, i] { mnu_GradientDirection_Click(i); });
}

// The handlers for labels, sort order and bars per page pass false; the other settings only change
// the look and keep the preview's counts.
void ChartStyleSettings::refresh(bool keepCounts)
{
    setup().preview().RefreshSetupPreviewChart(keepCounts, false);
}

// ---- colour tables and fonts

charts::PresentationSource *ChartStyleSettings::presentation()
{
    // Null is a valid result: withPresentation then reads the running presentation.
    return m_source;
}

namespace {

// The running presentation, read once for a step, unless a source was set.
template<class Fn> void withPresentation(charts::PresentationSource *set, Fn fn)
{
    if (set) {
        fn(set);
        return;
    }
    // This source lives only for the call, so fn must not keep the pointer.
    charts::PptPresentationSource running;
    fn(&running);
}

}  // namespace

void ChartStyleSettings::CopyPaletteToAnswerColours()
{
    auto &def = state().VoteDefinition;
    charts::ChartData data{def, setup().preview().run()};
    withPresentation(presentation(), [&](charts::PresentationSource *source) {
        // The slots from n on are filled from the start of the default palette. With n = 6, slots
        // 6 to 10 get palette entries 0 to 4; with n = 11 nothing is left to fill. The bounds keep
        // a wrong count from indexing outside the eleven slots.
        const int n = qBound(0, charts::ReadPresentationColourScheme(data, source), 11);
        const auto palette = formats::DefaultPalette();
        for (int i = 0; n + i <= 10; ++i)
            def.ChartColours[size_t(n + i)] = palette[size_t(i)];
    });
}

void ChartStyleSettings::SetAllAnswerColours(int paletteIndex, qint32 colour)
{
    auto &def = state().VoteDefinition;
    // A colour of 0 or more fills all slots with itself. A negative one means that the palette
    // entry is wanted, with its index held to 0 to 10. AnswerColours is not touched.
    if (colour >= 0) {
        def.ChartColours.fill(colour);
        return;
    }
    const auto palette = formats::DefaultPalette();
    def.ChartColours.fill(palette[size_t(qBound(0, paletteIndex, 10))]);
}

void ChartStyleSettings::InitChartColours(bool useScheme)
{
    charts::ChartData data{state().VoteDefinition, setup().preview().run()};
    withPresentation(presentation(),
        [&](charts::PresentationSource *source) { charts::InitChartColours(data, useScheme, source); });
}

void ChartStyleSettings::ReadSlideTextFont()
{
    charts::ChartData data{state().VoteDefinition, setup().preview().run()};
    withPresentation(
        presentation(), [&](charts::PresentationSource *source) { charts::ReadSlideTextFont(data, source); });
}

ChartFontFields ChartStyleSettings::fontInEffect() const
{
    const auto &def = state().VoteDefinition;
    // The values are given by position, so their order must match the fields of ChartFontFields.
    // Three of the style flags are plain switches that could be swapped without an error.
    return ChartFontFields{def.GraphFontName,
        def.GraphFontItalic,
        def.GraphFontBold,
        def.GraphFontSize,
        def.GraphFontUnderline,
        def.GraphFontColour,
        def.GraphFontStrikethru};
}

// Changes only the definition; the preview shows the font after a refresh or applyFontToPreview.
void ChartStyleSettings::setFontInEffect(const ChartFontFields &font)
{
    auto &def = state().VoteDefinition;
    def.GraphFontName = font.Name;
    def.GraphFontItalic = font.Italic;
    def.GraphFontBold = font.Bold;
    def.GraphFontSize = font.Size;
    def.GraphFontUnderline = font.Underline;
    def.GraphFontColour = font.Colour;
    def.GraphFontStrikethru = font.Strikethru;
}

// Run this once a vote is loaded and before anything that restores a font or colours, because the
// snapshots the other methods fall back on are taken here.
void ChartStyleSettings::SetUpColoursAndFont()
{
    auto &def = state().VoteDefinition;
    // The loaded colours and font are put aside first, since the two reads below overwrite them in
    // the definition.
    def.AnswerColours = def.ChartColours;
    m_ownFont = fontInEffect();
    // The snapshots leave the loaded vote's shadow colour as it was.
    const qint32 shadow = def.GraphShadowColour;
    InitChartColours(true);
    ReadSlideTextFont();
    // At this point the definition holds the presentation's values, so they can be copied out as
    // the second snapshot.
    m_pptColours = def.ChartColours;
    m_pptFont = fontInEffect();
    def.GraphShadowColour = shadow;
    // The reads left the presentation's values in effect, so the set that the vote asks for has to
    // be put back in either case.
    if (def.Options.UsePowerPointColours) {
        def.ChartColours = m_pptColours;
        setFontInEffect(m_pptFont);
    } else {
        def.ChartColours = def.AnswerColours;
        setFontInEffect(m_ownFont);
    }
}

// Leaves the UsePowerPointColours switch and the preview as they are; both are up to the caller.
void ChartStyleSettings::RestoreOwnColoursAndFont()
{
    auto &def = state().VoteDefinition;
    def.ChartColours = def.AnswerColours;
    setFontInEffect(m_ownFont);
}

void EnableChartFontMenus(SetupForm &form, bool enabled)
{
    // The gradient entries are not in this list and stay usable while the presentation's scheme is
    // on.
    for (const char *name : {"GraphFont", "GraphShadowColours", "mnu_textshadow", "mnu_MakeAllSameColour"})
        form.setEnabled(QString::fromLatin1(name), -1, enabled);
}

void ChartStyleSettings::EnableChartFontMenus(bool enabled)
{
    columns::EnableChartFontMenus(form(), enabled);
}

// ---- handlers of the settings

void ChartStyleSettings::chk_displayGraphLabels_Click()
{
    state().VoteDefinition.ShowOptionLabels = form().value(QStringLiteral("chk_displayGraphLabels")) != 0;
    refresh(false);
}

void ChartStyleSettings::chk_GraphOutline_Click()
{
    state().VoteDefinition.Options.OutlineOn = form().value(QStringLiteral("chk_GraphOutline")) != 0;
    refresh(true);
}

void ChartStyleSettings::fra_GraphOutlineColour_Click()
{
    const QString name = QStringLiteral("fra_GraphOutlineColour");
    // The dialogue starts from the swatch's colour, and a cancelled dialogue changes neither
    // swatch nor definition.
    const ColourDialogResult r = ShowColourDialog(&setup(), state().VoteDefinition, form().backColour(name));
    if (r.Cancelled)
        return;
    form().setBackColour(name, -1, r.Colour);
    state().VoteDefinition.Options.OutlineColour = form().backColour(name);
    refresh(true);
}

void ChartStyleSettings::chk_InvertScale_Click()
{
    state().VoteDefinition.Options.InvertScale = form().value(QStringLiteral("chk_InvertScale")) != 0;
    refresh(true);
}

void ChartStyleSettings::opt_FillStyle_Click(int index)
{
    state().VoteDefinition.Options.FillStyle = qint16(index);
    // Without a fill the outline is what remains to be seen of a bar, so it is ticked and locked
    // together with its colour. Going back to Solid unlocks both but leaves the tick.
    const bool transparent = index == 1;
    if (transparent)
        form().setValue(QStringLiteral("chk_GraphOutline"), -1, 1);
    form().setEnabled(QStringLiteral("chk_GraphOutline"), -1, !transparent);
    form().setEnabled(QStringLiteral("fra_GraphOutlineColour"), -1, !transparent);
    refresh(true);
}

void ChartStyleSettings::opt_graphsort_Click(int index)
{
    state().VoteDefinition.Options.SortOrder = qint16(index);
    // Sorted bars no longer stand in the order of the answers, so the labels are needed to tell
    // them apart: they are ticked and locked, and inverting is locked too. Going back to Ordered
    // unlocks both boxes and leaves the labels ticked.
    const bool sorted = index == 1 || index == 2;
    if (sorted)
        form().setValue(QStringLiteral("chk_displayGraphLabels"), -1, 1);
    form().setEnabled(QStringLiteral("chk_displayGraphLabels"), -1, !sorted);
    form().setEnabled(QStringLiteral("chk_InvertScale"), -1, !sorted);
    refresh(false);
}

void ChartStyleSettings::txt_BarsPerPage_Change()
{
    const double v = val(form().text(QStringLiteral("txt_BarsPerPage")));
    // Halves go to the even number, so 2.5 becomes 2 and 3.5 becomes 4, and the bounds make 40000
    // a 32767 instead of letting it wrap in 16 bits.
    state().VoteDefinition.Options.BarsPerPage
        = qint16(qBound(qint64(-32768), qint64(roundHalfEven(v)), qint64(32767)));
}

void ChartStyleSettings::txt_BarsPerPage_LostFocus()
{
    const QString name = QStringLiteral("txt_BarsPerPage");
    // The minimum of 2 is applied only here. In the change handler it would get in the way of
    // typing 12, which passes through 1.
    if (val(form().text(name)) < 2)
        form().setText(name, -1, QStringLiteral("2"));
    const double v = val(form().text(name));
    auto &bars = state().VoteDefinition.Options.BarsPerPage;
    if (v != bars) {
        bars = qint16(qBound(qint64(-32768), qint64(roundHalfEven(v)), qint64(32767)));
        refresh(false);
    }
}

void ChartStyleSettings::VScroll1_Change()
{
    state().VoteDefinition.PieElevation = qint16(form().value(QStringLiteral("VScroll1")));
    refresh(true);
}

void ChartStyleSettings::chk_PPTColourScheme_Click()
{
    auto &def = state().VoteDefinition;
    const bool on = form().value(QStringLiteral("chk_PPTColourScheme")) != 0;
    def.Options.UsePowerPointColours = on;
    if (on) {
        InitChartColours(true);
        ReadSlideTextFont();
        setFontInEffect(m_pptFont);
    } else {
        // Without the scheme the vote's own colours and font come back, including an import or
        // edit made before the scheme was ticked.
        def.ChartColours = def.AnswerColours;
        setFontInEffect(m_ownFont);
    }
    refresh(true);
    // GraphFont_Click keeps the chosen font as the vote's own, and an import overwrites the own
    // colours. Both are therefore locked while the presentation's values are in effect.
    EnableChartFontMenus(!on);
    form().setEnabled(QStringLiteral("cmd_ImportColoursFromPPT"), -1, !on);
}

void ChartStyleSettings::cmd_ImportColoursFromPPT_Click()
{
    auto &def = state().VoteDefinition;
    InitChartColours(true);
    ReadSlideTextFont();
    // The presentation's values become the vote's own here. They can then be edited one by one and
    // are what RestoreOwnColoursAndFont brings back, while the scheme switch stays as it is.
    def.AnswerColours = def.ChartColours;
    m_ownFont = fontInEffect();
    refresh(true);
}

// ---- the preview's clicks

void ChartStyleSettings::TChart_ClickSeries(int s, int v)
{
    auto &def = state().VoteDefinition;
    // Colours from the presentation can't be edited by a click. Returning before m_pointClicked is
    // set lets the click count as one beside the points, so the menu still opens.
    if (def.Options.UsePowerPointColours)
        return;
    // Set before the checks and the dialogue, so that a cancelled choice doesn't open the menu as
    // well.
    m_pointClicked = true;
    chart::TChart &chart = setup().preview().TChart(0);
    if (s < 0 || s >= chart.SeriesCount() || v < 0 || v >= chart.Series(s).Count())
        return;
    const bool sequenceByOption = def.VoteKind == formats::vote_kind::Sequence && def.SequenceDisplay == 1;
    // Decides what the colour belongs to. In an ordinary chart each point is an answer with its
    // own slot; with historic votes, rating votes and sequences shown by option, one colour covers
    // more than a point.
    const bool answerSlots
        = def.HistoricCount <= 0 && def.VoteType != formats::vote_type::Rate && !sequenceByOption;
    int k = -1;
    if (answerSlots) {
        k = charts::answerOfPoint(def, v);
        // The empty point before a pie's first answer has no slot. An answer past the eleven
        // slots is drawn in the colour of the slot it shares (its last digit): that slot is
        // edited, never a place past the table's end.
        if (k < 0)
            return;
        k = charts::colourIndex(k);
    }
    // Where there is no slot, the dialogue starts from the colour the point is drawn in.
    const qint32 start = answerSlots ? def.ChartColours[size_t(k)] : qint32(chart.Series(s).PointColor(v));
    const ColourDialogResult r = ShowColourDialog(&setup(), def, start);
    if (r.Cancelled)
        return;
    const qint32 c = r.Colour;
    auto &series = chart.Series(s);
    series.setPointColor(v, c);
    // A rating has one colour for all its bars, so every point of series 0 gets it whichever point
    // was clicked. The shared colour rules are then applied once more to the whole chart window.
    if (def.VoteType == formats::vote_type::Rate) {
        auto &s0 = chart.Series(0);
        for (int j = 0; j < s0.Count(); ++j) {
            def.RateBarColour = c;
            s0.setPointColor(j, c);
        }
        charts::ChartData data{def, setup().preview().run()};
        // Here the clicked series takes the colour as a whole, and it is stored in the same
        // RateBarColour field.
        charts::ApplyPointColours(data, setup().preview().chartWindow());
    } else if (sequenceByOption) {
        for (int j = 0; j < series.Count(); ++j) {
            def.RateBarColour = c;
            series.setPointColor(j, c);
        }
    } else if (answerSlots) {
        // Both tables are written, so the choice is in effect now and also survives ticking and
        // unticking the PowerPoint scheme.
        def.ChartColours[size_t(k)] = c;
        def.AnswerColours[size_t(k)] = c;
    } else {
        series.setColor(c);
        // Series 0 is the live vote and series s belongs to source s - 1, so a click on series 2
        // colours Sources[1]. A series beyond the sources is recoloured in the preview only.
        if (s > 0 && s - 1 < def.Historic.Sources.size())
            def.Historic.Sources[s - 1].Colour = c;
        else if (s == 0)
            def.Historic.LiveVotesColour = c;
        // The marks follow the series, so that the figures can be matched to their bars.
        series.Marks().Font().setColor(c);
        for (int j = 0; j < series.Count(); ++j)
            series.setPointColor(j, c);
    }
}

void ChartStyleSettings::TChart_Click()
{
    const auto &def = state().VoteDefinition;
    // Text votes, ratings and sequences don't colour their points from one slot per answer, so the
    // entry that fills those slots is switched off for them.
    const bool noOneColour = def.VoteType == formats::vote_type::Text
        || def.VoteType == formats::vote_type::Rate || def.VoteKind == formats::vote_kind::Sequence;
    // With PowerPoint colours on and none of these kinds, the entry is left alone, so the lock set
    // by the scheme tick stays.
    if (noOneColour)
        form().setEnabled(QStringLiteral("mnu_MakeAllSameColour"), -1, false);
    else if (!def.Options.UsePowerPointColours)
        form().setEnabled(QStringLiteral("mnu_MakeAllSameColour"), -1, true);
    if (!m_pointClicked) {
        // Clicks beside the points take turns: one opens the menu, and the next only notes that it
        // is closed again, so the click that dismisses the menu doesn't bring it straight back.
        if (m_menuShown) {
            m_menuShown = false;
        } else {
            m_menuShown = true;
            emit chartMenuOpened();
            // The signal goes out even if the window is hidden; only the menu itself needs a
            // visible window.
            if (m_menu && setup().isVisible())
                m_menu->popup(QCursor::pos());
        }
    }
    // Cleared after each click, so a point hit holds back the menu for that click alone.
    m_pointClicked = false;
}

void ChartStyleSettings::mnu_MakeAllSameColour_Click()
{
    auto &def = state().VoteDefinition;
    const ColourDialogResult r = ShowColourDialog(&setup(), def, def.ChartColours[0]);
    if (r.Cancelled)
        return;
    chart::TChart &chart = setup().preview().TChart(0);
    if (chart.SeriesCount() == 0)
        return;
    auto &s0 = chart.Series(0);
    // Only slots with a point in the preview change: with four bars, slots 0 to 3 are set and 4 to
    // 10 keep their colours. Points past the eleventh have no slot and are not touched.
    for (int i = 0; i < s0.Count() && i <= 10; ++i) {
        def.ChartColours[size_t(i)] = r.Colour;
        def.AnswerColours[size_t(i)] = r.Colour;
        s0.setPointColor(i, r.Colour);
    }
}

// ---- fonts, shadows and gradients

void ApplyChartFontToPreview(charts::ChartWindow &window, const formats::VoteDefinition &def)
{
    // With colourOnly the name, size and style stay as they are; the axis titles use this.
    auto apply = [&](ChartFont &f, bool colourOnly) {
        f.setColor(def.GraphFontColour);
        if (colourOnly)
            return;
        f.setName(def.GraphFontName);
        f.setBold(def.GraphFontBold);
        f.setItalic(def.GraphFontItalic);
        f.setUnderline(def.GraphFontUnderline);
        f.setStrikeThrough(def.GraphFontStrikethru);
        f.setSize(qMin<int>(def.GraphFontSize, kPreviewFontCap));
    };
    // A text vote shows its answers as annotations on chart 0, so there are no marks or axis
    // labels to set.
    if (def.VoteType == formats::vote_type::Text) {
        auto &c = window.TChart(0);
        for (int i = 0; i < c.Tools().Count(); ++i)
            apply(c.Tools().Items(i).asAnnotation().Shape().Font(), false);
        c.Repaint();
        return;
    }
    for (int k = 0; k < window.chartCount(); ++k) {
        auto &c = window.TChart(k);
        for (int s = 0; s < c.SeriesCount(); ++s)
            apply(c.Series(s).Marks().Font(), false);
        apply(c.Axis().Bottom().Labels().Font(), false);
        apply(c.Axis().Left().Labels().Font(), false);
        // Single labels have fonts of their own besides the axis font, so each one is set too.
        for (int i = 0; i < c.Axis().Bottom().Labels().Count(); ++i)
            apply(c.Axis().Bottom().Labels().Item(i).Font(), false);
        for (int i = 0; i < c.Axis().Left().Labels().Count(); ++i)
            apply(c.Axis().Left().Labels().Item(i).Font(), false);
        apply(c.Axis().Left().Title().Font(), true);
        apply(c.Axis().Bottom().Title().Font(), true);
        c.Repaint();
    }
}

void ApplyTextShadowToPreview(chart::TChart &c, const formats::VoteDefinition &def, bool colourOnly)
{
    auto apply = [&](ChartFont &f) {
        // The colour is set even while shadows are off, so it is right when they are switched on.
        f.Shadow().setColor(rgbColour(def.GraphShadowColour));
        if (colourOnly)
            return;
        // A shadow is switched off by making it fully transparent; its size is left and is set
        // again when it is switched on.
        f.Shadow().setTransparency(def.TextShadow ? 0 : 100);
        if (def.TextShadow) {
            f.Shadow().setHorizSize(2);
            f.Shadow().setVertSize(2);
        }
    };
    if (def.VoteType == formats::vote_type::Text) {
        for (int i = 0; i < c.Tools().Count(); ++i)
            apply(c.Tools().Items(i).asAnnotation().Shape().Font());
    } else {
        // An empty chart has no series 0 to ask for its marks.
        if (c.SeriesCount() > 0)
            apply(c.Series(0).Marks().Font());
        apply(c.Axis().Bottom().Labels().Font());
        apply(c.Axis().Left().Labels().Font());
    }
    c.Repaint();
}

void ChartStyleSettings::applyFontToPreview()
{
    ApplyChartFontToPreview(setup().preview().chartWindow(), state().VoteDefinition);
}

void ChartStyleSettings::applyShadowToPreview(bool colourOnly)
{
    ApplyTextShadowToPreview(setup().preview().TChart(0), state().VoteDefinition, colourOnly);
}

void ChartStyleSettings::GraphFont_Click()
{
    auto &def = state().VoteDefinition;
    Dialogues &dialogues = Dialogues::instance();
    dialogues.move(setup().x(), setup().y());
    auto &fd = dialogues.FontDialog;
    // The dialogue object is shared and keeps what was last put in it, so each field is loaded
    // from the definition before it is shown.
    fd.FontName = def.GraphFontName;
    fd.FontBold = def.GraphFontBold;
    fd.FontItalic = def.GraphFontItalic;
    fd.FontSize = float(def.GraphFontSize);
    fd.Color = def.GraphFontColour;
    fd.FontStrikethru = def.GraphFontStrikethru;
    fd.FontUnderline = def.GraphFontUnderline;
    fd.Flags = 257;
    if (!fd.ShowFont(&setup()))
        return;
    def.GraphFontName = fd.FontName;
    def.GraphFontBold = fd.FontBold;
    def.GraphFontItalic = fd.FontItalic;
    // The dialogue works with fractions and the definition with whole sizes: 10.5 becomes 10 and
    // 11.5 becomes 12, and never less than 1.
    def.GraphFontSize = qint16(qBound(qint64(1), qint64(roundHalfEven(fd.FontSize)), qint64(32767)));
    def.GraphFontColour = fd.Color;
    def.GraphFontStrikethru = fd.FontStrikethru;
    def.GraphFontUnderline = fd.FontUnderline;
    // Without this copy, switching the PowerPoint scheme on and off would bring back the font from
    // before the dialogue.
    m_ownFont = fontInEffect();
    applyFontToPreview();
}

void ChartStyleSettings::GraphShadowColours_Click()
{
    auto &def = state().VoteDefinition;
    const ColourDialogResult r = ShowColourDialog(&setup(), def, def.GraphShadowColour);
    if (r.Cancelled)
        return;
    def.GraphShadowColour = r.Colour;
    // Only the colour is passed on, so choosing one neither shows nor hides the shadow.
    applyShadowToPreview(true);
}

void ChartStyleSettings::mnu_textshadow_Click()
{
    auto &def = state().VoteDefinition;
    def.TextShadow = !def.TextShadow;
    // The definition decides: a checkable entry has already switched its own tick on the click,
    // and setting it here keeps the two the same.
    if (auto *entry = form().find<QAction>(QStringLiteral("mnu_textshadow")))
        entry->setChecked(def.TextShadow);
    applyShadowToPreview(false);
}

void ChartStyleSettings::mnu_ShowGradient_Click()
{
    auto &def = state().VoteDefinition;
    def.Options.GradientOn = !def.Options.GradientOn;
    if (auto *entry = form().find<QAction>(QStringLiteral("mnu_ShowGradient")))
        entry->setChecked(def.Options.GradientOn);
    refresh(true);
}

void ChartStyleSettings::mnu_SetGradientColour_Click()
{
    auto &def = state().VoteDefinition;
    const ColourDialogResult r = ShowColourDialog(&setup(), def, def.Options.GradientColour);
    if (r.Cancelled)
        return;
    // Kept even while the gradient is off, and used once it is shown.
    def.Options.GradientColour = r.Colour;
    refresh(true);
}

void ChartStyleSettings::mnu_GradientDirection_Click(int index)
{
    auto &def = state().VoteDefinition;
    def.Options.GradientDirection = qint16(index);
    // The entries are checkable one by one and exclude each other only through this loop. It also
    // ticks the chosen entry again if it was clicked while ticked.
    for (int i = 0; i < 8; ++i) {
        if (auto *entry = form().find<QAction>(QStringLiteral("mnu_GradientDirection"), i))
            entry->setChecked(i == index);
    }
    refresh(true);
}

}  // namespace tallix::columns
