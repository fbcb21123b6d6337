#pragma once

// The controls the set-up dialogs and wizards of both quizzes share: the score options, the
// end of the quiz and the autostart. Each is kept in step with the set-up fields it is given,
// whether the user or the program changes it.

#include <QString>

#include <array>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace tallix::setupforms {

// The set-up fields the score controls edit.
struct ScoreFields
{
    qint16 *showScores = nullptr;
    qint16 *useWeightings = nullptr;
    std::array<QString *, 2> textToAdd{};  // before and after each score
};

struct ScoreCaptions
{
    QString showScores = QStringLiteral("Show scores");
    std::array<QString, 2> textToAdd{QStringLiteral("Add text before score"), QStringLiteral("Add text after score")};
};

struct ScoreControls
{
    QCheckBox *showScoresCheckBox = nullptr;
    QCheckBox *chkUseWeightings = nullptr;
    std::array<QLineEdit *, 2> txt_addtext{};
    ScoreFields fields;

    // Checks or clears "Show scores" and runs its handling even when it stays as it was.
    void setShowScores(bool on) const;
};

// "Show scores" and "Show weighted scores" on the grid's row, the texts before and after the
// score with their labels on the two rows below.
ScoreControls AddScoreControls(
    QWidget *frame, QGridLayout *grid, int row, const ScoreFields &fields, const ScoreCaptions &captions = {});

struct FinishControls
{
    QGroupBox *frame = nullptr;
    std::array<QRadioButton *, 2> onFinish{};
    QLabel *doOnFinishWarning = nullptr;
    qint16 *field = nullptr;

    // Selects an option and runs its handling even when it was selected.
    void select(int index) const;
};

// "On finishing...": back to the presentation, or on to the next slide (selected).
FinishControls MakeFinishFrame(QWidget *parent, qint16 &onFinish);

struct AutoStartControls
{
    QGroupBox *frame = nullptr;
    QCheckBox *CheckAutoStart = nullptr;
};

// "Autostart": "Show results when slide displayed", checked.
AutoStartControls MakeAutoStartFrame(QWidget *parent, bool &autoStart);

}  // namespace tallix::setupforms
