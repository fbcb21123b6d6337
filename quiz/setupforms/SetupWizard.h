#pragma once

// The frame both quiz wizards share: "Add Questions" first, their own pages, then "Options" with
// its display and slide pages; Previous, Next, Start Again and Cancel with "Save and Go" below;
// the results slide inserted after the current slide for the layout, and the one way out.

#include "platform/ppt/PptApplication.h"
#include "quiz/setupforms/SetupSteps.h"
#include "quiz/setupforms/SetupWindow.h"

#include <array>
#include <memory>

class QTabWidget;

namespace tallix::setupforms {

// What tells the wizards apart in the shared frame.
struct WizardLook
{
    QString objectName;  // "QuizWizard", "TeamWizard"
    QString title;  // the window's
    QString notSetText;  // the red note while the display is not set
    bool titleLabelAbove = false;  // the slide title's label above its box (else beside it)
    bool autoStartFirst = false;  // "Autostart" above "On finishing..." on the slide page
    QString errorTitle = QStringLiteral("Quiz Unexpected Error");  // of the presentation program's errors
    bool placesBelowOne = false;  // the number box keeps a 0
};

class SetupWizard : public SetupWindow
{
    Q_OBJECT
public:
    enum Main { SaveAndGo = 0, Cancel = 1, Next = 2, Previous = 3, StartAgain = 4 };

    ~SetupWizard() override;

    // False when the program has ended (no list of voting slides).
    virtual bool Form_Load() = 0;
    // Hides the wizard, tells the controller "EndWizard" once the presentation is back and ends
    // the program staying on the slide. Once.
    void Form_Unload();
    void CheckFinished();
    void addName();
    void removeName();

    // Whether the layout editor has been opened for the present number of places.
    bool DisplaySet = false;
    // The inserted results slide's index when it was inserted; 0 while there is none.
    int ResultsSlideIndex = 0;

    QTabWidget *SSTab_Master() const { return m_master; }
    QTabWidget *SSTab_display() const { return m_display; }
    QPushButton *cmd_main(int i) const { return m_main.at(i); }
    QListWidget *lst_AvailVotes() const { return m_votes->lst_AvailVotes; }
    QListWidget *lst_VotesIn() const { return m_votes->lst_VotesIn; }
    QPushButton *cmd_Add() const { return m_votes->cmd_Add; }
    QPushButton *cmd_remove() const { return m_votes->cmd_remove; }
    QPushButton *cmd_addall() const { return m_votes->cmd_addall; }
    QPushButton *cmd_removeall() const { return m_votes->cmd_removeall; }
    QLineEdit *txt_numkeypads() const { return m_places; }
    QLineEdit *txt_slidetitle() const { return m_slideTitle; }
    QLabel *lbl_resultset(int i) const { return m_resultSet.at(i); }
    QPushButton *cmd_setdisplay() const { return m_setDisplay; }
    // The results slide, kept as the presentation program's object.
    const ppt::Slide &resultsSlide() const { return m_resultsSlide; }

    // The WIZARD mode: the wizard loaded and shown over the presentation.
    static void Open(SetupWizard *wizard, ProgramShell &program);

public slots:
    void cmd_main_Click(int index);
    void cmd_Add_Click();
    void cmd_remove_Click();
    void cmd_addall_Click();
    void cmd_removeall_Click();
    virtual void cmd_setdisplay_Click() = 0;

protected:
    SetupWizard(ProgramShell &program, ppt::Application app, WizardLook look, QWidget *parent);

    // After the wizard's own pages: "Options" with the display page (which holds
    // displaySettings()) and the slide page, the buttons, and the window fitted to design.
    void finishPages(QWidget *displayPage, const QString &displayTabName, qint16 &onFinish, bool &autoStart, QSize design);
    // A button that is never the default.
    static QPushButton *button(const QString &name, const QString &text, QWidget *parent);
    // "Display Settings": the slide title, the notes whether the display is set, "Set display".
    QGroupBox *displaySettings() const { return m_settingsFrame; }
    // The number of places shown: kept to digits as typed, watched by the event filter.
    void setPlacesBox(QLineEdit *box);

    void refreshDisplayLabels();
    void masterTabChanged(int index);
    void displayTabChanged(int index);
    // The options pages are entered.
    virtual void enteringOptions() {}
    virtual void startAgain() = 0;
    virtual void saveAndGo() = 0;
    // "Set display": the shows ended and the results slide inserted once. False when it could
    // not be (told; the wizard's end).
    bool prepareResultsSlide();
    // What the save came to: cancelled, the wizard again; saved, the end.
    void saved(SetupSaved outcome);
    void cancel();

    void closeEvent(QCloseEvent *event) override;

    const WizardLook m_look;
    ppt::Application m_app;
    ppt::Slide m_resultsSlide;
    QTabWidget *m_master;
    QTabWidget *m_display = nullptr;
    std::array<QPushButton *, 5> m_main{};
    std::unique_ptr<WizardVotes> m_votes;
    QLineEdit *m_places = nullptr;
    QGroupBox *m_settingsFrame;
    QLineEdit *m_slideTitle;
    std::array<QLabel *, 2> m_resultSet{};
    QPushButton *m_setDisplay;
    bool m_unloaded = false;
};

}  // namespace tallix::setupforms
