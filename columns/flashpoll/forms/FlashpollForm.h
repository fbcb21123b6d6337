#pragma once

#include "columns/forms/SetupForm.h"
#include "formats/FlashpollTemplate.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace tallix::ppt {
class Application;
}

namespace tallix::columns {
struct ColumnsState;
}

namespace tallix::columns::flashpoll {

// What the quick question asks of the presentation program; each has a working default, tests
// may replace them.
struct FlashpollLinks : WindowLinks
{
    // Longest waits: for the show's window, and for the vote.
    int showWaitMs = 10000;
    int voteWaitMs = -1;  // none: the vote may run as long as the presenter likes
};

// "Flashpoll": a quick question put to the audience while the show runs, from a stored template
// or typed on the spot. "&Go" adds its slide at the end, runs the vote there and brings the show
// back to where it was. One quick question per start of Columns.
class FlashpollForm : public ModeWindow
{
    Q_OBJECT

public:
    using Links = FlashpollLinks;

    static constexpr int kWidthTwips = 6270;
    static constexpr int kHeightTwips = 8220;

    explicit FlashpollForm(ColumnsState &state, Links links = {}, QWidget *parent = nullptr);
    ~FlashpollForm() override;

    // Loading: the presentation's colours and font, the marker, the template list.
    void Form_Load();
    // The pop-up list of the rapid templates at the mouse pointer.
    void ShowAutoMenu();
    // Loads the template of that name and presses "&Go".
    void AutoCreate(const QString &templateName);
    // "&Go" enabled and green when a question and two answers are there.
    void Check_Finished();

    // Handlers, also run by the controls.
    void SSTab1_Click();
    void cmd_next_Click();
    void cmd_previous_Click();
    void txt_question_MouseDown();
    void optStart_Click(int index);
    void chk_Abstain_Click();
    void lst_templates_Click(const QString &entry);
    void Cmd_Clear_Click();
    void shapeFontColour_Click();
    // "&Go": the quick question's slide, its vote in the show, the show back.
    void cmd_finished_Click();

    QTabWidget *SSTab1() const { return m_tabs; }
    QListWidget *lst_templates() const { return m_templates; }
    QListWidget *lst_Rapid() const { return m_rapid; }
    const QString &templateStyleSheet() const { return m_templateStyleSheet; }
    const formats::FlashpollFormat &titleFormat() const { return m_titleFormat; }
    int startFromChoice() const { return m_startFromChoice; }
    // The vote file the last "&Go" saved, and the slide it added (0 none).
    const QString &voteFileName() const { return m_voteFileName; }
    int builtSlideIndex() const { return m_builtSlideIndex; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void bindHandlers();
    QString markerPath(const QString &name) const;
    void Form_Unload() override;
    // Ends Columns after a message, as a failed start does.
    void endWith(const QString &message, const QString &title);
    bool go();

    ColumnsState &m_state;
    Links m_links;
    QTabWidget *m_tabs = nullptr;
    QTextEdit *m_question = nullptr;
    std::array<QLineEdit *, 11> m_answerBoxes{};
    QListWidget *m_templates = nullptr;
    QListWidget *m_rapid = nullptr;
    QPushButton *m_go = nullptr;
    int m_startFromChoice = 1;
    QString m_templateStyleSheet;
    formats::FlashpollFormat m_titleFormat;
    formats::FlashpollFormat m_bodyFormat;
    bool m_selectQuestionOnClick = false;
    QString m_voteFileName;
    int m_builtSlideIndex = 0;
};

// Registers the form as the window of Columns' mode "FLASHPOLL".
void registerFlashpollForm();

}  // namespace tallix::columns::flashpoll
