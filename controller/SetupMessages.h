#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVector>
#include <QWidget>

namespace tallix::controller {

class ControllerHost;

// The set-up message window: a fixed dialog sized to its text, OK and Cancel both close it.
class frm_MsgBox : public QWidget
{
    Q_OBJECT
public:
    explicit frm_MsgBox(QWidget *parent = nullptr);

    QLabel *lbl_Message() const { return m_message; }
    QPushButton *cmd_OK() const { return m_ok; }
    QPushButton *cmd_Cancel() const { return m_cancel; }

    // Sizes the window to the text and places the label and the buttons (measures in twips).
    void layOut(const QString &caption, const QString &text, bool showCancel);

private:
    QLabel *m_message;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

// ShowSetupMessage: a receiver problem told without stopping. A balloon at the tray icon while
// Keypad Setup is closed and balloons are shown; otherwise a modeless window over the
// presentation program, each further one placed below and right of the one before.
class SetupMessages
{
public:
    explicit SetupMessages(ControllerHost &host);
    ~SetupMessages();

    void show(const QString &text, const QString &caption, bool showCancel);
    // The windows of the current run, oldest first (closed ones are null).
    const QVector<QPointer<frm_MsgBox>> &boxes() const { return m_boxes; }

    static constexpr int kTwipsPerPixel = 15;

private:
    ControllerHost &m_host;
    QVector<QPointer<frm_MsgBox>> m_boxes;
};

}  // namespace tallix::controller
