#pragma once

#include "deckmaker/DeckBuilder.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace tallix::deckmaker {

// "tallix deck maker": the status line, the process path, progress and Cancel while a report
// deck is built. The build starts by itself; every way out leaves the marker tallyout waits for.
class DeckMaker : public QWidget
{
    Q_OBJECT
public:
    explicit DeckMaker(QWidget *parent = nullptr);
    ~DeckMaker() override;

    DeckState &state() { return m_state; }
    // How the program ends (QCoreApplication::exit in the program; tests record it).
    std::function<void(int)> quit;

    // Reads the command line and starts the build.
    void Form_Load(const QString &commandLine);
    void OK_Click();
    void Cmd_Cancel_Click();
    void Change_Click();

    QLineEdit *Status() const { return m_status; }
    QLineEdit *cline() const { return m_cline; }
    QPushButton *Change() const { return m_change; }
    QPushButton *OK() const { return m_ok; }
    QPushButton *Cmd_Cancel() const { return m_cancel; }
    QProgressBar *ProgressBar1() const { return m_progress; }
    std::optional<BuildEnd> endedWith() const { return m_end; }

protected:
    // The close box ends the program as Cancel does.
    void closeEvent(QCloseEvent *event) override;

private:
    void WriteTerminated();
    void end(int code);

    DeckState m_state;
    std::unique_ptr<DeckBuilder> m_builder;
    QLineEdit *m_status;
    QLineEdit *m_cline;
    QPushButton *m_change;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QProgressBar *m_progress;
    bool m_building = false;
    bool m_markerWritten = false;
    bool m_ended = false;
    std::optional<BuildEnd> m_end;
};

}  // namespace tallix::deckmaker
