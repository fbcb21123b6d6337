#pragma once

#include "platform/spell/SpellChecker.h"
#include "rirare/results/Workshop.h"

#include <QStringList>

#include <optional>

// Spell checking of a process's texts.
namespace tallix::rirare {

// The Hunspell dictionary of a spelling language of the Preferences (0 Czech .. 9 Swedish);
// English (British) for an index out of range.
QString spellLanguageName(qint16 language);

// Where language dictionaries are looked for: the install folder's dictionaries/, then the
// system's.
QStringList spellDictionaryFolders(const QString &installFolder);

// The window the check was asked from, and what it asks of the windows. By default a window
// has no zoom editor and nothing to redraw or check besides.
enum class SpellWindow { ZoomTextEditor, MatrixGraph, AverageGraph, Other };
class SpellCheckHost
{
public:
    virtual ~SpellCheckHost() = default;
    // The zoom editor's text, read and written back; none without a zoom editor.
    virtual std::optional<QString> editorText() const { return std::nullopt; }
    virtual void setEditorText(const QString &) { }
    virtual void redrawItemList() { }  // matrix graph
    virtual void redrawAverageGraph() { }
    // The item editor's own check of its boxes, run after a whole-process check.
    virtual void itemEditorCheck() { }
};

// Checks the editor's text (from the zoom editor), or every item text, then each assessment's
// name and scale texts; corrections replace the texts. Ends with "Spell Check Complete", after
// "Could not open dictionary" when no dictionary could be used.
void spellCheckControl(Workshop &workshop, SpellWindow window, spell::Corrector &corrector,
    SpellCheckHost &host, const QStringList &dictionaryFolders);

}  // namespace tallix::rirare
