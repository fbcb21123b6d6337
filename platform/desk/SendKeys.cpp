/*
 * Reads SendKeys text into key strokes and plays them to widgets as press and release events.
 * parseSendKeys goes through the text once, builds strokes from characters and brace names and
 * adds the held modifiers; the first malformed piece voids the whole result, so a caller does not
 * get half a list. deliverKeys chooses the receiver anew for each stroke, since the one before may
 * have moved the focus, opened a pop-up or destroyed the window.
 */
#include "platform/desk/SendKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

// Qt's delivery of a key that may be a shortcut, as a real key press has it.
bool qt_sendShortcutOverrideEvent(QObject *o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
    const QString &text, bool autorep, ushort count);

namespace tallix::desk {

namespace {

struct NamedKey
{
    const char *name;
    Qt::Key key;
};

// Names must be in upper case, as strokeOfName raises its input before comparing.
constexpr NamedKey kNamedKeys[] = {
    {"ENTER", Qt::Key_Return},
    {"ESC", Qt::Key_Escape},
    {"ESCAPE", Qt::Key_Escape},
    {"TAB", Qt::Key_Tab},
    {"BACKSPACE", Qt::Key_Backspace},
    {"BS", Qt::Key_Backspace},
    {"BKSP", Qt::Key_Backspace},
    {"DELETE", Qt::Key_Delete},
    {"DEL", Qt::Key_Delete},
    {"INSERT", Qt::Key_Insert},
    {"INS", Qt::Key_Insert},
    {"HOME", Qt::Key_Home},
    {"END", Qt::Key_End},
    {"PGUP", Qt::Key_PageUp},
    {"PGDN", Qt::Key_PageDown},
    {"UP", Qt::Key_Up},
    {"DOWN", Qt::Key_Down},
    {"LEFT", Qt::Key_Left},
    {"RIGHT", Qt::Key_Right},
    {"BREAK", Qt::Key_Pause},
    {"CAPSLOCK", Qt::Key_CapsLock},
    {"NUMLOCK", Qt::Key_NumLock},
    {"SCROLLLOCK", Qt::Key_ScrollLock},
    {"PRTSC", Qt::Key_Print},
    {"HELP", Qt::Key_Help},
    {"CLEAR", Qt::Key_Clear},
    {"SPACE", Qt::Key_Space},
};

// Longest repeat count accepted in "{X n}".
constexpr int kMaxRepeat = 1000;

KeyStroke strokeOfChar(QChar c)
{
    KeyStroke s;
    // The text keeps its case while the key code is that of the upper case: "a" gives Qt::Key_A
    // with the text "a".
    s.text = QString(c);
    if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
        s.key = Qt::Key_Return;
        s.text = QStringLiteral("\r");
    } else if (c == QLatin1Char('\t')) {
        s.key = Qt::Key_Tab;
    } else {
        // Qt's codes for the printable keys are the characters themselves, upper case.
        s.key = c.toUpper().unicode();
    }
    return s;
}

std::optional<KeyStroke> strokeOfName(const QString &name)
{
    // Single characters come first, so "{+}" and "{~}" mean the characters themselves and "{F}" is
    // the letter, not a function key.
    if (name.size() == 1)
        return strokeOfChar(name.at(0));
    const QString upper = name.toUpper();
    for (const NamedKey &k : kNamedKeys) {
        if (upper == QLatin1String(k.name)) {
            KeyStroke s;
            s.key = k.key;
            // These keys carry the character that a real press brings; the other named keys keep
            // an empty text.
            if (k.key == Qt::Key_Return)
                s.text = QStringLiteral("\r");
            else if (k.key == Qt::Key_Escape)
                s.text = QStringLiteral("\x1b");
            else if (k.key == Qt::Key_Tab)
                s.text = QStringLiteral("\t");
            else if (k.key == Qt::Key_Space)
                s.text = QStringLiteral(" ");
            return s;
        }
    }
    if (upper.startsWith(QLatin1Char('F'))) {
        bool ok = false;
        const int n = upper.mid(1).toInt(&ok);
        // "F5" gives Qt::Key_F1 + 4; "F0", "F25" and "FOO" are unknown names.
        if (ok && n >= 1 && n <= 24)
            return KeyStroke{Qt::Key_F1 + n - 1, {}, {}};
    }
    return std::nullopt;
}

// Applies held modifiers to a stroke: keys typed with Control or Alt type no text; Shift types
// the upper case.
KeyStroke withModifiers(KeyStroke s, Qt::KeyboardModifiers mods)
{
    s.mods = mods;
    // Control or Alt wins over Shift: Control+Shift+A has no text either.
    if (mods & (Qt::ControlModifier | Qt::AltModifier))
        s.text.clear();
    else if (mods & Qt::ShiftModifier)
        s.text = s.text.toUpper();
    // Qt reports Shift+Tab as a key of its own, and widgets look for that one to move the focus
    // back.
    if (s.key == Qt::Key_Tab && (mods & Qt::ShiftModifier)) {
        s.key = Qt::Key_Backtab;
        s.text.clear();
    }
    return s;
}

}  // namespace

std::optional<QList<KeyStroke>> parseSendKeys(const QString &keys)
{
    QList<KeyStroke> out;
    Qt::KeyboardModifiers pending;  // modifiers for the next key or group
    Qt::KeyboardModifiers group;  // modifiers held by the open group
    bool inGroup = false;
    qsizetype i = 0;
    // Modifiers before a key join those of the open group and are used up by it, even at a count
    // of 0: "+{A 0}b" types a plain "b".
    const auto emitStroke = [&](const KeyStroke &s, int count) {
        for (int n = 0; n < count; ++n)
            out.append(withModifiers(s, group | pending));
        pending = {};
    };
    while (i < keys.size()) {
        const QChar c = keys.at(i);
        if (c == QLatin1Char('+') || c == QLatin1Char('^') || c == QLatin1Char('%')) {
            pending |= c == QLatin1Char('+') ? Qt::ShiftModifier
                : c == QLatin1Char('^')      ? Qt::ControlModifier
                                             : Qt::AltModifier;
            ++i;
        } else if (c == QLatin1Char('(')) {
            // Groups do not nest.
            if (inGroup)
                return std::nullopt;
            inGroup = true;
            // The modifiers move from the next key to the group: "^(ab)c" gives Control+A,
            // Control+B and a plain "c", and "+(a^b)" gives Shift+A and Control+Shift+B.
            group = pending;
            pending = {};
            ++i;
        } else if (c == QLatin1Char(')')) {
            // A modifier just before the bracket, as in "(a+)", has no key to act on.
            if (!inGroup || pending)
                return std::nullopt;
            inGroup = false;
            group = {};
            ++i;
        } else if (c == QLatin1Char('~')) {
            emitStroke(KeyStroke{Qt::Key_Return, {}, QStringLiteral("\r")}, 1);
            ++i;
        } else if (c == QLatin1Char('{')) {
            // "{}}" names the closing brace itself.
            qsizetype close = keys.indexOf(QLatin1Char('}'), i + 2);
            // Here the first brace is the name, so the closing one must follow at once; "{}" and
            // "{} 3}" are malformed.
            if (i + 1 < keys.size() && keys.at(i + 1) == QLatin1Char('}'))
                close = i + 2 < keys.size() && keys.at(i + 2) == QLatin1Char('}') ? i + 2 : -1;
            if (close < 0)
                return std::nullopt;
            QString body = keys.mid(i + 1, close - i - 1);
            int count = 1;
            const qsizetype space = body.lastIndexOf(QLatin1Char(' '));
            // A space at the very start is the key itself, as in "{ }"; a later one parts name and
            // count, so "{LEFT 3}" is three strokes.
            if (space > 0) {
                bool ok = false;
                count = body.mid(space + 1).toInt(&ok);
                // A count of 0 is accepted and gives no stroke.
                if (!ok || count < 0 || count > kMaxRepeat)
                    return std::nullopt;
                body.truncate(space);
            }
            const std::optional<KeyStroke> s = strokeOfName(body);
            if (!s)
                return std::nullopt;
            emitStroke(*s, count);
            i = close + 1;
        } else if (c == QLatin1Char('}')) {
            return std::nullopt;
        } else {
            emitStroke(strokeOfChar(c), 1);
            ++i;
        }
    }
    // The text may not end with an open group or with a modifier that has no key, as in "abc+".
    if (inGroup || pending)
        return std::nullopt;
    return out;
}

void deliverKeys(QWidget *window, const QList<KeyStroke> &strokes)
{
    // A stroke may close and delete the window, Escape in a dialog for one; the guard then turns
    // null and the remaining strokes are dropped.
    QPointer<QWidget> guard(window);
    for (const KeyStroke &s : strokes) {
        if (!guard)
            return;
        // An open pop-up takes the keys, as it takes the keyboard's own: its focus widget (the
        // list of an open combo box), else the pop-up itself (a menu).
        QWidget *popup = QApplication::activePopupWidget();
        QWidget *target = popup ? (popup->focusWidget() ? popup->focusWidget() : popup) : QApplication::focusWidget();
        // Without a pop-up, focus in another window of this process does not count: the keys go to
        // this window's own focus widget, else to the window.
        if (!target || (!popup && target->window() != guard))
            target = guard->focusWidget() ? guard->focusWidget() : guard.data();
        QPointer<QWidget> receiver(target);
        // Alt with a key reaches the window's mnemonics ("%s" presses "&Save").
        if (!popup && (s.mods & Qt::AltModifier)
            && qt_sendShortcutOverrideEvent(receiver, 0, s.key, s.mods, s.text, false, 1))
            continue;
        // An Alt stroke for which the call above returned false still arrives as an ordinary press
        // and release.
        QKeyEvent press(QEvent::KeyPress, s.key, s.mods, s.text);
        QCoreApplication::sendEvent(receiver, &press);
        // The press may have deleted its receiver. The release is then left out, and the next
        // stroke looks for a new target.
        if (!receiver)
            continue;
        QKeyEvent release(QEvent::KeyRelease, s.key, s.mods, s.text);
        QCoreApplication::sendEvent(receiver, &release);
    }
}

}  // namespace tallix::desk
