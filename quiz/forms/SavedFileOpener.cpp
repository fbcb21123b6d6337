#include "quiz/forms/QuizOutputs.h"

#include <QDesktopServices>
#include <QUrl>

namespace tallix::quiz {

std::function<bool(const QString &path)> &savedFileOpener()
{
    static std::function<bool(const QString &)> opener
        = [](const QString &path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    return opener;
}

}  // namespace tallix::quiz
