/*
 * Shows the choices of an interrupted series vote and turns the one confirmed with OK into a call
 * on its SeriesPopupHost. Choosing the jump unfolds a list of votes read from a file in the
 * install folder, and choosing another folds it away, with the window resized and the cursor
 * confined again each time. Closing and Escape are ignored, so a choice has to be confirmed. The
 * pop-up does not own the host, which must outlive it; without one, OK does nothing.
 */
#include "rirare/voterun/forms/chainpollPopup.h"

#include "common/Files.h"
#include "common/Records.h"
#include "common/forms/CaptionStrip.h"
#include "common/forms/PowerPointWindows.h"
#include "rirare/voterun/RirareFiles.h"
#include "common/VoteStatus.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace tallix::rirare {

chainpollPopup::chainpollPopup(QString installFolder, SeriesPopupHost *host, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , m_installFolder(std::move(installFolder))
    , m_host(host)
    , m_listLabel(new QLabel(QStringLiteral("Select a vote to jump to"), this))
    , m_list(new QListWidget(this))
    , m_ok(new QPushButton(QStringLiteral("&OK"), this))
{
    setObjectName(QStringLiteral("chainpollPopup"));
    setWindowTitle(QStringLiteral("Series vote"));
    // The captions stand in the order of the Choice values, because the index also serves as the
    // button's place in m_options and as the number in its object name. A new choice needs both
    // lists changed.
    const char *captions[7] = {"Quit this vote", "Quit all votes", "Go to last in series", "Continue voting",
        "Go to previous vote", "Restart this vote", "Jump to vote..."};
    auto *choices = new QVBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("Would you like to..."), this));
    for (int i = 0; i < 7; ++i) {
        m_options[size_t(i)] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        m_options[size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    }
    // The order on screen, which differs from the numbering: Restart this vote, number 5, comes
    // first.
    for (const int i : {RestartThisVote, QuitThisVote, QuitAllVotes, JumpToVote, PreviousVote, GoToLast, ContinueVoting}) {
        choices->addWidget(m_options[size_t(i)]);
        // A change of choice toggles two buttons, the one left and the one taken. Only the one
        // taken may act, or the list would be folded or unfolded twice.
        connect(m_options[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            if (i == JumpToVote)
                showVoteList();
            else
                hideVoteList();
        });
    }
    choices->addStretch();
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setDefault(true);
    choices->addWidget(m_ok, 0, Qt::AlignHCenter);
    connect(m_ok, &QPushButton::clicked, this, &chainpollPopup::Command1_Click);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setMinimumSize(130, 160);
    auto *layout = new QGridLayout;
    layout->addLayout(choices, 0, 0, 2, 1);
    layout->addWidget(m_listLabel, 0, 1);
    layout->addWidget(m_list, 1, 1);
    // No control box and no minimise or maximise button, under any window manager.
    forms::captionWithoutBoxes(this)->addLayout(layout);
    m_options[ContinueVoting]->setChecked(true);
    hideVoteList();
}

void chainpollPopup::showVoteList()
{
    // Emptied first, because the file is read again at each showing and its votes would otherwise
    // be added a second time. A missing file leaves the list empty, and OK then has no row to jump
    // to.
    m_list->clear();
    const QString path = findFileNoCase(m_installFolder, QStringLiteral("chainpollList.txt"));
    if (fileExists(path)) {
        RecordReader reader = RecordReader::fromFile(path);
        // Reading stops at the end or at the first record that fails; the votes read until then
        // stay in the list.
        while (reader.ok() && !reader.atEnd())
            m_list->addItem(reader.readString());
    }
    m_listLabel->show();
    m_list->show();
    adjustSize();
    // After the resizing, so that the cursor is held to the window's new bounds.
    confineCursor();
    forms::ShowMouseCursor();
}

void chainpollPopup::confineCursor()
{
    if (m_host)
        m_host->confineCursor(this);
}

void chainpollPopup::hideVoteList()
{
    m_listLabel->hide();
    m_list->hide();
    adjustSize();
    resize(sizeHint());
    confineCursor();
    forms::ShowMouseCursor();
}

void chainpollPopup::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    // Moved by the presenter: the cursor goes with the window.
    if (isVisible() && m_host) {
        confineCursor();
        forms::ShowMouseCursor();
    }
}

void chainpollPopup::closeEvent(QCloseEvent *event)
{
    // No close box: the choices are the way out.
    event->ignore();
}

void chainpollPopup::reject() { }

void chainpollPopup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The keyboard starts on the choice made at opening ("Continue voting").
    activateWindow();
    for (QRadioButton *option : m_options) {
        if (option->isChecked()) {
            option->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

void chainpollPopup::Command1_Click()
{
    if (!m_host)
        return;
    const auto leave = [this](const QString &word) { m_host->leaveWith(word); };
    if (m_options[QuitThisVote]->isChecked()) {
        // The vote is ended at the controller first, since leaveWith() ends the program and
        // nothing after it can be relied on to run.
        m_host->endSeriesVote();
        leave(result_word::VoteFinished);
    } else if (m_options[QuitAllVotes]->isChecked()) {
        m_host->endSeriesVote();
        leave(result_word::Exit);
    } else if (m_options[GoToLast]->isChecked()) {
        leave(result_word::JumpLast);
    } else if (m_options[PreviousVote]->isChecked()) {
        leave(result_word::Revote);
    } else if (m_options[JumpToVote]->isChecked()) {
        const int row = m_list->currentRow();
        // A row can be current without being selected, so both are asked for. With nothing
        // selected the pop-up stays open.
        if (row < 0 || !m_list->currentItem() || !m_list->currentItem()->isSelected())
            return;
        // The series runner is given the vote's number counted from 1: the first row, 0, is sent
        // as "1".
        leave(QString::number(row + 1));
    } else if (m_options[ContinueVoting]->isChecked()) {
        // This choice and the restart stay in the program, so the pop-up is hidden before the host
        // takes over.
        hide();
        m_host->continueVoting();
    } else if (m_options[RestartThisVote]->isChecked()) {
        hide();
        m_host->restartRun();
    }
}

}  // namespace tallix::rirare
