/*
 * Shows the earlier runs of a vote in a small dialog and turns the presenter's choice into a run
 * number or into the end of the reshow. The first button and a double click on the list store the
 * number in the shared state and hide the form; the other buttons write a result word and end the
 * program through endWith. Keys take the same routes as the buttons, from the form itself or
 * through the event filter on its controls. Hiding the form makes hideEvent emit chooserDone, so
 * the run number has to be stored before that.
 */
#include "zazude/forms/formPreviousResults.h"

#include "common/Files.h"
#include "common/Markers.h"
#include "common/Prompt.h"
#include "common/forms/PowerPointWindows.h"
#include "platform/desk/Cursor.h"
#include "platform/desk/Processes.h"
#include "zazude/forms/Zazude.h"
#include "common/VoteStatus.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace tallix::zazude {

namespace {

constexpr int kTwipsPerPixel = 15;

// Rounds to the nearest pixel: 130 twips are 8.67 pixels and give 9, not 8.
int px(int twips)
{
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// The decoration: a small bar chart.
QPixmap decoration(const QSize &size)
{
    QPixmap picture(size);
    // A new pixmap holds undefined pixels, so it is cleared before painting.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<QColor> colours{QColor(0x33, 0x66, 0xcc),
        QColor(0xdc, 0x39, 0x12),
        QColor(0xff, 0x99, 0x00),
        QColor(0x10, 0x96, 0x18)};
    const QList<double> heights{0.55, 0.9, 0.4, 0.7};
    const int bars = int(heights.size());
    const double slot = double(size.width()) / bars;
    for (int b = 0; b < bars; ++b) {
        // Heights are fractions of the picture less 2 pixels. At 94 by 47 pixels a slot is 23.5
        // wide, and the second bar is 0.9 * 45 = 40.5 high.
        const double h = heights.at(b) * (size.height() - 2);
        painter.fillRect(QRectF(b * slot + slot * 0.15, size.height() - 1 - h, slot * 0.7, h), colours.at(b));
    }
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.drawLine(0, size.height() - 1, size.width(), size.height() - 1);
    return picture;
}

// Frees the cursor and shows it.
void freeMouseCursor()
{
    forms::ShowMouseCursor();
    desk::releaseCursor();
}

}  // namespace

// Builds the controls as children of the form, which deletes them with it. The window flags ask
// for a title bar without a close button.
formPreviousResults::formPreviousResults(Zazude &zazude, QWidget *parent)
    : QWidget(
        parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_zazude(zazude)
    , m_label2(new QLabel(QStringLiteral("Vote Name"), this))
    , m_label1(new QLabel(this))
    , m_list1(new QListWidget(this))
    , m_command1(new QPushButton(QStringLiteral("&Zazude"), this))
    , m_command2(new QPushButton(QStringLiteral("&Vote"), this))
    , m_image1(new QLabel(this))
    , m_command3(new QPushButton(QStringLiteral("&Cancel"), this))
    , m_command4(new QPushButton(QStringLiteral("&Quit"), this))
{
    setObjectName(QStringLiteral("formPreviousResults"));
    setWindowTitle(QStringLiteral("Previous results"));
    setFixedSize(px(3870), px(3225));
    // The design's small dialog font.
    QFont font = this->font();
    font.setPointSizeF(8.25);
    setFont(font);

    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setGeometry(twipsRect(120, 130, 975, 255));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(twipsRect(1080, 120, 2625, 255));
    m_label1->setFrameShape(QFrame::Box);
    m_label1->setStyleSheet(QStringLiteral("padding: 0 2px;"));
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->setGeometry(twipsRect(80, 480, 2100, 2595));
    m_list1->setSortingEnabled(false);
    // The list must have its width and the form's font by now, as the fit is measured from both.
    fitListFont();
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(twipsRect(2280, 480, 1455, 375));
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setGeometry(twipsRect(2280, 960, 1455, 375));
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(twipsRect(2280, 1440, 1410, 705));
    m_image1->setPixmap(decoration(m_image1->size()));
    m_command3->setObjectName(QStringLiteral("Command3"));
    m_command3->setGeometry(twipsRect(2280, 2280, 1455, 375));
    m_command4->setObjectName(QStringLiteral("Command4"));
    m_command4->setGeometry(twipsRect(2280, 2760, 1455, 375));

    // Keys reach the form before its controls.
    for (QWidget *control : {static_cast<QWidget *>(m_list1),
             static_cast<QWidget *>(m_command1),
             static_cast<QWidget *>(m_command2),
             static_cast<QWidget *>(m_command3),
             static_cast<QWidget *>(m_command4)})
        control->installEventFilter(this);

    connect(m_command1, &QPushButton::clicked, this, &formPreviousResults::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &formPreviousResults::Command2_Click);
    connect(m_command3, &QPushButton::clicked, this, &formPreviousResults::Command3_Click);
    connect(m_command4, &QPushButton::clicked, this, &formPreviousResults::Command4_Click);
    connect(m_list1, &QListWidget::itemDoubleClicked, this, &formPreviousResults::List1_DblClick);
    // Last, because it moves and hides controls laid out above.
    Form_Load();
}

void formPreviousResults::Form_Load()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    // A reshow definition has no vote to run again.
    if (m_zazude.state().CommandFileName.trimmed().endsWith(QLatin1String("rsh"), Qt::CaseInsensitive)) {
        // Disabled as well as hidden: the V key and Command2_Click test isEnabled. The controls
        // below move up into the gap.
        m_command2->setEnabled(false);
        m_command2->hide();
        m_image1->move(m_image1->x(), px(1000));
        m_command3->move(m_command3->x(), px(1850));
        m_command4->move(m_command4->x(), px(2300));
        m_list1->resize(m_list1->width(), px(2250));
        setFixedSize(width(), px(3200));
    } else {
        m_command2->setEnabled(true);
        m_command2->show();
    }
}

void formPreviousResults::fitListFont()
{
    // A run's line ("dd/mm/yyyy at hh:mm:ss") fits the list without scrolling.
    const QString widest = QStringLiteral("00/00/0000 at 00:00:00");
    const int room = m_list1->width() - 2 * m_list1->frameWidth() - 6;
    QFont font = m_list1->font();
    // Steps down by half a point from 8.25 and stops at the first size that fits or is not above
    // 6, so 5.75 is the smallest.
    while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(widest) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    m_list1->setFont(font);
}

// Row 0 is the highest run: with 5 lines row 0 gives 5 and row 4 gives 1. This holds only while
// the list stays unsorted and is filled in that order. Nothing selected gives -1, also when a row
// is merely current.
int formPreviousResults::selectedRunNumber() const
{
    const int row = m_list1->currentRow();
    if (row < 0 || !m_list1->currentItem() || !m_list1->currentItem()->isSelected())
        return -1;
    return m_list1->count() - row;
}

void formPreviousResults::Command1_Click()
{
    freeMouseCursor();
    // Stored before hide(), whose hide event signals that the choice is made.
    m_zazude.state().ZazudeRunNumber = selectedRunNumber();
    hide();
    // Lets the screen drop the form before the caller goes on.
    QCoreApplication::processEvents();
}

void formPreviousResults::List1_DblClick()
{
    m_zazude.state().ZazudeRunNumber = selectedRunNumber();
    // Closed, not destroyed: a later list fills the same chooser again.
    close();
}

void formPreviousResults::Command2_Click()
{
    if (!m_command2->isEnabled())
        return;
    freeMouseCursor();
    hide();
    QCoreApplication::processEvents();
    auto &state = m_zazude.state();
    // The vote that handed over is still waiting for the word; only without it is one started,
    // from the install folder with one argument string.
    bool voteRuns = m_zazude.WindowExists(QStringLiteral("vote"));
    if (!voteRuns) {
        // Empty values keep their commas, so nocheck stays the fifth field.
        const QString arguments
            = QStringList{state.CommandFileName, state.ZazudeMode, state.ZazudeOrigin, state.ZazudeExtra}
                  .join(QLatin1Char(','))
            + QStringLiteral(",nocheck");
        const desk::StartResult started = desk::startProgram(QStringLiteral("vote"), arguments);
        voteRuns = started.ok;
        if (!started.ok)
            prompt().msgBox(QStringLiteral("The vote could not be started: ") + started.error, Msg::OkOnly);
    }
    // Without a vote to run, the starter is told the reshow finished.
    endWith(voteRuns ? result_word::DoVote : result_word::VoteFinished);
}

// FinishZazude has to come before endWith, which sets ZazudeOnFinish to 0. While a series runs,
// shown by its marker, the show is not moved on here.
void formPreviousResults::Command3_Click()
{
    freeMouseCursor();
    auto &state = m_zazude.state();
    const bool series = tallix::activeMarkerHeld(state.AddinFolder, QStringLiteral("chainpollRunning.txt"));
    if (state.ZazudeOnFinish == 1 && !series)
        m_zazude.FinishZazude();
    endWith(result_word::VoteFinished);
}

// Ends like Cancel, but does not move the show on and leaves a different word for the starter.
void formPreviousResults::Command4_Click()
{
    hide();
    freeMouseCursor();
    endWith(result_word::VoteFinishedEsc);
}

// The word goes first: it can be written only once per process, and EndZazude writes "Vote
// finished" when none is there yet.
void formPreviousResults::endWith(const QString &word)
{
    m_zazude.WriteVoteStatus(word);
    // The show was moved on above when asked; the end restores the windows, the cursor and the
    // markers without moving it again.
    m_zazude.state().ZazudeOnFinish = 0;
    hide();
    m_zazude.EndZazude();
}

bool formPreviousResults::handleKey(int key)
{
    switch (key) {
    case Qt::Key_R:
        Command1_Click();
        return true;
    case Qt::Key_V:
        // The key is used up even with the button disabled, so V does not reach the list's search
        // by typing.
        if (m_command2->isEnabled())
            Command2_Click();
        return true;
    case Qt::Key_C:
        Command3_Click();
        return true;
    case Qt::Key_Q:
    case Qt::Key_Escape:
        Command4_Click();
        return true;
    default:
        return false;
    }
}

void formPreviousResults::keyPressEvent(QKeyEvent *event)
{
    // With Ctrl or Alt held the key is left to Qt, so the buttons' Alt shortcuts keep working.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier) || !handleKey(event->key()))
        QWidget::keyPressEvent(event);
}

bool formPreviousResults::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Returning true keeps the key from the control; other keys, such as the arrows in the
        // list, go through.
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && handleKey(key->key()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Qt sends no hide event for a window already hidden, so the second hide() in endWith does not
// repeat the signal.
void formPreviousResults::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    emit chooserDone();
}

}  // namespace tallix::zazude
