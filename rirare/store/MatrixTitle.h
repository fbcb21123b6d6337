#pragma once

#include <QString>

namespace tallix::rirare {

// The title of the workshop's windows and message boxes.
inline const QString kMatrixTitle = QStringLiteral("tallix matrix");

}  // namespace tallix::rirare
