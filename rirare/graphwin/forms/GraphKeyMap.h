#pragma once

#include "rirare/graphwin/forms/MatrixCommand.h"

#include <QList>
#include <Qt>

// The matrix graph's key table: what a key stroke runs, in order, and whether its character goes
// on to the typed zoom.
namespace tallix::rirare {

struct MatrixKeyStep
{
    MatrixCommand command;
    int number = 0;

    bool operator==(const MatrixKeyStep &) const = default;
};

struct MatrixKeyResult
{
    QList<MatrixKeyStep> steps;
    // The key's character is an identifier typed (unless Ctrl or Alt is held).
    bool further = true;
};

class GraphKeyMap
{
public:
    // The steps of a key with the modifiers held; only Shift, Ctrl and Alt count.
    static MatrixKeyResult lookUp(int key, Qt::KeyboardModifiers modifiers);
};

}  // namespace tallix::rirare
