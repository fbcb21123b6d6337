/*
 * Builds the matrix graph's four menus once and turns a click on an entry into the signal
 * chosen(command, number), so the work itself is done by whoever listens. The constructor creates
 * the menus as children of the window; entry() and checkable() add entries to them and make the
 * connections. The prepare methods later rewrite captions and enabled states from a RirareProcess,
 * so they have to run before their menu is shown or it shows the previous state. They find
 * assessment entries by position in the menu, which makes the order of creation part of the
 * contract.
 */
#include "rirare/graphwin/forms/GraphMenuBar.h"

#include "rirare/graph/GraphTexts.h"
#include "rirare/graphwin/forms/GraphWinLogic.h"
#include "rirare/graphwin/forms/SideListCommands.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/forms/Painting.h"
#include "rirare/specialvotes/ResultCharts.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace tallix::rirare {

namespace {

// Matches entries to actions by position and stops at the shorter of the two lists, so surplus
// actions keep the caption and state they had. A separator would count as an action and shift the
// entries behind it, so the menus passed here must hold none.
void applyEntries(QMenu *menu, const QList<MenuEntry> &entries)
{
    const QList<QAction *> actions = menu->actions();
    for (qsizetype i = 0; i < actions.size() && i < entries.size(); ++i) {
        actions[i]->setText(entries[i].caption);
        actions[i]->setEnabled(entries[i].enabled);
    }
}

}  // namespace

// The object and its menus are children of the window and are deleted with it. GraphMenus is held
// by reference: the create methods fill it and prepareHideShow() works through it, so it must
// outlive this object.
GraphMenuBar::GraphMenuBar(QWidget *window, GraphMenus &menus)
    : QObject(window)
    , m_menus(menus)
{
    createHideShow(window);
    createCategory(window);
    m_assess = new QMenu(window);
    m_assess->setObjectName(QStringLiteral("xyVoteGraphPopupAssessMenu"));
    // The nine assessments take positions 0 to 8 and the multiplot position 9; prepareAssessment()
    // indexes the menu on that basis. The texts set here are placeholders until it runs. The
    // number sent counts from 1, so position 0 sends 1.
    for (int i = 0; i < 9; ++i)
        entry(m_assess,
            QStringLiteral("xyVoteGraphPopupAssess%1").arg(i),
            QStringLiteral("Assessment %1").arg(i + 1),
            MatrixCommand::AverageGraph,
            i + 1);
    entry(m_assess,
        QStringLiteral("xyVoteGraphPopupmultiplot"),
        QStringLiteral("multiplot"),
        MatrixCommand::AverageGraph,
        kComputedAssessment);
    createListPopup(window);
}

// The command and number are copied into the connection, so an entry keeps its meaning when a
// prepare method changes its caption. The object name is the stable handle for finding an entry,
// as captions vary with the process.
QAction *GraphMenuBar::entry(
    QMenu *menu, const QString &name, const QString &caption, MatrixCommand command, int number)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, command, number] { emit chosen(command, number); });
    return action;
}

// The click is connected in entry() before the action becomes checkable. When it is triggered, Qt
// flips the check first and then calls the slots in the order they were connected.
QAction *GraphMenuBar::checkable(
    QMenu *menu, const QString &name, const QString &caption, MatrixCommand command, int number)
{
    QAction *action = entry(menu, name, caption, command, number);
    action->setCheckable(true);
    return action;
}

// Entries whose check or enabled state other code has to change are stored in m_menus; the legend
// and short names entries stay members with getters.
void GraphMenuBar::createHideShow(QWidget *window)
{
    using C = MatrixCommand;
    m_hideShow = new QMenu(window);
    m_hideShow->setObjectName(QStringLiteral("menuHideShowRound"));
    // The part of a caption after the tab is drawn in the menu's shortcut column as plain text. It
    // binds no key: without setShortcut() the action does not react to Ctrl+A itself.
    entry(m_hideShow,
        QStringLiteral("menuHideShowAllPlots"),
        QStringLiteral("Show all plots\tCtrl+A"),
        C::ShowAllPlots);
    m_hideShow->addSeparator();
    const QString captions[4] = {QStringLiteral("1st Pair"),
        QStringLiteral("2nd Pair") + pairMark(2),
        QStringLiteral("3rd Pair") + pairMark(3),
        QStringLiteral("4th Pair") + pairMark(4)};
    // The array counts from 0, the object name and the command's number from 1: the 1st pair is
    // hideShowRound[0], named menuHideShowRound1, and sends 1. The entries start disabled and are
    // not touched by prepareHideShow(), so enabling them is left to the holder of m_menus.
    for (int p = 0; p < 4; ++p) {
        QAction *action = checkable(
            m_hideShow, QStringLiteral("menuHideShowRound%1").arg(p + 1), captions[p], C::TogglePair, p + 1);
        action->setEnabled(false);
        m_menus.hideShowRound[size_t(p)] = action;
    }
    m_menus.pairLines
        = checkable(m_hideShow, QStringLiteral("menuPairLines"), QStringLiteral("Pair lines"), C::PairLines);
    m_menus.overlapLegend = checkable(
        m_hideShow, QStringLiteral("menuOverlapLegend"), QStringLiteral("Overlap legend"), C::OverlapLegend);
    m_hideShow->addSeparator();
    QMenu *circles = m_hideShow->addMenu(QStringLiteral("Circle of influence"));
    circles->setObjectName(QStringLiteral("menuCircleofInfluence"));
    entry(circles, QStringLiteral("menuCircleofInfluenceAll"), QStringLiteral("All"), C::CirclesAll);
    // As with the pairs, slot 0 sends set number 1 and slot 1 sends 2.
    m_menus.circleSet[0] = checkable(
        circles, QStringLiteral("menuCircleofInfluenceSet1"), QStringLiteral("1st set"), C::CircleSet, 1);
    m_menus.circleSet[1] = checkable(
        circles, QStringLiteral("menuCircleofInfluenceSet2"), QStringLiteral("2nd set"), C::CircleSet, 2);
    circles->addSeparator();
    m_cofILegend = checkable(circles,
        QStringLiteral("menuCircleOfInfluenceLegend"),
        QStringLiteral("Legend\tCtrl+L"),
        C::CircleLegend);
    m_hideShow->addSeparator();
    m_menus.backgroundPicture = checkable(m_hideShow,
        QStringLiteral("menuBackgroundPicture"),
        QStringLiteral("Background picture"),
        C::BackgroundPicture);
    m_menus.overlays
        = checkable(m_hideShow, QStringLiteral("menuOverlays"), QStringLiteral("Overlays"), C::Overlays);
    m_menus.boundaries = checkable(
        m_hideShow, QStringLiteral("menuBoundaries"), QStringLiteral("Boundaries"), C::Boundaries);
    m_shortNames = checkable(
        m_hideShow, QStringLiteral("menuShortDesc"), QStringLiteral("Short &Names\tCtrl+N"), C::ShortNames);
    m_menus.benchmarks = checkable(
        m_hideShow, QStringLiteral("menuBenchmarks"), QStringLiteral("Benchmarks"), C::Benchmarks);
    // The checks follow the state the handlers keep, not Qt's own flip.
    for (QAction *action : m_hideShow->findChildren<QAction *>())
        if (action->isCheckable())
            connect(action, &QAction::triggered, action, [action](bool now) { action->setChecked(!now); });
}

// The pop-up also carries the window's file, edit, notepad and help commands in a nested "Menu",
// so they can be reached without a menu bar.
void GraphMenuBar::createCategory(QWidget *window)
{
    using C = MatrixCommand;
    m_category = new QMenu(window);
    m_category->setObjectName(QStringLiteral("popupMenuCategory"));
    QMenu *categoryMenu = m_category->addMenu(QStringLiteral("Categories"));
    categoryMenu->setObjectName(QStringLiteral("popupMenuCategory1"));
    entry(categoryMenu, QStringLiteral("menuSelectCategories"), QStringLiteral("On"), C::CategoriesOn);
    entry(categoryMenu, QStringLiteral("menuDeSelectCategories"), QStringLiteral("Off"), C::CategoriesOff);
    entry(
        categoryMenu, QStringLiteral("menuModifyCategories"), QStringLiteral("Modify"), C::ModifyCategories);
    QMenu *demographics = m_category->addMenu(QStringLiteral("Demographics"));
    demographics->setObjectName(QStringLiteral("menuDemographics"));
    entry(demographics, QStringLiteral("menuDemographicsOn"), QStringLiteral("On"), C::DemographicsOn);
    entry(demographics, QStringLiteral("menuDemographicsOff"), QStringLiteral("Off"), C::DemographicsOff);
    // Shown always, enabled on a merged meeting (popupCategory).
    m_mergedData
        = entry(m_category, QStringLiteral("menuMergedData"), QStringLiteral("Merged Data"), C::MergedData);
    // Its check follows the window's mode: the flip is undone before the command runs.
    m_diversity = m_category->addAction(QStringLiteral("Diversity\tF3"));
    m_diversity->setObjectName(QStringLiteral("menuDiversity"));
    m_diversity->setCheckable(true);
    // This connection has to stay ahead of the one that emits chosen(), because Qt calls slots in
    // the order of connection. That is why the entry is built by hand: entry() would connect the
    // command first, and its handler would see the flipped check.
    connect(
        m_diversity, &QAction::triggered, m_diversity, [this](bool now) { m_diversity->setChecked(!now); });
    connect(m_diversity, &QAction::triggered, this, [this] { emit chosen(C::Diversity, 0); });

    QMenu *menu = m_category->addMenu(QStringLiteral("Menu"));
    menu->setObjectName(QStringLiteral("menuMenu"));
    QMenu *file = menu->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("xyVoteGraphFileMenu"));
    entry(file, QStringLiteral("saveMenu"), QStringLiteral("&Save"), C::Save);
    entry(file, QStringLiteral("saveasMenu"), QStringLiteral("Save &as"), C::SaveAs);
    file->addSeparator();
    entry(file, QStringLiteral("xyVoteGraphFileMenuClose"), QStringLiteral("&Close"), C::CloseFromMenu);
    entry(file, QStringLiteral("xyVoteGraphPrintMenu"), QStringLiteral("&Print"), C::PrintFromMenu);
    QMenu *edit = menu->addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("xyVoteGraphEditMenu"));
    QAction *copy = entry(edit,
        QStringLiteral("xyVoteGraphCopyToClipboard"),
        QStringLiteral("Copy to clipboard"),
        C::CopyToClipboard);
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copy->setShortcutContext(Qt::WindowShortcut);
    // The action sits in a submenu of a pop-up, which is not part of the window's menu bar. Adding
    // it to the window as well lets Ctrl+C work while the pop-up is closed; F1 below needs the
    // same.
    window->addAction(copy);
    entry(edit,
        QStringLiteral("menuSelectVotingItems"),
        QStringLiteral("Select voting items"),
        C::SelectVotingItems);
    QMenu *notepad = menu->addMenu(QStringLiteral("Notepad"));
    notepad->setObjectName(QStringLiteral("menuNotepad"));
    entry(notepad, QStringLiteral("openNotepad"), QStringLiteral("Open &Notepad"), C::OpenNotepad);
    entry(menu, QStringLiteral("menuPreferences"), QStringLiteral("Preferences"), C::Preferences);
    QMenu *help = menu->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("goHelp"));
    QAction *contents = entry(help, QStringLiteral("menuContents"), QStringLiteral("Contents"), C::Help);
    contents->setShortcut(QKeySequence(Qt::Key_F1));
    contents->setShortcutContext(Qt::WindowShortcut);
    window->addAction(contents);
    entry(help, QStringLiteral("menuAbout"), QStringLiteral("About tallix matrix"), C::About);
}

// Builds the item menu of the side list. Its three assessment submenus are kept in m_itemSubmenus,
// where the prepare methods pick them by fixed index.
void GraphMenuBar::createListPopup(QWidget *window)
{
    using C = MatrixCommand;
    m_listPopup = new QMenu(window);
    m_listPopup->setObjectName(QStringLiteral("listPopupMenu"));
    entry(m_listPopup,
        QStringLiteral("listPopupMenuScatterGraph"),
        QStringLiteral("Show scatter graph"),
        C::ScatterGraph);
    m_listPopup->addSeparator();
    entry(m_listPopup, QStringLiteral("listPopupMenuInsert"), QStringLiteral("Insert item"), C::InsertItem);
    entry(
        m_listPopup, QStringLiteral("listPopupMenuEdit"), QStringLiteral("Edit this list item"), C::EditItem);
    m_listPopup->addSeparator();
    struct Submenu
    {
        QString name, caption, entries;
        MatrixCommand command;
    };
    // The order of the rows sets the index in m_itemSubmenus: 0 revote on, 1 revote from, 2 vote
    // new from. Reordering them without changing the prepare methods would put captions on the
    // wrong submenu.
    const Submenu submenus[3] = {
        {QStringLiteral("listPopupMenuRevote"),
            QStringLiteral("Revote this list item on..."),
            QStringLiteral("listPopupMenuRevoteAssessment%1"),
            C::RevoteOn},
        {QStringLiteral("listPopupMenuRevoteFrom"),
            QStringLiteral("Revote this list item from..."),
            QStringLiteral("listPopupMenuRevoteFromAssessment%1"),
            C::RevoteFrom},
        {QStringLiteral("listPopupMenuVoteNewFrom"),
            QStringLiteral("Vote new items from..."),
            QStringLiteral("listPopupMenuVoteNewFromAssessment%1"),
            C::VoteNewFrom},
    };
    for (size_t m = 0; m < 3; ++m) {
        QMenu *submenu = m_listPopup->addMenu(submenus[m].caption);
        submenu->setObjectName(submenus[m].name);
        // Names and numbers differ on purpose: the first revote entry is
        // listPopupMenuRevoteAssessment0 and the first new-item entry
        // listPopupMenuVoteNewFromAssessment1, yet both send 1.
        for (int i = 0; i < 9; ++i) {
            // The revote entries are named from 0, the new-item entries from 1.
            const int named = submenus[m].command == C::VoteNewFrom ? i + 1 : i;
            entry(submenu,
                submenus[m].entries.arg(named),
                QStringLiteral("Assessment %1").arg(i + 1),
                submenus[m].command,
                i + 1);
        }
        m_itemSubmenus[m] = submenu;
    }
    m_listPopup->addSeparator();
    // These actions come ready made from addListFormatEntries(), so they do not pass through
    // entry() and get their connection to chosen() here, with number 0.
    const ListFormatEntries format = addListFormatEntries(m_listPopup);
    const std::pair<QAction *, MatrixCommand> formats[] = {{format.spellCheck, C::SpellCheck},
        {format.foreColour, C::TextColour},
        {format.bgndColour, C::BackColour},
        {format.font, C::ListFont}};
    for (const auto &[action, command] : formats)
        connect(action, &QAction::triggered, this, [this, command = command] { emit chosen(command, 0); });
}

void GraphMenuBar::prepareHideShow(const RirareProcess &process, bool overlapLines)
{
    const std::array<qint16, 3> &lines = process.drawPairLines;
    // One value other than 0 among the three is enough: {0, 0, 1} enables the entry.
    m_menus.pairLines->setEnabled(lines[0] != 0 || lines[1] != 0 || lines[2] != 0);
    // Without a readable picture the check is cleared too, so a disabled entry cannot look
    // switched on. With one, the entry is enabled and its check left as it stands.
    if (readPicture(process.rirareBackgroundPicture).isNull()) {
        m_menus.backgroundPicture->setEnabled(false);
        m_menus.backgroundPicture->setChecked(false);
    } else {
        m_menus.backgroundPicture->setEnabled(true);
    }
    m_menus.overlapLegend->setEnabled(overlapLines);
    m_shortNames->setEnabled(true);
    // An empty text keeps the present caption, which is "Benchmarks" until a process has supplied
    // its own.
    if (!process.benchmarkText.isEmpty())
        m_menus.benchmarks->setText(process.benchmarkText);
}

// Relies on the constructor's order of ten entries without separators. Assessment a, counted from
// 1 in the caption, is entry and process index a - 1.
void GraphMenuBar::prepareAssessment(const RirareProcess &process)
{
    const QList<QAction *> actions = m_assess->actions();
    for (int i = 0; i < 9; ++i) {
        actions[i]->setText(assessmentMenuCaption(process, i + 1));
        actions[i]->setEnabled(process.assessments[size_t(i)].active);
    }
    QString multiplot = QStringLiteral("MP: ") + expandLookUps(process, process.assessmentNames[9]);
    // Only the prefix is left when the tenth name expands to nothing, and a fixed caption then
    // takes its place.
    if (multiplot == QLatin1String("MP: "))
        multiplot = QStringLiteral("MP: MulitPlot");
    actions[9]->setText(multiplot);
    actions[9]->setEnabled(process.multiplotSettings.enabled);
}

void GraphMenuBar::popupCategory(const RirareProcess &process, const QPoint &at)
{
    m_mergedData->setEnabled(process.mergedMeeting);
    // popup() returns at once, without waiting for a choice; the chosen command arrives later
    // through chosen().
    m_category->popup(at);
}

void GraphMenuBar::prepareRevote(const RirareProcess &process)
{
    applyEntries(m_itemSubmenus[0], revoteMenuEntries(process));
}

// Takes the same entries as prepareRevote(), but they go to a submenu of its own, so each has to
// be prepared separately.
void GraphMenuBar::prepareRevoteFrom(const RirareProcess &process)
{
    applyEntries(m_itemSubmenus[1], revoteMenuEntries(process));
}

void GraphMenuBar::prepareVoteNewFrom(const RirareProcess &process)
{
    applyEntries(m_itemSubmenus[2], voteNewFromMenuEntries(process));
}

}  // namespace tallix::rirare
