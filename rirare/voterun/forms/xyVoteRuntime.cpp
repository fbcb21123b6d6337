#include "rirare/voterun/forms/xyVoteRuntime.h"

#include "common/Csv.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "common/Trace.h"
#include "common/VoteStatus.h"
#include "common/forms/CellGrid.h"
#include "common/forms/PowerPointWindows.h"
#include "platform/sound/MediaPlayer.h"
#include "platform/system/Paths.h"
#include "platform/system/Wait.h"
#include "rirare/designer/ScreenDesign.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/Statistics.h"
#include "rirare/results/VoteArea.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/results/forms/GraphWaits.h"
#include "rirare/results/forms/Painting.h"
#include "rirare/specialvotes/forms/CursorRules.h"
#include "rirare/specialvotes/forms/PictureCapture.h"
#include "rirare/specialvotes/forms/formHelp.h"
#include "rirare/specialvotes/forms/keypadsNotVoted.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/forms/StoredColour.h"
#include "rirare/voterun/MatrixVoteRecord.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/RunServices.h"
#include "rirare/voterun/VoteCapture.h"
#include "rirare/voterun/VoteSettings.h"
#include "rirare/voterun/forms/ResultsTable.h"
#include "rirare/voterun/forms/chainpollPopup.h"
#include "rirare/voterun/forms/comms.h"
#include "rirare/voterun/forms/vcast.h"
#include "rirare/voterun/forms/xyVoteListCheck.h"
#include "rirare/voterun/forms/xyVoteQuitOptions.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace tallix::rirare {
namespace {

constexpr int kPassMs = 500;  // the not-voted check while a vote waits
constexpr int kEndSoundMs = 15000;
constexpr int kShowWatchMs = 10000;  // the slide show's watch in a show run
const QString kKeyboard = QStringLiteral("KBOARD");
const QString &kVoteFinished = result_word::VoteFinished;

// The keys that end a vote, or the result display of one, and go on.
bool isOnwardKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_N:
        return true;
    default:
        return false;
    }
}

// The label's text in a stored colour.
void setTextColour(QLabel *label, qint32 colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colourOf(colour));
    label->setPalette(palette);
}

}  // namespace

xyVoteRuntime::xyVoteRuntime(Workshop &workshop, VoteRun &run, RunContext context, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_workshop(workshop)
    , m_process(workshop.process)
    , m_vote(workshop.vote)
    , m_run(run)
    , m_context(std::move(context))
    , m_driver(workshop, run, logPathOf(workshop.process.processPath))
    , m_screen(this)
    , m_title(new QLabel(this))
    , m_average(new QLabel(this))
    , m_chart(new QLabel(this))
    , m_results(new QFrame(this))
    , m_grid(new forms::CellGrid(m_results))
    , m_resultsClose(new QPushButton(QStringLiteral("&Close Results"), m_results))
    , m_list(new QListWidget(this))
    , m_cancel(new QPushButton(QStringLiteral("&Cancel"), this))
    , m_return(new QPushButton(QStringLiteral("&Return"), this))
    , m_passTimer(new QTimer(this))
    , m_showWatch(new QTimer(this))
    , m_statusWatch(new QFileSystemWatcher(this))
{
    setObjectName(QStringLiteral("xyVoteRuntime"));
    setWindowTitle(kMatrixTitle);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_title->setObjectName(QStringLiteral("xyVoteTitle"));
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_title->hide();
    m_average->setObjectName(QStringLiteral("labelAverageScore"));
    QFont averageFont(QStringLiteral("Arial"), 12);
    averageFont.setBold(true);
    m_average->setFont(averageFont);
    m_average->hide();
    m_chart->setObjectName(QStringLiteral("img_chart"));
    m_chart->hide();

    m_results->setObjectName(QStringLiteral("fra_results"));
    m_results->setFrameShape(QFrame::Box);
    m_results->setAutoFillBackground(true);
    m_grid->setObjectName(QStringLiteral("grd_ResultsTable"));
    m_resultsClose->setObjectName(QStringLiteral("cmd_ResultsClose"));
    m_revote[0] = new QPushButton(QStringLiteral("Revote &On"), m_results);
    m_revote[1] = new QPushButton(QStringLiteral("Revote &From"), m_results);
    m_revote[0]->setObjectName(QStringLiteral("cmd_Revote_0"));
    m_revote[1]->setObjectName(QStringLiteral("cmd_Revote_1"));
    m_itemEditor = new QPushButton(QStringLiteral("Item &Editor"), m_results);
    m_itemEditor->setObjectName(QStringLiteral("cmd_ResultsShowItemEditor"));
    auto *resultsLayout = new QVBoxLayout(m_results);
    resultsLayout->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_revote[0]);
    buttons->addWidget(m_revote[1]);
    buttons->addStretch();
    buttons->addWidget(m_itemEditor);
    buttons->addWidget(m_resultsClose);
    resultsLayout->addLayout(buttons);
    m_results->hide();
    connect(m_resultsClose, &QPushButton::clicked, m_results, &QWidget::hide);
    connect(m_revote[0], &QPushButton::clicked, this, [this] { showRevoteMenu(0); });
    connect(m_revote[1], &QPushButton::clicked, this, [this] { showRevoteMenu(1); });
    connect(m_itemEditor, &QPushButton::clicked, this, [this] {
        m_run.editItemIndex = m_run.voteItem;
        forms::ShowMouseCursor();
        if (m_context.openItemEditor)
            m_context.openItemEditor(m_run.voteItem);
    });
    m_itemEditor->setVisible(bool(m_context.openItemEditor));

    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setToolTip(QStringLiteral("Click the item, then right click to edit. Double click to select/deselect for voting"));
    m_list->hide();
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *entry) {
        const int row = m_list->row(entry);
        if (m_run.voteItem == -1 || row < 0 || row >= m_process.items.size())
            return;
        RiskItem &item = m_process.items[row];
        const bool ticked = entry->checkState() == Qt::Checked;
        if (ticked == item.selectedForVoting)
            return;
        item.selectedForVoting = ticked;
        item.voteOnAssessment.fill(ticked);
    });
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &at) { showListMenu(m_list->viewport()->mapToGlobal(at)); });
    m_list->installEventFilter(this);
    // A right click on the window offers the Preferences.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const std::unique_ptr<QMenu> menu(windowMenu());
        if (!menu)
            return;
        if (openedMenu)
            QTimer::singleShot(0, menu.get(), [this, &menu] { openedMenu(menu.get()); });
        menu->exec(mapToGlobal(at));
    });
    m_cancel->setObjectName(QStringLiteral("CommandCancel"));
    m_cancel->hide();
    connect(m_cancel, &QPushButton::clicked, this, &xyVoteRuntime::CommandCancel_Click);
    m_return->setObjectName(QStringLiteral("Cmd_Return"));
    m_return->hide();
    connect(m_return, &QPushButton::clicked, this, &xyVoteRuntime::Cmd_Return_Click);

    m_showWatch->setObjectName(QStringLiteral("Tmr_AppOpen"));
    m_showWatch->setInterval(kShowWatchMs);
    connect(m_showWatch, &QTimer::timeout, this, &xyVoteRuntime::Tmr_AppOpen_Timer);
    if (m_context.mode == QLatin1String("DISPLAY") && m_context.watchShow)
        m_showWatch->start();
    m_passTimer->setInterval(kPassMs);
    connect(m_passTimer, &QTimer::timeout, this, [this] {
        if (!voteRunning())
            return;
        if (m_vote.baseType.toUpper() == kKeyboard || m_vote.baseType.isEmpty()) {
            if (!isVisible() && m_run.voteMode != 2 && !m_run.sifterRunning)
                m_process.run.voteAborted = true;
        }
        CheckKeypadsNotVoted(false);
        checkVoteEnd();
    });
    if (!m_context.installFolder.isEmpty())
        m_statusWatch->addPath(m_context.installFolder);
    connect(m_statusWatch, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (m_statusLoop && fileExists(findFileNoCase(m_context.installFolder, kVoteTerminated)))
            m_statusLoop->finish();
    });
    if (m_context.link) {
        // The link outlives the window: a window gone (or replaced by the next run's) is left be.
        const QPointer<xyVoteRuntime> self(this);
        m_context.link->votesReceived = [self] {
            if (self && self->m_vcast)
                self->ShowVotesReceived(self->m_process.optionCount);
        };
    }

    RunHooks &hooks = m_driver.hooks;
    hooks.layoutVotingScreen = [this](qsizetype item, int a) {
        m_title->hide();
        LayoutVotingScreen(m_process, item, a, m_screen, m_context.areaTwips ? m_context.areaTwips() : QSize(19200, 10800));
    };
    hooks.doVote = [this] { doVote(m_process.run.currentAssessment); };
    hooks.hideListTitle = [this] { m_title->hide(); };
    hooks.runBalance = m_context.runBalance;
    hooks.message = [](const QString &text, const QString &title) { prompt().msgBox(text, Msg::OkOnly, title); };
    hooks.showResultsTableAndWait = [this] {
        ShowResultsTable();
        if (!m_results->isVisible())
            return;
        const QPointer<xyVoteRuntime> self(this);
        NestedWait wait(kPresenterWindowMs);
        const auto closed = connect(m_resultsClose, &QPushButton::clicked, &wait, &NestedWait::finish);
        const auto gone = connect(this, &QObject::destroyed, &wait, &NestedWait::finish);
        // At the bound the table closes as its Close button closes it.
        if (!wait.run() && self)
            m_resultsClose->click();
        disconnect(closed);
        disconnect(gone);
    };
    hooks.clearVotingScreen = [this] { finishVotingScreen(); };
    hooks.showMatrixGraphAndWait = m_context.showMatrixGraphAndWait;
    hooks.showAverageGraphAndWait = m_context.showAverageGraphAndWait;
    hooks.applyAverageDisplayOrder = m_context.applyAverageDisplayOrder;
    hooks.hideCover = [this] {
        if (m_context.cover)
            m_context.cover->hide();
    };
    hooks.closeProgram = [this] {
        if (m_context.closeProgram)
            m_context.closeProgram();
    };
    hooks.stopEndsProgram = [this] {
        return !m_restartRequested
            && (m_context.mode == QLatin1String("SERIES VOTE") || m_context.mode == QLatin1String("DISPLAY"));
    };

    // Loading: over the show, the list title, the item list before polling.
    if (!m_context.placeOverShow || !m_context.placeOverShow(this, 0, 0, 1, 1)) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            setGeometry(screen->geometry());
    }
    if (m_process.showListTitleAtStart == 1) {
        m_title->setText(expandLookUps(m_process, m_context.listTitle ? m_context.listTitle() : m_process.listTitle));
        QFont titleFont = m_title->font();
        if (!m_process.listTitleFont.name.isEmpty())
            titleFont.setFamily(m_process.listTitleFont.name);
        if (m_process.listTitleFont.size > 0)
            titleFont.setPointSizeF(m_process.listTitleFont.size);
        m_title->setFont(titleFont);
        m_title->show();
    }
    if ((m_process.items.isEmpty() || m_process.showListBeforePolling == 1) && !m_process.newItemsMode)
        showItemList(QString());
    QTimer::singleShot(10, this, &xyVoteRuntime::Timer1_Timer);
}

xyVoteRuntime::~xyVoteRuntime()
{
    if (m_voteLoop)
        m_voteLoop->finish();
    if (m_statusLoop)
        m_statusLoop->finish();
    delete m_vcast;
    delete m_notVoted;
    delete m_series;
}

void xyVoteRuntime::send(const QString &command)
{
    if (!m_context.link)
        return;
    // The program's end does not wait on a controller that is gone.
    if (m_endingProgram)
        m_context.link->SendOnce(command);
    else
        m_context.link->SendCommandtoController(command);
}

void xyVoteRuntime::layOut()
{
    const int buttonRowTop = height() - m_cancel->sizeHint().height() - 3;
    m_title->setGeometry(int(m_process.textAreaLeft * width()), int(m_process.textAreaTop * height()),
        int(m_process.textAreaWidth * width()), m_title->heightForWidth(int(m_process.textAreaWidth * width())));
    m_cancel->resize(m_cancel->sizeHint());
    m_cancel->move(width() - m_cancel->width() - 16, buttonRowTop);
    m_return->resize(m_return->sizeHint());
    m_return->move(m_cancel->pos());
    const int margin = 50;
    m_list->setGeometry(margin, margin, width() - 2 * margin, height() - 2 * margin - m_cancel->height());
}

void xyVoteRuntime::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
    Timer1_Timer();
}

void xyVoteRuntime::Timer1_Timer()
{
    const QString picture = backgroundPictureFile(m_process);
    if (!picture.isEmpty() && QFileInfo(picture).isFile() && m_context.cover) {
        m_background = m_context.cover->grab().toImage();
    } else {
        m_background = processBackground(m_process, size());
    }
    update();
}

void xyVoteRuntime::Tmr_AppOpen_Timer()
{
    if (!m_context.watchShow || m_context.watchShow())
        return;
    // The show is gone: the run ends with the program, whose end keeps the answers taken.
    m_showWatch->stop();
    m_run.runStopped = true;
    if (m_context.autoClose) {
        m_context.autoClose();
        return;
    }
    m_process.run.voteAborted = true;
    checkVoteEnd();
    writeVoteStatus(kVoteFinished);
}

void xyVoteRuntime::paintEvent(QPaintEvent *)
{
    paintBackground(this, m_background);
}

void xyVoteRuntime::closeEvent(QCloseEvent *event)
{
    // Closed by the desktop: the run stops as from the Cancel button.
    m_run.runStopped = true;
    m_process.run.voteAborted = true;
    checkVoteEnd();
    if (m_statusLoop)
        m_statusLoop->finish();
    QWidget::closeEvent(event);
}

void xyVoteRuntime::showButtons()
{
    // Not over a voting screen, nor beside Return.
    if ((m_screen.lbl_Risk->isVisible() && !m_list->isVisible()) || m_return->isVisible())
        return;
    m_cancel->resize(m_cancel->sizeHint());
    m_cancel->move(width() - m_cancel->width() - 16, height() - m_cancel->height() - 3);
    m_cancel->show();
}

void xyVoteRuntime::hideButtons()
{
    if (m_process.buttonsDisplay != 0)
        return;
    m_cancel->hide();
}

void xyVoteRuntime::mouseMoveEvent(QMouseEvent *event)
{
    // The button row comes up while the pointer is at the bottom of the window.
    const QPoint at = event->position().toPoint();
    if (at.x() != m_lastPointer.x() && at.y() != m_lastPointer.y()) {
        if (at.y() >= height() - m_cancel->sizeHint().height() - 3)
            showButtons();
        else
            hideButtons();
        m_lastPointer = at;
    }
    QWidget::mouseMoveEvent(event);
}

void xyVoteRuntime::hideEvent(QHideEvent *event)
{
    // Put away at the end of its run: the show is no longer watched.
    m_showWatch->stop();
    QWidget::hideEvent(event);
}

void xyVoteRuntime::showItemList(const QString &direction)
{
    m_list->hide();
    int b = m_list->currentRow();
    if (direction.toUpper() == QLatin1String("UP"))
        b = qMax(0, b - 1);
    else if (direction.toUpper() == QLatin1String("DOWN"))
        b = b + 1;
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    QFont font(m_process.listGridFont.name.isEmpty() ? QStringLiteral("Arial") : m_process.listGridFont.name);
    font.setPointSizeF((m_process.listGridFont.size > 0 ? m_process.listGridFont.size : 8.25)
        * RirareProcess::zoomFactor(m_process.textZoom[3]));
    font.setBold(m_process.listGridFont.bold);
    font.setItalic(m_process.listGridFont.italic);
    m_list->setFont(font);
    for (qsizetype i = 0; i < m_process.items.size(); ++i) {
        const RiskItem &item = m_process.items[i];
        QString text = m_process.showItemIdentifier ? getItemIdentifier(m_process, i) : item.text;
        if (!item.notes.isEmpty() || !item.box3Text.isEmpty() || !item.box4Text.isEmpty() || !item.box5Text.isEmpty()
            || !item.box6Text.isEmpty())
            text += QLatin1Char('*');
        text = expandLookUps(m_process, text);
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        auto *entry = new QListWidgetItem(text, m_list);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(item.selectedForVoting ? Qt::Checked : Qt::Unchecked);
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(qBound(0, b, m_list->count() - 1));
    m_list->show();
    m_cancel->show();
    m_list->setFocus();
}

QMenu *xyVoteRuntime::listMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("listEditMenu"));
    if (m_context.editListItem) {
        QAction *edit = menu->addAction(QStringLiteral("&Edit list Item"), this, &xyVoteRuntime::editListEntry);
        edit->setEnabled(m_list->currentRow() >= 0);
        menu->addAction(QStringLiteral("&Insert item"), this, [this] {
            m_context.editListItem(m_list->currentRow(), true);
            showItemList(QString());
            m_list->setCurrentRow(m_list->count() - 1);
        });
    }
    QMenu *selecting = menu->addMenu(QStringLiteral("Select &voting items"));
    selecting->setObjectName(QStringLiteral("listSelectVoting"));
    selecting->addAction(QStringLiteral("Select &All"), this, [this] { tickAll(true); });
    selecting->addAction(QStringLiteral("&Delect All"), this, [this] { tickAll(false); });
    selecting->addSeparator();
    selecting->addAction(QStringLiteral("&Choose items..."), this, [this] {
        xyVoteListCheck dialog(m_process, this);
        if (m_context.placeOverShow)
            m_context.placeOverShow(&dialog, -2, -2, 0, 0);
        if (openedDialog)
            QTimer::singleShot(0, &dialog, [this, &dialog] { openedDialog(&dialog); });
        dialog.exec();
        showItemList(QString());
    });
    if (m_context.spellCheck) {
        menu->addSeparator();
        menu->addAction(QStringLiteral("S&pell check"), this, [this] {
            m_context.spellCheck();
            showItemList(QString());
        });
    }
    if (formRegistry().has(Form::Preferences)) {
        menu->addSeparator();
        menu->addAction(QStringLiteral("P&references"), this, [this] {
            openPreferences();
            showItemList(QString());
            Timer1_Timer();
        });
    }
    if (formRegistry().has(Form::Categories)) {
        menu->addSeparator();
        menu->addAction(QStringLiteral("&Modify categories"), this, [this] {
            formRegistry().open(Form::Categories, this, {{QStringLiteral("modal"), true}});
        });
    }
    if (m_context.saveProcess) {
        menu->addSeparator();
        menu->addAction(QStringLiteral("&Save"), this, [this] { m_context.saveProcess(); });
    }
    return menu;
}

void xyVoteRuntime::showListMenu(const QPoint &at)
{
    const std::unique_ptr<QMenu> menu(listMenu());
    if (openedMenu)
        QTimer::singleShot(0, menu.get(), [this, &menu] { openedMenu(menu.get()); });
    menu->exec(at);
}

QMenu *xyVoteRuntime::windowMenu()
{
    if (!formRegistry().has(Form::Preferences))
        return nullptr;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menuPreferences"));
    menu->addAction(QStringLiteral("&Preferences"), this, [this] { openPreferences(); });
    return menu;
}

void xyVoteRuntime::editListEntry()
{
    if (!m_context.editListItem)
        return;
    const int row = m_list->currentRow();
    m_run.editItemIndex = qint16(row);
    m_context.editListItem(row, false);
    showItemList(QString());
    m_list->setCurrentRow(qMin(row, m_list->count() - 1));
}

bool xyVoteRuntime::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Every key names the entry the item editors work on.
        m_run.editItemIndex = qint16(m_list->currentRow());
        const bool menuKey = key->key() == Qt::Key_Menu
            || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
        if (menuKey) {
            const QListWidgetItem *current = m_list->currentItem();
            const QRect at = current ? m_list->visualItemRect(current) : QRect();
            showListMenu(m_list->viewport()->mapToGlobal(current ? at.center() : QPoint(0, 0)));
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_list->currentRow() >= 0
            && m_list->count() > 0 && m_context.editListItem) {
            editListEntry();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void xyVoteRuntime::tickAll(bool ticked)
{
    m_list->hide();
    for (int row = 0; row < m_list->count(); ++row) {
        m_list->setCurrentRow(row);
        m_list->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    m_list->show();
}

void xyVoteRuntime::finishVotingScreen()
{
    m_screen.lbl_Risk->hide();
    m_screen.lbl_Assessment->hide();
    m_screen.lbl_Criteria.first()->hide();
    while (m_screen.lbl_Criteria.size() > 1)
        delete m_screen.lbl_Criteria.takeLast();
}

void xyVoteRuntime::startProcess()
{
    RunState &rs = m_process.run;
    rs.progressLogPending = true;
    rs.voteFinished = 0;
    m_vote.voteFinished = 0;
    if (m_process.autoSaveOnStart == 1) {
        if (!m_process.isUntitled()) {
            trace::stamp("rirare_save_begin");
            if (m_context.saveProcess)
                m_context.saveProcess();
            trace::stamp("rirare_save_end");
            if (m_context.insertVoteIntoSlide)
                m_context.insertVoteIntoSlide(m_process.processPath);
        } else {
            const QString path = m_context.askProcessFileName
                ? m_context.askProcessFileName(m_process.resultsFolder + SuggestedProcessName(QDateTime::currentDateTime()))
                : QString();
            if (path.isEmpty())
                return;
        }
    }
    m_driver.setLogPath(logPathOf(m_process.processPath));
    m_vote.SizeKeypadArrays();
    m_title->hide();
    m_list->hide();
    m_cancel->hide();
    repaint();
    m_run.runStopped = false;
    if (m_process.runByAssessment != 0)
        m_driver.byAssessment();
    else
        m_driver.byItem();
    if (m_restartRequested) {
        m_restartRequested = false;
        hide();
        if (m_context.restartRun)
            QTimer::singleShot(0, this, [this] { m_context.restartRun(); });
        return;
    }
    if (m_context.mode != QLatin1String("DISPLAY") || !rs.runFinished) {
        if (m_context.backToList)
            m_context.backToList();
        if (m_context.cover)
            m_context.cover->hide();
        hide();
    } else if (m_context.closeProgram) {
        m_context.closeProgram();
    }
}

void xyVoteRuntime::doVote(int thisCriteria)
{
    RunState &rs = m_process.run;
    if (!isVisible())
        show();
    const int points = int(m_screen.lbl_Criteria.size());
    if (points <= 1) {
        prompt().msgBox(QStringLiteral("Must have at least 2 options"), Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
        return;
    }
    const QString statusFile = joinPath(m_context.installFolder, kVoteTerminated);
    DeleteUntilGone(findFileNoCase(m_context.installFolder, kVoteTerminated));
    m_run.voteItem = rs.currentItem;
    QString templatePath = VoteSettingsTemplatePath(m_context.installFolder, points);
    if (!QFileInfo(templatePath).isFile()) {
        if (templatePath.isEmpty())
            templatePath = m_context.installFolder + kRirareFolder + QStringLiteral("rirare%1.mtx").arg(points);
        prompt().msgBox(QStringLiteral("Could not find: ") + templatePath, Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
        return;
    }
    const QString copy = m_process.resultsFolder + perVoteCopyName(m_process, m_run.voteItem, thisCriteria);
    const QString error = makePerVoteCopy(
        templatePath, m_context.installFolder + kRirareFolder + QStringLiteral("tmp.mtx"), copy, true);
    // A copy that cannot be made (a locked or unwritable folder) leaves none to read: reading
    // tells so and the vote goes on with the settings it had.
    if (!error.isEmpty())
        std::fprintf(stderr, "rirare: %s\n", qPrintable(error));
    rs.currentAssessment = qint16(thisCriteria);
    m_run.templateOptionCount = qint16(points);
    loadVoteSettings(copy, points);
    m_run.resultLabelMode = m_process.percentOrNumber;
    // The chart reads the process's label mode: "Show graph as..." holds from the first vote on.
    m_process.resultLabelMode = m_process.percentOrNumber;
    m_run.resultChartMode = m_process.showBarGraph == 1 ? 0 : 3;

    for (;;) {
        m_statusWord.clear();
        CollectVotes();
        waitForStatusWord();
        const TextRead status = readWholeFile(findFileNoCase(m_context.installFolder, kVoteTerminated));
        // A word that could not be written is taken as this window wrote it.
        const QString word = status.ok ? status.text.section(QStringLiteral("\r\n"), 0, 0).trimmed()
                                       : quoteCsvVerbatim(m_statusWord);
        if (word != quoteCsvVerbatim(result_word::Revote) || m_run.runStopped)
            break;
        QFile::remove(statusFile);
    }
    m_average->hide();
    QFile::remove(copy);
}

void xyVoteRuntime::loadVoteSettings(const QString &path, int points)
{
    const QSize area = m_context.areaTwips ? m_context.areaTwips() : QSize(19200, 10800);
    VoteSettings settings;
    settings.optionCount = qint16(points);
    settings.voteBoxPicture = m_run.voteBoxPicture;
    const VoteSettingsRead read = LoadVoteSettings(path, settings, area.width(), area.height());
    m_process.resultAxisColour = settings.resultAxisColour;
    if (read == VoteSettingsRead::Missing) {
        // The vote goes on with the values of the vote before, but for its options: the scale's
        // points, which every settings file of this scale holds.
        prompt().msgBox(MissingVoteSettingsMessage(path), Msg::OkOnly, kMatrixTitle);
        m_process.optionCount = qint16(points);
        m_vote.optionsCount = qint16(points);
        m_vote.startFromValue = m_run.startFrom;
        return;
    }
    if (read == VoteSettingsRead::UnrecognisedType)
        prompt().msgBox(UnrecognisedVoteTypeMessage(settings.voteType), Msg::OkOnly, kMatrixTitle);
    m_run.voteBoxPicture = settings.voteBoxPicture;
    m_process.optionCount = settings.optionCount;
    m_process.voteType = settings.voteType;
    m_vote.optionsCount = settings.optionCount;
    m_vote.startFromValue = m_run.startFrom;
    ReferenceSize reference;
    reference.width = area.width();
    reference.height = area.height();
    placeVoteArea(m_process, reference);
}

void xyVoteRuntime::waitForStatusWord()
{
    if (fileExists(findFileNoCase(m_context.installFolder, kVoteTerminated)) || !m_statusWord.isEmpty()
        || m_run.runStopped)
        return;
    // At the bound the run goes on without a word, as after the presenter's key to go on.
    NestedWait wait(kPresenterWindowMs);
    m_statusLoop = &wait;
    wait.run();
    m_statusLoop = nullptr;
}

void xyVoteRuntime::writeVoteStatus(const QString &word)
{
    m_statusWord = word;
    const FileResult written = WriteVoteStatus(m_context.installFolder, word);
    if (!written)
        std::fprintf(stderr, "rirare: %s\n", qPrintable(written.error));
    if (m_statusLoop)
        m_statusLoop->finish();
}

bool xyVoteRuntime::voteRunning() const
{
    return m_voteLoop != nullptr;
}

void xyVoteRuntime::checkVoteEnd()
{
    // While the vote options are up the vote goes on collecting: they decide how it ends.
    if (m_quitOpen && !m_run.runStopped)
        return;
    if (m_voteLoop && (m_vote.voteFinished == 1 || m_process.run.voteAborted))
        m_voteLoop->finish();
}

void xyVoteRuntime::newVoteWindow()
{
    delete m_vcast;
    m_vcast = new rirare::vcast();
    m_vcast->onKeyDown = [this](QKeyEvent *event) {
        const bool handled = vcastKeyDown(event);
        checkVoteEnd();
        return handled;
    };
    m_vcast->onKeyPress = [this](QChar key) {
        vcastKeyPress(key);
        checkVoteEnd();
    };
    m_vcast->onClick = [this](bool counter) {
        if (counter)
            forms::ShowMouseCursor();
        endVoteByKey(true);
        checkVoteEnd();
    };
    m_vcast->counterChanged = [this](const QString &caption) {
        bool ok = false;
        const int value = caption.toInt(&ok);
        if (ok && counterThresholdReached(m_vote, value)) {
            m_vcast->setCounter(QStringLiteral("Wait"));
            m_process.run.progressLogPending = true;
            m_vote.voteFinished = 1;
        }
    };
    m_vcast->gotFocus = [this] { ConfineCursorToVote(m_vcast, m_process.trapMouse != 0, true); };
}

void xyVoteRuntime::placeVoteWindow(const QRect &g, double left, double top)
{
    const int x = g.x() + int(left * g.width());
    const int y = g.y() + int(top * g.height());
    m_vcast->move(qBound(g.x(), x, qMax(g.x(), g.right() - m_vcast->width())),
        qBound(g.y(), y, qMax(g.y(), g.bottom() - m_vcast->height())));
}

void xyVoteRuntime::PlaceVoteWindow()
{
    newVoteWindow();

    // Loading.
    m_vote.votedKeypadCount = 0;
    send(QStringLiteral("AddTask=Vote,Voting..."));
    const QString caption = m_context.listCaption ? m_context.listCaption() : QString();
    if (caption.contains(QLatin1String("merge"))) {
        prompt().msgBox(QStringLiteral("You can not vote in a merged file"), Msg::OkOnly | Msg::Information, kMatrixTitle);
        m_process.run.voteAborted = true;
        m_run.runStopped = true;
        if (m_context.cover)
            m_context.cover->show();
        m_run.graphShowing = false;
        if (m_context.info)
            m_context.info(QString());
        return;
    }
    m_list->hide();
    m_cancel->hide();
    m_return->hide();
    if (m_context.cover)
        m_context.cover->hide();
    if (m_context.info)
        m_context.info(QString());
    m_run.voteWindowUsed = 1;
    m_vcast->keyboardMode = false;
    m_vcast->SetVoteWindowImage(m_run.voteBoxPicture);

    // Placed by the fractions of the assessment's design over this window, inside it.
    const int a = qBound(0, m_screen.assessmentIndex(), 9);
    const AssessmentScreen &design = m_process.screens[size_t(a)];
    placeVoteWindow(geometry(), design.voteWindowLeft, design.voteWindowTop);
}

void xyVoteRuntime::showBalanceCounter(QWidget *over, QPointF at, bool keyboard)
{
    m_vote.voteFinished = 0;
    m_process.run.voteAborted = false;
    m_run.revoteRequested = false;
    m_run.notVotedCount = 0;
    m_balanceOutcome = {};
    m_balanceWindow = qobject_cast<xyVoteBalance *>(over);
    newVoteWindow();
    m_vote.votedKeypadCount = 0;
    send(QStringLiteral("AddTask=Vote,Voting..."));
    m_vcast->keyboardMode = keyboard;
    m_vcast->SetVoteWindowImage(m_run.voteBoxPicture);
    if (over)
        placeVoteWindow(QRect(over->mapToGlobal(QPoint(0, 0)), over->size()), at.x(), at.y());
    m_vcast->setCounter(keyboard ? QStringLiteral("K'Board") : QStringLiteral("0"));
    m_vcast->show();
    m_vcast->raise();
    m_vcast->activateWindow();
    m_vcast->setFocus();
    ConfineCursorToVote(m_vcast, m_process.trapMouse != 0, true);
}

QString xyVoteRuntime::balanceKeys() const
{
    return m_run.voteMode == 4 && m_balanceWindow ? m_balanceWindow->keysText() : QString();
}

BalanceVoteLink xyVoteRuntime::balanceLink()
{
    BalanceVoteLink link;
    link.showCounter = [this](QWidget *over, QPointF at, bool keyboard) { showBalanceCounter(over, at, keyboard); };
    link.hideCounter = [this] {
        ReleaseCursor();
        unloadVoteWindow(m_process.run.voteAborted);
    };
    link.clearKeypadVotes = [this] { ClearKeypadVotes(m_vote); };
    link.startVote = [this] {
        if (!m_context.link)
            return false;
        // The controller's range takes every key up to "0" (10); the allowed keys filter the rest.
        const qint16 options = std::exchange(m_vote.optionsCount, qint16(10 - m_vote.startFromValue + 1));
        const bool started = m_context.link->StartVote();
        m_vote.optionsCount = options;
        return started;
    };
    link.endVote = [this] {
        if (m_context.link)
            m_context.link->EndVote();
    };
    // Without a controller the keyboard answers.
    link.keyboardVoting = [this] {
        const QString base = m_vote.baseType.toUpper();
        return base.isEmpty() || base == kKeyboard;
    };
    link.checkNotVoted = [this] { CheckKeypadsNotVoted(false); };
    // Not while the vote options are up: they decide whether the vote goes on.
    link.voteEnded = [this] { return !m_quitOpen && (m_vote.voteFinished == 1 || m_process.run.voteAborted); };
    link.takeOutcome = [this] {
        PairVoteOutcome outcome = std::exchange(m_balanceOutcome, PairVoteOutcome{});
        outcome.interrupted = m_process.run.voteAborted;
        outcome.restart = std::exchange(m_run.revoteRequested, false);
        m_balanceWindow = nullptr;
        return outcome;
    };
    return link;
}

void xyVoteRuntime::unloadVoteWindow(bool aborted)
{
    delete m_notVoted;
    if (!m_vcast)
        return;
    send(QStringLiteral("DeleteTask=Vote"));
    if (m_process.endSoundOn == 1 && !aborted && QFileInfo(m_process.endSoundFile).isFile()) {
        m_vcast->setCounter(QStringLiteral("Please\r\nWait"));
        sound::MediaPlayer player;
        player.setFileName(m_process.endSoundFile);
        player.play();
        // Looked at from its first tick on: a player that has not started yet has not ended.
        QElapsedTimer since;
        since.start();
        NestedWait wait(kEndSoundMs);
        wait.until([&] { return since.elapsed() >= 100 && !player.playing(); }, 100);
        wait.run();
        player.stop();
    }
    delete m_vcast;
}

void xyVoteRuntime::ShowVotesReceived(int maxValue)
{
    if (m_run.startFrom == -1)
        m_run.startFrom = 1;
    const int a = qBound(0, m_screen.assessmentIndex(), 9);
    const int n = countVotes(
        m_vote, m_run.startFrom, maxValue, m_process.screens[size_t(a)].voteKind == VoteKind::Balance || !balanceKeys().isEmpty());
    if (m_vcast) {
        m_vcast->show();
        m_vcast->setCounter(QString::number(n));
    }
    if (everyActiveKeypadCounted(m_vote, n))
        m_vote.voteFinished = 1;
    // The loop's pass after the answers came in.
    if (voteRunning())
        CheckKeypadsNotVoted(false);
    if (m_vcast)
        m_vcast->setFocus();
    checkVoteEnd();
}

void xyVoteRuntime::CheckKeypadsNotVoted(bool force)
{
    if (rirare::CheckKeypadsNotVoted(m_vote, m_run, force, m_notVoted != nullptr)) {
        m_notVoted = new keypadsNotVoted(m_vote, m_vcast);
        m_notVoted->setAttribute(Qt::WA_DeleteOnClose);
        m_notVoted->Form_Load();
        m_notVoted->show();
        m_notVoted->raise();
    }
    if (m_vcast && m_vcast->isVisible())
        m_vcast->setFocus();
}

void xyVoteRuntime::CollectVotes()
{
    RunState &rs = m_process.run;
    // Start.
    if (m_vote.baseType.isEmpty()) {
        if (prompt().msgBox(QStringLiteral("No voting controllers selected\r\n\r\nWould you like to use the keyboard?"),
                Msg::YesNo | Msg::Question,
                kMatrixTitle)
            == MsgResult::No) {
            rs.voteAborted = true;
            m_run.runStopped = true;
            if (m_context.closeProgram)
                m_context.closeProgram();
            return;
        }
        m_vote.baseType = kKeyboard;
        m_vote.SizeKeypadArrays();
    }
    m_vote.useZeroForAbstain = m_process.useZeroForAbstain;
    m_inCollect = true;
    send(QStringLiteral("Abstain=") + (m_process.useZeroForAbstain ? QStringLiteral("True") : QStringLiteral("False")));
    if (m_process.useZeroForAbstain && !m_run.sifterRunning) {
        placeAverageLabel(QStringLiteral("    Vote '0' to abstain"));
        m_average->show();
    }

    do {
        if (!m_run.graphShowing && !m_run.sifterRunning && m_context.cover)
            m_context.cover->hide();
        m_vote.voteFinished = 0;
        rs.voteFinished = 0;
        rs.voteAborted = false;
        PlaceVoteWindow();
        ClearKeypadVotes(m_vote);
        m_run.notVotedCount = 0;
        m_run.revoteRequested = false;
        if (!rs.voteAborted && m_vcast) {
            m_vcast->setCounter(QStringLiteral("0"));
            if (!m_run.runStopped) {
                m_vcast->show();
                trace::stamp("rirare_vote_shown");
                m_vcast->raise();
                m_vcast->activateWindow();
                m_vcast->setFocus();
                ConfineCursorToVote(m_vcast, m_process.trapMouse != 0, true);
            }
            const QString base = m_vote.baseType.toUpper();
            if (base == QLatin1String("PDK") || base == QLatin1String("PRS"))
                m_vote.notVotedPopupThreshold = 999;
            const bool keypads = base != kKeyboard && !base.isEmpty();
            if (keypads) {
                m_openVote = true;
                if (m_context.link)
                    m_context.link->StartVote();
            } else {
                m_vcast->setCounter(QStringLiteral("K'Board"));
            }
            CheckKeypadsNotVoted(false);
            if (m_vote.voteFinished != 1 && !rs.voteAborted) {
                // At the bound the vote ends as the presenter's key ends it, with its answers.
                NestedWait loop(kPresenterWindowMs);
                m_voteLoop = &loop;
                m_passTimer->start();
                loop.run();
                m_passTimer->stop();
                m_voteLoop = nullptr;
            }
            if (keypads && m_openVote) {
                m_openVote = false;
                if (m_context.link)
                    m_context.link->EndVote();
                m_vote.voteFinished = 1;
            }
        }
        if (!m_run.goToRequested) {
            m_run.lastVotedItem = rs.currentItem;
            m_run.lastVotedAssessment = rs.currentAssessment;
        }
        unloadVoteWindow(rs.voteAborted);
    } while (m_run.revoteRequested && !m_run.runStopped);

    // End.
    send(QStringLiteral("Abstain=FALSE"));
    ReleaseCursor();
    m_inCollect = false;
    if (rs.voteAborted) {
        // Given up, unless the program ends with them kept.
        if (m_context.link && !m_endingProgram)
            m_context.link->JournalDiscarded();
        rs.voteFinished = 0;
        writeVoteStatus(kVoteFinished);
        return;
    }
    rs.voteFinished = 1;
    const qsizetype item = m_screen.itemIndex();
    const int a = m_screen.assessmentIndex();
    if (storeVoteResult() == VoteRecordResult::Saved && m_context.link)
        m_context.link->JournalSaved(false);

    m_lastChart.item = item;
    m_lastChart.assessmentIndex = a;
    const bool chartWanted = m_run.resultChartMode != 3 && a >= 0 && a < 10 && m_process.screens[size_t(a)].graphType > 0;
    const std::optional<OptionTally> drawn
        = chartWanted && m_context.drawResultChart ? m_context.drawResultChart(this, a) : std::nullopt;
    if (drawn) {
        // The label shows what the chart counted.
        m_lastChart.average = drawn->voteAverage;
        m_lastChart.participants = drawn->participantCount;
        m_chart->show();
        showStatistics(a);
        return;
    }
    const AnswerStatistics stats = answerStatistics(m_vote.liveVotes, m_vote.postalVotes, m_process.voteSource,
        m_process.useZeroForAbstain, criteriaPoints(a));
    m_lastChart.average = stats.average;
    m_lastChart.participants = countVotes(m_vote, 1, 10, false);
    ReleaseCursor();
    writeVoteStatus(kVoteFinished);
}

VoteRecordResult xyVoteRuntime::storeVoteResult()
{
    const RunState &rs = m_process.run;
    computeVoteStatistics(m_workshop, m_screen.itemIndex(), m_screen.assessmentIndex());
    VoteRecordRequest request;
    request.itemIndex = m_run.voteItem;
    request.assessment = rs.currentAssessment;
    request.optionCount = m_process.optionCount;
    request.templateOptionCount = m_run.templateOptionCount;
    request.installFolder = m_context.installFolder;
    VoteRecordHooks hooks;
    hooks.message = [](const QString &text, bool error) {
        prompt().msgBox(text, Msg::OkOnly | (error ? Msg::Critical : Msg::OkOnly), kMatrixTitle);
    };
    hooks.askRetry = [](const QString &why) {
        return prompt().msgBox(why + QStringLiteral("\r\n\r\nTry again?"), Msg::RetryCancel | Msg::Exclamation, kMatrixTitle)
            == MsgResult::Retry;
    };
    return AppendVoteRecord(m_workshop, request, hooks);
}

bool xyVoteRuntime::collectingRunVote() const
{
    return collectingFromController() && m_run.voteContext == 1 && m_run.voteMode == 0;
}

int xyVoteRuntime::closeForEnd()
{
    if (m_endingProgram)
        return 0;
    m_endingProgram = true;
    m_showWatch->stop();
    int saved = 0;
    if (m_openVote) {
        const bool runVote = m_run.voteContext == 1 && m_run.voteMode == 0;
        m_openVote = false;
        send(QStringLiteral("EndVote"));
        m_vote.voteFinished = 1;
        const int answered = int(std::count_if(m_vote.liveVotes.cbegin(), m_vote.liveVotes.cend(), [](qint16 v) {
            return v != -1 && v != -5;
        }));
        // The answers are the presenter's: kept as the presenter's key would keep them.
        if (runVote && answered > 0 && !m_process.run.voteAborted) {
            const bool stored = storeVoteResult() == VoteRecordResult::Saved;
            saved = stored ? answered : -1;
            if (stored && m_context.link)
                m_context.link->JournalSaved(true);
        }
    }
    // Whatever is collecting (keypads or the keyboard) ends with the program.
    m_process.run.voteAborted = true;
    if (m_vcast)
        unloadVoteWindow(true);
    if (m_inCollect) {
        m_inCollect = false;
        send(QStringLiteral("Abstain=FALSE"));
    }
    m_passTimer->stop();
    checkVoteEnd();
    hide();
    return saved;
}

int xyVoteRuntime::criteriaPoints(int a) const
{
    return a >= 0 && a < 10 ? int(m_process.scaleTexts[size_t(a)].size()) : 0;
}

void xyVoteRuntime::showStatistics(int a)
{
    const RiskItem item = spareOr(m_process.items, m_lastChart.item);
    const size_t k = size_t(qBound(0, a, 9));
    QStringList lines{QStringLiteral("Average: ") + QString::number(m_lastChart.average, 'f', 2),
        QStringLiteral("Standard Deviation: ") + QString::number(item.deviation[k], 'f', 2),
        QStringLiteral("Diversity: ") + QString::number(item.diversity[k] * 100, 'f', 2) + QLatin1Char('%'),
        QStringLiteral("Participants: ") + QString::number(m_lastChart.participants)};
    if (m_process.useZeroForAbstain)
        lines << QStringLiteral("Abstains: ") + QString::number(m_vote.abstainCount);
    placeAverageLabel(lines.join(QLatin1Char('\n')));
    m_average->setVisible(m_process.statsBoxOn == 1 && !m_run.sifterRunning);
}

void xyVoteRuntime::placeAverageLabel(const QString &text)
{
    m_average->setText(text);
    setTextColour(m_average, m_process.graphMessageColour);
    m_average->adjustSize();
    // The corner, 100 twips in, as the screen designer's sample stands.
    const CornerPlace place = averageScorePlace(m_process.statsBoxPosition, pixelsToTwips(width(), this),
        pixelsToTwips(height(), this, true), pixelsToTwips(m_average->width(), this),
        pixelsToTwips(m_average->height(), this, true));
    m_average->setAlignment((place.alignment == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    m_average->move(twipsToPixels(place.left, this), twipsToPixels(place.top, this, true));
    m_average->raise();
}

bool xyVoteRuntime::vcastKeyDown(QKeyEvent *event)
{
    const int key = event->key();
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (key == Qt::Key_F1 || key == Qt::Key_F2) {
        formHelp::showModal(true, m_process.trapMouse != 0, [this](QWidget *w) {
            if (m_context.placeOverShow)
                m_context.placeOverShow(w, -2, -2, 0, 0);
        });
        return true;
    }
    if (alt && key == Qt::Key_L) {
        if (m_context.openItemEditor) {
            forms::ShowMouseCursor();
            m_context.openItemEditor(m_run.voteItem);
            forms::HideMouseCursor();
        }
        return true;
    }
    if (alt && key == Qt::Key_K) {
        switchKeyboard();
        return true;
    }
    if (isOnwardKey(key)) {
        endVoteByKey(true);
        return true;
    }
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_PageUp:
    case Qt::Key_P:
        voteKeyQuit();
        return true;
    default:
        return false;
    }
}

void xyVoteRuntime::vcastKeyPress(QChar key)
{
    int code = key.unicode();
    if (code == 12)
        code = 'R';
    if (code == m_vcast->lastKeyPressed) {
        m_vcast->lastKeyPressed = -1;
        return;
    }
    m_vcast->lastKeyPressed = code;
    const bool keyboardOn = m_vote.baseType.toUpper() == kKeyboard || m_vcast->keyboardMode;
    switch (code) {
    case 27:
    case 'Q':
    case 'q':
        voteKeyQuit();
        return;
    case '-':
        if (m_vote.votedKeypadCount > 0) {
            CheckKeypadsNotVoted(true);
            if (m_context.link)
                m_context.link->SaveActiveKeypads(false);
            m_vote.voteFinished = 1;
        }
        return;
    case '+':
    case '=':
        m_vote.votedActiveKeypads.clear();
        m_vote.activeKeypads.clear();
        if (m_context.link)
            m_context.link->SaveActiveKeypads(true);
        else
            m_vote.activeKeypads = LoadActiveKeypads(m_context.installFolder);
        return;
    case 'K':
    case 'k':
        if (m_notVoted && m_notVoted->isVisible()) {
            m_notVoted->hide();
        } else {
            if (!m_notVoted) {
                m_notVoted = new keypadsNotVoted(m_vote, m_vcast);
                m_notVoted->setAttribute(Qt::WA_DeleteOnClose);
                m_notVoted->Form_Load();
            }
            m_notVoted->show();
            m_notVoted->raise();
            m_vcast->setFocus();
        }
        return;
    case 'R':
    case 'r':
        m_process.run.voteAborted = true;
        m_run.revoteRequested = true;
        return;
    default:
        break;
    }
    const bool offered = key.isDigit() || key == QLatin1Char('g') || key == QLatin1Char('z');
    if (!keyboardOn) {
        if (offered && offerKeyboard())
            keyboardKey(key);
        return;
    }
    keyboardKey(key);
}

void xyVoteRuntime::keyboardKey(QChar key)
{
    if (key == QLatin1Char('G') || key == QLatin1Char('g')) {
        QRandomGenerator random(quint32(QTime::currentTime().msecsSinceStartOfDay()));
        randomAnswers(
            m_vote, m_process.optionCount, m_run.startFrom == -1 ? 1 : m_run.startFrom, random, balanceKeys());
        return;
    }
    if (keyboardAnswer(m_vote, m_run, key, m_process.optionCount, m_process.useZeroForAbstain, balanceKeys()))
        ShowVotesReceived(m_process.optionCount);
}

bool xyVoteRuntime::offerKeyboard()
{
    forms::ShowMouseCursor();
    const MsgResult answer = prompt().msgBox(
        QStringLiteral("Keyboard voting is not enabled.  \r\nWould you like to activate it for this PowerPoint session?\r\n\r\n"
                       "If you wish to make this permanent, \r\nthen please set the Base Type to Keyboard in Keypad Setup"),
        Msg::YesNo | Msg::Question,
        QStringLiteral("tallix"));
    if (answer != MsgResult::Yes)
        return false;
    m_vcast->keyboardMode = true;
    m_run.savedBaseType = m_vote.baseType;
    m_vote.baseType = kKeyboard;
    send(kKeyboard);
    m_vcast->setCounter(QStringLiteral("K'board"));
    const QString marker = joinPath(m_context.installFolder, kBaseKeyboard);
    if (!fileExists(findFileNoCase(m_context.installFolder, kBaseKeyboard)))
        writeWholeFile(marker, QString());
    return true;
}

void xyVoteRuntime::switchKeyboard()
{
    QString notice;
    if (m_vote.baseType.toUpper() != kKeyboard) {
        if (m_context.link)
            m_context.link->EndVote();
        m_vcast->keyboardMode = true;
        m_run.savedBaseType = m_vote.baseType;
        m_vote.baseType = kKeyboard;
        send(kKeyboard);
        m_vcast->setCounter(QStringLiteral("K'board"));
        if (!fileExists(findFileNoCase(m_context.installFolder, kBaseKeyboard)))
            writeWholeFile(joinPath(m_context.installFolder, kBaseKeyboard), QString());
        notice = QStringLiteral("Keyboard Enabled");
    } else {
        m_vcast->keyboardMode = false;
        m_vote.baseType = m_run.savedBaseType;
        m_run.savedBaseType.clear();
        send(QStringLiteral("KBOARD-OFF"));
        m_vcast->setCounter(QStringLiteral("K'pads"));
        DeleteUntilGone(findFileNoCase(m_context.installFolder, kBaseKeyboard));
        notice = QStringLiteral("Keypads Enabled");
    }
    if (m_context.info)
        m_context.info(notice);
    m_vcast->show();
    // The notice stays until the clock has passed the second after next.
    const QTime start = QTime::currentTime();
    const int wait = 2000 - start.msec();
    NestedWait pause(wait);
    pause.run();
    if (m_context.info)
        m_context.info(QString());
    if (m_vcast)
        m_vcast->setFocus();
    m_process.run.voteAborted = true;
    m_run.revoteRequested = true;
}

void xyVoteRuntime::endVoteByKey(bool askWhenEmpty)
{
    if (askWhenEmpty && m_vote.votedKeypadCount == 0) {
        forms::ShowMouseCursor();
        if (m_vcast)
            m_vcast->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        const MsgResult answer = prompt().msgBox(
            QStringLiteral("There are no votes recorded for this item.\r\n\r\nAre you sure you want to end the vote?"),
            Msg::YesNo | Msg::Question,
            QStringLiteral("tallix"));
        if (m_vcast) {
            m_vcast->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            m_vcast->show();
        }
        if (answer == MsgResult::No)
            return;
    }
    if (m_context.link)
        m_context.link->EndVote();
    m_vote.voteFinished = 1;
    if (m_run.voteMode == 2 && m_process.graphAssessment >= 1) {
        RiskItem &item = m_process.items[m_run.voteItem];
        item.votedOnAssessment[size_t(m_process.graphAssessment - 1)] = true;
    }
    m_process.run.progressLogPending = true;
    delete m_notVoted;
}

void xyVoteRuntime::voteKeyQuit()
{
    if (m_quitOpen)
        return;
    delete m_notVoted;
    m_process.run.progressLogPending = true;
    if (m_context.mode == QLatin1String("SERIES VOTE")) {
        // The series pop-up: the vote goes on collecting while it is up.
        if (!m_series) {
            m_series = new chainpollPopup(m_context.installFolder);
            m_series->setAttribute(Qt::WA_DeleteOnClose, false);
            m_series->centreOverShow = m_context.placeOverShow
                ? std::function<void(QWidget *)>([this](QWidget *w) { m_context.placeOverShow(w, -2, -2, 0, 0); })
                : std::function<void(QWidget *)>();
            m_series->confineCursor = [this](QWidget *w) { ConfineCursorToVote(w, m_process.trapMouse != 0); };
            m_series->endVote = [this] {
                if (m_context.link)
                    m_context.link->EndVote();
            };
            m_series->leaveWith = [this](const QString &word) {
                ReleaseCursor();
                WriteVoteStatus(m_context.installFolder, word);
                if (m_context.endProgramNow)
                    m_context.endProgramNow();
            };
            m_series->continueVoting = [this] {
                m_process.run.voteAborted = false;
                if (m_vcast) {
                    m_vcast->activateWindow();
                    m_vcast->setFocus();
                }
            };
            m_series->restartRun = [this] {
                m_restartRequested = true;
                m_run.runStopped = true;
                m_process.run.voteAborted = true;
                checkVoteEnd();
                if (m_statusLoop)
                    m_statusLoop->finish();
            };
        }
        m_series->Option1(chainpollPopup::ContinueVoting)->setChecked(true);
        if (m_context.placeOverShow)
            m_context.placeOverShow(m_series, -2, -2, 0, 0);
        m_series->show();
        m_series->raise();
        ConfineCursorToVote(m_series, m_process.trapMouse != 0);
        forms::ShowMouseCursor();
        if (openedDialog)
            QTimer::singleShot(0, m_series, [this] { openedDialog(m_series); });
        return;
    }
    // From here on the vote goes on collecting until the options decide: placing them asks the
    // desk and lets the pass timer run.
    m_quitOpen = true;
    ReleaseCursor();
    m_process.run.voteAborted = true;
    xyVoteQuitOptions options(m_process, m_run, this);
    options.centreOverShow = [this](QWidget *w) {
        if (m_context.placeOverShow)
            m_context.placeOverShow(w, -2, -2, 0, 0);
    };
    options.quitAll = [this] {
        if (m_vcast)
            m_vcast->hide();
        if (m_context.link)
            m_context.link->EndVote();
        if (m_context.cover)
            m_context.cover->show();
        if (m_context.applyListOrder)
            m_context.applyListOrder();
        if (m_context.info)
            m_context.info(QString());
    };
    const bool balance = !balanceKeys().isEmpty();
    // "Go to..." offers the pairs voted so far; a chosen line names its pair by index.
    QList<int> donePairs;
    if (balance)
        options.setBalancePairs(votedPairLines(m_process, m_vote.balancePairs, donePairs), m_balanceWindow->currentPairIndex());
    if (m_context.placeOverShow)
        m_context.placeOverShow(&options, -2, -2, 0, 0);
    if (openedDialog)
        QTimer::singleShot(0, &options, [this, &options] { openedDialog(&options); });
    options.exec();
    m_quitOpen = false;
    if (balance) {
        m_balanceOutcome.goBack = options.choice() == xyVoteQuitOptions::GoBackOne;
        m_balanceOutcome.goTo = options.choice() == xyVoteQuitOptions::GoTo;
        const int row = options.chosenPair();
        m_balanceOutcome.jumpTargetPair = row >= 0 && row < donePairs.size() ? donePairs[row] : -1;
        // The balance window reads the end of all votes from the status word.
        if (options.choice() == xyVoteQuitOptions::QuitAllVotes)
            writeVoteStatus(QStringLiteral("Quit ALL"));
    }
    if (m_vcast && !m_process.run.voteAborted) {
        m_vcast->activateWindow();
        m_vcast->setFocus();
        ConfineCursorToVote(m_vcast, m_process.trapMouse != 0, true);
    }
}

void xyVoteRuntime::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (!m_chart->isVisible()) {
        if (alt && key == Qt::Key_Up) {
            showButtons();
        } else if (alt && key == Qt::Key_Down) {
            hideButtons();
        } else if (key == Qt::Key_F7) {
            if (m_context.spellCheck) {
                m_context.spellCheck();
                if (m_list->isVisible())
                    showItemList(QString());
            }
        } else if (key == Qt::Key_Escape && m_return->isVisible()) {
            Cmd_Return_Click();
        } else if (key == Qt::Key_Escape) {
            CommandCancel_Click();
        } else {
            QWidget::keyPressEvent(event);
        }
        return;
    }
    if (alt && key == Qt::Key_S) {
        CaptureWindowToJpeg(m_process, QStringLiteral("distribution"), this);
        return;
    }
    if (alt && key == Qt::Key_D) {
        m_average->setVisible(!m_average->isVisible());
        return;
    }
    if (alt && key == Qt::Key_L) {
        // The voted item's zoom view.
        m_run.editItemIndex = m_run.voteItem;
        forms::ShowMouseCursor();
        if (m_context.openItemEditor)
            m_context.openItemEditor(m_run.voteItem);
        forms::HideMouseCursor();
        return;
    }
    if (isOnwardKey(key)) {
        ReleaseCursor();
        m_chart->hide();
        writeVoteStatus(kVoteFinished);
        return;
    }
    switch (key) {
    case Qt::Key_R:
        ReleaseCursor();
        m_chart->hide();
        m_average->hide();
        writeVoteStatus(result_word::Revote);
        return;
    case Qt::Key_Escape:
        CommandCancel_Click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void xyVoteRuntime::openPreferences()
{
    // On "Rirare Graph", modal; the list title is taken again from the item list's.
    forms::ShowMouseCursor();
    formRegistry().open(Form::Preferences, this, {{QStringLiteral("tab"), 3}, {QStringLiteral("modal"), true}});
    if (m_process.showListTitleAtStart == 1 && m_title->isVisible())
        m_title->setText(expandLookUps(m_process, m_context.listTitle ? m_context.listTitle() : m_process.listTitle));
}

void xyVoteRuntime::showListEditor(std::function<void()> back)
{
    m_listReturn = std::move(back);
    showItemList(QString());
    m_return->resize(m_return->sizeHint());
    m_return->move(m_cancel->pos());
    m_return->show();
    m_return->raise();
    m_cancel->hide();
    m_average->hide();
    show();
    raise();
    activateWindow();
}

void xyVoteRuntime::Cmd_Return_Click()
{
    m_return->hide();
    m_run.graphShowing = true;
    if (m_context.cover)
        m_context.cover->show();
    if (!m_process.isUntitled() && m_context.saveProcess)
        m_context.saveProcess();
    m_list->hide();
    // Outside a run nothing else is on this window.
    if (m_run.runDepth == 0)
        hide();
    if (const std::function<void()> back = std::exchange(m_listReturn, nullptr))
        back();
}

void xyVoteRuntime::CommandCancel_Click()
{
    if (m_context.mode != QLatin1String("SERIES VOTE") && m_context.mode != QLatin1String("DISPLAY")) {
        m_run.runStopped = true;
        m_process.run.voteAborted = true;
        checkVoteEnd();
        if (m_statusLoop)
            m_statusLoop->finish();
        if (m_context.backToList)
            m_context.backToList();
        hide();
        return;
    }
    if (prompt().msgBox(QStringLiteral("Are you sure you want to quit matrix?"), Msg::YesNo | Msg::Question, kMatrixTitle)
        != MsgResult::Yes)
        return;
    writeVoteStatus(kVoteFinished);
    if (m_context.closeProgram)
        m_context.closeProgram();
}

void xyVoteRuntime::ShowResultsTable()
{
    m_screen.lbl_Assessment->hide();
    for (QLabel *label : std::as_const(m_screen.lbl_Criteria))
        label->hide();
    const int top = m_screen.lbl_Risk->geometry().bottom() + 1 + twipsToPixels(200, this, true);
    QSize wanted = fillResultsTable(m_workshop, m_process.run.currentItem, *m_grid);
    if (wanted.width() > width())
        wanted.setWidth(width() - twipsToPixels(400, this));
    const QSize buttons = m_results->layout()->minimumSize();
    const QMargins margins = m_results->layout()->contentsMargins();
    const int frameWidth
        = qMin(width() - 8, qMax(wanted.width() + margins.left() + margins.right() + 4, buttons.width()));
    const int frameHeight = qMin(height() - top - 4,
        wanted.height() + m_resultsClose->sizeHint().height() + margins.top() + margins.bottom() + 12);
    m_results->setGeometry(width() / 2 - frameWidth / 2, qMax(0, top), frameWidth, qMax(buttons.height(), frameHeight));
    m_results->layout()->activate();
    m_results->show();
    m_results->raise();
    m_resultsClose->setFocus();
}

void xyVoteRuntime::showRevoteMenu(int mode)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ListPopupMenuRevote"));
    for (int k = 0; k < 9; ++k) {
        const QString caption = QStringLiteral("A%1: ").arg(k + 1)
            + expandLookUps(m_process, m_process.assessmentNames[size_t(k)]) + voteKindSuffix(m_process, k);
        const VoteKind kind = m_process.screens[size_t(k)].voteKind;
        QAction *entry = menu.addAction(caption);
        entry->setEnabled(m_process.assessments[size_t(k)].active && kind != VoteKind::Balance);
        connect(entry, &QAction::triggered, this, [this, mode, k] { revoteChosen(mode, k); });
    }
    if (openedMenu)
        QTimer::singleShot(0, &menu, [this, &menu] { openedMenu(&menu); });
    menu.exec(m_revote[mode]->mapToGlobal(QPoint(0, m_revote[mode]->height())));
}

void xyVoteRuntime::revoteChosen(int mode, int k)
{
    RunState &rs = m_process.run;
    rs.currentAssessment = 0;
    if (rs.currentItem >= 0 && rs.currentItem < m_process.items.size()) {
        RiskItem &item = m_process.items[rs.currentItem];
        for (int a = k; a <= (mode == 0 ? k : 9); ++a)
            item.votedOnAssessment[size_t(a)] = false;
    }
    m_resultsClose->click();
}

}  // namespace tallix::rirare
