#pragma once

#include "rirare/setup/WizardRules.h"
#include "rirare/setup/forms/WizardAssessmentsPage.h"
#include "rirare/setup/forms/WizardListPage.h"
#include "rirare/setup/forms/WizardOptionsPage.h"
#include "rirare/setup/forms/WizardPageHost.h"
#include "rirare/setup/forms/WizardTemplatePage.h"

#include <QWidget>

class QPushButton;
class QTabWidget;

namespace tallix::rirare {

// Moves a window (its frame, or room for one while the window manager has not framed it yet)
// inside the available area of its screen; a window taller or wider than the area keeps its top
// or left edge there.
void keepWholeOnScreen(QWidget *window);

// The process wizard: template, list, up to nine assessments and the run options of a new
// process, saved once at the finish; every way out ends the program. Each page is its own class;
// the wizard leads from page to page and decides when the process is ready.
class Wizard : public QWidget,
               public WizardPageHost,
               public WizardTemplatePage,
               public WizardListPage,
               public WizardAssessmentsPage,
               public WizardOptionsPage
{
    Q_OBJECT
public:
    Wizard(RirareProcess &process, WizardContext context, QWidget *parent = nullptr);

    void CheckButtonStatus() override;
    void clearGo();
    void Cmd_Clear_Click();
    void cmd_finished_Click();
    void cmd_next_Click();
    void cmd_previous_Click();
    void lst_templates_Click();

    bool ended() const { return m_ended; }

    QTabWidget *SSTab1 = nullptr;
    QPushButton *cmd_previous = nullptr;
    QPushButton *cmd_next = nullptr;
    QPushButton *Cmd_Clear = nullptr;
    QPushButton *cmd_cancel = nullptr;
    QPushButton *cmd_finished = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *wizardWindow() override { return this; }
    int currentPage() const override;
    void runOrderChanged() override { allowBalance(); }
    void pageChanged(int page);
    void firstPage();
    void endWizard();
    std::array<QString, 9> assessmentTexts() const;

    bool m_ended = false;
    int m_page = 0;
};

}  // namespace tallix::rirare
