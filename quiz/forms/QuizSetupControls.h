#pragma once

// The controls the set-up dialog and the wizard share: the score options, the end of the quiz
// and the autostart. Each is kept in step with the quiz settings, whether the user or the
// program changes it.

#include "quiz/QuizSettings.h"

#include <array>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace tallix::quiz {

struct ScoreControls
{
    QCheckBox *showScoresCheckBox = nullptr;
    QCheckBox *chkUseWeightings = nullptr;
    std::array<QLineEdit *, 2> txt_addtext{};
    QuizSettings *settings = nullptr;

    // Checks or clears "Show scores" and runs its handling even when it stays as it was.
    void setShowScores(bool on) const;
};

// "Show scores" and "Show weighted scores" on the grid's row, the texts before and after the
// score with their labels on the two rows below.
ScoreControls AddScoreControls(QWidget *frame, QGridLayout *grid, int row, QuizSettings &settings);

struct FinishControls
{
    QGroupBox *frame = nullptr;
    std::array<QRadioButton *, 2> onFinish{};
    QLabel *doOnFinishWarning = nullptr;
    QuizSettings *settings = nullptr;

    // Selects an option and runs its handling even when it was selected.
    void select(int index) const;
};

// "On finishing...": back to the presentation, or on to the next slide (selected).
FinishControls MakeFinishFrame(QWidget *parent, QuizSettings &settings);

struct AutoStartControls
{
    QGroupBox *frame = nullptr;
    QCheckBox *CheckAutoStart = nullptr;
};

// "Autostart": "Show results when slide displayed", checked.
AutoStartControls MakeAutoStartFrame(QWidget *parent, QuizSettings &settings);

}  // namespace tallix::quiz
