/*
 * Builds the average graph's three pop-up menus once, in the constructor, as children of the
 * window. Entries made here carry an object name, and m_window.action() finds them by it later, so
 * renaming an entry means changing its look-ups as well. A triggered entry calls the window itself
 * or goes through it to the view, list or shared graph commands; those are asked for at the click,
 * not while the menus are built. prepareAssessment has to run again before the assessment menu is
 * shown, because its captions and enabled states come from the process.
 */
#include "rirare/graphwin/forms/AverageGraphMenus.h"

#include "rirare/graph/forms/GraphScene.h"
#include "rirare/graphwin/forms/AverageSideListCommands.h"
#include "rirare/graphwin/forms/AverageViewCommands.h"
#include "rirare/graphwin/forms/SideListCommands.h"
#include "rirare/graphwin/forms/xyVoteAverageGraph.h"
#include "rirare/results/ItemTexts.h"

#include <QAction>
#include <QFontMetricsF>
#include <QMenu>

#include <functional>

namespace tallix::rirare {

namespace {

// The menu owns the action it adds. Entries are not checkable unless asked for, so a click leaves
// no tick on a plain command.
QAction *entry(QMenu *menu, const QString &name, const QString &caption, bool checkable = false)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setCheckable(checkable);
    return action;
}

// The assessment's name shortened while wider than 3000 twips in a small font, never below 10
// characters.
QString fitTextToLabel(QString text)
{
    // The width is measured in this font, whatever font the menu itself is drawn with.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    const QFontMetricsF metrics(font);
    bool cut = false;
    // One character goes at a time until the text fits or 10 are left. The dots are added
    // afterwards and are not measured, so a text cut down to the floor comes back with 13
    // characters. A text of 10 characters or fewer is returned unchanged, however wide it is.
    while (text.size() > 10 && metrics.horizontalAdvance(text) * kTwipsPerPixel > 3000) {
        text.chop(1);
        cut = true;
    }
    return cut ? text + QStringLiteral("...") : text;
}

}  // namespace

// The handlers capture this object, while their connections last as long as the window. The object
// must therefore stay alive for as long as the menus can be used.
AverageGraphMenus::AverageGraphMenus(xyVoteAverageGraph &window)
    : m_window(window)
{
    createMenu();
    createAssessmentMenu();
    createListPopup();
}

void AverageGraphMenus::createMenu()
{
    m_menu = new QMenu(&m_window);
    m_menu->setObjectName(QStringLiteral("menuAverage"));
    QMenu *order = m_menu->addMenu(QStringLiteral("Display order"));
    order->setObjectName(QStringLiteral("menuDisplayOrderH"));
    const QStringList orders{
        QStringLiteral("High to low"), QStringLiteral("Low to high"), QStringLiteral("Alphabetically")};
    // The position in the list is also the order number handed to menuDisplayOrder_Click: 0 for
    // high to low, 1 for low to high, 2 for alphabetical. Moving a caption changes what it does.
    for (int i = 0; i < 3; ++i)
        QObject::connect(entry(order, QStringLiteral("menuDisplayOrder%1").arg(i), orders[i]),
            &QAction::triggered,
            &m_window,
            [this, i] { m_window.viewCommands().menuDisplayOrder_Click(i); });
    QObject::connect(entry(m_menu, QStringLiteral("menuCutter"), QStringLiteral("List Reduction")),
        &QAction::triggered,
        &m_window,
        [this] { m_window.dialogAccepted(Form::ListReduction); });
    m_menu->addSeparator();

    // Adds a submenu with an On and an Off entry. Their object names are joined from the parts, so
    // "menuBenchmarks" and "On" give "menuBenchmarksOn"; the categories use Select and DeSelect in
    // the names, though the captions still read On and Off. The two handlers are copied into the
    // connections, because the parameters are gone once onOff returns.
    const auto onOff = [this](const QString &name,
                           const QString &caption,
                           const QString &on,
                           const QString &off,
                           std::function<void()>
                               onClick,
                           std::function<void()>
                               offClick) {
        QMenu *sub = m_menu->addMenu(caption);
        sub->setObjectName(name);
        QAction *a = entry(sub, name + on, QStringLiteral("On"), true);
        QAction *b = entry(sub, name + off, QStringLiteral("Off"), true);
        // The checks follow the state the handlers keep.
        QObject::connect(a, &QAction::triggered, &m_window, [a, onClick](bool now) {
            // Qt flips a checkable action before it emits triggered, so the flip is undone here:
            // an unticked entry arrives with now true and goes back to false. This must come
            // before the handler, or it would overwrite a tick the handler sets. setChecked does
            // not emit triggered, so the handler is not started again.
            a->setChecked(!now);
            onClick();
        });
        QObject::connect(b, &QAction::triggered, &m_window, [b, offClick](bool now) {
            b->setChecked(!now);
            offClick();
        });
        return sub;
    };
    QMenu *categories = onOff(
        QStringLiteral("menuDisplayCategories"),
        QStringLiteral("Categories"),
        QStringLiteral("Select"),
        QStringLiteral("DeSelect"),
        [this] { m_window.viewCommands().categoriesOn(); },
        [this] { m_window.viewCommands().categoriesOff(); });
    // Both category entries act as plain commands, so the tick that onOff gives them is taken
    // away. The look-up needs the entries to exist already, which is why this follows the call.
    m_window.action(QStringLiteral("menuDisplayCategoriesSelect"))->setCheckable(false);
    m_window.action(QStringLiteral("menuDisplayCategoriesDeSelect"))->setCheckable(false);
    QObject::connect(
        entry(categories, QStringLiteral("menuDisplayCategoriesModify"), QStringLiteral("Modify")),
        &QAction::triggered,
        &m_window,
        [this] {
            // The graph is drawn again whatever the dialog answers, while categoriesOn redraws on
            // acceptance alone.
            m_window.dialogAccepted(Form::Categories);
            m_window.redrawCurrentMode();
        });
    onOff(
        QStringLiteral("menuDemographics"),
        QStringLiteral("Demographics"),
        QStringLiteral("On"),
        QStringLiteral("Off"),
        [this] { m_window.viewCommands().demographicsOn(); },
        [this] { m_window.viewCommands().demographicsOff(); });
    m_window.action(QStringLiteral("menuDemographicsOn"))->setCheckable(false);
    m_window.action(QStringLiteral("menuDemographicsOff"))->setCheckable(false);
    m_menu->addSeparator();
    onOff(
        QStringLiteral("menuDisplayShowCumulative"),
        QStringLiteral("Cumulative averages"),
        QStringLiteral("On"),
        QStringLiteral("Off"),
        [this] { m_window.viewCommands().cumulativeOn(); },
        [this] { m_window.viewCommands().cumulativeOff(); });
    onOff(
        QStringLiteral("menuDisplayShowWeightedCumulative"),
        QStringLiteral("Cumulative weighted averages"),
        QStringLiteral("On"),
        QStringLiteral("Off"),
        [this] { m_window.viewCommands().weightedOn(); },
        [this] { m_window.viewCommands().weightedOff(); });
    onOff(
        QStringLiteral("menuBenchmarks"),
        QStringLiteral("Benchmark data"),
        QStringLiteral("On"),
        QStringLiteral("Off"),
        [this] {
            // Benchmarks and the cumulative views keep out of each other's way: cumulativeOn and
            // weightedOn hide the benchmarks, and this entry does nothing while either view is
            // shown.
            if (!m_window.cumulativeShown() && !m_window.weightedCumulativeShown())
                m_window.showBenchMarks();
        },
        [this] { m_window.hideBenchMarks(); });
    // The text after the tab is shown in the menu's shortcut column and binds no key.
    QAction *diversity
        = entry(m_menu, QStringLiteral("menuDisplayDiversity"), QStringLiteral("Diversity\tF3"), true);
    QObject::connect(diversity, &QAction::triggered, &m_window, [this, diversity](bool now) {
        // menuDisplayDiversity_Click flips the check itself, so Qt's own flip has to be undone
        // first. From unticked, Qt makes it ticked, this line unticked, and the command ticked.
        // Without this line the check would end where it began.
        diversity->setChecked(!now);
        m_window.viewCommands().menuDisplayDiversity_Click();
    });
    m_menu->addSeparator();

    createCommandsMenu();
    m_menu->addSeparator();
    shared(m_menu, QStringLiteral("menuHelp"), QStringLiteral("Help"), &GraphCommands::Help);
}

void AverageGraphMenus::shared(
    QMenu *menu, const QString &name, const QString &caption, void (GraphCommands::*command)())
{
    // The member pointer is stored and the GraphCommands object is fetched at each click.
    QObject::connect(entry(menu, name, caption), &QAction::triggered, &m_window, [this, command] {
        (m_window.commands().*command)();
    });
}

void AverageGraphMenus::createCommandsMenu()
{
    // The entries below go through shared, so this submenu holds no behaviour of the average
    // graph's own.
    QMenu *menu = m_menu->addMenu(QStringLiteral("Menu"));
    menu->setObjectName(QStringLiteral("menuMenu"));
    QMenu *file = menu->addMenu(QStringLiteral("File"));
    shared(file, QStringLiteral("saveMenu"), QStringLiteral("&Save"), &GraphCommands::Save);
    shared(file, QStringLiteral("saveasMenu"), QStringLiteral("Save &as"), &GraphCommands::SaveAs);
    QMenu *edit = menu->addMenu(QStringLiteral("Edit"));
    shared(edit,
        QStringLiteral("copyMenu"),
        QStringLiteral("Copy to clipboard\tCtrl+C"),
        &GraphCommands::CopyToClipboard);
    shared(edit,
        QStringLiteral("selectVotingItems"),
        QStringLiteral("Select voting items"),
        &GraphCommands::SelectVotingItems);
    QMenu *notepad = menu->addMenu(QStringLiteral("Notepad"));
    shared(notepad,
        QStringLiteral("notepadMenu"),
        QStringLiteral("Open &Notepad\tCtrl+N"),
        &GraphCommands::OpenNotepad);
    shared(
        menu, QStringLiteral("preferencesMenu"), QStringLiteral("Preferences"), &GraphCommands::Preferences);
}

void AverageGraphMenus::createAssessmentMenu()
{
    m_assess = new QMenu(&m_window);
    m_assess->setObjectName(QStringLiteral("xyVoteGraphPopupMenu"));
    // Entries 0 to 8 stand for assessments 1 to 9 and entry 9 for the multiplot. The captions are
    // placeholders until prepareAssessment writes the real ones.
    for (int i = 0; i < 10; ++i)
        QObject::connect(
            entry(m_assess,
                QStringLiteral("popupMenuAssess%1").arg(i),
                i == 9 ? QStringLiteral("multiplot") : QStringLiteral("Assessment %1").arg(i + 1)),
            &QAction::triggered,
            &m_window,
            [this, i] { m_window.viewCommands().popUpMenuAssess_Click(i); });
    m_assess->addSeparator();
    QObject::connect(entry(m_assess, QStringLiteral("popUpMenuRirareGraph"), QStringLiteral("Rirare Graph")),
        &QAction::triggered,
        &m_window,
        [this] { m_window.viewCommands().matrixGraphSelection(true); });
}

void AverageGraphMenus::createListPopup()
{
    m_listPopup = new QMenu(&m_window);
    m_listPopup->setObjectName(QStringLiteral("listPopupMenu"));
    // While a revote waits, the item menu waits too.
    const auto command = [this](QAction *action, void (AverageSideListCommands::*handler)()) {
        QObject::connect(action, &QAction::triggered, &m_window, [this, handler] {
            if (!m_window.revoting())
                (m_window.listCommands().*handler)();
        });
    };
    command(
        entry(
            m_listPopup, QStringLiteral("listPopupMenuZazude"), QStringLiteral("Zazude graph for this item")),
        &AverageSideListCommands::listPopupMenuZazude_Click);
    m_listPopup->addSeparator();
    command(entry(m_listPopup, QStringLiteral("listPopupMenuInsert"), QStringLiteral("Insert item")),
        &AverageSideListCommands::listPopupMenuInsert_Click);
    command(entry(m_listPopup, QStringLiteral("listPopupMenuEdit"), QStringLiteral("Edit this list item")),
        &AverageSideListCommands::listPopupMenuEdit_Click);
    command(
        entry(m_listPopup, QStringLiteral("listPopupMenuRevote"), QStringLiteral("Revote this list item")),
        &AverageSideListCommands::listPopupMenuRevote_Click);
    m_listPopup->addSeparator();
    // The helper adds the spelling, colour and font entries and returns their actions. Connecting
    // them through command makes them wait during a revote too.
    const ListFormatEntries format = addListFormatEntries(m_listPopup);
    command(format.spellCheck, &AverageSideListCommands::listPopupMenuSpellCheck_Click);
    command(format.foreColour, &AverageSideListCommands::listPopupMenuForeColour_Click);
    command(format.bgndColour, &AverageSideListCommands::listPopupMenuBgndColour_Click);
    command(format.font, &AverageSideListCommands::listPopupMenuFont_Click);
}

void AverageGraphMenus::prepareAssessment(const RirareProcess &process)
{
    int enabled = 0;
    for (int i = 0; i < 10; ++i) {
        QAction *a = m_window.action(QStringLiteral("popupMenuAssess%1").arg(i));
        // The prefix is part of the text that is measured and cut. The vote kind's suffix is added
        // after the cut, so it is never shortened.
        QString caption = (i == 9 ? QStringLiteral("MP") : QStringLiteral("A%1").arg(i + 1))
            + QStringLiteral(": ") + expandLookUps(process, process.assessmentNames[size_t(i)]);
        caption = fitTextToLabel(caption);
        caption += voteKindSuffix(process, i);
        a->setText(caption);
        a->setEnabled(process.assessments[size_t(i)].active);
        if (a->isEnabled())
            ++enabled;
    }
    // The Rirare graph needs two active entries: with one the entry is greyed, with two it can be
    // chosen.
    m_window.action(QStringLiteral("popUpMenuRirareGraph"))->setEnabled(enabled >= 2);
    QAction *multiplot = m_window.action(QStringLiteral("popupMenuAssess9"));
    // The text is exactly "MP: " when the multiplot has neither a name nor a suffix; it then gets
    // a fixed caption.
    if (multiplot->text() == QLatin1String("MP: "))
        multiplot->setText(QStringLiteral("MP : MultiPlot"));
    // The multiplot follows its own setting, which replaces the state the loop gave entry 9 from
    // its active flag.
    multiplot->setEnabled(process.multiplotSettings.enabled);
}

}  // namespace tallix::rirare
