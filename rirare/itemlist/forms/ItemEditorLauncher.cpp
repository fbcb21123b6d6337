/*
 * Runs the item editor as a local object of run() or zoom() and remembers it in m_editor while it
 * lives. Both first try raiseOpen(), so a second request made meanwhile creates no second editor,
 * and both call prepare() before the editor starts.
 */
#include "rirare/itemlist/forms/ItemEditorLauncher.h"

#include "rirare/itemlist/forms/ItemListHost.h"
#include "rirare/itemlist/forms/ListItemEditor.h"

namespace tallix::rirare {

ItemEditorLauncher::ItemEditorLauncher(Workshop &workshop, ListSession &session, QWidget &list, const QWidget &grid)
    : m_workshop(&workshop)
    , m_session(session)
    , m_list(list)
    , m_grid(grid)
{
}

bool ItemEditorLauncher::raiseOpen()
{
    if (!m_editor)
        return false;
    m_editor->raise();
    m_editor->activateWindow();
    return true;
}

void ItemEditorLauncher::prepare(ListItemEditor &editor)
{
    editor.setInstallFolder(m_installFolder);
    if (ItemListHost *host = m_host)
        editor.centreOverShow = [host](QWidget *window) { host->centreOverShow(window); };
    // A QPointer, so it turns null by itself when the caller's local editor is destroyed, and
    // isOpen() needs no reset.
    m_editor = &editor;
}

void ItemEditorLauncher::run(EditorMode mode)
{
    if (raiseOpen())
        return;
    ListItemEditor editor(mode, *m_workshop, m_session, m_grid.font(), &m_list);
    prepare(editor);
    editor.run();
}

void ItemEditorLauncher::zoom(int boxIndex)
{
    if (raiseOpen())
        return;
    ListItemEditor editor(EditorMode::Edit, *m_workshop, m_session, m_grid.font(), &m_list);
    prepare(editor);
    editor.Image1_Click(boxIndex);
    editor.Command1_Click();
}

}  // namespace tallix::rirare
