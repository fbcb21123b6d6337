/*
 * Lets the user pick one of several stored runs in a small window that stays up until it is
 * closed. ChooseStoredRun creates the window, fills the list, moves it away from a visible
 * progress window and waits. A double click turns the selected row into a run number and closes
 * the window, and the caller then reads that number. Closing it any other way leaves the number at
 * 0.
 */
#include "tallyout/forms/formPreviousResults.h"

#include "platform/system/Wait.h"
#include "tallyout/forms/FrmStatus.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace tallix::tallyout {

formPreviousResults::formPreviousResults(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("formPreviousResults"));
    setWindowTitle(QStringLiteral("Multiple results"));
    auto *layout = new QVBoxLayout(this);
    m_label = new QLabel(QStringLiteral("Multiple results found, double click to select which one to insert"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setWordWrap(true);
    m_list1 = new QListWidget(this);
    m_list1->setObjectName(QStringLiteral("List1"));
    layout->addWidget(m_label);
    layout->addWidget(m_list1, 1);
    resize(320, 240);
    // A double click anywhere on the list, its empty part too, takes the selected line.
    m_list1->viewport()->installEventFilter(this);
    Form_Load();
}

// Centres the window on the whole primary screen, so the constructor calls it after resize(): at
// 320 x 240 on a 1920 x 1080 screen it lands at 800, 420.
void formPreviousResults::Form_Load()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
}

void formPreviousResults::setRuns(const QStringList &newestFirst)
{
    m_list1->clear();
    m_list1->addItems(newestFirst);
    // With a row selected from the start, a double click on the empty part of the list takes the
    // newest run.
    if (m_list1->count() > 0)
        m_list1->setCurrentRow(0);
}

bool formPreviousResults::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse events of a list arrive at its viewport, not at the list itself. Returning true keeps
    // the list from handling the double click as well.
    if (watched == m_list1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        List1_DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void formPreviousResults::List1_DblClick()
{
    const int row = m_list1->currentRow();
    if (row < 0)
        return;
    // Rows count from the newest, runs from the oldest: of 5 lines, row 0 gives run 5 and row 4
    // gives run 1. The result is at least 1, which leaves 0 to mean no choice.
    m_chosen = m_list1->count() - row;
    accept();
}

void formPreviousResults::placeApartFrom(const QWidget *other)
{
    if (!other || !other->isVisible())
        return;
    const QScreen *screen = other->screen() ? other->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect busy = other->frameGeometry();
    // The size must be final before it is measured for the placing below.
    adjustSize();
    // The frame around the window, as far as the platform tells it.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize outer = size() + frame;
    constexpr int kGap = 12;
    int x = busy.center().x() - outer.width() / 2;
    // QRect::right() is one less than left plus width, hence the + 1. The qMax keeps the upper
    // bound from falling below the lower one when the window is wider than the screen area.
    x = qBound(area.left(), x, qMax(area.left(), area.right() + 1 - outer.width()));
    // With the other window's top at 400 and an outer height of 240, y is 148. With its top at
    // 200, y would be -52, above a screen area that starts at 0, so the place below is taken.
    int y = busy.top() - kGap - outer.height();
    if (y < area.top())
        y = busy.bottom() + 1 + kGap;
    y = qBound(area.top(), y, qMax(area.top(), area.bottom() + 1 - outer.height()));
    move(x, y);
}

int ChooseStoredRun(const QStringList &newestFirst)
{
    // The QPointer turns null if the window is destroyed during the wait; the loop then ends and
    // the result is 0.
    QPointer<formPreviousResults> form = new formPreviousResults;
    // The window has to outlive its closing, because the chosen run is read from it afterwards.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->setRuns(newestFirst);
    // The progress window's Cancel stays in reach while the chooser waits.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *status = qobject_cast<FrmStatus *>(w); status && status->isVisible())
            form->placeApartFrom(status);
    }
    form->show();
    form->raise();
    // The chooser waits for the user as long as it takes.
    while (form && form->isVisible())
        waitUntil([&] { return !form || !form->isVisible(); }, 1000);
    const int chosen = form ? form->chosenRun() : 0;
    delete form;
    return chosen;
}

}  // namespace tallix::tallyout
