#pragma once

#include <QHash>
#include <QVariantMap>

#include <functional>

class QWidget;

// Windows of the workshop opened by which window they are: the program registers the windows it
// has, tests register stand-ins that record the call. A command whose window is not registered is
// not offered.
namespace tallix::rirare {

// The windows one part of the workshop opens in another. Options each opener may take are noted.
enum class Form {
    Preferences,
    // Modal over the opener.
    Categories,
    Notes,
    // The list item editor: InsertEditor inserts; EditEditor edits the item of the option
    // "editItemIndex" (the session's when left out), or with the option "zoomBox" (0 = box 1)
    // shows only the zoom editor on that box of it.
    InsertEditor,
    EditEditor,
    // Option "currentSelected"; the list waits until the sifter window hides or goes.
    Sifter,
    // The pairs the matrix graph shows (modal; it draws the graph): "setForm" true closes the
    // opener's window on OK (the average graph's and the balance window's entry "Rirare Graph").
    ShownPairs,
    // The voting-screen designer on the option "assessment" (1..9).
    ScreenDesigner,
    // The average graph of the option "assessment" (1..9, 10 the multiplot), modeless.
    AverageGraph,
    // The balance window of the option "assessmentIndex" (0..8), graph only, modeless.
    Balance,
    // The scatter graph; option "pairs".
    DistributionGraph,
    // Data windows, each modal over the list: the item list export, the results export (option
    // "index": 0 the workbook, 1 the comma-separated file; it says itself when there are no data),
    // clearing, editing votes, the about box and the print manager.
    ListExport,
    DataExport,
    ClearData,
    DataEdit,
    MergedData,
    Subgroup,
    Demographics,
    About,
    PrintManager,
    // The process password (modal): on a correct password its opener sets passwordAccepted in the
    // session of the list window it is opened over (an xyVote).
    Password,
    // "Select voting items".
    ListCheck,
    SpellCheck,
    // Set-up dialogs; SetWorkshop takes the option "assessments" (a string list).
    SelectCategories,
    ProcessComplete,
    SetWorkshop,
    GraphBackground,
    // The graph filter's dialogs: PresetPairs "circles" (two 0-based assessments, 9 none) as the
    // Preferences show them now, without it the process's circles; MatrixDisplay "runByItemList"
    // (bool) as the Preferences show it now; ListReduction over the average graph, whose item
    // list is its child "List1"; GraphFilter over the matrix graph window, options "apply" (the
    // filter applied again, not shown) and "unload" (its choices dropped).
    PresetPairs,
    AverageFilter,
    MatrixDisplay,
    ListReduction,
    Weightings,
    Multiplot,
    GraphFilter,
};

class FormRegistry
{
public:
    // Opens the window over the caller; options carry what the opener sets first (tabs, modal).
    using Opener = std::function<void(QWidget *over, const QVariantMap &options)>;

    void add(Form form, Opener opener) { m_openers.insert(form, std::move(opener)); }
    void remove(Form form) { m_openers.remove(form); }
    bool has(Form form) const { return m_openers.contains(form); }
    // False when that window is not registered.
    bool open(Form form, QWidget *over, const QVariantMap &options = {}) const;

private:
    QHash<Form, Opener> m_openers;
};

// The program's one registry.
FormRegistry &formRegistry();

}  // namespace tallix::rirare
