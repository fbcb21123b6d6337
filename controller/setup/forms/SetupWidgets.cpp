// The buttons of a Keypad Setup window pressed by their underlined letters.
#include "controller/setup/forms/SetupWidgets.h"

#include <QPushButton>

namespace tallix::controller::setup {

// Turns a letter key into a click on, or focus for, the buttons whose captions mark that letter
// with an ampersand.
bool pressButtonByLetter(QWidget *window, int key)
{
    if (key < Qt::Key_A || key > Qt::Key_Z)
        return false;
    const QString letter = QLatin1Char('&') + QChar(key).toLower();
    QList<QPushButton *> matches;
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        if (b->isVisible() && b->isEnabled() && b->text().toLower().contains(letter))
            matches.append(b);
    }
    if (matches.size() == 1) {
        matches.first()->click();
        return true;
    }
    if (matches.isEmpty())
        return false;
    // With focus on no match indexOf gives -1, so (-1 + 1) % 3 picks button 0; from the last, (2 +
    // 1) % 3 wraps to 0 as well.
    const qsizetype at = matches.indexOf(qobject_cast<QPushButton *>(window->focusWidget()));
    matches.at((at + 1) % matches.size())->setFocus(Qt::ShortcutFocusReason);
    return true;
}

}  // namespace tallix::controller::setup
