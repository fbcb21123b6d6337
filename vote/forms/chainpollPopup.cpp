/*
 * Shows a topmost menu during a series vote and turns the chosen option into a hook call or a
 * status word. The constructor builds the window, Form_Load centres and shows it, and
 * Command1_Click acts on the checked option. A short timer and changeEvent hold the cursor and the
 * focus on the menu until closeEvent hands the cursor on. The jump option opens a second panel
 * filled from a list file, and the window's size follows the panels shown.
 */
#include "vote/forms/chainpollPopup.h"

#include "common/Files.h"
#include "common/Records.h"
#include "vote/VoteFiles.h"
#include "vote/forms/WindowCursor.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace tallix::vote {

namespace {

constexpr int kTwips = 15;
const QString kListFile = QStringLiteral("chainpollList.txt");

// Design places (twips) and captions of Option1(0..6).
struct OptionDesign
{
    int top;
    const char *caption;
};
// The position in this table is the option's index, which the click handlers test; top only sets
// the order on screen. Sorted by top the indexes run 5, 0, 1, 6, 4, 2, 3, so "Restart this vote"
// stands first and "Continue voting" last. Moving a row changes what its button does.
constexpr OptionDesign kOptions[7] = {
    {960, "Quit this vote"},
    {1320, "Quit all votes"},
    {2400, "Go to last in series"},
    {2760, "Continue voting"},
    {2040, "Go to previous vote"},
    {600, "Restart this vote"},
    {1680, "Jump to vote..."},
};
constexpr int kContinue = 3;
constexpr int kRestart = 5;
constexpr int kJump = 6;

}  // namespace

chainpollPopup::chainpollPopup(QString installFolder, Hooks hooks, QWidget *parent)
    : QWidget(parent)
    , m_installFolder(std::move(installFolder))
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("chainpollPopup"));
    setWindowTitle(QStringLiteral("Series vote"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    QFont optionFont(QStringLiteral("MS Sans Serif"));
    optionFont.setPointSizeF(9.75);

    // The options in a column, in the order of their design places from the top; the vote list
    // at the right, shown for a jump. The window grows to its content in the font in use, at
    // least its design widths.
    auto *options = new QVBoxLayout;
    m_label1 = new QLabel(QStringLiteral("Would you like to..."), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFont(optionFont);
    options->addWidget(m_label1);
    int order[7] = {0, 1, 2, 3, 4, 5, 6};
    // Indexes are sorted, not buttons, so m_options[i] still holds option i.
    std::sort(std::begin(order), std::end(order), [](int a, int b) { return kOptions[a].top < kOptions[b].top; });
    for (int i = 0; i < 7; ++i) {
        auto *o = new QRadioButton(QString::fromLatin1(kOptions[i].caption), this);
        o->setObjectName(QStringLiteral("Option1"));
        o->setProperty("Index", i);
        o->setFont(optionFont);
        connect(o, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        m_options[i] = o;
    }
    for (const int i : order)
        options->addWidget(m_options[i], 0, Qt::AlignLeft);
    // Continue is checked from the start, so a plain Enter leaves the vote running.
    m_options[kContinue]->setChecked(true);
    options->addStretch();
    m_command1 = new QPushButton(QStringLiteral("Ok"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setDefault(true);
    connect(m_command1, &QPushButton::clicked, this, &chainpollPopup::Command1_Click);
    options->addWidget(m_command1, 0, Qt::AlignHCenter);
    // Setting the layout makes this widget the parent of all seven buttons. Sharing one parent,
    // they exclude each other without a button group.
    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("fraOptions"));
    left->setLayout(options);
    left->setMinimumWidth(kNarrowWidth);

    m_votePanel = new QWidget(this);
    m_votePanel->setObjectName(QStringLiteral("fraVoteList"));
    auto *votes = new QVBoxLayout(m_votePanel);
    m_label2 = new QLabel(QStringLiteral("Select a vote to jump to"), m_votePanel);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_list1 = new QListWidget(m_votePanel);
    m_list1->setObjectName(QStringLiteral("List1"));
    // 1935 / 15 = 129 and 2400 / 15 = 160 pixels.
    m_list1->setMinimumSize(1935 / kTwips, 2400 / kTwips);
    votes->addWidget(m_label2);
    votes->addWidget(m_list1, 1);
    m_votePanel->setMinimumWidth(kWideWidth - kNarrowWidth);
    m_votePanel->hide();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(left);
    layout->addWidget(m_votePanel);
    // Ties the window to its layout's size hint: it narrows when the vote panel hides, and the
    // user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(10);
    connect(m_timer1, &QTimer::timeout, this, &chainpollPopup::Timer1_Timer);
}

QRadioButton *chainpollPopup::Option1(int index) const
{
    return index >= 0 && index < 7 ? m_options[index] : nullptr;
}

void chainpollPopup::Form_Load()
{
    // The list is hidden before centring, because width() below must already be that of the narrow
    // window.
    hideVoteList();
    if (const QScreen *screen = QApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.center().x() - width() / 2, s.center().y() - height() / 2);
    }
    show();
    raise();
    GrabCursorOn(this, false, false);
    ShowMouseCursor();
    m_timer1->start();
}

void chainpollPopup::showVoteList()
{
    m_votePanel->show();
    m_list1->show();
    // The file is read afresh at each showing, and clearing first keeps entries from doubling.
    // Without the file the list stays empty, and Ok on a jump then does nothing.
    m_list1->clear();
    const QString path = tallix::findFileNoCase(m_installFolder, kListFile);
    if (!path.isEmpty()) {
        RecordReader reader = RecordReader::fromFile(path);
        while (reader.ok() && !reader.atEnd()) {
            const QString entry = reader.readString();
            // A failed read ends the loop before its entry is added, while the entries read so far
            // stay.
            if (!reader.ok())
                break;
            m_list1->addItem(entry);
        }
    }
    fitToContent();
}

void chainpollPopup::fitToContent()
{
    // Works the new size out now and not on a later pass of the event loop, since Form_Load reads
    // it straight away.
    layout()->invalidate();
    layout()->activate();
}

void chainpollPopup::hideVoteList()
{
    m_list1->hide();
    m_votePanel->hide();
    fitToContent();
}

void chainpollPopup::Option1_Click(int index)
{
    if (index == kJump)
        showVoteList();
    else
        hideVoteList();
}

void chainpollPopup::Command1_Click()
{
    // The options that set a word fall through to the two hooks at the end. Continue and restart
    // return earlier, so they write no status and do not end the voting.
    QString word;
    if (m_options[0]->isChecked()) {
        word = result_word::VoteFinished;
    } else if (m_options[1]->isChecked()) {
        word = result_word::Exit;
    } else if (m_options[2]->isChecked()) {
        word = result_word::JumpLast;
    } else if (m_options[kContinue]->isChecked()) {
        if (m_hooks.continueVoting)
            m_hooks.continueVoting();
        close();
        return;
    } else if (m_options[4]->isChecked()) {
        word = result_word::Revote;
    } else if (m_options[kRestart]->isChecked()) {
        // The hook is copied before the close, so calling it afterwards reads no member of the
        // menu. The menu has to be closed before the vote starts again.
        auto restart = m_hooks.restartVote;
        close();
        if (restart)
            restart();
        return;
    } else if (m_options[kJump]->isChecked()) {
        // currentRow is -1 while nothing is selected.
        const int row = m_list1->currentRow();
        if (row < 0 || !m_list1->isVisible())
            return;  // nothing chosen: the menu stays
        // Entries are counted from one: the first row, 0, is written as "1".
        word = QString::number(row + 1);
    } else {
        return;
    }
    // The word is written first, because endVoting brings the run to its end.
    if (m_hooks.writeStatus)
        m_hooks.writeStatus(word);
    if (m_hooks.endVoting)
        m_hooks.endVoting();
}

void chainpollPopup::Timer1_Timer()
{
    // Ticks of a hidden menu must not take the cursor from other windows.
    if (!isVisible())
        return;
    ShowMouseCursor();
    GrabCursorOn(this, true, true);
}

void chainpollPopup::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Losing the activation: the menu takes the focus back at once.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        QTimer::singleShot(0, this, [this] {
            // The call is put off until the change of activation is over. By then the menu may
            // have been closed, hence the second test; if it was destroyed, Qt drops the call.
            if (isVisible())
                activateWindow();
        });
}

void chainpollPopup::keyPressEvent(QKeyEvent *event)
{
    // Qt lets a default button answer Enter only inside a QDialog, and this is a plain QWidget.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Command1_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void chainpollPopup::closeEvent(QCloseEvent *event)
{
    // The timer stops first; another tick would pull the cursor back after it was handed over.
    m_timer1->stop();
    HandCursorToFirstWindow(this);
    event->accept();
}

}  // namespace tallix::vote
