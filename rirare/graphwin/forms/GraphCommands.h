#pragma once

#include "rirare/graphwin/forms/GraphSession.h"
#include "rirare/specialvotes/forms/PictureCapture.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// The commands the three graph windows share: Store (the window as the next numbered JPEG of its
// kind), Print, Copy to clipboard, Save, Save as, Select voting items, Open Notepad,
// Preferences, Help and About.
namespace tallix::rirare {

enum class GraphKind { Matrix, Distribution, Average };

// The picture folder of a window's kind: "rirare", "scatterGraph", "average".
QString captureKind(GraphKind kind);
// The name Preferences is told it was opened from, and its tab.
QString preferencesCallerName(GraphKind kind);
int preferencesTab(GraphKind kind);

struct GraphCommandHooks
{
    // The window's buttons moved off screen (they stay while a capture runs).
    std::function<void()> hideButtons;
    // The cover behind the graphs shown or hidden; the information strip hidden.
    std::function<void(bool)> showCover;
    std::function<void()> hideInfo;
    // Saves the process; an untitled one asks for its name first.
    std::function<void()> saveProcess;
    std::function<void()> saveProcessAs;
    // The install folder, for the manual.
    QString installFolder;
};

// Where a Print takes the buttons away: before the print dialog (the matrix graph's button),
// after it (the menus and the average graph), or never (the scatter graph's button prints the
// window with its buttons).
enum class PrintOrder { ButtonsFirst, DialogFirst, ButtonsShown };

class GraphCommands
{
public:
    GraphCommands(QWidget *window, GraphKind kind, RirareProcess &process, GraphSession &session,
        GraphCommandHooks hooks);

    // The window as the next picture of its kind; a folder or picture that cannot be written is
    // said in a message. The path written, or empty.
    QString Store();
    // The window on the printer, or on a PDF file, fitted to one page. Cancel prints nothing.
    bool Print(PrintOrder order, const QString &pdfFile = {});
    // The window's picture on the clipboard as it stands, buttons and all.
    void CopyToClipboard();
    void Save();
    void SaveAs();
    // The windows opened by name: Select voting items, Preferences on the window's tab, About.
    void SelectVotingItems();
    void Preferences();
    void About();
    void OpenNotepad();
    void Help();

    const GraphCommandHooks &hooks() const { return m_hooks; }

private:
    QPointer<QWidget> m_window;
    GraphKind m_kind;
    RirareProcess &m_process;
    GraphSession &m_session;
    GraphCommandHooks m_hooks;
};

}  // namespace tallix::rirare
