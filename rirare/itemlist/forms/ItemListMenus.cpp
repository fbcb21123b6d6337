/*
 * Builds the item list window's menus in the constructor and afterwards adjusts them to the state
 * of the process. Entries carry fixed object names, by which action() finds them again. offer()
 * shows, hides or disables entries and then whole menus, and setReorderList() recaptions the
 * Reorder submenus. The two button popups are built at their first request and refreshed at each
 * one. Colours and fonts chosen here are written straight into the shared RirareProcess, after
 * which showRiskList() is called.
 */
#include "rirare/itemlist/forms/ItemListMenus.h"

#include "common/forms/ChooserPrompt.h"
#include "common/forms/MenuActions.h"
#include "common/forms/CellGrid.h"
#include "rirare/itemlist/ItemGrid.h"
#include "rirare/itemlist/ListOrdering.h"
#include "rirare/itemlist/forms/ItemGridFiller.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/Maintenance.h"
#include "rirare/results/forms/DesktopFiles.h"
#include "rirare/store/forms/StoredColour.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>

namespace tallix::rirare {

namespace {

using forms::namedAction;

// A menu entry with a key of the window's own.
QAction *keyedAction(QWidget *window, QMenu *menu, const QString &name, const QString &text, const QKeySequence &key)
{
    // The action is added to the window as well as to the menu, which ties the shortcut to the
    // window itself rather than to the menu that shows the entry. That is why offer() has to
    // disable such actions when the menu bar goes away; hiding the bar alone is not meant to stop
    // the keys.
    QAction *action = namedAction(menu, name, text);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    return action;
}

FontSpec specOf(const QFont &font)
{
    // Copies family, point size, bold and italic; anything else picked in the font dialog, such as
    // underline, is not carried over.
    FontSpec spec;
    spec.name = font.family();
    spec.size = font.pointSizeF();
    spec.bold = font.bold();
    spec.italic = font.italic();
    return spec;
}

}  // namespace

void openModalForm(Form form, QWidget *over, const QVariantMap &options)
{
    // Works on a copy, since the caller's options are const. A "modal" key already in them is
    // overwritten with true.
    QVariantMap modal = options;
    modal.insert(QStringLiteral("modal"), true);
    formRegistry().open(form, over, modal);
}

// The window must already have its buttons, grid and title box, because the build steps fetch them
// to connect entries. The menus are children of the window, which deletes them. Many connections
// capture this object's address but end with the window, so this object must stay in place for as
// long as an entry can be triggered.
ItemListMenus::ItemListMenus(xyVote &list, RirareProcess &process)
    : m_list(list)
    , m_process(process)
    , m_menuBar(new QMenuBar(&list))
    , m_spellCheck(new QAction(QStringLiteral("Spell check"), &list))
    , m_rowMenu(new QMenu(&list))
{
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    QMenu *file = m_menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    buildFileMenu(file);

    QMenu *edit = m_menuBar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("editMenu"));
    QAction *preferences = keyedAction(&m_list, edit, QStringLiteral("xyVoteRunningOrder"), QStringLiteral("&Preferences"),
        QKeySequence(Qt::CTRL | Qt::Key_P));
    // Opened directly rather than through openModalForm(), so no "modal" option is passed. The row
    // menu's Preferences entry triggers this same action and so shares these options.
    QObject::connect(preferences, &QAction::triggered, &m_list, [this] {
        formRegistry().open(Form::Preferences, &m_list,
            {{QStringLiteral("tab"), 4}, {QStringLiteral("caller"), QStringLiteral("xyVote")},
                {QStringLiteral("topmost"), true}});
    });

    QMenu *tools = m_menuBar->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("toolsMenu"));
    // Set up by hand in the way keyedAction() does it, because this action is created in the
    // initialiser list and kept as a member for spellCheck() and offer().
    m_spellCheck->setObjectName(QStringLiteral("menuSpellCheck"));
    m_spellCheck->setShortcut(Qt::Key_F7);
    m_spellCheck->setShortcutContext(Qt::WindowShortcut);
    tools->addAction(m_spellCheck);
    m_list.addAction(m_spellCheck);
    QObject::connect(m_spellCheck, &QAction::triggered, &m_list, &xyVote::menuSpellCheck_Click);
    QMenu *help = m_menuBar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));

    buildRowMenu();
    // After the row menu, whose "Format" goes before "Modify categories".
    buildDataMenus(edit, tools, help);
    buildFormatMenus();
}

void ItemListMenus::buildRowMenu()
{
    // The insert and remove entries click these buttons instead of calling a command.
    // QPushButton::click() does nothing on a disabled button, so the entries follow the buttons'
    // state without being disabled themselves.
    QPushButton *insert = m_list.button(QStringLiteral("cmd_Insert"));
    QPushButton *remove = m_list.button(QStringLiteral("cmd_Remove"));
    m_rowMenu->setObjectName(QStringLiteral("list1menu"));
    QObject::connect(namedAction(m_rowMenu, QStringLiteral("list1menuEdit"), QStringLiteral("Edit list item")),
        &QAction::triggered, &m_list, &xyVote::list1menuEdit_Click);
    QObject::connect(namedAction(m_rowMenu, QStringLiteral("list1menuAdditem"), QStringLiteral("Insert item")),
        &QAction::triggered, insert, &QPushButton::click);
    QObject::connect(namedAction(m_rowMenu, QStringLiteral("list1menuRemoveitem"), QStringLiteral("Remove item")),
        &QAction::triggered, remove, &QPushButton::click);
    QObject::connect(namedAction(m_rowMenu, QStringLiteral("list1MoveUp"), QStringLiteral("Move item up")),
        &QAction::triggered, &m_list, [this] { m_list.moveItemUpDown(-1); });
    QObject::connect(namedAction(m_rowMenu, QStringLiteral("list1MoveDown"), QStringLiteral("Move item down")),
        &QAction::triggered, &m_list, [this] { m_list.moveItemUpDown(1); });
    m_rowMenu->addSeparator();

    QMenu *reorder = m_rowMenu->addMenu(QStringLiteral("Reorder"));
    reorder->setObjectName(QStringLiteral("listreorder"));
    QObject::connect(namedAction(reorder, QStringLiteral("listReorderAlpha"), QStringLiteral("Alphabetic")),
        &QAction::triggered, &m_list, &xyVote::listReorderAlpha_Click);
    // Assessments count from 1 in names and commands but from 0 in arrays: k = 9 gives
    // "listReorderC9", calls reorderByAssessment(9, ...) and is kept in slot 8. The lambdas take k
    // by value, as the loop variable is gone by the time an entry is clicked. The titles set here
    // stand until setReorderList() replaces them.
    for (int k = 1; k <= 9; ++k) {
        QMenu *menu = reorder->addMenu(QStringLiteral("Assessment %1").arg(k));
        menu->setObjectName(QStringLiteral("listReorderC%1").arg(k));
        QObject::connect(namedAction(menu, QStringLiteral("listReorderC%1Increasing").arg(k), QStringLiteral("Ascending")),
            &QAction::triggered, &m_list, [this, k] { m_list.reorderByAssessment(k, false); });
        QObject::connect(namedAction(menu, QStringLiteral("listReorderC%1Decreasing").arg(k), QStringLiteral("Descending")),
            &QAction::triggered, &m_list, [this, k] { m_list.reorderByAssessment(k, true); });
        m_reorderAssessment[size_t(k - 1)] = menu;
    }
    // Reached through the matrix graph only.
    QMenu *cumulative = reorder->addMenu(QStringLiteral("Cumulative"));
    cumulative->setObjectName(QStringLiteral("listReorderCumulative"));
    // Hidden here for good as far as this class goes: offer() walks the menus under the menu bar,
    // and the row menu is a child of the window, so that pass does not turn this submenu visible
    // again. The same holds for the weighted one below.
    cumulative->menuAction()->setVisible(false);
    QMenu *weighted = reorder->addMenu(QStringLiteral("Weighted cumulative"));
    weighted->setObjectName(QStringLiteral("listReorderWeightedCumulative"));
    weighted->menuAction()->setVisible(false);
    m_reorderMultiplot = reorder->addMenu(QStringLiteral("multiplot"));
    m_reorderMultiplot->setObjectName(QStringLiteral("listReordermultiplot"));
    QObject::connect(namedAction(m_reorderMultiplot, QStringLiteral("listReordermultiplotIncreasing"), QStringLiteral("Ascending")),
        &QAction::triggered, &m_list, [this] { m_list.reorderComputed(false); });
    QObject::connect(namedAction(m_reorderMultiplot, QStringLiteral("listReordermultiplotDecreasing"), QStringLiteral("Descending")),
        &QAction::triggered, &m_list, [this] { m_list.reorderComputed(true); });

    QAction *diversity = keyedAction(
        &m_list, m_rowMenu, QStringLiteral("listDiversity"), QStringLiteral("Display Diversity"), QKeySequence(Qt::Key_F3));
    // Qt flips the check mark before it emits triggered, so diversityShown() already returns the
    // new state when showRiskList() runs. The check mark is the one place where this class keeps
    // the setting.
    diversity->setCheckable(true);
    QObject::connect(diversity, &QAction::triggered, &m_list, [this] { m_list.showRiskList(); });

    QMenu *selection = m_rowMenu->addMenu(QStringLiteral("Select voting items"));
    selection->setObjectName(QStringLiteral("listSelectVoting"));
    const std::pair<const char *, const char *> selections[] = {{"listSelectVotingAll", "Select All"},
        {"listSelectVotingNone", "Deselect All"}, {"listSelectVotingInvert", "Invert Selection"}};
    // The row number in the table is cast to VotingSelection, so the order of the rows must match
    // the order of the enumerators. For k = 2 the entry "Invert Selection" passes
    // VotingSelection(2). Reordering the table alone would make captions and effects disagree.
    for (int k = 0; k < 3; ++k) {
        QAction *entry = namedAction(selection, QLatin1String(selections[k].first), QLatin1String(selections[k].second));
        QObject::connect(entry, &QAction::triggered, &m_list, [this, k] {
            setVotingSelection(m_process, VotingSelection(k));
            m_list.showRiskList();
        });
    }
    m_rowMenu->addSeparator();
    QObject::connect(namedAction(m_rowMenu, QStringLiteral("listCategories"), QStringLiteral("Modify categories")),
        &QAction::triggered, &m_list, [this] { openModalForm(Form::Categories, &m_list); });
    // Triggers the Edit menu's action, looked up at the time of the click. QAction::trigger() has
    // no effect while that action is disabled, which offer() does when no Preferences form is
    // registered.
    QObject::connect(namedAction(m_rowMenu, QStringLiteral("list1menuEditPreferences"), QStringLiteral("Preferences")),
        &QAction::triggered, &m_list, [this] { action(QStringLiteral("xyVoteRunningOrder"))->trigger(); });
}

void ItemListMenus::buildFileMenu(QMenu *file)
{
    QObject::connect(namedAction(file, QStringLiteral("openMenu"), QStringLiteral("&Open")), &QAction::triggered,
        &m_list, &xyVote::openMenu_Click);
    QObject::connect(namedAction(file, QStringLiteral("saveMenu"), QStringLiteral("&Save")), &QAction::triggered,
        &m_list, &xyVote::saveMenu_Click);
    QObject::connect(namedAction(file, QStringLiteral("saveAsMenu"), QStringLiteral("Save &as")), &QAction::triggered,
        &m_list, &xyVote::saveAsMenu_Click);
    file->addSeparator();
    QObject::connect(namedAction(file, QStringLiteral("importMenu"), QStringLiteral("&Import item list")),
        &QAction::triggered, &m_list, &xyVote::importMenu_Click);
    QObject::connect(namedAction(file, QStringLiteral("exportMenu"), QStringLiteral("&Export item list")),
        &QAction::triggered, &m_list, [this] { openModalForm(Form::ListExport, &m_list); });
    QMenu *templates = file->addMenu(QStringLiteral("Process Template"));
    templates->setObjectName(QStringLiteral("processTemplateMenu"));
    QObject::connect(namedAction(templates, QStringLiteral("saveTemplateAsMenu"), QStringLiteral("Save template as")),
        &QAction::triggered, &m_list, &xyVote::saveTemplateAsMenu_Click);
    QObject::connect(namedAction(templates, QStringLiteral("loadTemplateMenu"), QStringLiteral("Load template")),
        &QAction::triggered, &m_list, [this] { m_list.loadTemplateMenu_Click(); });
    templates->addSeparator();
    QObject::connect(namedAction(templates, QStringLiteral("defaultSetTemplateMenu"), QStringLiteral("Set default template")),
        &QAction::triggered, &m_list, &xyVote::defaultSetTemplateMenu_Click);
    QObject::connect(
        namedAction(templates, QStringLiteral("defaultClearTemplateMenu"), QStringLiteral("Clear default template")),
        &QAction::triggered, &m_list, &xyVote::defaultClearTemplateMenu_Click);

    QMenu *data = file->addMenu(QStringLiteral("&Data"));
    data->setObjectName(QStringLiteral("dataMenu"));
    QObject::connect(namedAction(data, QStringLiteral("menuBankData"), QStringLiteral("&Bank")), &QAction::triggered,
        &m_list, [this] {
            // The list is sorted alphabetically after a bank that reports true; on false its order
            // is left alone.
            if (bankData(m_list.workshop()))
                m_list.listReorderAlpha_Click();
        });
    // The index goes both into the object name, which offer() looks up as "menuExportData0" and
    // "menuExportData1", and into the form's options, where 0 stands for the Excel entry and 1 for
    // the CSV entry.
    for (int k = 0; k < 2; ++k) {
        QAction *entry = namedAction(data, QStringLiteral("menuExportData%1").arg(k),
            k == 0 ? QStringLiteral("Export to Excel") : QStringLiteral("Export to CSV"));
        QObject::connect(entry, &QAction::triggered, &m_list,
            [this, k] { openModalForm(Form::DataExport, &m_list, {{QStringLiteral("index"), k}}); });
    }
    QObject::connect(namedAction(data, QStringLiteral("menuClearData"), QStringLiteral("Clear")), &QAction::triggered,
        &m_list, [this] {
            openModalForm(Form::ClearData, &m_list);
            m_list.dismissInfoStrip();
        });
    QObject::connect(namedAction(data, QStringLiteral("menuEditData"), QStringLiteral("Edit")), &QAction::triggered,
        &m_list, [this] {
            // Cleared first, so that a password accepted earlier does not open the editor again.
            // The flag is read straight after openModalForm() returns, so this depends on the
            // Password form being finished by then; a form that returned at once would leave the
            // flag false and DataEdit unopened.
            m_list.session().passwordAccepted = false;
            openModalForm(Form::Password, &m_list);
            if (m_list.session().passwordAccepted)
                openModalForm(Form::DataEdit, &m_list);
        });
    QObject::connect(namedAction(file, QStringLiteral("printMenu"), QStringLiteral("&Print Manager")),
        &QAction::triggered, &m_list, [this] { openModalForm(Form::PrintManager, &m_list); });
    file->addSeparator();
    // Goes through the Close button, so the menu and the button run the same closing code.
    QObject::connect(namedAction(file, QStringLiteral("closeMenu"), QStringLiteral("&Close")), &QAction::triggered,
        m_list.button(QStringLiteral("cmd_Close")), &QPushButton::click);
}

void ItemListMenus::buildDataMenus(QMenu *edit, QMenu *tools, QMenu *help)
{
    QAction *paste = keyedAction(
        &m_list, edit, QStringLiteral("itemPasteText"), QStringLiteral("Paste text"), QKeySequence(Qt::CTRL | Qt::Key_V));
    QObject::connect(paste, &QAction::triggered, &m_list, &xyVote::itemPasteText_Click);
    QMenu *copy = edit->addMenu(QStringLiteral("Copy to clipboard"));
    copy->setObjectName(QStringLiteral("copyToClipboard"));
    QMenu *list = copy->addMenu(QStringLiteral("Item list"));
    list->setObjectName(QStringLiteral("copyItemListMenu"));
    QAction *entire = keyedAction(
        &m_list, list, QStringLiteral("copyItemListEntire"), QStringLiteral("Entire list"), QKeySequence(Qt::CTRL | Qt::Key_C));
    QObject::connect(entire, &QAction::triggered, &m_list, [this] { m_list.copyItemList(false); });
    QObject::connect(namedAction(list, QStringLiteral("copyItemListSelected"), QStringLiteral("Selected items")),
        &QAction::triggered, &m_list, [this] { m_list.copyItemList(true); });
    list->addSeparator();
    m_copyWithScore
        = namedAction(list, QStringLiteral("copyItemListWithScore"), QStringLiteral("...with currently displayed score"));
    m_copyWithIdentifier = namedAction(list, QStringLiteral("copyItemListWithIdentifier"), QStringLiteral("...with identifier"));
    // These two are options, not commands: nothing is connected to them, and a click just changes
    // the check mark. copyWithScore() and copyWithIdentifier() read it when a copy is made. Both
    // start switched on.
    for (QAction *option : {m_copyWithScore, m_copyWithIdentifier}) {
        option->setCheckable(true);
        option->setChecked(true);
    }
    QObject::connect(namedAction(copy, QStringLiteral("copyEntireScreen"), QStringLiteral("Screen grab")),
        &QAction::triggered, &m_list, &xyVote::copyEntireScreen_Click);

    QAction *notepad = keyedAction(
        &m_list, tools, QStringLiteral("notepadMenu"), QStringLiteral("Open &Notepad"), QKeySequence(Qt::CTRL | Qt::Key_N));
    QObject::connect(notepad, &QAction::triggered, &m_list, [this] { openNotepad(m_process); });

    QAction *contents = keyedAction(
        &m_list, help, QStringLiteral("helpContents"), QStringLiteral("Contents"), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    QObject::connect(contents, &QAction::triggered, &m_list, [this] { showRirareHelp(m_list.installFolder()); });
    QObject::connect(namedAction(help, QStringLiteral("menuAbout"), QStringLiteral("About tallix matrix")),
        &QAction::triggered, &m_list, [this] { openModalForm(Form::About, &m_list); });
}

// The row menu's Format entries and the title's own menu: a colour or font dialog preset with
// the value it changes; a choice refills the list.
void ItemListMenus::buildFormatMenus()
{
    // insertMenu() does not take ownership, hence the row menu as parent. The entry it is placed
    // before is found by name, so buildRowMenu() must have created "listCategories" already.
    QMenu *format = new QMenu(QStringLiteral("Format"), m_rowMenu);
    format->setObjectName(QStringLiteral("list1Format"));
    m_rowMenu->insertMenu(action(QStringLiteral("listCategories")), format);
    // Captures a pointer to the colour inside m_process, so the process object must keep its
    // address while the menus exist. The value is read at the click, which makes the dialog start
    // from the current colour. A cancelled dialog returns no value, and then neither the process
    // nor the list is touched.
    const auto colourEntry = [this](QMenu *menu, const QString &name, const QString &text, qint32 *colour) {
        QObject::connect(namedAction(menu, name, text), &QAction::triggered, &m_list, [this, colour] {
            if (const std::optional<QColor> chosen = chooserPrompt().colourDialog(
                    {forms::CellGrid::colourOf(ItemGridFiller::listColour(*colour)), {}, {}, &m_list})) {
                *colour = storedColour(*chosen);
                m_list.showRiskList();
            }
        });
    };
    // The dialog starts from the font the widget shows now, not from the stored FontSpec, unlike
    // the colour entries, which start from the stored value. Nothing is set on the widget here;
    // the choice is stored and showRiskList() is left to bring it to the screen.
    const auto fontEntry = [this](QMenu *menu, const QString &name, QWidget *shown, FontSpec *font) {
        QObject::connect(namedAction(menu, name, QStringLiteral("Font")), &QAction::triggered, &m_list, [this, shown, font] {
            if (const std::optional<QFont> chosen = chooserPrompt().font(shown->font())) {
                *font = specOf(*chosen);
                m_list.showRiskList();
            }
        });
    };
    colourEntry(format, QStringLiteral("list1Colour"), QStringLiteral("Text colour"), &m_process.listGridFixedColour);
    colourEntry(format, QStringLiteral("list1menuBgndColour"), QStringLiteral("Background colour"),
        &m_process.sideListBackColour);
    fontEntry(format, QStringLiteral("list1Font"), m_list.Grid_Items(), &m_process.listGridFont);
    QLineEdit *titleBox = m_list.xyVoteTitle();
    QMenu *title = new QMenu(&m_list);
    title->setObjectName(QStringLiteral("xyVoteTitleMenu"));
    fontEntry(title, QStringLiteral("xyVoteTitleFont"), titleBox, &m_process.listTitleFont);
    colourEntry(title, QStringLiteral("xyVoteTitleColour"), QStringLiteral("Colour"), &m_process.listTitleColour);
    // With this policy the line edit emits a signal instead of opening its built-in menu, so the
    // title's own menu replaces the usual cut, copy and paste one. The signal gives the position
    // in the title box's coordinates, while popup() needs screen coordinates.
    titleBox->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(titleBox, &QWidget::customContextMenuRequested, &m_list,
        [titleBox, title](QPoint at) { title->popup(titleBox->mapToGlobal(at)); });
}

QAction *ItemListMenus::action(const QString &name) const
{
    // Searches the window's children at every depth, so it reaches entries of nested menus and of
    // the popups once these are built. An unknown name gives null, and the callers in this class
    // use the result unchecked: a name changed where an entry is built must be changed in each
    // lookup too.
    return m_list.findChild<QAction *>(name);
}

// Works in two passes: first the single entries, then the menus, whose visibility is counted from
// their entries. An entry shown or hidden after the second pass would not be reflected in its
// menu. It can be called again whenever the offer changes, since it sets both states each time.
void ItemListMenus::offer(const ListMenuOffer &offer)
{
    const bool preferences = formRegistry().has(Form::Preferences);
    action(QStringLiteral("saveMenu"))->setVisible(offer.saving);
    action(QStringLiteral("saveAsMenu"))->setVisible(offer.saving);
    for (const QString &name : {QStringLiteral("saveTemplateAsMenu"), QStringLiteral("loadTemplateMenu"),
             QStringLiteral("defaultSetTemplateMenu"), QStringLiteral("defaultClearTemplateMenu")})
        action(name)->setVisible(offer.templates);
    const std::pair<const char *, Form> windows[] = {{"exportMenu", Form::ListExport},
        {"menuClearData", Form::ClearData}, {"printMenu", Form::PrintManager}, {"menuAbout", Form::About}};
    for (const auto &[name, form] : windows)
        action(QLatin1String(name))->setVisible(formRegistry().has(form));
    // Needs both forms, because the entry asks for the password before it opens the editor.
    action(QStringLiteral("menuEditData"))->setVisible(formRegistry().has(Form::Password) && formRegistry().has(Form::DataEdit));
    action(QStringLiteral("menuExportData0"))->setVisible(formRegistry().has(Form::DataExport));
    action(QStringLiteral("menuExportData1"))->setVisible(formRegistry().has(Form::DataExport));
    action(QStringLiteral("helpContents"))->setVisible(offer.templates);
    // The menus' keys go with the menu bar.
    for (const char *name : {"itemPasteText", "copyItemListEntire", "notepadMenu", "helpContents"})
        action(QLatin1String(name))->setEnabled(!offer.fullScreen);
    // Follows the form registry alone. Full screen does not disable this action, so its key and
    // the row menu's entry that triggers it remain usable there.
    action(QStringLiteral("xyVoteRunningOrder"))->setVisible(preferences);
    action(QStringLiteral("xyVoteRunningOrder"))->setEnabled(preferences);
    action(QStringLiteral("list1menuEditPreferences"))->setVisible(preferences);
    action(QStringLiteral("listCategories"))->setVisible(formRegistry().has(Form::Categories));
    m_spellCheck->setVisible(offer.spellCheck);
    m_spellCheck->setEnabled(offer.spellCheck);
    // Submenus first, so that a menu of empty submenus is left out too.
    QList<QMenu *> menus = m_menuBar->findChildren<QMenu *>();
    // findChildren() lists a menu before the menus inside it, so the reversed list starts with the
    // innermost. With offer.templates false, the four template entries are hidden, "Process
    // Template" finds no visible entry and is hidden, and File then no longer counts it.
    std::reverse(menus.begin(), menus.end());
    for (QMenu *menu : menus) {
        bool any = false;
        // A submenu counts through its menuAction(), which is one of these entries. Separators
        // don't count, so a menu left with nothing but separators is hidden.
        for (const QAction *entry : menu->actions())
            any = any || (entry->isVisible() && !entry->isSeparator());
        // The parent test picks out the top-level menus, whose parent is the bar itself; a submenu
        // has its menu as parent and is judged by its entries alone.
        menu->menuAction()->setVisible(any && !(offer.fullScreen && menu->parent() == m_menuBar));
    }
    m_menuBar->setVisible(!offer.fullScreen);
}

// Shortens a name for a menu caption, measured in the window's font at 8 points. Characters are
// cut from the end until the text fits or ten are left, and the dots are added after measuring: if
// the first 25 of 40 characters fit, the result has 28. A text that is too wide at ten characters
// or fewer keeps them all and still gets the dots. The "A1: " prefix that callers add is not
// measured either.
QString ItemListMenus::fitToMenu(const QString &text) const
{
    QFont font = m_list.font();
    font.setPointSize(8);
    const QFontMetrics metrics(font);
    const int limit = 3000 / forms::kTwipsPerPixel;
    if (metrics.horizontalAdvance(text) <= limit)
        return text;
    QString fitted = text;
    while (metrics.horizontalAdvance(fitted) > limit && fitted.size() > 10)
        fitted.chop(1);
    return fitted + QStringLiteral("...");
}

// Must be called again after assessment names or active flags change, since the titles are copies.
// Inactive assessments are hidden but still captioned, so a later call just has to show them.
void ItemListMenus::setReorderList()
{
    for (int k = 1; k <= 9; ++k) {
        QMenu *menu = m_reorderAssessment[size_t(k - 1)];
        menu->setTitle(QStringLiteral("A%1: ").arg(k)
            + fitToMenu(expandLookUps(m_process, m_process.assessmentNames[size_t(k - 1)])));
        menu->menuAction()->setVisible(m_process.assessments[size_t(k - 1)].active);
    }
    // Slot 9, after the nine assessments, holds the multiplot's name. If it is empty the submenu
    // keeps the title it had, at first "multiplot", rather than going blank.
    if (!m_process.assessmentNames[9].isEmpty())
        m_reorderMultiplot->setTitle(expandLookUps(m_process, m_process.assessmentNames[9]));
    m_reorderMultiplot->menuAction()->setVisible(m_process.multiplotSettings.enabled);
}

bool ItemListMenus::diversityShown() const
{
    return action(QStringLiteral("listDiversity"))->isChecked();
}

bool ItemListMenus::copyWithScore() const
{
    return m_copyWithScore->isChecked();
}

bool ItemListMenus::copyWithIdentifier() const
{
    return m_copyWithIdentifier->isChecked();
}

QMenu *ItemListMenus::assessmentMenu()
{
    // Built at the first request and reused, so the entries are connected once. The part below
    // runs at each request and brings captions and check marks up to date, which means callers
    // should ask for the menu each time they open it.
    if (!m_assessmentMenu) {
        m_assessmentMenu = new QMenu(&m_list);
        m_assessmentMenu->setObjectName(QStringLiteral("xyVotePopupMenu"));
        for (int k = 1; k <= 9; ++k) {
            QAction *entry = namedAction(m_assessmentMenu, QStringLiteral("popUpMenuAssess%1").arg(k),
                QStringLiteral("Assessment %1").arg(k));
            entry->setCheckable(true);
            // Clicking flips the check mark although it just opens the designer; the mark is set
            // from the process again at the next request.
            QObject::connect(entry, &QAction::triggered, &m_list, [this, k] {
                formRegistry().open(Form::ScreenDesigner, &m_list, {{QStringLiteral("assessment"), k}});
            });
        }
    }
    const QList<QAction *> entries = m_assessmentMenu->actions();
    for (int k = 1; k <= 9; ++k) {
        // Entries are found by position, so the nine assessments must stay the first actions of
        // the menu. setChecked() does not emit triggered, so refreshing opens no designer.
        QAction *entry = entries[k - 1];
        entry->setText(QStringLiteral("A%1: ").arg(k)
            + fitToMenu(expandLookUps(m_process, m_process.assessmentNames[size_t(k - 1)])));
        entry->setChecked(m_process.assessments[size_t(k - 1)].active);
    }
    return m_assessmentMenu;
}

QMenu *ItemListMenus::graphMenu()
{
    if (!m_graphMenu) {
        m_graphMenu = new QMenu(&m_list);
        m_graphMenu->setObjectName(QStringLiteral("xyvoteGraphMenu"));
        // Counts from 0, unlike assessmentMenu(): i = 0 is "Assessment 1", and i = 9 is the
        // multiplot. The separator and the Rirare entry come after these ten, so the refresh below
        // can address them as entries[0] to entries[9].
        for (int i = 0; i < 10; ++i) {
            QAction *entry = namedAction(m_graphMenu, QStringLiteral("xyvoteGraphMenuAssessment%1").arg(i),
                i == 9 ? QStringLiteral("Multiplot") : QStringLiteral("Assessment %1").arg(i + 1));
            QObject::connect(entry, &QAction::triggered, &m_list, [this, i] { m_list.showAssessmentResult(i); });
        }
        m_graphMenu->addSeparator();
        QObject::connect(namedAction(m_graphMenu, QStringLiteral("xyvoteGraphMenuRirare"), QStringLiteral("Rirare Graph")),
            &QAction::triggered, &m_list, &xyVote::cmd_mtxGraph_Click);
    }
    const QList<QAction *> entries = m_graphMenu->actions();
    for (int i = 0; i < 10; ++i) {
        QAction *entry = entries[i];
        // For i = 2 and the name "Cost" this gives "A3: Cost", to which the suffix for the kind of
        // vote is added.
        QString caption = (i == 9 ? QStringLiteral("MP") : QStringLiteral("A%1").arg(i + 1)) + QStringLiteral(": ")
            + fitToMenu(expandLookUps(m_process, m_process.assessmentNames[size_t(i)]));
        caption += voteKindSuffix(m_process, i);
        const VoteKind kind = m_process.screens[size_t(i)].voteKind;
        // Compared after the suffix is added, so the standard caption is used when both the name
        // and the suffix are empty.
        if (i == 9 && caption == QLatin1String("MP: "))
            caption = QStringLiteral("MP: MultiPlot");
        entry->setText(caption);
        entry->setEnabled(i == 9 ? m_process.multiplotSettings.enabled : m_process.assessments[size_t(i)].active);
        // A Sifter assessment is shown whatever forms are registered. A Balance assessment needs
        // the Balance form, and the other kinds need AverageGraph. The multiplot depends on
        // AverageGraph too, whatever vote kind stands in its slot, because i != 9 is tested first.
        // An inactive assessment is still shown but cannot be chosen.
        entry->setVisible(i != 9 && kind == VoteKind::Sifter
                ? true
                : formRegistry().has(i != 9 && kind == VoteKind::Balance ? Form::Balance : Form::AverageGraph));
    }
    QAction *rirare = action(QStringLiteral("xyvoteGraphMenuRirare"));
    // With fewer than two enabled assessments the entry is greyed, not hidden; it is hidden when
    // the ShownPairs form is not registered.
    rirare->setEnabled(countEnabledAssessments(m_process) >= 2);
    rirare->setVisible(formRegistry().has(Form::ShownPairs));
    return m_graphMenu;
}

}  // namespace tallix::rirare
