/*
 * Covers the hot key path from the bottom up. MSubclass hooks handlers into a widget's events, and
 * a handler's response sets its place around the widget's own handling. cRegHotKey builds on an
 * attached window to hold named key and modifier pairs and raises HotKeyPress when one is pressed.
 * frmHotKey holds the plain V key between Form_Load and Form_Unload. Presses are injected through
 * HotKeys::deliver or the desk's key stream, and arrive later, so tests wait for them.
 */
#include "controller/MSubclass.h"
#include "controller/cRegHotKey.h"
#include "controller/frmHotKey.h"
#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace tallix::controller {
namespace {

// Reserved from Qt at start-up, so no event of Qt's own can add entries to the trace.
const QEvent::Type kMessage = QEvent::Type(QEvent::registerEventType());

// A window that notes when its own handling sees the test message.
class Window : public QWidget
{
public:
    explicit Window(QStringList *trace)
        : m_trace(trace)
    { }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == kMessage) {
            *m_trace << QStringLiteral("window");
            // Stops here for the test message; everything else needs QWidget's normal handling.
            return true;
        }
        return QWidget::event(e);
    }

private:
    QStringList *m_trace;
};

// Notes its name when called, so the trace shows where it ran relative to the window. The response
// is fixed for its lifetime.
class Handler : public ISubclass
{
public:
    Handler(QString name, qint32 response, QStringList *trace)
        : m_name(std::move(name))
        , m_response(response)
        , m_trace(trace)
    { }
    qint32 MsgResponse() const override { return m_response; }
    qint32 WindowProc(QObject *, QEvent *) override
    {
        *m_trace << m_name;
        // An arbitrary result that these tests do not look at.
        return 7;
    }

private:
    QString m_name;
    qint32 m_response;
    QStringList *m_trace;
};

class Subclassing : public ::testing::Test
{
protected:
    // Clears the trace first, so the result holds one delivery only. sendEvent() is synchronous,
    // so the trace is complete when it returns.
    QStringList send()
    {
        trace.clear();
        QEvent e(kMessage);
        QCoreApplication::sendEvent(&window, &e);
        return trace;
    }

    // Declared before window, which keeps a pointer to it and is destroyed first.
    QStringList trace;
    Window window{&trace};
};

TEST_F(Subclassing, OrderFollowsTheFirstHandlersResponse)
{
    struct Case
    {
        qint32 response;
        QStringList expected;
    };
    // Response 2 runs the window before the handler, 1 runs it after, and 0 leaves it out
    // altogether.
    for (const Case &c : {Case{2, {"window", "first"}}, Case{1, {"first", "window"}}, Case{0, {"first"}}}) {
        Handler first(QStringLiteral("first"), c.response, &trace);
        ASSERT_FALSE(MSubclass::AttachMessage(&first, &window, kMessage));
        EXPECT_EQ(send(), c.expected) << c.response;
        // The handler lives for one pass of the loop, so it must be detached before it goes out of
        // scope.
        MSubclass::DetachMessage(&first, &window, kMessage);
    }
    EXPECT_FALSE(MSubclass::isSubclassed(&window));
    EXPECT_EQ(send(), QStringList{"window"});
}

TEST_F(Subclassing, LaterHandlerRunsFirstAndPreviousProcedureOnce)
{
    Handler first(QStringLiteral("first"), 2, &trace);
    Handler second(QStringLiteral("second"), 2, &trace);
    ASSERT_FALSE(MSubclass::AttachMessage(&first, &window, kMessage));
    ASSERT_FALSE(MSubclass::AttachMessage(&second, &window, kMessage));
    // With two handlers of response 2 the window's handling is not run once for each. It runs a
    // single time, after the later handler and before the earlier one.
    EXPECT_EQ(send(), (QStringList{"second", "window", "first"}));
    EXPECT_EQ(MSubclass::attachmentCount(&window), 2);
    MSubclass::DetachMessage(&second, &window, kMessage);
    MSubclass::DetachMessage(&first, &window, kMessage);
}

TEST_F(Subclassing, RefusalsLeaveTheWindowAsItWas)
{
    Handler first(QStringLiteral("first"), 0, &trace);
    ASSERT_FALSE(MSubclass::AttachMessage(&first, &window, kMessage));
    // The same handler, window and message a second time is refused, although the text speaks of
    // another class.
    const std::optional<RaisedError> twice = MSubclass::AttachMessage(&first, &window, kMessage);
    ASSERT_TRUE(twice);
    // The cast allows comparison with a constant whose top bit is set.
    EXPECT_EQ(quint32(twice->number), 0x8004331Au);
    EXPECT_EQ(twice->description, QStringLiteral("Message already handled by another class"));
    EXPECT_TRUE(twice->source.endsWith(QLatin1String(".WindowProc")));
    // A second message of the same window is fine.
    EXPECT_FALSE(MSubclass::AttachMessage(&first, &window, QEvent::User + 999));
    // Attachments are counted per message, not per handler, and the refused one has not been
    // added.
    EXPECT_EQ(MSubclass::attachmentCount(&window), 2);

    const std::optional<RaisedError> invalid = MSubclass::AttachMessage(&first, nullptr, kMessage);
    ASSERT_TRUE(invalid);
    EXPECT_EQ(quint32(invalid->number), 0x8004331Bu);
    EXPECT_EQ(invalid->description, QStringLiteral("Invalid window"));

    // Both messages must be detached before the window counts as no longer subclassed.
    MSubclass::DetachMessage(&first, &window, kMessage);
    MSubclass::DetachMessage(&first, &window, QEvent::User + 999);
    MSubclass::DetachMessage(&first, &window, QEvent::User + 999);  // not attached: nothing
    EXPECT_FALSE(MSubclass::isSubclassed(&window));
}

TEST(RegHotKey, NamesAreCheckedAndErrorsLeaveTheListAlone)
{
    QWidget window;
    cRegHotKey keys;
    keys.Attach(&window);
    // A name of exactly 32 characters is still accepted. The calls below use other key codes, so
    // their refusals come from the name and not from a pair already held.
    ASSERT_FALSE(keys.RegisterKey(QString(32, QLatin1Char('a')), 0x70, 0));

    const std::optional<RaisedError> tooLong = keys.RegisterKey(QString(33, QLatin1Char('b')), 0x71, 0);
    ASSERT_TRUE(tooLong);
    EXPECT_EQ(quint32(tooLong->number), 0x8004041Bu);
    EXPECT_EQ(tooLong->description, QStringLiteral("Key Name too long (max 32 characters)."));
    EXPECT_TRUE(tooLong->source.endsWith(QLatin1String(".cRegHotKey")));

    const std::optional<RaisedError> twice = keys.RegisterKey(QString(32, QLatin1Char('a')), 0x72, 0);
    ASSERT_TRUE(twice);
    EXPECT_EQ(quint32(twice->number), 0x8004041Cu);
    EXPECT_EQ(twice->description,
        QStringLiteral("The Key Name '") + QString(32, QLatin1Char('a'))
            + QStringLiteral("' is already registered."));

    const std::optional<RaisedError> unknown = keys.UnregisterKey(QStringLiteral("Nope"));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(quint32(unknown->number), 0x80040419u);
    EXPECT_EQ(unknown->description, QStringLiteral("No hot key registered under the name 'Nope'"));
    // Only the first registration is left; the three failed calls changed nothing.
    EXPECT_EQ(keys.keys().size(), 1);
}

TEST(RegHotKey, PairIsHeldByOneRegistrationAtATime)
{
    QWidget window;
    cRegHotKey first;
    cRegHotKey second;
    first.Attach(&window);
    second.Attach(&window);
    ASSERT_FALSE(first.RegisterKey(QStringLiteral("Activate"), 86, 0));
    // Names belong to one cRegHotKey, so "Activate" may be used in both. The clash is over key 86
    // without modifiers, which is shared between all objects.
    const std::optional<RaisedError> held = second.RegisterKey(QStringLiteral("Activate"), 86, 0);
    ASSERT_TRUE(held);
    // The same number as for a name that is too long, so only the description tells the two errors
    // apart.
    EXPECT_EQ(quint32(held->number), 0x8004041Bu);
    EXPECT_TRUE(held->description.startsWith(QLatin1String("Failed to Register Hot Key [")));
    EXPECT_TRUE(second.keys().isEmpty());
    // With a modifier it is another pair.
    EXPECT_FALSE(second.RegisterKey(QStringLiteral("Activate"), 86, HotKeyModifier::Shift));
    first.Clear();
    // Clear() has freed the pair. A new name is needed because second already uses "Activate" for
    // the Shift pair.
    EXPECT_FALSE(second.RegisterKey(QStringLiteral("Plain"), 86, 0));
}

TEST(RegHotKey, PressRaisesTheEventAndDestroyClears)
{
    auto window = std::make_unique<QWidget>();
    cRegHotKey keys;
    keys.Attach(window.get());
    ASSERT_FALSE(keys.RegisterKey(QStringLiteral("Activate"), 86, 0));
    QSignalSpy spy(&keys, &cRegHotKey::HotKeyPress);
    HotKeys::deliver(Qt::Key_V, Qt::ControlModifier);  // another pair
    HotKeys::deliver(Qt::Key_V, Qt::NoModifier);
    ASSERT_TRUE(waitUntil([&] { return !spy.isEmpty(); }, 5000));
    // Gives a wrongly delivered second press the chance to show up before the count is checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toString(), QStringLiteral("Activate"));
    EXPECT_EQ(spy[0][1].toInt(), 0);
    EXPECT_EQ(spy[0][2].toInt(), 86);

    // The key code sits above bit 16 and the modifiers below it: 0x410002 is read back as
    // modifiers 2 and key 0x41. The id 12345 belongs to no registration, yet the press is still
    // reported, under a substitute name.
    HotKeyMessage unknown(12345, (qint64(0x41) << 16) | 2);
    QCoreApplication::sendEvent(window.get(), &unknown);
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy[1][0].toString(), QStringLiteral("Unknown HotKey"));
    EXPECT_EQ(spy[1][1].toInt(), 2);
    EXPECT_EQ(spy[1][2].toInt(), 0x41);

    // Destroying the window must empty the list and forget the pointer, or keys would go on using
    // a dead window.
    window.reset();
    EXPECT_TRUE(keys.keys().isEmpty());
    EXPECT_EQ(keys.attachedWindow(), nullptr);
    cRegHotKey other;
    QWidget w2;
    other.Attach(&w2);
    EXPECT_FALSE(other.RegisterKey(QStringLiteral("Activate"), 86, 0));  // released with the window
}

TEST(HotKeyForm, HoldsVWhileLoaded)
{
    QStringList status;
    int vKeys = 0;
    frmHotKey::Callbacks callbacks;
    // The callbacks hold references to status and vKeys, which are therefore declared before the
    // form.
    callbacks.hookStatus = [&](const QString &text, const QColor &) {
        status << text;
    };
    callbacks.vKey = [&] {
        ++vKeys;
    };
    auto form = std::make_unique<frmHotKey>(callbacks);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("System Wide Hot Key Form"));
    form->Form_Load();
    EXPECT_EQ(status, QStringList{"Hot Key Enabled"});
    HotKeys::deliver(Qt::Key_V, Qt::NoModifier);
    EXPECT_TRUE(waitUntil([&] { return vKeys == 1; }, 5000));
    form->Form_Unload();
    EXPECT_EQ(status.last(), QStringLiteral("Hot Key Disabled"));
    HotKeys::deliver(Qt::Key_V, Qt::NoModifier);
    // An absent press cannot be waited for, so events are pumped for a while before checking that
    // the count stayed at 1.
    pumpFor(50);
    EXPECT_EQ(vKeys, 1);
}

TEST(HotKeyForm, KeyStreamPressReachesTheForm)
{
    ASSERT_TRUE(desk::join());
    int vKeys = 0;
    frmHotKey::Callbacks callbacks;
    // hookStatus stays empty, so Form_Load has to report its status without a receiver.
    callbacks.vKey = [&] {
        ++vKeys;
    };
    frmHotKey form(callbacks);
    form.Form_Load();
    // Goes in through the desk's key stream instead of HotKeys::deliver, which is why the desk
    // must be joined first.
    desk::publishKey(Qt::Key_V, Qt::NoModifier, QStringLiteral("v"));
    EXPECT_TRUE(waitUntil([&] { return vKeys == 1; }, 10000));
}

}  // namespace
}  // namespace tallix::controller
