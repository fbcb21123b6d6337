#pragma once

#include "update/UpdateState.h"

#include <QSslConfiguration>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QStackedWidget;
class QPushButton;
class QTableWidget;

namespace tallix::update {

class Downloader;

// The update wizard: three pages and two buttons; its Next handler drives the whole update, one
// file per Next, until the fetched files are installed.
class vcUPDATECTL : public QWidget
{
    Q_OBJECT
public:
    // state: the run's updater state (owned by the host window); tls: the certificate checks of
    // the downloads (the system's when none is given).
    explicit vcUPDATECTL(UpdaterState &state, std::optional<QSslConfiguration> tls = std::nullopt,
        QWidget *parent = nullptr);
    ~vcUPDATECTL() override;

    void ManualWelcome();
    void Auto();
    QString ConfigFileURL() const { return m_configFileURL; }
    void setConfigFileURL(const QString &url) { m_configFileURL = url; }

    // Abandons a download under way: nothing of it is written and no completion follows.
    void abortDownload();

    // Whether a presentation program window is open; the desk's window list unless set.
    void setPowerPointTest(std::function<bool()> test) { m_powerPointOpen = std::move(test); }

    int wizardStep() const { return m_wizardStep; }
    bool downloading() const;
    bool downloadsFinished() const { return m_downloadsFinished; }
    // The width of the grid's first column in twips.
    int fileColumnTwips() const { return m_fileColumnTwips; }

    // Handlers, named as the controls' events.
    void cmdNEXT_Click();
    void cmdCANCEL_Click();
    void chk_ShowFilesToUpdate_Click();
    void FileRetrieved(qint64 size, const QString &path);

signals:
    void CloseRequest();
    // The wizard closes the host window itself, without the clean-up.
    void closeHost();
    // Automatic mode: the program ends at once.
    void endProgram();
    void showHost();

private:
    void BeginDownload(const QString &url, const QString &localPath);
    void downloadFinished(const QString &localPath, qint64 total, bool written, const QString &error);
    void ShowDownloadProgress(qint64 received, qint64 total, const QString &path);
    void ErrorMessage();
    void ExtractFromArchive(const QString &archive, const QString &pattern, const QString &destination,
        const QString &asName = {});
    void extractionEnded();
    void showPage();
    void fillFileList();
    bool askPowerPointClosed();
    void writeSchedule();
    QString infoPath() const;
    QString signaturePath() const;
    QString manualArchive() const;
    bool autoMode() const;

    UpdaterState &m_state;
    Downloader *m_downloader = nullptr;
    std::function<bool()> m_powerPointOpen;
    QString m_configFileURL;
    int m_wizardStep = 0;
    qint64 m_lastDownloadSize = 0;
    bool m_downloadsFinished = false;
    int m_nextEntry = 0;
    // Why the last extraction took nothing out, for the page that waits on it.
    QString m_extractError;
    int m_fileColumnTwips = 2870;

    QStackedWidget *m_pages = nullptr;
    std::array<QGroupBox *, 3> fraFRAME{};
    QLabel *lblSTEP1 = nullptr;
    QLabel *lblSTEP2 = nullptr;
    QLabel *lblPROGRESS = nullptr;
    QLabel *lblYES = nullptr;
    QLabel *lblNO = nullptr;
    QCheckBox *chk_ShowFilesToUpdate = nullptr;
    QTableWidget *grdFilesToUpdate = nullptr;
    QLabel *lblUPDATE = nullptr;
    QProgressBar *prg_Downloaded = nullptr;
    QLabel *lblPROGRESSUPDATE = nullptr;
    QPushButton *cmdNEXT = nullptr;
    QPushButton *cmdCANCEL = nullptr;
    QLabel *Image1 = nullptr;
};

}  // namespace tallix::update
