#include "common/forms/ChooserPrompt.h"

// Linked into every program, test and benchmark of the suite (not through an archive, so that it
// is always there): the questions of a program with a display are asked in windows, and an end
// signal answers the windows' questions too.
namespace {

[[maybe_unused]] const bool g_screenSet = [] {
    tallix::setScreenPrompt(tallix::widgetPromptOnScreen);
    tallix::setScreenQuestionsEnd(tallix::answerScreenQuestionsForEnd);
    return true;
}();

}  // namespace
