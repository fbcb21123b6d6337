#pragma once

#include <QDialog>

#include <functional>
#include <optional>

namespace tallix::rirare {

// The file information window ("File Information"): the list of installed files as given.
class about_FileInfo : public QDialog
{
    Q_OBJECT
public:
    explicit about_FileInfo(const QString &text, QWidget *parent = nullptr);
};

// The about box ("About tallix matrix"): the version, the contact details of the installation
// and the list of installed files.
class aboutForm : public QDialog
{
    Q_OBJECT
public:
    explicit aboutForm(const QString &installFolder, QWidget *parent = nullptr);

    void cmd_info_Click();
    void Cmd_Contact_Click();

    // The list of installed files; by default asked of the add-in. Tests put their own here.
    std::function<std::optional<QString>()> requestFiles;
    // Shows the list; tests look at the window instead of running it.
    std::function<void(about_FileInfo &)> showFiles;

private:
    QString m_installFolder;
};

// "Version: " and the program's version.
QString versionText();

}  // namespace tallix::rirare
