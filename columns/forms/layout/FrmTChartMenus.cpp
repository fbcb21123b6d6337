/*
 * Turns mouse presses on the charts into drags, menus and colour choices, and carries out the menu
 * commands. A press either opens one of the menus or starts a timer that moves a chart or text box
 * until the button comes up. Most styling commands ask for a font or colour through layoutHooks,
 * then change the live charts and the vote definition together, so the screen and the stored
 * layout agree. buildMenus has to run first, because later code finds menu commands by object
 * name. Drags share dragChart, dragTextBox, the last cursor position and m_pressGeometry, which
 * TChart_MouseUp resets.
 */
#include "charts/ChartHelpers.h"
#include "columns/ColumnsState.h"
#include "columns/forms/SetupForm.h"
#include "columns/forms/layout/FrmTChart.h"
#include "columns/forms/layout/ShowLink.h"
#include "common/Prompt.h"
#include "platform/desk/Cursor.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QRandomGenerator>
#include <QTimer>

#include <cmath>

// The chart mouse, the pop-up menus and their commands.

namespace tallix::columns {

using namespace tallix::chart;

namespace {

constexpr int kButtonLeft = 1;
constexpr int kButtonRight = 2;
// Checked in two places: popup greys out Add Vote at this count, and RankAddVote_Click refuses as
// well, since it can be called from code.
constexpr int kMaxRateItems = 26;

// Red sits in the lowest byte and blue in the third. 0xFF8000 gives red 0, green 128, blue 255.
// Bits above the third byte are ignored.
QColor toQColor(qint32 ole)
{
    return QColor(ole & 0xFF, (ole >> 8) & 0xFF, (ole >> 16) & 0xFF);
}

// The reverse of toQColor. Alpha is dropped and the top byte stays zero, so the result is never
// negative.
qint32 toOle(const QColor &c)
{
    return qint32(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// A font size made whole, halves to even.
int wholeSize(double points)
{
    // Relies on the default rounding mode: 10.5 becomes 10 and 11.5 becomes 12.
    return int(std::nearbyint(points));
}

// Qt reports a point size of -1 for a font set in pixels. Such a size is converted at 96 dots per
// inch, so 16 pixels count as 12 points.
double fontPoints(const QFont &f)
{
    return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / 96.0;
}

}  // namespace

// ---- menus ----------------------------------------------------------------------------------

void FrmTChart::buildMenus()
{
    // The object name is the key by which menuAction finds a menu again, so renaming one here
    // means changing its lookups too.
    auto menu = [](const char *name, const QString &title, QWidget *parent) {
        auto *m = new QMenu(title, parent);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    // The slot hangs on triggered, which Qt emits for a user's choice but not for setChecked. The
    // commands can therefore correct a check mark without calling themselves again.
    auto item = [](QMenu *m, const QString &name, const QString &text, auto slot, bool checkable = false) {
        QAction *a = m->addAction(text);
        a->setObjectName(name);
        a->setCheckable(checkable);
        QObject::connect(a, &QAction::triggered, m, slot);
        return a;
    };
    auto separator = [](QMenu *m, const char *name) {
        m->addSeparator()->setObjectName(QString::fromLatin1(name));
    };

    m_normalMenu = menu("NormalMenu", QStringLiteral("Normal Menu"), this);
    item(m_normalMenu, QStringLiteral("menuFont"), QStringLiteral("Font Settings"), [this] {
        menuFont_Click();
    });

    m_legendMenu = menu("LegendMenu", QStringLiteral("Legend"), this);
    item(m_legendMenu, QStringLiteral("menuFontLegend"), QStringLiteral("Font"), [this] {
        menuFontLegend_Click();
    });
    separator(m_legendMenu, "space5");
    QMenu *position = menu("menuLegendPosition", QStringLiteral("Legend Position"), m_legendMenu);
    m_legendMenu->addMenu(position);
    const QString sides[]
        = {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Top"), QStringLiteral("Bottom")};
    // The position in this list is the value passed to the legend and stored in the vote
    // definition: 0 left, 1 right, 2 top, 3 bottom. Reordering the captions would change the
    // meaning of stored layouts.
    for (int i = 0; i < 4; ++i)
        item(
            position,
            controlName(QStringLiteral("menuLegendAlign"), i),
            sides[i],
            [this, i] { menuLegendAlign_Click(i); },
            true);
    item(m_legendMenu, QStringLiteral("menuLegendFont"), QStringLiteral("Legend Font"), [this] {
        menuLegendFont_Click();
    });
    item(
        m_legendMenu,
        QStringLiteral("menuLegendOutline"),
        QStringLiteral("Legend Outline"),
        [this] { menuLegendOutline_Click(); },
        true);
    separator(m_legendMenu, "space4");
    item(
        m_legendMenu,
        QStringLiteral("menuStacked"),
        QStringLiteral("Stacked"),
        [this] { menuStacked_Click(); },
        true);

    m_textMenu = menu("TextMenu", QStringLiteral("Text"), this);
    QMenu *align = menu("textAlign", QStringLiteral("Align"), m_textMenu);
    m_textMenu->addMenu(align);
    // The object names give the direction of the common line and the captions give the edge:
    // "vertical" puts the boxes on one left edge, "horizontal" on one top edge.
    item(align, QStringLiteral("textAlignVertical"), QStringLiteral("Left"), [this] {
        textAlignVertical_Click();
    });
    item(align, QStringLiteral("textAlignHorizontal"), QStringLiteral("Top"), [this] {
        textAlignHorizontal_Click();
    });
    separator(m_textMenu, "space6");
    item(m_textMenu, QStringLiteral("TextFontStyle"), QStringLiteral("Font"), [this] {
        TextFontStyle_Click();
    });
    QMenu *shadow = menu("TextShadow", QStringLiteral("Shadow"), m_textMenu);
    m_textMenu->addMenu(shadow);
    item(
        shadow,
        QStringLiteral("TextShadowVisible"),
        QStringLiteral("Visible"),
        [this] { TextShadowVisible_Click(); },
        true);
    item(shadow, QStringLiteral("TextShadowColor"), QStringLiteral("Colour"), [this] {
        TextShadowColor_Click();
    });

    m_rankMenu = menu("RankMenu", QStringLiteral("Rank Vote"), this);
    item(m_rankMenu, QStringLiteral("RankBarColours"), QStringLiteral("Bar Colours"), [this] {
        RankBarColours_Click();
    });
    item(m_rankMenu, QStringLiteral("RankFont"), QStringLiteral("Font"), [this] { RankFont_Click(); });
    separator(m_rankMenu, "space2");
    item(m_rankMenu, QStringLiteral("RankSelectAll"), QStringLiteral("Select All"), [this] {
        RankSelectAll_Click();
    });
    item(m_rankMenu, QStringLiteral("RankDeSelectAll"), QStringLiteral("De-Select All"), [this] {
        RankDeSelectAll_Click();
    });
    separator(m_rankMenu, "space3");
    QMenu *rankAlign = menu("RankAlign", QStringLiteral("Align to selected"), m_rankMenu);
    m_rankMenu->addMenu(rankAlign);
    // Horizontally means one row, so the charts share a top; Vertically means one column, so they
    // share a left edge.
    item(rankAlign, QStringLiteral("RankAlignHorizontally"), QStringLiteral("Horizontally"), [this] {
        RankAlignHorizontally_Click();
    });
    item(rankAlign, QStringLiteral("RankAlignVertically"), QStringLiteral("Vertically"), [this] {
        RankAlignVertically_Click();
    });
    item(m_rankMenu, QStringLiteral("RankDistribute"), QStringLiteral("Distribute Vertically"), [this] {
        RankDistribute_Click();
    });
    QMenu *resize = menu("RankResize", QStringLiteral("Resize to selected"), m_rankMenu);
    m_rankMenu->addMenu(resize);
    item(resize, QStringLiteral("RankResizeHeight"), QStringLiteral("Height"), [this] {
        RankResizeHeight_Click();
    });
    item(resize, QStringLiteral("RankResizeLength"), QStringLiteral("Length"), [this] {
        RankResizeLength_Click();
    });
    separator(m_rankMenu, "space1");
    item(m_rankMenu, QStringLiteral("RankAddVote"), QStringLiteral("Add Vote"), [this] {
        RankAddVote_Click();
    });
    item(m_rankMenu, QStringLiteral("RankRemoveVote"), QStringLiteral("Remove Vote"), [this] {
        RankRemoveVote_Click();
    });
}

// Looks through the commands of every menu first, then through the menus themselves. The second
// pass is what finds a submenu such as TextShadow, whose name is on the QMenu and not on the
// action that opens it. Gives null when nothing matches.
QAction *FrmTChart::menuAction(const QString &name, int index) const
{
    const QString objectName = controlName(name, index);
    for (QMenu *m : findChildren<QMenu *>())
        for (QAction *a : m->actions())
            if (a->objectName() == objectName)
                return a;
    for (QMenu *m : findChildren<QMenu *>())
        if (m->objectName() == objectName)
            return m->menuAction();
    return nullptr;
}

void FrmTChart::popup(QMenu *menu)
{
    // Worked out at each opening, because adding and removing items changes the count between
    // openings.
    if (menu == m_rankMenu)
        menuAction(QStringLiteral("RankAddVote"))
            ->setEnabled(m_state.VoteDefinition.RateItemCount < kMaxRateItems);
    m_lastPopup = menu;
    menu->popup(QCursor::pos());
}

// ---- the chart font -------------------------------------------------------------------------

QFont FrmTChart::chartFontPreset(bool withEffects) const
{
    // Builds the font a dialog starts from. A stored size of zero or less is not passed on, as Qt
    // refuses such point sizes; the font then keeps its default size. Without effects, underline
    // and strikethrough start off whatever is stored.
    const auto &def = m_state.VoteDefinition;
    QFont f(def.GraphFontName);
    if (def.GraphFontSize > 0)
        f.setPointSize(def.GraphFontSize);
    f.setBold(def.GraphFontBold);
    f.setItalic(def.GraphFontItalic);
    f.setUnderline(withEffects && def.GraphFontUnderline);
    f.setStrikeOut(withEffects && def.GraphFontStrikethru);
    return f;
}

// The chosen font into the chart font (and the own chart font); the dialog offers no effects,
// so underline and strikethrough stay as preset.
void FrmTChart::storeChartFont(const QFont &font, bool effects)
{
    auto &def = m_state.VoteDefinition;
    def.GraphFontName = font.family();
    // The definition holds whole points only, so a fractional or pixel-based choice is converted
    // and rounded first.
    def.GraphFontSize = qint16(wholeSize(fontPoints(font)));
    def.GraphFontBold = font.bold();
    def.GraphFontItalic = font.italic();
    if (effects) {
        def.GraphFontUnderline = font.underline();
        def.GraphFontStrikethru = font.strikeOut();
    }
    // Passes the stored values and not those of the chosen font. When effects is false, the hook
    // therefore still gets the underline and strikethrough that were kept.
    layoutHooks().ownChartFontChanged(def.GraphFontName,
        def.GraphFontSize,
        def.GraphFontBold,
        def.GraphFontItalic,
        def.GraphFontUnderline,
        def.GraphFontStrikethru);
}

// Reads the vote definition and not a dialog result, so storeChartFont has to run before it.
// Without the flag, the colour, underline and strikethrough already on the target stay as they
// are.
void FrmTChart::applyChartFontTo(ChartFont &font, bool withColourAndEffects)
{
    const auto &def = m_state.VoteDefinition;
    font.setName(def.GraphFontName);
    font.setSize(def.GraphFontSize);
    font.setItalic(def.GraphFontItalic);
    font.setBold(def.GraphFontBold);
    if (withColourAndEffects) {
        font.setColor(def.GraphFontColour);
        font.setUnderline(def.GraphFontUnderline);
        font.setStrikeThrough(def.GraphFontStrikethru);
    }
}

// Puts one font on the marks, axis labels and axis titles of every chart. Cancelling the dialog
// leaves both charts and definition untouched.
void FrmTChart::menuFont_Click()
{
    const auto chosen
        = bracketDialog([this] { return layoutHooks().chooseFont(this, chartFontPreset(false)); });
    if (!chosen)
        return;
    // Clearing both effects and then storing with effects on means this command also removes any
    // underline or strikethrough saved earlier.
    QFont f = *chosen;
    f.setUnderline(false);
    f.setStrikeOut(false);
    storeChartFont(f, true);
    for (int k = 0; k < chartCount(); ++k) {
        auto &c = TChart(k);
        for (int j = 0; j < c.SeriesCount(); ++j)
            applyChartFontTo(c.Series(j).Marks().Font(), true);
        // Single labels carry fonts of their own, so each one is set as well as the font of the
        // axis as a whole.
        for (ChartAxis *axis : {&c.Axis().Bottom(), &c.Axis().Left()}) {
            for (int i = 0; i < axis->Labels().Count(); ++i)
                applyChartFontTo(axis->Labels().Item(i).Font(), true);
            applyChartFontTo(axis->Labels().Font(), true);
            applyChartFontTo(axis->Title().Font(), true);
        }
    }
    // Has to follow the loop above, which gives every chart the full size and would overwrite the
    // reduction. Chart 0 keeps the full size.
    if (isSequence())
        for (int k = 1; k < chartCount(); ++k)
            charts::ScaleChartFonts(*this, k, 0.6);
}

// The counterpart of menuFont_Click for charts with a visible legend. It stores the font without
// touching the saved underline and strikethrough.
void FrmTChart::menuFontLegend_Click()
{
    const auto chosen
        = bracketDialog([this] { return layoutHooks().chooseFont(this, chartFontPreset(false)); });
    if (!chosen)
        return;
    auto &def = m_state.VoteDefinition;
    storeChartFont(*chosen, false);
    for (int k = 0; k < chartCount(); ++k) {
        auto &c = TChart(k);
        // The marks keep their colour here, because TChart_ClickSeries gives them the colour of
        // their series when a legend is shown.
        for (int j = 0; j < c.SeriesCount(); ++j)
            applyChartFontTo(c.Series(j).Marks().Font(), false);
        for (ChartFont *f : {&c.Axis().Bottom().Labels().Font(),
                 &c.Axis().Bottom().Title().Font(),
                 &c.Axis().Left().Labels().Font(),
                 &c.Axis().Left().Title().Font()}) {
            applyChartFontTo(*f, false);
            f->setColor(def.GraphFontColour);
        }
    }
}

// The four commands are separately checkable and not an exclusive group, so the marks are set by
// hand. This also puts the mark back when the side already in use is chosen again and Qt has just
// cleared it.
void FrmTChart::menuLegendAlign_Click(int index)
{
    for (int i = 0; i < 4; ++i)
        menuAction(QStringLiteral("menuLegendAlign"), i)->setChecked(i == index);
    TChart(0).Legend().setAlignment(index);
    m_state.VoteDefinition.Historic.Legend.Alignment = qint16(index);
}

// The legend has a font of its own, apart from the chart font, so the dialog starts from the
// legend on screen and the result goes into the historic legend settings.
void FrmTChart::menuLegendFont_Click()
{
    auto &font = TChart(0).Legend().Font();
    QFont preset(font.Name());
    // Qt refuses a point size below 1, so a legend size of 0 is offered as 1.
    preset.setPointSize(qMax(1, font.Size()));
    preset.setBold(font.Bold());
    preset.setItalic(font.Italic());
    preset.setUnderline(font.Underline());
    preset.setStrikeOut(font.StrikeThrough());
    const auto chosen = bracketDialog([this, preset] { return layoutHooks().chooseFont(this, preset); });
    if (!chosen)
        return;
    const int size = wholeSize(fontPoints(*chosen));
    font.setName(chosen->family());
    font.setBold(chosen->bold());
    font.setItalic(chosen->italic());
    font.setSize(size);
    auto &legend = m_state.VoteDefinition.Historic.Legend;
    legend.FontName = chosen->family();
    legend.Bold = chosen->bold();
    legend.Italic = chosen->italic();
    legend.FontSize = qint16(size);
    // Underline and strikethrough are read back from the legend, which the choice did not alter,
    // so the stored pair matches what is drawn.
    legend.Underline = font.Underline();
    legend.Strikethrough = font.StrikeThrough();
    TChart(0).Repaint();
}

// An outline is the opposite of the default pen. If the symbols use the default pen, one click
// turns it off and the outline is stored and ticked as on. The state comes from the chart, so the
// menu mark is overwritten to match.
void FrmTChart::menuLegendOutline_Click()
{
    auto &symbol = TChart(0).Legend().Symbol();
    symbol.setDefaultPen(!symbol.DefaultPen());
    const bool outline = !symbol.DefaultPen();
    menuAction(QStringLiteral("menuLegendOutline"))->setChecked(outline);
    m_state.VoteDefinition.Historic.Legend.Outline = outline;
}

void FrmTChart::menuStacked_Click()
{
    QAction *a = menuAction(QStringLiteral("menuStacked"));
    // A triggered checkable action has changed its mark already; a call from code changes it here.
    if (sender() != a)
        a->setChecked(!a->isChecked());
    const bool stacked = a->isChecked();
    const int t = voteType;
    if (charts::isColumnType(t) || charts::isBarType(t)) {
        auto &c = TChart(0);
        for (int j = 0; j < c.SeriesCount(); ++j) {
            auto &s = c.Series(j);
            // Series outside the bar family cannot be stacked this way, and the conversions below
            // are meant only for bars.
            if (!s.isBarFamily())
                continue;
            (charts::isBarType(t) ? s.asHorizBar() : s.asBar())
                .setMultiBar(int(stacked ? chart::MultiBar::Stacked : chart::MultiBar::Side));
        }
    }
    // The option is stored for every vote type, even where no series was changed above.
    m_state.VoteDefinition.Historic.StackingOption = stacked ? 1 : 0;
    // The caller may have been destroyed or may be another kind of window. Either way the cast
    // gives null and only the definition is updated.
    if (auto *form = dynamic_cast<SetupForm *>(m_caller.data()))
        form->setChecked(QStringLiteral("optHistStack"), stacked ? 1 : 0, true);
}

// ---- text boxes -----------------------------------------------------------------------------

static QList<AnnotationTool *> annotations(chart::TChart &c)
{
    // A position in this list is not a tool number, since other kinds of tool are left out.
    // dragTextBox holds the tool number. The pointers lead into the chart's own tools, so the list
    // is built afresh for each use.
    QList<AnnotationTool *> list;
    for (int k = 0; k < c.Tools().Count(); ++k)
        if (c.Tools().Items(k).toolType() == ToolType::Annotation)
            list.append(&c.Tools().Items(k).asAnnotation());
    return list;
}

// Lines the text boxes up: on the left edge of the topmost box, or on the top of the leftmost.
static void alignAnnotations(chart::TChart &c, bool onLeftEdge)
{
    const auto boxes = annotations(c);
    if (boxes.isEmpty())
        return;
    const auto key = [onLeftEdge](AnnotationTool *b) {
        return onLeftEdge ? b->Shape().Top() : b->Shape().Left();
    };
    // The strict comparison lets the earlier box win a tie.
    AnnotationTool *best = boxes[0];
    for (int k = 1; k < boxes.size(); ++k)
        if (key(boxes[k]) < key(best))
            best = boxes[k];
    // For boxes at left 40, top 10 and left 15, top 60, aligning on the left edge takes the upper
    // box as reference and moves the second to left 40. Tops are not changed.
    const int edge = onLeftEdge ? best->Shape().Left() : best->Shape().Top();
    for (auto *b : boxes) {
        if (onLeftEdge)
            b->Shape().setLeft(edge);
        else
            b->Shape().setTop(edge);
    }
}

void FrmTChart::textAlignVertical_Click()
{
    alignAnnotations(TChart(0), true);
}

void FrmTChart::textAlignHorizontal_Click()
{
    alignAnnotations(TChart(0), false);
}

// Returns nothing on cancel. The dialog's own underline and strikethrough are replaced by the
// stored ones, so the callers can store and apply the result with effects on and lose nothing.
std::optional<QFont> FrmTChart::chooseChartFont()
{
    const QFont preset = chartFontPreset(true);
    const auto chosen = bracketDialog([this, preset] { return layoutHooks().chooseFont(this, preset); });
    if (!chosen)
        return std::nullopt;
    QFont f = *chosen;
    f.setUnderline(preset.underline());
    f.setStrikeOut(preset.strikeOut());
    return f;
}

// Gives the colour in the order toOle produces, ready for charts and definition. After a cancel
// the last chosen colour stays as it was.
std::optional<qint32> FrmTChart::chooseColour(const QColor &start)
{
    const auto chosen = bracketDialog([this, start] { return layoutHooks().chooseColour(this, start); });
    if (!chosen)
        return std::nullopt;
    lastChosenColour() = *chosen;
    return toOle(*chosen);
}

void FrmTChart::TextFontStyle_Click()
{
    const auto chosen = chooseChartFont();
    if (!chosen)
        return;
    const QFont &f = *chosen;
    // The boxes take the font straight from the choice and keep their own text colours;
    // applyChartFontTo with effects would also set the chart font colour.
    for (auto *b : annotations(TChart(0))) {
        auto &font = b->Shape().Font();
        font.setName(f.family());
        font.setBold(f.bold());
        font.setItalic(f.italic());
        font.setSize(wholeSize(fontPoints(f)));
        font.setUnderline(f.underline());
        font.setStrikeThrough(f.strikeOut());
    }
    storeChartFont(f, true);
}

void FrmTChart::TextShadowVisible_Click()
{
    auto &def = m_state.VoteDefinition;
    // The stored flag decides and the mark follows it, so the two agree even when the slot is
    // called from code.
    def.TextShadow = !def.TextShadow;
    menuAction(QStringLiteral("TextShadowVisible"))->setChecked(def.TextShadow);
    for (auto *b : annotations(TChart(0))) {
        auto &shadow = b->Shape().Font().Shadow();
        if (def.TextShadow) {
            shadow.setVisible(true);
            // The working colour is 0, black, until a colour is chosen with TextShadowColor_Click.
            shadow.setColor(m_workingShadowColour);
            shadow.setTransparency(0);
            shadow.setHorizSize(2);
            shadow.setVertSize(2);
        } else {
            // The shadow is hidden by making it fully transparent, not by switching it off, which
            // is why showing it again has to set the transparency back to 0.
            shadow.setTransparency(100);
        }
    }
}

void FrmTChart::TextShadowColor_Click()
{
    const auto chosen = chooseColour(lastChosenColour());
    if (!chosen)
        return;
    // Kept so that a shadow switched on later uses the same colour. Choosing a colour does not
    // itself make the shadow visible.
    m_workingShadowColour = *chosen;
    for (auto *b : annotations(TChart(0)))
        b->Shape().Font().Shadow().setColor(m_workingShadowColour);
}

// Moves the held text box by the distance the cursor went since the last tick. The first tick
// after a press finds -1 as the last position and only records where the cursor is; going from x
// 100 to x 107 by the next tick then shifts the box by 7.
void FrmTChart::TimerText_Timer()
{
    const QPoint p = cursorPos();
    if (dragTextBox == -1)
        return;
    auto &c = TChart(0);
    if (lastCursorX != -1 && lastCursorY != -1 && dragTextBox < c.Tools().Count()
        && c.Tools().Items(dragTextBox).toolType() == ToolType::Annotation) {
        const int dx = p.x() - lastCursorX;
        const int dy = p.y() - lastCursorY;
        dragTextShape(c.Tools().Items(dragTextBox).asAnnotation().Shape(), dx, dy, c.Height(), width());
    }
    lastCursorX = p.x();
    lastCursorY = p.y();
}

// ---- the chart mouse ------------------------------------------------------------------------

void FrmTChart::TChart_MouseDown(int index, int button, int shift, int x, int y)
{
    Q_UNUSED(shift);
    const auto &def = m_state.VoteDefinition;
    // When the vote takes its colours from PowerPoint, the commands that would override them are
    // greyed out before a menu can open.
    if (def.Options.UsePowerPointColours) {
        for (const char *name : {"RankBarColours",
                 "TextFontStyle",
                 "TextShadow",
                 "TextShadowVisible",
                 "TextShadowColor",
                 "menuFont"})
            if (QAction *a = menuAction(QString::fromLatin1(name)))
                a->setEnabled(false);
    }
    // Taken before anything moves, so that TChart_MouseUp can tell which charts ended up somewhere
    // else.
    m_pressGeometry.clear();
    for (int k = 0; k < chartCount(); ++k)
        m_pressGeometry.append(TChart(k).geometry());

    // Chart 0 is the base chart and the items start at 1. Items are dragged with the left button
    // and selected with the right; only the base chart opens the menu.
    if (isRate()) {
        dragChart = index;
        if (index >= 1) {
            // Keeps the pointer inside the editor while a button is held. TChart_MouseUp lifts
            // this again.
            desk::confineCursor(frameGeometry());
            if (button == kButtonLeft) {
                TChart(index).setCursor(Qt::SizeAllCursor);
                m_timer2->setInterval(100);
                m_timer2->start();
            } else if (button == kButtonRight) {
                // Border colour 0 counts as not selected, so a right press on such a chart selects
                // it and on any other border colour deselects it.
                setSelected(index, TChart(index).Panel().Border().Color() == 0);
            }
        } else if (button == kButtonRight) {
            popup(m_rankMenu);
        }
        return;
    }
    if (isText() && index == 0) {
        if (button == kButtonRight) {
            popup(m_textMenu);
            return;
        }
        if (button != kButtonLeft)
            return;
        // The first annotation in tool order that contains the point is taken, so overlapping
        // boxes move one at a time. A press beside all boxes starts no drag.
        dragTextBox = -1;
        auto &tools = TChart(0).Tools();
        for (int k = 0; k < tools.Count(); ++k) {
            if (tools.Items(k).toolType() == ToolType::Annotation
                && tools.Items(k).asAnnotation().Clicked(x, y)) {
                dragTextBox = k;
                break;
            }
        }
        if (dragTextBox == -1)
            return;
        desk::confineCursor(frameGeometry());
        TChart(0).setCursor(Qt::SizeAllCursor);
        m_timerText->start();
        return;
    }
    if (button == kButtonRight)
        popup(TChart(0).Legend().Visible() ? m_legendMenu : m_normalMenu);
}

// Changes only the cursor shape. During a text drag it returns early, so the move cursor stays
// even when the pointer runs ahead of the box.
void FrmTChart::TChart_MouseMove(int index, int shift, int x, int y)
{
    Q_UNUSED(shift);
    if (isText()) {
        if (m_timerText->isActive() || !hasChart(index))
            return;
        bool over = false;
        for (auto *b : annotations(TChart(0))) {
            if (b->Clicked(x, y)) {
                over = true;
                break;
            }
        }
        TChart(index).setCursor(over ? Qt::SizeAllCursor : Qt::ArrowCursor);
    } else if (isRate() && hasChart(index)) {
        TChart(index).setCursor(index >= 1 ? Qt::SizeAllCursor : Qt::ArrowCursor);
    }
}

// Ends any drag, whichever button or vote type started it. Without the reset to -1, the next drag
// would begin with a jump from the old cursor position.
void FrmTChart::TChart_MouseUp(int index, int button, int shift, int x, int y)
{
    Q_UNUSED(button);
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    dragChart = -1;
    m_timer2->stop();
    m_timerText->stop();
    lastCursorX = -1;
    lastCursorY = -1;
    for (int k = 0; k < chartCount(); ++k)
        TChart(k).unsetCursor();
    desk::releaseCursor();
    // Hiding the cursor can be nested, so one call may not bring it back; the loop goes on until
    // the display count is no longer negative.
    while (desk::cursorDisplayCount() < 0)
        desk::showCursor();
    if (isRate()) {
        // Every chart that moved along gets the picture behind its new place.
        for (int k = 0; k < chartCount(); ++k) {
            // A chart loaded since the press has no recorded place and does not count as moved.
            // The size test comes first because it guards the list access.
            const bool moved = k < m_pressGeometry.size() && m_pressGeometry[k] != TChart(k).geometry();
            if (k == index || moved)
                RefreshChartBackground(true, true, k, false);
        }
    }
    m_pressGeometry.clear();
}

// Recolours what was clicked. With a visible legend a colour stands for a whole series; without
// one it normally stands for an answer, and the same answer is recoloured on the other charts of a
// sequence.
void FrmTChart::TChart_ClickSeries(int index, int s, int p, int button, int shift, int x, int y)
{
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    auto &def = m_state.VoteDefinition;
    if (def.Options.UsePowerPointColours || button != kButtonLeft || def.VoteType == 6 || def.VoteType == 7)
        return;
    if (!hasChart(index) || s < 0 || s >= TChart(index).SeriesCount())
        return;
    auto &clicked = TChart(index);
    auto &series = clicked.Series(s);
    const bool historic = def.HistoricCount > 0;
    const bool byOption = isSequence() && def.SequenceDisplay == 1;
    int a = p;
    QColor start;
    if (!historic && !byOption) {
        a = charts::answerOfPoint(def, p);
        // The definition holds colours for answers 0 to 10. A point that maps to none of them is
        // ignored before any dialog opens.
        if (a < 0 || a > 10)
            return;
        start = toQColor(def.ChartColours[size_t(a)]);
    } else {
        // In these cases the colour offered first is the one on screen, as the points are not
        // looked up among the answer colours.
        start = toQColor(series.PointColor(p));
    }

    if (clicked.Legend().Visible()) {
        // Only chart 0 has an entry in the historic-series list.
        if (index != 0 || s > 10 || (s >= 1 && s - 1 >= def.Historic.Sources.size()))
            return;
        const auto chosen = chooseColour(toQColor(series.Color()));
        if (!chosen)
            return;
        const qint32 c = *chosen;
        series.setColor(c);
        series.Marks().Font().setColor(c);
        // Points have colours of their own, so setting the series colour alone could leave earlier
        // point colours showing.
        for (int k = 0; k < series.Count(); ++k)
            series.setPointColor(k, c);
        // Series 0 is the live vote and the historic sources follow it: series 3 belongs to
        // Sources[2].
        if (s == 0)
            def.Historic.LiveVotesColour = c;
        else
            def.Historic.Sources[s - 1].Colour = c;
        return;
    }

    // Point numbers on these charts are offset by StartFrom: with StartFrom 1, point 3 is answer
    // 2. Tested before the dialog, so no colour is asked for that could not be stored.
    if (isSequence() && index != 1) {
        const int answer = p - def.StartFrom;
        if (answer < 0 || answer > 10)
            return;
    }
    const auto chosen = chooseColour(start);
    if (!chosen)
        return;
    const qint32 c = *chosen;
    if (!isSequence()) {
        if (s < TChart(0).SeriesCount())
            TChart(0).Series(s).setPointColor(p, c);
        def.ChartColours[size_t(a)] = c;
        def.AnswerColours[size_t(a)] = c;
    } else if (index != 1) {
        if (s < TChart(0).SeriesCount())
            TChart(0).Series(s).setPointColor(p, c);
        const int answer = p - def.StartFrom;
        def.ChartColours[size_t(answer)] = c;
        def.AnswerColours[size_t(answer)] = c;
        // Chart 1 has one series for each answer, one place behind the points of chart 0: point 3
        // there is series 2 here, so that whole series is recoloured.
        if (hasChart(1) && p >= 1 && TChart(1).SeriesCount() >= p) {
            auto &s1 = TChart(1).Series(p - 1);
            for (int k = 0; k < s1.Count(); ++k)
                s1.setPointColor(k, c);
        }
        for (int k = 2; k < chartCount(); ++k)
            if (TChart(k).SeriesCount() > 0)
                TChart(k).Series(0).setPointColor(p, c);
    } else {
        for (int k = 0; k < series.Count(); ++k)
            series.setPointColor(k, c);
        // The same mapping the other way round: series 2 of chart 1 recolours point 3 of chart 0.
        if (TChart(0).SeriesCount() > 0 && s < TChart(0).Series(0).Count())
            TChart(0).Series(0).setPointColor(s + 1, c);
    }
}

// Supplies the text through the pointer. Entry 0 is the live vote and entry 2 takes the label of
// Sources[1]; an entry without a source leaves the caller's text unchanged.
void FrmTChart::TChart_GetLegendText(int index, int legendStyle, int valueIndex, QString *legendText)
{
    Q_UNUSED(legendStyle);
    if (!legendText || !hasChart(index))
        return;
    if (valueIndex == 0) {
        *legendText = QStringLiteral("Live Votes");
        return;
    }
    const auto &sources = m_state.VoteDefinition.Historic.Sources;
    if (valueIndex >= 1 && TChart(index).SeriesCount() >= valueIndex && valueIndex - 1 < sources.size())
        *legendText = sources[valueIndex - 1].Label;
}

// ---- rate item charts -----------------------------------------------------------------------

void FrmTChart::RankSelectAll_Click()
{
    for (int k = 1; k < chartCount(); ++k)
        setSelected(k, true);
}

void FrmTChart::RankDeSelectAll_Click()
{
    for (int k = 1; k < chartCount(); ++k)
        setSelected(k, false);
}

void FrmTChart::showNothingSelected()
{
    // Shown through bracketDialog, so the top-most editor does not cover the message.
    bracketDialog([] {
        return prompt().msgBox(
            QStringLiteral("Nothing selected"), Msg::OkOnly, QStringLiteral("Rank Vote Setup"));
    });
}

// Goes by chart number, not by the order of clicking: if 4 was selected before 2, the reference is
// 2. Returns -1 when nothing is selected.
static int firstSelected(FrmTChart &w)
{
    for (int k = 1; k < w.chartCount(); ++k)
        if (w.isSelected(k))
            return k;
    return -1;
}

void FrmTChart::copyFromFirstSelected(
    const std::function<void(chart::TChart &to, chart::TChart &from)> &copy, bool toAllOthers)
{
    const int ref = firstSelected(*this);
    if (ref < 0) {
        showNothingSelected();
        return;
    }
    // With items 2, 4 and 5 selected, 4 and 5 take the measure of 2. The search can begin after
    // the reference, as no earlier chart is selected. With toAllOthers, items 1, 3, 4 and 5 change
    // whether selected or not.
    for (int k = toAllOthers ? 1 : ref + 1; k < chartCount(); ++k)
        if (toAllOthers ? k != ref : isSelected(k))
            copy(TChart(k), TChart(ref));
    if (!toAllOthers)
        RankDeSelectAll_Click();
}

void FrmTChart::RankAlignVertically_Click()
{
    copyFromFirstSelected([](chart::TChart &to, chart::TChart &from) { to.setLeft(from.Left()); }, false);
}

void FrmTChart::RankAlignHorizontally_Click()
{
    copyFromFirstSelected([](chart::TChart &to, chart::TChart &from) { to.setTop(from.Top()); }, false);
}

void FrmTChart::RankResizeHeight_Click()
{
    copyFromFirstSelected([](chart::TChart &to, chart::TChart &from) { to.setHeight(from.Height()); }, true);
}

void FrmTChart::RankResizeLength_Click()
{
    copyFromFirstSelected([](chart::TChart &to, chart::TChart &from) { to.setWidth(from.Width()); }, true);
}

// Puts the first item at the top and the last just above the base chart's axis, then spaces the
// rest with equal gaps. Heights may differ, as each step adds the height of the chart before it.
void FrmTChart::RankDistribute_Click()
{
    const int n = lastItemChart();
    if (n < 1)
        return;
    int total = 0;
    for (int k = 1; k <= n; ++k)
        total = total + TChart(k).Height();
    // The items stand above the base chart's axis and its labels.
    int bottomGap = 24;
    const chart::ChartModel::Layout &base = TChart(0).chartLayout();
    // QRect::bottom names the last row inside the plot, hence the 1. In a window 600 high with the
    // base chart at y 0 and a plot bottom of 539, the gap is 60. The starting value stays as the
    // minimum, also when the layout is not valid yet.
    if (base.valid && !base.plot.isEmpty())
        bottomGap = qMax(bottomGap, height() - (TChart(0).y() + base.plot.bottom() + 1));
    TChart(1).setTop(0);
    // With a single item this overrides the line before it, so the lone chart stands at the
    // bottom.
    TChart(n).setTop(height() - TChart(n).Height() - bottomGap);
    if (n >= 3) {
        // Four charts 60 high in a window of 600 with a bottom gap of 60 leave 540 - 240 = 300, so
        // 100 for each of three gaps; the tops are 0, 160, 320 and 480. If the charts are too tall
        // together, the gap is negative and they overlap.
        const double gap = double(height() - bottomGap - total) / (n - 1);
        // Kept unrounded and rounded only when set, so fractions do not add up down the column.
        double top = 0;
        for (int k = 2; k <= n - 1; ++k) {
            top = top + TChart(k - 1).Height() + gap;
            TChart(k).setTop(qRound(top));
        }
    }
    refreshAll();
}

void FrmTChart::RankBarColours_Click()
{
    const auto chosen = chooseColour(lastChosenColour());
    if (!chosen)
        return;
    const qint32 c = *chosen;
    // RankAddVote_Click reads this too, so items added later get the same colour.
    m_state.VoteDefinition.RateBarColour = c;
    for (int k = 1; k < chartCount(); ++k)
        if (TChart(k).SeriesCount() > 0)
            TChart(k).Series(0).setPointColor(0, c);
}

void FrmTChart::RankFont_Click()
{
    const auto chosen = chooseChartFont();
    if (!chosen)
        return;
    storeChartFont(*chosen, true);
    for (int k = 0; k < chartCount(); ++k)
        if (TChart(k).SeriesCount() > 0)
            applyChartFontTo(TChart(k).Series(0).Marks().Font(), true);
    // Lets waiting events, repaints among them, be handled before the marks are measured below.
    for (int i = 0; i < 251; ++i)
        QCoreApplication::processEvents();
    int widest = 0;
    for (int k = 1; k < chartCount(); ++k) {
        auto &c = TChart(k);
        if (c.SeriesCount() == 0)
            continue;
        // The mark width is read from the drawn layout, so each chart is drawn with the new font
        // first.
        c.Repaint();
        const int w = c.Series(0).Marks().Positions().Position(0).Width();
        if (w > widest)
            widest = w;
    }
    // All items get the room the widest mark needs. With widths 30, 42 and 36 each margin becomes
    // 42; differing margins would make bars of equal value differ in length.
    for (int k = 1; k < chartCount(); ++k)
        TChart(k).Panel().setMarginRight(widest);
}

void FrmTChart::RankAddVote_Click()
{
    auto &def = m_state.VoteDefinition;
    // The set-up editor takes at most 26 items.
    if (def.RateItemCount >= kMaxRateItems)
        return;
    def.RateItemCount = qint16(def.RateItemCount + 1);
    const int n = def.RateItemCount;
    // Keeps one box for each item. The new entry is filled with -1, as its place is not known yet.
    while (def.RateBoxes.size() < n)
        def.RateBoxes.append(formats::ChartBox{-1, -1, -1, -1});
    auto &c = loadChart(n);
    c.RemoveAllSeries();
    // Copies the left edge and size of the item above. The top is left alone, because the
    // distribution at the end sets it.
    if (hasChart(n - 1) && n - 1 >= 1) {
        auto &before = TChart(n - 1);
        c.setGeometry(before.Left(), c.Top(), before.Width(), before.Height());
    }
    c.AddSeries(SeriesClass::HorizBar);
    c.Axis().Bottom().Labels().setVisible(false);
    // The scale and margins of the first item's chart: equal values draw equally long.
    if (n > 1 && hasChart(1)) {
        const auto &base = TChart(1);
        auto &scale = c.Axis().Bottom();
        scale.setAutomaticMaximum(base.Axis().Bottom().AutomaticMaximum());
        scale.setAutomaticMinimum(base.Axis().Bottom().AutomaticMinimum());
        scale.setMinimum(base.Axis().Bottom().Minimum());
        scale.setMaximum(base.Axis().Bottom().Maximum());
        c.Panel().setMarginUnits(base.Panel().MarginUnits());
        c.Panel().setMarginLeft(base.Panel().MarginLeft());
        c.Panel().setMarginRight(base.Panel().MarginRight());
        c.Axis().Left().Labels().setVisible(base.Axis().Left().Labels().Visible());
        c.Aspect().setChart3DPercent(base.Aspect().Chart3DPercent());
    }
    auto &s = c.Series(0);
    // A sample value to give the new bar a length: at least 0 and below the answer count. With 5
    // answers and a draw of 0.5 the bar shows 2.50.
    s.Add(
        float(def.AnswerCount * QRandomGenerator::global()->generateDouble()), QString(), def.RateBarColour);
    auto &bar = s.asHorizBar();
    bar.setBarWidthPercent(180);
    s.Marks().setArrowLength(0);
    s.Marks().Arrow().setVisible(false);
    s.Marks().setTransparent(true);
    s.setValueFormat(QStringLiteral("0.00"));
    bar.BarPen().setVisible(false);
    auto &font = s.Marks().Font();
    font.setBold(def.GraphFontBold);
    font.setItalic(def.GraphFontItalic);
    if (def.GraphFontSize > 0)
        font.setSize(def.GraphFontSize);
    font.setName(def.GraphFontName);
    c.show();
    // Runs last, as it needs the new chart's final height. It moves the existing items to make
    // room and renews the backgrounds.
    RankDistribute_Click();
}

// Takes away the last item, whichever charts are selected. The final one cannot be removed.
void FrmTChart::RankRemoveVote_Click()
{
    auto &def = m_state.VoteDefinition;
    if (def.RateItemCount < 2) {
        bracketDialog(
            [] { return prompt().msgBox(QStringLiteral("Must have at least one bar"), Msg::OkOnly); });
        return;
    }
    def.RateItemCount = qint16(def.RateItemCount - 1);
    const int n = def.RateItemCount;
    while (def.RateBoxes.size() > n)
        def.RateBoxes.removeLast();
    // chartCount includes the base chart. Going from 4 items to 3 leaves 5 charts, and 4 is more
    // than 3, so one is unloaded; if the chart was not loaded, nothing is.
    if (chartCount() - 1 > n)
        unloadChart();
    RankDistribute_Click();
}

}  // namespace tallix::columns
