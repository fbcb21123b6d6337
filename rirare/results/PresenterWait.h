#pragma once

namespace tallix::rirare {

// The bound of a wait on a window the presenter works (a graph, the sifter, a dialog that may
// start a run, a vote's answers): far above a workshop's day.
inline constexpr int kPresenterWindowMs = 12 * 60 * 60 * 1000;

}  // namespace tallix::rirare
