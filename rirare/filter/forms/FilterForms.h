#pragma once

#include <QString>

#include <array>
#include <functional>

class QListWidget;
class QWidget;

// The dialogs that choose what the matrix and average graphs show and how a run uses them, opened
// through the registry.
namespace tallix::rirare {

class FormRegistry;
class PreferencesHost;
struct Workshop;

// Options each opener may pass:
// - Form::ShownPairs: "setForm" true closes the opener's window on OK (the average graph's and the
//   balance window's pop-up entry "Rirare Graph").
// - Form::PresetPairs: "circles" (two 0-based assessments, 9 none) as the Preferences show them
//   now; without it the process's circles.
// - Form::MatrixDisplay: "runByItemList" (bool) as the Preferences show it now.
// - Form::ListReduction: opened over the average graph, whose item list is its child "List1".
// - Form::GraphFilter: opened over the matrix graph window; options "apply" (the filter applied
//   again, not shown) and "unload" (its choices dropped).

// What the dialogs ask of the windows around them; an unset hook does nothing.
struct FilterHooks
{
    // The pairs the matrix graph shows now (the run's), written by the shown-pairs dialog.
    std::function<std::array<qint16, 9> *()> shownPairs;
    // The matrix graph closed and shown again, drawn on the shown pairs.
    std::function<void()> reopenMatrixGraph;
    // The full-screen cover behind the graphs shown or hidden.
    std::function<void(bool shown)> showCover;
    // A graph window is still being built: the cover stays up.
    std::function<bool()> graphBusy;
    // "Select voting items", modal over the dialog; when unset, the form "xyVoteListCheck".
    std::function<void(QWidget *over)> showVotingItems;
    // The average graph's colour-range switches (-1 left off, 0 shown), five entries.
    std::function<std::array<qint16, 5> *()> averageAreaHidden;
    // The average graph's item list, when the dialog is not opened over the graph itself.
    std::function<QListWidget *()> averageGraphList;
    // The program's install folder, whose templates folder holds the filter files.
    QString installFolder;
};

// Registers every dialog of the graph filter.
void installFilterForms(FormRegistry &registry, Workshop &workshop, FilterHooks hooks);

// The Preferences window's buttons "Pair plotting", "Display matrix graph", "Weightings" and
// "MultiPlot" open the dialogs of the registry, with the choices the window shows.
void connectPreferencesFilterDialogs(PreferencesHost &host, FormRegistry &registry);

}  // namespace tallix::rirare
