#pragma once

#include "platform/ppt/PptErrors.h"

#include <QString>
#include <QVariantList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;

namespace tallix::zazude {

class VoteSelection;
class Zazude;

// What the definition dialog asks of the presentation program and the other windows. Each has a
// working default; tests put in their own.
struct VoteSetupLinks
{
    // The index of the slide selected in the editing window; 0 when unknown.
    std::function<int()> selectedSlideIndex;
    // Runs an add-in macro; its failure (code 0 when it ran).
    std::function<ppt::PptError(const QString &macro, const QVariantList &arguments)> runMacro;
    // Waits, keeping the windows alive, until a slide-show window is up; false after timeoutMs.
    std::function<bool(int timeoutMs)> waitForSlideShow;
    // Takes the picture of the running show for the layout windows.
    std::function<void()> grabSlideShow;
    // The layout-area window over the show, which divides one area among the entries and then
    // opens the chart windows (TemplateDisplay by default); empty: the chart windows open at once.
    std::function<void()> showLayoutArea;
    // Writes the definition to path (the shared file dialog's target); false, with the reason
    // (empty when the user declined to replace a file), when nothing was written.
    std::function<bool(const QString &path, QString &error)> writeDefinition;
};

// How long "&Results display" waits for the slide show it started.
inline constexpr int kSlideShowWaitMs = 15000;

// The reshow definition dialog: the votes to reshow and their filters ("Zazude"), how the reshow
// starts and ends ("Live display"), the historic runs ("Historic Data"); it lays the charts out
// over the show, saves the definition and has the add-in attach it to the current slide.
class VoteSetup : public QWidget
{
    Q_OBJECT

public:
    explicit VoteSetup(Zazude &zazude, QWidget *parent = nullptr);
    ~VoteSetup() override;

    Zazude &zazude() const { return m_zazude; }
    VoteSelection &family() const { return *m_family; }
    VoteSetupLinks &links() { return m_links; }

    // One chart set-up window per entry (one only on one chart or summed), each labelled with
    // its vote and filter groups, shown top-most over the show.
    void LoadDisplayWindows();
    // The layout-area window over the show (the standard showLayoutArea link); its Continue
    // opens the chart windows, closing it without an area brings the dialog back.
    void showLayoutAreaWindow();
    // The annotation of layout window i, as LoadDisplayWindows labels it.
    QString layoutLabel(int index) const;

    // Fills the lists, sets the defaults and centres the dialog over the presentation program.
    void Form_Load();
    // Lists the state's votes (read from a definition) and sets the options from the state.
    void showDefinition();

    QTabWidget *SSTab1() const { return m_tabs; }
    QPushButton *Command1(int index) const { return m_command1[index]; }
    QCheckBox *CheckShowSummed() const { return m_checkShowSummed; }
    QCheckBox *CheckAutoStart() const { return m_checkAutoStart; }
    QRadioButton *onFinish(int index) const { return m_onFinish[index]; }
    QLabel *doOnFinishWarning() const { return m_doOnFinishWarning; }
    QTimer *tmr_MakeMeTop() const { return m_tmrMakeMeTop; }

public slots:
    void SSTab1_Click(int previousTab);
    void CheckAutoStart_Click();
    void onFinish_Click(int index);
    void Command1_Click(int index);
    void tmr_MakeMeTop_Timer();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void save();
    void resultsDisplay();
    bool slideShowError();

    Zazude &m_zazude;
    VoteSetupLinks m_links;
    VoteSelection *m_family = nullptr;
    QTabWidget *m_tabs = nullptr;
    QPushButton *m_command1[3] = {};
    QCheckBox *m_checkShowSummed = nullptr;
    QCheckBox *m_checkAutoStart = nullptr;
    QRadioButton *m_onFinish[2] = {};
    QLabel *m_doOnFinishWarning = nullptr;
    QTimer *m_tmrMakeMeTop = nullptr;
    int m_currentTab = 0;
    bool m_ending = false;
};

// The definition dialog of the program: made on first use (its load runs then).
VoteSetup &voteSetupForm(Zazude &zazude);

}  // namespace tallix::zazude
