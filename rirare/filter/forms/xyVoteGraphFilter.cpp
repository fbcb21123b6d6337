/*
 * Filters a plotted graph by the pairs, overlay zones, circle levels, owners and sublist entries
 * the user leaves selected. One routine builds two like sets of controls, and the lower one shows
 * only while + or ONLY IF is on, which exclude each other. The constructor builds and wires the
 * controls, then loads them with m_loadingControls set so that loading does not count as an edit.
 * On OK, filterSet turns each set in use into input for the filter run, and the graph is tidied
 * and shown again. choices and applyChoices carry settings to and from filter files.
 */
#include "rirare/filter/forms/xyVoteGraphFilter.h"

#include "common/Prompt.h"
#include "rirare/filter/FilterPages.h"
#include "rirare/filter/forms/DialogButtons.h"
#include "rirare/graph/forms/GraphLayers.h"
#include "rirare/results/Workshop.h"
#include "rirare/store/forms/StoredColour.h"
#include "rirare/store/TemplateFolders.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace tallix::rirare {

namespace {

const QString kGrey = QStringLiteral("#e0e0e0");

// Gives the number kept in filter files: 0 clear, 1 ticked, 2 partly ticked. setValue is its
// reverse.
int valueOf(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Unchecked:
        return 0;
    case Qt::PartiallyChecked:
        return 2;
    case Qt::Checked:
        break;
    }
    return 1;
}

// Numbers other than 0 and 2 tick the box, so callers must sort out values that mean "not given"
// beforehand, as applyChoices does for zones.
void setValue(QCheckBox *box, int value)
{
    box->setCheckState(value == 0 ? Qt::Unchecked : value == 2 ? Qt::PartiallyChecked : Qt::Checked);
}

QLabel *swatch(QWidget *parent)
{
    auto *s = new QLabel(parent);
    s->setFixedSize(28, 22);
    s->setFrameShape(QFrame::Box);
    return s;
}

// A transparent swatch gets an empty style sheet, which also removes a colour painted earlier.
void paintSwatch(QLabel *s, qint32 colour, bool transparent)
{
    s->setStyleSheet(transparent ? QString() : QStringLiteral("background-color: %1;").arg(colourOf(colour).name()));
}

void setButtonColour(QPushButton *button, const QString &colour)
{
    button->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour));
}

// Walks the rows so that the result follows the list's order, whatever order the user selected
// them in.
QStringList selectedEntries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            out.append(list->item(i)->text());
    return out;
}

// An empty list counts as fully selected, since 0 equals 0. fillFilteredBy relies on that to treat
// a process without owners or sublist entries as unrestricted.
bool allSelected(const QListWidget *list)
{
    return selectedEntries(list).size() == list->count();
}

}  // namespace

xyVoteGraphFilter::xyVoteGraphFilter(
    RirareProcess &process, std::unique_ptr<FilteredGraph> graph, QString installFolder, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_process(process)
    , m_graph(std::move(graph))
    , m_installFolder(std::move(installFolder))
    , m_plus(new QPushButton(QStringLiteral("+"), this))
    , m_onlyIf(new QPushButton(QStringLiteral("ONLY &IF"), this))
    , m_load(new QPushButton(QStringLiteral("Load..."), this))
    , m_save(new QPushButton(QStringLiteral("Save..."), this))
    , m_reset(new QPushButton(QStringLiteral("Reset"), this))
    , m_ok(new QPushButton(QStringLiteral("&OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("xyVoteGraphFilter"));
    setWindowTitle(QStringLiteral("Rirare filter"));
    const std::pair<QPushButton *, const char *> names[] = {{m_plus, "Command3"}, {m_onlyIf, "Command14"},
        {m_load, "Cmd_Load"}, {m_save, "Cmd_Save"}, {m_reset, "Command13"}, {m_ok, "Command1"}, {m_cancel, "Command2"}};
    for (const auto &[button, name] : names) {
        button->setObjectName(QLatin1String(name));
        // Enter presses no button: the hidden ONLY IF stays out of reach of the keyboard.
        button->setAutoDefault(false);
    }
    QFont big = m_plus->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    m_plus->setFont(big);
    m_plus->setAccessibleName(QStringLiteral("Add a second filter set"));
    setButtonColour(m_plus, kGrey);
    setButtonColour(m_onlyIf, kGrey);
    m_onlyIf->hide();
    m_load->setToolTip(QStringLiteral("Load Filter"));
    m_save->setToolTip(QStringLiteral("Save Filter"));

    auto *top = new QWidget(this);
    auto *bottom = new QWidget(this);
    // Both sets exist from the start, even though the lower one is hidden, so the other methods
    // can use m_sets[1] without checking.
    buildSet(0, top);
    buildSet(1, bottom);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_plus);
    buttons->addWidget(m_onlyIf);
    buttons->addWidget(m_load);
    buttons->addWidget(m_save);
    buttons->addStretch();
    buttons->addWidget(m_reset);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    // Ties the dialog to its size hint, so it grows and shrinks as the lower set is shown or
    // hidden and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(top);
    layout->addLayout(buttons);
    layout->addWidget(bottom);

    connect(m_ok, &QPushButton::clicked, this, &xyVoteGraphFilter::Command1_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_plus, &QPushButton::clicked, this, &xyVoteGraphFilter::Command3_Click);
    connect(m_onlyIf, &QPushButton::clicked, this, &xyVoteGraphFilter::Command14_Click);
    connect(m_save, &QPushButton::clicked, this, &xyVoteGraphFilter::Cmd_Save_Click);
    connect(m_load, &QPushButton::clicked, this, &xyVoteGraphFilter::Cmd_Load_Click);
    // The dialog closes before the callback runs, so whatever the callback does finds it already
    // rejected. The callback is optional.
    connect(m_reset, &QPushButton::clicked, this, [this] {
        reject();
        if (resetRequested)
            resetRequested();
    });
    // Comes last because it fills controls that must exist by now and relies on their connections.
    Form_Load();
}

xyVoteGraphFilter::~xyVoteGraphFilter() = default;

// Tells the graph that the filter is no longer loaded, undoing the mark set at the end of
// Form_Load.
void xyVoteGraphFilter::Form_Unload()
{
    m_graph->setLoaded(false);
}

// Builds one complete set of controls inside area and records them in m_sets[s]. Object names in
// the lower set carry an extra 2, so the two sets can be told apart by name. Captions, colours and
// ticks that depend on the process come later, from Form_Load.
void xyVoteGraphFilter::buildSet(int s, QWidget *area)
{
    SetControls &c = m_sets[size_t(s)];
    c.area = area;
    const QString suffix = s == 0 ? QString() : QStringLiteral("2");

    auto *pairs = new QGroupBox(QStringLiteral("Active pairs"), area);
    auto *pairLayout = new QVBoxLayout(pairs);
    for (int k = 0; k < 4; ++k) {
        auto *box = new QCheckBox(pairs);
        box->setObjectName(QStringLiteral("checkActivePairs%1_%2").arg(suffix).arg(k));
        c.checkActivePairs[size_t(k)] = box;
        pairLayout->addWidget(box);
        // The set number is captured by value, because the connection outlives this call.
        connect(box, &QCheckBox::stateChanged, this, [this, s] { pairBoxChanged(s); });
    }
    pairLayout->addStretch();

    c.zonesFrame = new QGroupBox(QStringLiteral("Overlay zones"), area);
    auto *zoneOuter = new QVBoxLayout(c.zonesFrame);
    auto *scroll = new QScrollArea(c.zonesFrame);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *zoneHolder = new QWidget(scroll);
    c.zoneRows = new QVBoxLayout(zoneHolder);
    c.noOverlays = new QLabel(QStringLiteral("No Overlays Defined"), zoneHolder);
    c.noOverlays->setObjectName(QStringLiteral("lbl_nooverlays") + suffix);
    c.zoneRows->addWidget(c.noOverlays);
    // The stretch must stay the last entry of this layout: showOverlays inserts its rows just
    // before it.
    c.zoneRows->addStretch();
    scroll->setWidget(zoneHolder);
    scroll->setMinimumSize(260, 160);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zoneOuter->addWidget(scroll);

    auto *plotting = new QGroupBox(QStringLiteral("Pair plotting"), area);
    auto *plottingLayout = new QVBoxLayout(plotting);
    c.completePairs = new QRadioButton(QStringLiteral("Complete  (all pairs)"), plotting);
    c.selectedPairOnly = new QRadioButton(QStringLiteral("Selected pair only"), plotting);
    c.completePairs->setObjectName(QStringLiteral("OptionPairDisplay%1_0").arg(suffix));
    c.selectedPairOnly->setObjectName(QStringLiteral("OptionPairDisplay%1_1").arg(suffix));
    c.selectedPairOnly->setChecked(true);
    plottingLayout->addWidget(c.completePairs);
    plottingLayout->addWidget(c.selectedPairOnly);
    plottingLayout->addStretch();

    c.tabs = new QTabWidget(area);
    c.tabs->setObjectName(QStringLiteral("SSTab%1").arg(s + 1));
    const QString circleTabs[2] = {QStringLiteral("1st C of I"), QStringLiteral("2nd C of I")};
    const QString circleTitles[2] = {QStringLiteral("1st Circle of influence"), QStringLiteral("2nd Circle of influence")};
    // The two circle pages come first and the Owners and Sublist pages after them. That makes the
    // latter tabs 2 and 3, the numbers Form_Load uses to show or hide them.
    for (int circle = 0; circle < 2; ++circle) {
        auto *page = new QWidget(c.tabs);
        auto *frame = new QGroupBox(circleTitles[circle], page);
        (new QVBoxLayout(page))->addWidget(frame);
        auto *grid = new QGridLayout(frame);
        auto *label = new QLabel(frame);
        label->setWordWrap(true);
        grid->addWidget(label, 0, 0, 1, 2);
        for (int j = 0; j < 4; ++j) {
            QLabel *shape = swatch(frame);
            auto *check = new QCheckBox(frame);
            check->setObjectName(QStringLiteral("CheckCofI%1%2_%3").arg(circle + 1).arg(s == 0 ? QString() : QStringLiteral("_2")).arg(j));
            grid->addWidget(shape, j + 1, 0);
            grid->addWidget(check, j + 1, 1);
            c.circleShapes[size_t(circle)][size_t(j)] = shape;
            c.circleChecks[size_t(circle)][size_t(j)] = check;
            // Only the first circle of the upper set limits the pair boxes, and circleBoxChanged
            // reads just those four checks.
            if (s == 0 && circle == 0)
                connect(check, &QCheckBox::stateChanged, this, [this] { circleBoxChanged(); });
        }
        grid->setRowStretch(5, 1);
        c.circleFrames[size_t(circle)] = frame;
        c.circleLabels[size_t(circle)] = label;
        c.tabs->addTab(page, circleTabs[circle]);
    }
    const QString listNames[2] = {QStringLiteral("owners"), QStringLiteral("sublist")};
    for (int which = 0; which < 2; ++which) {
        auto *page = new QWidget(c.tabs);
        auto *list = new QListWidget(page);
        list->setObjectName(listNames[which] + QString::number(s + 1));
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        auto *all = new QPushButton(QStringLiteral("Select all"), page);
        auto *none = new QPushButton(QStringLiteral("Deselect all"), page);
        all->setAutoDefault(false);
        none->setAutoDefault(false);
        auto *unallocated = new QCheckBox(QStringLiteral("Show unallocated"), page);
        auto *side = new QVBoxLayout;
        side->addWidget(all);
        side->addWidget(none);
        side->addWidget(unallocated);
        side->addStretch();
        auto *pageLayout = new QHBoxLayout(page);
        pageLayout->addWidget(list, 1);
        pageLayout->addLayout(side);
        connect(all, &QPushButton::clicked, list, &QListWidget::selectAll);
        // Clearing the list also ticks "Show unallocated", so unallocated items remain as the
        // choice on that page.
        connect(none, &QPushButton::clicked, this, [list, unallocated] {
            list->clearSelection();
            unallocated->setChecked(true);
        });
        (which == 0 ? c.owners : c.sublist) = list;
        (which == 0 ? c.ownersUnallocated : c.sublistUnallocated) = unallocated;
        // Two buttons per page: 0 and 1 belong to the owners, 2 and 3 to the sublist.
        c.selectButtons[size_t(2 * which)] = all;
        c.selectButtons[size_t(2 * which + 1)] = none;
        c.tabs->addTab(page, which == 0 ? QStringLiteral("Owners") : QStringLiteral("Sublist"));
    }

    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(pairs, 0, 0);
    grid->addWidget(c.zonesFrame, 0, 1, 2, 1);
    grid->addWidget(plotting, 1, 0);
    grid->addWidget(c.tabs, 0, 2, 2, 1);
}

// Loads the controls from the process in an order that matters: the pair boxes must be ticked
// before showRagging, which reads them to decide which circles are active. The graph is told that
// the filter is loaded only when everything is in place.
void xyVoteGraphFilter::Form_Load()
{
    m_unchanged = true;
    // While this is set, the pair and circle handlers return at once, and the zone handler leaves
    // m_unchanged alone.
    m_loadingControls = true;
    showRiskOwnersAndRootCauses();
    showActivePairs();
    showOverlays();
    showRagging(0, true);
    showRagging(1, true);
    QTabWidget *tabs = m_sets[0].tabs;
    tabs->setCurrentIndex(0);
    tabs->setTabVisible(2, m_process.showOwner != 0);
    tabs->setTabVisible(3, m_process.showSublist != 0);
    m_loadingControls = false;
    m_secondSetOn = false;
    m_onlyIfOn = false;
    m_sets[1].tabs->setTabVisible(2, false);
    m_sets[1].tabs->setTabVisible(3, false);
    showSecondSet(false, false);
    m_graph->setLoaded(true);
}

// averagePairs is the highest pair index in use, not a count: with 0 only the first box is
// enabled, with 3 all four are. A box past that index keeps its tick as it was, and a pair without
// a caption is hidden.
void xyVoteGraphFilter::showActivePairs()
{
    for (int k = 0; k < 4; ++k) {
        const QString caption = filterPairCaption(m_process, k);
        const bool used = k <= m_process.averagePairs;
        for (SetControls &c : m_sets) {
            QCheckBox *box = c.checkActivePairs[size_t(k)];
            box->setEnabled(used);
            if (used)
                box->setChecked(true);
            box->setText(literalCaption(caption));
            box->setVisible(!caption.isEmpty());
        }
    }
}

// Adds one row per zone to both sets. It appends to the lists and clears nothing first, so it is
// meant to run once per dialog; a second run would double the rows.
void xyVoteGraphFilter::showOverlays()
{
    const QList<OverlayText> zones = filterZones(m_process);
    for (int s = 0; s < 2; ++s) {
        SetControls &c = m_sets[size_t(s)];
        c.noOverlays->setVisible(zones.isEmpty());
        for (qsizetype i = 0; i < zones.size(); ++i) {
            auto *row = new QHBoxLayout;
            QLabel *shape = swatch(c.zonesFrame);
            paintSwatch(shape, zones[i].fillColour, zones[i].fillStyle == 1);
            auto *box = new QCheckBox(literalCaption(zones[i].text), c.zonesFrame);
            // The plain caption is kept beside the displayed one, which literalCaption may have
            // altered. filterSet passes this one on to the filter.
            box->setProperty("zoneCaption", zones[i].text);
            box->setObjectName(QStringLiteral("checkShowFilter%1_%2").arg(s == 0 ? QString() : QStringLiteral("2")).arg(i));
            box->setProperty("zoneColour", zones[i].fillColour);
            row->addWidget(shape);
            row->addWidget(box, 1);
            // Inserts before the closing stretch. With the label and the stretch present the count
            // is 2, so the first row goes in at index 1 and later rows follow in zone order.
            c.zoneRows->insertLayout(c.zoneRows->count() - 1, row);
            c.overLayShape.append(shape);
            c.checkShowFilter.append(box);
            // Zone boxes of the lower set have no handler: only a change in the upper set affects
            // which pairs the lower one may use.
            if (s == 0) {
                connect(box, &QCheckBox::stateChanged, this, [this] {
                    if (!m_loadingControls)
                        m_unchanged = false;
                    setSecondOptions();
                });
            }
            // Ticking comes after connecting, so in the upper set the handler runs even during
            // loading. It then leaves m_unchanged alone but still brings the lower set's pair
            // boxes into line.
            box->setChecked(true);
        }
    }
}

// Brings the circle tabs of one set in line with its ticked pairs: whether each circle is active,
// its label, captions and colours. With setCofI the levels are ticked as well, as on loading;
// without it the user's ticks stay.
void xyVoteGraphFilter::showRagging(int s, bool setCofI)
{
    SetControls &c = m_sets[size_t(s)];
    std::array<bool, 4> ticked{};
    for (int k = 0; k < 4; ++k)
        ticked[size_t(k)] = c.checkActivePairs[size_t(k)]->isChecked();
    for (int circle = 0; circle < 2; ++circle) {
        const CircleFrame frame = filterCircleFrame(m_process, circle, ticked);
        c.circleFrames[size_t(circle)]->setEnabled(frame.active);
        c.circleLabels[size_t(circle)]->setText(frame.label);
        for (int j = 0; j < 4; ++j) {
            QCheckBox *box = c.circleChecks[size_t(circle)][size_t(j)];
            QLabel *shape = c.circleShapes[size_t(circle)][size_t(j)];
            box->setEnabled(frame.active);
            box->setText(frame.active && j < frame.levels ? literalCaption(frame.captions[size_t(j)]) : QString());
            // Stored even for an inactive circle, because filterSet hands these colours to the
            // filter together with the ticks.
            c.circleColours[size_t(circle)][size_t(j)] = frame.colours[size_t(j)];
            paintSwatch(shape, frame.colours[size_t(j)], !frame.active);
            // An inactive circle keeps its ticks and the visibility of its fourth level, so they
            // are still there when a pair makes it active again.
            if (!frame.active)
                continue;
            // Only the fourth level can be absent: with three levels its box and swatch are
            // hidden, with four they are shown.
            if (j == 3) {
                box->setVisible(frame.levels == 4);
                shape->setVisible(frame.levels == 4);
            }
            // The first circle of the upper set ticks its hidden fourth level too.
            if (setCofI && (j < frame.levels || (s == 0 && circle == 0)))
                box->setChecked(true);
        }
    }
}

void xyVoteGraphFilter::showRiskOwnersAndRootCauses()
{
    const QStringList owners = filterOwnerEntries(m_process);
    const QStringList sublist = filterSublistEntries(m_process);
    // Both sets start with the same entries, everything selected and unallocated items shown,
    // which restricts nothing.
    for (SetControls &c : m_sets) {
        c.owners->clear();
        c.owners->addItems(owners);
        c.owners->selectAll();
        c.ownersUnallocated->setChecked(true);
        c.sublist->clear();
        c.sublist->addItems(sublist);
        c.sublist->selectAll();
        c.sublistUnallocated->setChecked(true);
    }
}

// Keeps the two sets from using the same pair: what the upper set has ticked is cleared and locked
// in the lower. With averagePairs at 1 and only pair 0 ticked above, pair 0 is locked below and
// pair 1 can be ticked, but is not ticked for the user.
void xyVoteGraphFilter::setSecondOptions()
{
    m_sets[1].tabs->setCurrentIndex(0);
    for (int k = 0; k < 4; ++k) {
        QCheckBox *second = m_sets[1].checkActivePairs[size_t(k)];
        if (m_sets[0].checkActivePairs[size_t(k)]->isChecked()) {
            second->setEnabled(false);
            second->setChecked(false);
        } else if (k <= m_process.averagePairs) {
            second->setEnabled(true);
        }
    }
}

// The circles depend on the ticked pairs, so the set's circle tabs are refreshed with the user's
// level ticks kept. A change in the lower set stops there, so setSecondOptions, which itself
// changes lower boxes, does not call itself again.
void xyVoteGraphFilter::pairBoxChanged(int s)
{
    if (m_loadingControls)
        return;
    m_unchanged = false;
    showRagging(s, false);
    if (s == 0)
        setSecondOptions();
}

// Ties the pair boxes to the levels of the first circle. Once a level is cleared, only pairs named
// in the circle's label can stay on; the others are cleared and locked until the levels are
// complete again.
void xyVoteGraphFilter::circleBoxChanged()
{
    if (!isVisible() || m_loadingControls)
        return;
    m_unchanged = false;
    const SetControls &c = m_sets[0];
    int ticked = 0;
    int enabled = 0;
    // The hidden fourth box of a three-level circle counts too, being enabled with the circle and
    // ticked on loading. With everything on this gives 4 of 4, and clearing one visible level
    // gives 3 of 4.
    for (const QCheckBox *box : c.circleChecks[0]) {
        ticked += box->isChecked() ? 1 : 0;
        enabled += box->isEnabled() ? 1 : 0;
    }
    // Copied before the loop, because changing a pair box runs showRagging, which may rewrite this
    // label while the loop still needs it.
    const QString label = c.circleLabels[0]->text();
    for (QCheckBox *pair : c.checkActivePairs) {
        // With the levels complete, the pair boxes are unlocked but not ticked again: those
        // cleared earlier stay clear until the user ticks them.
        if (ticked == enabled) {
            pair->setEnabled(true);
        } else if (!pair->text().isEmpty() && label.contains(pair->text().left(6))) {
            pair->setChecked(true);
        } else {
            pair->setChecked(false);
            pair->setEnabled(false);
        }
    }
}

// Shows or hides the lower set, then refits the dialog and keeps it within the screen. With toTop
// the window first jumps to the top edge; otherwise it moves only if it would run over the bottom.
void xyVoteGraphFilter::showSecondSet(bool shown, bool toTop)
{
    m_sets[1].area->setVisible(shown);
    adjustSize();
    // The taller dialog stays on the screen: at its top edge, or moved up as far as it must.
    const QScreen *where = screen();
    // Before the dialog is first shown there is no placement to correct, as in the call from
    // Form_Load.
    if (!where || !isVisible())
        return;
    const QRect room = where->availableGeometry();
    QRect frame = frameGeometry();
    if (toTop)
        frame.moveTop(room.top());
    if (frame.bottom() > room.bottom())
        frame.moveBottom(room.bottom());
    // The top edge has the last word if the dialog is taller than the room. With room from 0 to
    // 1079 and a frame 1200 high, aligning the bottoms puts the top at -120, and this brings it
    // back to 0.
    frame.moveTop(qMax(frame.top(), room.top()));
    move(frame.topLeft());
}

// Gathers one set of controls as input for the filter run. Here a partly ticked box counts as on,
// unlike in choices, which keeps the three states apart.
FilterSet xyVoteGraphFilter::filterSet(int s) const
{
    const SetControls &c = m_sets[size_t(s)];
    FilterSet set;
    for (int k = 0; k < 4; ++k)
        set.activePairs[size_t(k)] = valueOf(c.checkActivePairs[size_t(k)]) != 0;
    for (const QCheckBox *box : c.checkShowFilter)
        set.zones.append({box->property("zoneCaption").toString(), box->property("zoneColour").toInt(), valueOf(box) != 0});
    for (int circle = 0; circle < 2; ++circle)
        for (int j = 0; j < 4; ++j)
            set.circleLevels[size_t(circle)][size_t(j)] = {
                c.circleColours[size_t(circle)][size_t(j)], valueOf(c.circleChecks[size_t(circle)][size_t(j)]) != 0};
    set.owners = selectedEntries(c.owners);
    set.ownersUnallocated = c.ownersUnallocated->isChecked();
    set.sublist = selectedEntries(c.sublist);
    set.completePairs = c.completePairs->isChecked();
    return set;
}

// Collects the settings of both sets for a filter file, in the numbers of valueOf. The selected
// owners and sublist entries are not among them, so saving and loading a filter leaves those lists
// out.
FilterChoices xyVoteGraphFilter::choices() const
{
    FilterChoices f;
    for (int s = 0; s < 2; ++s) {
        const SetControls &c = m_sets[size_t(s)];
        for (int k = 0; k < 4; ++k)
            f.activePairs[size_t(s)][size_t(k)] = valueOf(c.checkActivePairs[size_t(k)]);
        for (const QCheckBox *box : c.checkShowFilter)
            f.zones[size_t(s)].append(valueOf(box));
        f.pairDisplay[size_t(s)] = c.completePairs->isChecked() ? 0 : 1;
        // The rows run by circle first, then by set: 0 and 1 are the first circle in the upper and
        // lower set, 2 and 3 the second circle. applyChoices takes the index apart the same way.
        for (int circle = 0; circle < 2; ++circle)
            for (int j = 0; j < 4; ++j)
                f.circleLevels[size_t(2 * circle + s)][size_t(j)] = valueOf(c.circleChecks[size_t(circle)][size_t(j)]);
    }
    f.secondSetOn = m_secondSetOn;
    f.onlyIfOn = m_onlyIfOn;
    return f;
}

// Puts a loaded filter into the controls; parts the file did not supply leave theirs untouched.
// Pairs go first, since setting them runs the handlers that enable or disable the circles, and the
// levels are accepted only for enabled boxes.
void xyVoteGraphFilter::applyChoices(const LoadedFilter &loaded)
{
    for (int s = 0; s < 2; ++s) {
        SetControls &c = m_sets[size_t(s)];
        // A pair the graph does not plot keeps its box.
        if (const auto &pairs = loaded.activePairs[size_t(s)])
            for (int k = 0; k <= m_process.averagePairs && k < 4; ++k)
                setValue(c.checkActivePairs[size_t(k)], (*pairs)[size_t(k)]);
    }
    for (int s = 0; s < 2; ++s) {
        SetControls &c = m_sets[size_t(s)];
        if (const auto &zones = loaded.zones[size_t(s)]) {
            // Zones are matched by position; a file's extra values have no box.
            for (qsizetype i = 0; i < zones->size() && i < c.checkShowFilter.size(); ++i)
                if ((*zones)[i] >= 0)
                    setValue(c.checkShowFilter[i], (*zones)[i]);
        }
    }
    for (int s = 0; s < 2; ++s) {
        if (const auto &option = loaded.pairDisplay[size_t(s)])
            (*option == 0 ? m_sets[size_t(s)].completePairs : m_sets[size_t(s)].selectedPairOnly)->setChecked(true);
    }
    // Only the levels of a circle drawn on a ticked pair are taken (the pairs are set by now): a
    // level of an undrawn circle, or the hidden fourth of three, keeps its box.
    for (int r = 0; r < 4; ++r) {
        if (const auto &levels = loaded.circleLevels[size_t(r)])
            for (int j = 0; j < 4; ++j) {
                // Reverses the row numbering of choices: row 2, for instance, is the upper set (2
                // % 2 = 0) and the second circle (2 / 2 = 1).
                QCheckBox *box = m_sets[size_t(r % 2)].circleChecks[size_t(r / 2)][size_t(j)];
                // isHidden() tells whether the box itself was hidden. isVisible() would also be
                // false for boxes on a tab not in front or in the hidden lower set, and their
                // levels would be lost.
                if (box->isEnabled() && !box->isHidden())
                    setValue(box, (*levels)[size_t(j)]);
            }
    }
    // The click handler toggles, so it is called only when the state differs from the loaded one.
    if (loaded.secondSetOn && *loaded.secondSetOn != m_secondSetOn)
        Command3_Click();
    // Compared after the step above, which may already have cleared m_onlyIfOn. If a file has both
    // switches on, this one wins, because Command14_Click turns the second set off.
    if (loaded.onlyIfOn && *loaded.onlyIfOn != m_onlyIfOn)
        Command14_Click();
}

// Turns the second set on or off and switches ONLY IF off in either case, so the two modes are not
// on together. The red button marks the active mode. The lower pair boxes are brought up to date
// before the set appears.
void xyVoteGraphFilter::Command3_Click()
{
    m_secondSetOn = !m_secondSetOn;
    m_onlyIfOn = false;
    setSecondOptions();
    setButtonColour(m_plus, m_secondSetOn ? QStringLiteral("#ff0000") : kGrey);
    setButtonColour(m_onlyIf, kGrey);
    showSecondSet(m_secondSetOn, true);
}

// The counterpart of Command3_Click for ONLY IF: it shows the same lower set but clears
// m_secondSetOn. The window stays where it is unless it would run over the bottom of the screen.
void xyVoteGraphFilter::Command14_Click()
{
    m_onlyIfOn = !m_onlyIfOn;
    m_secondSetOn = false;
    setSecondOptions();
    setButtonColour(m_onlyIf, m_onlyIfOn ? QStringLiteral("#ff0000") : kGrey);
    setButtonColour(m_plus, kGrey);
    showSecondSet(m_onlyIfOn, false);
}

// Returns an empty string when the user cancels, which both callers take as nothing to do.
QString xyVoteGraphFilter::chooseFilterFile(bool save)
{
    FileDialogOptions options;
    options.folder = OfferedTemplatesFolder(m_installFolder, QStringLiteral("filters"));
    options.filter = QStringLiteral("Filters (*.mfi)|*.mfi");
    const std::optional<QString> chosen = save ? prompt().saveFileName(options) : prompt().openFileName(options);
    return chosen.value_or(QString());
}

void xyVoteGraphFilter::Cmd_Save_Click()
{
    const QString path = chooseFilterFile(true);
    if (path.isEmpty())
        return;
    // The read-only mark is the owner's write permission, which root also sees.
    const QFileInfo info(path);
    // Only an existing file without the owner's write permission leads to the question here. On
    // Yes the permission is added first so that the save can go ahead; on another answer the file
    // stays untouched.
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner)) {
        if (prompt().msgBox(path + QStringLiteral(" is read only - would you like to overwrite it?"), Msg::YesNo,
                kMatrixTitle)
            != MsgResult::Yes)
            return;
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    }
    const FileResult saved = saveFilterFile(path, choices());
    if (!saved.ok)
        prompt().msgBox(QStringLiteral("The filter could not be saved: ") + saved.error,
            Msg::OkOnly | Msg::Information, kMatrixTitle);
}

void xyVoteGraphFilter::Cmd_Load_Click()
{
    const QString path = chooseFilterFile(false);
    if (path.isEmpty())
        return;
    // A file that gives no filter leaves the controls as they are.
    if (const std::optional<LoadedFilter> loaded = loadFilterFile(path))
        applyChoices(*loaded);
}

// Switches off the benchmark that belongs to each hidden label. The two families share their
// index, so element j of one goes with element j of the other. Index 0 is passed over, and the
// loop ends with the shorter family: with 5 labels and 4 benchmarks it handles 1 to 3.
void xyVoteGraphFilter::hideBenchmarksOfHiddenLabels(PlotContext &ctx)
{
    GraphScene &scene = ctx.scene;
    for (int p = 0; p < 4; ++p) {
        const PairFamilies &f = pairFamilies(p);
        const int labels = scene.count(f.label);
        for (int j = 1; j < labels && j < scene.count(f.benchmark); ++j) {
            if (scene.at(f.label, j).visible)
                continue;
            GraphElement &mark = scene.at(f.benchmark, j);
            mark.visible = false;
            mark.tag = QStringLiteral("0");
        }
    }
}

// Builds the list of what the graph was filtered by: owners first, an empty line, then the
// sublist, each part led by its "Unallocated" line if that box is ticked. With the second set on,
// its entries are added only where not already listed.
void xyVoteGraphFilter::fillFilteredBy()
{
    QStringList entries;
    const SetControls &one = m_sets[0];
    const SetControls &two = m_sets[1];
    const auto addNew = [&entries](const QStringList &more) {
        for (const QString &e : more)
            if (!entries.contains(e))
                entries.append(e);
    };
    if (one.ownersUnallocated->isChecked())
        entries.append(QStringLiteral("Unallocated ") + filterOwnerTypeName(m_process));
    entries += selectedEntries(one.owners);
    if (m_secondSetOn)
        addNew(selectedEntries(two.owners));
    entries.append(QString());
    if (one.sublistUnallocated->isChecked())
        entries.append(QStringLiteral("Unallocated ") + filterSublistTypeName(m_process)
            + QStringLiteral(" sublist"));
    entries += selectedEntries(one.sublist);
    if (m_secondSetOn)
        addNew(selectedEntries(two.sublist));
    // With two sets it is enough that either one has a whole list selected, since that set already
    // lets every entry through. If neither owners nor sublist restrict anything, an empty list is
    // passed instead.
    const bool unrestricted = m_secondSetOn
        ? (allSelected(one.owners) || allSelected(two.owners)) && (allSelected(one.sublist) || allSelected(two.sublist))
        : allSelected(one.owners) && allSelected(one.sublist);
    m_graph->showFilteredBy(unrestricted ? QStringList() : entries, width() * 15);
}

void xyVoteGraphFilter::Command1_Click()
{
    hide();
    // With no recorded edit there is nothing to filter by, so the graph is reopened plain. The
    // filter is marked as not loaded before that.
    if (m_unchanged) {
        m_unload = true;
        m_graph->setLoaded(false);
        m_graph->reopenUnfiltered();
        return;
    }
    PlotContext *ctx = m_graph->context();
    if (!ctx)
        return;
    m_graph->showCover(true);
    // Lets the cover be painted before the run below keeps the event loop from doing so.
    QCoreApplication::processEvents();
    m_graph->showInfo(QStringLiteral("Filtering"));
    // The second set's owners follow the first set's.
    m_sets[1].ownersUnallocated->setChecked(m_sets[0].ownersUnallocated->isChecked());
    m_sets[1].sublistUnallocated->setChecked(m_sets[0].sublistUnallocated->isChecked());

    // The run works on the graph's own context and calls back here when it needs the graph plotted
    // again, so the context must stay valid until the run is over.
    MatrixFilterRun run(*ctx, [this](bool createBackground) { m_graph->replot(createBackground); });
    GraphKeys second;
    const bool both = m_secondSetOn || m_onlyIfOn;
    // The second set is run before the first, and its keys are held until the first has finished.
    // Only then are the results of both restored, the first set's ahead of the second's.
    if (both)
        second = run.runSecondSet(filterSet(1));
    const GraphKeys first = run.runFirstSet(filterSet(0));
    run.restore(first);
    if (both)
        run.restore(second);
    // Needs both results back in the scene, so it follows the two restore calls.
    if (m_onlyIfOn)
        run.hideOrphans();

    // The overlap lists are rebuilt only now, so that they are drawn up from the scene as the
    // filter left it.
    storeVisibleGraphObjects(*ctx);
    createAllOverlapLists(ctx->state.overlaps, pairLabelBoxes(ctx->scene));
    printoverlaplists(*ctx);
    if (m_process.itemTextShadow == 0)
        HideShadows(ctx->scene);
    fillFilteredBy();
    hideBenchmarksOfHiddenLabels(*ctx);
    m_graph->finish();
    // Pending paint events are handled while the cover is still up, so the finished graph is what
    // appears when it goes.
    QCoreApplication::processEvents();
    m_graph->showCover(false);
    if (m_process.captureChartKinds[4] == 1)
        m_graph->store();
    accept();
}

}  // namespace tallix::rirare
