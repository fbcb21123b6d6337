#pragma once

namespace tallix::chart {

// A process's first chart pays for what it starts without: the font configuration, the font
// files, glyphs and gradient tables, and the pages of the chart's picture. warmUpCharts() draws
// small charts of every kind off screen and reserves the picture of a full-screen chart, once per
// process, so that a program can have that done while it waits (a vote collecting, start-up) and
// its first chart draws as fast as the later ones. Later calls return at once.
// On the thread of the application's windows.
void warmUpCharts();

}  // namespace tallix::chart
