#pragma once

#include "rirare/graph/forms/GraphState.h"
#include "rirare/graphwin/forms/MatrixCommand.h"

#include <QObject>

#include <array>

class QAction;
class QMenu;
class QPoint;
class QWidget;

// The matrix graph's menus: the display menu (Hide/show), the pop-up of categories with the
// window's commands, the assessment menu of the average graphs and the item menu of the side
// list. Each entry says its command through chosen().
namespace tallix::rirare {

class GraphMenuBar : public QObject
{
    Q_OBJECT
public:
    // The menus belong to the window; the entries the drawing checks go into menus.
    GraphMenuBar(QWidget *window, GraphMenus &menus);

    QMenu *hideShow() const { return m_hideShow; }
    QMenu *category() const { return m_category; }
    QMenu *assessment() const { return m_assess; }
    QMenu *listPopup() const { return m_listPopup; }
    QAction *shortNames() const { return m_shortNames; }
    QAction *circleLegend() const { return m_cofILegend; }
    QAction *diversity() const { return m_diversity; }

    // The display menu's entries enabled and captioned as the process stands; the overlap legend
    // has lines or not.
    void prepareHideShow(const RirareProcess &process, bool overlapLines);
    // The assessment menu's captions and entries in use.
    void prepareAssessment(const RirareProcess &process);
    // The category pop-up at a point of the screen, "Merged Data" enabled on a merged meeting.
    void popupCategory(const RirareProcess &process, const QPoint &at);
    // The item menu's submenus captioned and enabled for the assessments as they are now.
    void prepareRevote(const RirareProcess &process);
    void prepareRevoteFrom(const RirareProcess &process);
    void prepareVoteNewFrom(const RirareProcess &process);

signals:
    void chosen(MatrixCommand command, int number);

private:
    void createHideShow(QWidget *window);
    void createCategory(QWidget *window);
    void createListPopup(QWidget *window);
    QAction *entry(
        QMenu *menu, const QString &name, const QString &caption, MatrixCommand command, int number = 0);
    QAction *checkable(
        QMenu *menu, const QString &name, const QString &caption, MatrixCommand command, int number = 0);

    GraphMenus &m_menus;
    QMenu *m_hideShow = nullptr;
    QMenu *m_category = nullptr;
    QMenu *m_assess = nullptr;
    QMenu *m_listPopup = nullptr;
    std::array<QMenu *, 3> m_itemSubmenus{};
    QAction *m_shortNames = nullptr;
    QAction *m_cofILegend = nullptr;
    QAction *m_mergedData = nullptr;
    QAction *m_diversity = nullptr;
};

}  // namespace tallix::rirare
