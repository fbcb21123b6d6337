#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

class QWidget;

namespace tallix::rirare {

struct Workshop;

// Opens a window over the caller with the opener's options, as the program's form registry
// holds it.
using DataFormOpener = std::function<void(QWidget *over, const QVariantMap &options)>;
// Registers one window by its form name.
using AddDataForm = std::function<void(const QString &name, DataFormOpener opener)>;

// The results windows by their form names: "dataEdit" (the vote data editor; the caller asks the
// process password first), "clearData", "mergedData", "subgroup", "demographics" and
// "aboutForm". The filter dialogs set the option "cancelled" they are given (a bool*) when left
// with Cancel, so that a graph window knows whether to draw again.
// What the windows ask of the item list.
struct DataFormHooks
{
    // Empties the list's assessment legend after the live data were cleared.
    std::function<void()> clearAssessmentLegend;
};
void installDataForms(const AddDataForm &add, Workshop &workshop, DataFormHooks hooks = {});

}  // namespace tallix::rirare
