#pragma once

#include <QPointer>
#include <QString>

class QWidget;

namespace tallix::rirare {

class ItemListHost;
class ListItemEditor;
enum class EditorMode;
struct ListSession;
struct Workshop;

// Opens the list item editor over the list: one at a time, so a second request brings the
// open one to the front, and the list holds still while it is open.
class ItemEditorLauncher
{
public:
    // The editor opens over list in the font of its grid.
    ItemEditorLauncher(Workshop &workshop, ListSession &session, QWidget &list, const QWidget &grid);

    void setWorkshop(Workshop &workshop) { m_workshop = &workshop; }
    // The install folder whose dictionaries the editor's spell check reads.
    void setInstallFolder(const QString &folder) { m_installFolder = folder; }
    // The program places the editor (over the slide show); without one it opens where it is.
    void setHost(ItemListHost *host) { m_host = host; }

    bool isOpen() const { return !m_editor.isNull(); }
    // Brings the open editor to the front; false when none is open.
    bool raiseOpen();
    // The editor in that mode until it closes; nothing when one is open already.
    void run(EditorMode mode);
    // The zoom editor alone on box 0..5 of the item the session names (nothing stored).
    void zoom(int boxIndex);

private:
    void prepare(ListItemEditor &editor);

    Workshop *m_workshop;
    ListSession &m_session;
    QWidget &m_list;
    const QWidget &m_grid;
    QString m_installFolder;
    ItemListHost *m_host = nullptr;
    QPointer<ListItemEditor> m_editor;
};

}  // namespace tallix::rirare
