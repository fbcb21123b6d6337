/*
 * Builds the designer window's menu bar and pop-up menus, and carries out the entries that restyle
 * the chart and the average-score indicator. build puts the menus in fields of the window, so it
 * has to run before the show methods and the shadow entry, which read those fields. Chart colours
 * and fonts go into the current screen design, after which the screen positions the graph again.
 * The indicator's colour and corner go into the workshop's process instead, and the indicator is
 * refreshed. Printing, closing, copying, saving and changing the assessment are handed to the
 * window or the host.
 */
#include "rirare/designer/forms/DesignerMenus.h"

#include "common/forms/ChooserPrompt.h"
#include "common/forms/MenuActions.h"
#include "rirare/designer/ScreenDesign.h"
#include "rirare/designer/forms/Criteria_Master.h"
#include "rirare/designer/forms/DesignerTools.h"
#include "rirare/store/forms/StoredColour.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>

namespace tallix::rirare {
using forms::namedAction;

// The state has to be the one DesignerPointer writes through screen.state: the chart and scale
// entries read the grab point and the current scale point that its press handler leaves there.
DesignerMenus::DesignerMenus(
    Criteria_Master &window, Workshop &workshop, DesignerState &state, DesignerScreen &screen, DesignerHost &host)
    : m_window(window)
    , m_workshop(workshop)
    , m_state(state)
    , m_screen(screen)
    , m_host(host)
{
}

// Each call makes a new set of menus and overwrites the window's pointers, so one call per window
// is enough. The window is the Qt parent of the bar and the pop-ups and deletes them.
void DesignerMenus::build()
{
    m_window.menuBar = new QMenuBar(&m_window);
    m_window.menuBar->setObjectName(QStringLiteral("menuBar"));
    // Keeps the bar inside the window on platforms such as macOS, where Qt would otherwise move it
    // to the system's menu bar.
    m_window.menuBar->setNativeMenuBar(false);
    QMenu *file = m_window.menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("critera1FileMenu"));
    QAction *save = namedAction(file, QStringLiteral("savemenu"), QStringLiteral("&Save"));
    QAction *saveAs = namedAction(file, QStringLiteral("saveasMenu"), QStringLiteral("Save &as"));
    // Both save entries and the separator below them start hidden, so the File menu first shows
    // Print at its top.
    save->setVisible(false);
    saveAs->setVisible(false);
    // The window is the context object, so the connection ends with the window and not with this
    // object. The lambdas capture this, so the DesignerMenus must live as long as the menus can be
    // used.
    QObject::connect(save, &QAction::triggered, &m_window, [this] { m_host.saveProcess(); });
    QObject::connect(saveAs, &QAction::triggered, &m_window, [this] { m_host.saveProcessAs(); });
    file->addSeparator()->setVisible(false);
    QObject::connect(namedAction(file, QStringLiteral("Criteria_MasterPrint"), QStringLiteral("&Print")), &QAction::triggered,
        &m_window, &Criteria_Master::Criteria_MasterPrint_Click);
    QObject::connect(namedAction(file, QStringLiteral("closeMenu"), QStringLiteral("&Close")), &QAction::triggered, &m_window,
        &Criteria_Master::Command3_Click);
    QObject::connect(namedAction(file, QStringLiteral("mnu_ReturnToList"), QStringLiteral("Return To List")),
        &QAction::triggered, &m_window, &Criteria_Master::Command3_Click);
    QMenu *edit = m_window.menuBar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("editMenu"));
    QAction *copy = namedAction(edit, QStringLiteral("c1CopyToClipboard"), QStringLiteral("Copy to clipboard"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copy->setShortcutContext(Qt::WindowShortcut);
    // Qt ignores the shortcut of an action whose only widgets are hidden. With the action on the
    // window too, Ctrl+C still works while the menu bar is hidden.
    m_window.addAction(copy);
    QObject::connect(copy, &QAction::triggered, &m_window, &Criteria_Master::c1CopyToClipboard_Click);
    QMenu *view = m_window.menuBar->addMenu(QStringLiteral("View"));
    view->setObjectName(QStringLiteral("mnu_View"));
    m_window.mnu_ToolBar = namedAction(view, QStringLiteral("mnu_ToolBar"), QStringLiteral("Toolbar"));
    m_window.mnu_ToolBar->setCheckable(true);
    m_window.mnu_ToolBar->setChecked(true);
    QObject::connect(m_window.mnu_ToolBar, &QAction::triggered, &m_window, &Criteria_Master::mnu_ToolBar_Click);
    m_window.mnu_FullScreen = namedAction(view, QStringLiteral("mnu_FullScreen"), QStringLiteral("Full Screen"));
    QObject::connect(m_window.mnu_FullScreen, &QAction::triggered, &m_window, [this] { m_window.ShowHideMenuBars(true); });

    m_window.popupChartMenu = new QMenu(&m_window);
    m_window.popupChartMenu->setObjectName(QStringLiteral("popupChartMenu"));
    QObject::connect(namedAction(m_window.popupChartMenu, QStringLiteral("ChartMenuFontSize"), QStringLiteral("Font")),
        &QAction::triggered, &m_window, [this] { ChartMenuFontSize_Click(); });
    QObject::connect(namedAction(m_window.popupChartMenu, QStringLiteral("ChartMenuFontColour0"), QStringLiteral("Font Colour")),
        &QAction::triggered, &m_window, [this] { ChartMenuFontColour_Click(0); });
    QObject::connect(namedAction(m_window.popupChartMenu, QStringLiteral("ChartMenuFontColour1"), QStringLiteral("Shadow Colour")),
        &QAction::triggered, &m_window, [this] { ChartMenuFontColour_Click(1); });
    m_window.ChartMenuFontShadow = namedAction(m_window.popupChartMenu, QStringLiteral("ChartMenuFontShadow"), QStringLiteral("Shadow On/Off"));
    m_window.ChartMenuFontShadow->setCheckable(true);
    QObject::connect(m_window.ChartMenuFontShadow, &QAction::triggered, &m_window, [this] { ChartMenuFontShadow_Click(); });
    m_window.popupChartMenu->addSeparator();
    QObject::connect(namedAction(m_window.popupChartMenu, QStringLiteral("ChartMenuBarColour0"), QStringLiteral("This Bar Colour")),
        &QAction::triggered, &m_window, [this] { ChartMenuBarColour_Click(0); });
    QObject::connect(namedAction(m_window.popupChartMenu, QStringLiteral("ChartMenuBarColour1"), QStringLiteral("ALL Bar Colours")),
        &QAction::triggered, &m_window, [this] { ChartMenuBarColour_Click(1); });
    m_window.popupChartMenu->addSeparator();
    QObject::connect(namedAction(m_window.popupChartMenu, QStringLiteral("ChartMenuSendToBack"), QStringLiteral("Send To Back")),
        &QAction::triggered, &m_window, [this] { ChartMenuSendToBack_Click(); });

    m_window.mnu_CriteriaMenu = new QMenu(&m_window);
    m_window.mnu_CriteriaMenu->setObjectName(QStringLiteral("mnu_CriteriaMenu"));
    QObject::connect(namedAction(m_window.mnu_CriteriaMenu, QStringLiteral("mnu_CriteriaEditMenu"), QStringLiteral("Edit")),
        &QAction::triggered, &m_window, [this] {
            // The remembered point can be older than the scale: index 4 is out of range once only
            // four points (0 to 3) are left, and the entry then does nothing.
            const int i = m_state.currentScalePoint;
            if (i >= 0 && i < m_screen.scaleCount())
                m_window.editText(m_screen.voting.lbl_Criteria[i]);
        });
    m_window.mnu_CriteriaMenu->addSeparator();
    // Removing and inserting go through the window's buttons, so both ways share one handler, and
    // a disabled button ignores the click.
    QObject::connect(namedAction(m_window.mnu_CriteriaMenu, QStringLiteral("mnu_RemoveItem"), QStringLiteral("Remove This Item")),
        &QAction::triggered, &m_window, [this] { m_window.Command2->click(); });
    QObject::connect(namedAction(m_window.mnu_CriteriaMenu, QStringLiteral("mnu_InsertItem"), QStringLiteral("Insert Below This Item")),
        &QAction::triggered, &m_window, [this] { m_window.Command1->click(); });

    m_window.mnuMessageColourPopUp = new QMenu(&m_window);
    m_window.mnuMessageColourPopUp->setObjectName(QStringLiteral("mnuMessageColourPopUp"));
    QObject::connect(namedAction(m_window.mnuMessageColourPopUp, QStringLiteral("mnuMessageColour"), QStringLiteral("Colour")),
        &QAction::triggered, &m_window, [this] { mnuMessageColour_Click(); });
    QMenu *position = m_window.mnuMessageColourPopUp->addMenu(QStringLiteral("Position"));
    const QStringList corners{QStringLiteral("Top Left"), QStringLiteral("Top Right"), QStringLiteral("Bottom Left"),
        QStringLiteral("Bottom Right")};
    // The order of the corners must match the codes in mnu_AverageScoreIndicatorPos_Click, as only
    // the index i is passed on.
    for (int i = 0; i < 4; ++i)
        QObject::connect(namedAction(position, QStringLiteral("mnu_AverageScoreIndicatorPos%1").arg(i), corners[i]),
            &QAction::triggered, &m_window, [this, i] { mnu_AverageScoreIndicatorPos_Click(i); });

    m_window.Criteria_MasterPopupMenu = new QMenu(&m_window);
    m_window.Criteria_MasterPopupMenu->setObjectName(QStringLiteral("Criteria_MasterPopupMenu"));
    // Assessments count from 1 here and in changeAssessment, while the action list counts from 0.
    // The texts are placeholders that showCriteriaMenu replaces at each opening.
    for (int k = 1; k <= 9; ++k)
        QObject::connect(namedAction(m_window.Criteria_MasterPopupMenu, QStringLiteral("Criteria_MasterPopupMenu%1").arg(k),
                    QStringLiteral("Assessment %1").arg(k)),
            &QAction::triggered, &m_window, [this, k] { m_window.changeAssessment(k); });
}

void DesignerMenus::ChartMenuBarColour_Click(int index)
{
    AssessmentScreen &d = m_screen.design();
    QLabel *chart = m_screen.img_chart;
    // Counts at least one bar, so that the list of starts is not empty even when the scale has no
    // points.
    const int n = std::max(1, m_screen.scaleCount());
    const bool horizontal = d.graphType == 4 || d.graphType == 5;
    const double extent = horizontal ? m_screen.tw(chart->height(), true) : m_screen.tw(chart->width());
    QList<double> starts;
    // Cuts the chart into equal strips, one per scale point: an extent of 6000 twips with 4 points
    // gives starts at 0, 1500, 3000 and 4500. Horizontal bars lie one below the other, so there
    // the height is cut and grabY picks the strip.
    for (int i = 0; i < n; ++i)
        starts.append(extent * i / n);
    const int bar = barAtPosition(starts, horizontal ? m_state.grabY : m_state.grabX);
    ColourDialogOptions options;
    options.initial = colourOf(d.optionColours[size_t(bar)]);
    options.owner = &m_window;
    const std::optional<QColor> chosen = chooserPrompt().colourDialog(options);
    // Cancelling leaves colour at the bar's present value, so index 0 then changes nothing, and
    // index 1 gives that value to the other bars as well.
    const qint32 colour = chosen ? storedColour(*chosen) : d.optionColours[size_t(bar)];
    d.optionColours[size_t(bar)] = colour;
    if (index == 1)
        d.optionColours.fill(colour);
    m_screen.positionGraph();
}

void DesignerMenus::ChartMenuFontColour_Click(int index)
{
    AssessmentScreen &d = m_screen.design();
    // The reference lets one dialog serve both colours: index 0 edits the font colour, another
    // index the shadow colour.
    qint32 &field = index == 0 ? d.chartFont.colour : d.chartShadowColour;
    ColourDialogOptions options;
    options.initial = colourOf(field);
    options.owner = &m_window;
    if (const std::optional<QColor> chosen = chooserPrompt().colourDialog(options))
        field = storedColour(*chosen);
    m_screen.positionGraph();
}

void DesignerMenus::ChartMenuFontShadow_Click()
{
    // Qt flips a checkable action before it emits triggered, so isChecked already gives the new
    // setting.
    m_screen.design().chartShadow = m_window.ChartMenuFontShadow->isChecked();
    m_screen.positionGraph();
}

void DesignerMenus::ChartMenuFontSize_Click()
{
    FontSpec &font = m_screen.design().chartFont;
    // The dialog needs a usable start: Arial stands in for an empty name, and a size of 0 or less
    // is not passed on, since Qt accepts only point sizes above 0.
    QFont initial(font.name.isEmpty() ? QStringLiteral("Arial") : font.name);
    if (font.size > 0)
        initial.setPointSizeF(font.size);
    initial.setBold(font.bold);
    initial.setItalic(font.italic);
    if (const std::optional<QFont> chosen = chooserPrompt().fontDialogFor(designerFontDialog(initial, &m_window))) {
        font.name = chosen->family();
        // Rounds the size to single precision before it is stored as a double: 8.25 stays as it
        // is, while 8.1 becomes about 8.1000004.
        font.size = double(float(chosen->pointSizeF()));
        font.bold = chosen->bold();
        font.italic = chosen->italic();
    }
    m_screen.positionGraph();
}

void DesignerMenus::ChartMenuSendToBack_Click()
{
    DesignerScreen &s = m_screen;
    // Each lower() puts its widget beneath its siblings, so the last one called ends up deepest.
    // The order here leaves the chart above its border, then the average score, then a visible
    // background image; another order would let the background cover the chart.
    s.img_chart->lower();
    s.shp_ChartBorder->lower();
    s.labelAverageScore->lower();
    if (s.voting.bgndImage->isVisible())
        s.voting.bgndImage->lower();
}

void DesignerMenus::mnuMessageColour_Click()
{
    RirareProcess &process = m_workshop.process;
    ColourDialogOptions options;
    options.initial = colourOf(process.graphMessageColour);
    options.owner = &m_window;
    if (const std::optional<QColor> chosen = chooserPrompt().colourDialog(options))
        process.graphMessageColour = storedColour(*chosen);
    m_screen.fillAverageScore();
    m_window.keepIndicatorInSight();
}

void DesignerMenus::mnu_AverageScoreIndicatorPos_Click(int index)
{
    static const std::array<const char *, 4> corners{"TL", "TR", "BL", "BR"};
    // The clamp keeps the lookup inside the table: -1 gives "TL" and 7 gives "BR".
    m_workshop.process.statsBoxPosition = QString::fromLatin1(corners[size_t(std::clamp(index, 0, 3))]);
    m_screen.placeAverageScore();
    m_window.keepIndicatorInSight();
}

void DesignerMenus::showCriteriaMenu(QPoint at)
{
    const RirareProcess &process = m_workshop.process;
    const QList<QAction *> entries = m_window.Criteria_MasterPopupMenu->actions();
    // Names are read afresh at each opening, so a renamed assessment shows at once. The second
    // test stops the loop if the menu holds fewer than nine entries.
    for (int k = 1; k <= 9 && k <= entries.size(); ++k)
        entries[k - 1]->setText(assessmentMenuText(k, process.assessmentNames[size_t(k - 1)]));
    m_window.Criteria_MasterPopupMenu->popup(at);
}

QString DesignerMenus::assessmentMenuText(int k, const QString &name)
{
    // A single & marks the shortcut key, so those in the name are doubled: 2 and "R&D" give "A&2:
    // R&&D", shown as "A2: R&D". The name is added after arg, so a "%1" inside it stays as typed.
    return QStringLiteral("A&%1: ").arg(k) + QString(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void DesignerMenus::showScaleMenu(QPoint at)
{
    // The limits keep the scale between 2 and 10 points; DesignerPointer::release likewise stores
    // ten option places at most. The entries are found by the object names given in build, so a
    // name changed there must change here too.
    const int p = m_screen.scaleCount();
    for (QAction *action : m_window.mnu_CriteriaMenu->actions()) {
        if (action->objectName() == QLatin1String("mnu_RemoveItem"))
            action->setEnabled(p >= 3);
        else if (action->objectName() == QLatin1String("mnu_InsertItem"))
            action->setEnabled(p <= 9);
    }
    m_window.mnu_CriteriaMenu->popup(at);
}

}  // namespace tallix::rirare
