#pragma once

namespace tallix {

// The icon of a message box.
enum class MsgIcon { None, Critical, Question, Exclamation, Information };

}  // namespace tallix
