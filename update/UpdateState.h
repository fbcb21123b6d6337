#pragma once

#include <QList>
#include <QString>

namespace tallix::update {

// One file of the update information, members in the file's order of meaning.
struct UpdateEntry
{
    QString FileName;
    QString LocalVersion;
    QString RemoteName;
    QString WebVersion;
    bool NeedsUpdate = false;
    QString Process;
    QString LogVersion;
    QString TargetFolder;  // ends with "/"
    QString Digest;  // 64 hexadecimal digits, or empty
};

// One line of the download log.
struct DownloadLogEntry
{
    QString FileName;
    QString Version;
};

// Where the release is fetched from, and the caps that keep a hostile server from filling the
// disk (tlx.ini section [UPDATE]; none of the addresses has a built-in value).
struct UpdateSettings
{
    QString ConfigFileURL;
    QString FileBaseAddress;
    QString DownloadsPage;
    qint64 maxInfoBytes = 1024 * 1024;
    qint64 maxFileBytes = 512LL * 1024 * 1024;
    int timeoutMs = 30000;  // a transfer that stalls this long fails
};

// The state of one run of the updater, shared by the host window and the wizard.
struct UpdaterState
{
    QString BaseFolder;  // the install folder, ending with "/"
    QString AutoUpdateFolder;
    QString BackupFolder;
    QString CurrentVersion;
    QString CommandLine;
    QList<UpdateEntry> UpdateEntries{UpdateEntry()};
    QList<DownloadLogEntry> DownloadLog{DownloadLogEntry()};
    QStringList UpdateNotes{QString()};
    int ExtractPurpose = 0;
    bool LocalUpdate = false;
    bool PowerPointMustClose = false;
    bool PowerPointReloadNeeded = false;
    UpdateSettings settings;
    QByteArray publicKey;  // the publisher's key in force
};

// The caps on what the update information may list.
inline constexpr int kMaxEntries = 1000;

}  // namespace tallix::update
