#pragma once

// The keypads' grid of the OrbitKey advanced settings: one cell per keypad of the range a
// keypad operation runs over, coloured as the keypads answer (green), fail (red) or report
// their batteries, with its reset and collapse buttons and progress bar.

#include "controller/drivers/forms/OrbitSetupRules.h"
#include "controller/drivers/forms/WidgetFormControls.h"

#include <QGroupBox>

class QProgressBar;
class QPushButton;
class QTableWidget;

namespace tallix::controller::drivers {

class OrbitKeypadsPanel : public QGroupBox
{
    Q_OBJECT
public:
    OrbitKeypadsPanel(WidgetFormControls &controls, QWidget *parent);

    const KeypadGridLayout &layout() const { return m_layout; }
    // The grid laid out for keypads low to high; the green cells of keypads still in the range
    // stay green unless `resetColours`.
    void rebuild(qint32 low, qint32 high, bool resetColours);
    // A keypad of the range answered: its cell goes green (made current).
    void responded(qint32 keypad);
    // The keypad's cell made current and coloured.
    void markKeypad(qint32 keypad, qint32 colour);
    // Every keypad that neither answered nor was marked orange goes red.
    void markFailed();
    // Every cell back to the button face.
    void clearColours();
    // The Windows colour of a keypad's cell (button face when it has none).
    qint32 keypadColour(qint32 keypad) const;

    QTableWidget *FlexGrid = nullptr;
    QPushButton *cmd_ResetGrid = nullptr;
    QPushButton *cmd_CollapseHeight = nullptr;
    QProgressBar *prg_KeypadsResponded = nullptr;

private:
    void setCellColour(int column, int row, qint32 colour);
    qint32 cellColour(int column, int row) const;

    KeypadGridLayout m_layout;
};

}  // namespace tallix::controller::drivers
