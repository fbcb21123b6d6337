#pragma once

#include "rirare/store/RirareProcess.h"

#include <QDialog>
#include <QRandomGenerator>
#include <QWidget>

#include <array>

class QAction;
class QMenu;
class QPushButton;

namespace tallix::rirare {

class ColourSwatch;
class xyVoteGraphProperties;

// The sample chart of the graph properties: ten bars of random votes in the process's colours.
class BarSample : public QWidget
{
    Q_OBJECT
public:
    explicit BarSample(xyVoteGraphProperties &window);
    QSize sizeHint() const override;
    int focusBar() const { return m_focusBar; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    xyVoteGraphProperties &m_window;
    int m_focusBar = 0;
};

// "Graph properties": the result bars' colours (front, top and side) and the font of their
// labels. Every change goes into the process at once; OK only closes.
class xyVoteGraphProperties : public QDialog
{
    Q_OBJECT
public:
    explicit xyVoteGraphProperties(RirareProcess &process, QWidget *parent = nullptr, quint32 seed = 0);
    ~xyVoteGraphProperties() override;

    // Front face of each bar of the last drawing (left, top, width, height); empty where none.
    const std::array<QRectF, 12> &barRects() const { return m_bars; }
    const std::array<int, 10> &votes() const { return m_votes; }

    BarSample *ColDisplay() const { return m_sample; }
    ColourSwatch *Frame1() const { return m_swatch; }
    QPushButton *Command1() const { return m_applyAll; }
    QPushButton *Command2() const { return m_setDefault; }
    QPushButton *Command5() const { return m_ok; }
    QMenu *GraphFontMenu() const { return m_fontMenu; }
    QAction *fontSize() const { return m_fontStyle; }
    QAction *fontColour() const { return m_fontColour; }
    QAction *fontShadowColour() const { return m_shadowColour; }

    // Deals the votes and draws the sample again.
    void ShowColumns();
    // The bar whose front face holds the point (pixels of the sample), or -1.
    int barAt(QPointF point) const;
    void recolourBar(int slot);
    void chooseCommonColour();
    void applyToAll();
    void setDefault();

private:
    friend class BarSample;
    void paintSample(QPainter &painter, QSize size);

    RirareProcess &m_process;
    QRandomGenerator m_random;
    std::array<int, 10> m_votes{};
    std::array<QRectF, 12> m_bars{};
    QColor m_lastChosen;
    BarSample *m_sample;
    ColourSwatch *m_swatch;
    QPushButton *m_applyAll;
    QPushButton *m_setDefault;
    QPushButton *m_ok;
    QMenu *m_fontMenu;
    QAction *m_fontStyle;
    QAction *m_fontColour;
    QAction *m_shadowColour;
};

}  // namespace tallix::rirare
