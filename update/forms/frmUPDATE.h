#pragma once

#include "update/UpdateState.h"

#include <QSslConfiguration>
#include <QWidget>

#include <functional>
#include <optional>

namespace tallix::update {

class vcUPDATECTL;

// The updater's window: prepares the run, holds the wizard, and cleans up when the wizard asks
// to close.
class frmUPDATE : public QWidget
{
    Q_OBJECT
public:
    // quit ends the program (with its exit code); tls: see Downloader.
    frmUPDATE(QString installFolder, QString commandLine, std::function<void(int)> quit,
        std::optional<QSslConfiguration> tls = std::nullopt, QWidget *parent = nullptr);
    ~frmUPDATE() override;

    // Start-up; false when the program ends at once (no installed version).
    bool Form_Load();
    vcUPDATECTL *wizard() const { return vcUPDATECTL1; }
    UpdaterState &state() { return m_state; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void vcUPDATECTL1_CloseRequest();

    QString m_installFolder;
    std::function<void(int)> m_quit;
    UpdaterState m_state;
    vcUPDATECTL *vcUPDATECTL1 = nullptr;
    bool m_ended = false;
};

}  // namespace tallix::update
