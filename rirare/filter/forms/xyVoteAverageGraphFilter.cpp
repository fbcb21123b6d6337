/*
 * Lets the user choose which colour ranges of the assessment on the average graph are drawn. The
 * constructor works out how many ranges are in use and builds the rows from the process, which it
 * only reads. The choice goes to the caller's array when OK is pressed, so that array, if given,
 * must live as long as the dialog.
 */
#include "rirare/filter/forms/xyVoteAverageGraphFilter.h"

#include "rirare/filter/NextVoteChoices.h"
#include "rirare/filter/forms/DialogButtons.h"
#include "rirare/store/RirareProcess.h"
#include "rirare/store/forms/StoredColour.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tallix::rirare {

xyVoteAverageGraphFilter::xyVoteAverageGraphFilter(
    const RirareProcess &process, std::array<qint16, 5> *hidden, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_hidden(hidden)
    , m_ok(new QPushButton(QStringLiteral("&OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("xyVoteAverageGraphFilter"));
    setWindowTitle(QStringLiteral("Average graph filtering"));
    // Keeps the assessment number within 1 to 10, so that the index a - 1 below stays within 0 to
    // 9. A stored 0, for example, is treated as assessment 1.
    const int a = std::clamp<int>(process.graphAssessment, 1, 10);
    m_ranges = colourRangeCount(process, a);

    auto *grid = new QGridLayout;
    // Four rows are built whatever the count, and those beyond it are hidden. The accessors thus
    // have a widget for indexes 0 to 3 even when only three ranges are in use.
    for (int i = 0; i < 4; ++i) {
        auto *swatch = new QPushButton(this);
        swatch->setObjectName(QStringLiteral("colorButton_%1").arg(i));
        swatch->setFixedSize(32, 32);
        swatch->setFocusPolicy(Qt::NoFocus);
        swatch->setAccessibleName(QStringLiteral("Colour range %1").arg(i + 1));
        auto *tick = new QCheckBox(QStringLiteral("Yes"), this);
        tick->setObjectName(QStringLiteral("checkShowFilter_%1").arg(i));
        tick->setAccessibleName(QStringLiteral("Show colour range %1").arg(i + 1));
        m_swatches[size_t(i)] = swatch;
        m_ticks[size_t(i)] = tick;
        grid->addWidget(swatch, i, 0);
        grid->addWidget(tick, i, 1);
        const bool used = i < m_ranges;
        swatch->setVisible(used);
        tick->setVisible(used);
        tick->setChecked(used);
        if (used) {
            const QColor colour = colourOf(process.assessments[size_t(a - 1)].bands[size_t(i)].colour);
            swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(colour.name()));
        }
    }
    grid->setColumnStretch(2, 1);

    QHBoxLayout *buttons = okCancelRow(this, m_ok, QStringLiteral("Command1"), m_cancel, QStringLiteral("Command2"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Show items falling in the following areas"), this));
    layout->addLayout(grid);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &xyVoteAverageGraphFilter::Command1_Click);
}

void xyVoteAverageGraphFilter::Command1_Click()
{
    // The array may be null, in which case OK just closes the dialog.
    if (m_hidden) {
        // Stops at the ranges in use: with three of them, entries 3 and 4 keep what the caller had
        // there.
        for (int i = 0; i < m_ranges; ++i)
            (*m_hidden)[size_t(i)] = m_ticks[size_t(i)]->isChecked() ? 0 : -1;
    }
    accept();
}

}  // namespace tallix::rirare
