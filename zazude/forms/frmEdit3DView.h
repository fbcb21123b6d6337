#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace tallix::charts {
class ChartWindow;
}

namespace tallix::zazude {

class Zazude;

// The 3D view and panel margins of every chart of one layout window (CurrentSetupWindow), edited
// live: each change applies at once to all the window's charts. Closing enables the layout
// windows again; nothing is undone.
class frmEdit3DView : public QWidget
{
    Q_OBJECT

public:
    explicit frmEdit3DView(Zazude &zazude, QWidget *parent = nullptr);
    ~frmEdit3DView() override;

    QScrollBar *scr3DPercent() const { return m_scr3DPercent; }
    QScrollBar *scrRotation() const { return m_scrRotation; }
    QScrollBar *scrElevation() const { return m_scrElevation; }
    QScrollBar *scrMargins(int index) const { return m_scrMargins[index]; }
    QLineEdit *txtMargins(int index) const { return m_txtMargins[index]; }
    QCheckBox *chkOrthogonal() const { return m_chkOrthogonal; }
    QLabel *lbl3DPercent() const { return m_lbl3DPercent; }
    QLabel *lblRotation() const { return m_lblRotation; }
    QLabel *lblElevation() const { return m_lblElevation; }
    QGroupBox *fra3D() const { return m_fra3D; }

    // Rotation of a bar position and back: 0..90 is 270..360 degrees, 91..181 is 0..90.
    static int rotationOf(int barPosition);
    static int barPositionOf(int rotation);

    // Reads chart 0 of the window under edit into the controls (and so onto every chart).
    void Form_Load();
    void Enable3DControls();

public slots:
    void chkOrthogonal_Click();
    void scr3DPercent_Change();
    void scrElevation_Change();
    void scrRotation_Change();
    void scrMargins_Change(int index);
    void txtMargins_Change(int index);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    charts::ChartWindow *window() const;
    template<typename F> void forEachChart(F apply);

    Zazude &m_zazude;
    QScrollBar *m_scr3DPercent = nullptr;
    QScrollBar *m_scrRotation = nullptr;
    QScrollBar *m_scrElevation = nullptr;
    QScrollBar *m_scrMargins[4] = {};
    QLineEdit *m_txtMargins[4] = {};
    QCheckBox *m_chkOrthogonal = nullptr;
    QLabel *m_lbl3DPercent = nullptr;
    QLabel *m_lblRotation = nullptr;
    QLabel *m_lblElevation = nullptr;
    QLabel *m_lblRotationTitle = nullptr;
    QLabel *m_lblElevationTitle = nullptr;
    QGroupBox *m_fra3D = nullptr;
    bool m_settingText = false;
};

}  // namespace tallix::zazude
