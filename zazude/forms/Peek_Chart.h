#pragma once

#include "zazude/forms/VoteSelection.h"
#include "zazude/forms/ZazudeModes.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QCloseEvent;
class QLabel;
class QPushButton;

namespace tallix::ppt {
class Application;
class Presentation;
}  // namespace tallix::ppt

namespace tallix::zazude {

class Zazude;

// The chooser's selection family: the quick reshow's own Add All and Remove.
class PeekSelection : public VoteSelection
{
    Q_OBJECT
public:
    PeekSelection(Zazude &zazude, QWidget &form, VoteSelectionOptions options);

    void cmd_Add_Click(int index = 0) override;
    void cmd_AddAll_Click(int index = 0) override;
    void cmd_Remove_Click(int index = 0) override;
};

// The quick reshow chooser: during a show the presenter picks up to nine earlier votes of the
// presentation, each optionally filtered by subgroups, and Go shows them at once, on the vote's
// own slide (one unfiltered vote) or on a slide appended for them.
class Peek_Chart : public QWidget
{
    Q_OBJECT

public:
    explicit Peek_Chart(Zazude &zazude, QWidget *parent = nullptr);
    ~Peek_Chart() override;

    // The marker, the votes of the presentation's trigger shapes and the folder's subgroups.
    // False when the program was ended (no presentation, no vote).
    bool Form_Load();

    void cmd_Cancel_Click();
    // "&Go".
    void cmd_Done_Click();
    // Reshows the first listed vote on that slide of the running show; false when nothing could
    // be shown.
    bool DoSlideZazude(int slideIndex);
    // Finds the first listed vote's voting slide and reshows the vote there; false when none.
    bool ZazudeEarlierSlide();

    PeekSelection &family() const { return *m_family; }
    QCheckBox *CheckLabelGraphs() const { return m_checkLabelGraphs; }
    QCheckBox *CheckShowSummed() const { return m_checkShowSummed; }
    QPushButton *cmd_Cancel() const { return m_cmdCancel; }
    QPushButton *cmd_Done() const { return m_cmdDone; }

    // Ends the program (the program's end of a reshow; tests watch it).
    std::function<void()> endProgram;
    // Draws the reshow the state names over the show (the display driver; tests watch it).
    std::function<void()> runDisplay;
    // Pictures the slide-show window into the state (tests watch it).
    std::function<void()> grabSlideShow;

    // The marker of a running quick reshow chooser, in the install folder.
    static QString markerPath(const QString &installFolder);
    // How long the waits for the show's window and for its drawing of a slide may take.
    static constexpr int kShowWaitMs = 15000;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Unload();
    void setGoReady(bool ready);
    // Every way out: the marker goes and the program ends as a reshow ends (windows enabled, the
    // show returned where the chooser set that up).
    void leave();
    void deleteMarker();
    // The slide the show is on, or -1 without a show.
    int showSlideIndex(const ppt::Presentation &presentation) const;
    // Waits (bounded) until the show stands on slideIndex.
    bool waitForShowSlide(const ppt::Presentation &presentation, int slideIndex) const;
    // Builds the slide and its definition and shows the reshow on it; false when nothing shows.
    bool goToNewSlide(const ppt::Application &app, const ppt::Presentation &presentation);

    Zazude &m_zazude;
    PeekSelection *m_family = nullptr;
    QLabel *m_label1 = nullptr;
    QCheckBox *m_checkLabelGraphs = nullptr;
    QCheckBox *m_checkShowSummed = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QPushButton *m_cmdDone = nullptr;
    bool m_leaving = false;
    bool m_going = false;
};

}  // namespace tallix::zazude
