#pragma once

#include <QWidget>

#include <functional>

class QGroupBox;
class QLabel;

namespace tallix::rirare {

// The keys that work during a vote (or, outside a vote, on the graph windows); Escape closes it.
class formHelp : public QWidget
{
    Q_OBJECT
public:
    // votesCastOpen: the votes-cast window is loaded; trapMouse keeps the cursor inside.
    formHelp(bool votesCastOpen, bool trapMouse, QWidget *parent = nullptr);

    QGroupBox *Frame1() const { return m_frame1; }
    QLabel *Label1() const { return m_label1; }

    // Fills the key list, centres the window over the show and confines the cursor.
    void Form_Load();
    // Loads the window and shows it modally until it is closed.
    int exec();

    // Places the window over the slide show (centred, own size); unset, it stays where it is.
    std::function<void(QWidget *)> centreOverShow;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_votesCastOpen;
    bool m_trapMouse;
    QGroupBox *m_frame1;
    QLabel *m_label1;
};

}  // namespace tallix::rirare
