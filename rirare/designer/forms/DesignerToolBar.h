#pragma once

#include <QList>

#include <QString>

class QPushButton;
class QWidget;

namespace tallix::rirare {

// A push button of the designer, named, taking the keyboard by Tab only.
QPushButton *designerButton(QWidget *parent, const QString &name, const QString &text);

class Criteria_Master;
class DesignerScreen;
struct DesignerState;

// The designer's tool bar: its controls, docked under the menu bar in Normal View and sliding in
// from the top in Full Screen; on a narrow screen its last controls wait behind "More >>".
class DesignerToolBar
{
public:
    DesignerToolBar(Criteria_Master &window, DesignerScreen &screen, DesignerState &state);

    // Makes the bar's controls (the window's Frame_Font_Properties and what it holds) and
    // "More >>".
    void build();
    // Narrow: the bar's controls, every one shown, need more room than the window gives them.
    bool narrowScreen() const;
    // The docked bar's width: the window's; on a narrow screen never narrower than its
    // controls need, the rest brought into view by "More >>".
    int barWidth() const;
    // The controls that wait behind "More >>" on a narrow screen, the first hidden first.
    QList<QWidget *> extras() const;
    // As many extras hidden as the bar needs to fit the window; at least the first.
    void hideExtras();
    // One step of the bar sliding in or out (the slide timer's tick).
    void slide();
    // "More >>" brings the hidden controls into view; "<< Back" docks the bar again.
    void toggleMore();
    // The bar is on its way in.
    bool slidingIn() const { return m_slideStep > 0; }
    void stopSliding();

private:
    Criteria_Master &m_window;
    DesignerScreen &m_screen;
    DesignerState &m_state;
    double m_barTop = 0;  // twips, while the bar slides
    int m_slideStep = 0;
};

}  // namespace tallix::rirare
