#pragma once

#include "rirare/setup/WizardRules.h"
#include "rirare/store/RirareProcess.h"

#include <QString>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace tallix::rirare {

class WizardPageHost;

// The wizard's "Assessments" page: nine tabs of assessment text and scale, a scalar or balance
// type with the balance grid and picture, and the assessment templates loaded and saved.
class WizardAssessmentsPage
{
public:
    explicit WizardAssessmentsPage(WizardPageHost &host);

    // The assessment templates of the tab on show.
    void cmd_loadasstemplate_Click();
    void Cmd_SaveAsstemplate_Click();
    // The balance picture of the tab on show.
    void cmd_pcaImage_Click();

    QTabWidget *SSTab_Assessments = nullptr;
    std::array<QCheckBox *, 9> chk_useassessment{};
    std::array<QLineEdit *, 9> txt_assessment{};
    std::array<QToolButton *, 9> lbl_asstext{};
    std::array<QToolButton *, 9> lbl_scaletext{};
    QToolButton *lbl_scaletextPCA = nullptr;
    std::array<QGroupBox *, 9> frame_assessment{};
    std::array<QLineEdit *, 90> txt_answer{};  // tab k, point p (1..10) at 10k + p - 1
    QGroupBox *Frame_AssType = nullptr;
    QRadioButton *Opt_AssScalar = nullptr;
    QRadioButton *Opt_AssBalance = nullptr;
    QGroupBox *Frame_PCAScale = nullptr;
    std::array<QRadioButton *, 3> opt_pca{};
    std::array<QLineEdit *, 9> Txt_PCA{};
    QGroupBox *frame_pcaImage = nullptr;
    QLineEdit *txt_pcaImage = nullptr;
    QPushButton *cmd_pcaImage = nullptr;
    QLabel *img_pcaImage = nullptr;
    QCheckBox *opt_abstain = nullptr;
    QToolButton *loadAssessmentButton = nullptr;
    QToolButton *saveAssessmentButton = nullptr;

protected:
    QWidget *buildAssessmentsPage();
    // A change of assessment tab: the tab left is stored and checked first.
    void assessmentTabChanged(int shown);
    // Stores the tab's controls into the process; false when a used assessment is not valid
    // (reported when report is set).
    bool storeAndCheck(int tab, bool report);
    void fillAssessment(int tab);
    // The assessment texts of the process in the nine tabs.
    void showAssessmentNames();
    // No points typed, every scale frame shown.
    void clearAssessments();
    // The balance type is offered while the run goes by item list.
    void allowBalance();
    std::array<AssessmentDraft, 9> drafts() const;

private:
    void showTypeFrames(int tab);
    void assessmentTypeClicked(int type);
    void balanceRowsClicked(int rows);
    void balanceCellEdited(int cell);
    void showPicture(const QString &stored);
    QString pictureFolderFile(const QString &stored) const;

    WizardPageHost &m_host;
    RirareProcess &m_process;
    int m_assessmentTab = 0;
    bool m_wmfNoticeShown = false;
};

}  // namespace tallix::rirare
