/*
 * Hands a finished workbook to a replaceable opener, by default the desktop's own handler, and
 * shows a message box when that opener returns false.
 */
#include "quiz/forms/QuizOutputs.h"

#include "common/Prompt.h"

#include <QDesktopServices>
#include <QUrl>

namespace tallix::quiz {

// Returned by reference, so assigning to the result replaces the opener for later calls.
std::function<bool(const QString &path)> &savedFileOpener()
{
    static std::function<bool(const QString &)> opener
        = [](const QString &path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    return opener;
}

void openSavedWorkbook(const QString &what, const QString &path, const QString &title)
{
    if (!savedFileOpener()(path))
        prompt().msgBox(what + QLatin1Char(' ') + path
                + QStringLiteral(" could not be opened: no program is set to open workbooks."),
            Msg::OkOnly | Msg::Exclamation,
            title);
}

}  // namespace tallix::quiz
