#pragma once

#include "testing/ScopedPrompt.h"

#include <QDir>
#include <QStringList>

#include <utility>

namespace tallix::testing {

// A scoped prompt whose file dialogs pick the named file in the folder they start in, keeping
// each start folder; other questions follow the script.
class StartFolderPrompt : public ScopedPrompt
{
public:
    explicit StartFolderPrompt(QString fileName) : m_fileName(std::move(fileName)) {}

    std::optional<QString> openFileName(const FileDialogOptions &options) override { return pick(options); }
    std::optional<QString> saveFileName(const FileDialogOptions &options) override { return pick(options); }
    const QStringList &startFolders() const { return m_folders; }

private:
    QString pick(const FileDialogOptions &options)
    {
        m_folders.append(options.folder);
        return QDir(options.folder).filePath(m_fileName);
    }

    QString m_fileName;
    QStringList m_folders;
};

}  // namespace tallix::testing
