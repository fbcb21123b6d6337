/*
 * Builds the assessments page and moves its values between the controls and PendingPreferences.
 * build must run first, since the other methods use the controls it creates; fill then shows the
 * pending values and read collects the ticks and texts again. connectAssessments stores pointers
 * to the process, the window, the rows and the loading flag, which the selection, circle and
 * message handlers rely on. Banding and a cleared circle pair are written straight to the process,
 * while a circle's chosen entry is held in the tab until the caller asks for it.
 */
#include "rirare/prefs/forms/AssessmentsTab.h"

#include "common/Prompt.h"
#include "rirare/prefs/forms/PreferenceTabParts.h"
#include "rirare/prefs/forms/circleOfInfluence.h"
#include "rirare/prefs/forms/runningOrderFrm.h"

namespace tallix::rirare {

using namespace prefparts;

namespace {

// Centres a dialog over a window at the dialog's own size.
void centreOver(QWidget *dialog, const QWidget *over)
{
    // The size has to be settled before the move, as the offset is half of it: a 300 by 200 dialog
    // over a window centred at (500, 400) goes to (350, 300).
    dialog->adjustSize();
    const QRect r = over->frameGeometry();
    dialog->move(r.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
}

}  // namespace

void AssessmentsTab::build(QTabWidget *tabs)
{
    // A button group is not a widget, so no layout adopts it; it needs this parent to be deleted
    // with the tabs.
    QObject *owner = tabs;
    auto *grid = new QGridLayout;
    auto *voteLayout = new QVBoxLayout;
    auto *voteFrame = new QGroupBox(QStringLiteral("Vote on assessments..."));
    voteFrame->setLayout(voteLayout);
    listVotingOrder = new QListWidget;
    voteLayout->addWidget(listVotingOrder);
    auto *voteButtons = new QHBoxLayout;
    voteLayout->addLayout(voteButtons);
    Command29 = button(QStringLiteral("Weightings"), voteButtons);
    Cmd_NextWorkshop = button(QStringLiteral("Next w'shop"), voteButtons);
    Command30 = button(QStringLiteral("MultiPlot"), voteButtons);
    Command5 = button(QStringLiteral("Graph properties"), voteButtons);
    Command5->hide();
    grid->addWidget(voteFrame, 0, 0, 2, 1);

    auto *messageFrame = new QGroupBox(QStringLiteral("End of voting messages..."));
    messageFrame->setLayout(new QVBoxLayout);
    listVotingMessages = new QListWidget;
    listVotingMessages->setToolTip(QStringLiteral("F2 edits the selected message"));
    messageFrame->layout()->addWidget(listVotingMessages);
    grid->addWidget(messageFrame, 0, 1, 2, 1);

    auto *right = new QVBoxLayout;
    auto *circles = new QGridLayout;
    auto *circleFrame = new QGroupBox(QStringLiteral("Circles of influence..."));
    circleFrame->setLayout(circles);
    for (int c = 0; c < 2; ++c) {
        ComboListCircleOf[size_t(c)] = new QComboBox;
        // The combos have no label beside them, so this name is what tells a screen reader which
        // circle each one sets.
        ComboListCircleOf[size_t(c)]->setAccessibleName(
            c == 0 ? QStringLiteral("1st circle of influence") : QStringLiteral("2nd circle of influence"));
        Cmd_CoISettings[size_t(c)] = new QPushButton(QStringLiteral("Settings"));
        CheckuseCofIList[size_t(c)] = new QCheckBox(c == 0 ? QStringLiteral("Enable 1st") : QStringLiteral("Enable 2nd"));
        circles->addWidget(ComboListCircleOf[size_t(c)], c, 0);
        circles->addWidget(Cmd_CoISettings[size_t(c)], c, 1);
        circles->addWidget(CheckuseCofIList[size_t(c)], c, 2);
        // The box still carries circleInUse from fill to read while hidden, so it has to exist.
        hideControl(CheckuseCofIList[size_t(c)]);
    }
    right->addWidget(circleFrame);
    auto *bandLayout = new QHBoxLayout;
    frame(QStringLiteral("Colour banding"), right, bandLayout);
    auto *bandOptions = new QVBoxLayout;
    bandLayout->addLayout(bandOptions);
    OptionRAGSeverity = options({QStringLiteral("3 colour (RAG'ing)"), QStringLiteral("4 colour")}, bandOptions, owner);
    Command8 = button(QStringLiteral("Set"), bandLayout);
    right->addStretch();
    grid->addLayout(right, 0, 2, 2, 1);
    // Spare width goes to the two lists; the column of circles and banding has no stretch and
    // keeps to what it needs.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 3);
    page(tabs, QStringLiteral("Assessments"), grid);
}

// Rebuilds the lists and combos from nothing, so it can be called again after the rows change
// order. Both lists get one item per row in the same order, which lets a row number stand for the
// same assessment in each.
void AssessmentsTab::fill(const PendingPreferences &s)
{
    listVotingOrder->clear();
    listVotingMessages->clear();
    for (int c = 0; c < 2; ++c) {
        ComboListCircleOf[size_t(c)]->clear();
        ComboListCircleOf[size_t(c)]->addItems(s.assessmentNames);
        // Follows the nine assessment names, so its index is 9, the value of kNoCircle.
        ComboListCircleOf[size_t(c)]->addItem(QStringLiteral("None"));
    }
    for (const VotingRow &row : s.rows) {
        auto *vote = new QListWidgetItem(row.text);
        vote->setFlags(vote->flags() | Qt::ItemIsUserCheckable);
        // A list item shows a tick box only once it has a check state, even an unchecked one.
        vote->setCheckState(Qt::Unchecked);
        listVotingOrder->addItem(vote);
        auto *message = new QListWidgetItem(row.message);
        message->setFlags(message->flags() | Qt::ItemIsUserCheckable);
        message->setCheckState(row.showMessage ? Qt::Checked : Qt::Unchecked);
        listVotingMessages->addItem(message);
    }
    // Ticking an item already in the list emits itemChanged, so the ticks wait until both lists
    // hold all their rows.
    for (int r = 0; r < 9; ++r)
        listVotingOrder->item(r)->setCheckState(s.rows[size_t(r)].voteOn ? Qt::Checked : Qt::Unchecked);
    for (int c = 0; c < 2; ++c) {
        setChecked(CheckuseCofIList[size_t(c)], s.circleInUse[size_t(c)]);
        ComboListCircleOf[size_t(c)]->setCurrentIndex(s.circleChoice[size_t(c)]);
    }
}

// Leaves each row's assessment number as it was, and leaves circleChoice alone: the chosen entries
// come from circleChoice().
void AssessmentsTab::read(PendingPreferences &s) const
{
    // The count check covers a list that has not been filled. The messages need no check of their
    // own because fill adds to both lists together.
    for (int r = 0; r < 9 && r < listVotingOrder->count(); ++r) {
        VotingRow &row = s.rows[size_t(r)];
        row.text = listVotingOrder->item(r)->text();
        row.voteOn = listVotingOrder->item(r)->checkState() == Qt::Checked;
        row.message = listVotingMessages->item(r)->text();
        row.showMessage = listVotingMessages->item(r)->checkState() == Qt::Checked;
    }
    for (int c = 0; c < 2; ++c)
        s.circleInUse[size_t(c)] = CheckuseCofIList[size_t(c)]->isChecked();
}

// Keeps addresses, not copies: process, rows and loading must outlive the connections, and the tab
// itself must not move, as the handlers capture it. Since rows is read at each selection, a new
// voting order is seen without connecting again.
void AssessmentsTab::connectAssessments(
    RirareProcess &process, QWidget *window, const PendingPreferences &rows, const bool &loading)
{
    m_process = &process;
    m_window = window;
    m_rows = &rows;
    m_loading = &loading;
    QObject::connect(listVotingOrder, &QListWidget::currentRowChanged, window, [this](int row) { votingRowSelected(row); });
    // The two lists drive each other without looping, because setting the row that is already
    // current emits nothing.
    QObject::connect(listVotingMessages, &QListWidget::currentRowChanged, window, [this](int row) {
        if (row >= 0)
            listVotingOrder->setCurrentRow(row);
    });
    // idClicked reports clicks and not changes made with setChecked, so showing a row's banding
    // does not write it back. The choice goes into the process at once, without waiting for read.
    QObject::connect(OptionRAGSeverity, &QButtonGroup::idClicked, window, [this](int option) {
        if (m_selectedRow < 0 || m_selectedRow >= 9)
            return;
        m_process->colourBanding[size_t(m_rows->rows[size_t(m_selectedRow)].assessment)] = qint16(option);
    });
    for (int c = 0; c < 2; ++c) {
        QObject::connect(ComboListCircleOf[size_t(c)], &QComboBox::currentIndexChanged, window,
            [this, c](int entry) { circleChosen(c, entry); });
        QObject::connect(Cmd_CoISettings[size_t(c)], &QPushButton::clicked, window, [this, c] { openCircleSettings(c); });
    }
}

// Needs connectAssessments to have set the window. A cancelled or empty answer keeps the old
// message, and a new one reaches the pending values only through read.
void AssessmentsTab::editEndMessage()
{
    QListWidgetItem *item = listVotingMessages->currentItem();
    if (!item)
        return;
    const TopMostLift lift(m_window);
    const std::optional<QString> answer = prompt().inputBox(
        QStringLiteral("Please enter the new end of voting message"), QStringLiteral("End of voting messages"), item->text());
    if (answer && !answer->isEmpty())
        item->setText(*answer);
}

void AssessmentsTab::votingRowSelected(int row)
{
    if (row < 0 || row >= 9)
        return;
    m_selectedRow = row;
    if (listVotingMessages->currentRow() != row)
        listVotingMessages->setCurrentRow(row);
    const int assessment = m_rows->rows[size_t(row)].assessment;
    // Any banding code other than 0 shows as the second option; the stored code changes only when
    // an option is clicked.
    selectButton(OptionRAGSeverity, m_process->colourBanding[size_t(assessment)] == 0 ? 0 : 1);
}

void AssessmentsTab::circleChosen(int circle, int entry)
{
    // Refilling a combo changes its index, to -1 on clearing and to 0 with the first name added.
    // Without this test that would overwrite the kept choice and could open a dialog.
    if (*m_loading || entry < 0)
        return;
    m_circleChoice[size_t(circle)] = entry;
    if (entry == kNoCircle) {
        m_process->cofIPair[size_t(circle)] = kNoCircle;
    } else {
        const qint16 pair = m_process->cofIPair[size_t(circle)];
        // Both 0 and 9 count as no pair. A circle that already has one, say 4, keeps it and opens
        // nothing.
        if (pair == 0 || pair == kNoCircle)
            openCircleSettings(circle);
    }
}

void AssessmentsTab::openCircleSettings(int circle)
{
    // Declared before the dialog, so it is released only after the dialog has been destroyed.
    const TopMostLift lift(m_window);
    circleOfInfluence dialog(*m_process, circle, m_window);
    centreOver(&dialog, m_window);
    dialog.exec();
}

}  // namespace tallix::rirare
