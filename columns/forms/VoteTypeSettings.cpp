/*
 * Builds three tabs of the vote editor (answer numbering and keypad display, chart type and
 * plotting, kind of vote) and keeps the vote definition in step with their controls. build() makes
 * the controls, and each default is set before that control's handler is connected, so building
 * does not run the handlers. Later the handlers find controls by object name and index through
 * form(), correct what was typed, write the result to state().VoteDefinition and in several cases
 * refresh the preview. The chart type buttons also share m_selected and m_previous, which record
 * each group's choice and the one before it, so that a choice can be taken back.
 */
#include "columns/forms/VoteTypeSettings.h"

#include "charts/ChartHelpers.h"
#include "columns/ColumnsState.h"
#include "columns/forms/ChartStyleSettings.h"
#include "columns/forms/ControlEvents.h"
#include "columns/forms/SetupPreview.h"
#include "columns/forms/VoteSetup.h"
#include "common/Prompt.h"
#include "common/Val.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace tallix::columns {

namespace {

// Object names of the three chart type groups, indexed by Group: graph, shape, then text or rate.
// The same order is used by kGroupSizes, by the captions in buildGraphDisplayTab and by the
// wanted[] array in restoreTypeButtons, so all of them must change together.
const QString kGroupNames[]
    = {QStringLiteral("Option2"), QStringLiteral("Option6"), QStringLiteral("Option5")};
// Number of buttons in each group. The loops that create, bind, search and block buttons run to
// these limits, so a size larger than its caption list would read past the end of that list.
constexpr int kGroupSizes[] = {5, 4, 2};

// The parent must already have a layout, because the button is added to it without a check. Radio
// buttons with the same parent exclude each other, so the choice of parent also decides which
// buttons form one group.
QRadioButton *option(const QString &name, int index, const QString &caption, QWidget *parent)
{
    auto *button = namedControl<QRadioButton>(name, index, caption, parent);
    parent->layout()->addWidget(button);
    return button;
}

// A maxLength of 0 leaves the length at Qt's own limit, as for txt_options. The parent needs a
// layout here too.
QLineEdit *textBox(const QString &name, int maxLength, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    parent->layout()->addWidget(box);
    return box;
}

// A plain picture for the decoration of the vote type tab.
QPixmap logoPicture(QSize size)
{
    QPixmap picture(size);
    picture.fill(QColor(0, 51, 102));
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 204, 0));
    const int bars = 5;
    // The width is cut into 11 equal steps: five bars, with a gap before each and one after the
    // last. A width of 294 gives a step of 26, so the bars start at 26, 78, 130, 182 and 234, and
    // the pixels left by the integer division widen the right margin.
    const int step = size.width() / (bars * 2 + 1);
    for (int i = 0; i < bars; ++i) {
        // Heights rise from 2/8 to 6/8 of the picture. For a height of 143 the first bar is 35
        // high and the last 107.
        const int height = size.height() * (i + 2) / (bars + 3);
        painter.drawRect(step * (2 * i + 1), size.height() - height, step, height);
    }
    return picture;
}

}  // namespace

// Picks the form whose controls are to be changed: the one noted in the state, else the one
// CurrentSetupForm() returns, else this editor's own form. EnableGraphPlotting uses it, while the
// other handlers here work on form() directly.
SetupForm &VoteTypeSettings::currentForm() const
{
    if (SetupForm *current = state().CurrentSetupForm)
        return *current;
    if (SetupForm *current = CurrentSetupForm())
        return *current;
    return form();
}

void VoteTypeSettings::build()
{
    // A setup form already noted in the state is kept; this window enters itself only when there
    // is none.
    if (!state().CurrentSetupForm)
        state().CurrentSetupForm = &setup();
    buildVoteScreenTab();
    buildGraphDisplayTab();
    buildVoteTypeTab();
}

void VoteTypeSettings::buildVoteScreenTab()
{
    // Tab 0 holds the abstain, range and keypad display frames.
    QWidget *page = setup().tabPage(0);
    // The "Options" frame holds the abstain and range frames; the editor may have made it already.
    auto *options = page->findChild<QGroupBox *>(QStringLiteral("Frame1"));
    if (!options) {
        options = namedControl<QGroupBox>(QStringLiteral("Frame1"), QStringLiteral("Options"), page);
        new QVBoxLayout(options);
        setup().tabLayout(0)->addWidget(options);
    }

    auto *abstain
        = namedControl<QGroupBox>(QStringLiteral("fra_Abstain"), QStringLiteral("Abstain"), options);
    new QVBoxLayout(abstain);
    auto *abstainBox = new QCheckBox(QStringLiteral("Use 0 for abstain"), abstain);
    abstainBox->setObjectName(QStringLiteral("chk_Abstain"));
    abstain->layout()->addWidget(abstainBox);
    options->layout()->addWidget(abstain);

    auto *range = namedControl<QGroupBox>(QStringLiteral("Frame12"), QStringLiteral("Range"), options);
    new QVBoxLayout(range);
    auto *startFrom
        = namedControl<QGroupBox>(QStringLiteral("Frame11"), QStringLiteral("Start from..."), range);
    new QHBoxLayout(startFrom);
    auto *from0 = option(QStringLiteral("startFromOptionButton"), 0, QStringLiteral("0"), startFrom);
    auto *from1 = option(QStringLiteral("startFromOptionButton"), 1, QStringLiteral("1"), startFrom);
    // Checked before any handler is connected, so this default does not run
    // startFromOptionButton_Click and change the definition.
    from1->setChecked(true);
    auto *to = new QLabel(QStringLiteral("to..."), startFrom);
    to->setObjectName(QStringLiteral("Label11"));
    startFrom->layout()->addWidget(to);
    auto *last = textBox(QStringLiteral("txt_options"), 0, startFrom);
    last->setText(QStringLiteral("5"));
    range->layout()->addWidget(startFrom);
    options->layout()->addWidget(range);

    auto *orbitkey = namedControl<QGroupBox>(
        QStringLiteral("fraOrbitkeyOptions"), QStringLiteral("ORBITKEY Display"), page);
    new QVBoxLayout(orbitkey);
    const QString displays[] = {QStringLiteral("Numeric"),
        QStringLiteral("Alpha"),
        QStringLiteral("Confirmation only / Hide display")};
    for (int i = 0; i < 3; ++i) {
        auto *button = option(QStringLiteral("optOrbitkey"), i, displays[i], orbitkey);
        if (i == 0)
            button->setChecked(true);
        onClick(button, [this, i] { optOrbitkey_Click(i); });
    }
    setup().tabLayout(0)->addWidget(orbitkey);

    // Connected last, once all the controls that these handlers read by name exist.
    onClick(abstainBox, [this] { chk_Abstain_Click(); });
    onClick(from0, [this] { startFromOptionButton_Click(0); });
    onClick(from1, [this] { startFromOptionButton_Click(1); });
    onLostFocus(last, [this] { txt_options_LostFocus(); });
}

// Looks the button up by name each time instead of keeping a pointer. The result can be null,
// which callers test for, except those in the building steps that run just after the buttons are
// made.
QRadioButton *VoteTypeSettings::typeButton(Group group, int index) const
{
    return form().find<QRadioButton>(kGroupNames[group], index);
}

// Connects one chart type button to the group's bookkeeping and to its click handler. The button
// must already exist, as the result of the lookup is used unchecked.
void VoteTypeSettings::bindTypeButton(Group group, int index, void (VoteTypeSettings::*handler)(int))
{
    QRadioButton *button = typeButton(group, index);
    // Keeps the group's selection and the one before it; connected before the handler, so the
    // handler sees what was selected before the click.
    connect(button, &QAbstractButton::toggled, this, [this, group, index](bool on) {
        if (on) {
            // The old choice moves to m_previous before it is overwritten. Going from Pie (0) to
            // Column (2) leaves m_previous at 0 and m_selected at 2.
            m_previous[group] = m_selected[group];
            m_selected[group] = index;
        } else if (m_selected[group] == index) {
            // When another button is chosen, Qt unchecks the old one and signals that before it
            // signals the new one, which is already checked by then. The search finds the new
            // button, so m_selected keeps the old index for m_previous to take over. Only when the
            // whole group is empty, as after deselect(), does it become -1.
            bool any = false;
            for (int i = 0; i < kGroupSizes[group]; ++i)
                any = any || isTypeButtonSelected(group, i);
            if (!any)
                m_selected[group] = -1;
        }
    });
    onClick(button, [this, handler, index] { (this->*handler)(index); });
}

void VoteTypeSettings::buildGraphDisplayTab()
{
    QWidget *page = setup().tabPage(1);
    QBoxLayout *layout = setup().tabLayout(1);

    auto *marks = namedControl<QGroupBox>(QStringLiteral("Frame4"), QStringLiteral("Display using"), page);
    new QVBoxLayout(marks);
    const QString markCaptions[] = {QStringLiteral("Percentages"),
        QStringLiteral("Numbers"),
        QStringLiteral("Both"),
        QStringLiteral("None")};
    for (int i = 0; i < 4; ++i) {
        auto *button = option(QStringLiteral("Option4"), i, markCaptions[i], marks);
        if (i == 0)
            button->setChecked(true);
        onClick(button, [this, i] { Option4_Click(i); });
    }
    layout->addWidget(marks);

    // Three groups of buttons, each exclusive within itself only.
    auto *graphType = namedControl<QGroupBox>(QStringLiteral("Frame2"), QStringLiteral("Graph type"), page);
    auto *columns = new QHBoxLayout(graphType);
    // A caption's position is the index its button gets, and the table in restoreTypeButtons
    // refers to these indexes. Reordering the captions would make that table select the wrong
    // buttons.
    const QStringList captions[] = {{QStringLiteral("Pie"),
                                        QStringLiteral("Bar"),
                                        QStringLiteral("Column"),
                                        QStringLiteral("Single Text"),
                                        QStringLiteral("Donut")},
        {QStringLiteral("2D"), QStringLiteral("3D"), QStringLiteral("Cylinder"), QStringLiteral("Pyramid")},
        {QStringLiteral("Text"), QStringLiteral("Rate")}};
    for (int g = 0; g < GroupCount; ++g) {
        // Each group gets its own holder widget, because radio buttons exclude each other per
        // parent. With one shared parent, choosing 3D would clear Pie.
        auto *holder = new QWidget(graphType);
        holder->setObjectName(kGroupNames[g] + QStringLiteral("Group"));
        new QVBoxLayout(holder);
        holder->layout()->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < kGroupSizes[g]; ++i)
            option(kGroupNames[g], i, captions[g][i], holder);
        static_cast<QVBoxLayout *>(holder->layout())->addStretch();
        columns->addWidget(holder);
    }
    // The button is hidden but still created and bound, so Donut keeps index 4.
    typeButton(GraphGroup, 3)->setVisible(false);
    layout->addWidget(graphType);
    for (int i = 0; i < kGroupSizes[GraphGroup]; ++i)
        bindTypeButton(GraphGroup, i, &VoteTypeSettings::Option2_Click);
    for (int i = 0; i < kGroupSizes[ShapeGroup]; ++i)
        bindTypeButton(ShapeGroup, i, &VoteTypeSettings::Option6_Click);
    for (int i = 0; i < kGroupSizes[TextRateGroup]; ++i)
        bindTypeButton(TextRateGroup, i, &VoteTypeSettings::Option5_Click);

    auto *plotting = namedControl<QGroupBox>(
        QStringLiteral("graphPlottingFrame"), QStringLiteral("Graph plotting"), page);
    new QVBoxLayout(plotting);
    auto *instant
        = option(QStringLiteral("graphPlottingOptionButton"), 0, QStringLiteral("Instant"), plotting);
    auto *grow = option(QStringLiteral("graphPlottingOptionButton"), 1, QStringLiteral("Grow"), plotting);
    instant->setChecked(true);
    auto *speedLabel = new QLabel(QStringLiteral("Speed (1=slowest,4=fastest)"), plotting);
    speedLabel->setObjectName(QStringLiteral("LabelGrowSpeed"));
    // The label and the speed box start disabled to match Instant, the plotting mode chosen above.
    speedLabel->setEnabled(false);
    plotting->layout()->addWidget(speedLabel);
    auto *speed = textBox(QStringLiteral("textGrowSpeed"), 1, plotting);
    // The text is set before the change handler is connected, so showing the stored speed does not
    // count as typing.
    speed->setText(QString::number(state().VoteDefinition.GrowSpeed));
    speed->setEnabled(false);
    layout->addWidget(plotting);
    onClick(instant, [this] { graphPlottingOptionButton_Click(0); });
    onClick(grow, [this] { graphPlottingOptionButton_Click(1); });
    onChange(speed, [this] { textGrowSpeed_Change(); });
    onLostFocus(speed, [this] { textGrowSpeed_LostFocus(); });

    // The animation button stands beside the preview, outside the tabs (the window makes it).
    auto *animate = form().find<QPushButton>(QStringLiteral("cmdAnimate"));
    if (!animate) {
        animate = new QPushButton(QStringLiteral("Animate Chart"), &setup());
        animate->setObjectName(QStringLiteral("cmdAnimate"));
        animate->setEnabled(false);
        setup().previewArea()->addWidget(animate);
    }
    onClick(animate, [this] { cmdAnimate_Click(); });
}

void VoteTypeSettings::buildVoteTypeTab()
{
    QWidget *page = setup().tabPage(2);
    auto *kinds = namedControl<QGroupBox>(QStringLiteral("Frame3"), QString(), page);
    new QVBoxLayout(kinds);

    auto *top = new QWidget(kinds);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QWidget(top);
    new QVBoxLayout(buttons);
    const QString kindCaptions[] = {QStringLiteral("Count up"),
        QStringLiteral("Count down"),
        QStringLiteral("Sequence"),
        QStringLiteral("Poll"),
        QStringLiteral("Dynamic"),
        QStringLiteral("Rirare")};
    for (int k = 0; k < 6; ++k) {
        auto *button = option(QStringLiteral("Option3"), k, kindCaptions[k], buttons);
        if (k == 0)
            button->setChecked(true);
        // Hidden kinds keep their place in the list, so Dynamic is still index 4 when
        // Option3_Click receives it.
        if (k == 3 || k == 5)
            button->setVisible(false);
        onClick(button, [this, k] { Option3_Click(k); });
    }
    topLayout->addWidget(buttons);
    const QSize logoSizes[] = {QSize(294, 143), QSize(94, 47)};
    for (int i = 0; i < 2; ++i) {
        auto *logo = new QLabel(top);
        logo->setObjectName(controlName(QStringLiteral("imgLogo"), i));
        logo->setPixmap(logoPicture(logoSizes[i]));
        // Both logos are created, but only the large one is shown at first.
        logo->setVisible(i == 0);
        topLayout->addWidget(logo);
    }
    topLayout->addStretch();
    kinds->layout()->addWidget(top);

    auto *countDown = namedControl<QGroupBox>(QStringLiteral("countDownTimeFrame"), QString(), kinds);
    new QVBoxLayout(countDown);
    auto *seconds = textBox(QStringLiteral("countDownTextBox"), 2, countDown);
    auto *advice = new QLabel(QStringLiteral("Time in seconds."), countDown);
    advice->setObjectName(QStringLiteral("countDownLabel"));
    countDown->layout()->addWidget(advice);
    auto *manualStart = new QCheckBox(QStringLiteral("Manually start timer"), countDown);
    manualStart->setObjectName(QStringLiteral("chk_cdown_manualStart"));
    countDown->layout()->addWidget(manualStart);
    auto *manualClose = new QCheckBox(QStringLiteral("Manually close vote"), countDown);
    manualClose->setObjectName(QStringLiteral("chk_cdown_manual"));
    countDown->layout()->addWidget(manualClose);
    // Starts hidden because Count up, not Count down, is the kind preselected above.
    countDown->setVisible(false);
    kinds->layout()->addWidget(countDown);
    setup().tabLayout(2)->addWidget(kinds);

    onChange(seconds, [this] { countDownTextBox_Change(); });
    onClick(manualStart, [this] { chk_cdown_manualStart_Click(); });
}

// --- helpers -------------------------------------------------------------------------------

bool VoteTypeSettings::isTypeButtonSelected(Group group, int index) const
{
    QRadioButton *button = typeButton(group, index);
    return button && button->isChecked();
}

// Clears a button and leaves its group with no choice. Signals are not blocked here, unlike in
// setTypeButtonQuietly(), so the toggled connection made in bindTypeButton() runs and sets
// m_selected to -1 itself.
void VoteTypeSettings::deselect(Group group, int index)
{
    QRadioButton *button = typeButton(group, index);
    if (!button || !button->isChecked())
        return;
    // An exclusive button cannot be cleared; its group lets go of it for a moment.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}

// Checks or clears a button without running any handler. With signals off the bookkeeping in
// bindTypeButton() does not run either, so m_selected is updated by hand; m_previous is left to
// the caller. Nothing happens when the button is missing or already in the wanted state.
void VoteTypeSettings::setTypeButtonQuietly(Group group, int index, bool on)
{
    QRadioButton *button = typeButton(group, index);
    if (!button || button->isChecked() == on)
        return;
    // The whole group is blocked, not just this button, because checking one button unchecks its
    // neighbour, which would signal as well. The blockers last until the function returns.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (int i = 0; i < kGroupSizes[group]; ++i)
        if (QRadioButton *b = typeButton(group, i))
            blockers.push_back(std::make_unique<QSignalBlocker>(b));
    if (on) {
        button->setChecked(true);
        m_selected[group] = index;
    } else {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
        if (m_selected[group] == index)
            m_selected[group] = -1;
    }
}

// Makes the buttons show the definition's current VoteType again after a click that is not to
// stand. clicked is the button just pressed and before the group's earlier choice, or -1 for none;
// these two decide only when the type has no usable row in the table.
void VoteTypeSettings::restoreTypeButtons(Group group, int clicked, int before)
{
    struct Buttons
    {
        int graph, shape, textRate;
    };
    // One row for each vote type from 0 to 14, holding the button index to check in each group, or
    // -1 for an empty group. Type 4 reads {1, 0, -1}, which is Bar and 2D with neither Text nor
    // Rate; type 9 reads {2, 2, -1}, which is Column and Cylinder.
    static const Buttons kShown[] = {{0, 0, -1},
        {0, 1, -1},
        {2, 0, -1},
        {2, 1, -1},
        {1, 0, -1},
        {1, 1, -1},
        {-1, -1, 0},
        {-1, -1, 1},
        {-1, -1, -1},
        {2, 2, -1},
        {1, 2, -1},
        {1, 3, -1},
        {2, 3, -1},
        {4, 0, -1},
        {4, 1, -1}};
    const int type = state().VoteDefinition.VoteType;
    // The range test guards the table lookup. Positions is left out because it has no button of
    // its own, so for it the earlier choice is restored instead.
    if (type >= 0 && type <= 14 && type != formats::vote_type::Positions) {
        const Buttons &b = kShown[type];
        const int wanted[] = {b.graph, b.shape, b.textRate};
        for (int g = 0; g < GroupCount; ++g) {
            if (wanted[g] >= 0)
                setTypeButtonQuietly(Group(g), wanted[g], true);
            else
                for (int i = 0; i < kGroupSizes[g]; ++i)
                    setTypeButtonQuietly(Group(g), i, false);
        }
    } else if (before >= 0) {
        setTypeButtonQuietly(group, before, true);
    } else {
        // There was no earlier choice to return to, so the clicked button is cleared and the group
        // ends up empty.
        setTypeButtonQuietly(group, clicked, false);
    }
    m_previous[group] = before;
}

void VoteTypeSettings::setTabEnabled(int tab, bool enabled)
{
    if (QTabWidget *tabs = setup().SSTab1())
        tabs->setTabEnabled(tab, enabled);
}

void VoteTypeSettings::warn(const QString &text, const QString &title)
{
    prompt().msgBox(text, Msg::OkOnly | Msg::Exclamation, title);
}

void VoteTypeSettings::setGradientDirection(int direction)
{
    state().VoteDefinition.Options.GradientDirection = qint16(direction);
}

// Grows the preview's series into view; a pie keeps its size while its labels are hidden.
void VoteTypeSettings::animatePreview()
{
    SetupPreview &preview = setup().preview();
    charts::ChartWindow &window = preview.chartWindow();
    // Leaves before the window is disabled, so a missing chart cannot leave the editor locked.
    if (!window.hasChart(0))
        return;
    auto &def = state().VoteDefinition;
    const charts::ChartData data{def, preview.run()};
    chart::TChart &chart = window.TChart(0);
    // The editor takes no input while the animation runs, so the chart and definition are not
    // changed from its controls meanwhile.
    setup().setEnabled(false);
    if (charts::isPieType(def.VoteType)) {
        if (chart.SeriesCount() > 0) {
            chart::ChartSeries &series = chart.Series(0);
            // The radii are read while the labels are still visible and written back once they are
            // hidden, which fixes the pie at the size it had with labels.
            const int xRadius = series.asPie().xRadius();
            const int yRadius = series.asPie().yRadius();
            series.Marks().setVisible(false);
            series.asPie().setxRadius(xRadius);
            series.asPie().setyRadius(yRadius);
            charts::AddSeriesAnimation(data, window, 0, 0, true);
            series.Marks().setVisible(true);
        }
    } else {
        // The series are animated one after another, in their order in the chart.
        for (int i = 0; i < chart.SeriesCount(); ++i)
            charts::AddSeriesAnimation(data, window, 0, i, true);
    }
    setup().setEnabled(true);
}

void VoteTypeSettings::barsPerPageLostFocus()
{
    setup().chartStyleSettings().txt_BarsPerPage_LostFocus();
}

// Switches the Instant and Grow choice on or off along with its frame. The speed box is not
// touched.
void VoteTypeSettings::EnableGraphPlotting(bool enabled)
{
    SetupForm &f = currentForm();
    f.setEnabled(QStringLiteral("graphPlottingFrame"), -1, enabled);
    f.setEnabled(QStringLiteral("graphPlottingOptionButton"), 0, enabled);
    f.setEnabled(QStringLiteral("graphPlottingOptionButton"), 1, enabled);
}

// A vote with historic results cannot choose its plotting. The rule only switches the choice off;
// it does not switch it back on when HistoricCount is 0.
void VoteTypeSettings::historicPlottingRule()
{
    if (state().VoteDefinition.HistoricCount > 0)
        EnableGraphPlotting(false);
}

// --- answer count and numbering ----------------------------------------------------------

void VoteTypeSettings::ReadOptionCount()
{
    auto &def = state().VoteDefinition;
    SetupForm &f = form();
    // A last number not above the first is raised to one more than the first, which gives two
    // answers. Counting from 1, an entry of 1 becomes 2.
    if (val(f.text(QStringLiteral("txt_options"))) <= def.StartFrom)
        f.setText(QStringLiteral("txt_options"), -1, QString::number(def.StartFrom + 1));
    def.AnswerCount = qint16(roundHalfEven(val(f.text(QStringLiteral("txt_options"))) + 1 - def.StartFrom));
}

// Takes over a newly typed last answer number: brings it into range, stores the count, then
// adjusts the correct answer boxes, the bars per page and the preview.
void VoteTypeSettings::txt_options_LostFocus()
{
    auto &def = state().VoteDefinition;
    SetupForm &f = form();
    const QString box = QStringLiteral("txt_options");
    // The upper limit is applied before the lower one and before the count is worked out, so the
    // count comes from the corrected text.
    if (val(f.text(box)) > 11)
        f.setText(box, -1, QStringLiteral("11"));
    if (val(f.text(box)) <= def.StartFrom)
        f.setText(box, -1, QString::number(def.StartFrom + 1));
    const double count = val(f.text(box)) + 1 - def.StartFrom;
    // Leaving the box without changing the count skips all that follows, so a bars per page value
    // set by the user is not overwritten.
    if (count == def.AnswerCount)
        return;
    def.AnswerCount = qint16(roundHalfEven(count));

    if (def.VoteType == formats::vote_type::Text) {
        // One entry more than the count at both levels, so that TextSetCount and AnswerCount are
        // themselves valid indexes. A negative set count is treated as 0.
        def.TextPositions.resize(qMax(0, int(def.TextSetCount)) + 1);
        for (auto &set : def.TextPositions)
            set.resize(def.AnswerCount + 1);
    }

    // Turns the count back into the highest answer number, because the boxes are numbered by
    // answer. Counting from 0 with 5 answers gives 4, so boxes 1 to 4 are enabled and 5 to 10 are
    // disabled and cleared. Box 0 depends on the first number alone and is handled in
    // startFromOptionButton_Click().
    const int lastAnswer = def.AnswerCount + def.StartFrom - 1;
    for (int n = 1; n <= 10; ++n) {
        if (n <= lastAnswer) {
            f.setEnabled(QStringLiteral("chkCorrectAnswer"), n, true);
            // A score can be entered only for an answer ticked as correct, so its box follows the
            // tick.
            if (f.value(QStringLiteral("chkCorrectAnswer"), n) != 0)
                f.setEnabled(QStringLiteral("txtWeightedScore"), n, true);
        } else {
            f.setEnabled(QStringLiteral("txtWeightedScore"), n, false);
            f.setEnabled(QStringLiteral("chkCorrectAnswer"), n, false);
            f.setChecked(QStringLiteral("chkCorrectAnswer"), n, false);
        }
    }
    f.setText(QStringLiteral("txt_BarsPerPage"), -1, QString::number(def.AnswerCount));
    refreshPreview(false);
}

// The index is the first answer number itself, 0 or 1. The last number normally stays as typed, so
// the count changes by one: with a last number of 5, moving from 0 to 1 turns 6 answers into 5.
void VoteTypeSettings::startFromOptionButton_Click(int index)
{
    auto &def = state().VoteDefinition;
    SetupForm &f = form();
    def.StartFrom = qint16(index);
    // Must follow the change of StartFrom, which it reads, and come before the uses of AnswerCount
    // below.
    ReadOptionCount();
    f.setText(QStringLiteral("txt_BarsPerPage"), -1, QString::number(def.AnswerCount));
    barsPerPageLostFocus();
    refreshPreview(false);

    const QString answer = QStringLiteral("chkCorrectAnswer");
    const QString score = QStringLiteral("txtWeightedScore");
    if (index == 1) {
        f.setEnabled(answer, 0, false);
        f.setChecked(answer, 0, false);
        f.setEnabled(score, 0, false);
        // Counting from 1, AnswerCount is also the last answer number. Its box may still be
        // disabled: a range of 0 to 1 becomes 1 to 2, so box 2 is needed now. The boxes end at 10,
        // hence the limit.
        if (def.AnswerCount <= 10)
            f.setEnabled(answer, def.AnswerCount, true);
    } else {
        f.setEnabled(answer, 0, true);
        if (f.value(answer, 0) != 0)
            f.setEnabled(score, 0, true);
        // Counting from 0, AnswerCount is one past the last answer. With answers 0 to 5 the count
        // is 6, so box 6 is cleared and disabled together with its score.
        if (def.AnswerCount <= 10) {
            f.setEnabled(answer, def.AnswerCount, false);
            f.setChecked(answer, def.AnswerCount, false);
            f.setEnabled(score, def.AnswerCount, false);
        }
    }
}

// --- timer, abstain, keypad display, grow speed ------------------------------------------

void VoteTypeSettings::countDownTextBox_Change()
{
    auto &def = state().VoteDefinition;
    SetupForm &f = form();
    const QString box = QStringLiteral("countDownTextBox");
    const QString text = f.text(box);
    if (!text.isEmpty() && !isNumeric(text))
        f.setText(box, -1, QString::number(def.CountdownSeconds));
    else if (val(text) < 0)
        f.setText(box, -1, QString::number(-val(text)));
    // Reads the box again instead of using text, because the lines above may have replaced its
    // contents.
    def.CountdownSeconds = qint16(roundHalfEven(val(f.text(box))));
}

void VoteTypeSettings::chk_cdown_manualStart_Click()
{
    state().VoteDefinition.ManualStartTimer = form().value(QStringLiteral("chk_cdown_manualStart")) != 0;
}

// Abstaining uses 0, so answers must then count from 1 and both start buttons are locked.
void VoteTypeSettings::chk_Abstain_Click()
{
    auto &def = state().VoteDefinition;
    SetupForm &f = form();
    const QString from = QStringLiteral("startFromOptionButton");
    def.AbstainAllowed = f.value(QStringLiteral("chk_Abstain")) != 0;
    f.setEnabled(from, 0, !def.AbstainAllowed);
    f.setEnabled(from, 1, !def.AbstainAllowed);
    // The Alpha display also requires counting from 1. This comes after the general enabling so
    // that clearing the abstain box does not unlock the start buttons while Alpha is chosen.
    if (f.isChecked(QStringLiteral("optOrbitkey"), 1)) {
        f.setEnabled(from, 0, false);
        f.setEnabled(from, 1, false);
    }
    if (def.AbstainAllowed)
        f.setChecked(from, 1, true);
}

void VoteTypeSettings::optOrbitkey_Click(int index)
{
    auto &def = state().VoteDefinition;
    SetupForm &f = form();
    const QString from = QStringLiteral("startFromOptionButton");
    def.KeypadDisplay = qint16(index);
    // Index 1 is Alpha, which moves a start of 0 to 1 and locks the choice.
    if (index == 1) {
        if (f.isChecked(from, 0))
            f.setChecked(from, 1, true);
        f.setEnabled(from, 0, false);
        // The other displays unlock the start buttons only while abstain is off; otherwise the
        // lock set by chk_Abstain_Click() stays.
        f.setEnabled(from, 1, false);
    } else if (f.value(QStringLiteral("chk_Abstain")) == 0) {
        f.setEnabled(from, 0, true);
        f.setEnabled(from, 1, true);
    }
    refreshPreview(true);
}

// Corrects only the text, in the same way as the countdown box. GrowSpeed itself is stored when
// the focus leaves the box, so it still holds the last accepted speed and can replace text that is
// not a number.
void VoteTypeSettings::textGrowSpeed_Change()
{
    const auto &def = state().VoteDefinition;
    SetupForm &f = form();
    const QString box = QStringLiteral("textGrowSpeed");
    const QString text = f.text(box);
    if (!text.isEmpty() && !isNumeric(text))
        f.setText(box, -1, QString::number(def.GrowSpeed));
    else if (val(text) < 0)
        f.setText(box, -1, QString::number(-val(text)));
}

// Stores a speed from 1 to 4. An entry such as 7 is refused and the box shows the stored speed
// again.
void VoteTypeSettings::textGrowSpeed_LostFocus()
{
    auto &def = state().VoteDefinition;
    SetupForm &f = form();
    const QString box = QStringLiteral("textGrowSpeed");
    const double speed = val(f.text(box));
    if (speed > 0 && speed < 5)
        def.GrowSpeed = qint16(roundHalfEven(speed));
    else
        f.setText(box, -1, QString::number(def.GrowSpeed));
}

void VoteTypeSettings::cmdAnimate_Click()
{
    // A speed just typed takes effect first, as when the focus leaves its box.
    textGrowSpeed_LostFocus();
    animatePreview();
}

}  // namespace tallix::columns
