#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;

namespace tallix::vote {

// The list of keys the presenter can use during a vote; Escape closes it.
class formHelp : public QWidget
{
    Q_OBJECT
public:
    explicit formHelp(QWidget *parent = nullptr);

    QLabel *Label1() const { return m_label1; }
    QGroupBox *Frame1() const { return m_frame1; }

    // The text of Label1.
    static QString keyList();

    bool chartFade = false;

public slots:
    void Form_Load();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QGroupBox *m_frame1;
    QLabel *m_label1;
};

}  // namespace tallix::vote
