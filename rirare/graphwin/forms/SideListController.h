#pragma once

#include "rirare/graph/forms/GraphState.h"
#include "rirare/graphwin/forms/GraphSession.h"

#include <QObject>
#include <QPoint>
#include <QRect>

class QEvent;
class QWidget;

// The matrix graph's side list "List items plotted": filled with the items the graph shows,
// placed under the axes (or at the top), its lines found by identifier, and the events of its
// list told on as the window's requests.
namespace tallix::rirare {

class GraphWindowOpener;
class SideList;

class SideListController : public QObject
{
    Q_OBJECT
public:
    SideListController(QWidget *window, Workshop &workshop, const GraphScene &scene, const GraphState &state,
        GraphSession &session, const GraphHooks &hooks, GraphWindowOpener &opener);

    SideList *panel() const { return m_panel; }

    // The lines of the items that stand on the graph (a visible label or an overlap), in the
    // list's order.
    void fill();
    // Coloured, placed and shown, its first line selected while the graph is open; the panel's
    // place (pixels of the window).
    QRect show();
    void hide();
    bool isVisible() const;
    // "Vote New" shown while items wait for a vote of new items.
    void updateVoteNew();
    // The selected line ("" none).
    QString selectedLine() const;
    // The line of an identifier selected; false when the list has none.
    bool selectIdentifier(const QString &identifier);
    // A left press: the selected line's item becomes the one the windows act on.
    void takeSelectedItem();
    // The item the selected line names (look-ups expanded) becomes the one the windows act on,
    // with its line; nothing changes when it names none.
    void takeSelectedIdentifier();

    // The item menu's commands on the selected line: the editor on its item (a double click
    // puts the items back in the stored order and selects the same line again); a new item
    // inserted and its line selected; the list's colours and font.
    void editSelectedItem(bool fromDoubleClick);
    void insertItem();
    void chooseColour(bool text);
    void chooseFont();

    // What became of an event of the list.
    enum class Route { NotMine, Consumed, ToList };
    Route filter(QObject *watched, QEvent *event);

signals:
    // The item menu asked for at a point of the screen (prepared: its revote entries captioned).
    void popupRequested(const QPoint &at, bool prepare);
    // A press on a line (selected already).
    void pressed(Qt::MouseButton button);
    // The pointer moved over the list to this height of the window.
    void pointerAt(int windowY);

private:
    QWidget *m_window;
    Workshop &m_workshop;
    const GraphScene &m_scene;
    const GraphState &m_state;
    GraphSession &m_session;
    const GraphHooks &m_hooks;
    GraphWindowOpener &m_opener;
    SideList *m_panel = nullptr;
    QPoint m_lastMouse;
};

}  // namespace tallix::rirare
