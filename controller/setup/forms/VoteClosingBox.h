#pragma once

// The vote-closing and pop-up options of Keypad Setup: close by hand or at a percentage voted,
// the pop-up of the keypads yet to vote, and whether the allocated keypads are the active ones.

#include "controller/ControllerState.h"
#include "controller/setup/SetupSave.h"

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

namespace tallix::controller::setup {

// The box's controls, by the names the dialog gives them.
struct VoteClosingControls
{
    QSlider *sldPercentVote = nullptr;
    QRadioButton *optCloseVoting[2] = {};
    QLabel *Label1[3] = {};
    QGroupBox *Frame2 = nullptr;
    QCheckBox *chkPopUpDisplay = nullptr;
    QLineEdit *txtPopUpMin = nullptr;
    QLineEdit *txtPopUpToShow = nullptr;
    QCheckBox *chkScrollingDisplay = nullptr;
    // Shown while a saved distribution keeps its allocated keypads the active ones; unticked
    // and saved, every configured keypad votes again.
    QCheckBox *chkAllocatedActive = nullptr;
};

class VoteClosingBox
    : public QGroupBox
    , public VoteClosingControls
{
    Q_OBJECT
public:
    explicit VoteClosingBox(QWidget *parent = nullptr);

    // The saved options shown.
    void showSaved(const PortSettings &saved);
    // Empty values take their defaults: 100%, no pop-up, `howMany` keypads shown.
    void completeDefaults(qint16 howMany);
    // Closing by hand (0) or at the percentage (1): the slider counts only for the percentage.
    void chooseCloseVoting(int index);
    void enablePercent(bool enabled);
    void showPercent();
    // The pop-up ticked: its number starts from the number shown; unticked it is 0.
    void popUpClicked();
    // A scrolling display shows at least five keypads.
    void scrollingClicked();
    SaveControls saveControls() const;
};

}  // namespace tallix::controller::setup
