#pragma once

#include "platform/ppt/PptApplication.h"
#include "zazude/forms/SlideBuilder.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace tallix::zazude {

class Zazude;
class VoteSelection;
class TemplateDisplay;

// What writing the reshow definition gave.
enum class DefinitionWrite { Written, Declined, Failed };

// The reshow wizard: four steps (votes, subgroups, historic runs, layout), then Go saves the
// reshow definition, finishes the reshow slide, attaches its trigger and ends the program.
class Wizard : public QDialog
{
    Q_OBJECT

public:
    // Writes the definition to a path (the presentation folder and a bare name); a failure's text
    // goes to error.
    using DefinitionWriter = std::function<DefinitionWrite(Zazude &, const QString &path, QString &error)>;

    Wizard(Zazude &zazude, ppt::Application app);
    ~Wizard() override;

    // The load: the family's lists filled from the presentation folder, step 1 shown. False when
    // there is no vote to reshow (the wizard has then been unloaded).
    bool Form_Load();

    // Re-evaluates readiness and restyles Go.
    void Check_Finished();
    bool isReady() const;

    // ---- handlers ----
    void SSTab1_Click(int step);
    void cmd_Next_Click();
    void cmd_Previous_Click();
    void cmd_finished_Click();
    void cmd_Cancel_Click();
    void cmd_layout_Click(int index);
    void zazudeVotList_2_Click();
    void tmr_MakeMeTop_Timer();

    // ---- layouts and the slide ----
    void AutoLayout();
    void ManualLayout();
    // Asks for the name, writes the definition, labels the slide, attaches the trigger, unloads.
    void DoSlideSetup();
    // Replaces the chart labels (ends a layout show first and resumes it after).
    bool UpdateSlideLabels();
    // Hides the wizard, writes wizardfinished.txt, sends EndWizard, releases the presentation
    // program and ends the program. Runs once.
    void Form_Unload();

    // The layout windows' way back: the chart slots are set, the wizard shown and raised.
    void layoutWindowsClosed();

    SlideBuilder &builder() { return m_builder; }
    VoteSelection *family() const { return m_family.get(); }
    Zazude &zazude() const { return m_zazude; }
    void setDefinitionWriter(DefinitionWriter writer) { m_writer = std::move(writer); }
    // How long ManualLayout waits for the slide-show window.
    void setShowWaitMs(int ms) { m_showWaitMs = ms; }

    // ---- the controls ----
    QTabWidget *SSTab1() const { return m_tabs; }
    QPushButton *cmd_Previous() const { return m_previous; }
    QPushButton *cmd_Next() const { return m_next; }
    QPushButton *cmd_cancel() const { return m_cancel; }
    QPushButton *cmd_finished() const { return m_finished; }
    QListWidget *zazudeVotList_2() const { return m_votList2; }
    QGroupBox *Frame3() const { return m_frame3; }
    QPushButton *cmd_layout(int index) const { return m_layout[index]; }
    QCheckBox *CheckLabelGraphs() const { return m_labelGraphs; }
    QCheckBox *CheckAutoStart() const { return m_autoStart; }
    QTimer *tmr_MakeMeTop() const { return m_makeMeTop; }
    TemplateDisplay *templateDisplay() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void setLayoutFlag(bool set);
    bool historicStepAvailable() const;
    void showError(const QString &module);
    // The slide-show window up (or the time-out passed); false when it did not come.
    bool waitForShowWindow();
    void showTemplate();
    void onTemplateContinued();

    Zazude &m_zazude;
    ppt::Application m_app;
    SlideBuilder m_builder;
    std::unique_ptr<VoteSelection> m_family;
    DefinitionWriter m_writer;
    QPointer<TemplateDisplay> m_template;
    int m_showWaitMs = 10000;
    bool m_unloaded = false;

    QTabWidget *m_tabs = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_finished = nullptr;
    QListWidget *m_votList2 = nullptr;
    QGroupBox *m_frame3 = nullptr;
    QPushButton *m_layout[2] = {};
    QCheckBox *m_labelGraphs = nullptr;
    QCheckBox *m_autoStart = nullptr;
    QTimer *m_makeMeTop = nullptr;
    QPlainTextEdit *m_help[3] = {};
};

// The default writer: the reshow definition writer of the formats library.
DefinitionWrite WriteWizardDefinition(Zazude &zazude, const QString &path, QString &error);

}  // namespace tallix::zazude
