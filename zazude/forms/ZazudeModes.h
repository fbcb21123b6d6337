#pragma once

namespace tallix::zazude {

class Zazude;

// What the start routine hands each mode to. Each returns once its window runs on events or the
// program has ended.

// Display mode: shows the reshow (a definition or a single vote) over the running show.
void RunZazudeDisplay(Zazude &zazude);
// Set-up mode: the definition dialog, on the definition named by the command line or "NULL".
void OpenReshowSetup(Zazude &zazude);
// "WIZARD": the reshow wizard.
void OpenReshowWizard(Zazude &zazude);
// "PEEKCHART": the quick chooser of votes to reshow.
void OpenPeekChart(Zazude &zazude);

}  // namespace tallix::zazude
