/*
 * Offers the ways on from an interrupted vote and turns the one taken into flags and a target
 * position in the run state and the vote run. The constructor fills the lists and picks "Continue
 * voting"; for a balance vote, setBalancePairs then replaces the items with pairs. Switching
 * options only shows or hides the lists. OK records the choice, sets the matching requests and
 * closes the dialog, after which the caller can read the choice and the chosen pair.
 */
#include "rirare/voterun/forms/xyVoteQuitOptions.h"

#include "common/forms/CaptionStrip.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/store/RirareProcess.h"
#include "rirare/voterun/VoteRun.h"
#include "rirare/store/MatrixTitle.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tallix::rirare {

xyVoteQuitOptions::xyVoteQuitOptions(RirareProcess &process, VoteRun &run, QWidget *parent, QuitOptionsHost *host)
    : QDialog(parent, Qt::Dialog)
    , m_process(process)
    , m_run(run)
    , m_items(new QListWidget(this))
    , m_assessments(new QListWidget(this))
    , m_frame(new QFrame(this))
    , m_ok(new QPushButton(QStringLiteral("&OK"), this))
{
    setObjectName(QStringLiteral("xyVoteQuitOptions"));
    setWindowTitle(kMatrixTitle);
    // The captions stand in the order of the Choice values, since the index made here is the one
    // used to look up a button.
    const char *captions[7] = {"Quit this vote", "Quit all votes", "Go to graph", "Continue voting",
        "Restart this vote", "Go back one", "Go to..."};
    for (int i = 0; i < 7; ++i) {
        m_options[size_t(i)] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        m_options[size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // Both the button going off and the one coming on send toggled; only the latter counts, so
        // a switch is handled once.
        connect(m_options[size_t(i)], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Option1_Click();
        });
    }
    QFont font = m_options[0]->font();
    font.setPointSizeF(9.75);
    auto *choices = new QVBoxLayout;
    // From top to bottom on screen.
    for (const int i : {RestartThisVote, QuitThisVote, QuitAllVotes, GoToGraph, GoBackOne, GoTo, ContinueVoting}) {
        m_options[size_t(i)]->setFont(font);
        choices->addWidget(m_options[size_t(i)]);
    }
    choices->addStretch();
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    choices->addWidget(m_ok, 0, Qt::AlignHCenter);
    connect(m_ok, &QPushButton::clicked, this, &xyVoteQuitOptions::Command1_Click);

    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_items->setObjectName(QStringLiteral("List1"));
    m_assessments->setObjectName(QStringLiteral("List2"));
    auto *lists = new QGridLayout(m_frame);
    lists->addWidget(new QLabel(QStringLiteral("Item list"), m_frame), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Assessments"), m_frame), 0, 1);
    lists->addWidget(m_items, 1, 0);
    lists->addWidget(m_assessments, 1, 1);
    m_items->setMinimumSize(180, 160);
    m_assessments->setMinimumSize(200, 160);

    // A caption and no window boxes: "Continue voting" is the way back to the vote.
    auto *layout = new QHBoxLayout;
    forms::captionWithoutBoxes(this)->addLayout(layout);
    layout->addLayout(choices);
    layout->addWidget(m_frame, 1);
    // Run while the host is still unset, so checking the first option here does not ask for
    // centring.
    Form_Load();
    // Told from here on: the choice the dialog opens with is its own.
    m_host = host;
}

void xyVoteQuitOptions::Form_Load()
{
    // Hidden but kept in the array, so the indexes of the later choices hold.
    m_options[GoToGraph]->hide();
    // Context 0 offers none of these three choices, 1 offers them all, and other values only "Quit
    // all votes".
    const bool anyVote = m_run.voteContext != 0;
    const bool runVote = m_run.voteContext == 1;
    m_options[QuitAllVotes]->setEnabled(anyVote);
    m_options[GoBackOne]->setEnabled(runVote);
    m_options[GoTo]->setEnabled(runVote);
    const RunState &rs = m_process.run;
    // Going back needs an earlier vote to return to: the last voted position must differ from the
    // current one, and assessment 0 means there is none.
    if ((m_run.lastVotedAssessment == rs.currentAssessment && m_run.lastVotedItem == rs.currentItem)
        || m_run.lastVotedAssessment == 0)
        m_options[GoBackOne]->setEnabled(false);

    // The voting items in identifier order.
    const QList<RiskItem> &items = m_process.items;
    // Looks up the item for each identifier position in turn; a position no item holds adds no
    // row, and of two items with the same one the first is taken.
    for (qsizetype p = 0; p < items.size(); ++p) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items[i].identifierIndex != p)
                continue;
            if (items[i].selectedForVoting) {
                // Called ahead of reading identifierLetter; the returned text itself is not used.
                getItemIdentifier(m_process, i);
                // The part before the colon is the row's key: "B: Fire" is found again by "B",
                // here and when OK is pressed.
                m_items->addItem(m_process.items[i].identifierLetter + QStringLiteral(": ") + items[i].text);
            }
            break;
        }
    }
    const QString current = spareOr(items, rs.currentItem).identifierLetter;
    for (int row = 0; row < m_items->count(); ++row) {
        if (m_items->item(row)->text().section(QLatin1Char(':'), 0, 0) == current) {
            m_items->setCurrentRow(row);
            break;
        }
    }
    // The active assessments in voting order.
    for (int q = 0; q <= 8; ++q) {
        // An active assessment whose voting position lies outside 0 to 8 gets no row.
        for (int a = 0; a < 10; ++a) {
            if (m_process.assessments[size_t(a)].votingPosition == q && m_process.assessments[size_t(a)].active)
                m_assessments->addItem(m_process.assessmentNames[size_t(a)]);
        }
    }
    // The current assessment counts from 1 here, so 3 looks up the name at index 2.
    if (rs.currentAssessment >= 1 && rs.currentAssessment <= 9) {
        const auto found
            = m_assessments->findItems(m_process.assessmentNames[size_t(rs.currentAssessment - 1)], Qt::MatchExactly);
        if (!found.isEmpty())
            m_assessments->setCurrentItem(found.first());
    }
    m_options[ContinueVoting]->setChecked(true);
    m_options[ContinueVoting]->setFocus();
    m_frame->hide();
    adjustSize();
}

void xyVoteQuitOptions::reject()
{
    // No Cancel: Escape leaves the choice to OK.
}

void xyVoteQuitOptions::closeEvent(QCloseEvent *event)
{
    // Nor a close box: the desktop's close is refused; the program's own closing ends it.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    // Calls done directly, because reject does nothing in this dialog and would leave it open.
    done(Rejected);
    event->accept();
}

void xyVoteQuitOptions::Option1_Click()
{
    // The lists matter to "Go to..." alone; the dialog shrinks or grows with them and is then
    // centred again at its new size.
    m_frame->setVisible(m_options[GoTo]->isChecked());
    adjustSize();
    resize(sizeHint());
    if (m_host)
        m_host->centreOverShow(this);
}

// To be called after construction, as it replaces the item rows and the enabled states set there.
void xyVoteQuitOptions::setBalancePairs(const QStringList &pairs, int current)
{
    m_balance = true;
    m_items->clear();
    m_items->addItems(pairs);
    // Keeps the row within the list: with 5 pairs, a current of 7 selects row 4.
    m_items->setCurrentRow(qBound(0, current, int(pairs.size()) - 1));
    m_assessments->clear();
    m_assessments->hide();
    m_options[QuitAllVotes]->setEnabled(true);
    m_options[GoBackOne]->setEnabled(current > 0);
    m_options[GoTo]->setEnabled(!pairs.isEmpty());
    adjustSize();
}

void xyVoteQuitOptions::Command1_Click()
{
    RunState &rs = m_process.run;
    rs.progressLogPending = true;
    const auto chosen = [&](Choice c) { return m_options[size_t(c)]->isChecked(); };
    // Recorded before the requests are set, so the choice can be read after closing whichever
    // branch runs.
    for (int i = 0; i < int(m_options.size()); ++i)
        if (m_options[size_t(i)]->isChecked())
            m_choice = i;
    // Taken for each choice, but chosenPair gives it out only for "Go to...".
    m_pairRow = m_items->currentRow();
    // A balance vote moves between its own pairs: the run's position is left as it is.
    if (m_balance && (chosen(GoBackOne) || chosen(GoTo))) {
        rs.voteAborted = true;
        accept();
        return;
    }
    if (chosen(ContinueVoting)) {
        // The one choice that lets the vote go on; the branches below all abort it.
        rs.voteAborted = false;
    } else if (chosen(QuitThisVote)) {
        rs.voteAborted = true;
    } else if (chosen(RestartThisVote)) {
        rs.voteAborted = true;
        m_run.revoteRequested = true;
    } else if (chosen(QuitAllVotes)) {
        // Out of sight before the host rearranges the windows around it.
        hide();
        rs.voteAborted = true;
        if (m_host)
            m_host->quitAllVotes();
        // Set after the host's work, and also when there is no host, so the run stops either way.
        m_run.editItemIndex = 0;
        m_run.runStopped = true;
        m_run.graphShowing = false;
    } else if (chosen(GoBackOne)) {
        // The target is kept by its identifier, so that it is found in any list order.
        m_run.jumpItem = spareOr(m_process.items, m_run.lastVotedItem).identifierIndex;
        // Turns the number counting from 1 into the index to jump to: last voted assessment 3
        // gives 2.
        m_run.lastVotedAssessment = qint16(m_run.lastVotedAssessment - 1);
        rs.jumpAssessment = m_run.lastVotedAssessment;
        rs.voteAborted = true;
        m_run.goToRequested = true;
        // Cleared only after the jump target was taken from them. With the assessment at 0, "Go
        // back one" stays disabled until a later vote sets it again.
        m_run.lastVotedItem = 0;
        m_run.lastVotedAssessment = 0;
    } else if (chosen(GoTo)) {
        rs.voteAborted = true;
        m_run.goToRequested = true;
        // Without a selected row the item target stays as it was; the same holds for the
        // assessment below.
        if (const QListWidgetItem *entry = m_items->currentItem()) {
            const QString letter = entry->text().section(QLatin1Char(':'), 0, 0);
            for (qsizetype i = 0; i < m_process.items.size(); ++i) {
                if (m_process.items[i].identifierLetter == letter) {
                    rs.currentItem = qint16(i);
                    // The row's place in the list is not the item's index, since the rows are
                    // sorted by identifier and leave out unselected items; hence the search by
                    // letter.
                    m_run.jumpItem = m_process.items[i].identifierIndex;
                    break;
                }
            }
        }
        if (const QListWidgetItem *entry = m_assessments->currentItem()) {
            for (int a = 0; a < 9; ++a) {
                if (m_process.assessmentNames[size_t(a)] == entry->text()) {
                    rs.currentAssessment = qint16(a);
                    // An index from 0, as "Go back one" stores it: the third name gives 2.
                    rs.jumpAssessment = qint16(a);
                    break;
                }
            }
        }
        // The jump breaks the sequence, so there is no previous vote to go back to.
        m_run.lastVotedItem = 0;
        m_run.lastVotedAssessment = 0;
    }
    accept();
}

}  // namespace tallix::rirare
