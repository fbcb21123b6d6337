/*
 * Edits the settings that combine several assessments into one plot: the members, their label
 * texts, the way of combining and the common name. Rows follow votingOrderRows, while the process
 * and MultiplotChoice are indexed by assessment, so m_rows translates between the two when loading
 * and when storing. OK gathers the controls into a MultiplotChoice and passes it to
 * storeMultiplot; if that refuses, a message appears and the dialog stays open.
 */
#include "rirare/filter/forms/multiplot.h"

#include "common/Prompt.h"
#include "rirare/filter/NextVoteChoices.h"
#include "rirare/filter/forms/DialogButtons.h"
#include "rirare/store/RirareProcess.h"
#include "rirare/store/MatrixTitle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tallix::rirare {

multiplot::multiplot(RirareProcess &process, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_process(process)
    , m_rows(votingOrderRows(process))
    , m_use(new QCheckBox(QStringLiteral("Use multiplot"), this))
    , m_kinds(new QButtonGroup(this))
    , m_name(new QLineEdit(this))
    , m_ok(new QPushButton(QStringLiteral("&OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("multiplot"));
    setWindowTitle(kMatrixTitle);
    m_use->setObjectName(QStringLiteral("Check2"));
    m_name->setObjectName(QStringLiteral("TextAssessmentName"));

    auto *members = new QGroupBox(QStringLiteral("Multiplot assessments"), this);
    auto *memberLayout = new QVBoxLayout(members);
    auto *labels = new QGroupBox(QStringLiteral("Label Text"), this);
    auto *labelLayout = new QVBoxLayout(labels);
    // Nine rows are built whatever the length of m_rows, so both arrays hold valid pointers
    // throughout. With six entries in m_rows, rows 6 to 8 are hidden and get no text or state.
    for (int r = 0; r < 9; ++r) {
        auto *box = new QCheckBox(members);
        box->setObjectName(QStringLiteral("Check1_%1").arg(r));
        auto *label = new QLineEdit(labels);
        label->setObjectName(QStringLiteral("Text1_%1").arg(r));
        label->setMinimumWidth(label->fontMetrics().averageCharWidth() * 22);
        m_members[size_t(r)] = box;
        m_labels[size_t(r)] = label;
        memberLayout->addWidget(box);
        labelLayout->addWidget(label);
        if (r >= m_rows.size()) {
            box->hide();
            label->hide();
            continue;
        }
        // From here r is the position on screen and a the assessment. If m_rows began 2, 0, 1, the
        // top row would show and later store assessment 2.
        const int a = m_rows[r];
        box->setText(multiplotCaption(process, a));
        label->setText(multiplotLabel(process, a));
        label->setAccessibleName(QStringLiteral("Label text of ") + box->text());
        const bool active = process.assessments[size_t(a)].active;
        // An inactive assessment is shown unticked and disabled even when the settings include it,
        // and OK then passes it on as not a member. Its label text is still read.
        box->setChecked(active && process.multiplotSettings.included[size_t(a)]);
        box->setEnabled(active);
        label->setEnabled(active);
    }

    auto *kinds = new QGroupBox(QStringLiteral("Multiplot type"), this);
    auto *kindLayout = new QVBoxLayout(kinds);
    const QString captions[] = {
        QStringLiteral("Plot cumulative ( a + b + ...)"),
        QStringLiteral("Plot highest only"),
        QStringLiteral("Plot lowest only"),
        QStringLiteral("Plot product (a x b x ...)"),
        QStringLiteral("Plot cumulative average ((a+b+...)/n) n=no. of assessments"),
    };
    // The captions are indexed by kind but shown in another order: the average (4) comes second
    // and the product (3) third. The kind is also the button's id, so checkedId() gives the right
    // value whatever the position; a new order needs a change in this list only.
    for (const int kind : {0, 4, 3, 1, 2}) {
        auto *option = new QRadioButton(captions[kind], kinds);
        option->setObjectName(QStringLiteral("opt_WhichPlot_%1").arg(kind));
        m_kinds->addButton(option, kind);
        kindLayout->addWidget(option);
    }
    // A stored kind out of range is brought to the nearest valid one, 7 to 4 and -1 to 0, so that
    // one option is chosen from the start.
    if (QAbstractButton *chosen = m_kinds->button(std::clamp<int>(process.multiplotSettings.kind, 0, 4)))
        chosen->setChecked(true);

    auto *nameFrame = new QGroupBox(this);
    nameFrame->setObjectName(QStringLiteral("Frame3"));
    auto *nameLayout = new QHBoxLayout(nameFrame);
    auto *nameLabel = new QLabel(QStringLiteral("Plot as one assessment called:"), nameFrame);
    nameLabel->setBuddy(m_name);
    nameLayout->addWidget(nameLabel);
    nameLayout->addWidget(m_name, 1);
    // Name 9 is the one for the combined plot, separate from the names of the assessments in the
    // rows.
    m_name->setText(process.assessmentNames[9]);
    m_use->setChecked(process.multiplotSettings.enabled);

    auto *rows = new QHBoxLayout;
    rows->addWidget(members, 1);
    rows->addWidget(labels);
    QHBoxLayout *buttons = okCancelRow(this, m_ok, QStringLiteral("Command30"), m_cancel, QStringLiteral("Command29"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_use);
    layout->addLayout(rows);
    layout->addWidget(kinds);
    layout->addWidget(nameFrame);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &multiplot::Command30_Click);
}

// The group returns null for an id it does not hold, and the cast passes that on, so any kind
// outside 0 to 4 gives null.
QRadioButton *multiplot::opt_WhichPlot(int kind) const
{
    return qobject_cast<QRadioButton *>(m_kinds->button(kind));
}

void multiplot::Command30_Click()
{
    MultiplotChoice choice;
    choice.name = m_name->text();
    choice.on = m_use->isChecked();
    // Only rows in use are read. An assessment without a row keeps the default values of
    // MultiplotChoice.
    for (int r = 0; r < m_rows.size(); ++r) {
        const int a = m_rows[r];
        choice.members[size_t(a)] = m_members[size_t(r)]->isChecked();
        choice.labels[size_t(a)] = m_labels[size_t(r)]->text();
    }
    // checkedId() is -1 when no option is checked; that counts as kind 0, the cumulative plot.
    choice.kind = std::max(0, m_kinds->checkedId());
    // On refusal the early return skips accept(), so the user's entries stay in the controls for
    // another try.
    if (!storeMultiplot(m_process, choice)) {
        prompt().msgBox(QStringLiteral("You must select at least one assessment"), Msg::OkOnly | Msg::Information,
            QStringLiteral("tallix"));
        return;
    }
    accept();
}

}  // namespace tallix::rirare
