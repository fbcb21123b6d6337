// The vote selection family: its controls and panels, and their handlers.
#include "zazude/forms/VoteSelection.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "formats/GroupFile.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "zazude/forms/Zazude.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tallix::zazude {

namespace {

// Key of the dynamic property that links a form to its VoteSelection: the constructor writes it
// and voteSelectionOf reads it, so both must use this one constant.
const char *const kFamilyProperty = "tallixVoteSelection";
const char *const kProgramTitle = "tallix";

// The literal is read as Latin-1, one byte per character, so text passed here must not hold UTF-8
// sequences of several bytes.
QString L(const char *text)
{
    return QString::fromLatin1(text);
}

const QString kHistoricInfo
    = L("Historic data can only be displayed for bar or column charts.\n\n"
        "It is not possible to display historic data for sequence, rank or text votes.");
const QString kFilteredInfo
    = L("Historic data cannot be displayed on charts that are to be filtered by subgroups.");
// Doubles as a marker: while the source label still shows this caption no file has been chosen,
// and enterHistoricPage then puts the default path in its place.
const QString kSourceCaption = L("lblSourceFile");

// A vote name as its definition file: ".tlx" added unless it ends in "tlx" (any case).
QString withTlx(const QString &voteName)
{
    // The test runs on an upper-cased copy, so "Budget.Tlx" comes back unchanged, while "Budget"
    // becomes "Budget.tlx".
    return voteName.toUpper().endsWith(L("TLX")) ? voteName : voteName + L(".tlx");
}

// An empty style sheet removes the colour again, so the label falls back to the one it inherits.
void setBlue(QLabel *label, bool blue)
{
    label->setStyleSheet(blue ? L("color: rgb(0, 0, 255);") : QString());
}

// Returns the widget it was given, so that creation, naming and assignment fit in one expression.
// The object names matter: UpdateShowOnOneChart finds its controls through them.
template<typename W> W *named(W *widget, const QString &name, int index = -1)
{
    widget->setObjectName(selectionControlName(name, index));
    return widget;
}

// Holds one blank source rather than none. hasHistoricSources reads a blank label as "no history",
// whereas an empty source list makes CheckHistoricForOneChart stop early, so new and reset entries
// must start from this form.
formats::ZazudeVoteEntry emptyEntry()
{
    formats::ZazudeVoteEntry entry;
    entry.HistoricSources = {formats::HistoricSource{}};
    return entry;
}

}  // namespace

// Builds the name of one element of an indexed control: "cmd_History" with index 2 gives
// "cmd_History(2)", and a negative index leaves the bare name.
QString selectionControlName(const QString &name, int index)
{
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

// Decides whether the listed votes may share one chart, and returns true when the check box was
// enabled. It looks the controls up by object name, so it needs just the form. It can clear and
// disable the box but does not tick it, and it leaves ShowOnOneChart in the state alone; the
// remove handlers call syncOneChart afterwards for that reason.
bool UpdateShowOnOneChart(Zazude &zazude, QWidget *form)
{
    if (!form)
        return false;
    auto *list = form->findChild<QListWidget *>(L("zazudeVotList"));
    auto *check = form->findChild<QCheckBox *>(L("chkShowOnOneChart"));
    if (!check)
        return false;
    // The tick is cleared as well as the box disabled, so a choice made for an earlier list does
    // not stay behind in a box the user can no longer change.
    auto refuse = [check] {
        check->setChecked(false);
        check->setEnabled(false);
        return false;
    };
    if (!list || list->count() < 2)
        return refuse();
    const QString first = list->item(0)->text();
    // One differing pair is enough to refuse: with "A", "A", "B" the check fails at i = 0, j = 2.
    // Once the loops end, all lines are equal and the first name can stand for the whole list.
    for (int i = 0; i < list->count(); ++i) {
        for (int j = i + 1; j < list->count(); ++j) {
            if (list->item(i)->text() != list->item(j)->text())
                return refuse();
        }
    }
    // One vote listed several times: its question type decides. A definition that cannot be
    // read refuses the option.
    VoteTypeKind typeKind;
    const QString path = joinPath(zazude.state().PresentationFolder, first + L(".tlx"));
    if (!ReadVoteTypeKind(path, typeKind) || !VoteTypeAllowsOneChart(typeKind.type))
        return refuse();
    check->setEnabled(true);
    return true;
}

VoteSelection *voteSelectionOf(QWidget *form)
{
    if (!form)
        return nullptr;
    // A form without the property yields an invalid variant, whose object pointer is null, and the
    // cast passes null through. Callers therefore get null for a form that has no VoteSelection.
    return qobject_cast<VoteSelection *>(form->property(kFamilyProperty).value<QObject *>());
}

// The form is the QObject parent and so deletes this object along with itself. The controls must
// exist before connectHandlers can reach them, and connecting last also means that the initial
// values set in createControls run no handler and leave the shared state untouched.
VoteSelection::VoteSelection(Zazude &zazude, QWidget &form, VoteSelectionOptions options)
    : QObject(&form)
    , m_zazude(zazude)
    , m_form(form)
    , m_options(std::move(options))
{
    setObjectName(L("VoteSelection"));
    form.setProperty(kFamilyProperty, QVariant::fromValue<QObject *>(this));
    createControls();
    connectHandlers();
}

VoteSelection::~VoteSelection() = default;

// Creates the controls as children of the form or of their group box, without any layout. The
// panel methods place them later, which moves them under the panel. With the historic option off,
// the second half is skipped and its controls do not exist.
void VoteSelection::createControls()
{
    QWidget *f = &m_form;
    m_lstQuestions = named(new QListWidget(f), L("lst_Questions"));
    m_votFileListLabel = named(new QLabel(f), L("votFileListLabel"));
    m_zazudeVotList = named(new QListWidget(f), L("zazudeVotList"));
    m_cmdAdd = named(new QPushButton(L("Add"), f), L("cmd_Add"), 0);
    m_cmdRemove = named(new QPushButton(L("Remove"), f), L("cmd_Remove"), 0);
    m_cmdAddAll = named(new QPushButton(L("Add All"), f), L("cmd_AddAll"), 0);
    m_cmdRemoveAll = named(new QPushButton(L("Remove All"), f), L("cmd_RemoveAll"), 0);
    // Both start disabled because nothing is picked yet: a click on a question enables Add, and a
    // click on a line to reshow enables Remove.
    m_cmdAdd->setEnabled(false);
    m_cmdRemove->setEnabled(false);

    m_lstGroups = named(new QListWidget(f), L("lst_Groups"));
    m_lstGroups->setSelectionMode(QAbstractItemView::MultiSelection);
    m_frameFilterType = named(new QGroupBox(L("Filter Type"), f), L("frm_FilterType"));
    m_optfType[0] = named(new QRadioButton(L("AND"), m_frameFilterType), L("optfType"), 0);
    m_optfType[1] = named(new QRadioButton(L("OR"), m_frameFilterType), L("optfType"), 1);
    m_optfType[0]->setChecked(true);
    m_fraStacked = named(new QGroupBox(f), L("fraStacked"));
    m_chkShowOnOneChart
        = named(new QCheckBox(L("Show results on one chart"), m_fraStacked), L("chkShowOnOneChart"));
    m_chkShowOnOneChart->setEnabled(false);
    m_optStacked[0] = named(new QRadioButton(L("Display side by side"), m_fraStacked), L("optStacked"), 0);
    m_optStacked[1] = named(new QRadioButton(L("Display stacked"), m_fraStacked), L("optStacked"), 1);
    for (QRadioButton *b : m_optStacked)
        b->setEnabled(false);

    // From here on the controls belong to the historic page. Methods that use them must first test
    // the option or the pointer.
    if (!m_options.historic)
        return;
    m_fraHistoricAvailable
        = named(new QGroupBox(L("Display with historic data from"), f), L("fraHistoricAvailable"));
    m_lblSourceFileTitle
        = named(new QLabel(L("Source File"), m_fraHistoricAvailable), L("lblSourceFileTitle"));
    m_lblSourceFile = named(new QLabel(kSourceCaption, m_fraHistoricAvailable), L("lblSourceFile"));
    m_lblSourceFile->setWordWrap(true);
    m_cmdBrowse = named(new QPushButton(L("&Browse"), m_fraHistoricAvailable), L("cmdBrowseSourceFile"));
    m_lblMeetingDate
        = named(new QLabel(L("Available Meetings"), m_fraHistoricAvailable), L("lblMeetingDate"));
    m_lstHistoricAvailable = named(new QListWidget(m_fraHistoricAvailable), L("lstHistoricAvailable"));
    // Several runs can be marked at once, which the ">" button relies on when it adds each
    // selected run.
    m_lstHistoricAvailable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const char *historyCaptions[4] = {">", "<", ">>>", "<<<"};
    for (int i = 0; i < 4; ++i)
        m_cmdHistory[i] = named(new QPushButton(L(historyCaptions[i]), f), L("cmd_History"), i);
    m_lblMeetingName
        = named(new QLabel(L("Source File;  Date and Time;  Meeting Name"), f), L("lblMeetingName"));
    m_lstMeetingNames = named(new QListWidget(f), L("lstHistoricMeetingNames"));
    // Routes the list's key presses through eventFilter, where Delete and F2 are picked out.
    m_lstMeetingNames->installEventFilter(this);
    m_fraStack = named(new QGroupBox(L("Stacking options"), f), L("fraStack"));
    m_optHistStack[0] = named(new QRadioButton(L("Display side by side"), m_fraStack), L("optHistStack"), 0);
    m_optHistStack[1] = named(new QRadioButton(L("Display stacked"), m_fraStack), L("optHistStack"), 1);
    m_optHistStack[0]->setChecked(true);
    m_lstHistoricVotesSelected = named(new QListWidget(f), L("lstHistoricVotesSelected"));
    m_lblHistoricInfo = named(new QLabel(f), L("lblHistoricInfo"));
    m_lblHistoricInfo->setWordWrap(true);
}

void VoteSelection::connectHandlers()
{
    // A line reached by click or by the arrow keys may be added.
    connect(m_lstQuestions, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row becomes -1 when the list is cleared, for instance in FillFolderLists; that must
        // not enable Add.
        if (row >= 0)
            lst_Questions_Click();
    });
    // A click on the line that is already current changes no row, so the click needs its own
    // connection.
    connect(m_lstQuestions, &QListWidget::itemClicked, this, [this] { lst_Questions_Click(); });
    connect(m_lstQuestions, &QListWidget::itemDoubleClicked, this, [this] { lst_Questions_DblClick(); });
    connect(m_cmdAdd, &QPushButton::clicked, this, [this] { cmd_Add_Click(0); });
    connect(m_cmdAddAll, &QPushButton::clicked, this, [this] { cmd_AddAll_Click(0); });
    connect(m_cmdRemove, &QPushButton::clicked, this, [this] { cmd_Remove_Click(0); });
    connect(m_cmdRemoveAll, &QPushButton::clicked, this, [this] { cmd_RemoveAll_Click(0); });
    connect(m_zazudeVotList, &QListWidget::itemClicked, this, [this] { zazudeVotList_Click(); });
    connect(m_zazudeVotList, &QListWidget::itemDoubleClicked, this, [this] { zazudeVotList_DblClick(); });
    connect(m_lstGroups, &QListWidget::itemSelectionChanged, this, [this] {
        // The flag is set while zazudeVotList_Click shows a stored filter. Without this test,
        // showing a filter would count as the user editing it.
        if (!m_settingGroupSelection)
            lst_Groups_Click();
    });
    for (int i = 0; i < 2; ++i) {
        // Checking one button unchecks the other and both emit toggled, so only the one that was
        // switched on may store its index.
        connect(m_optfType[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optfType_Click(i);
        });
        connect(m_optStacked[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optStacked_Click(i);
        });
    }
    // Uses clicked, not toggled: a setChecked from code does not run the handler. Code that
    // changes the box must call chkShowOnOneChart_Click or syncOneChart itself.
    connect(m_chkShowOnOneChart, &QCheckBox::clicked, this, [this] { chkShowOnOneChart_Click(); });
    if (!m_options.historic)
        return;
    connect(m_lstHistoricVotesSelected, &QListWidget::itemClicked, this, [this] {
        lstHistoricVotesSelected_Click();
    });
    connect(m_cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowseSourceFile_Click(); });
    connect(m_lstHistoricAvailable, &QListWidget::itemDoubleClicked, this, [this] {
        lstHistoricAvailable_DblClick();
    });
    for (int i = 0; i < 4; ++i)
        connect(m_cmdHistory[i], &QPushButton::clicked, this, [this, i] { cmd_History_Click(i); });
    connect(m_lstMeetingNames, &QListWidget::itemDoubleClicked, this, [this] {
        lstHistoricMeetingNames_DblClick();
    });
    for (int i = 0; i < 2; ++i) {
        // With clicked, the setChecked calls in enterHistoricPage and FillHistoricLists show a
        // value without writing it back to the entry.
        connect(m_optHistStack[i], &QRadioButton::clicked, this, [this, i] { optHistStack_Click(i); });
    }
}

// Returning true keeps the list from handling Delete and F2 itself; other keys and events pass on
// as usual.
bool VoteSelection::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lstMeetingNames && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Delete) {
            lstHistoricMeetingNames_KeyDown(kDeleteKey);
            return true;
        }
        if (key == Qt::Key_F2) {
            lstHistoricMeetingNames_KeyDown(kF2Key);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Built on the first call and kept, so later calls return the same panel. The layouts take the
// existing controls over from the form, and a second build would pull them out of the first panel.
QWidget *VoteSelection::votesPanel()
{
    if (m_votesPanel)
        return m_votesPanel;
    auto *panel = new QWidget(&m_form);
    panel->setObjectName(L("VotesPanel"));
    auto *grid = new QGridLayout(panel);
    auto *available = named(new QGroupBox(L("Votes available"), panel), L("Frame5"));
    auto *availableLayout = new QVBoxLayout(available);
    availableLayout->addWidget(m_lstQuestions);
    availableLayout->addWidget(m_votFileListLabel);
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {m_cmdAdd, m_cmdRemove, m_cmdAddAll, m_cmdRemoveAll})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *toReshow = named(new QGroupBox(L("Votes to reshow"), panel), L("Frame1"));
    auto *toReshowLayout = new QVBoxLayout(toReshow);
    toReshowLayout->addWidget(m_zazudeVotList);
    grid->addWidget(available, 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->addWidget(toReshow, 0, 2);
    m_votesPanel = panel;
    return panel;
}

// Built once, like the votes panel. The radio buttons and the check box are already children of
// their frames; the layouts made here only arrange them.
QWidget *VoteSelection::groupsPanel()
{
    if (m_groupsPanel)
        return m_groupsPanel;
    auto *panel = new QWidget(&m_form);
    panel->setObjectName(L("GroupsPanel"));
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(new QLabel(L("filter this vote with..."), panel));
    layout->addWidget(new QLabel(L("Subgroups"), panel));
    layout->addWidget(m_lstGroups);
    auto *typeLayout = new QHBoxLayout(m_frameFilterType);
    typeLayout->addWidget(m_optfType[0]);
    typeLayout->addWidget(m_optfType[1]);
    layout->addWidget(m_frameFilterType);
    auto *stackLayout = new QVBoxLayout(m_fraStacked);
    stackLayout->addWidget(m_chkShowOnOneChart);
    stackLayout->addWidget(m_optStacked[0]);
    stackLayout->addWidget(m_optStacked[1]);
    layout->addWidget(m_fraStacked);
    m_groupsPanel = panel;
    return panel;
}

QWidget *VoteSelection::historicPanel()
{
    // Also covers forms without the historic option: no panel is ever built there, so null is
    // returned and callers have to expect it.
    if (m_historicPanel || !m_options.historic)
        return m_historicPanel;
    auto *panel = new QWidget(&m_form);
    panel->setObjectName(L("HistoricPanel"));
    auto *grid = new QGridLayout(panel);

    auto *votes = new QGroupBox(L("Votes to reshow"), panel);
    auto *votesLayout = new QVBoxLayout(votes);
    votesLayout->addWidget(m_lstHistoricVotesSelected);
    votesLayout->addWidget(m_lblHistoricInfo);

    auto *sourceLayout = new QGridLayout(m_fraHistoricAvailable);
    sourceLayout->addWidget(m_lblSourceFileTitle, 0, 0);
    sourceLayout->addWidget(m_cmdBrowse, 0, 1);
    sourceLayout->addWidget(m_lblSourceFile, 1, 0, 1, 2);
    sourceLayout->addWidget(m_lblMeetingDate, 2, 0, 1, 2);
    sourceLayout->addWidget(m_lstHistoricAvailable, 3, 0, 1, 2);

    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : m_cmdHistory)
        buttons->addWidget(b);
    buttons->addStretch();

    auto *chosen = new QVBoxLayout;
    chosen->addWidget(m_lblMeetingName);
    chosen->addWidget(m_lstMeetingNames);
    auto *stackLayout = new QHBoxLayout(m_fraStack);
    stackLayout->addWidget(m_optHistStack[0]);
    stackLayout->addWidget(m_optHistStack[1]);
    chosen->addWidget(m_fraStack);

    grid->addWidget(votes, 0, 0);
    grid->addWidget(m_fraHistoricAvailable, 0, 1);
    grid->addLayout(buttons, 0, 2);
    grid->addLayout(chosen, 0, 3);
    m_historicPanel = panel;
    return panel;
}

// ---- the folder lists ----

void VoteSelection::FillFolderLists()
{
    const QString folder = m_zazude.state().PresentationFolder;
    m_lstQuestions->clear();
    m_lstGroups->clear();
    if (!folder.isEmpty()) {
        // Hidden files are included and the order is whatever the file system gives, so the
        // question list is not sorted here.
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
        for (const QString &name : files) {
            // Cutting at the last dot keeps earlier dots in the name: "a.b.tlx" is listed as
            // "a.b". A file without a dot has no extension and is skipped.
            const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
            if (dot < 0)
                continue;
            const QString ext = name.mid(dot + 1);
            if (ext == L("tlx"))
                m_lstQuestions->addItem(name.left(dot));
        }
        for (const QString &group : formats::GroupFilesIn(folder))
            m_lstGroups->addItem(QFileInfo(group).completeBaseName());
    }
    const QString shown = QDir::toNativeSeparators(folder);
    // The label has room for the first 30 characters only; the tooltip carries the full path.
    m_votFileListLabel->setText(shown.left(30));
    m_votFileListLabel->setToolTip(shown);
}

void VoteSelection::syncFromState()
{
    // Copies the shared state into the controls, the reverse of syncToState. The state's list must
    // be current beforehand, since the control is emptied and refilled from it.
    ZazudeState &s = m_zazude.state();
    m_zazudeVotList->clear();
    m_zazudeVotList->addItems(s.zazudeVotList);
    // Any value other than 1 selects the AND button. If this switches a button, optfType_Click
    // runs and stores the index shown.
    m_optfType[s.GroupFilterType == 1 ? 1 : 0]->setChecked(true);
    const bool full = m_zazudeVotList->count() >= kMaxReshowEntries;
    // Add needs both room in the list and a question that is selected, not merely current.
    m_cmdAdd->setEnabled(
        !full && m_lstQuestions->currentItem() && m_lstQuestions->currentItem()->isSelected());
    m_cmdAddAll->setEnabled(!full);
    if (m_options.enableSave)
        m_options.enableSave(m_zazudeVotList->count() > 0);
}

// Writes back just the vote names. Filters and vote entries are kept in step by index: line i of
// the list belongs to ZazudeGroupFilters[i] and ZazudeVoteEntries[i], and code that adds or
// removes lines must preserve that.
void VoteSelection::syncToState()
{
    QStringList lines;
    for (int i = 0; i < m_zazudeVotList->count(); ++i)
        lines << m_zazudeVotList->item(i)->text();
    m_zazude.state().zazudeVotList = lines;
}

int VoteSelection::entryCount() const
{
    return m_zazudeVotList->count();
}

// An entry counts as historic when its first source has a label, which the blank source of
// emptyEntry lacks. An index out of range gives false, so callers need no check of their own.
bool VoteSelection::hasHistoricSources(int entry) const
{
    const auto &entries = m_zazude.state().ZazudeVoteEntries;
    return entry >= 0 && entry < entries.size() && !entries.at(entry).HistoricSources.isEmpty()
        && !entries.at(entry).HistoricSources.first().Label.isEmpty();
}

QString VoteSelection::definitionPath(const QString &voteName) const
{
    return joinPath(m_zazude.state().PresentationFolder, withTlx(voteName));
}

// ---- adding and removing entries ----

void VoteSelection::lst_Questions_Click()
{
    // Only ever enables Add; when the list is full the button keeps the disabled state that
    // enableAddButtons gave it.
    if (m_zazudeVotList->count() < kMaxReshowEntries)
        m_cmdAdd->setEnabled(true);
}

void VoteSelection::lst_Questions_DblClick()
{
    if (m_zazudeVotList->count() < kMaxReshowEntries)
        cmd_Add_Click(0);
}

// Adds one line together with its filter and its entry, and returns false without changing
// anything when the list is full. This is the one place that extends the list by a vote, so the
// three stay aligned by index.
bool VoteSelection::appendEntry(const QString &voteName)
{
    if (m_zazudeVotList->count() >= kMaxReshowEntries)
        return false;
    ZazudeState &s = m_zazude.state();
    // Taken before the line is added, so it is the index of the new line.
    const int i = m_zazudeVotList->count();
    m_zazudeVotList->addItem(voteName);
    // The filter list can be shorter or longer than the vote list. Padding makes slot i exist, and
    // the assignment after it resets a slot that was already there and may hold an old filter. The
    // entries below get the same treatment.
    while (s.ZazudeGroupFilters.size() <= i)
        s.ZazudeGroupFilters << L(":");
    s.ZazudeGroupFilters[i] = L(":");
    while (s.ZazudeVoteEntries.size() <= i)
        s.ZazudeVoteEntries << emptyEntry();
    s.ZazudeVoteEntries[i] = emptyEntry();
    syncToState();
    return true;
}

// Switches the buttons off at the limit and does nothing otherwise; enabling them again is left to
// the remove handlers and syncFromState.
void VoteSelection::enableAddButtons()
{
    const bool full = m_zazudeVotList->count() >= kMaxReshowEntries;
    if (full) {
        m_cmdAdd->setEnabled(false);
        m_cmdAddAll->setEnabled(false);
    }
}

void VoteSelection::cmd_Add_Click(int)
{
    QListWidgetItem *item = m_lstQuestions->currentItem();
    // The current item may be deselected, and then there is nothing the user has marked to add.
    if (!item || !item->isSelected())
        return;
    const QString vote = item->text();
    if (!appendEntry(vote))
        return;
    if (m_options.enableSave)
        m_options.enableSave(true);
    if (m_options.enableHistoricPage && m_options.listChangesHistoricPage)
        m_options.enableHistoricPage(true);
    enableAddButtons();
    if (m_options.listChanged)
        m_options.listChanged();
    // Has to follow appendEntry, which creates and blanks the entry that is filled here; the last
    // line of the list is the one just added.
    LoadHistoricDefaults(vote, m_zazudeVotList->count() - 1);
    UpdateShowOnOneChart(m_zazude, &m_form);
}

void VoteSelection::cmd_AddAll_Click(int)
{
    const int k = m_zazudeVotList->count();
    int n = m_lstQuestions->count();
    // Takes only as many questions as still fit. If the limit were 10, with 7 lines listed and 5
    // questions available, n would become 3. The questions are taken from the top.
    if (k + n > kMaxReshowEntries)
        n = kMaxReshowEntries - k;
    for (int line = 0; line < n; ++line) {
        const QString vote = m_lstQuestions->item(line)->text();
        if (!appendEntry(vote))
            break;
        LoadHistoricDefaults(vote, m_zazudeVotList->count() - 1);
    }
    if (m_options.enableSave)
        m_options.enableSave(m_zazudeVotList->count() > 0);
    if (m_options.enableHistoricPage && m_options.listChangesHistoricPage && m_zazudeVotList->count() > 0)
        m_options.enableHistoricPage(true);
    enableAddButtons();
    if (m_options.listChanged)
        m_options.listChanged();
    UpdateShowOnOneChart(m_zazude, &m_form);
}

// Takes entry r out of the list, the filters and the vote entries together so that later lines
// keep their own data. The caller must pass a row of the list; only the upper bounds are tested
// here.
void VoteSelection::removeEntry(int r)
{
    ZazudeState &s = m_zazude.state();
    if (r < s.ZazudeGroupFilters.size()) {
        s.ZazudeGroupFilters.removeAt(r);
        // A blank filter is put at the end to keep the length: removing index 1 from "A", "B", ":"
        // leaves "A", ":", ":".
        s.ZazudeGroupFilters << L(":");
    }
    if (r < s.ZazudeVoteEntries.size()) {
        // At least one vote entry stays in the state: the last one is blanked instead of removed,
        // which matches what clearEntries leaves.
        if (s.ZazudeVoteEntries.size() > 1)
            s.ZazudeVoteEntries.removeAt(r);
        else
            s.ZazudeVoteEntries[0] = emptyEntry();
    }
    // The display areas belong to positions: ZazudeChartSlots is left as it is.
    delete m_zazudeVotList->takeItem(r);
    // Runs after the line has gone, so that the state receives the shortened list.
    syncToState();
}

void VoteSelection::cmd_Remove_Click(int)
{
    m_lstQuestions->setEnabled(true);
    m_cmdAdd->setEnabled(true);
    m_cmdAddAll->setEnabled(true);
    const int r = m_zazudeVotList->currentRow();
    if (r >= 0 && m_zazudeVotList->item(r)->isSelected()) {
        removeEntry(r);
        // The line that moved up takes the selection, or the new last line when the removed one
        // was last. Of three lines, removing row 1 selects row 1 and removing row 2 also selects
        // row 1; an emptied list gives -1 and selects nothing.
        const int next = r < m_zazudeVotList->count() ? r : m_zazudeVotList->count() - 1;
        if (next >= 0) {
            m_zazudeVotList->setCurrentRow(next);
            // Setting the row from code emits no itemClicked, so the handler is called directly to
            // show the subgroups of the newly selected vote.
            zazudeVotList_Click();
        }
    }
    if (m_zazudeVotList->count() == 0) {
        if (m_options.enableHistoricPage && m_options.listChangesHistoricPage)
            m_options.enableHistoricPage(false);
        if (m_options.enableSave)
            m_options.enableSave(false);
    }
    // One chart needs at least two lines. The handler is called by hand because setChecked does
    // not emit clicked, and the state and the stacking buttons must follow the cleared box.
    if (m_options.removeClearsOneChart && m_zazudeVotList->count() < 2) {
        m_chkShowOnOneChart->setChecked(false);
        m_chkShowOnOneChart->setEnabled(false);
        chkShowOnOneChart_Click();
    }
    if (m_options.listChanged)
        m_options.listChanged();
    UpdateShowOnOneChart(m_zazude, &m_form);
    // UpdateShowOnOneChart may have just cleared the box, so the state is brought in line last.
    syncOneChart();
}

void VoteSelection::zazudeVotList_DblClick()
{
    cmd_Remove_Click(0);
}

// Leaves one blank filter and one blank vote entry behind rather than empty lists, and syncToState
// then empties the names in the state.
void VoteSelection::clearEntries()
{
    ZazudeState &s = m_zazude.state();
    m_zazudeVotList->clear();
    s.ZazudeGroupFilters = QStringList{L(":")};
    s.ZazudeVoteEntries = {emptyEntry()};
    syncToState();
}

void VoteSelection::cmd_RemoveAll_Click(int)
{
    m_lstQuestions->setEnabled(true);
    clearEntries();
    if (m_options.enableSave)
        m_options.enableSave(false);
    QListWidgetItem *item = m_lstQuestions->currentItem();
    // With the list empty there is room again, so whether a question is selected is all that
    // decides about Add.
    m_cmdAdd->setEnabled(item && item->isSelected());
    m_cmdAddAll->setEnabled(true);
    if (m_options.enableHistoricPage && m_options.listChangesHistoricPage)
        m_options.enableHistoricPage(false);
    if (m_options.removeClearsOneChart) {
        m_chkShowOnOneChart->setChecked(false);
        m_chkShowOnOneChart->setEnabled(false);
        chkShowOnOneChart_Click();
    }
    if (m_options.listChanged)
        m_options.listChanged();
    UpdateShowOnOneChart(m_zazude, &m_form);
    syncOneChart();
}

// ---- subgroup filters ----

void VoteSelection::zazudeVotList_Click()
{
    const int r = m_zazudeVotList->currentRow();
    if (r < 0)
        return;
    m_cmdRemove->setEnabled(true);
    const ZazudeState &s = m_zazude.state();
    // A row without a stored filter counts as unfiltered, exactly like the text ":".
    const QString filter = r < s.ZazudeGroupFilters.size() ? s.ZazudeGroupFilters.at(r) : QString();
    const QStringList groups
        = (filter.isEmpty() || filter == L(":")) ? QStringList() : GroupsOfFilter(filter);
    // Each setSelected below can emit itemSelectionChanged. Without the flag, lst_Groups_Click
    // would save a half-built selection over the filter being shown.
    m_settingGroupSelection = true;
    for (int i = 0; i < m_lstGroups->count(); ++i)
        m_lstGroups->item(i)->setSelected(groups.contains(m_lstGroups->item(i)->text()));
    m_settingGroupSelection = false;
    // The subgroups are cleared on screen only: the flag keeps lst_Groups_Click from running, so
    // the filter stored for this vote is not changed.
    if (hasHistoricSources(r)) {
        // Subgroups and historic runs exclude each other.
        m_settingGroupSelection = true;
        m_lstGroups->clearSelection();
        m_settingGroupSelection = false;
        m_lstGroups->setEnabled(false);
    } else {
        m_lstGroups->setEnabled(true);
    }
}

void VoteSelection::lst_Groups_Click()
{
    // A form may supply its own way to tell which entry is being filtered; otherwise it is the
    // current line of the reshow list. An index outside the list stores nothing.
    const int r = m_options.groupEntryIndex ? m_options.groupEntryIndex() : m_zazudeVotList->currentRow();
    if (r < 0 || r >= m_zazudeVotList->count())
        return;
    // The filter is rebuilt from the whole selection each time instead of being edited, so
    // deselecting a subgroup needs no separate handling.
    QStringList chosen;
    for (int i = 0; i < m_lstGroups->count(); ++i) {
        if (m_lstGroups->item(i)->isSelected())
            chosen << m_lstGroups->item(i)->text();
    }
    ZazudeState &s = m_zazude.state();
    while (s.ZazudeGroupFilters.size() <= r)
        s.ZazudeGroupFilters << L(":");
    s.ZazudeGroupFilters[r] = GroupFilterText(chosen);
}

void VoteSelection::optfType_Click(int index)
{
    // The index is the button's position: 0 for AND, 1 for OR.
    m_zazude.state().GroupFilterType = index;
}

// ---- one chart ----

void VoteSelection::syncOneChart()
{
    // The state follows the check box, whoever changed it.
    if (m_zazude.state().ShowOnOneChart != m_chkShowOnOneChart->isChecked())
        chkShowOnOneChart_Click();
}

// Carries the check box into the state and adjusts what depends on it: the stacking buttons work
// only while one chart is on, and the historic page is available only while it is off. Also called
// directly after code has changed the box.
void VoteSelection::chkShowOnOneChart_Click()
{
    ZazudeState &s = m_zazude.state();
    s.ShowOnOneChart = m_chkShowOnOneChart->isChecked();
    for (QRadioButton *b : m_optStacked)
        b->setEnabled(s.ShowOnOneChart);
    {
        // Checking one button unchecks the other, so both are blocked; this shows the stored
        // stacking without running optStacked_Click. The inner scope ends the blocking straight
        // after.
        const QSignalBlocker block0(m_optStacked[0]);
        const QSignalBlocker block1(m_optStacked[1]);
        m_optStacked[s.OneChartStacking == 1 ? 1 : 0]->setChecked(true);
    }
    if (m_options.enableHistoricPage)
        m_options.enableHistoricPage(!s.ShowOnOneChart);
}

void VoteSelection::optStacked_Click(int index)
{
    m_zazude.state().OneChartStacking = index;
}

// Disables the one-chart box as soon as some entry has historic sources. It does not enable a box
// that was disabled before the call, since that decision belongs to UpdateShowOnOneChart.
void VoteSelection::CheckHistoricForOneChart()
{
    // Remembered because the loop may already have disabled the box for an earlier entry by the
    // time it meets one without sources.
    const bool wasEnabled = m_chkShowOnOneChart->isEnabled();
    const auto &entries = m_zazude.state().ZazudeVoteEntries;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).HistoricSources.isEmpty()) {
            // An entry with no sources at all: the check box as it was, the tooltip untouched.
            m_chkShowOnOneChart->setEnabled(wasEnabled);
            return;
        }
        if (hasHistoricSources(i))
            m_chkShowOnOneChart->setEnabled(false);
    }
    m_fraStacked->setToolTip(m_chkShowOnOneChart->isEnabled()
            ? QString()
            : L("This option is unavailable when historic data is selected"));
}

// ---- historic sources ----

int VoteSelection::pickedHistoricEntry() const
{
    if (!m_lstHistoricVotesSelected)
        return -1;
    const int p = m_lstHistoricVotesSelected->currentRow();
    // A line can be current without being selected, so both are checked. The result is -1 when
    // nothing is picked, and otherwise also the index into ZazudeVoteEntries, because
    // enterHistoricPage copies the lines in order.
    if (p < 0 || !m_lstHistoricVotesSelected->item(p)->isSelected())
        return -1;
    return p;
}

// The label is the only store of the chosen source path: Browse and enterHistoricPage write its
// text, and the historic methods read it back from here.
QString VoteSelection::sourceFileName() const
{
    return m_lblSourceFile ? m_lblSourceFile->text() : QString();
}

void VoteSelection::setHistoricControlsEnabled(bool enabled)
{
    if (!m_options.historic)
        return;
    // The list of votes and the information label are left out on purpose of this set: another
    // vote must remain selectable, and the reason for the refusal readable, while the rest is
    // disabled.
    for (QWidget *w : std::initializer_list<QWidget *>{m_lstMeetingNames,
             m_lstHistoricAvailable,
             m_fraHistoricAvailable,
             m_lblMeetingDate,
             m_lblMeetingName,
             m_lblSourceFileTitle,
             m_lblSourceFile,
             m_cmdBrowse,
             m_fraStack,
             m_optHistStack[0],
             m_optHistStack[1],
             m_cmdHistory[0],
             m_cmdHistory[1],
             m_cmdHistory[2],
             m_cmdHistory[3]})
        w->setEnabled(enabled);
}

// Resets the page to the state before a vote is picked. Everything but the vote list waits for
// lstHistoricVotesSelected_Click, which fills and enables the controls.
void VoteSelection::enterHistoricPage()
{
    if (!m_options.historic)
        return;
    setHistoricControlsEnabled(false);
    m_optHistStack[0]->setChecked(true);
    m_lblHistoricInfo->clear();
    m_lstHistoricAvailable->clear();
    m_lstMeetingNames->clear();
    // Puts in votes.rec of the presentation folder only while the initial caption is showing, so a
    // file chosen by Browse survives leaving and re-entering the page.
    if (m_lblSourceFile->text() == kSourceCaption)
        m_lblSourceFile->setText(
            QDir::toNativeSeparators(joinPath(m_zazude.state().PresentationFolder, L("votes.rec"))));
    // Same lines in the same order as the reshow list, so a row here can serve as an entry index.
    m_lstHistoricVotesSelected->clear();
    for (int i = 0; i < m_zazudeVotList->count(); ++i)
        m_lstHistoricVotesSelected->addItem(m_zazudeVotList->item(i)->text());
}

// With the list emptied pickedHistoricEntry gives -1, so handlers that ask it find no entry to
// change.
void VoteSelection::leaveHistoricPage()
{
    if (m_lstHistoricVotesSelected)
        m_lstHistoricVotesSelected->clear();
}

void VoteSelection::lstHistoricVotesSelected_Click()
{
    const int p = pickedHistoricEntry();
    if (p < 0)
        return;
    const QString vote = m_lstHistoricVotesSelected->item(p)->text();
    // The order matters: the defaults are loaded into the entry first, then the lists show that
    // entry, and last the controls are enabled or refused.
    LoadHistoricDefaults(vote, p);
    FillHistoricLists(vote);
    UpdateHistoricControls(vote);
}

// Copies the historic settings stored in the vote's definition file into the entry, but only if
// the entry has no historic sources yet, so runs the user has chosen are not overwritten. A
// missing or unreadable file leaves the entry as it is.
void VoteSelection::LoadHistoricDefaults(const QString &voteName, int entry)
{
    auto &entries = m_zazude.state().ZazudeVoteEntries;
    // A form without historic controls takes no historic runs either.
    if (!m_options.historic || entry < 0 || entry >= entries.size() || hasHistoricSources(entry))
        return;
    const QString path = definitionPath(voteName);
    if (!fileExists(path))
        return;
    formats::VoteDefinition def;
    if (!formats::ReadVoteDefinition(path, def, {formats::TlxRules::Editor, false, false}, {}))
        return;
    const formats::HistoricSettings &stored = def.Historic;
    // Without stored sources nothing at all is taken over, neither the stacking nor the colour nor
    // the legend.
    if (stored.Sources.isEmpty())
        return;
    formats::ZazudeVoteEntry &e = entries[entry];
    e.HistoricStacking = stored.StackingOption;
    e.LiveVotesColour = stored.LiveVotesColour;
    // An empty font name is taken to mean that the entry has no legend of its own; a legend
    // already set is kept.
    if (e.Legend.FontName.isEmpty())
        e.Legend = stored.Legend;
    e.HistoricSources = stored.Sources;
}

// Fills two lists: the runs the source file holds for this vote, and the runs already chosen for
// the picked entry. The first is filled even when no entry is picked.
void VoteSelection::FillHistoricLists(const QString &voteName)
{
    if (!m_options.historic)
        return;
    m_lstHistoricAvailable->clear();
    m_lstMeetingNames->clear();
    const QString source = sourceFileName();
    for (const HistoricRun &run : HistoricRuns(source, withTlx(voteName))) {
        auto *item = new QListWidgetItem(run.Date + L(" at ") + run.Time);
        // Date and time are also kept as separate data, so addHistoricRun can copy them exactly
        // without parsing the displayed text.
        item->setData(kRunDateRole, run.Date);
        item->setData(kRunTimeRole, run.Time);
        m_lstHistoricAvailable->addItem(item);
    }
    const int p = pickedHistoricEntry();
    const auto &entries = m_zazude.state().ZazudeVoteEntries;
    if (p < 0 || p >= entries.size())
        return;
    const formats::ZazudeVoteEntry &e = entries.at(p);
    m_optHistStack[e.HistoricStacking == 1 ? 1 : 0]->setChecked(true);
    for (const formats::HistoricSource &s : e.HistoricSources) {
        // Skips the blank source that emptyEntry puts into an entry without history.
        if (s.SourceFile.isEmpty())
            continue;
        // addHistoricRun labels a run with this same text, so a label equal to it means that the
        // user gave no name, and the name part stays empty: "votes.rec; D at T; ". A renamed run
        // shows its name there.
        const QString defaultName = s.Date + L(" at ") + s.Time;
        const QString name = s.Label == defaultName ? QString() : s.Label.trimmed();
        m_lstMeetingNames->addItem(fileNameOf(s.SourceFile) + L("; ") + s.Date.trimmed() + L(" at ")
            + s.Time.trimmed() + L("; ") + name);
    }
}

void VoteSelection::UpdateHistoricControls(const QString &voteName)
{
    if (!m_options.historic)
        return;
    const int p = pickedHistoricEntry();
    const QStringList &filters = m_zazude.state().ZazudeGroupFilters;
    const QString filter = p >= 0 && p < filters.size() ? filters.at(p) : QString();
    // A filtered vote cannot take historic data, the counterpart of the disabled subgroup list in
    // zazudeVotList_Click. This is settled before the definition is read, since the vote type no
    // longer matters.
    if (!filter.isEmpty() && filter != L(":")) {
        m_lblHistoricInfo->setText(kFilteredInfo);
        setBlue(m_lblHistoricInfo, true);
        setHistoricControlsEnabled(false);
        return;
    }
    m_lblHistoricInfo->setText(kHistoricInfo);
    VoteTypeKind typeKind;
    if (!ReadVoteTypeKind(definitionPath(voteName), typeKind))
        return;
    const bool allowed = VoteAllowsHistoric(typeKind.type, typeKind.kind);
    // The same text is shown either way; blue makes it stand out when it is the reason the
    // controls are disabled.
    setBlue(m_lblHistoricInfo, !allowed);
    setHistoricControlsEnabled(allowed && p >= 0);
}

void VoteSelection::cmdBrowseSourceFile_Click()
{
    FileDialogOptions options;
    options.fileName = sourceFileName();
    options.filter = L("tallix Record Files (*.rec)|*.rec");
    std::optional<QString> chosen;
    // Asks again after a wrong file type until a name ending in "rec", in any case, is chosen or
    // the dialog is cancelled.
    for (;;) {
        chosen = prompt().openFileName(options);
        if (!chosen)
            return;  // cancelled: nothing changes
        if (chosen->toUpper().endsWith(L("REC")))
            break;
        prompt().msgBox(L("Invalid file type"), Msg::OkOnly, L("Historic data source file"));
    }
    m_lblSourceFile->setText(QDir::toNativeSeparators(*chosen));
    // The lists still show runs from the previous file, so they are refilled from the new one if a
    // vote is picked.
    const int p = pickedHistoricEntry();
    if (p >= 0)
        FillHistoricLists(m_lstHistoricVotesSelected->item(p)->text());
}

// Appends one available run to the picked entry, as a line in the list of chosen meetings and as a
// source with the same index. Without a picked vote or a run at that line, nothing happens.
void VoteSelection::addHistoricRun(int line)
{
    const int p = pickedHistoricEntry();
    QListWidgetItem *run = m_lstHistoricAvailable->item(line);
    if (p < 0 || !run)
        return;
    auto &entries = m_zazude.state().ZazudeVoteEntries;
    // Padding comes before the reference below is taken, because appending may move the elements
    // and leave the reference dangling.
    while (entries.size() <= p)
        entries << emptyEntry();
    formats::ZazudeVoteEntry &e = entries[p];
    const QString text = run->text();
    m_lstMeetingNames->addItem(fileNameOf(QDir::fromNativeSeparators(sourceFileName())) + L("; ") + text);
    const int n = m_lstMeetingNames->count() - 1;
    // Only the first run sets these two values; later runs keep what the entry has by then.
    if (n == 0) {
        e.Legend.Alignment = 3;
        e.LiveVotesColour = -1;
    }
    // The size follows the line count. For the first run n is 0, so the blank placeholder source
    // is overwritten; for the third, n is 2 and the list grows to three. The reference to the
    // element is taken after the resize because resizing may move the storage.
    e.HistoricSources.resize(n + 1);
    formats::HistoricSource &s = e.HistoricSources[n];
    s.SourceFile = sourceFileName();
    // The date and time as the results file wrote them, whatever their length.
    s.Date = run->data(kRunDateRole).toString();
    s.Time = run->data(kRunTimeRole).toString();
    s.VoteName = m_lstHistoricVotesSelected->item(p)->text();
    s.Label = text;
    s.Colour = -1;
    // Deselected once added, so another press of ">" does not add the same run again. The run
    // itself stays in the list of available ones.
    run->setSelected(false);
}

void VoteSelection::lstHistoricAvailable_DblClick()
{
    addHistoricRun(m_lstHistoricAvailable->currentRow());
}

// Removes a line of the chosen meetings and the source with the same index. The line goes even if
// no entry is picked; the state then stays as it is.
void VoteSelection::removeHistoricSource(int line)
{
    const int p = pickedHistoricEntry();
    if (line < 0 || line >= m_lstMeetingNames->count())
        return;
    auto &entries = m_zazude.state().ZazudeVoteEntries;
    if (p >= 0 && p < entries.size()) {
        auto &sources = entries[p].HistoricSources;
        if (line < sources.size()) {
            // The last source is blanked rather than removed, since an entry is expected to hold
            // at least one. Its colour is carried over; the empty label makes hasHistoricSources
            // report no history.
            if (sources.size() == 1) {
                const qint32 colour = sources[0].Colour;
                sources[0] = formats::HistoricSource{};
                sources[0].Colour = colour;
            } else {
                sources.removeAt(line);
            }
        }
    }
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete m_lstMeetingNames->takeItem(line);
}

// The index follows the button captions: 0 adds the selected runs, 1 removes the current one, 2
// adds all and 3 removes all.
void VoteSelection::cmd_History_Click(int index)
{
    switch (index) {
    case 0:
        for (int i = 0; i < m_lstHistoricAvailable->count(); ++i) {
            if (m_lstHistoricAvailable->item(i)->isSelected()) {
                // NoUpdate moves the current row without touching the selection. A plain
                // setCurrentRow would select just this line, and the loop would miss the other
                // marked runs.
                m_lstHistoricAvailable->setCurrentRow(i, QItemSelectionModel::NoUpdate);
                addHistoricRun(i);
            }
        }
        break;
    case 1: {
        const int q = m_lstMeetingNames->currentRow();
        QListWidgetItem *item = m_lstMeetingNames->currentItem();
        if (item && item->isSelected())
            removeHistoricSource(q);
        // Uses the row from before the removal: after removing row 2, row 1 becomes current, and
        // after removing row 0 the new top line does, if there is one. Repeated presses thus work
        // upwards through the list.
        if (q > 0)
            m_lstMeetingNames->setCurrentRow(q - 1);
        else if (m_lstMeetingNames->count() > 0)
            m_lstMeetingNames->setCurrentRow(0);
        break;
    }
    case 2:
        // Runs from the bottom up, so the sources are stored in reverse: of three available runs,
        // the third becomes source 0 and the first source 2.
        for (int i = m_lstHistoricAvailable->count() - 1; i >= 0; --i) {
            m_lstHistoricAvailable->setCurrentRow(i, QItemSelectionModel::NoUpdate);
            addHistoricRun(i);
        }
        break;
    case 3:
        // Goes backwards because each removal moves the later lines up by one; counting upwards
        // would skip every second line.
        for (int i = m_lstMeetingNames->count() - 1; i >= 0; --i)
            removeHistoricSource(i);
        break;
    default:
        break;
    }
}

void VoteSelection::lstHistoricMeetingNames_DblClick()
{
    QListWidgetItem *item = m_lstMeetingNames->currentItem();
    if (item && item->isSelected())
        removeHistoricSource(m_lstMeetingNames->currentRow());
}

// Gives the selected meeting a name of the user's choice, which becomes the third part of its line
// and the label of its source. Cancelling or an empty answer leaves the present name.
void VoteSelection::renameHistoricSource()
{
    const int t = m_lstMeetingNames->currentRow();
    QListWidgetItem *item = m_lstMeetingNames->currentItem();
    if (t < 0 || !item || !item->isSelected())
        return;
    QStringList parts = item->text().split(QLatin1Char(';'));
    // A line just added by addHistoricRun has two parts, "votes.rec; D at T", while one written by
    // FillHistoricLists has three. Padding makes the parts read further down exist in both cases.
    while (parts.size() < 3)
        parts << QString();
    // Splitting at the semicolon leaves the blank after it in front of each part; without
    // trimming, the rebuilt line would gain a blank with each renaming.
    for (QString &part : parts)
        part = part.trimmed();
    const std::optional<QString> answer
        = prompt().inputBox(L("Please enter a name for this meeting"), L(kProgramTitle), QString());
    if (!answer || answer->isEmpty())
        return;
    // The name is stored as a quoted field of the reshow definition: a double quote or a line
    // break would end it early.
    for (const QChar c : *answer) {
        // The control category covers line breaks and tabs alike. One such character rejects the
        // whole answer before the line or the label is changed.
        if (c == QLatin1Char('"') || c.category() == QChar::Other_Control) {
            prompt().msgBox(c == QLatin1Char('"') ? L("A meeting name may not contain \"")
                                                  : L("A meeting name may not contain a control character"),
                Msg::OkOnly | Msg::Information,
                L(kProgramTitle));
            return;
        }
    }
    item->setText(parts.at(0) + L("; ") + parts.at(1) + L("; ") + *answer);
    const int p = pickedHistoricEntry();
    auto &entries = m_zazude.state().ZazudeVoteEntries;
    // The row in the list is also the index of the source; the size test guards the access when
    // the two lists differ in length.
    if (p >= 0 && p < entries.size() && t < entries[p].HistoricSources.size())
        entries[p].HistoricSources[t].Label = *answer;
}

// Receives the codes passed by eventFilter, not Qt key values. Delete takes the same path as a
// double click, so both require a selected line.
void VoteSelection::lstHistoricMeetingNames_KeyDown(int keyCode, int)
{
    if (keyCode == kF2Key)
        renameHistoricSource();
    else if (keyCode == kDeleteKey)
        lstHistoricMeetingNames_DblClick();
}

// Stores 0 for side by side or 1 for stacked in the picked entry; with no vote picked, the choice
// changes nothing in the state.
void VoteSelection::optHistStack_Click(int index)
{
    const int p = pickedHistoricEntry();
    auto &entries = m_zazude.state().ZazudeVoteEntries;
    if (p >= 0 && p < entries.size())
        entries[p].HistoricStacking = qint16(index);
}

}  // namespace tallix::zazude
