#pragma once

#include "rirare/designer/forms/DesignerForms.h"
#include "rirare/designer/forms/DesignerMenus.h"
#include "rirare/designer/forms/DesignerPointer.h"
#include "rirare/designer/forms/DesignerScreen.h"
#include "rirare/designer/forms/DesignerToolBar.h"

#include <QWidget>

#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTimer;

namespace tallix::rirare {

// The designer of an assessment's voting screen, laid over the slide show: in Full Screen the
// screen as the participants see it, in Normal View with the menu bar, the tool bar and the
// outlines of its elements. Every change goes into the assessment's design in the process.
class Criteria_Master : public QWidget, private DesignerScreenHost, private DesignerPointerHost
{
    Q_OBJECT
public:
    Criteria_Master(Workshop &workshop, DesignerState &state, std::shared_ptr<DesignerHost> host, QWidget *parent = nullptr);
    ~Criteria_Master() override;

    // Opens the window on assessment n (1 to 9), or switches to it.
    void AssessmentActivate(int n);
    // Switches from the designer's own assessment menu.
    void changeAssessment(int n);
    // "Return to list": the texts into the store, the list back, the window gone.
    void Command3_Click();

    bool isNormalView() const;
    // Switches view; user: the switch the user asks for (buttons and cover change with it).
    void ShowHideMenuBars(bool user);
    bool startingUp() const { return m_state.startingUp; }
    // Closed and on its way out: the next opening makes a new window.
    bool closing() const { return m_closing; }

    // Commands.
    void cmd_resetLayout_Click();
    void Cmd_image_Click(int index);
    void Criteria_MasterPrint_Click();
    void c1CopyToClipboard_Click();
    void Combo_VoteType_Click();
    void Combo_GraphType_Click();
    void chk_showtext_Click(int index);
    void ChartMenuBarColour_Click(int index) { m_menus->ChartMenuBarColour_Click(index); }
    void ChartMenuFontColour_Click(int index) { m_menus->ChartMenuFontColour_Click(index); }
    void ChartMenuFontShadow_Click() { m_menus->ChartMenuFontShadow_Click(); }
    void ChartMenuFontSize_Click() { m_menus->ChartMenuFontSize_Click(); }
    void ChartMenuSendToBack_Click() { m_menus->ChartMenuSendToBack_Click(); }
    void mnuMessageColour_Click() { m_menus->mnuMessageColour_Click(); }
    void mnu_AverageScoreIndicatorPos_Click(int index) { m_menus->mnu_AverageScoreIndicatorPos_Click(index); }
    void opt_scale_Click(int index);
    void tmr_PopToolBar_Timer() { m_toolBar->slide(); }
    void cmd_MoreButtons_Click() { m_toolBar->toggleMore(); }
    void mnu_ToolBar_Click();
    // An entry of the assessment menu: "A2: " and the name, the digit its key.
    static QString assessmentMenuText(int k, const QString &name) { return DesignerMenus::assessmentMenuText(k, name); }
    // Edits a text of the screen (title, prompt or scale point) through an input box.
    void editText(QLabel *label) override;
    // In Normal View the indicator sample shows below the menu and tool bars.
    void keepIndicatorInSight();

    DesignerScreen &elements() { return *m_screen; }
    DesignerPointer &pointer() { return *m_pointer; }
    QWidget *canvas() const { return m_canvas; }

    // Controls, by their names.
    QMenuBar *menuBar = nullptr;
    QFrame *Frame_Font_Properties = nullptr;
    QComboBox *Combo_VoteType = nullptr;
    QComboBox *Combo_GraphType = nullptr;
    std::array<QCheckBox *, 2> chk_showtext{};
    QCheckBox *chk_GraphAxis = nullptr;
    QCheckBox *chk_GraphOutline = nullptr;
    std::array<QPushButton *, 2> Cmd_image{};
    QPushButton *cmd_resetLayout = nullptr;
    QPushButton *cmd_SaveLayout = nullptr;
    QCheckBox *chk_SnapToGrid = nullptr;
    std::array<QRadioButton *, 2> opt_GridSize{};
    QCheckBox *chk_LockCriteriaLabels = nullptr;
    QFrame *fra_SnapToGrid = nullptr;
    std::array<QPushButton *, 2> cmd_ScrollRisks{};
    QPushButton *cmd_Preview = nullptr;
    QPushButton *cmd_MoreButtons = nullptr;
    QGroupBox *Frame_NumCriteria = nullptr;
    std::array<QRadioButton *, 9> opt_scale{};
    QGroupBox *Frame_PCAScale = nullptr;
    std::array<QLineEdit *, 9> Txt_PCA{};
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command6 = nullptr;
    QPushButton *Command3 = nullptr;
    QAction *mnu_ToolBar = nullptr;
    QAction *mnu_FullScreen = nullptr;
    QAction *ChartMenuFontShadow = nullptr;
    QMenu *popupChartMenu = nullptr;
    QMenu *mnu_CriteriaMenu = nullptr;
    QMenu *mnuMessageColourPopUp = nullptr;
    QMenu *Criteria_MasterPopupMenu = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *tmr_PopToolBar = nullptr;

signals:
    // The balance boxes were filled from the shown design (their texts may not have changed).
    void balanceBoxesFilled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // What the designed screen and the pointer ask of the window.
    bool normalView() const override;
    QSize areaTwips() const override;
    qsizetype shownItem() const override;
    void elementMade(QWidget *element) override;
    void placeBalanceGrid() override;
    void scaleChanged() override;
    QWidget *toolBarWidget() const override;
    void popToolBar() override;
    void chartMenu(QPoint at) override;
    void scaleMenu(QPoint at) override;
    void textMenu(QPoint at) override;
    void indicatorMenu(QPoint at) override;
    void takeFocus() override;
    int barBase() const override;

    // Work in Full Screen places: switches there and back when in Normal View.
    class FullScreenWork;

    void buildFrames();
    void buildButtons();
    void Form_Load();
    void Timer1_Timer();
    void Timer2_Timer();
    void PositionButtons();
    void placeOverShow();
    void cover(bool shown);
    void refreshCanvasBackground();
    void fillVoteTypes();
    void applyVoteModeControls();
    void fillBalanceGrid();
    void showScaleFrames();
    void showPicture();
    bool handleKey(QKeyEvent *event);
    void selectGraphType(int value);
    void watchElements();

    Workshop &m_workshop;
    DesignerState &m_state;
    std::shared_ptr<DesignerHost> m_host;  // shared by the windows the opener makes
    QWidget *m_canvas = nullptr;
    std::unique_ptr<DesignerScreen> m_screen;
    std::unique_ptr<DesignerPointer> m_pointer;
    std::unique_ptr<DesignerMenus> m_menus;
    std::unique_ptr<DesignerToolBar> m_toolBar;
    QString m_keptCaption;
    bool m_screenWired = false;  // the screen's elements and passes reach the window
    bool m_loaded = false;
    bool m_closing = false;
};

}  // namespace tallix::rirare
