#pragma once

#include "rirare/store/MtxFields.h"

// The readers and writers of the process file's groups, in file order (docs/rirare-process.md
// numbers them). A reader returns false when the file ended early and reading stops.
namespace tallix::rirare::mtx {

// Groups 1-91: items and assessments.
bool readItemGroups(FieldReader &r, StoredProcess &p);
void writeItemGroups(LineWriter &w, StoredProcess &p);

// Groups 92-130: categories, circles of interest and the sifter.
bool readCategoryGroups(FieldReader &r, StoredProcess &p);
void writeCategoryGroups(LineWriter &w, StoredProcess &p);

// Groups 131-179: owners, root causes, display settings, benchmarks and the process password.
bool readOwnerGroups(FieldReader &r, StoredProcess &p);
void writeOwnerGroups(LineWriter &w, StoredProcess &p);

// Groups 180-212: text boxes, look-ups, list and graph settings and the subgroup password.
bool readBoxGroups(FieldReader &r, StoredProcess &p);
void writeBoxGroups(LineWriter &w, StoredProcess &p);

// Groups 213-226: voting-screen designs, the end sound and the results table.
bool readScreenGroups(FieldReader &r, StoredProcess &p);
void writeScreenGroups(LineWriter &w, StoredProcess &p);

}  // namespace tallix::rirare::mtx
