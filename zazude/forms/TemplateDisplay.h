#pragma once

#include "zazude/ChartGrid.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tallix::zazude {

class Zazude;

// Graphs across and the direction of flow of the manual grid; they live as long as the process.
struct ManualGridChoice
{
    int GraphsAcross = 0;  // 0 until set
    GridFlow FlowDirection = GridFlow::Horizontal;
};
ManualGridChoice &manualGridChoice();

// The dialog that asks for the number of graphs across and the direction of flow.
class TemplateSettings : public QDialog
{
    Q_OBJECT

public:
    TemplateSettings(int chartCount, QWidget *parent = nullptr);

    QComboBox *cmb_numvotesacross() const { return m_across; }
    QRadioButton *Opt_direction(int index) const { return m_direction[index]; }
    QLabel *Img_Horizontal() const { return m_imgHorizontal; }
    QLabel *img_vertical() const { return m_imgVertical; }
    QPushButton *cmd_continue() const { return m_continue; }

    void cmb_numvotesacross_Change();
    void Opt_direction_Click(int index);
    // Stores the choice and closes.
    void Cmd_Continue_Click();

private:
    int m_count;
    QComboBox *m_across = nullptr;
    QRadioButton *m_direction[2] = {};
    QLabel *m_imgHorizontal = nullptr;
    QLabel *m_imgVertical = nullptr;
    QPushButton *m_continue = nullptr;
};

// The area window: the presenter drags and sizes it over the slide show, which it shows under
// itself, then Continue tiles the charts inside it. It stays inside the slide-show window; it
// redraws only when it moves or is resized.
class TemplateDisplay : public QWidget
{
    Q_OBJECT

public:
    // How Continue asks for the grid settings (a modal TemplateSettings by default); false when
    // the dialog was closed without an answer.
    using SettingsAsker = std::function<bool(TemplateSettings &dialog)>;

    // showSummed: the dialog's "Show summed" (one chart for all).
    TemplateDisplay(Zazude &zazude, bool showSummed, QWidget *parent = nullptr);

    // Places the window over the layout area of the slide-show window.
    void Form_Load();
    // The background: the part of the show's picture under the window.
    void UpdateScreen();
    // Computes the area and the slots and closes the window.
    void Cmd_Continue_Click();

    QPushButton *cmd_continue() const { return m_continue; }
    // The slide-show window's rectangle on the screen (the window list's by default).
    void setShowRect(const QRect &rect) { m_show = rect; }
    QRect showRect() const { return m_show; }
    void setSettingsAsker(SettingsAsker asker) { m_askSettings = std::move(asker); }
    const QImage &background() const { return m_background; }
    // Where the charts will stand inside the window once Continue tiles them with the grid the
    // settings propose; each is painted over the slide with its vote's name.
    QList<QRect> chartPlaces() const;
    // What the window asks of the presenter, painted along its foot, and where it was painted.
    QString instruction() const;
    QRect instructionRect() const;
    int screenUpdates() const { return m_updates; }

signals:
    // The window closed; continued when the slots were set by Continue.
    void finished(bool continued);

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Keeps the window inside the show; true when it had to be moved.
    bool restrictToShow();
    int chartCount() const;

    Zazude &m_zazude;
    bool m_showSummed;
    bool m_placing = false;
    bool m_continued = false;
    bool m_restricting = false;
    QRect m_show;
    QImage m_background;
    QRect m_instruction;
    int m_updates = 0;
    QPushButton *m_continue = nullptr;
    SettingsAsker m_askSettings;
};

}  // namespace tallix::zazude
