#pragma once

// The controls the set-up dialogs and wizards of both quizzes share: the score options, the
// end of the quiz and the autostart. Each is kept in step with the set-up fields it is given,
// whether the user or the program changes it.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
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

// Sizes a set-up window to its design size, grown to what its layout needs in the font in use:
// wrapped texts get the lines they take at the window's width (a shown-later warning included),
// within the screen's available area.
void FitSetupWindow(QWidget *window, QSize design);

// "Display the top [box] <after>" across the grid's first row: the number box (centred, two
// digits at the most) named name, holding text.
QLineEdit *AddPlacesRow(QWidget *frame, QGridLayout *grid, const QString &name, const QString &text, const QString &after);

// A frame of option buttons named name_0, name_1, ... with the texts; selecting button i sets
// field to i. Laid out in a row or a column.
struct OptionFrame
{
    QGroupBox *frame = nullptr;
    QList<QRadioButton *> options;
};
OptionFrame MakeOptionFrame(
    QWidget *parent, const QString &title, const QString &name, const QStringList &texts, qint16 &field, bool row);

// The "Add Questions" page of both wizards: "Votes available" (sorted) and "Votes in quiz", with
// "Add" and "Remove" (enabled by a click in their list, pressed by a double click), "Add All" and
// "Remove All". changed runs after every move (the wizard's readiness).
class WizardVotes
{
public:
    WizardVotes(QWidget *page, std::function<void()> changed);

    // The focused available vote goes to the end of the quiz.
    void addName();
    // The selected quiz vote goes back; the entry now at its place is selected.
    void removeName();
    void cmd_Add_Click();
    void cmd_remove_Click();
    void cmd_addall_Click();
    void cmd_removeall_Click();
    QStringList votesInQuiz() const;

    QListWidget *lst_AvailVotes = nullptr;
    QListWidget *lst_VotesIn = nullptr;
    QPushButton *cmd_Add = nullptr;
    QPushButton *cmd_remove = nullptr;
    QPushButton *cmd_addall = nullptr;
    QPushButton *cmd_removeall = nullptr;

private:
    std::function<void()> m_changed;
};

}  // namespace tallix::setupforms
