#pragma once

#include <QString>

#include <array>
#include <memory>

class QListWidget;
class QWidget;

// The dialogs that choose what the matrix and average graphs show and how a run uses them, opened
// through the registry.
namespace tallix::rirare {

class FormRegistry;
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

// What the dialogs ask of the program around them. The program implements it once; tests fake it.
class FilterHost
{
public:
    virtual ~FilterHost() = default;

    // The pairs the matrix graph shows now (the run's), written by the shown-pairs dialog; none
    // when there is no run.
    virtual std::array<qint16, 9> *shownPairs() = 0;
    // The matrix graph closed and shown again, drawn on the shown pairs; false when the program
    // has none to show.
    virtual bool reopenMatrixGraph() = 0;
    // The full-screen cover behind the graphs shown or hidden.
    virtual void showCover(bool shown) = 0;
    // The average graph's colour-range switches (-1 left off, 0 shown), five entries; none when
    // it is not loaded.
    virtual std::array<qint16, 5> *averageAreaHidden() = 0;
    // The average graph's item list, when the dialog is not opened over the graph itself.
    virtual QListWidget *averageGraphList() = 0;
    // The program's install folder, whose templates folder holds the filter files.
    virtual QString installFolder() const = 0;
};

// Registers every dialog of the graph filter.
// The entries keep the host.
void installFilterForms(FormRegistry &registry, Workshop &workshop, std::shared_ptr<FilterHost> host);

// The Preferences window's buttons "Pair plotting" and "Display matrix graph": the dialogs of the
// registry, with the choices the window over shows, not yet applied.
void openPresetPairsFromPreferences(FormRegistry &registry, QWidget *over);
void openMatrixDisplayFromPreferences(FormRegistry &registry, QWidget *over);

}  // namespace tallix::rirare
