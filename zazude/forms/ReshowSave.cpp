#include "zazude/forms/ReshowSave.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/forms/common_save.h"
#include "formats/ZazudeFile.h"
#include "zazude/forms/Zazude.h"

#include <QDir>
#include <QFileInfo>

namespace tallix::zazude {

Dialogues &Dialogues::instance()
{
    static Dialogues dialogues;
    return dialogues;
}

namespace {
// The definition file's own check of a typed name (with its message).
bool CheckNameChars(const QString &name)
{
    for (const char c : {'\\', '/', ':', '*', '?', '"', '<', '>', '|', ','}) {
        if (name.contains(QLatin1Char(c))) {
            prompt().msgBox(QStringLiteral("Filename may not contain ") + QLatin1Char(c),
                Msg::OkOnly | Msg::Information,
                QStringLiteral("tallix matrix"));
            return true;
        }
    }
    return false;
}
}  // namespace

bool WriteReshowDefinition(Zazude &, QWidget *, const QString &, QString &error)
{
    error = QStringLiteral("The definition writer is not available.");
    return false;
}

int ReadReshowDefinition(const QString &, ZazudeState &)
{
    return 0;
}

bool IsBareFileName(const QString &name)
{
    if (name.trimmed().isEmpty() || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

std::optional<QString> ChooseReshowFileName(Zazude &zazude, QWidget *caller, const QString &suggestion)
{
    const QString folder = zazude.state().PresentationFolder;
    FileDialogState &fsave = Dialogues::instance().FSave;
    fsave.FileName = suggestion;
    fsave.Filter = QStringLiteral("Zazude config files (*.rsh)|*.rsh");
    fsave.InitDir = folder;
    for (;;) {
        forms::SaveNameRequest request;
        request.folder = folder;
        request.pattern = QStringLiteral("*.tlx;*.rsh");
        request.proposedPath = suggestion;
        QString name = forms::AskSaveName(caller, request).name;
        if (name.isEmpty())
            return std::nullopt;
        if (CheckNameChars(name))
            continue;  // refused with its own message: asked again
        if (!IsBareFileName(name)) {
            prompt().msgBox(QStringLiteral("Please type a file name without a folder."),
                Msg::OkOnly | Msg::Information,
                QStringLiteral("tallix"));
            continue;
        }
        if (!name.endsWith(QLatin1String(".rsh"), Qt::CaseInsensitive))
            name += QStringLiteral(".rsh");
        const QString path = joinPath(folder, name);
        // The name stays a file of the presentation folder.
        if (QFileInfo(path).absoluteDir() != QDir(folder)) {
            prompt().msgBox(QStringLiteral("Please type a file name without a folder."),
                Msg::OkOnly | Msg::Information,
                QStringLiteral("tallix"));
            continue;
        }
        fsave.FileName = path;
        return path;
    }
}

}  // namespace tallix::zazude
