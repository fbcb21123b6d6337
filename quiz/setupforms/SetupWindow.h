#pragma once

// The windows of both quizzes' set-up: what every one of them holds (the score options, the end
// of the quiz, the autostart, the program it belongs to), and the set-up dialog's frame.

#include "quiz/setupforms/SetupControls.h"

#include <QWidget>

class QLabel;
class QLayout;
class QTabWidget;

namespace tallix::setupforms {

class ProgramShell;

class SetupWindow : public QWidget
{
    Q_OBJECT
public:
    ~SetupWindow() override;

    QCheckBox *showScoresCheckBox() const { return m_scores.showScoresCheckBox; }
    QCheckBox *chkUseWeightings() const { return m_scores.chkUseWeightings; }
    QLineEdit *txt_addtext(int i) const { return m_scores.txt_addtext.at(i); }
    QRadioButton *onFinish(int i) const { return m_finish.onFinish.at(i); }
    QLabel *doOnFinishWarning() const { return m_finish.doOnFinishWarning; }
    QCheckBox *CheckAutoStart() const { return m_autoStart.CheckAutoStart; }

protected:
    SetupWindow(ProgramShell &program, Qt::WindowFlags flags, QWidget *parent);

    ProgramShell &m_program;
    ScoreControls m_scores;
    FinishControls m_finish;
    AutoStartControls m_autoStart;
};

// The set-up dialog: the set-up file's name over its tabs, its buttons below; no close box (its
// buttons are the ways out).
class SetupDialog : public SetupWindow
{
    Q_OBJECT
public:
    ~SetupDialog() override;

    QLabel *lblTitle() const { return m_lblTitle; }
    QLabel *lblQuizName() const { return m_lblQuizName; }
    QTabWidget *SSTab1() const { return m_tabs; }

protected:
    // nameCaption: the label before the set-up file's name.
    SetupDialog(ProgramShell &program, const QString &objectName, const QString &title, const QString &nameCaption,
        QWidget *parent);

    // The name over the tabs over the buttons, the window fitted to design.
    void layOut(QLayout *buttons, QSize design);
    // The set-up file's name when it ends in extension; else neither label shows.
    void showFileName(const QString &file, const QString &extension);
    // The dialog's end: the program ends staying on the slide.
    void leave();
    // Cancel: the clipboard let go, then the end.
    void cancel();

    void closeEvent(QCloseEvent *event) override;

    QLabel *m_lblTitle;
    QLabel *m_lblQuizName;
    QTabWidget *m_tabs;
    bool m_ending = false;
};

}  // namespace tallix::setupforms
