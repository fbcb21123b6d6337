#pragma once

class QMenu;
class QString;

namespace tallix::rirare {
struct RirareProcess;
}

// The average graph's menus: its pop-up menu (display order, list reduction, categories,
// demographics, the cumulative views, benchmarks, diversity and the window's commands), the
// assessment menu and the item menu of the side list. Each entry runs the window's command.
namespace tallix::rirare {

class GraphCommands;
class xyVoteAverageGraph;

class AverageGraphMenus
{
public:
    // The menus belong to the window.
    explicit AverageGraphMenus(xyVoteAverageGraph &window);

    QMenu *menu() const { return m_menu; }
    QMenu *assessment() const { return m_assess; }
    QMenu *listPopup() const { return m_listPopup; }

    // The assessment menu's entries captioned (cut to fit) and enabled for the assessments in
    // use; "Rirare Graph" with two of them at least.
    void prepareAssessment(const RirareProcess &process);

private:
    void createMenu();
    void createCommandsMenu();
    void createAssessmentMenu();
    void createListPopup();
    // An entry of the commands the graph windows share.
    void shared(QMenu *menu, const QString &name, const QString &caption, void (GraphCommands::*command)());

    xyVoteAverageGraph &m_window;
    QMenu *m_menu = nullptr;
    QMenu *m_assess = nullptr;
    QMenu *m_listPopup = nullptr;
};

}  // namespace tallix::rirare
