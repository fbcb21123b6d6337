#pragma once

#include <QString>

namespace tallix::rirare {

// The title of the workshop's windows and message boxes.
inline const QString kMatrixTitle = QStringLiteral("tallix matrix");
// The program's own name, the title of the item list's warnings.
inline const QString kRirareTitle = QStringLiteral("rirare");

}  // namespace tallix::rirare
