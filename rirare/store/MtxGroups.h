#pragma once

#include "rirare/store/MtxFields.h"

// The readers and writers of the process file's groups, in file order (docs/rirare-process.md
// numbers them). A reader returns false when the file ended early and reading stops.
namespace tallix::rirare::mtx {

// Groups 1-91: items and assessments.
bool readItemGroups(FieldReader &r, RirareProcess &p);
void writeItemGroups(LineWriter &w, RirareProcess &p);

// Groups 92-130: categories, circles of interest and the sifter.
bool readCategoryGroups(FieldReader &r, RirareProcess &p);
void writeCategoryGroups(LineWriter &w, RirareProcess &p);

// Groups 131-179: owners, root causes, display settings, benchmarks and the process password.
bool readOwnerGroups(FieldReader &r, RirareProcess &p);
void writeOwnerGroups(LineWriter &w, RirareProcess &p);

// Groups 180-212: text boxes, look-ups, list and graph settings and the subgroup password.
bool readBoxGroups(FieldReader &r, RirareProcess &p);
void writeBoxGroups(LineWriter &w, RirareProcess &p);

// Groups 213-226: voting-screen designs, the end sound and the results table.
bool readScreenGroups(FieldReader &r, RirareProcess &p);
void writeScreenGroups(LineWriter &w, RirareProcess &p);

}  // namespace tallix::rirare::mtx
