#pragma once

#include <QString>

#include <optional>

namespace tallix {

// A keypad's entry in a not-voted list by its port record ("<number>,<offset>,<port>"):
// "<number>(<port + 1>) " when the record names a later port than the first; nothing else.
std::optional<QString> PortKeypadEntry(const QString &portRecord);

}  // namespace tallix
