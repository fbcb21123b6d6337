/*
 * Builds the run order and circle of influence controls, fills them from the process, and writes
 * circle choices back to it. buildVotingTab must run before fillVoting, which uses the controls it
 * creates. A change in a circle's combo box goes through ComboListCircleOf_Click, which updates
 * the process, switches the two buttons beside the box and may open the settings dialog. The
 * host's fillingPages flag decides whether such a change is stored, and fillVoting deliberately
 * lowers it for the circles.
 */
#include "rirare/setup/forms/WizardVotingTab.h"

#include "rirare/prefs/forms/PreferenceTabs.h"
#include "rirare/prefs/forms/assessmentRagging.h"
#include "rirare/prefs/forms/circleOfInfluence.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/setup/forms/SetupForms.h"
#include "rirare/setup/forms/WizardControls.h"
#include "rirare/setup/forms/WizardPageHost.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tallix::rirare {

using namespace wizardparts;

namespace {

const QString kByListText
    = QStringLiteral("This will ask for the first item, first assessment, then second item, first assessment, and so on");
const QString kByAssessmentText
    = QStringLiteral("This will ask for the first item, first assessment, then first item, second assessment, and so on");

// Takes a zero-based k from 0 to 8 with no range check; 0 gives "1st" and 8 gives "9th".
QString ordinalName(int k)
{
    static const char *const names[]
        = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th"};
    return QString::fromLatin1(names[k]);
}

}  // namespace

WizardVotingTab::WizardVotingTab(WizardPageHost &host)
    : m_host(host)
    , m_process(host.process())
{
}

// The returned widget has no parent yet, so the caller must place it in one. The member pointers
// refer to its children and are valid only as long as it lives.
QWidget *WizardVotingTab::buildVotingTab()
{
    QWidget *const window = m_host.wizardWindow();
    auto *voting = new QWidget;
    auto *vl = new QVBoxLayout(voting);
    auto *runBy = new QGroupBox(QStringLiteral("Run by..."), voting);
    auto *rl = new QVBoxLayout(runBy);
    runByOption = new QButtonGroup(m_host.wizardWindow());
    auto *byList = new QRadioButton(QStringLiteral("Item list"), runBy);
    byList->setToolTip(QStringLiteral(
        "Vote on assessment 1 for each item in the list followed by assessment 2 for each item"));
    auto *byAssessment = new QRadioButton(QStringLiteral("Assessment"), runBy);
    byAssessment->setToolTip(QStringLiteral("Vote on assessment 1 and assessment 2 for the first item in the list, "
                                            "assessment 1 & assessment 2 for the second item in the list etc"));
    // The ids are what fillVoting selects by: 0 when runByAssessment is zero, 1 otherwise.
    runByOption->addButton(byList, 0);
    runByOption->addButton(byAssessment, 1);
    byList->setChecked(true);
    rl->addWidget(byList);
    rl->addWidget(wrapped(kByListText, runBy));
    rl->addWidget(byAssessment);
    lbl_assessment = wrapped(kByAssessmentText, runBy);
    rl->addWidget(lbl_assessment);
    vl->addWidget(runBy);

    auto *circle = new QGroupBox(QStringLiteral("Circle of Influence"), voting);
    auto *cl = new QVBoxLayout(circle);
    lbl_coi = wrapped(QString(), circle);
    lbl_coi->setText(QStringLiteral(
        "This area which is unique to tallixRirare enables you to add a 3rd axis to your Rirare Graph.\r\n\r\n"
        "It allows you to display a Circle of Influence (CoI) over the other assessments plotted.\r\n"
        "This means you could display how much control you have over risks, how much improvement you may think "
        "a certain measure will have (i.e. Increasing wages), how urgent it is to implement this change.\r\n\r\n"
        "Rirare can be used in a wide variety of applications and the use of a CoI offers you a power to "
        "diagnose and explore your process."));
    cl->addWidget(lbl_coi);
    // Starts hidden; fillVoting shows either this line or the explanation with its controls, never
    // both.
    lbl_noCoI = new QLabel(QStringLiteral("Not available with less than three assessments"), circle);
    lbl_noCoI->setVisible(false);
    cl->addWidget(lbl_noCoI);
    frame_coioptions = new QWidget(circle);
    frame_coioptions->setObjectName(QStringLiteral("frame_coioptions"));
    auto *coi = new QGridLayout(frame_coioptions);
    coi->setContentsMargins(0, 0, 0, 0);
    for (int s = 0; s < 2; ++s) {
        const size_t i = size_t(s);
        auto *label = new QLabel(s == 0 ? QStringLiteral("1st circle of influence") : QStringLiteral("2nd circle of influence"),
                                 frame_coioptions);
        coi->addWidget(label, s, 0);
        ComboListCircleOf[i] = new QComboBox(frame_coioptions);
        for (int k = 0; k < 9; ++k)
            ComboListCircleOf[i]->addItem(ordinalName(k) + QStringLiteral(" Assessment"));
        // Entries 0 to 8 are the assessments, so "None" lands at index 9, the same number the
        // process stores for no assessment.
        ComboListCircleOf[i]->addItem(QStringLiteral("None"));
        // Adding the first entry to an empty combo box selects it, so the selection is taken back
        // here. With no entry current, the first fill always counts as a change and reaches the
        // handler.
        ComboListCircleOf[i]->setCurrentIndex(-1);
        ComboListCircleOf[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        ComboListCircleOf[i]->setMinimumContentsLength(16);
        label->setBuddy(ComboListCircleOf[i]);
        coi->addWidget(ComboListCircleOf[i], s, 1);
        Cmd_CoISettings[i] = new QPushButton(QStringLiteral("Settings"), frame_coioptions);
        Cmd_CoIColour[i] = new QPushButton(QStringLiteral("Colour"), frame_coioptions);
        // Both buttons stay disabled until an assessment is chosen for their circle.
        for (QPushButton *b : {Cmd_CoISettings[i], Cmd_CoIColour[i]}) {
            b->setAutoDefault(false);
            b->setEnabled(false);
        }
        coi->addWidget(Cmd_CoISettings[i], s, 2);
        coi->addWidget(Cmd_CoIColour[i], s, 3);
        // Connected after the entries are added and the selection cleared, so that building the
        // tab stores nothing. This class is no QObject, so the window serves as the context and
        // the connections end with it.
        QObject::connect(ComboListCircleOf[i], &QComboBox::currentIndexChanged, window, [this, s] { ComboListCircleOf_Click(s); });
        QObject::connect(Cmd_CoISettings[i], &QPushButton::clicked, window, [this, s] { Cmd_CoISettings_Click(s); });
        QObject::connect(Cmd_CoIColour[i], &QPushButton::clicked, window, [this, s] { Cmd_CoIColour_Click(s); });
    }
    coi->setColumnStretch(1, 1);
    cl->addWidget(frame_coioptions);
    vl->addWidget(circle);
    vl->addStretch(1);
    return voting;
}

void WizardVotingTab::fillVoting(int used)
{
    selectButton(runByOption, m_process.runByAssessment != 0 ? 1 : 0);
    // Run by assessment makes no sense with a single assessment, so the item list is selected over
    // the stored order, and the other button is disabled with a note in place of its explanation.
    if (used == 1) {
        selectButton(runByOption, 0);
        runByOption->button(1)->setEnabled(false);
        lbl_assessment->setText(QStringLiteral("Not available when only one assessment"));
    } else {
        runByOption->button(1)->setEnabled(true);
        lbl_assessment->setText(kByAssessmentText);
    }
    lbl_coi->setVisible(used >= 3);
    frame_coioptions->setVisible(used >= 3);
    lbl_noCoI->setVisible(used < 3);
    // The stored choices count as choices: a set with an assessment but no pair gets its pair
    // and its settings dialog.
    const bool wasFilling = m_host.fillingPages;
    // Lowered so that the handler does not return early, then put back to its earlier value rather
    // than simply to true, because the caller may or may not be filling at the time.
    m_host.fillingPages = false;
    for (int s = 0; s < 2; ++s) {
        QComboBox *combo = ComboListCircleOf[size_t(s)];
        // A stored value outside 0 to 9 is pulled to the nearest end: -1 selects the first
        // assessment and 12 selects "None".
        const int entry = std::clamp<int>(m_process.cofIAssessment[size_t(s)], 0, 9);
        // Qt sends no change signal when the index stays the same, so the handler is then called
        // directly. Otherwise setCurrentIndex reaches it through the signal, and either way it
        // runs once per circle.
        if (combo->currentIndex() == entry)
            ComboListCircleOf_Click(s);
        else
            combo->setCurrentIndex(entry);
    }
    m_host.fillingPages = wasFilling;
}

// Stores the choice of circle s. "None" writes 9 to both the pair and the assessment. For example,
// choosing "3rd Assessment" for the second circle stores assessment 2, and if its pair was 9 the
// pair becomes 2 and the settings dialog opens. A pair that is already set is kept and no dialog
// opens.
void WizardVotingTab::ComboListCircleOf_Click(int s)
{
    const size_t i = size_t(s);
    if (m_host.fillingPages || ComboListCircleOf[i]->currentIndex() < 0)
        return;
    const int entry = ComboListCircleOf[i]->currentIndex();
    if (entry < 0 || entry >= 9) {
        m_process.cofIPair[i] = 9;
        m_process.cofIAssessment[i] = 9;
        Cmd_CoIColour[i]->setEnabled(false);
        Cmd_CoISettings[i]->setEnabled(false);
        return;
    }
    Cmd_CoIColour[i]->setEnabled(true);
    // Must come before the click below, because Qt ignores click() on a disabled button.
    Cmd_CoISettings[i]->setEnabled(true);
    m_process.cofIAssessment[i] = qint16(entry);
    if (m_process.cofIPair[i] == 9) {
        // Written before the dialog opens, so the dialog works on a process that already has the
        // pair.
        m_process.cofIPair[i] = qint16(s + 1);
        Cmd_CoISettings[i]->click();
    }
}

void WizardVotingTab::Cmd_CoISettings_Click(int s)
{
    // Declared before the dialog so that it lasts until the dialog is gone; locals are destroyed
    // in reverse order.
    const TopMostLift lift(m_host.wizardWindow());
    circleOfInfluence dialog(m_process, s, m_host.wizardWindow());
    showOver(dialog, m_host.wizardWindow());
}

void WizardVotingTab::Cmd_CoIColour_Click(int s)
{
    const TopMostLift lift(m_host.wizardWindow());
    // The dialog takes the assessment number counted from 1, so entry 0 becomes 1. The button is
    // enabled only for entries 0 to 8, which keeps n between 1 and 9.
    const int n = ComboListCircleOf[size_t(s)]->currentIndex() + 1;
    assessmentRagging dialog(m_process, n, m_host.wizardWindow());
    dialog.setWindowTitle(QStringLiteral("Assessment %1").arg(n));
    // Placed once shown, when its size is final.
    const auto place = [window = m_host.wizardWindow(), &dialog] {
        const QRect area = window->frameGeometry();
        // Lines up the lower left corners: with the wizard's top at 100, a height of 600 and a
        // dialog 200 high, the dialog's top is at 500.
        dialog.move(area.left(), area.top() + area.height() - dialog.frameGeometry().height());
    };
    dialog.adjustSize();
    place();
    // The zero timer fires inside the event loop that exec() starts, once the window frame counts
    // in the height. The call before it gives a first position. With the dialog as context, the
    // lambda cannot run after the dialog is destroyed.
    QTimer::singleShot(0, &dialog, place);
    dialog.exec();
}


}  // namespace tallix::rirare
