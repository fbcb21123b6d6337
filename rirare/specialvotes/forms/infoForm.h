#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;

namespace tallix::rirare {

struct ResultWindows;

// What the notice needs of the program around it.
class InfoNoticeHost
{
public:
    virtual ~InfoNoticeHost() = default;
    // The program is closing: the item list stays away.
    virtual bool quitting() = 0;
    // The item list brought back in place of the slide background.
    virtual void showItemList() = 0;
    // Centres the window over the show, keeping its size.
    virtual void centreOverShow(QWidget *window) = 0;
};

// The one-line notice over the show ("Writing Log File", progress texts). Its text stays while
// the slide background is shown; once the background is gone the notice goes too and, when no
// other workshop window is open, the item list comes back.
class infoForm : public QWidget
{
    Q_OBJECT
public:
    explicit infoForm(InfoNoticeHost &host, QWidget *parent = nullptr);

    QLabel *Label1() const { return m_label; }
    QTimer *Timer1() const { return m_timer; }

    // Sets the notice; an empty text stops the timer and hides the window.
    void setCaption(const QString &text);
    // The notice shown top-most without moving, events processed (the status text of a run).
    void showInfoMessage(const QString &text);
    // Places the window over the show (not in the wizard mode).
    void Form_Load();
    void Timer1_Timer();

    // The result windows the timer looks at; without them the item list is never brought back.
    const ResultWindows *windows = nullptr;
    QString cmdLineFile;  // "WIZARD" in the wizard mode
    QString cmdLineMode;  // the item list comes back unless it is exactly "Display"
    QPointer<QWidget> background;  // the slide background window; unset, the notice stays

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool wizardMode() const;
    InfoNoticeHost &m_host;
    bool m_loaded = false;

    QLabel *m_label;
    QTimer *m_timer;
};

// True when a top-level window of that object name exists (visible or not).
bool IsFormLoaded(const QString &name);

}  // namespace tallix::rirare
