/*
 * Runs the results window from loading to closing. OpenResultsTable creates it and calls
 * Form_Load, which finds the votes in the active presentation; loadFromVotes then builds the grids
 * in m_tables, copies them into the table widgets and swaps the waiting picture for the tabs.
 * Group columns are added to or removed from m_tables.full first and the widget is refilled from
 * it, so the Excel export, which reads m_tables, contains what is on screen. The ways out meet in
 * end(), which tells the host once that the quiz window is done.
 */
#include "quiz/resultstable/frmResultsTable.h"

#include "common/ErrorReport.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "formats/GroupFile.h"
#include "platform/ppt/PptApplication.h"
#include "platform/workbook/Workbook.h"
#include "quiz/resultstable/ResultsWorkbook.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <QStyle>

#include <algorithm>

namespace tallix::results {

namespace {
const QString kTitle = QStringLiteral("Results Table");
const QString kNoGroups = QStringLiteral("List of Groups");
constexpr double kTwips = 15.0;

// Sizes are written in twips, 15 to a pixel at 96 dpi, and fractions are cut off: 1815 gives 121,
// and 950 gives 63 rather than 63.3.
int px(int twips)
{
    return int(twips / kTwips);
}

// A read-only table without Qt's own headers, because row 0 and the first columns of the results
// grids already carry the headings.
QTableWidget *makeGrid(const char *name, QWidget *parent)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the next control (the group choice among them); arrows move in the grid.
    grid->setTabKeyNavigation(false);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    return grid;
}

// The button starts hidden and appears with the tables in showTables.
QPushButton *makeButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->hide();
    return button;
}

void reportError(const QString &procedure, const QString &description)
{
    clsError report;
    ErrInfo info;
    info.description = description;
    report.StoreErrInfo(info);
    report.StoreAppInfo(QStringLiteral("frmResultsTable"), procedure, QString(), QString(), true);
    report.Show();
}
}  // namespace

// Builds all the controls but loads nothing; tabs, menu and buttons stay hidden until showTables.
// Form_Load has to be called afterwards to fill the window.
frmResultsTable::frmResultsTable(ResultsHost host, QWidget *parent)
    : QWidget(parent)
    , m_host(std::move(host))
{
    setObjectName(QStringLiteral("frmResultsTable"));
    setWindowTitle(QStringLiteral("Results Tables"));
    m_menu = new QMenuBar(this);
    QMenu *file = m_menu->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    m_menu->hide();
    m_tabView = new QTabWidget(this);
    m_tabView->setObjectName(QStringLiteral("tabView"));
    // These two have no parent yet; addTab below hands them to the tab widget, which then owns and
    // deletes them.
    m_keypads = makeGrid("grdKeypadResults", nullptr);
    m_questions = makeGrid("grdQuestionResults", nullptr);
    auto *textTab = new QWidget;
    m_full = makeGrid("grdQuestionFull", textTab);
    m_full->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_full, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // columnAt gives -1 beside the columns, which the test also turns away. Columns 0 to 3
        // belong to the table itself; group columns are appended from 4 on.
        const int column = m_full->columnAt(pos.x());
        if (column >= 4)
            removeGroupColumn(column);
    });
    m_groups = new QComboBox(textTab);
    m_groups->setObjectName(QStringLiteral("Combo_Groups"));
    m_groups->setPlaceholderText(kNoGroups);
    m_groups->setMinimumWidth(px(1815));
    m_addGroup = new QPushButton(QStringLiteral("Add Group"), textTab);
    m_addGroup->setObjectName(QStringLiteral("cmd_AddGroup"));
    // Stays disabled until GetGroups finds a group file.
    m_addGroup->setEnabled(false);
    connect(m_addGroup, &QPushButton::clicked, this, &frmResultsTable::cmd_AddGroup_Click);
    auto *groupRow = new QHBoxLayout;
    groupRow->addStretch();
    groupRow->addWidget(m_groups);
    groupRow->addWidget(m_addGroup);
    auto *textLayout = new QVBoxLayout(textTab);
    textLayout->addLayout(groupRow);
    textLayout->addWidget(m_full, 1);
    m_tabView->addTab(m_keypads, QStringLiteral("Individual Results"));
    m_tabView->addTab(m_questions, QStringLiteral("Results by Question"));
    m_tabView->addTab(textTab, QStringLiteral("Results with Text"));
    m_tabView->hide();

    m_export = makeButton("cmdExportToExcel", QStringLiteral("&Export To Excel"), this);
    m_insert = makeButton("cmdInsertCharts", QStringLiteral("&Insert Graphs in Show"), this);
    m_exit = makeButton("cmdExit", QStringLiteral("E&xit"), this);
    connect(m_export, &QPushButton::clicked, this, &frmResultsTable::cmdExportToExcel_Click);
    connect(m_insert, &QPushButton::clicked, this, &frmResultsTable::cmdInsertCharts_Click);
    connect(m_exit, &QPushButton::clicked, this, &frmResultsTable::cmdExit_Click);
    // The menu entries click the buttons instead of calling the handlers, so both ways run the
    // same code, and a disabled button also blocks its menu entry and shortcut.
    QAction *exportAction = file->addAction(QStringLiteral("&Export to Excel"), m_export, &QPushButton::click);
    exportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    QAction *insertAction = file->addAction(QStringLiteral("&Insert Graphs in Show"), m_insert, &QPushButton::click);
    insertAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    file->addSeparator();
    QAction *exitAction = file->addAction(QStringLiteral("E&xit"), m_exit, &QPushButton::click);
    exitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("imgLoading"));
    m_picture->setMinimumSize(px(4410), px(2145));
    m_loading = new QLabel(QStringLiteral("Please Wait...."), this);
    m_loading->setObjectName(QStringLiteral("lblLoading"));
    m_loading->setFont(QFont(QStringLiteral("MS Sans Serif"), 24));

    // The buttons in a row of their own over the tabs; while the tables are built, or the
    // workbook is, the picture and the words in their place.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {m_export, m_insert, m_exit})
        buttons->addWidget(b);
    auto *outer = new QVBoxLayout(this);
    outer->setMenuBar(m_menu);
    outer->addLayout(buttons);
    outer->addWidget(m_tabView, 1);
    outer->addWidget(m_picture, 1, Qt::AlignHCenter | Qt::AlignBottom);
    outer->addWidget(m_loading, 1, Qt::AlignHCenter | Qt::AlignTop);
    // 784 by 529 pixels, or larger where the layout asks for more.
    resize(QSize(px(11760), px(7935)).expandedTo(sizeHint()));
    m_shutdown = new QTimer(this);
    m_shutdown->setObjectName(QStringLiteral("tmr_Shutdown"));
    m_shutdown->setInterval(500);
    // Fires once: the timer stops itself before closing the window.
    connect(m_shutdown, &QTimer::timeout, this, [this] {
        m_shutdown->stop();
        end();
    });
    m_pleaseWait = new QTimer(this);
    m_pleaseWait->setObjectName(QStringLiteral("tmrPleaseWait"));
    m_pleaseWait->setInterval(800);
    connect(m_pleaseWait, &QTimer::timeout, this, [this] {
        // The export starts the count at 0, so the first seven ticks each add a dot and the eighth
        // puts back the plain text. The count then goes on from 1, which makes each later round
        // six dots long.
        if (m_pleaseWaitCount < 7) {
            m_loading->setText(m_loading->text() + QLatin1Char('.'));
        } else {
            m_loading->setText(QStringLiteral("Building Excel Workbook"));
            m_pleaseWaitCount = 0;
        }
        ++m_pleaseWaitCount;
    });
}

void frmResultsTable::progress(const QString &text)
{
    m_loading->setText(text);
    // The loading work blocks the event loop, so the label is painted only if events are handled
    // here. User input is left out, so that no click or key can start another action in the middle
    // of the work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Buttons, the close event, the shutdown timer and failed loads may each arrive here, some of them
// one after the other. m_ended lets only the first call through, so endQuiz runs once. The window
// is hidden, not deleted.
void frmResultsTable::end()
{
    if (m_ended)
        return;
    m_ended = true;
    QApplication::restoreOverrideCursor();
    hide();
    if (m_host.endQuiz)
        m_host.endQuiz();
}

void frmResultsTable::Form_Load()
{
    if (m_host.positionOverPowerPoint)
        m_host.positionOverPowerPoint(this);
    else
        show();
    // Checked before PowerPoint is contacted, since without recorded votes there is nothing to
    // look up.
    if (!fileExists(joinPath(m_host.presentationFolder, QStringLiteral("votes.rec")))) {
        prompt().msgBox(QStringLiteral("There are no votes for this meeting (votes.rec does not exist)"),
            Msg::OkOnly, kTitle);
        end();
        return;
    }
    setEnabled(false);
    // Form_Load leaves the window disabled and the wait cursor on; showTables undoes both on
    // success, and end() restores the cursor on the early ways out.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ppt::Presentation presentation = ppt::Application::attach().ActivePresentation();
    // A presentation that was never saved has an empty path in PowerPoint; the window then closes
    // without a message.
    if (presentation.Path().isEmpty()) {
        end();
        return;
    }
    m_loading->setText(QStringLiteral("Checking for voting slides"));
    const QList<TableVote> votes = FindQuizVotesInShow(
        presentation, m_host.presentationFolder, [this](const QString &text) { progress(text); });
    loadFromVotes(votes);
}

void frmResultsTable::failLoad(const QString &what)
{
    reportError(QStringLiteral("Form_Load"), what);
    end();
}

// Carries on from the list of votes to the visible tables. It either ends in showTables or closes
// the window, at once or through the shutdown timer.
void frmResultsTable::loadFromVotes(const QList<TableVote> &votes)
{
    setEnabled(false);
    m_votes = votes;
    if (votes.isEmpty()) {
        // The window and cursor are given back before the message, so the user does not face a
        // wait cursor while answering it.
        setEnabled(true);
        QApplication::restoreOverrideCursor();
        prompt().msgBox(QStringLiteral("No voting slides in presentation"), Msg::Information, kTitle);
        end();
        return;
    }
    // Covers reading names and votes, building the grids and filling the widgets: a standard
    // exception from any of these is reported and closes the window, so half-filled tables are not
    // shown.
    try {
        ResultsInput input;
        input.votes = votes;
        progress(QStringLiteral("Assigning names"));
        if (m_host.getNames)
            input.names = m_host.getNames();
        const quiz::LatestRuns runs
            = quiz::LatestRuns::load(joinPath(m_host.presentationFolder, QStringLiteral("votes.rec")));
        // The lambda holds runs by reference. That works because BuildResultsTables is called
        // while runs is still in scope; the function must not be kept for use after this block.
        input.responses = [&runs](const QString &name) { return runs.field4(name); };
        input.progress = [this](const QString &text) { progress(text); };
        const BuildOutcome outcome = BuildResultsTables(input, m_tables);
        if (outcome == BuildOutcome::NoVotingSlides) {
            setEnabled(true);
            QApplication::restoreOverrideCursor();
            prompt().msgBox(QStringLiteral("No voting slides in presentation"), Msg::Information, kTitle);
            end();
            return;
        }
        if (outcome == BuildOutcome::NoData) {
            prompt().msgBox(QStringLiteral("Voting data could not be found for tallix professional\r\n\r\n"
                                           "If you have matrix exercises:\r\n"
                                           "Please go to that slide and edit the slide to extrtact data"),
                Msg::Information, kTitle);
            // Closing is left to the timer, half a second after the message has been answered.
            m_shutdown->start();
            return;
        }
        fillWidget(m_keypads, m_tables.keypads);
        fillWidget(m_questions, m_tables.questions);
        fillWidget(m_full, m_tables.full);
        GetGroups();
    } catch (const std::exception &e) {
        failLoad(QString::fromLocal8Bit(e.what()));
        return;
    }
    showTables();
}

void frmResultsTable::fillWidget(QTableWidget *table, const Grid &grid)
{
    // Painting is held back until the cells, widths and heights are all in place, and switched on
    // again at the end.
    table->setUpdatesEnabled(false);
    table->clear();
    table->setRowCount(grid.rowCount());
    table->setColumnCount(grid.columnCount());
    const QColor buttonFace = palette().color(QPalette::Button);
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.columnCount(); ++c) {
            const GridCell &cell = grid.at(r, c);
            // Blank cells without a mark get no item, so later code has to expect a null item; the
            // width loop below skips them. A marked cell gets one even when its text is empty, to
            // carry the colour.
            if (cell.text.isEmpty() && cell.mark == CellMark::None)
                continue;
            auto *item = new QTableWidgetItem(cell.text);
            if (r == 0)
                item->setFont([] { QFont f; f.setBold(true); return f; }());
            if (cell.mark == CellMark::Correct)
                item->setBackground(QColor(0, 255, 0));
            else if (cell.mark == CellMark::OutOfRange)
                item->setBackground(buttonFace);
            if (cell.blue)
                item->setForeground(QColor(0, 0, 255));
            // Names and, in the text table, the answers' texts read from the left.
            const bool leftText = table != m_keypads && (c == 0 || (table == m_full && c == 1));
            item->setTextAlignment(leftText ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            table->setItem(r, c, item);
        }
    }
    if (table == m_keypads) {
        table->setRowHeight(0, px(480));
        // With names placed, the first column has to hold a name rather than a keypad number: 114
        // pixels instead of 53.
        table->setColumnWidth(0, m_tables.namesPlaced ? px(1720) : px(800));
        table->setColumnWidth(1, px(800));
        table->setColumnWidth(2, px(950));
    } else if (table == m_questions) {
        table->setColumnWidth(0, px(3000));
        for (int c = 1; c < grid.columnCount(); ++c)
            table->setColumnWidth(c, px(600));
    } else {
        table->setColumnWidth(0, px(3000));
        table->setColumnWidth(1, px(3000));
    }
    // Each column at least as wide as the longest word of its heading (the heading wraps
    // between words) and, in the figures' tables, as its widest figure.
    QFont bold = table->font();
    bold.setBold(true);
    const QFontMetrics headingMetrics(bold);
    const QFontMetrics cellMetrics(table->font());
    // Room for the cell padding at both sides, plus 8 pixels to spare.
    const int margin = 2 * table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 8;
    for (int c = 0; c < table->columnCount(); ++c) {
        int need = 0;
        for (int r = 0; r < table->rowCount(); ++r) {
            const QTableWidgetItem *item = table->item(r, c);
            if (!item)
                continue;
            // In a heading of "Results by Question" only the widest single word counts, since the
            // rest wraps. Figures count in full up to 300 pixels, so one long entry cannot stretch
            // its column without limit. The text table's body is left out because its long texts
            // are meant to wrap.
            if (r == 0) {
                for (const QString &word : item->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    need = std::max(need, headingMetrics.horizontalAdvance(word));
            } else if (table != m_full) {
                need = std::max(need, std::min(cellMetrics.horizontalAdvance(item->text()), px(4500)));
            }
        }
        // Columns are only widened here; the widths set above act as a minimum.
        if (table->columnWidth(c) < need + margin)
            table->setColumnWidth(c, need + margin);
    }
    table->setWordWrap(true);
    // The text table's heading row holds only the names of group columns: without one it would
    // stand as an empty first row.
    if (table == m_full && grid.rowCount() > 0) {
        bool named = false;
        for (int c = 0; c < grid.columnCount(); ++c)
            named = named || !grid.text(0, c).isEmpty();
        table->setRowHidden(0, !named);
    }
    // Done after the widths are final, because they decide how the heading wraps. The row may grow
    // to fit but does not fall below its earlier height, 32 pixels in the keypad table.
    if (table->rowCount() > 0) {
        const int least = table->rowHeight(0);
        table->resizeRowToContents(0);
        table->setRowHeight(0, std::max(least, table->rowHeight(0)));
    }
    table->setUpdatesEnabled(true);
}

// Puts the tables, buttons and menu in place of the waiting picture and text, with the first tab
// in front, and makes the window usable again. It serves the first load and also the return from a
// failed save.
void frmResultsTable::showTables()
{
    m_tabView->setCurrentIndex(0);
    m_tabView->show();
    m_tabView->raise();
    for (QPushButton *b : {m_export, m_insert, m_exit}) {
        b->show();
        b->raise();
    }
    m_picture->hide();
    m_loading->hide();
    m_menu->show();
    setEnabled(true);
    QApplication::restoreOverrideCursor();
}

// Lists the group files of the presentation folder by name without the extension. The list is not
// cleared first, so a second call would enter each group twice.
void frmResultsTable::GetGroups()
{
    const QDir folder(m_host.presentationFolder);
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        // The last dot counts, so "team.a.grp" gives "team.a". A file called just ".grp" has no
        // name and is passed over, and the extension must be in lower case.
        if (dot > 0 && name.mid(dot + 1) == QLatin1String("grp")) {
            m_groups->addItem(name.left(dot));
            m_addGroup->setEnabled(true);
        }
    }
    // A combo box selects its first entry by itself; -1 takes that back, so the placeholder shows
    // and the user has to choose.
    m_groups->setCurrentIndex(-1);
}

void frmResultsTable::cmd_AddGroup_Click()
{
    // Only an entry of the list names a group file.
    const int index = m_groups->currentIndex();
    if (index < 0)
        return;
    const QString name = m_groups->itemText(index);
    // The name is checked before a path is made from it, and a refused name ends in the same
    // message as a file that cannot be read.
    const std::optional<formats::KeypadGroup> group = isBareFileName(name + QStringLiteral(".grp"))
        ? formats::ReadGroupFile(formats::GroupFilePath(m_host.presentationFolder, name))
        : std::nullopt;
    if (!group) {
        prompt().msgBox(QStringLiteral("Unable to load group information"), Msg::OkOnly,
            QStringLiteral("Group data error"));
        return;
    }
    const QStringList column = GroupColumn(m_tables, name, group->VoteFile, group->AnswerValue);
    Grid &full = m_tables.full;
    // With 4 columns the count becomes 5 and the texts go into column 4, the first one
    // removeGroupColumn accepts. value(r) gives an empty text where the group column is shorter
    // than the table.
    full.setColumnCount(full.columnCount() + 1);
    for (int r = 0; r < full.rowCount(); ++r)
        full.setText(r, full.columnCount() - 1, column.value(r));
    fillWidget(m_full, full);
    if (column.value(1) == QLatin1String("No members in group"))
        return;  // the group stays in the list
    m_groups->removeItem(index);
    m_groups->setCurrentIndex(-1);
    if (m_groups->count() == 0) {
        // Each group has been used, so there is nothing left to choose; removing a column switches
        // both controls on again.
        m_groups->setEnabled(false);
        m_addGroup->setEnabled(false);
    }
}

void frmResultsTable::removeGroupColumn(int column)
{
    Grid &full = m_tables.full;
    if (column < 4 || column >= full.columnCount())
        return;
    // Read before the column goes, because the heading is the only place here that keeps the
    // group's name; it is needed for the question and for the list.
    const QString name = full.text(0, column);
    if (prompt().msgBox(QStringLiteral("Remove ") + name, Msg::Question | Msg::YesNo,
            QStringLiteral("Delete Column"))
        != MsgResult::Yes)
        return;
    m_groups->addItem(name);
    m_groups->setCurrentIndex(-1);
    full.removeColumn(column);
    fillWidget(m_full, full);
    // Adding the last group may have disabled both controls, and now there is an entry to choose
    // again.
    m_groups->setEnabled(true);
    m_addGroup->setEnabled(true);
}

void frmResultsTable::cmdExportToExcel_Click()
{
    QString path;
    // Repeats until a usable path is chosen. A wrong extension or a No to overwriting asks again
    // with a freshly made name; cancelling either dialog leaves the tables as they are.
    for (;;) {
        FileDialogOptions options;
        options.filter = QStringLiteral("Microsoft Office Excel Workbook (*.xls)|*.xls");
        options.defaultExt = QStringLiteral("xls");
        options.fileName = ProposedResultsWorkbookName(m_host.presentationFolder, m_host.now());
        options.folder = m_host.presentationFolder;
        const std::optional<QString> chosen = prompt().saveFileName(options);
        if (!chosen) {
            setEnabled(true);
            return;
        }
        path = *chosen;
        // Exactly ".xls" in any case is accepted: "a.XLS" passes, while "a.xlsx" ends in "xlsx"
        // and is refused.
        const QString ending = path.right(4);
        if (ending.toUpper() != QLatin1String(".XLS")) {
            prompt().msgBox(QStringLiteral("The extension \"") + ending
                    + QStringLiteral("\" is not a valid Excel file extension"),
                Msg::OkOnly | Msg::Information, QStringLiteral("Invalid File Type"));
            continue;
        }
        if (!fileExists(path))
            break;
        const MsgResult answer = prompt().msgBox(
            path + QStringLiteral(" already exists.\r\n\r\nDo you want to overwrite this file?"),
            Msg::YesNoCancel | Msg::Question, QStringLiteral("Confirm File Replace"));
        if (answer == MsgResult::No)
            continue;
        if (answer != MsgResult::Yes) {
            setEnabled(true);
            return;
        }
        // The old file stays until the new one is saved over it; one that may not be replaced
        // is refused now.
        if (isReadOnly(path) || !QFileInfo(folderOf(path)).isWritable()) {
            prompt().msgBox(QStringLiteral("Cannot overwrite file - Permission denied."),
                Msg::OkOnly | Msg::Exclamation, QStringLiteral("File Access Error"));
            return;
        }
        break;
    }

    m_loading->setText(QStringLiteral("Building Excel Workbook"));
    m_picture->show();
    m_loading->show();
    m_pleaseWaitCount = 0;
    m_pleaseWait->start();
    m_tabView->hide();
    for (QPushButton *b : {m_export, m_insert, m_exit})
        b->hide();
    m_menu->hide();
    // Lets the waiting picture and text be painted before the build, which keeps this thread busy
    // until it is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // Built from m_tables and not from the widgets, so group columns added by the user are
    // included.
    const std::unique_ptr<workbook::Workbook> book = BuildResultsWorkbook(m_tables);
    const bool saved = book->SaveAs(path);
    m_pleaseWait->stop();
    QApplication::restoreOverrideCursor();
    if (!saved) {
        prompt().msgBox(QStringLiteral("The workbook could not be saved:\r\n") + book->LastError(),
            Msg::OkOnly | Msg::Exclamation, QStringLiteral("File Access Error"));
        // A failed save brings the tables back, so the user can try another name; only a
        // successful one closes the window.
        showTables();
        return;
    }
    if (m_host.openWorkbook)
        m_host.openWorkbook(path);
    end();
}

void frmResultsTable::cmdInsertCharts_Click()
{
    // The host does the inserting; this window only passes the command on and closes.
    if (m_host.sendCommand)
        m_host.sendCommand(QStringLiteral("InsertCharts"));
    end();
}

void frmResultsTable::cmdExit_Click()
{
    end();
}

// Closing the window by its frame goes through end() as well, so the host is told in the same way
// as with the Exit button.
void frmResultsTable::closeEvent(QCloseEvent *event)
{
    event->accept();
    end();
}

void OpenResultsTable(const ResultsHost &host)
{
    ResultsHost withDefaults = host;
    // A host that sets no opener gets the desktop's default program for the saved file.
    if (!withDefaults.openWorkbook)
        withDefaults.openWorkbook = [](const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    auto *window = new frmResultsTable(withDefaults);
    // Closing must not delete the object, because Form_Load can end the window while it is still
    // running in it.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->Form_Load();
}

}  // namespace tallix::results
