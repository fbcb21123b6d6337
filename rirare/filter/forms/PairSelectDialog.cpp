/*
 * Lets the user pair assessments for the matrix graph in four rows, each with a vertical combo, a
 * horizontal combo and a tick. The constructor builds the controls and fill() loads them from
 * initialPairSelection; selection() turns them back into a PairSelection when OK is pressed. OK
 * hands that to storePresetPairs or storeShownPairs, depending on the kind, and a refused
 * selection keeps the dialog open. The shown-pairs kind then closes its opener and has the host
 * draw the graph again before it accepts.
 */
#include "rirare/filter/forms/PairSelectDialog.h"

#include "common/Prompt.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/results/Workshop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace tallix::rirare {

PairSelectDialog::PairSelectDialog(
    Kind kind, RirareProcess &process, const CircleChoice &circles, FilterHost &host, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_kind(kind)
    , m_process(process)
    , m_circles(circles)
    , m_host(host)
{
    const bool shown = kind == Kind::Shown;
    setObjectName(shown ? kShownPairsWindowName : QStringLiteral("selectAssessments"));
    setWindowTitle(shown ? QStringLiteral("Select assessments") : QStringLiteral("Set assessment plotting"));

    auto *grid = new QGridLayout;
    auto *vertical = new QLabel(QStringLiteral("Vertical axis"), this);
    auto *horizontal = new QLabel(QStringLiteral("Horizontal axis"), this);
    grid->addWidget(vertical, 0, 1);
    grid->addWidget(horizontal, 0, 3);
    for (int p = 0; p < 4; ++p) {
        auto *plot = new QLabel(QStringLiteral("Plot"), this);
        auto *against = new QLabel(QStringLiteral("against"), this);
        for (int side = 0; side < 2; ++side) {
            auto *combo = new QComboBox(this);
            combo->setObjectName(QStringLiteral("Combo1_%1").arg(2 * p + side));
            combo->setAccessibleName(QStringLiteral("Pair %1 %2").arg(p + 1).arg(side == 0 ? "vertical" : "horizontal"));
            combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            combo->setMinimumContentsLength(20);
            m_combos[size_t(2 * p + side)] = combo;
            // Selectors run across the rows: even ones are vertical, odd ones horizontal, so the
            // horizontal combo of the second pair (p = 1, side = 1) is 3. The lambda needs its own
            // copy because the loop variables are gone by the time it runs. The activated signal
            // comes from the user's choice only, so filling the combos raises no message.
            const int selector = 2 * p + side;
            connect(combo, &QComboBox::activated, this, [this, selector] { Combo1_Click(selector); });
        }
        auto *tick = new QCheckBox(QStringLiteral("Yes"), this);
        tick->setObjectName(QStringLiteral("Check1_%1").arg(p));
        tick->setAccessibleName(QStringLiteral("Plot pair %1").arg(p + 1));
        m_ticks[size_t(p)] = tick;
        plot->setBuddy(m_combos[size_t(2 * p)]);
        // The row's five widgets are kept in column order so that fill() can show or hide the
        // whole row at once.
        m_rows[size_t(p)] = {plot, m_combos[size_t(2 * p)], against, m_combos[size_t(2 * p + 1)], tick};
        for (int c = 0; c < 5; ++c)
            grid->addWidget(m_rows[size_t(p)][size_t(c)], p + 1, c);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto *buttons = new QHBoxLayout;
    if (shown) {
        m_votingItems = new QPushButton(QStringLiteral("Select &voting items"), this);
        m_votingItems->setObjectName(QStringLiteral("Command2"));
        // With auto-default off, focus on this button does not take the Enter key away from OK.
        m_votingItems->setAutoDefault(false);
        buttons->addWidget(m_votingItems);
        connect(m_votingItems, &QPushButton::clicked, this, &PairSelectDialog::Command2_Click);
        // Offered where the program has the voting-items dialog.
        m_votingItems->setVisible(formRegistry().has(Form::ListCheck));
    }
    buttons->addStretch();
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("Command3"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Command1"));
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    connect(m_ok, &QPushButton::clicked, this, &PairSelectDialog::Command3_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    // Every opening of the shown-pairs dialog makes the graph draw the pairs shown now.
    if (shown)
        m_process.useSelectedPlotPairs = 0;
    // Filling comes last because it needs every combo, tick and row widget in place.
    fill();
}

void PairSelectDialog::fill()
{
    const PairSelection s = initialPairSelection(m_process, m_circles);
    for (int e = 0; e < 8; ++e) {
        QComboBox *combo = m_combos[size_t(e)];
        // Each selector gets its own entries, with the assessment number as item data, so a
        // position in the list need not equal the assessment number.
        for (const PairEntry &entry : pairEntries(m_process, e))
            combo->addItem(entry.caption, entry.assessment);
        // A choice that is not among the entries makes findData return -1, which leaves the combo
        // without a selection; selection() reads that back as kNoChoice.
        combo->setCurrentIndex(combo->findData(s.choice[size_t(e)]));
    }
    for (int p = 0; p < 4; ++p) {
        for (QWidget *w : m_rows[size_t(p)])
            w->setVisible(s.rowShown[size_t(p)]);
        m_ticks[size_t(p)]->setChecked(s.ticked[size_t(p)]);
    }
    // The size is taken after the rows are shown or hidden, so that hidden rows leave no gap.
    adjustSize();
}

PairSelection PairSelectDialog::selection() const
{
    PairSelection s;
    for (int e = 0; e < 8; ++e) {
        const QVariant data = m_combos[size_t(e)]->currentData();
        s.choice[size_t(e)] = data.isValid() ? data.toInt() : kNoChoice;
    }
    for (int p = 0; p < 4; ++p) {
        // isHidden() reports what fill() set for the row itself. isVisible() would also be false
        // for every row while the dialog is not on screen.
        s.rowShown[size_t(p)] = !m_ticks[size_t(p)]->isHidden();
        s.ticked[size_t(p)] = m_ticks[size_t(p)]->isChecked();
    }
    return s;
}

void PairSelectDialog::Combo1_Click(int selector)
{
    const QVariant data = m_combos[size_t(selector)]->currentData();
    // This only informs: the choice stays in the combo, and the selection is checked when OK is
    // pressed.
    if (data.isValid() && isCircleAssessment(data.toInt(), m_circles))
        prompt().msgBox(circleChoiceMessage(m_kind == Kind::Shown), Msg::OkOnly | Msg::Information, kMatrixTitle);
}

void PairSelectDialog::Command2_Click()
{
    formRegistry().open(Form::ListCheck, this, {{QStringLiteral("modal"), true}});
    raise();
    activateWindow();
}

void PairSelectDialog::Command3_Click()
{
    const PairSelection s = selection();
    PairCheck check;
    if (m_kind == Kind::Preset) {
        check = storePresetPairs(m_process, s, m_circles);
    } else {
        // When the host has no shown pairs to write to, the selection is still checked against
        // this local array, and whatever is stored in it is dropped on return.
        std::array<qint16, 9> scratch{-1, -1, -1, -1, -1, -1, -1, -1, -1};
        std::array<qint16, 9> *shown = m_host.shownPairs();
        check = storeShownPairs(shown ? *shown : scratch, s, m_circles);
    }
    if (!check.accepted()) {
        // A negative selector means the refusal belongs to no single combo, so only the message
        // appears.
        if (check.selector >= 0)
            m_combos[size_t(check.selector)]->setFocus();
        prompt().msgBox(check.message(), Msg::OkOnly | Msg::Information, kMatrixTitle);
        return;
    }
    if (m_kind == Kind::Shown) {
        // m_opener is a QPointer, so it is null if the opener has been destroyed meanwhile. The
        // comparison keeps the dialog from closing itself, and clearing the pointer afterwards
        // means a later OK closes nothing until SetForm is called again.
        if (m_opener && m_opener != this) {
            m_opener->window()->close();
            m_opener.clear();
        }
        // The dialog leaves the screen first, and the cover is up for the whole time the graph is
        // reopened. The pairs were stored above, before the host is asked to draw.
        hide();
        m_host.showCover(true);
        m_host.reopenMatrixGraph();
        m_host.showCover(false);
    }
    // accept() is still needed after hide(), because hiding alone does not set the result to
    // Accepted.
    accept();
}

}  // namespace tallix::rirare
