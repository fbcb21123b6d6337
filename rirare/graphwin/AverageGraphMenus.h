#pragma once

class QMenu;

// The average graph's menus: its pop-up menu (display order, list reduction, categories,
// demographics, the cumulative views, benchmarks, diversity and the window's commands), the
// assessment menu and the item menu of the side list. Each entry runs the window's command.
namespace tallix::rirare {

class xyVoteAverageGraph;

class AverageGraphMenus
{
public:
    // The menus belong to the window.
    explicit AverageGraphMenus(xyVoteAverageGraph &window);

    QMenu *menu() const { return m_menu; }
    QMenu *assessment() const { return m_assess; }
    QMenu *listPopup() const { return m_listPopup; }

private:
    void createMenu();
    void createListPopup();

    xyVoteAverageGraph &m_window;
    QMenu *m_menu = nullptr;
    QMenu *m_assess = nullptr;
    QMenu *m_listPopup = nullptr;
};

}  // namespace tallix::rirare
