#pragma once

#include "common/Files.h"

#include <QString>

#include <optional>
#include <utility>

namespace tallix::formats {

// vbox.txt in the install folder: the default place of the votes-cast box, one line of two
// fractions of the slide-show window (left, then top; -1,-1 centred across the bottom, -2,-2
// centred), written with "." as decimal point.

// The file's path in the install folder.
QString VoteBoxFilePath(const QString &installFolder);

// The two numbers; nothing for a missing, oversized or unreadable file or one that does not
// hold two numbers.
std::optional<std::pair<float, float>> ReadVoteBoxFile(const QString &installFolder);

// Writes the file whole (temporary file, then renamed), creating or replacing it.
FileResult WriteVoteBoxFile(const QString &installFolder, float left, float top);

}  // namespace tallix::formats
