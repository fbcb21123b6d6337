#pragma once

#include "rirare/store/RirareProcess.h"

class QWidget;

namespace tallix::spell {
class Corrector;
}

namespace tallix::rirare {

struct PreferenceTabs;

// Checks the spelling of the owner types, owners, sublists and members (each change stored in
// process at once) and of the box captions 3 to 6 and the sifter texts (stored when applied), in
// the language stored; corrector decides on unknown words, the spelling dialog over window when
// none is given.
void spellCheckPreferences(PreferenceTabs &tabs, RirareProcess &process, spell::Corrector *corrector, QWidget *window);

}  // namespace tallix::rirare
