/*
 * Turns clicks on the preview chart, and the commands of its pop-up menu, into edits of the vote
 * definition, then shows the result on the preview. build() looks up the wizard's GraphOptions,
 * makes the menu and connects chart 0, both the present one and one announced later. A command
 * that needs a colour or font asks for it through the shared dialogues and changes nothing when
 * that is cancelled. Point, font and shadow edits are applied to the drawn chart in place, while
 * gradient edits have GraphOptions redraw it from the vote. Two flags link separate click events,
 * so that colouring a point does not also open the menu.
 */
#include "columns/wizard/forms/PreviewStyling.h"

#include "charts/ChartState.h"
#include "charts/CorrectAnswerMarks.h"
#include "columns/ColumnsState.h"
#include "columns/forms/ChartStyleSettings.h"
#include "columns/forms/ControlEvents.h"
#include "columns/forms/Dialogues.h"
#include "columns/forms/SetupPreview.h"
#include "columns/forms/layout/LayoutEditor.h"
#include "columns/wizard/forms/GraphOptions.h"
#include "columns/wizard/forms/Wizard.h"
#include "common/Val.h"
#include "platform/chart/TChart.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include <algorithm>

namespace tallix::columns::wizard {

namespace {

namespace kind = formats::vote_kind;

// Indexes worked out from a point or a series are compared with this before they write to
// ChartColours and AnswerColours.
constexpr int kColourSlots = 11;

}  // namespace

PreviewStyling::PreviewStyling(Wizard &wizard)
    : WizardSection(wizard)
{
    // of() finds this object by this name among the wizard's direct children, so both the name and
    // the parent are needed.
    setObjectName(S("PreviewStyling"));
    setParent(&wizard);
}

PreviewStyling *PreviewStyling::of(const Wizard &wizard)
{
    // Null until a PreviewStyling has been constructed for this wizard.
    return wizard.findChild<PreviewStyling *>(S("PreviewStyling"), Qt::FindDirectChildrenOnly);
}

void PreviewStyling::build()
{
    // GraphOptions must exist before this runs. Without it no chart is connected, and the font and
    // gradient commands change only the vote definition.
    m_graph = GraphOptions::of(wizard());
    buildMenu();
    if (!m_graph)
        return;
    SetupPreview &preview = m_graph->preview();
    connectChart(preview.TChart(0));
    // Connections belong to a chart object, not to an index, so a chart that arrives later needs
    // its own. Charts other than 0 are left unconnected, as chart() and the menu commands work on
    // chart 0.
    connect(&preview, &SetupPreview::chartReady, this, [this](int index, chart::TChart &c) {
        if (index == 0)
            connectChart(c);
    });
}

void PreviewStyling::buildMenu()
{
    // A menu of the wizard that shows only as a pop-up.
    m_menu = new QMenu(&wizard());
    m_menu->setObjectName(S("GraphFontMenu"));
    QAction *font = menuEntry(m_menu, S("GraphFont"), S("Font Style"));
    QAction *colour = menuEntry(m_menu, S("GraphFontColour"), S("Font Colour"));
    m_menu->addSeparator()->setObjectName(S("Line0"));
    QAction *shadowColour = menuEntry(m_menu, S("GraphShadowColours"), S("Font Shadow Colour"));
    QAction *shadows = menuEntry(m_menu, S("mnu_textshadow"), S("Text Shadows"), true);
    m_menu->addSeparator()->setObjectName(S("space1"));
    QAction *same = menuEntry(m_menu, S("mnu_MakeAllSameColour"), S("Make All Same Colour"));
    // The submenu's entry carries the name, so that enabling it by name reaches the entry.
    QMenu *gradient = m_menu->addMenu(S("Gradient"));
    gradient->setObjectName(S("mnu_GradientMenu"));
    gradient->menuAction()->setObjectName(S("mnu_GradientMain"));
    QAction *show = menuEntry(gradient, S("mnu_ShowGradient"), S("Show Gradient"), true);
    show->setChecked(true);
    QAction *gradientColour = menuEntry(gradient, S("mnu_SetGradientColour"), S("Set Colour"));
    QMenu *directions = gradient->addMenu(S("Gradient Direction"));
    directions->setObjectName(S("mnu_GradientType"));
    // The loop number is the value stored in Options.GradientDirection and the index that
    // showGradientDirection() ticks by.
    for (int i = 0; i < 8; ++i) {
        auto *item = new QAction(GradientDirectionCaption(i), directions);
        item->setObjectName(controlName(S("mnu_GradientDirection"), i));
        item->setCheckable(true);
        directions->addAction(item);
        // The items are in no exclusive group: a click toggles just the one clicked, and the
        // handler then sets all eight ticks from the stored direction. Clicking the ticked item
        // therefore leaves it ticked.
        connect(item, &QAction::triggered, this, [this, i] { mnu_GradientDirection_Click(i); });
    }
    connect(font, &QAction::triggered, this, [this] { GraphFont_Click(); });
    connect(colour, &QAction::triggered, this, [this] { GraphFontColour_Click(); });
    connect(shadowColour, &QAction::triggered, this, [this] { GraphShadowColours_Click(); });
    // The tick of "Text Shadows" is inverted by its command, not by the click itself.
    connect(shadows, &QAction::triggered, this, [this, shadows] {
        // Qt has toggled the tick before triggered arrives. Undoing that leaves one net change:
        // unticked, ticked by the click, unticked here, ticked by the command. Called directly,
        // the command also changes it once.
        shadows->setChecked(!shadows->isChecked());
        mnu_textshadow_Click();
    });
    connect(same, &QAction::triggered, this, [this] { mnu_MakeAllSameColour_Click(); });
    connect(show, &QAction::triggered, this, [this, show] {
        // Undone for the same reason, and here it matters more: the command stores the tick as the
        // gradient setting after its own toggle.
        show->setChecked(!show->isChecked());
        mnu_ShowGradient_Click();
    });
    connect(gradientColour, &QAction::triggered, this, [this] { mnu_SetGradientColour_Click(); });
}

void PreviewStyling::connectChart(chart::TChart &c)
{
    connect(&c, &chart::TChart::OnClickBackground, this, [this](int, int, int, int) {
        TChart_BackgroundClick();
    });
    connect(&c, &chart::TChart::OnClickLegend, this, [this](int, int, int, int) { TChart_LegendClick(); });
    connect(&c, &chart::TChart::OnClickSeries, this, [this](int s, int p, int, int, int, int) {
        TChart_PointClick(s, p);
    });
}

chart::TChart &PreviewStyling::chart() const
{
    // Dereferences m_graph, so callers test that pointer first.
    return m_graph->TChart(0);
}

std::optional<qint32> PreviewStyling::chooseColour(qint32 start)
{
    Wizard &w = wizard();
    Dialogues &dialogues = Dialogues::instance();
    // The shared dialogues are moved to the wizard's corner before the colour dialog opens.
    dialogues.move(w.x(), w.y());
    dialogues.ColourDialog.Color = start;
    const ColourDialogResult r = ShowColourDialog(&w, state().VoteDefinition, start);
    if (r.Cancelled != 0)
        return std::nullopt;
    // The shared dialogue remembers an accepted colour; after a cancel it still holds the start
    // colour. Storing the result in the vote is left to the caller.
    dialogues.ColourDialog.Color = r.Colour;
    return r.Colour;
}

void PreviewStyling::refreshIfDrawn()
{
    // The pointer test has to come first because chart() dereferences it.
    if (m_graph && chart().SeriesCount() > 0)
        m_graph->RefreshSetupPreviewChart(true);
}

// ---- the preview's events

void PreviewStyling::TChart_BackgroundClick()
{
    // A background event after a point click only uses up the point flag. Otherwise the clicks
    // alternate: the first opens the menu, the second just clears m_popupMenuShown, the third
    // opens it again.
    if (!m_pointClicked) {
        if (m_popupMenuShown) {
            m_popupMenuShown = false;
        } else {
            // Emitted even while the wizard is hidden, when no menu pops up. popup() returns at
            // once, so the flag below is set while the menu is still open.
            emit chartMenuShown();
            if (wizard().isVisible())
                m_menu->popup(QCursor::pos());
            m_popupMenuShown = true;
        }
    }
    m_pointClicked = false;
}

void PreviewStyling::TChart_LegendClick()
{
    // The wizard waits disabled until the settings close; their closing redraws the preview.
    showLegendSettings(wizard(), state());
}

void PreviewStyling::TChart_PointClick(int s, int p)
{
    auto &def = state().VoteDefinition;
    // While the presentation's colours are in use, points cannot be recoloured and the point flag
    // stays as it was, so a background event can still open the menu.
    if (def.Options.UsePowerPointColours || !m_graph)
        return;
    // Set before the range checks and the dialog, so the next background event is swallowed even
    // if no colour gets chosen.
    m_pointClicked = true;
    charts::ChartWindow &window = m_graph->preview().chartWindow();
    chart::TChart &c = window.TChart(0);
    if (s < 0 || s >= c.SeriesCount() || p < 0 || p >= c.Series(s).Count())
        return;
    const int a = charts::answerOfPoint(def, p);
    const bool sequence = def.VoteKind == kind::Sequence;
    const bool rate = def.VoteType == formats::vote_type::Rate;
    // The colour tables hold entries 0 to 10; the empty point before a pie's first answer has
    // none.
    const bool bySeries = sequence && (def.SequenceDisplay == 1 || def.SequenceDisplay == 2);
    // Rate votes skip the check because they write RateBarColour and no table entry.
    if (!rate && (bySeries ? s >= kColourSlots : (a < 0 || a >= kColourSlots)))
        return;
    const std::optional<qint32> chosen = chooseColour(qint32(c.Series(s).PointColor(p)));
    if (!chosen)
        return;
    const qint32 colour = *chosen;
    if (rate) {
        // One colour serves the whole rate chart, so every point of series 0 takes it whichever
        // was clicked. The vote is updated before ApplyPointColours, which is given that
        // definition.
        auto &first = c.Series(0);
        for (int j = 0; j < first.Count(); ++j)
            first.setPointColor(j, colour);
        def.RateBarColour = colour;
        charts::ApplyPointColours(charts::ChartData{def, m_graph->preview().run()}, window);
    } else if (sequence && def.SequenceDisplay == 1) {
        // The whole series shares one colour, kept under the series number.
        auto &series = c.Series(s);
        for (int j = 0; j < series.Count(); ++j)
            series.setPointColor(j, colour);
        def.ChartColours[size_t(s)] = colour;
        def.AnswerColours[size_t(s)] = colour;
    } else if (sequence && def.SequenceDisplay == 2) {
        // The same point of the same series is coloured in each chart of the window; charts too
        // small to have it are skipped.
        for (int k = 0; k < window.chartCount(); ++k) {
            chart::TChart &other = window.TChart(k);
            if (s < other.SeriesCount() && p < other.Series(s).Count())
                other.Series(s).setPointColor(p, colour);
        }
        def.ChartColours[size_t(s)] = colour;
        def.AnswerColours[size_t(s)] = colour;
    } else if (!sequence || def.SequenceDisplay == 0) {
        // Both tables get the same colour, as in the sequence branches. A sequence vote with any
        // other display value reaches no branch and is only repainted.
        def.ChartColours[size_t(a)] = colour;
        def.AnswerColours[size_t(a)] = colour;
        c.Series(s).setPointColor(p, colour);
    }
    c.Repaint();
}

// ---- the chart menu

void PreviewStyling::GraphFont_Click()
{
    Wizard &w = wizard();
    auto &def = state().VoteDefinition;
    Dialogues &dialogues = Dialogues::instance();
    dialogues.move(w.x(), w.y());
    auto &fd = dialogues.FontDialog;
    // Screen fonts, no effects: the colour is not offered.
    fd.Flags = 1;
    // The dialog starts from the vote's font, and nothing is written back until it is accepted.
    fd.FontName = def.GraphFontName;
    fd.FontSize = float(def.GraphFontSize);
    fd.FontBold = def.GraphFontBold;
    fd.FontItalic = def.GraphFontItalic;
    fd.FontStrikethru = def.GraphFontStrikethru;
    fd.FontUnderline = def.GraphFontUnderline;
    if (!fd.ShowFont(&w))
        return;
    def.GraphFontName = fd.FontName;
    def.GraphFontBold = fd.FontBold;
    def.GraphFontItalic = fd.FontItalic;
    // Clamped before narrowing to 16 bits: 0.4 rounds to 0 and is stored as 1, and 40000 is stored
    // as 32767.
    def.GraphFontSize = qint16(std::clamp<qint64>(roundHalfEven(fd.FontSize), 1, 32767));
    def.GraphFontStrikethru = fd.FontStrikethru;
    def.GraphFontUnderline = fd.FontUnderline;
    // The wizard keeps the choice as the user's font too. Its colour is missing here because
    // GraphFontColour_Click() sets it.
    Wizard::UserFont &own = w.userFont();
    own.name = def.GraphFontName;
    own.bold = def.GraphFontBold;
    own.italic = def.GraphFontItalic;
    own.size = def.GraphFontSize;
    own.strikethrough = def.GraphFontStrikethru;
    own.underline = def.GraphFontUnderline;
    if (m_graph)
        ApplyChartFontToPreview(m_graph->preview().chartWindow(), def);
}

void PreviewStyling::GraphFontColour_Click()
{
    auto &def = state().VoteDefinition;
    const std::optional<qint32> chosen = chooseColour(def.GraphFontColour);
    if (!chosen)
        return;
    def.GraphFontColour = *chosen;
    wizard().userFont().colour = *chosen;
    if (m_graph)
        ApplyChartFontToPreview(m_graph->preview().chartWindow(), def);
}

void PreviewStyling::GraphShadowColours_Click()
{
    auto &def = state().VoteDefinition;
    const std::optional<qint32> chosen = chooseColour(def.GraphShadowColour);
    if (!chosen)
        return;
    def.GraphShadowColour = *chosen;
    if (m_graph)
        ApplyTextShadowToPreview(chart(), def, true);
}

void PreviewStyling::mnu_textshadow_Click()
{
    auto &def = state().VoteDefinition;
    // Inverts the stored value itself, so the command works even when the menu entry is not found.
    def.TextShadow = !def.TextShadow;
    if (auto *item = wizard().find<QAction>(S("mnu_textshadow")))
        item->setChecked(!item->isChecked());
    if (m_graph)
        ApplyTextShadowToPreview(chart(), def, false);
}

void PreviewStyling::mnu_MakeAllSameColour_Click()
{
    auto &def = state().VoteDefinition;
    // The dialog opens on the first answer's colour.
    const std::optional<qint32> chosen = chooseColour(def.ChartColours[0]);
    if (!chosen || !m_graph)
        return;
    chart::TChart &c = chart();
    // The points of the drawn series decide which table entries are written, so an empty preview
    // leaves the vote unchanged.
    if (c.SeriesCount() == 0)
        return;
    // Points map to answers as a point click maps them: the empty first point of a pie from 1
    // is left alone, and the tables end at entry 10.
    auto &first = c.Series(0);
    for (int i = 0; i < first.Count(); ++i) {
        const int a = charts::answerOfPoint(def, i);
        if (a < 0)
            continue;
        if (a >= kColourSlots)
            break;
        def.ChartColours[size_t(a)] = *chosen;
        def.AnswerColours[size_t(a)] = *chosen;
        first.setPointColor(i, *chosen);
    }
    c.Repaint();
}

void PreviewStyling::mnu_ShowGradient_Click()
{
    auto *item = wizard().find<QAction>(S("mnu_ShowGradient"));
    if (item)
        item->setChecked(!item->isChecked());
    // The tick just toggled is the value stored; with no entry found the gradient is switched off.
    state().VoteDefinition.Options.GradientOn = item && item->isChecked();
    refreshIfDrawn();
}

void PreviewStyling::mnu_SetGradientColour_Click()
{
    auto &def = state().VoteDefinition;
    const std::optional<qint32> chosen = chooseColour(def.Options.GradientColour);
    if (!chosen)
        return;
    def.Options.GradientColour = *chosen;
    refreshIfDrawn();
}

void PreviewStyling::mnu_GradientDirection_Click(int index)
{
    // Stored first, because both the ticks and the redraw read it from the vote.
    state().VoteDefinition.Options.GradientDirection = qint16(index);
    showGradientDirection();
    refreshIfDrawn();
}

void PreviewStyling::showGradientDirection()
{
    const int direction = state().VoteDefinition.Options.GradientDirection;
    // A stored direction outside 0 to 7 leaves all eight unticked.
    for (int i = 0; i < 8; ++i)
        wizard().setChecked(S("mnu_GradientDirection"), i, i == direction);
}

void PreviewStyling::optionsApplied()
{
    // The tick is set directly: running the command would invert it and write to the vote being
    // shown.
    if (auto *show = wizard().find<QAction>(S("mnu_ShowGradient")))
        show->setChecked(state().VoteDefinition.Options.GradientOn);
    showGradientDirection();
}

}  // namespace tallix::columns::wizard
