/*
 * Mirrors this process's top-level widgets to the registry and runs the requests that come back
 * for them. An application-wide event filter marks changed windows dirty, and one flush per pass
 * of the event loop sends the records that differ from those last sent. Requests are queued and
 * run one by one from the event loop; one that opens a modal box is answered early, as the loop is
 * about to block, and further requests then run nested inside it. Handles link the two halves:
 * perform finds its widget by handle and flushes before its result goes out.
 */
#include "platform/desk/WindowTracker.h"

#include "platform/desk/Desk.h"
#include "platform/desk/DeskProtocol.h"
#include "platform/desk/SendKeys.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QImageWriter>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTableView>
#include <QMouseEvent>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include <unistd.h>

namespace tallix::desk {

namespace p = protocol;

namespace {

// Handles are unique per user: the process id above a per-process count.
constexpr int kLocalBits = 20;
// Qt's PNG quality 80 is zlib level 1.
constexpr int kGrabPngQuality = 80;

// The error text goes in only with a failure, and only when there is one.
QJsonObject done(bool ok, const QString &error = {})
{
    QJsonObject answer{{p::kOk, ok}};
    if (!ok && !error.isEmpty())
        answer.insert(p::kError, error);
    return answer;
}

}  // namespace

WindowTracker::WindowTracker(std::function<bool(const QJsonObject &)> send, QObject *parent)
    : QObject(parent)
    , m_send(std::move(send))
{
    // Installed on the application object, the filter sees the events of all widgets, so windows
    // need no registering of their own.
    qApp->installEventFilter(this);
    // A request that opened a box learns of it as the box's event loop waits for input.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &WindowTracker::answerWaiting);
    // Windows that stood before the desk was joined: the active one goes in front.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (eligible(widget))
            markDirty(widget, widget == QApplication::activeWindow());
    }
}

WindowTracker::~WindowTracker()
{
    // The application object may already be gone when the tracker outlives it.
    if (qApp)
        qApp->removeEventFilter(this);
}

// Menus, tool tips and other passing windows are kept out of the registry, as are child widgets.
bool WindowTracker::eligible(QWidget *widget)
{
    if (!widget->isWindow())
        return false;
    switch (widget->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
    case Qt::SubWindow:
        return false;
    default:
        return true;
    }
}

void WindowTracker::track(QWidget *widget)
{
    if (m_handles.contains(widget))
        return;
    // Process 1000 and count 1 give 1000 * 1048576 + 1 = 1048576001. The process id is never 0, so
    // neither is a handle, and 0 can stand for "not tracked".
    const qint64 handle = (qint64(getpid()) << kLocalBits) | (m_nextLocal++ & ((1 << kLocalBits) - 1));
    m_handles.insert(widget, handle);
    m_widgets.insert(handle, widget);
    // The hash is keyed by QObject pointer, so forget can look the widget up while it is being
    // destroyed, without using it as a QWidget.
    connect(widget, &QObject::destroyed, this, &WindowTracker::forget);
}

// Many changes in one pass of the event loop end in a single flush: the zero timer is started only
// when none is pending.
void WindowTracker::markDirty(QWidget *widget, bool front)
{
    track(widget);
    const qint64 handle = m_handles.value(widget);
    m_dirty.insert(handle);
    if (front)
        noteFront(handle);
    if (!m_flushQueued) {
        m_flushQueued = true;
        QTimer::singleShot(0, this, &WindowTracker::flush);
    }
}

void WindowTracker::noteFront(qint64 handle)
{
    // Taken out first, so a handle stands in the list once, at its latest activation.
    m_front.removeOne(handle);
    m_front.append(handle);
}

// Runs when a widget is destroyed and also when a window turns into a child. In the second case
// the destroyed connection stays, and its later call finds no handle and returns here. A widget
// that becomes a window again gets a new handle.
void WindowTracker::forget(QObject *object)
{
    const qint64 handle = m_handles.take(object);
    if (!handle)
        return;
    m_widgets.remove(handle);
    m_dirty.remove(handle);
    m_front.removeOne(handle);
    // The registry is told only of windows it has been sent; a hidden one without a title may
    // never have gone out.
    if (m_sent.remove(handle))
        m_send({{p::kOp, p::kRemove}, {QStringLiteral("handle"), handle}});
}

QJsonObject WindowTracker::recordOf(QWidget *widget, qint64 handle) const
{
    WindowInfo info;
    info.handle = handle;
    info.title = widget->windowTitle();
    // The outer frame, in screen coordinates; the move and resize request takes its rectangle in
    // the same terms.
    info.rect = widget->frameGeometry();
    info.visible = widget->isVisible();
    info.enabled = widget->isEnabled();
    info.topMost = widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    info.minimized = widget->isMinimized();
    info.owned = widget->parentWidget() != nullptr;
    info.tool = widget->windowType() == Qt::Tool;
    info.pid = getpid();
    info.program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return p::toJson(info);
}

void WindowTracker::flush()
{
    // Cleared before anything is sent, so a change that comes in during the sending can queue a
    // flush of its own. A timer still pending after a direct call finds nothing left to do.
    m_flushQueued = false;
    const QList<qint64> front = std::exchange(m_front, {});
    // The registry puts each new or raised window in front: the others go first (in creation
    // order), then the activated ones in the order they were activated, the last one in front.
    QList<qint64> dirty;
    for (qint64 handle : std::exchange(m_dirty, {}))
        if (!front.contains(handle))
            dirty.append(handle);
    // The count sits in the low bits, so sorting by handle gives the order of tracking. With 2, 3,
    // 5 and 7 dirty and 7 then 3 activated, the order sent is 2, 5, 7, 3, and 3 ends in front.
    std::sort(dirty.begin(), dirty.end());
    dirty += front;
    for (qint64 handle : dirty) {
        QWidget *widget = m_widgets.value(handle);
        // The widget may have gone since its handle was noted.
        if (!widget)
            continue;
        const QJsonObject record = recordOf(widget, handle);
        const bool known = m_sent.contains(handle);
        // Hidden windows without a title are of no use to anyone until they show or get one.
        if (!known && !widget->isVisible() && widget->windowTitle().isEmpty())
            continue;
        // An activated window is sent even with an unchanged record, because its place in front is
        // not part of the record.
        if (known && m_sent.value(handle) == record && !front.contains(handle))
            continue;
        // The record is kept only when the send succeeds. After a failure the old one stays, so
        // the next flush of this window still sees a difference.
        if (m_send({{p::kOp, p::kUpdate},
                {QStringLiteral("window"), record},
                {QStringLiteral("front"), front.contains(handle)}}))
            m_sent.insert(handle, record);
    }
}

void WindowTracker::republish()
{
    // With nothing counted as sent, flush takes each window as new and the comparison with the old
    // record cannot hold it back.
    m_sent.clear();
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it)
        m_dirty.insert(it.key());
    flush();
}

bool WindowTracker::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowTitleChange:
    case QEvent::EnabledChange:
    case QEvent::WindowStateChange:
    case QEvent::ParentChange:
    case QEvent::WindowActivate:
        if (watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (eligible(widget))
                markDirty(widget, event->type() == QEvent::WindowActivate);
            else if (m_handles.contains(widget))
                forget(widget);  // became a child widget
        }
        break;
    case QEvent::KeyPress:
        if (m_publishKeys && watched->isWidgetType()) {
            auto *key = static_cast<QKeyEvent *>(event);
            auto *widget = static_cast<QWidget *>(watched);
            // A key that is not taken travels on to the parents: publish it at its first stop only.
            const bool travelling
                = key == m_lastKey && m_lastKeyWidget && widget->isAncestorOf(m_lastKeyWidget);
            // The event pointer is only compared later, never read, since the event does not
            // outlive its delivery.
            m_lastKey = key;
            m_lastKeyWidget = widget;
            if (!key->isAutoRepeat() && !travelling)
                publishKey(key->key(), key->modifiers(), key->text());
        }
        break;
    default:
        break;
    }
    // The filter only watches: events go on to their widgets untouched.
    return false;
}

// Nothing runs on the caller's stack; the job waits for runNext.
void WindowTracker::request(const QJsonObject &request, Answer answer)
{
    Job job;
    job.request = request;
    job.answer = std::move(answer);
    m_queue.append(std::move(job));
    scheduleRun();
}

void WindowTracker::scheduleRun()
{
    // At most one call of runNext is pending at a time; it takes one job and schedules the next
    // itself.
    if (m_runQueued || m_queue.isEmpty())
        return;
    m_runQueued = true;
    QMetaObject::invokeMethod(this, &WindowTracker::runNext, Qt::QueuedConnection);
}

// Runs from the event loop: a request that opens a modal box leaves the caller's message
// handling behind it, so the connection goes on reading while the box is up.
void WindowTracker::runNext()
{
    m_runQueued = false;
    // A request still working (not waiting in a box) is not overtaken.
    if (working())
        return;
    const qsizetype next = nextRunnable();
    if (next < 0)
        return;
    // The job lives on this stack frame and m_running holds its address. That holds because
    // perform returns before the frame ends, even when a box inside it runs a nested event loop
    // and further calls of runNext.
    Job job = m_queue.takeAt(next);
    // Noted before the request runs, so that a box it opens counts as new while one already up
    // does not.
    job.before = Boxes::up();
    QPointer<WindowTracker> self(this);
    m_running.append(&job);
    const QJsonObject answer = perform(job.request);
    // The request ran arbitrary widget code, which may have deleted the tracker; no member may be
    // touched then.
    if (!self)
        return;
    m_running.removeOne(&job);
    // A job answered as "waiting" is not answered twice: its late result is dropped, and only the
    // changes it made are sent.
    if (!job.answered)
        finish(job, answer);
    else
        flush();
    scheduleRun();
    if (!working())
        emit settled();
}

WindowTracker::Boxes WindowTracker::Boxes::up()
{
    return {QApplication::activeModalWidget(), QApplication::activePopupWidget()};
}

// With no box before and a modal one now, this is true; with the same box up both times, or none
// up now, it is false.
bool WindowTracker::Boxes::newerOneUp() const
{
    const QWidget *nowModal = QApplication::activeModalWidget();
    const QWidget *nowPopup = QApplication::activePopupWidget();
    return (nowModal && nowModal != modal) || (nowPopup && nowPopup != popup);
}

// Jobs waiting in a box stay in m_running but are already answered, so they do not block the next
// request.
bool WindowTracker::working() const
{
    return std::any_of(m_running.cbegin(), m_running.cend(), [](const Job *job) { return !job->answered; });
}

void WindowTracker::holdInput()
{
    m_holds.append(Boxes::up());
}

void WindowTracker::releaseInput()
{
    // A release without a hold changes nothing.
    if (!m_holds.isEmpty())
        m_holds.removeLast();
    // Input held back until now may have become runnable, and nothing else would start it.
    scheduleRun();
}

bool WindowTracker::heldBack(const Job &job) const
{
    if (m_holds.isEmpty() || job.request.value(p::kFrom).toInteger() == qint64(getpid())
        || !p::isInputAction(job.request.value(QStringLiteral("action")).toString()))
        return false;
    // Only the innermost hold counts: a box opened since it began takes the input, because the
    // waiting code cannot go on until that box is dealt with.
    return !m_holds.last().newerOneUp();
}

// Held-back jobs are passed over but keep their places. With a held click at 0 and a request that
// is not input at 1, this gives 1, so the second one runs first.
qsizetype WindowTracker::nextRunnable() const
{
    for (qsizetype i = 0; i < m_queue.size(); ++i) {
        if (!heldBack(m_queue.at(i)))
            return i;
    }
    return -1;
}

// Called whenever the event loop is about to sleep, nested loops included. That is the moment at
// which a box opened by a running request is up and waiting for input.
void WindowTracker::answerWaiting()
{
    // A box opened inside a wait of this process's own takes the input held back for it.
    if (!m_holds.isEmpty() && !m_runQueued && !working() && nextRunnable() >= 0)
        scheduleRun();
    if (m_running.isEmpty())
        return;
    bool released = false;
    for (Job *job : std::as_const(m_running)) {
        if (job->answered)
            continue;
        // The request is still inside perform, further down the stack, held there by the box's own
        // event loop.
        if (job->before.newerOneUp()) {
            // The box goes to the registry before the caller hears of it.
            flush();
            finish(*job, QJsonObject{{p::kOk, true}, {QStringLiteral("waiting"), true}});
            released = true;
        }
    }
    // The caller can now send keys or clicks for the box; they run nested inside the request that
    // opened it.
    if (released) {
        scheduleRun();
        if (!working())
            emit settled();
    }
}

void WindowTracker::finish(Job &job, const QJsonObject &answer)
{
    // Set before the callback, so that code entered from it no longer sees this job as working.
    job.answered = true;
    if (job.answer)
        job.answer(answer);
}

QJsonObject WindowTracker::perform(const QJsonObject &request)
{
    const qint64 handle = request.value(QStringLiteral("handle")).toInteger();
    // Guarded, because closing, clicking or typing may delete the window while the action runs. A
    // missing handle reads as 0 and finds no window.
    QPointer<QWidget> widget = m_widgets.value(handle);
    if (!widget)
        return done(false, QStringLiteral("no such window"));
    const QString action = request.value(QStringLiteral("action")).toString();
    QJsonObject answer = done(true);
    if (action == p::kActClose) {
        // A close handler may ask in a modal box; this line then returns only after the box is
        // closed, long after the caller got "waiting".
        const bool closed = widget->close();
        answer = done(closed, closed ? QString() : QStringLiteral("close refused"));
    } else if (action == p::kActRect) {
        const QRect want(request.value(QStringLiteral("x")).toInt(),
            request.value(QStringLiteral("y")).toInt(),
            request.value(QStringLiteral("w")).toInt(),
            request.value(QStringLiteral("h")).toInt());
        if (want.width() <= 0 || want.height() <= 0)
            return done(false, QStringLiteral("bad rectangle"));
        // The rectangle is the outer frame, as the registry reports it.
        const QSize frameExtra = widget->frameGeometry().size() - widget->geometry().size();
        widget->move(want.topLeft());
        widget->resize(want.size() - frameExtra);
    } else if (action == p::kActShow) {
        const auto command = p::showCommandFromName(request.value(QStringLiteral("cmd")).toString());
        if (!command)
            return done(false, QStringLiteral("unknown show command"));
        using Show = void (QWidget::*)();
        static const QHash<ShowCommand, Show> kShows{{ShowCommand::Hide, &QWidget::hide},
            {ShowCommand::Show, &QWidget::show},
            {ShowCommand::Minimize, &QWidget::showMinimized},
            {ShowCommand::Restore, &QWidget::showNormal},
            {ShowCommand::Maximize, &QWidget::showMaximized}};
        (widget.data()->*kShows.value(*command))();
    } else if (action == p::kActEnable) {
        // A missing "on" reads as false and so disables the window.
        widget->setEnabled(request.value(QStringLiteral("on")).toBool());
    } else if (action == p::kActTopMost) {
        // Read before the flag changes, so that a hidden window is not shown by the change.
        const bool wasVisible = widget->isVisible();
        widget->setWindowFlag(Qt::WindowStaysOnTopHint, request.value(QStringLiteral("on")).toBool());
        if (wasVisible)
            widget->show();  // changing the flags hides the window
    } else if (action == p::kActActivate) {
        if (widget->isMinimized())
            widget->showNormal();
        widget->raise();
        widget->activateWindow();
        // Noted by hand, since no WindowActivate event comes when the window is active already.
        // The flush at the end sends it, so no timer is needed.
        noteFront(handle);
        m_dirty.insert(handle);
    } else if (action == p::kActKeys) {
        const auto strokes = parseSendKeys(request.value(QStringLiteral("keys")).toString());
        // The whole string is parsed before the first key goes out, so a bad one types nothing.
        if (!strokes)
            return done(false, QStringLiteral("keys not understood"));
        deliverKeys(widget, *strokes);
    } else if (action == p::kActGrab) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The fastest compression: a slide's flat colours still pack small, and the picture is
        // usually waited for.
        QImageWriter writer(&buffer, "PNG");
        writer.setQuality(kGrabPngQuality);
        if (!writer.write(widget->grab().toImage()))
            return done(false, QStringLiteral("no picture"));
        // JSON cannot carry raw bytes, hence the base64 text.
        answer.insert(QStringLiteral("png"), QString::fromLatin1(png.toBase64()));
    } else if (action == p::kActClick) {
        const QPoint at(
            request.value(QStringLiteral("x")).toInt(), request.value(QStringLiteral("y")).toInt());
        // The point is inside the frame, in the window's own coordinates: a window 200 wide takes
        // x from 0 to 199.
        if (!widget->rect().contains(at))
            return done(false, QStringLiteral("outside the window"));
        // Anything but "right", a missing button included, is a left click.
        const Qt::MouseButton button = request.value(QStringLiteral("button")).toString() == QLatin1String("right")
            ? Qt::RightButton
            : Qt::LeftButton;
        // A click on the widget under the point, as the mouse gives it.
        QPointer<QWidget> target = widget->childAt(at);
        if (!target)
            target = widget.data();
        // A click at (50, 40) on a child standing at (10, 30) reaches it as (40, 10).
        const QPointF local = target->mapFrom(widget.data(), QPointF(at));
        const QPointF global = target->mapToGlobal(local);
        const auto mouse = [&](QEvent::Type type) {
            QMouseEvent event(type, local, global, button,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
            // Sent, not posted: the handler has run, with any box it opened, when this returns. It
            // may have deleted the target or the window, so both are tested again before the later
            // events.
            QApplication::sendEvent(target, &event);
        };
        mouse(QEvent::MouseButtonPress);
        // The right button's press asks for the context menu, as the window system has it.
        if (target && button == Qt::RightButton) {
            QContextMenuEvent menu(QContextMenuEvent::Mouse, local.toPoint(), global.toPoint());
            QApplication::sendEvent(target, &menu);
        }
        if (target && widget)
            mouse(QEvent::MouseButtonRelease);
        // A double click goes on with the mouse's double click and release, given at once.
        if (request.value(QStringLiteral("double")).toBool()) {
            if (target && widget)
                mouse(QEvent::MouseButtonDblClick);
            if (target && widget)
                mouse(QEvent::MouseButtonRelease);
        }
    } else if (action == p::kActTexts) {
        QJsonArray texts;
        const auto add = [&](const QString &name, const QString &text, const QRect &place) {
            texts.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("text"), text},
                {QStringLiteral("x"), place.x()}, {QStringLiteral("y"), place.y()}, {QStringLiteral("w"), place.width()},
                {QStringLiteral("h"), place.height()}});
        };
        for (QWidget *child : widget->findChildren<QWidget *>()) {
            // Owned dialogs are also found as children but are windows of their own. isVisibleTo
            // asks whether the child would show along with the window, so a hidden window still
            // gives its texts.
            if (child->window() != widget || !child->isVisibleTo(widget))
                continue;
            // A table's column headings, each one standing whole in view: its row -1.
            if (const auto *header = qobject_cast<QHeaderView *>(child)) {
                if (header->orientation() != Qt::Horizontal || !header->model())
                    continue;
                const QPoint origin = header->viewport()->mapTo(widget.data(), QPoint(0, 0));
                for (int i = 0; i < header->count(); ++i) {
                    const int at = header->sectionViewportPosition(i);
                    const int size = header->sectionSize(i);
                    // A heading cut off at either edge is left out: at 250 with size 60 in a view
                    // 300 wide it would end at 310.
                    if (header->isSectionHidden(i) || size <= 0 || at < 0 || at + size > header->viewport()->width())
                        continue;
                    // Named after the table that holds the header, so headings and cells share one
                    // prefix: column 2 of a table "prices" is "prices:-1,2".
                    add(QStringLiteral("%1:-1,%2")
                            .arg(header->parentWidget() ? header->parentWidget()->objectName() : header->objectName())
                            .arg(i),
                        header->model()->headerData(i, Qt::Horizontal).toString(),
                        QRect(origin + QPoint(at, 0), QSize(size, header->height())));
                }
                continue;
            }
            // A table's cells standing in view, named by the table, row and column.
            if (const auto *table = qobject_cast<QTableView *>(child)) {
                if (!table->model())
                    continue;
                // visualRect counts from the viewport, which begins beside and below the headers;
                // the origin turns that into window coordinates.
                const QPoint origin = table->viewport()->mapTo(widget.data(), QPoint(0, 0));
                // Goes through the whole model, not just the rows in view, so the time taken grows
                // with the model.
                for (int row = 0; row < table->model()->rowCount(); ++row)
                    for (int column = 0; column < table->model()->columnCount(); ++column) {
                        const QModelIndex index = table->model()->index(row, column);
                        const QRect place = table->visualRect(index);
                        // Unlike a heading, a cell only partly in view is taken too.
                        if (!table->isRowHidden(row) && !table->isColumnHidden(column) && place.isValid()
                            && place.intersects(table->viewport()->rect()))
                            add(QStringLiteral("%1:%2,%3").arg(table->objectName()).arg(row).arg(column),
                                index.data().toString(), place.translated(origin));
                    }
                continue;
            }
            // A list's entries standing in view.
            if (const auto *list = qobject_cast<QListView *>(child)) {
                if (!list->model())
                    continue;
                const QPoint origin = list->viewport()->mapTo(widget.data(), QPoint(0, 0));
                for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
                    const QModelIndex index = list->model()->index(row, list->modelColumn(), list->rootIndex());
                    const QRect place = list->visualRect(index);
                    // Entries share the list's name without a row number; their order and place
                    // tell them apart.
                    if (!list->isRowHidden(row) && place.intersects(list->viewport()->rect()))
                        add(list->objectName(), index.data().toString(), place.translated(origin));
                }
                continue;
            }
            // Texts are given as set, so a button's text keeps its "&" mark. A widget of no kind
            // listed here is left out.
            QString text;
            if (const auto *label = qobject_cast<QLabel *>(child))
                text = label->text();
            else if (const auto *button = qobject_cast<QAbstractButton *>(child))
                text = button->text();
            else if (const auto *group = qobject_cast<QGroupBox *>(child))
                text = group->title();
            // A text field's own text, when it holds one; a password's never.
            else if (const auto *field = qobject_cast<QLineEdit *>(child);
                     field && field->echoMode() == QLineEdit::Normal && !field->text().isEmpty())
                text = field->text();
            else if (const auto *tabs = qobject_cast<QTabWidget *>(child))
                text = tabs->tabText(tabs->currentIndex());
            else
                continue;
            add(child->objectName(), text, QRect(child->mapTo(widget.data(), QPoint(0, 0)), child->size()));
        }
        answer.insert(QStringLiteral("texts"), texts);
    } else if (action == p::kActOpacity) {
        // Here the scale is 0.0 to 1.0, not the 0 to 255 of setWindowAlpha.
        widget->setWindowOpacity(std::clamp(request.value(QStringLiteral("value")).toDouble(), 0.0, 1.0));
    } else {
        return done(false, QStringLiteral("unknown action"));
    }
    // Sends the changes before the caller gets its answer, so that a look at the registry right
    // after it finds them. The early error returns above skip this.
    flush();
    return answer;
}

}  // namespace tallix::desk
