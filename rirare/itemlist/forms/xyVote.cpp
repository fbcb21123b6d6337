/*
 * Runs the window that lists a process's items: clicks, keys and menu commands come in here and go
 * on to helper objects for editing, row moves, files, clipboard and layout. The helpers share the
 * process, the session's item indexes and the current workshop, so another workshop or host has to
 * come in through the setters, which pass it on. To show changed items, showRiskList loads the
 * scores, builds the cells from the process and fills the grid again. Grid rows count from 1 with
 * the header as row 0, while items and setCurrentCell count from 0. Closing goes through
 * closeSequence, which can keep the window open.
 */
#include "rirare/itemlist/forms/xyVote.h"

#include "common/Prompt.h"
#include "common/forms/CellGrid.h"
#include "rirare/itemlist/ItemGrid.h"
#include "rirare/itemlist/ItemRemoval.h"
#include "rirare/itemlist/ListOrdering.h"
#include "rirare/itemlist/forms/ItemEditorLauncher.h"
#include "rirare/itemlist/forms/ItemGridFiller.h"
#include "rirare/itemlist/forms/ItemListKeys.h"
#include "rirare/itemlist/forms/ItemListLayout.h"
#include "rirare/itemlist/forms/ItemListClipboard.h"
#include "rirare/itemlist/forms/ItemListHost.h"
#include "rirare/itemlist/forms/ItemListMenus.h"
#include "rirare/itemlist/forms/ItemRowCommands.h"
#include "rirare/itemlist/forms/ListItemEditor.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/results/BalancePairs.h"
#include "rirare/results/ListOrder.h"
#include "rirare/results/Statistics.h"
#include "rirare/results/forms/GraphWaits.h"
#include "rirare/results/forms/Painting.h"
#include "rirare/specialvotes/BalanceVote.h"
#include "rirare/store/MatrixTitle.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace tallix::rirare {

namespace {

// A text as one line: each line break (CR LF, CR or LF) and tab a blank.
QString oneLine(QString text)
{
    // The pair goes first: "a\r\nb" becomes "a b", where replacing single characters first would
    // leave two blanks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const QChar c : {QChar('\r'), QChar('\n'), QChar('\t')})
        text.replace(c, QLatin1Char(' '));
    return text;
}

// The object name of the sifter's window.
const QString kSifterWindowName = QStringLiteral("sifter");

// Runs the events until the visible top-level window of that name hides or goes.
void waitWhileShown(const QString &name)
{
    // A QPointer turns null if the window is deleted. With no match it stays null and the call
    // returns at once; with several matches the last one counts.
    QPointer<QWidget> window;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            window = w;
    if (window)
        waitUntilWindowClosed(window);
}

}  // namespace

// m_workshop points at the list's own workshop from the start, so the editors and the file
// commands have a valid one before setWorkshop is called.
xyVote::xyVote(RirareProcess &process, QWidget *parent)
    : QWidget(parent)
    , m_process(process)
    , m_ownVote(std::make_unique<VoteData>())
    , m_ownWorkshop(std::make_unique<Workshop>(process, *m_ownVote))
    , m_workshop(m_ownWorkshop.get())
    , m_title(new QLineEdit(this))
    , m_grid(new forms::CellGrid(this))
    , m_legend(new QLabel(this))
    , m_sortOrder(new QLabel(this))
    , m_infoButton(new QPushButton(QStringLiteral("Info"), this))
    , m_autoStart(new QPushButton(QStringLiteral("Auto&Start"), this))
    , m_sifter(new QPushButton(QStringLiteral("Sifter&/Sorter"), this))
    , m_assessments(new QPushButton(QStringLiteral("&Assessments"), this))
    , m_displayGraph(new QPushButton(QStringLiteral("Display &Graphs"), this))
    , m_avGraph(new QPushButton(QStringLiteral("Average Graph"), this))
    , m_mtxGraph(new QPushButton(QStringLiteral("&Rirare Graph"), this))
    , m_insert(new QPushButton(QStringLiteral("&Insert"), this))
    , m_remove(new QPushButton(QStringLiteral("&Remove"), this))
    , m_close(new QPushButton(QStringLiteral("&Close"), this))
    , m_filler(std::make_unique<ItemGridFiller>(process, *m_grid, *m_title))
    , m_editors(std::make_unique<ItemEditorLauncher>(*m_workshop, m_session, *this, *m_grid))
    , m_rows(std::make_unique<ItemRowCommands>(*this, process, m_session))
    , m_clipboard(std::make_unique<ItemListClipboard>(*this, process))
    , m_files(process, *m_workshop, m_session, *this)
    , m_frame(new FrameOnScreen(*this))
{
    setObjectName(QStringLiteral("xyVote"));
    setWindowTitle(kMatrixTitle);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The own workshop shows its windows through m_ownWindows, the same stand-by that setWorkshop
    // gives to a workshop without a host.
    m_ownWorkshop->host = &m_ownWindows;
    wireControls();
    // The menus call the buttons' commands, so they come after them.
    m_menus = std::make_unique<ItemListMenus>(*this, process);
    m_layout = std::make_unique<ItemListLayout>(ItemListControls{m_menus->menuBar(), m_title, m_grid, m_legend,
        m_infoButton, m_autoStart, m_sifter, m_assessments, m_displayGraph, m_avGraph, m_mtxGraph, m_insert, m_remove,
        m_close});
    updateCommands();
    registerEditors();
    resize(1024, 700);
    // The background is painted once the window has come up.
    QTimer::singleShot(10, this, [this] { Timer1_Timer(); });
}

// The registered functions capture this window, so they must leave the registry before it is gone;
// a later open would otherwise call into a destroyed object.
xyVote::~xyVote()
{
    formRegistry().remove(Form::InsertEditor);
    formRegistry().remove(Form::EditEditor);
}

// Gives the controls the object names that button() searches for and connects them to their
// commands. Renaming one here breaks each lookup by the old name.
void xyVote::wireControls()
{
    m_title->setObjectName(QStringLiteral("xyVoteTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSize(18);
    m_title->setFont(titleFont);
    m_title->setText(m_process.listTitle);
    // The filter lets eventFilter see the field's focus changes and key presses before the field
    // does.
    m_title->installEventFilter(this);
    // textEdited comes from the user's edits and not from setText, so the setText below does not
    // call this handler again.
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString &text) {
        // The title is one line: a paste's line breaks and tabs become blanks.
        const QString line = oneLine(text);
        if (line != text) {
            // Worked out before setText, which moves the caret to the end. Only a CR LF pair
            // shortens the text: with "ab\r\ncd" and the caret at 6, the line has 5 characters and
            // the caret goes to 5.
            const int caret = m_title->cursorPosition() - int(text.size() - line.size());
            m_title->setText(line);
            m_title->setCursorPosition(std::max(caret, 0));
        }
        m_process.listTitle = line;
    });

    m_grid->setObjectName(QStringLiteral("Grid_Items"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->horizontalHeader()->setSectionsClickable(false);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->setWordWrap(true);
    m_grid->installEventFilter(this);
    m_grid->onWheel = [this](int delta) {
        MouseWheel(delta);
        return true;
    };
    connect(m_grid, &forms::CellGrid::mouseUp, this,
        [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint point) { gridMouseUp(button, point); });
    // A double click in column 1 or 2 edits the item. The clicked index is set here first because
    // list1menuEdit_Click takes the item from it.
    connect(m_grid, &forms::CellGrid::mouseDoubleClicked, this, [this](QPoint point) {
        const int row = m_grid->rowAt(point);
        if (row > 0) {
            m_grid->setCurrentCell(row - 1, m_grid->colAt(point));
            m_session.clickedItemIndex = row - 1;
        }
        if (m_grid->col() == 1 || m_grid->col() == 2)
            list1menuEdit_Click();
    });

    m_legend->setObjectName(QStringLiteral("LabelAssessmentLegend"));
    QFont legendFont = m_legend->font();
    legendFont.setPointSize(12);
    legendFont.setBold(true);
    m_legend->setFont(legendFont);
    // Red on a white plate: the window's own background (a blue by default) gives red no contrast.
    m_legend->setStyleSheet(QStringLiteral("color: red; background: white; padding: 0px 4px;"));
    m_legend->setTextFormat(Qt::PlainText);
    m_legend->hide();
    m_sortOrder->setObjectName(QStringLiteral("labelSortOrder"));
    m_sortOrder->hide();
    m_infoButton->setObjectName(QStringLiteral("infoButton"));
    m_infoButton->hide();
    connect(m_infoButton, &QPushButton::clicked, this, [this] {
        formRegistry().open(Form::Notes, this, {{QStringLiteral("modal"), true}});
    });

    // The texts are object names, not captions; the captions were set in the constructor and two
    // of them change in ShowFullScreen.
    const std::pair<QPushButton *, const char *> buttons[] = {{m_autoStart, "cmd_AutoStart"}, {m_sifter, "cmd_Sifter"},
        {m_assessments, "cmd_Assessments"}, {m_displayGraph, "cmd_DisplayGraph"}, {m_avGraph, "cmd_AvGraph"},
        {m_mtxGraph, "cmd_mtxGraph"}, {m_insert, "cmd_Insert"}, {m_remove, "cmd_Remove"}, {m_close, "cmd_Close"}};
    for (const auto &[button, name] : buttons) {
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        // With the filter on the buttons too, the list's keys still work while a button has the
        // focus.
        button->installEventFilter(this);
    }
    m_avGraph->hide();
    m_mtxGraph->hide();
    connect(m_autoStart, &QPushButton::clicked, this, [this] {
        if (m_host)
            m_host->autoStart();
    });
    connect(m_sifter, &QPushButton::clicked, this, &xyVote::cmd_Sifter_Click);
    connect(m_assessments, &QPushButton::clicked, this, [this] {
        // popup returns at once; the chosen action runs later from the event loop.
        xyVotePopupMenu()->popup(m_assessments->mapToGlobal(QPoint(0, 0)));
    });
    connect(m_displayGraph, &QPushButton::clicked, this, [this] {
        xyvoteGraphMenu()->popup(m_displayGraph->mapToGlobal(QPoint(0, 0)));
    });
    connect(m_mtxGraph, &QPushButton::clicked, this, &xyVote::cmd_mtxGraph_Click);
    connect(m_insert, &QPushButton::clicked, this, &xyVote::cmd_Insert_Click);
    connect(m_remove, &QPushButton::clicked, this, &xyVote::cmd_Remove_Click);
    connect(m_close, &QPushButton::clicked, this, &xyVote::cmd_close_Click);
}

// The editors other windows open over the list.
void xyVote::registerEditors()
{
    formRegistry().add(Form::InsertEditor, [this](QWidget *, const QVariantMap &) { openInsertEditor(); });
    formRegistry().add(Form::EditEditor, [this](QWidget *, const QVariantMap &options) {
        // Without an index in the options the session's last edited item is taken. Options with
        // editItemIndex 4 and zoomBox 1 end in zoomItemText(4, 1); with no zoomBox they open the
        // full editor on item 4.
        const qsizetype index = options.value(QStringLiteral("editItemIndex"), m_session.editItemIndex).toLongLong();
        if (options.contains(QStringLiteral("zoomBox")))
            zoomItemText(index, options.value(QStringLiteral("zoomBox")).toInt());
        else
            openEditEditor(index);
    });
}

// Null brings back the list's own workshop. A workshop passed in stays the caller's and has to
// live as long as the list uses it.
void xyVote::setWorkshop(Workshop *workshop)
{
    m_workshop = workshop ? workshop : m_ownWorkshop.get();
    // A workshop without windows of its own has this list shown again.
    if (!m_workshop->host)
        m_workshop->host = &m_ownWindows;
    // The editors and the file commands keep a workshop of their own, so both must be told or they
    // would go on with the former one.
    m_editors->setWorkshop(*m_workshop);
    m_files.setWorkshop(*m_workshop);
}

// Null is allowed and means no program behind the list; uses of m_host here test for it. What is
// offered depends on the host, hence the update at the end.
void xyVote::setHost(ItemListHost *host)
{
    m_host = host;
    m_files.setHost(host);
    m_editors->setHost(host);
    updateCommands();
}

void xyVote::setInstallFolder(const QString &folder)
{
    m_files.setInstallFolder(folder);
    m_editors->setInstallFolder(folder);
    // The template commands are offered only with a folder set, so the menus are brought up to
    // date.
    updateCommands();
}

const QString &xyVote::installFolder() const
{
    return m_files.installFolder();
}

// Gives null for an unknown name. Callers here use the result without a test, so the names they
// pass must match those of the menu actions.
QAction *xyVote::action(const QString &name) const
{
    return findChild<QAction *>(name);
}

QPushButton *xyVote::button(const QString &name) const
{
    return findChild<QPushButton *>(name);
}

QAction *xyVote::menuSpellCheck() const
{
    return m_menus->spellCheck();
}

QMenu *xyVote::list1menu() const
{
    return m_menus->rowMenu();
}

ListMenuOffer xyVote::menuOffer() const
{
    ListMenuOffer offer;
    offer.saving = m_host != nullptr;
    offer.templates = !installFolder().isEmpty();
    offer.spellCheck = m_host != nullptr;
    offer.fullScreen = m_fullScreen;
    return offer;
}

// Commands whose windows or services are not there are not offered.
void xyVote::updateCommands()
{
    // The form registry is asked afresh on each call, so a form added or removed later shows in
    // the buttons only after the next call, such as the one in showEvent.
    m_menus->offer(menuOffer());
    const bool runtime = m_host && m_host->runtimeLoaded();
    // Outside full screen a host is enough. In full screen the button goes when the runtime is
    // loaded or when the list was opened from a graph, where openedFromGraph is 0 or more; -1
    // means no graph.
    m_autoStart->setVisible(m_host && !(m_fullScreen && (runtime || m_session.openedFromGraph >= 0)));
    m_sifter->setVisible(formRegistry().has(Form::Sifter) && !(m_fullScreen && runtime));
    m_assessments->setVisible(formRegistry().has(Form::ScreenDesigner) && !m_fullScreen);
    // One of these forms is enough to offer the graph menu.
    const bool graphs = formRegistry().has(Form::AverageGraph) || formRegistry().has(Form::Balance)
        || formRegistry().has(Form::ShownPairs);
    m_displayGraph->setVisible(graphs && !m_fullScreen);
}

void xyVote::menuSpellCheck_Click()
{
    if (m_host)
        m_host->spellCheck();
}

void xyVote::dismissInfoStrip()
{
    if (m_host)
        m_host->hideInfoStrip();
}

void xyVote::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    m_frame->fit();
}

// Runs at each show, not just the first. Until the process has been saved once, each show takes
// the present state as the saved one, so changes made before that show do not count as unsaved.
void xyVote::showEvent(QShowEvent *event)
{
    // The list's keys work as soon as it shows, at start and when a graph gives it back.
    m_grid->setFocus(Qt::OtherFocusReason);
    m_frame->watch();
    // The process as the window first shows it counts as saved.
    if (!m_files.savedOnce())
        markProcessSaved();
    // Forms may have come into the registry since the last update, and the layout follows once the
    // buttons' visibility is settled.
    updateCommands();
    layOut();
    QWidget::showEvent(event);
}

void xyVote::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_frame->fit();
    layOut();
    // The background image is made for one window size, so it is made again here.
    Timer1_Timer();
}

void xyVote::layOut()
{
    m_layout->apply(size(), m_fullScreen);
}

// Despite its name this is also called directly, from resizeEvent and changeEvent. It builds the
// image, and update() then queues the paint that draws it.
void xyVote::Timer1_Timer()
{
    // With no width or height there is nothing to build; the former image stays.
    if (size().isEmpty())
        return;
    m_background = processBackground(m_process, size());
    update();
}

// Before the first image is built nothing is drawn here. An image of another size is stretched to
// the window.
void xyVote::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_background.isNull())
        painter.drawImage(rect(), m_background);
}

// Balance scores and computed values are put into the items before the cells are read.
void xyVote::loadScores()
{
    if (hasBalanceAssessment(m_process)) {
        buildBalancePairs(*m_workshop, false);
        for (int a = 0; a < 9; ++a) {
            // Only Balance assessments have scores to load; the other kinds are passed over.
            if (m_process.screens[size_t(a)].voteKind != VoteKind::Balance)
                continue;
            // When the scores cannot be loaded, the items go back to item number order, so this
            // step can change the order of the list.
            if (!LoadPCADATA(*m_workshop, a))
                putInItemNumberOrder(m_process);
        }
    }
    // Comes last, when the balance scores have already been loaded.
    if (m_process.multiplotSettings.enabled)
        assignComputedValues(*m_workshop);
}

// Rebuilds the whole grid from the process. Call it after a change to the items, their order or
// the diversity choice, since the grid does not follow the process by itself.
void xyVote::showRiskList()
{
    // A call that arrives while a fill is running is dropped, so that it cannot refill a
    // half-filled grid.
    if (m_fillInProgress)
        return;
    m_fillInProgress = true;
    m_filler->begin();
    layOut();
    loadScores();
    const bool diversity = diversityShown();
    // Built after loadScores, which may have changed both the scores and the order of the items.
    const ItemGrid grid = buildItemGrid(m_process, diversity);
    m_filler->fill(grid);
    m_infoButton->hide();
    // An empty list leaves the legend and the sort mark as they were.
    if (!grid.rows.isEmpty()) {
        m_sortOrder->hide();
        m_legend->setText(QStringLiteral("Diversity"));
        m_legend->setVisible(diversity);
    }
    // Placed after the legend's text and visibility are set.
    m_layout->placeLegend();
    m_filler->finish(settleAfterFill(m_process, m_session));
    m_fillInProgress = false;
}

// The button stays until the next showRiskList hides it, so call this after the fill and not
// before.
void xyVote::showInfoButton()
{
    if (!formRegistry().has(Form::Notes))
        return;
    // Only the left edge changes; the height the layout gave it is kept.
    m_infoButton->move(8, m_infoButton->y());
    m_infoButton->show();
    m_infoButton->raise();
}

void xyVote::setReorderList()
{
    m_menus->setReorderList();
}

bool xyVote::diversityShown() const
{
    return m_menus->diversityShown();
}

// The toggle comes first because showRiskList reads the choice back from the menus through
// diversityShown.
void xyVote::listDiversity_Click()
{
    action(QStringLiteral("listDiversity"))->toggle();
    showRiskList();
}

void xyVote::listReorderAlpha_Click()
{
    reorderAlphabetical(*m_workshop);
    showRiskList();
}

// Calls no showRiskList here, unlike the cumulative and computed orders, which refill the grid
// themselves.
void xyVote::reorderByAssessment(int assessment, bool descending)
{
    reorderAndShow(*m_workshop, assessment, descending);
}

// Sorts, refills the grid and then hides the workshop's dialogs, in that order.
void xyVote::reorderCumulative(bool descending)
{
    if (descending)
        reorderCumulativeDescending(*m_workshop);
    else
        reorderCumulativeAscending(*m_workshop);
    showRiskList();
    m_workshop->hideDialogs();
}

void xyVote::reorderWeightedCumulative(bool descending)
{
    reorderWeightedCumulativeList(*m_workshop, descending);
}

void xyVote::reorderComputed(bool descending)
{
    if (descending)
        reorderComputedDescending(*m_workshop);
    else
        reorderComputedAscending(*m_workshop);
    showRiskList();
    m_workshop->hideDialogs();
}

void xyVote::DeleteItemFromList()
{
    m_rows->removeCurrent();
}

void xyVote::cmd_Remove_Click()
{
    m_rows->remove();
}

void xyVote::multipleDelete()
{
    m_rows->removeUnticked();
}

void xyVote::moveItemUpDown(int direction)
{
    m_rows->move(direction);
}

bool xyVote::CheckValidAssessments(bool warnings) const
{
    return checkValidAssessments(m_process, warnings);
}

// Switches captions, button texts and offered commands, not the window's size or state. The Close
// button's text matters beyond its looks: cmd_close_Click compares it with "&Cancel" to know that
// the list is full screen.
void xyVote::ShowFullScreen(bool fullscreen)
{
    m_fullScreen = fullscreen;
    if (fullscreen) {
        m_title->setVisible(m_process.showListTitleAtStart != 0);
        // A second call keeps the caption the first one saved.
        if (!m_savedCaption)
            m_savedCaption = windowTitle();
        // Clearing the caption is why it is saved just once: if "A" is showing and this runs twice
        // with true, a second save would keep the empty text and "A" would be lost.
        setWindowTitle(QString());
        m_autoStart->setText(QStringLiteral("&Start"));
        m_close->setText(QStringLiteral("&Cancel"));
    } else {
        // With no caption saved (the list was not full screen) the caption stays as it is.
        if (m_savedCaption)
            setWindowTitle(m_savedCaption->isEmpty() ? kMatrixTitle : *m_savedCaption);
        else if (windowTitle().isEmpty())
            setWindowTitle(kMatrixTitle);
        // Emptied so that the next change to full screen saves the caption of that time.
        m_savedCaption.reset();
        m_title->setVisible(true);
        m_autoStart->setText(QStringLiteral("Auto&Start"));
        m_close->setText(QStringLiteral("&Close"));
    }
    updateCommands();
    layOut();
}

// Moves one row per call, however large the rotation: 120 with top row 5 gives top row 4. Row 1 is
// the upper limit, below the header, and scrolling down stops once the last row is visible. A
// rotation of exactly 1 does nothing.
void xyVote::MouseWheel(int rotation)
{
    if (rotation > 1 && m_grid->topRow() > 1)
        m_grid->setTopRow(m_grid->topRow() - 1);
    else if (rotation <= 0 && m_grid->rows() > 1 && !m_grid->rowIsVisible(m_grid->rows() - 1))
        m_grid->setTopRow(m_grid->topRow() + 1);
}

void xyVote::openEditor(EditorMode mode)
{
    m_editors->run(mode);
}

// Tells whether an item was added by comparing the item count before and after the editor ran, so
// an editor left without adding gives false.
bool xyVote::openInsertEditor()
{
    const qsizetype before = m_process.items.size();
    openEditor(EditorMode::Insert);
    return m_process.items.size() > before;
}

void xyVote::openEditEditor(qsizetype index)
{
    // With an editor already open it is brought forward and the session's index is left alone, so
    // the open editor's item does not change under it.
    if (m_editors->raiseOpen())
        return;
    m_session.editItemIndex = index;
    openEditor(EditorMode::Edit);
}

void xyVote::zoomItemText(qsizetype index, int boxIndex)
{
    // As in openEditEditor, the index may change only when no editor is open.
    if (m_editors->raiseOpen())
        return;
    m_session.editItemIndex = index;
    m_editors->zoom(boxIndex);
}

void xyVote::cmd_Insert_Click()
{
    if (m_editors->raiseOpen())
        return;
    openInsertEditor();
    showRiskList();
    // The last row is selected whether or not an item was added. With 5 items rows() is 6, so last
    // is 5, the current cell goes to row 4 counted from 0, and currentListIndex becomes 4. An
    // empty list has last 0 and selects nothing.
    const int last = m_grid->rows() - 1;
    if (last > 0) {
        m_grid->setCurrentCell(last - 1, 0);
        m_grid->setTopRow(last);
        m_session.currentListIndex = last - 1;
    }
    if (m_grid->isVisible())
        m_grid->setFocus();
}

// Edits the item last clicked, not the grid's current row; the row test only makes sure that an
// item row is current.
void xyVote::list1menuEdit_Click()
{
    if (m_grid->row() < 1)
        return;
    openEditEditor(m_session.clickedItemIndex);
    // Tested after the editor has run, since the item count may be different by then.
    if (m_session.clickedItemIndex >= 0 && m_session.clickedItemIndex < m_process.items.size())
        m_session.currentListIndex = m_session.clickedItemIndex;
    showRiskList();
}

// Closing has three outcomes: back to the graph the list was opened from, back from full screen to
// the normal list in setup mode, or really closing the window.
void xyVote::cmd_close_Click()
{
    const int from = m_session.openedFromGraph;
    // Cleared before use, so the next Close does not return to the graph again.
    m_session.openedFromGraph = -1;
    if ((from == 0 || from == 1) && m_host) {
        // Hides instead of closing, so closeEvent does not run and nothing is saved or unloaded.
        hide();
        m_host->showGraphWindow(from);
        return;
    }
    const QString mode = m_host ? m_host->commandMode().toUpper() : QString();
    // The mode was turned to upper case, so "Setup" and "setup" match as well.
    if (mode == QLatin1String("SETUP") && m_close->text() == QLatin1String("&Cancel")) {
        ShowFullScreen(false);
        show();
        return;
    }
    // Set before close(), which runs closeEvent and with it closeSequence.
    m_session.closingRirare = true;
    close();
}

// False means that the window must stay open. The vote goes into the slide only after the save
// step, and the process path is read at that point.
bool xyVote::closeSequence()
{
    if (!m_files.saveBeforeClosing(m_host ? m_host->commandMode() : QString()))
        return false;
    if (m_host)
        m_host->insertVoteIntoSlide(m_process.processPath);
    return true;
}

void xyVote::closeEvent(QCloseEvent *event)
{
    if (!closeSequence()) {
        event->ignore();
        // Shown again in case the window was already hidden when the close was refused.
        show();
        return;
    }
    event->accept();
    // Comes last, after the save and the slide are done and the close is accepted.
    if (m_host)
        m_host->unload();
}

// Makes the clicked row current, then opens the row menu for the right button or handles the tick
// for the others. The session's indexes are set before the row is tested, so a click on the
// header, row 0, leaves both at -1.
void xyVote::gridMouseUp(Qt::MouseButton button, QPoint point)
{
    dismissInfoStrip();
    const int row = m_grid->rowAt(point);
    const int col = m_grid->colAt(point);
    if (row > 0)
        m_grid->setCurrentCell(row - 1, col);
    m_process.currentItemText = m_grid->textMatrix(row, 2);
    m_session.currentListIndex = row - 1;
    m_session.clickedItemIndex = row - 1;
    // Below this line row - 1 is a valid index into the items.
    if (row < 1 || row > m_process.items.size())
        return;
    if (button == Qt::RightButton) {
        m_process.graphAssessment = 1;
        popUpRowMenu(m_grid->mapToGlobal(point));
        return;
    }
    // The back colour of column 0 is the tick itself: a click there turns it on or off, and
    // mtxGraph counts ticked rows by the same colour.
    if (col == 0) {
        const bool marked = m_grid->cellBackColour(row, 0) == kMarkedColour;
        m_grid->setCellBackColour(row, 0, marked ? 0 : kMarkedColour);
    }
    const bool marked = m_grid->cellBackColour(row, 0) == kMarkedColour;
    RiskItem &item = m_process.items[row - 1];
    // Only a changed tick is written to the item. A click in column 2 of a ticked row therefore
    // keeps the choices made per assessment, where fill would set them all to one value.
    if (marked != item.selectedForVoting) {
        item.selectedForVoting = marked;
        item.voteOnAssessment.fill(marked);
    }
    m_grid->setCurrentCell(row - 1, col);
}

// Acts on the grid's current row, so the caller has to select the row first.
void xyVote::popUpRowMenu(QPoint at)
{
    setReorderList();
    updateCommands();
    const int row = m_grid->row();
    // The first item cannot move up and the last cannot move down; in a list of one item row 1 is
    // both, so both commands are off.
    action(QStringLiteral("list1MoveUp"))->setEnabled(row != 1);
    action(QStringLiteral("list1MoveDown"))->setEnabled(row != m_grid->rows() - 1);
    m_menus->rowMenu()->popup(at);
}

// Keeps the two flags that handleKey reads: while the title has the focus, keys belong to the text
// and not to the list.
void xyVote::titleFocusChanged(QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        m_titleHasFocus = true;
        m_deleteKeyEnabled = false;
    } else if (event->type() == QEvent::FocusOut) {
        m_titleHasFocus = false;
        m_deleteKeyEnabled = true;
        // Typed quote marks are stopped in handleKey, but pasted ones get this far and are
        // replaced when the field is left. setText does not emit textEdited, so the process's
        // title is set by hand.
        if (m_title->text().contains(QLatin1Char('"'))) {
            m_title->setText(m_title->text().replace(QLatin1Char('"'), QLatin1Char('\'')));
            m_process.listTitle = m_title->text();
        }
    }
}

// The title's focus flags are brought up to date before keys are looked at. Returning true keeps
// the event from the watched widget; other events pass on.
bool xyVote::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_title)
        titleFocusChanged(event);
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event), watched))
        return true;
    if (watched == m_grid && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Moving rows and the row menu act on the release of the key, and only for the grid.
        switch (listKeyRelease(key->key(), key->modifiers())) {
        case ListKeyCommand::MoveUp:
            moveItemUpDown(-1);
            return true;
        case ListKeyCommand::MoveDown:
            moveItemUpDown(1);
            return true;
        case ListKeyCommand::RowMenu: {
            const QRect cell = m_grid->visualItemRect(m_grid->currentItem());
            setReorderList();
            m_menus->rowMenu()->popup(m_grid->viewport()->mapToGlobal(cell.center()));
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Takes the keys that reach the window itself and not through the event filter.
void xyVote::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event, this))
        QWidget::keyPressEvent(event);
}

// True means that the key is used up. Both eventFilter and keyPressEvent rely on this to decide
// whether to pass it on.
bool xyVote::handleKey(QKeyEvent *event, QObject *target)
{
    if (event->text() == QLatin1String("\"")) {
        prompt().msgBox(QStringLiteral("You are not allowed to use quote marks \" in Rirare, please use ' instead"),
            Msg::OkOnly, kRirareTitle);
        // In a text field the quote mark is replaced by a single one at the caret and the title is
        // stored; with another target there is just the message.
        if (auto *line = qobject_cast<QLineEdit *>(target)) {
            line->insert(QStringLiteral("'"));
            m_process.listTitle = line->text();
        }
        return true;
    }
    // After the quote test, so that quote marks are caught in the title as well, and before the
    // commands, so that typing there cannot insert or remove items.
    if (m_titleHasFocus)
        return false;
    switch (listKeyPress(event->key(), event->modifiers(), event->isAutoRepeat(), m_deleteKeyEnabled)) {
    case ListKeyCommand::None:
        return false;
    case ListKeyCommand::AutoStart:
        // click() does nothing on a disabled button, so the key follows the button's state. The
        // insert and remove keys work the same way.
        m_autoStart->click();
        break;
    case ListKeyCommand::Insert:
        m_insert->click();
        break;
    case ListKeyCommand::Remove:
        m_remove->click();
        break;
    case ListKeyCommand::MultipleDelete:
        multipleDelete();
        break;
    case ListKeyCommand::Preferences:
        action(QStringLiteral("xyVoteRunningOrder"))->trigger();
        break;
    // A command without a case here does nothing on the press, but the press still counts as used
    // up.
    default:
        break;
    }
    return true;
}

void xyVote::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The event comes both when the window gains and when it loses activation; only the gain goes
    // on.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    if (m_process.backgroundGradient == 1)
        Timer1_Timer();
    // The index counts from 0 and the row from 1: with item 3 edited last, row 4 is already right
    // and nothing is done.
    if (m_grid->row() != m_session.editItemIndex + 1)
        gotFocus();
}

// With both graphs closed, the last edited item becomes current. With one open, that graph is
// brought up again, unless the list was opened from it, as the graph would then take the list's
// place at once. The numbers 1 and 0 stand for the Rirare and the average graph, and the Rirare
// graph is tried first.
void xyVote::gotFocus()
{
    if (m_workshop->windows.rirareGraphClosed && m_workshop->windows.averageGraphClosed) {
        dismissInfoStrip();
        const qsizetype edited = m_session.editItemIndex;
        // The column is -1 when no cell is current, so 0 is the least used.
        if (edited >= 0 && edited < m_process.items.size())
            m_grid->setCurrentCell(int(edited), std::max(m_grid->col(), 0));
    } else if (m_host) {
        if (!m_workshop->windows.rirareGraphClosed && m_session.openedFromGraph != 1)
            m_host->showGraphWindow(1);
        else if (!m_workshop->windows.averageGraphClosed && m_session.openedFromGraph != 0)
            m_host->showGraphWindow(0);
    }
}

QString xyVote::caption() const
{
    return windowTitle();
}

void xyVote::setCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void xyVote::showList(bool alphabetic)
{
    if (alphabetic)
        listReorderAlpha_Click();
    else
        showRiskList();
}

// Clearing alone keeps the rows; with rowsToo just the header row is left.
void xyVote::clearList(bool rowsToo)
{
    m_grid->clearItemRows();
    if (rowsToo)
        m_grid->setRows(1);
}

// Call this when the process has other contents, as the title field does not follow it. setText
// does not emit textEdited, so nothing is written back.
void xyVote::processReplaced()
{
    m_title->setText(m_process.listTitle);
}

QString xyVote::templateFolder() const
{
    return m_files.templateFolder();
}

QString xyVote::defaultTemplateFile() const
{
    return m_files.defaultTemplateFile();
}

void xyVote::markProcessSaved()
{
    m_files.markSaved();
}

bool xyVote::processChanged() const
{
    return m_files.changed();
}

void xyVote::importMenu_Click()
{
    m_files.importItems();
}

void xyVote::openMenu_Click()
{
    m_files.open();
}

void xyVote::saveMenu_Click()
{
    m_files.save();
}

void xyVote::saveAsMenu_Click()
{
    m_files.saveAs();
}

void xyVote::saveTemplateAsMenu_Click()
{
    m_files.saveTemplateAs();
}

void xyVote::loadTemplateMenu_Click(const QString &wizardTemplate)
{
    m_files.loadTemplate(wizardTemplate);
}

void xyVote::defaultSetTemplateMenu_Click()
{
    m_files.setDefaultTemplate();
}

void xyVote::defaultClearTemplateMenu_Click()
{
    m_files.clearDefaultTemplate();
}

void xyVote::itemPasteText_Click()
{
    m_clipboard->paste();
}

void xyVote::copyItemList(bool selectedOnly)
{
    // The identifier and score choices are read from the menus at the time of the copy.
    m_clipboard->copyList(selectedOnly, m_menus->copyWithIdentifier(), m_menus->copyWithScore());
}

void xyVote::copyEntireScreen_Click()
{
    m_clipboard->copyScreen();
}

bool xyVote::editorOpen() const
{
    return m_editors->isOpen();
}

QMenu *xyVote::xyVotePopupMenu()
{
    return m_menus->assessmentMenu();
}

QMenu *xyVote::xyvoteGraphMenu()
{
    return m_menus->graphMenu();
}

// Opens what fits the assessment's kind; a kind without a branch does nothing. The numbering
// differs by form: index 2 gives the average graph assessment 3, while the balance form gets
// assessmentIndex 2, with graphAssessment 3 in both cases.
void xyVote::showAssessmentResult(int index)
{
    if (m_process.items.isEmpty()) {
        prompt().msgBox(QStringLiteral("Nothing in list to show"), Msg::OkOnly | Msg::Information, kMatrixTitle);
        return;
    }
    // Index 9 lies past the nine screens, so it is treated as a Scale without reading the array.
    const VoteKind kind = index == 9 ? VoteKind::Scale : m_process.screens[size_t(index)].voteKind;
    if (kind == VoteKind::Scale) {
        m_process.graphAssessment = qint16(index + 1);
        formRegistry().open(Form::AverageGraph, this, {{QStringLiteral("assessment"), index + 1}});
    } else if (kind == VoteKind::Sifter) {
        prompt().msgBox(QStringLiteral("Will display sifter"), Msg::OkOnly, kRirareTitle);
    } else if (kind == VoteKind::Balance) {
        m_process.graphAssessment = qint16(index + 1);
        formRegistry().open(Form::Balance, this, {{QStringLiteral("assessmentIndex"), index}});
    }
}

// Needs at least one ticked row. Counting makes each row current in turn, so afterwards the last
// row is the current one.
void xyVote::cmd_mtxGraph_Click()
{
    int marked = 0;
    for (int r = 1; r < m_grid->rows(); ++r) {
        m_grid->setCurrentCell(r - 1, 0);
        if (m_grid->cellBackColour(r, 0) == kMarkedColour)
            ++marked;
    }
    if (marked == 0) {
        prompt().msgBox(QStringLiteral("Please select at least one item before showing graph"),
            Msg::OkOnly | Msg::Information, kMatrixTitle);
        return;
    }
    // The automatic settings are copied to the shown ones before the form opens, so what was shown
    // before is overwritten each time.
    m_process.overlaysShown = m_process.overlaysAuto;
    m_process.cofIShown[0] = m_process.cofIAuto[0];
    m_process.boundariesShown = m_process.boundariesAuto;
    openModalForm(Form::ShownPairs, this);
}

void xyVote::cmd_Sifter_Click()
{
    m_session.clickedItemIndex = 0;
    // If the sifter cannot be opened the list stays as it is, though the clicked index is already
    // 0.
    if (!formRegistry().open(Form::Sifter, this, {{QStringLiteral("currentSelected"), 0}}))
        return;
    // Waits for the sifter to close before the refill, so the grid shows the items as the sifter
    // left them. If no such window is visible, the refill follows at once.
    waitWhileShown(kSifterWindowName);
    showRiskList();
    show();
    if (m_host)
        m_host->showCover(false);
}

}  // namespace tallix::rirare
