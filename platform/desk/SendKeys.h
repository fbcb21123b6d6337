#pragma once

#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace tallix::desk {

// One key press and release.
struct KeyStroke
{
    int key = 0;  // Qt::Key
    Qt::KeyboardModifiers mods;
    QString text;  // what the key types; empty for keys that type nothing

    bool operator==(const KeyStroke &) const = default;
};

// Reads SendKeys notation: characters type themselves; "~" is Enter; "+", "^" and "%" hold Shift,
// Control and Alt for the next key or a "(group)"; "{NAME}" names a key ({ENTER}, {ESC}, {F5},
// {TAB}, {PGDN}, ...) or a character that is otherwise special ({+}, {~}, {{}, {}}); "{X n}"
// repeats it n times. Nothing for a text that is not well formed.
std::optional<QList<KeyStroke>> parseSendKeys(const QString &keys);

// Delivers the strokes to the focus widget of window (the window itself when none has focus).
void deliverKeys(QWidget *window, const QList<KeyStroke> &strokes);

}  // namespace tallix::desk
