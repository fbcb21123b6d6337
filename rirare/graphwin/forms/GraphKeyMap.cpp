/*
 * Translates a key stroke into an ordered list of commands and runs none of them. The tests are
 * read from top to bottom: one that ends in stop() closes the table and keeps the character from
 * the typed zoom, while one that uses add() lets the later tests append to the same list. Moving a
 * test can therefore change both the steps and their order.
 */
#include "rirare/graphwin/forms/GraphKeyMap.h"

#include "rirare/graphwin/forms/GraphWinLogic.h"

namespace tallix::rirare {

MatrixKeyResult GraphKeyMap::lookUp(int key, Qt::KeyboardModifiers modifiers)
{
    using C = MatrixCommand;
    // Other modifiers are masked out so that the comparisons for equality hold: Ctrl with 8 on the
    // keypad also carries Qt's keypad modifier and still counts as Ctrl only.
    const Qt::KeyboardModifiers held
        = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrlOnly = held == Qt::ControlModifier;
    const bool altOnly = held == Qt::AltModifier;
    const bool alt = held & Qt::AltModifier;
    const bool shift = held & Qt::ShiftModifier;
    MatrixKeyResult result;
    QList<MatrixKeyStep> &steps = result.steps;
    const auto add = [&steps](std::initializer_list<MatrixCommand> commands) {
        for (MatrixCommand command : commands)
            steps.append(MatrixKeyStep{command});
    };
    const auto stop = [&](std::initializer_list<MatrixCommand> commands) {
        add(commands);
        result.further = false;
        return result;
    };
    if (key == Qt::Key_F3)
        return stop({C::Diversity});
    if (key == Qt::Key_L && ctrlOnly)
        add({C::CircleLegend});
    if ((key == Qt::Key_A || key == Qt::Key_8 || key == Qt::Key_Asterisk) && ctrlOnly)
        add({C::ShowAllFromKey, C::KeyHandled});
    if (key == Qt::Key_N && ctrlOnly)
        return stop({C::ShortNames, C::KeyHandled});
    if (key == Qt::Key_N && altOnly)
        return stop({C::VoteNewItemsLater});
    if (key == Qt::Key_Insert)
        return stop({C::InsertFromKey});
    if (key == Qt::Key_Space || key == Qt::Key_Escape)
        return stop({C::KeyHandled, C::BackOrClose});
    // Shift+F10 goes on to the Shift block below, which appends a second KeyHandled.
    if ((key == Qt::Key_F10 && held == Qt::ShiftModifier) || key == Qt::Key_Meta || key == Qt::Key_Menu)
        add({C::CategoryMenu, C::KeyHandled});
    if (key == Qt::Key_F7)
        add({C::SpellCheck, C::KeyHandled});
    if (alt) {
        if (key == Qt::Key_L)
            add({C::ListButton});
        else if (key == Qt::Key_I)
            add({C::InfoButton});
        else if (key == Qt::Key_Up)
            add({C::ShowButtons});
        else if (key == Qt::Key_Down)
            add({C::HideButtons});
        else if (key == Qt::Key_U)
            add({C::SubgroupFilter});
        else if (key == Qt::Key_D)
            add({C::DemographicsOn});
        else if (key == Qt::Key_C && altOnly)
            add({C::Close});  // the access key of Close, when the window's shortcuts did not take it
        // Added for every Alt stroke that gets this far, whether or not a key above matched.
        add({C::KeyHandled});
    }
    if (shift) {
        // The digit travels as the step's number; a negative result means the key is no digit.
        if (const int digit = shiftedDigit(key); digit >= 0)
            steps.append(MatrixKeyStep{C::IdentifierSuffix, digit});
        add({C::KeyHandled});
    }
    return result;
}

}  // namespace tallix::rirare
