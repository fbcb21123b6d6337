#pragma once

#include "rirare/results/Workshop.h"

namespace tallix::forms {
class CellGrid;
}

namespace tallix::rirare {

// Fills the results table of item index: one row per active assessment with its name, the
// item's average when asked for, and every keypad's stored answer, in colour when asked for.
// Sizes the columns and the header row; returns the grid's wanted size in pixels.
QSize fillResultsTable(Workshop &workshop, qsizetype itemIndex, forms::CellGrid &grid);

}  // namespace tallix::rirare
