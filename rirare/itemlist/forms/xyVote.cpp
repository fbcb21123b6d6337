#include "rirare/itemlist/forms/xyVote.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/Records.h"
#include "common/forms/Clipboard.h"
#include "common/forms/CellGrid.h"
#include "common/forms/PowerPointWindows.h"
#include "rirare/itemlist/ItemGrid.h"
#include "rirare/itemlist/ItemRemoval.h"
#include "rirare/itemlist/ItemTransfer.h"
#include "rirare/itemlist/ListOrdering.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/itemlist/forms/ListItemEditor.h"
#include "rirare/results/BalancePairs.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/ListOrder.h"
#include "rirare/results/Statistics.h"
#include "rirare/results/Maintenance.h"
#include "rirare/results/forms/Capture.h"
#include "rirare/results/forms/DesktopFiles.h"
#include "rirare/results/forms/GraphWaits.h"
#include "rirare/results/forms/Painting.h"
#include "rirare/specialvotes/BalanceVote.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/store/RunPosition.h"
#include "rirare/store/MatrixTitle.h"

#include <QAction>
#include <QCloseEvent>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tallix::rirare {

namespace {

// How often and how long a shown window looks for the frame a window manager gives it.
constexpr int kFrameCheckMs = 25;
constexpr int kFrameChecks = 80;

const QString kProgramTitle = QStringLiteral("rirare");

QFont fontOf(const FontSpec &spec, const QFont &fallback)
{
    QFont font = fallback;
    if (spec.name.isEmpty())
        return font;
    font.setFamily(spec.name);
    if (spec.size > 0)
        font.setPointSizeF(spec.size);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setStrikeOut(spec.strikethrough);
    font.setUnderline(spec.underline);
    return font;
}

QAction *namedAction(QMenu *menu, const QString &name, const QString &text)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}

qint32 longOf(const QColor &colour)
{
    return qint32(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

// A stored colour as the list paints it: a system colour code (high bit set, as a new process
// has) is the palette's window background.
qint32 listColour(qint32 colour)
{
    return colour < 0 ? longOf(QApplication::palette().color(QPalette::Base)) : colour;
}

FontSpec specOf(const QFont &font)
{
    FontSpec spec;
    spec.name = font.family();
    spec.size = font.pointSizeF();
    spec.bold = font.bold();
    spec.italic = font.italic();
    return spec;
}

// A text as one line: each line break (CR LF, CR or LF) and tab a blank.
QString oneLine(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const QChar c : {QChar('\r'), QChar('\n'), QChar('\t')})
        text.replace(c, QLatin1Char(' '));
    return text;
}

// The object name of the sifter's window.
const QString kSifterWindowName = QStringLiteral("sifter");

const QString kTemplateFilter = QStringLiteral("tallix matrix template files (*.mtt)|*.mtt");

// The open dialog of the template commands.
std::optional<QString> askTemplateToLoad(const QString &folder)
{
    FileDialogOptions options;
    options.title = QStringLiteral("Load meeting template");
    options.folder = folder;
    options.filter = kTemplateFilter;
    return prompt().openFileName(options);
}

// Runs the events until the visible top-level window of that name hides or goes.
void waitWhileShown(const QString &name)
{
    QPointer<QWidget> window;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            window = w;
    if (window)
        waitUntilWindowClosed(window);
}

}  // namespace

xyVote::xyVote(RirareProcess &process, QWidget *parent)
    : QWidget(parent)
    , m_process(process)
    , m_ownVote(std::make_unique<VoteData>())
    , m_ownWorkshop(std::make_unique<Workshop>(Workshop{process, *m_ownVote, {}}))
    , m_workshop(m_ownWorkshop.get())
    , m_menus(new QMenuBar(this))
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
    , m_spellCheck(new QAction(QStringLiteral("Spell check"), this))
    , m_rowMenu(new QMenu(this))
    , m_reorderMenu(nullptr)
{
    setObjectName(QStringLiteral("xyVote"));
    setWindowTitle(kMatrixTitle);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_ownWorkshop->hooks.showRiskList = [this] { showRiskList(); };

    m_title->setObjectName(QStringLiteral("xyVoteTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSize(18);
    m_title->setFont(titleFont);
    m_title->setText(m_process.listTitle);
    m_title->installEventFilter(this);
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString &text) {
        // The title is one line: a paste's line breaks and tabs become blanks.
        const QString line = oneLine(text);
        if (line != text) {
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

    const std::pair<QPushButton *, const char *> buttons[] = {{m_autoStart, "cmd_AutoStart"}, {m_sifter, "cmd_Sifter"},
        {m_assessments, "cmd_Assessments"}, {m_displayGraph, "cmd_DisplayGraph"}, {m_avGraph, "cmd_AvGraph"},
        {m_mtxGraph, "cmd_mtxGraph"}, {m_insert, "cmd_Insert"}, {m_remove, "cmd_Remove"}, {m_close, "cmd_Close"}};
    for (const auto &[button, name] : buttons) {
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        button->installEventFilter(this);
    }
    m_avGraph->hide();
    m_mtxGraph->hide();
    connect(m_autoStart, &QPushButton::clicked, this, [this] {
        if (autoStart)
            autoStart();
    });
    connect(m_sifter, &QPushButton::clicked, this, &xyVote::cmd_Sifter_Click);
    connect(m_assessments, &QPushButton::clicked, this, [this] {
        xyVotePopupMenu()->popup(m_assessments->mapToGlobal(QPoint(0, 0)));
    });
    connect(m_displayGraph, &QPushButton::clicked, this, [this] {
        xyvoteGraphMenu()->popup(m_displayGraph->mapToGlobal(QPoint(0, 0)));
    });
    connect(m_mtxGraph, &QPushButton::clicked, this, &xyVote::cmd_mtxGraph_Click);
    connect(m_insert, &QPushButton::clicked, this, &xyVote::cmd_Insert_Click);
    connect(m_remove, &QPushButton::clicked, this, &xyVote::cmd_Remove_Click);
    connect(m_close, &QPushButton::clicked, this, &xyVote::cmd_close_Click);

    buildMenus();
    updateCommands();
    formRegistry().add(Form::InsertEditor, [this](QWidget *, const QVariantMap &) { openInsertEditor(); });
    formRegistry().add(Form::EditEditor, [this](QWidget *, const QVariantMap &options) {
        const qsizetype index = options.value(QStringLiteral("editItemIndex"), m_session.editItemIndex).toLongLong();
        if (options.contains(QStringLiteral("zoomBox")))
            zoomItemText(index, options.value(QStringLiteral("zoomBox")).toInt());
        else
            openEditEditor(index);
    });
    resize(1024, 700);
    // A window manager frames the window some time after it shows: the frame is then kept on
    // the screen.
    m_frameWatch = new QTimer(this);
    m_frameWatch->setInterval(kFrameCheckMs);
    connect(m_frameWatch, &QTimer::timeout, this, [this] {
        if (++m_frameChecks >= kFrameChecks || frameGeometry() != geometry())
            m_frameWatch->stop();
        fitFrameOnScreen();
    });
    // The background is painted once the window has come up.
    QTimer::singleShot(10, this, [this] { Timer1_Timer(); });
}

xyVote::~xyVote()
{
    formRegistry().remove(Form::InsertEditor);
    formRegistry().remove(Form::EditEditor);
}

void xyVote::setWorkshop(Workshop *workshop)
{
    m_workshop = workshop ? workshop : m_ownWorkshop.get();
    if (!m_workshop->hooks.showRiskList)
        m_workshop->hooks.showRiskList = [this] { showRiskList(); };
}

void xyVote::buildMenus()
{
    m_menus->setObjectName(QStringLiteral("menuBar"));
    QMenu *file = m_menus->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    buildFileMenu(file);

    QMenu *edit = m_menus->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("editMenu"));
    QAction *preferences = namedAction(edit, QStringLiteral("xyVoteRunningOrder"), QStringLiteral("&Preferences"));
    preferences->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    preferences->setShortcutContext(Qt::WindowShortcut);
    addAction(preferences);
    connect(preferences, &QAction::triggered, this, [this] {
        formRegistry().open(Form::Preferences, this,
            {{QStringLiteral("tab"), 4}, {QStringLiteral("caller"), QStringLiteral("xyVote")},
                {QStringLiteral("topmost"), true}});
    });

    QMenu *tools = m_menus->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("toolsMenu"));
    m_spellCheck->setObjectName(QStringLiteral("menuSpellCheck"));
    m_spellCheck->setShortcut(Qt::Key_F7);
    m_spellCheck->setShortcutContext(Qt::WindowShortcut);
    tools->addAction(m_spellCheck);
    addAction(m_spellCheck);
    connect(m_spellCheck, &QAction::triggered, this, [this] {
        if (spellCheck)
            spellCheck();
    });
    QMenu *help = m_menus->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));

    // The row menu.
    m_rowMenu->setObjectName(QStringLiteral("list1menu"));
    connect(namedAction(m_rowMenu, QStringLiteral("list1menuEdit"), QStringLiteral("Edit list item")),
        &QAction::triggered, this, &xyVote::list1menuEdit_Click);
    connect(namedAction(m_rowMenu, QStringLiteral("list1menuAdditem"), QStringLiteral("Insert item")),
        &QAction::triggered, m_insert, &QPushButton::click);
    connect(namedAction(m_rowMenu, QStringLiteral("list1menuRemoveitem"), QStringLiteral("Remove item")),
        &QAction::triggered, m_remove, &QPushButton::click);
    connect(namedAction(m_rowMenu, QStringLiteral("list1MoveUp"), QStringLiteral("Move item up")), &QAction::triggered,
        this, [this] { moveItemUpDown(-1); });
    connect(namedAction(m_rowMenu, QStringLiteral("list1MoveDown"), QStringLiteral("Move item down")),
        &QAction::triggered, this, [this] { moveItemUpDown(1); });
    m_rowMenu->addSeparator();

    m_reorderMenu = m_rowMenu->addMenu(QStringLiteral("Reorder"));
    m_reorderMenu->setObjectName(QStringLiteral("listreorder"));
    connect(namedAction(m_reorderMenu, QStringLiteral("listReorderAlpha"), QStringLiteral("Alphabetic")),
        &QAction::triggered, this, &xyVote::listReorderAlpha_Click);
    for (int k = 1; k <= 9; ++k) {
        QMenu *menu = m_reorderMenu->addMenu(QStringLiteral("Assessment %1").arg(k));
        menu->setObjectName(QStringLiteral("listReorderC%1").arg(k));
        connect(namedAction(menu, QStringLiteral("listReorderC%1Increasing").arg(k), QStringLiteral("Ascending")),
            &QAction::triggered, this, [this, k] { reorderByAssessment(k, false); });
        connect(namedAction(menu, QStringLiteral("listReorderC%1Decreasing").arg(k), QStringLiteral("Descending")),
            &QAction::triggered, this, [this, k] { reorderByAssessment(k, true); });
        m_reorderAssessment[size_t(k - 1)] = menu;
    }
    // Reached through the matrix graph only.
    QMenu *cumulative = m_reorderMenu->addMenu(QStringLiteral("Cumulative"));
    cumulative->setObjectName(QStringLiteral("listReorderCumulative"));
    cumulative->menuAction()->setVisible(false);
    QMenu *weighted = m_reorderMenu->addMenu(QStringLiteral("Weighted cumulative"));
    weighted->setObjectName(QStringLiteral("listReorderWeightedCumulative"));
    weighted->menuAction()->setVisible(false);
    m_reorderMultiplot = m_reorderMenu->addMenu(QStringLiteral("multiplot"));
    m_reorderMultiplot->setObjectName(QStringLiteral("listReordermultiplot"));
    connect(namedAction(m_reorderMultiplot, QStringLiteral("listReordermultiplotIncreasing"), QStringLiteral("Ascending")),
        &QAction::triggered, this, [this] { reorderComputed(false); });
    connect(namedAction(m_reorderMultiplot, QStringLiteral("listReordermultiplotDecreasing"), QStringLiteral("Descending")),
        &QAction::triggered, this, [this] { reorderComputed(true); });

    QAction *diversity = namedAction(m_rowMenu, QStringLiteral("listDiversity"), QStringLiteral("Display Diversity"));
    diversity->setCheckable(true);
    diversity->setShortcut(Qt::Key_F3);
    diversity->setShortcutContext(Qt::WindowShortcut);
    addAction(diversity);
    connect(diversity, &QAction::triggered, this, [this] { showRiskList(); });

    QMenu *selection = m_rowMenu->addMenu(QStringLiteral("Select voting items"));
    selection->setObjectName(QStringLiteral("listSelectVoting"));
    const std::pair<const char *, const char *> selections[] = {{"listSelectVotingAll", "Select All"},
        {"listSelectVotingNone", "Deselect All"}, {"listSelectVotingInvert", "Invert Selection"}};
    for (int k = 0; k < 3; ++k) {
        QAction *entry = namedAction(selection, QLatin1String(selections[k].first), QLatin1String(selections[k].second));
        connect(entry, &QAction::triggered, this, [this, k] {
            setVotingSelection(m_process, VotingSelection(k));
            showRiskList();
        });
    }
    m_rowMenu->addSeparator();
    connect(namedAction(m_rowMenu, QStringLiteral("listCategories"), QStringLiteral("Modify categories")),
        &QAction::triggered, this, [this] { formRegistry().open(Form::Categories, this, {{QStringLiteral("modal"), true}}); });
    connect(namedAction(m_rowMenu, QStringLiteral("list1menuEditPreferences"), QStringLiteral("Preferences")),
        &QAction::triggered, this, [this] { action(QStringLiteral("xyVoteRunningOrder"))->trigger(); });
    // After the row menu, whose "Format" goes before "Modify categories".
    buildDataMenus(edit, tools, help);
}

QAction *xyVote::action(const QString &name) const
{
    return findChild<QAction *>(name);
}

QPushButton *xyVote::button(const QString &name) const
{
    return findChild<QPushButton *>(name);
}

// Commands whose windows or services are not there are not offered.
void xyVote::updateCommands()
{
    const bool preferences = formRegistry().has(Form::Preferences);
    const bool saving = bool(saveProcess) && bool(askProcessFileName);
    action(QStringLiteral("saveMenu"))->setVisible(saving || bool(save));
    action(QStringLiteral("saveAsMenu"))->setVisible(saving || bool(saveAs));
    for (const QString &name : {QStringLiteral("saveTemplateAsMenu"), QStringLiteral("loadTemplateMenu"),
             QStringLiteral("defaultSetTemplateMenu"), QStringLiteral("defaultClearTemplateMenu")})
        action(name)->setVisible(!installFolder.isEmpty());
    const std::pair<const char *, Form> windows[] = {{"exportMenu", Form::ListExport},
        {"menuClearData", Form::ClearData}, {"printMenu", Form::PrintManager}, {"menuAbout", Form::About}};
    for (const auto &[name, form] : windows)
        action(QLatin1String(name))->setVisible(formRegistry().has(form));
    action(QStringLiteral("menuEditData"))->setVisible(formRegistry().has(Form::Password) && formRegistry().has(Form::DataEdit));
    action(QStringLiteral("menuExportData0"))->setVisible(formRegistry().has(Form::DataExport));
    action(QStringLiteral("menuExportData1"))->setVisible(formRegistry().has(Form::DataExport));
    action(QStringLiteral("helpContents"))->setVisible(!installFolder.isEmpty());
    // The menus' keys go with the menu bar.
    for (const char *name : {"itemPasteText", "copyItemListEntire", "notepadMenu", "helpContents"})
        action(QLatin1String(name))->setEnabled(!m_fullScreen);
    action(QStringLiteral("xyVoteRunningOrder"))->setVisible(preferences);
    action(QStringLiteral("xyVoteRunningOrder"))->setEnabled(preferences);
    action(QStringLiteral("list1menuEditPreferences"))->setVisible(preferences);
    action(QStringLiteral("listCategories"))->setVisible(formRegistry().has(Form::Categories));
    m_spellCheck->setVisible(bool(spellCheck));
    m_spellCheck->setEnabled(bool(spellCheck));
    // Submenus first, so that a menu of empty submenus is left out too.
    QList<QMenu *> menus = m_menus->findChildren<QMenu *>();
    std::reverse(menus.begin(), menus.end());
    for (QMenu *menu : menus) {
        bool any = false;
        for (const QAction *entry : menu->actions())
            any = any || (entry->isVisible() && !entry->isSeparator());
        menu->menuAction()->setVisible(any && !(m_fullScreen && menu->parent() == m_menus));
    }
    m_menus->setVisible(!m_fullScreen);
    const bool runtime = runtimeLoaded && runtimeLoaded();
    m_autoStart->setVisible(bool(autoStart) && !(m_fullScreen && (runtime || m_session.openedFromGraph >= 0)));
    m_sifter->setVisible(formRegistry().has(Form::Sifter) && !(m_fullScreen && runtime));
    m_assessments->setVisible(formRegistry().has(Form::ScreenDesigner) && !m_fullScreen);
    const bool graphs = formRegistry().has(Form::AverageGraph) || formRegistry().has(Form::Balance)
        || formRegistry().has(Form::ShownPairs);
    m_displayGraph->setVisible(graphs && !m_fullScreen);
}

std::optional<QRect> clientRectFittingFrame(const QRect &client, const QRect &frame, const QRect &screen)
{
    if (frame == client || screen.contains(frame) || !screen.contains(client))
        return std::nullopt;
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
        frame.bottom() - client.bottom());
    const QRect fitted = client.marginsRemoved(margins);
    if (fitted.width() < 1 || fitted.height() < 1)
        return std::nullopt;
    return fitted;
}

void xyVote::fitFrameOnScreen()
{
    const QScreen *on = screen();
    if (m_fittingFrame || !isVisible() || !on)
        return;
    const std::optional<QRect> fitted = clientRectFittingFrame(geometry(), frameGeometry(), on->geometry());
    if (!fitted)
        return;
    m_fittingFrame = true;
    setGeometry(*fitted);
    m_fittingFrame = false;
}

void xyVote::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    fitFrameOnScreen();
}

void xyVote::showEvent(QShowEvent *event)
{
    // The list's keys work as soon as it shows, at start and when a graph gives it back.
    m_grid->setFocus(Qt::OtherFocusReason);
    m_frameChecks = 0;
    m_frameWatch->start();
    // The process as the window first shows it counts as saved.
    if (m_savedText.isNull())
        markProcessSaved();
    updateCommands();
    layOut();
    QWidget::showEvent(event);
}

void xyVote::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitFrameOnScreen();
    layOut();
    Timer1_Timer();
}

void xyVote::layOut()
{
    if (m_resizeInProgress)
        return;
    m_resizeInProgress = true;
    const int menuHeight = m_fullScreen ? 0 : m_menus->sizeHint().height();
    m_menus->setGeometry(0, 0, width(), menuHeight);
    const double screenScale = 768.0 / std::max(height(), 1);
    const bool editing = !m_fullScreen;
    const int titleTop = menuHeight + int(std::lround(screenScale * (editing ? 100 : 700) / forms::kTwipsPerPixel));
    const int titleWidth = width() * 760 / 800;
    const int titleHeight = std::max(QFontInfo(m_title->font()).pixelSize(), m_title->sizeHint().height());
    m_title->setGeometry((width() - titleWidth) / 2, titleTop, titleWidth, titleHeight);

    const int titleBottom = m_title->isVisible() || editing ? titleTop + titleHeight : titleTop;
    const int gridTop = titleBottom + 100 / forms::kTwipsPerPixel;
    const int buttonHeight = m_close->sizeHint().height();
    int gridHeight = height() - gridTop - buttonHeight - 20;
    if (editing)
        gridHeight -= int(std::lround(screenScale * 600 / forms::kTwipsPerPixel));
    // The "Diversity" legend has its own line between the grid and the buttons, kept whether
    // it shows or not (it has no text before the first fill).
    const QMargins legendMargins = m_legend->contentsMargins();
    const int legendHeight = std::max(m_legend->sizeHint().height(),
        QFontMetrics(m_legend->font()).lineSpacing() + 2 * m_legend->margin() + legendMargins.top()
            + legendMargins.bottom());
    gridHeight -= legendHeight;
    m_grid->setGeometry(m_title->x(), gridTop, titleWidth, std::max(gridHeight, 40));

    const int buttonTop = m_grid->geometry().bottom() + 1 + legendHeight + 10;
    auto place = [&](QPushButton *button, int right) {
        const int w = button->sizeHint().width();
        button->setGeometry(right - w, buttonTop, w, buttonHeight);
        return right - w;
    };
    const int gridRight = m_grid->geometry().right() + 1;
    int left = place(m_close, gridRight);
    left = place(m_remove, left - 16);
    left = place(m_insert, left - 4);
    left = place(m_mtxGraph, left - 16);
    left = place(m_avGraph, left - 4);
    m_displayGraph->setGeometry(left, buttonTop, m_displayGraph->sizeHint().width(), buttonHeight);
    place(m_assessments, left - 16);
    m_autoStart->setGeometry(m_grid->x(), buttonTop, m_autoStart->sizeHint().width(), buttonHeight);
    m_sifter->setGeometry(m_autoStart->geometry().right() + 1 + 4, buttonTop, m_sifter->sizeHint().width(), buttonHeight);
    m_infoButton->setGeometry(8, buttonTop, m_infoButton->sizeHint().width(), buttonHeight);
    m_legend->adjustSize();
    m_legend->move(gridRight - m_legend->width(), m_grid->geometry().bottom() + 1);
    m_resizeInProgress = false;
}

void xyVote::Timer1_Timer()
{
    if (size().isEmpty())
        return;
    m_background = processBackground(m_process, size());
    update();
}

void xyVote::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_background.isNull())
        painter.drawImage(rect(), m_background);
}

void xyVote::showRiskList()
{
    if (m_fillInProgress)
        return;
    m_fillInProgress = true;
    Workshop &workshop = *m_workshop;
    // The grid is not drawn while it fills (hiding it would move the focus to the title).
    m_grid->setUpdatesEnabled(false);
    m_grid->clearItemRows();

    // Fonts and colours of the list.
    m_grid->setFont(fontOf(m_process.listGridFont, m_grid->font()));
    // The title of the process shown, also after an open or a template replaced it.
    if (m_title->text() != m_process.listTitle)
        m_title->setText(m_process.listTitle);
    if (!m_process.listTitleFont.name.isEmpty())
        m_title->setFont(fontOf(m_process.listTitleFont, m_title->font()));
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::Text, forms::CellGrid::colourOf(m_process.listTitleColour).isValid()
            ? forms::CellGrid::colourOf(m_process.listTitleColour)
            : QColor(Qt::black));
    m_title->setPalette(titlePalette);
    QPalette gridPalette = m_grid->palette();
    const qint32 backColour = listColour(m_process.sideListBackColour);
    const QColor back = forms::CellGrid::colourOf(backColour);
    gridPalette.setColor(QPalette::Base, back.isValid() ? back : QColor(Qt::black));
    const QColor fore = forms::CellGrid::colourOf(m_process.listGridFixedColour);
    gridPalette.setColor(QPalette::Text, fore.isValid() ? fore : QColor(Qt::black));
    m_grid->setPalette(gridPalette);
    // The fixed columns are a view of their own over the grid: the area below their rows too.
    if (auto *fixed = m_grid->findChild<QAbstractItemView *>(QStringLiteral("fixedColumns")))
        fixed->setPalette(gridPalette);
    m_grid->setFixedBackColour(backColour);
    m_grid->setFixedTextColour(m_process.listGridFixedColour);
    layOut();

    // Balance scores are loaded before the cells are read.
    if (hasBalanceAssessment(m_process)) {
        buildBalancePairs(workshop, false);
        for (int a = 0; a < 9; ++a) {
            if (m_process.screens[size_t(a)].voteKind != VoteKind::Balance)
                continue;
            if (!(loadBalanceScores ? loadBalanceScores(a) : LoadPCADATA(workshop, a)))
                putInItemNumberOrder(m_process);
        }
    }
    if (m_process.multiplotSettings.enabled)
        assignComputedValues(workshop);
    const bool diversity = diversityShown();
    const ItemGrid grid = buildItemGrid(m_process, diversity);

    const int previousCols = m_grid->cols();
    m_grid->setCols(int(grid.headings.size()));
    if (grid.fixedCols() >= 0)
        m_grid->setFixedCols(grid.fixedCols());
    m_grid->setHeadingHeight(600 / forms::kTwipsPerPixel);
    QFont headingFont = m_grid->font();
    headingFont.setPointSize(10);
    m_grid->setHeadingFont(headingFont);
    const QFontMetrics headingMetrics(headingFont);
    auto widthFor = [&](int column, int twips) {
        return std::max(twips / forms::kTwipsPerPixel, headingMetrics.horizontalAdvance(grid.headings[column]) + 12);
    };
    for (int c = 0; c < grid.headings.size(); ++c)
        m_grid->setTextMatrix(0, c, grid.headings[c]);
    // Another set of columns (a process opened, assessments added) is laid out afresh, so that
    // every assessment's column stands in view.
    if (!m_columnWidthsSet || previousCols != grid.headings.size()) {
        // The text column takes what the others leave (a heading wider than its design width
        // widens its column), less the 200 twips kept for the scroll bar.
        int rest = m_grid->width() - 2 * m_grid->frameWidth() - 200 / forms::kTwipsPerPixel;
        for (int c = 0; c < grid.headings.size(); ++c) {
            if (c == 2)
                continue;
            m_grid->setColWidth(c, widthFor(c, c < 2 ? 500 : 1000));
            rest -= m_grid->colWidth(c);
        }
        m_grid->setColWidth(2, std::max(rest, widthFor(2, 1500)));
        m_columnWidthsSet = true;
    }

    m_grid->setRows(int(grid.rows.size()) + 1);
    m_infoButton->hide();
    // An empty list leaves the legend and the sort mark as they were.
    if (!grid.rows.isEmpty()) {
        m_sortOrder->hide();
        m_legend->setText(QStringLiteral("Diversity"));
        m_legend->setVisible(diversity);
    }
    m_legend->adjustSize();
    m_legend->move(m_grid->geometry().right() + 1 - m_legend->width(), m_grid->geometry().bottom() + 1);

    const QFontMetrics metrics(m_grid->font());
    const int textWidth = std::max(m_grid->colWidth(2), 1);
    for (int r = 0; r < grid.rows.size(); ++r) {
        const QList<GridCell> &cells = grid.rows[r];
        for (int c = 0; c < cells.size(); ++c) {
            m_grid->setTextMatrix(r + 1, c, cells[c].text);
            m_grid->setCellBackColour(r + 1, c, cells[c].colour);
            if (QTableWidgetItem *cell = m_grid->item(r, c))
                cell->setTextAlignment(c == 2 ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignCenter);
        }
        const int lines = metrics.horizontalAdvance(m_process.items[r].text) / textWidth + 1;
        m_grid->setRowHeight(r + 1, lines * metrics.height() + 6);
    }

    const int row = settleAfterFill(m_process, m_session);
    if (row > 0) {
        m_grid->setCurrentCell(row - 1, 0);
        m_grid->setTopRow(m_grid->rowIsVisible(row) ? m_grid->topRow() : row);
    }
    m_grid->setUpdatesEnabled(true);
    m_grid->show();
    if (!m_grid->rowIsVisible(row) && row > 0)
        m_grid->setTopRow(row);
    if (infoStripTimer)
        infoStripTimer();
    m_fillInProgress = false;
}

void xyVote::showInfoButton()
{
    if (!formRegistry().has(Form::Notes))
        return;
    m_infoButton->move(8, m_infoButton->y());
    m_infoButton->show();
    m_infoButton->raise();
}

QString xyVote::fitToMenu(const QString &text) const
{
    QFont font = this->font();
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

void xyVote::setReorderList()
{
    for (int k = 1; k <= 9; ++k) {
        QMenu *menu = m_reorderAssessment[size_t(k - 1)];
        menu->setTitle(QStringLiteral("A%1: ").arg(k)
            + fitToMenu(expandLookUps(m_process, m_process.assessmentNames[size_t(k - 1)])));
        menu->menuAction()->setVisible(m_process.assessments[size_t(k - 1)].active);
    }
    if (!m_process.assessmentNames[9].isEmpty())
        m_reorderMultiplot->setTitle(expandLookUps(m_process, m_process.assessmentNames[9]));
    m_reorderMultiplot->menuAction()->setVisible(m_process.multiplotSettings.enabled);
}

bool xyVote::diversityShown() const
{
    return action(QStringLiteral("listDiversity"))->isChecked();
}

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

void xyVote::reorderByAssessment(int assessment, bool descending)
{
    reorderAndShow(*m_workshop, assessment, descending);
}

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
    const int r = m_grid->row();
    if (r < 1)
        return;
    const int top = m_grid->topRow();
    removeItem(m_process, r - 1);
    showRiskList();
    if (m_process.items.isEmpty()) {
        m_session.currentListIndex = -1;
        return;
    }
    m_grid->setCurrentCell(std::min(r, m_grid->rows() - 1) - 1, 0);
    m_grid->setTopRow(std::min(top, m_grid->rows() - 1));
    m_session.currentListIndex = -1;
}

bool xyVote::CheckValidAssessments(bool warnings) const
{
    return checkValidAssessments(m_process, warnings);
}

void xyVote::ShowFullScreen(bool fullscreen)
{
    m_fullScreen = fullscreen;
    if (fullscreen) {
        m_title->setVisible(m_process.showListTitleAtStart != 0);
        // A second call keeps the caption the first one saved.
        if (!m_savedCaption)
            m_savedCaption = windowTitle();
        setWindowTitle(QString());
        m_autoStart->setText(QStringLiteral("&Start"));
        m_close->setText(QStringLiteral("&Cancel"));
    } else {
        // With no caption saved (the list was not full screen) the caption stays as it is.
        if (m_savedCaption)
            setWindowTitle(m_savedCaption->isEmpty() ? kMatrixTitle : *m_savedCaption);
        else if (windowTitle().isEmpty())
            setWindowTitle(kMatrixTitle);
        m_savedCaption.reset();
        m_title->setVisible(true);
        m_autoStart->setText(QStringLiteral("Auto&Start"));
        m_close->setText(QStringLiteral("&Close"));
    }
    updateCommands();
    layOut();
}

void xyVote::MouseWheel(int rotation)
{
    if (rotation > 1 && m_grid->topRow() > 1)
        m_grid->setTopRow(m_grid->topRow() - 1);
    else if (rotation <= 0 && m_grid->rows() > 1 && !m_grid->rowIsVisible(m_grid->rows() - 1))
        m_grid->setTopRow(m_grid->topRow() + 1);
}

bool xyVote::raiseOpenEditor()
{
    if (!m_editor)
        return false;
    m_editor->raise();
    m_editor->activateWindow();
    return true;
}

void xyVote::openEditor(EditorMode mode)
{
    if (raiseOpenEditor())
        return;
    ListItemEditor editor(mode, *m_workshop, m_session, m_grid->font(), this);
    editor.setInstallFolder(installFolder);
    editor.centreOverShow = centreOverShow;
    m_editor = &editor;
    editor.run();
}

bool xyVote::openInsertEditor()
{
    const qsizetype before = m_process.items.size();
    openEditor(EditorMode::Insert);
    return m_process.items.size() > before;
}

void xyVote::openEditEditor(qsizetype index)
{
    if (raiseOpenEditor())
        return;
    m_session.editItemIndex = index;
    openEditor(EditorMode::Edit);
}

void xyVote::zoomItemText(qsizetype index, int boxIndex)
{
    if (raiseOpenEditor())
        return;
    m_session.editItemIndex = index;
    ListItemEditor editor(EditorMode::Edit, *m_workshop, m_session, m_grid->font(), this);
    editor.setInstallFolder(installFolder);
    editor.centreOverShow = centreOverShow;
    m_editor = &editor;
    editor.Image1_Click(boxIndex);
    editor.Command1_Click();
}

void xyVote::cmd_Insert_Click()
{
    if (raiseOpenEditor())
        return;
    openInsertEditor();
    showRiskList();
    const int last = m_grid->rows() - 1;
    if (last > 0) {
        m_grid->setCurrentCell(last - 1, 0);
        m_grid->setTopRow(last);
        m_session.currentListIndex = last - 1;
    }
    if (m_grid->isVisible())
        m_grid->setFocus();
}

void xyVote::list1menuEdit_Click()
{
    if (m_grid->row() < 1)
        return;
    openEditEditor(m_session.clickedItemIndex);
    if (m_session.clickedItemIndex >= 0 && m_session.clickedItemIndex < m_process.items.size())
        m_session.currentListIndex = m_session.clickedItemIndex;
    showRiskList();
}

bool xyVote::votingStarted() const
{
    const QString own = ownResultsFile(m_process);
    if (!own.isEmpty() && fileExists(own))
        return true;
    const QString votes = findFileNoCase(m_process.resultsFolder, QStringLiteral("votes.rec"));
    if (!fileExists(votes))
        return false;
    const QString name = QFileInfo(m_process.processPath).fileName();
    const QString stem = name.left(std::max<qsizetype>(0, name.size() - 4)).toUpper();
    return !stem.isEmpty() && readWholeFile(votes).text.toUpper().contains(stem);
}

void xyVote::cmd_Remove_Click()
{
    const int r = m_grid->row();
    if (m_grid->rows() < 2 || r < 1 || r > m_process.items.size())
        return;
    const QString text = m_grid->textMatrix(r, 2);
    RiskItem &item = m_process.items[r - 1];
    const QString refused = QStringLiteral("Voting has started you CAN NOT delete the item: \r\n\r\n") + text
        + QStringLiteral("\r\n\r\n");
    if (votingStarted()) {
        if (item.selectedForVoting) {
            if (prompt().msgBox(refused + QStringLiteral("Would you like to deselect it from voting and display?\r\n"),
                    Msg::YesNo | Msg::Question, kMatrixTitle)
                == MsgResult::Yes)
                item.selectedForVoting = false;
        } else {
            prompt().msgBox(refused + QStringLiteral("It is already deselected from voting and display\r\n"),
                Msg::OkOnly | Msg::Information, kMatrixTitle);
        }
    } else if (prompt().msgBox(QStringLiteral("Are you sure you want to remove: \r\n") + text + QStringLiteral("\r\n"),
                   Msg::YesNo | Msg::Question, kMatrixTitle)
            == MsgResult::Yes
        && prompt().msgBox(QStringLiteral("Are you REALLY sure you want to remove: \r\n") + text
                   + QStringLiteral("\r\n\r\n\r\n"),
               Msg::YesNo | Msg::Question, kMatrixTitle)
            == MsgResult::Yes) {
        DeleteItemFromList();
    }
    showRiskList();
}

void xyVote::multipleDelete()
{
    // Refused whenever this process has results, as Remove decides it.
    if (votingStarted()) {
        prompt().msgBox(QStringLiteral("You can only do a multiple delete when you have no data\r\n"
                                       "Please use clear from the tallix, voting data menu"),
            Msg::OkOnly | Msg::Information, kProgramTitle);
        return;
    }
    if (prompt().msgBox(QStringLiteral("Please confirm that you want to delete ALL UNTICKED items"),
            Msg::YesNo | Msg::Question, kProgramTitle)
        != MsgResult::Yes)
        return;
    for (qsizetype i = m_process.items.size() - 1; i >= 0; --i) {
        if (i >= m_process.items.size() || m_process.items[i].selectedForVoting)
            continue;
        m_grid->setCurrentCell(int(i), 0);
        DeleteItemFromList();
    }
}

void xyVote::cmd_close_Click()
{
    const int from = m_session.openedFromGraph;
    m_session.openedFromGraph = -1;
    if ((from == 0 || from == 1) && showGraphWindow) {
        hide();
        showGraphWindow(from);
        return;
    }
    const QString mode = commandMode ? commandMode().toUpper() : QString();
    if (mode == QLatin1String("SETUP") && m_close->text() == QLatin1String("&Cancel")) {
        ShowFullScreen(false);
        show();
        return;
    }
    m_session.closingRirare = true;
    close();
}

bool xyVote::closeSequence()
{
    const QString mode = commandMode ? commandMode().toUpper() : QString();
    if (mode != QLatin1String("DISPLAY")) {
        if (m_process.saveOnClose) {
            m_session.closingRirare = true;
            bool saved = false;
            if (m_process.isUntitled())
                saved = askProcessFileName && !askProcessFileName(QString()).isEmpty();
            else
                saved = saveProcess && saveProcess();
            if (!saved) {
                m_session.closingRirare = false;
                return false;
            }
        } else {
            const MsgResult answer = prompt().msgBox(
                QStringLiteral("Would you like to save before quitting?"), Msg::YesNo | Msg::Question, kMatrixTitle);
            m_session.closingRirare = true;
            if (answer == MsgResult::Yes) {
                const QString suggestion = m_process.isUntitled() ? QString() : m_process.processPath;
                if (!askProcessFileName || askProcessFileName(suggestion).isEmpty()) {
                    m_session.closingRirare = false;
                    return false;
                }
            }
        }
    }
    if (insertVoteIntoSlide)
        insertVoteIntoSlide(m_process.processPath);
    return true;
}

void xyVote::closeEvent(QCloseEvent *event)
{
    if (!closeSequence()) {
        event->ignore();
        show();
        return;
    }
    event->accept();
    if (unload)
        unload();
}

void xyVote::gridMouseUp(Qt::MouseButton button, QPoint point)
{
    if (hideInfoStrip)
        hideInfoStrip();
    const int row = m_grid->rowAt(point);
    const int col = m_grid->colAt(point);
    if (row > 0)
        m_grid->setCurrentCell(row - 1, col);
    m_process.currentItemText = m_grid->textMatrix(row, 2);
    m_session.currentListIndex = row - 1;
    m_session.clickedItemIndex = row - 1;
    if (row < 1 || row > m_process.items.size())
        return;
    if (button == Qt::RightButton) {
        m_process.graphAssessment = 1;
        popUpRowMenu(m_grid->mapToGlobal(point));
        return;
    }
    if (col == 0) {
        const bool marked = m_grid->cellBackColour(row, 0) == kMarkedColour;
        m_grid->setCellBackColour(row, 0, marked ? 0 : kMarkedColour);
    }
    const bool marked = m_grid->cellBackColour(row, 0) == kMarkedColour;
    RiskItem &item = m_process.items[row - 1];
    if (marked != item.selectedForVoting) {
        item.selectedForVoting = marked;
        item.voteOnAssessment.fill(marked);
    }
    m_grid->setCurrentCell(row - 1, col);
}

void xyVote::popUpRowMenu(QPoint at)
{
    setReorderList();
    updateCommands();
    const int row = m_grid->row();
    action(QStringLiteral("list1MoveUp"))->setEnabled(row != 1);
    action(QStringLiteral("list1MoveDown"))->setEnabled(row != m_grid->rows() - 1);
    m_rowMenu->popup(at);
}

bool xyVote::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_title) {
        if (event->type() == QEvent::FocusIn) {
            m_titleHasFocus = true;
            m_deleteKeyEnabled = false;
        } else if (event->type() == QEvent::FocusOut) {
            m_titleHasFocus = false;
            m_deleteKeyEnabled = true;
            if (m_title->text().contains(QLatin1Char('"'))) {
                m_title->setText(m_title->text().replace(QLatin1Char('"'), QLatin1Char('\'')));
                m_process.listTitle = m_title->text();
            }
        }
    }
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event), watched))
        return true;
    if (watched == m_grid && event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            moveItemUpDown(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
        if (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
            const QRect cell = m_grid->visualItemRect(m_grid->currentItem());
            setReorderList();
            m_rowMenu->popup(m_grid->viewport()->mapToGlobal(cell.center()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void xyVote::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event, this))
        QWidget::keyPressEvent(event);
}

bool xyVote::handleKey(QKeyEvent *event, QObject *target)
{
    if (event->text() == QLatin1String("\"")) {
        prompt().msgBox(QStringLiteral("You are not allowed to use quote marks \" in Rirare, please use ' instead"),
            Msg::OkOnly, kProgramTitle);
        if (auto *line = qobject_cast<QLineEdit *>(target)) {
            line->insert(QStringLiteral("'"));
            m_process.listTitle = line->text();
        }
        return true;
    }
    if (m_titleHasFocus)
        return false;
    const Qt::KeyboardModifiers shift = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (event->key()) {
    case Qt::Key_Clear:
        m_autoStart->click();
        return true;
    case Qt::Key_X:
        if (shift == Qt::ControlModifier) {
            m_remove->click();
            return true;
        }
        return false;
    case Qt::Key_P:
        if (shift == Qt::AltModifier) {
            action(QStringLiteral("xyVoteRunningOrder"))->trigger();
            return true;
        }
        return false;
    case Qt::Key_Insert:
        // A held key repeats: one press opens one editor.
        if (!event->isAutoRepeat())
            m_insert->click();
        return true;
    case Qt::Key_Delete:
        if (!m_deleteKeyEnabled)
            return false;
        if (shift == Qt::ControlModifier)
            multipleDelete();
        else
            m_remove->click();
        return true;
    default:
        return false;
    }
}

void xyVote::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    if (m_process.backgroundGradient == 1)
        Timer1_Timer();
    if (m_grid->row() != m_session.editItemIndex + 1)
        gotFocus();
}

void xyVote::gotFocus()
{
    if (m_process.rirareGraphClosed && m_process.averageGraphClosed) {
        if (hideInfoStrip)
            hideInfoStrip();
        const qsizetype edited = m_session.editItemIndex;
        if (edited >= 0 && edited < m_process.items.size())
            m_grid->setCurrentCell(int(edited), std::max(m_grid->col(), 0));
    } else if (showGraphWindow) {
        if (!m_process.rirareGraphClosed && m_session.openedFromGraph != 1)
            showGraphWindow(1);
        else if (!m_process.averageGraphClosed && m_session.openedFromGraph != 0)
            showGraphWindow(0);
    }
}

}  // namespace tallix::rirare

namespace tallix::rirare {

void xyVote::buildFileMenu(QMenu *file)
{
    connect(namedAction(file, QStringLiteral("openMenu"), QStringLiteral("&Open")), &QAction::triggered, this,
        &xyVote::openMenu_Click);
    connect(namedAction(file, QStringLiteral("saveMenu"), QStringLiteral("&Save")), &QAction::triggered, this,
        &xyVote::saveMenu_Click);
    connect(namedAction(file, QStringLiteral("saveAsMenu"), QStringLiteral("Save &as")), &QAction::triggered, this,
        &xyVote::saveAsMenu_Click);
    file->addSeparator();
    connect(namedAction(file, QStringLiteral("importMenu"), QStringLiteral("&Import item list")), &QAction::triggered,
        this, &xyVote::importMenu_Click);
    connect(namedAction(file, QStringLiteral("exportMenu"), QStringLiteral("&Export item list")), &QAction::triggered,
        this, [this] { openModal(Form::ListExport); });
    QMenu *templates = file->addMenu(QStringLiteral("Process Template"));
    templates->setObjectName(QStringLiteral("processTemplateMenu"));
    connect(namedAction(templates, QStringLiteral("saveTemplateAsMenu"), QStringLiteral("Save template as")),
        &QAction::triggered, this, &xyVote::saveTemplateAsMenu_Click);
    connect(namedAction(templates, QStringLiteral("loadTemplateMenu"), QStringLiteral("Load template")),
        &QAction::triggered, this, [this] { loadTemplateMenu_Click(); });
    templates->addSeparator();
    connect(namedAction(templates, QStringLiteral("defaultSetTemplateMenu"), QStringLiteral("Set default template")),
        &QAction::triggered, this, &xyVote::defaultSetTemplateMenu_Click);
    connect(namedAction(templates, QStringLiteral("defaultClearTemplateMenu"), QStringLiteral("Clear default template")),
        &QAction::triggered, this, &xyVote::defaultClearTemplateMenu_Click);

    QMenu *data = file->addMenu(QStringLiteral("&Data"));
    data->setObjectName(QStringLiteral("dataMenu"));
    connect(namedAction(data, QStringLiteral("menuBankData"), QStringLiteral("&Bank")), &QAction::triggered, this,
        [this] {
            if (bankData(*m_workshop)) {
                reorderAlphabetical(*m_workshop);
                showRiskList();
            }
        });
    for (int k = 0; k < 2; ++k) {
        QAction *entry = namedAction(data, QStringLiteral("menuExportData%1").arg(k),
            k == 0 ? QStringLiteral("Export to Excel") : QStringLiteral("Export to CSV"));
        connect(entry, &QAction::triggered, this, [this, k] { openModal(Form::DataExport, {{QStringLiteral("index"), k}}); });
    }
    connect(namedAction(data, QStringLiteral("menuClearData"), QStringLiteral("Clear")), &QAction::triggered, this,
        [this] {
            openModal(Form::ClearData);
            if (hideInfoStrip)
                hideInfoStrip();
        });
    connect(namedAction(data, QStringLiteral("menuEditData"), QStringLiteral("Edit")), &QAction::triggered, this,
        [this] {
            m_session.passwordAccepted = false;
            openModal(Form::Password);
            if (m_session.passwordAccepted)
                openModal(Form::DataEdit);
        });
    connect(namedAction(file, QStringLiteral("printMenu"), QStringLiteral("&Print Manager")), &QAction::triggered,
        this, [this] { openModal(Form::PrintManager); });
    file->addSeparator();
    connect(namedAction(file, QStringLiteral("closeMenu"), QStringLiteral("&Close")), &QAction::triggered, m_close,
        &QPushButton::click);
}

void xyVote::buildDataMenus(QMenu *edit, QMenu *tools, QMenu *help)
{
    QAction *paste = namedAction(edit, QStringLiteral("itemPasteText"), QStringLiteral("Paste text"));
    paste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    paste->setShortcutContext(Qt::WindowShortcut);
    addAction(paste);
    connect(paste, &QAction::triggered, this, &xyVote::itemPasteText_Click);
    QMenu *copy = edit->addMenu(QStringLiteral("Copy to clipboard"));
    copy->setObjectName(QStringLiteral("copyToClipboard"));
    QMenu *list = copy->addMenu(QStringLiteral("Item list"));
    list->setObjectName(QStringLiteral("copyItemListMenu"));
    QAction *entire = namedAction(list, QStringLiteral("copyItemListEntire"), QStringLiteral("Entire list"));
    entire->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    entire->setShortcutContext(Qt::WindowShortcut);
    addAction(entire);
    connect(entire, &QAction::triggered, this, [this] { copyItemList(false); });
    connect(namedAction(list, QStringLiteral("copyItemListSelected"), QStringLiteral("Selected items")),
        &QAction::triggered, this, [this] { copyItemList(true); });
    list->addSeparator();
    m_copyWithScore
        = namedAction(list, QStringLiteral("copyItemListWithScore"), QStringLiteral("...with currently displayed score"));
    m_copyWithIdentifier = namedAction(list, QStringLiteral("copyItemListWithIdentifier"), QStringLiteral("...with identifier"));
    for (QAction *option : {m_copyWithScore, m_copyWithIdentifier}) {
        option->setCheckable(true);
        option->setChecked(true);
    }
    connect(namedAction(copy, QStringLiteral("copyEntireScreen"), QStringLiteral("Screen grab")), &QAction::triggered,
        this, &xyVote::copyEntireScreen_Click);

    QAction *notepad = namedAction(tools, QStringLiteral("notepadMenu"), QStringLiteral("Open &Notepad"));
    notepad->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    notepad->setShortcutContext(Qt::WindowShortcut);
    addAction(notepad);
    connect(notepad, &QAction::triggered, this, [this] { openNotepad(m_process); });

    QAction *contents = namedAction(help, QStringLiteral("helpContents"), QStringLiteral("Contents"));
    contents->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    contents->setShortcutContext(Qt::WindowShortcut);
    addAction(contents);
    connect(contents, &QAction::triggered, this, [this] { showRirareHelp(installFolder); });
    connect(namedAction(help, QStringLiteral("menuAbout"), QStringLiteral("About tallix matrix")), &QAction::triggered,
        this, [this] { openModal(Form::About); });

    // The row menu's Format entries and the title's own menu.
    QMenu *format = new QMenu(QStringLiteral("Format"), m_rowMenu);
    format->setObjectName(QStringLiteral("list1Format"));
    m_rowMenu->insertMenu(action(QStringLiteral("listCategories")), format);
    // A colour or font dialog preset with the value it changes; a choice refills the list.
    const auto colourEntry = [this](QMenu *menu, const QString &name, const QString &text, qint32 *colour) {
        connect(namedAction(menu, name, text), &QAction::triggered, this, [this, colour] {
            if (const std::optional<QColor> chosen
                = prompt().colourDialog({forms::CellGrid::colourOf(listColour(*colour)), {}, {}, this})) {
                *colour = longOf(*chosen);
                showRiskList();
            }
        });
    };
    const auto fontEntry = [this](QMenu *menu, const QString &name, QWidget *shown, FontSpec *font) {
        connect(namedAction(menu, name, QStringLiteral("Font")), &QAction::triggered, this, [this, shown, font] {
            if (const std::optional<QFont> chosen = prompt().font(shown->font())) {
                *font = specOf(*chosen);
                showRiskList();
            }
        });
    };
    colourEntry(format, QStringLiteral("list1Colour"), QStringLiteral("Text colour"), &m_process.listGridFixedColour);
    colourEntry(format, QStringLiteral("list1menuBgndColour"), QStringLiteral("Background colour"),
        &m_process.sideListBackColour);
    fontEntry(format, QStringLiteral("list1Font"), m_grid, &m_process.listGridFont);
    QMenu *title = new QMenu(this);
    title->setObjectName(QStringLiteral("xyVoteTitleMenu"));
    fontEntry(title, QStringLiteral("xyVoteTitleFont"), m_title, &m_process.listTitleFont);
    colourEntry(title, QStringLiteral("xyVoteTitleColour"), QStringLiteral("Colour"), &m_process.listTitleColour);
    m_title->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_title, &QWidget::customContextMenuRequested, this,
        [this, title](QPoint at) { title->popup(m_title->mapToGlobal(at)); });
}

void xyVote::openModal(Form form, const QVariantMap &options)
{
    QVariantMap modal = options;
    modal.insert(QStringLiteral("modal"), true);
    formRegistry().open(form, this, modal);
}

QString xyVote::templateFolder() const
{
    return installFolder + kProcessTemplateFolder;
}

QString xyVote::defaultTemplateFile() const
{
    return templateFolder() + QStringLiteral("default.txt");
}

QString xyVote::stampedName(const QString &extension) const
{
    return QStringLiteral("New-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmm")) + extension;
}

QString xyVote::processText() const
{
    RirareProcess copy = m_process;
    return processFileText(copy, ReferenceSize{});
}

void xyVote::markProcessSaved()
{
    m_savedText = processText();
}

bool xyVote::processChanged() const
{
    return !m_savedText.isNull() && processText() != m_savedText;
}

// Yes saves (a cancelled or failed save keeps the process), No goes on, Cancel keeps it.
bool xyVote::askToSaveChanges()
{
    if (!processChanged())
        return true;
    const MsgResult answer = prompt().msgBox(
        QStringLiteral("The process has changed since it was saved.\r\nDo you want to save it first?"),
        Msg::YesNoCancel | Msg::Question, kMatrixTitle);
    if (answer == MsgResult::Cancel)
        return false;
    if (answer == MsgResult::No)
        return true;
    return savedByName(m_process.isUntitled() ? QString() : QStringLiteral("*"));
}

// Saves where the process is ("*"), or under a name asked for with that suggestion.
bool xyVote::savedByName(const QString &suggestion)
{
    if (!saveProcess || !askProcessFileName)
        return false;
    const bool saved = suggestion == QLatin1String("*") ? saveProcess() : !askProcessFileName(suggestion).isEmpty();
    if (saved)
        markProcessSaved();
    return saved;
}

bool xyVote::loadProcessFrom(const QString &path)
{
    LoadHooks hooks = loadHooks ? loadHooks() : LoadHooks();
    if (!hooks.showMessage) {
        hooks.showMessage = [](const QString &text, MsgIcon icon, const QString &title) {
            prompt().msgBox(text, msgStyleOf(icon), title.isEmpty() ? kMatrixTitle : title);
        };
    }
    if (loadProcessFile(m_process, path, hooks) != LoadResult::Loaded)
        return false;
    m_title->setText(m_process.listTitle);
    // Results read for the process before are not this one's.
    m_workshop->vote.lineCache.reset();
    m_workshop->vote.votesFileMigrated = false;
    return true;
}

void xyVote::importMenu_Click()
{
    FileDialogOptions options;
    options.filter = QStringLiteral("Text files (*.txt)|*.txt");
    options.folder = m_process.resultsFolder;
    const std::optional<QString> chosen = prompt().openFileName(options);
    if (!chosen || chosen->isEmpty() || !fileExists(*chosen))
        return;
    const TextRead read = readWholeFile(*chosen);
    if (!read.ok) {
        prompt().msgBox(read.error, Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
        return;
    }
    importItemText(m_process, read.text);
    showRiskList();
}

void xyVote::itemPasteText_Click()
{
    // The window's keys can fire while an editor is over it: the items hold still until it goes.
    if (m_editor)
        return;
    const QString text = forms::clipboardText();
    if (text.isEmpty()) {
        prompt().msgBox(QStringLiteral("Nothing in clipboard to paste"), Msg::OkOnly, kMatrixTitle);
        return;
    }
    pasteItemText(m_process, text);
    showRiskList();
}

void xyVote::openMenu_Click()
{
    if (!askToSaveChanges())
        return;
    FileDialogOptions options;
    options.filter = QStringLiteral("tallix matrix files (*.mtx)|*.mtx");
    options.folder = m_process.resultsFolder;
    const std::optional<QString> chosen = prompt().openFileName(options);
    if (!chosen || chosen->isEmpty() || !fileExists(*chosen))
        return;
    const QString path = *chosen;
    if (showCover)
        showCover(true);
    if (loadProcessFrom(path)) {
        m_process.processPath = path;
        readProgressLog(m_process, logPathOf(path), [](const QString &text) {
            prompt().msgBox(text, Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
        });
        const QString name = QFileInfo(path).fileName();
        setWindowTitle(QStringLiteral("tallix matrix: ") + name.left(std::max<qsizetype>(0, name.size() - 4)));
        listReorderAlpha_Click();
        markProcessSaved();
    } else {
        showRiskList();
    }
    if (showCover)
        showCover(false);
}

void xyVote::saveMenu_Click()
{
    if (!saveProcess || !askProcessFileName) {
        if (save)
            save();
        return;
    }
    savedByName(m_process.isUntitled() ? QString() : QStringLiteral("*"));
}

void xyVote::saveAsMenu_Click()
{
    if (!saveProcess || !askProcessFileName) {
        if (saveAs)
            saveAs();
        return;
    }
    savedByName(m_process.isUntitled() ? QString() : m_process.processPath);
}

void xyVote::saveTemplateAsMenu_Click()
{
    const QString name = QFileInfo(m_process.processPath).fileName();
    const bool named = !m_process.isUntitled() && !m_process.processPath.isEmpty()
        && windowTitle() != kMatrixTitle && name.size() > 3;
    FileDialogOptions options;
    options.title = QStringLiteral("Save meeting template as");
    options.folder = templateFolder();
    options.fileName = named ? name.left(name.size() - 3) + QStringLiteral("mtt") : stampedName(QStringLiteral(".mtt"));
    options.filter = kTemplateFilter;
    options.defaultExt = QStringLiteral("mtt");
    QDir().mkpath(options.folder);
    const std::optional<QString> chosen = prompt().saveFileName(options);
    if (!chosen || chosen->isEmpty())
        return;
    if (fileExists(*chosen)
        && prompt().msgBox(*chosen + QStringLiteral(" already exists. Do you want to overwrite it?"),
               Msg::YesNo | Msg::Exclamation, kMatrixTitle)
            != MsgResult::Yes)
        return;
    const FileResult saved = saveProcessFile(m_process, *chosen, referenceSize ? referenceSize() : ReferenceSize());
    if (!saved)
        prompt().msgBox(saved.error, Msg::OkOnly | Msg::Critical, kMatrixTitle);
}

void xyVote::loadTemplateMenu_Click(const QString &wizardTemplate)
{
    QString path;
    if (wizardTemplate.isEmpty()) {
        const std::optional<QString> chosen = askTemplateToLoad(templateFolder());
        if (!chosen || chosen->isEmpty())
            return;
        path = *chosen;
    } else {
        // Only a template of the folder's list, by its plain name.
        if (wizardTemplate.contains(QLatin1Char('/')) || wizardTemplate.contains(QLatin1Char('\\'))
            || wizardTemplate.startsWith(QLatin1Char('.')))
            return;
        path = findFileNoCase(templateFolder(), wizardTemplate + QStringLiteral(".mtt"));
    }
    if (!askToSaveChanges())
        return;
    resetRunPosition(m_process);
    if (!fileExists(path))
        return;
    m_grid->clearItemRows();
    if (!loadProcessFrom(path)) {
        showRiskList();
        return;
    }
    m_process.processPath = m_process.resultsFolder + QStringLiteral("NULL");
    setWindowTitle(QStringLiteral("tallix matrix: "));
    if (m_process.items.isEmpty()) {
        clearItemList(m_process);
    } else if (prompt().msgBox(QStringLiteral("Import item list?"), Msg::YesNo | Msg::Question, kMatrixTitle)
        == MsgResult::No) {
        clearItemList(m_process);
        m_grid->clearItemRows();
        m_grid->setRows(1);
        markProcessSaved();
        return;
    }
    showRiskList();
    markProcessSaved();
}

void xyVote::defaultSetTemplateMenu_Click()
{
    const std::optional<QString> chosen = askTemplateToLoad(templateFolder());
    if (!chosen || chosen->isEmpty())
        return;
    QDir().mkpath(templateFolder());
    const FileResult written = writeWholeFile(defaultTemplateFile(), RecordWriter().addString(*chosen).record());
    if (!written)
        prompt().msgBox(written.error, Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
}

void xyVote::defaultClearTemplateMenu_Click()
{
    const QString file = findFileNoCase(templateFolder(), QStringLiteral("default.txt"));
    if (fileExists(file))
        QFile::remove(file);
}

void xyVote::copyItemList(bool selectedOnly)
{
    if (m_editor)
        return;
    // The texts as the grid shows them.
    ItemGrid shown;
    for (int c = 0; c < m_grid->cols(); ++c)
        shown.headings.append(m_grid->textMatrix(0, c));
    for (int r = 1; r < m_grid->rows(); ++r) {
        QList<GridCell> cells;
        for (int c = 0; c < m_grid->cols(); ++c)
            cells.append(GridCell{m_grid->textMatrix(r, c), 0});
        shown.rows.append(cells);
    }
    forms::setClipboardText(itemListText(
        m_process, shown, selectedOnly, m_copyWithIdentifier->isChecked(), m_copyWithScore->isChecked()));
}

void xyVote::copyEntireScreen_Click()
{
    const QImage picture = captureForm(this);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(picture);
}

void xyVote::moveItemUpDown(int direction)
{
    const qsizetype i = m_session.currentListIndex;
    if (i < 0 || (direction > 0 ? i >= m_grid->rows() - 2 : i == 0))
        return;
    if (fileExists(findFileNoCase(m_process.resultsFolder, QStringLiteral("votes.rec"))))
        m_workshop->info(QStringLiteral("Voting has started, you can not move items up or down."));
    else
        exchangeItemTexts(m_process, i, direction);
    m_session.currentListIndex = i + (direction > 0 ? 1 : -1);
    showRiskList();
    const int row = int(m_session.currentListIndex) + 1;
    if (!m_grid->rowIsVisible(row))
        m_grid->setTopRow(std::max(1, direction > 0 ? row - 1 : row));
    m_grid->setFocus();
}

QMenu *xyVote::xyVotePopupMenu()
{
    if (!m_assessmentMenu) {
        m_assessmentMenu = new QMenu(this);
        m_assessmentMenu->setObjectName(QStringLiteral("xyVotePopupMenu"));
        for (int k = 1; k <= 9; ++k) {
            QAction *entry = namedAction(m_assessmentMenu, QStringLiteral("popUpMenuAssess%1").arg(k),
                QStringLiteral("Assessment %1").arg(k));
            entry->setCheckable(true);
            connect(entry, &QAction::triggered, this, [this, k] {
                formRegistry().open(Form::ScreenDesigner, this, {{QStringLiteral("assessment"), k}});
            });
        }
    }
    const QList<QAction *> entries = m_assessmentMenu->actions();
    for (int k = 1; k <= 9; ++k) {
        QAction *entry = entries[k - 1];
        entry->setText(QStringLiteral("A%1: ").arg(k)
            + fitToMenu(expandLookUps(m_process, m_process.assessmentNames[size_t(k - 1)])));
        entry->setChecked(m_process.assessments[size_t(k - 1)].active);
    }
    return m_assessmentMenu;
}

QMenu *xyVote::xyvoteGraphMenu()
{
    if (!m_graphMenu) {
        m_graphMenu = new QMenu(this);
        m_graphMenu->setObjectName(QStringLiteral("xyvoteGraphMenu"));
        for (int i = 0; i < 10; ++i) {
            QAction *entry = namedAction(m_graphMenu, QStringLiteral("xyvoteGraphMenuAssessment%1").arg(i),
                i == 9 ? QStringLiteral("Multiplot") : QStringLiteral("Assessment %1").arg(i + 1));
            connect(entry, &QAction::triggered, this, [this, i] { showAssessmentResult(i); });
        }
        m_graphMenu->addSeparator();
        connect(namedAction(m_graphMenu, QStringLiteral("xyvoteGraphMenuRirare"), QStringLiteral("Rirare Graph")),
            &QAction::triggered, this, &xyVote::cmd_mtxGraph_Click);
    }
    const QList<QAction *> entries = m_graphMenu->actions();
    for (int i = 0; i < 10; ++i) {
        QAction *entry = entries[i];
        QString caption = (i == 9 ? QStringLiteral("MP") : QStringLiteral("A%1").arg(i + 1)) + QStringLiteral(": ")
            + fitToMenu(expandLookUps(m_process, m_process.assessmentNames[size_t(i)]));
        caption += voteKindSuffix(m_process, i);
        const VoteKind kind = m_process.screens[size_t(i)].voteKind;
        if (i == 9 && caption == QLatin1String("MP: "))
            caption = QStringLiteral("MP: MultiPlot");
        entry->setText(caption);
        entry->setEnabled(i == 9 ? m_process.multiplotSettings.enabled : m_process.assessments[size_t(i)].active);
        entry->setVisible(i != 9 && kind == VoteKind::Sifter ? true
                                                               : formRegistry().has(i != 9 && kind == VoteKind::Balance ? Form::Balance : Form::AverageGraph));
    }
    QAction *rirare = action(QStringLiteral("xyvoteGraphMenuRirare"));
    rirare->setEnabled(countEnabledAssessments(m_process) >= 2);
    rirare->setVisible(formRegistry().has(Form::ShownPairs));
    return m_graphMenu;
}

void xyVote::showAssessmentResult(int index)
{
    if (m_process.items.isEmpty()) {
        prompt().msgBox(QStringLiteral("Nothing in list to show"), Msg::OkOnly | Msg::Information, kMatrixTitle);
        return;
    }
    const VoteKind kind = index == 9 ? VoteKind::Scale : m_process.screens[size_t(index)].voteKind;
    if (kind == VoteKind::Scale) {
        m_process.graphAssessment = qint16(index + 1);
        formRegistry().open(Form::AverageGraph, this, {{QStringLiteral("assessment"), index + 1}});
    } else if (kind == VoteKind::Sifter) {
        prompt().msgBox(QStringLiteral("Will display sifter"), Msg::OkOnly, kProgramTitle);
    } else if (kind == VoteKind::Balance) {
        m_process.graphAssessment = qint16(index + 1);
        formRegistry().open(Form::Balance, this, {{QStringLiteral("assessmentIndex"), index}});
    }
}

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
    m_process.overlaysShown = m_process.overlaysAuto;
    m_process.cofIShown[0] = m_process.cofIAuto[0];
    m_process.boundariesShown = m_process.boundariesAuto;
    openModal(Form::ShownPairs);
}

void xyVote::cmd_Sifter_Click()
{
    m_session.clickedItemIndex = 0;
    if (!formRegistry().open(Form::Sifter, this, {{QStringLiteral("currentSelected"), 0}}))
        return;
    waitWhileShown(kSifterWindowName);
    showRiskList();
    show();
    if (showCover)
        showCover(false);
}

}  // namespace tallix::rirare
