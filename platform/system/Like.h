#pragma once

#include <QString>

namespace tallix {

// The Like operator compared without regard to case: "*" any run of characters, "?" one
// character, "#" one digit, "[list]" one character of the list (ranges as "a-z"), "[!list]"
// one character not in it; "[*]", "[?]", "[#]" and "[[]" stand for the character itself.
// A pattern with an unclosed "[" matches nothing.
bool like(const QString &text, const QString &pattern);

}  // namespace tallix
