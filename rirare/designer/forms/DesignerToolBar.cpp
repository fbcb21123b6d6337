/*
 * Builds the designer's tool bar into the widget fields of the window, connects its controls to
 * the window's methods or directly to design and state, and later fits and slides the bar. build
 * has to run first, since the other methods work through the pointers it fills in. A window too
 * narrow for the bar loses some controls, and toggleMore brings them back by showing the right end
 * of the bar. slide moves the bar one step per call and remembers direction and height between
 * calls, so one entry point serves both for dropping down and for pulling up.
 */
#include "rirare/designer/forms/DesignerToolBar.h"

#include "rirare/designer/forms/Criteria_Master.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tallix::rirare {
namespace {

struct GraphEntry
{
    const char *text;
    int value;
};

// The second value goes into the combo box as item data and differs from the position in the list:
// Column 2D is entry 1 with value 2, Pyramid 2D entry 5 with value 20. 0 stands for no chart;
// positionGraph hides the picture for a type below 1.
constexpr std::array<GraphEntry, 7> kGraphTypes{{{"None", 0}, {"Column 2D", 2}, {"Column 3D", 3}, {"Bar 2D", 4},
    {"Bar 3D", 5}, {"Pyramid 2D", 20}, {"Pyramid 3D", 21}}};

QFrame *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

// Without auto-default, Enter in a dialog does not press the button by accident. With tab focus
// only, a mouse click leaves the keyboard focus on the control that has it.
QPushButton *designerButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

DesignerToolBar::DesignerToolBar(Criteria_Master &window, DesignerScreen &screen, DesignerState &state)
    : m_window(window)
    , m_screen(screen)
    , m_state(state)
{
}

void DesignerToolBar::build()
{
    Criteria_Master &w = m_window;
    w.Frame_Font_Properties = new QFrame(&w);
    w.Frame_Font_Properties->setObjectName(QStringLiteral("Frame_Font_Properties"));
    w.Frame_Font_Properties->setFrameShape(QFrame::Panel);
    w.Frame_Font_Properties->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(w.Frame_Font_Properties);
    row->setContentsMargins(6, 4, 6, 4);
    const auto column = [&](std::initializer_list<QWidget *> widgets) {
        auto *col = new QVBoxLayout;
        col->setSpacing(2);
        for (QWidget *w : widgets)
            col->addWidget(w);
        row->addLayout(col);
    };
    w.chk_showtext[0] = new QCheckBox(QStringLiteral("Assessment Title"), w.Frame_Font_Properties);
    w.chk_showtext[1] = new QCheckBox(QStringLiteral("Voting Scale"), w.Frame_Font_Properties);
    for (int i = 0; i < 2; ++i) {
        w.chk_showtext[size_t(i)]->setObjectName(QStringLiteral("chk_showtext%1").arg(i));
        // Set before the connection is made, so that building the bar does not already run
        // chk_showtext_Click.
        w.chk_showtext[size_t(i)]->setChecked(true);
        QObject::connect(w.chk_showtext[size_t(i)], &QCheckBox::toggled, &w, [this, i] { m_window.chk_showtext_Click(i); });
    }
    column({w.chk_showtext[0], w.chk_showtext[1]});
    w.Cmd_image[0] = designerButton(w.Frame_Font_Properties, QStringLiteral("Cmd_image0"), QStringLiteral("Assessment &Image"));
    w.Cmd_image[1] = designerButton(w.Frame_Font_Properties, QStringLiteral("Cmd_image1"), QStringLiteral("&Clear Image"));
    QObject::connect(w.Cmd_image[0], &QPushButton::clicked, &w, [this] { m_window.Cmd_image_Click(0); });
    QObject::connect(w.Cmd_image[1], &QPushButton::clicked, &w, [this] { m_window.Cmd_image_Click(1); });
    column({w.Cmd_image[0], w.Cmd_image[1]});
    row->addWidget(separator(w.Frame_Font_Properties));
    w.Combo_VoteType = new QComboBox(w.Frame_Font_Properties);
    w.Combo_VoteType->setObjectName(QStringLiteral("Combo_VoteType"));
    // activated fires for a choice by the user and not when code sets the index, so the window can
    // fill and set both combo boxes without running their handlers.
    QObject::connect(w.Combo_VoteType, &QComboBox::activated, &w, &Criteria_Master::Combo_VoteType_Click);
    w.Combo_GraphType = new QComboBox(w.Frame_Font_Properties);
    w.Combo_GraphType->setObjectName(QStringLiteral("Combo_GraphType"));
    for (const GraphEntry &e : kGraphTypes)
        w.Combo_GraphType->addItem(QString::fromLatin1(e.text), e.value);
    QObject::connect(w.Combo_GraphType, &QComboBox::activated, &w, &Criteria_Master::Combo_GraphType_Click);
    column({w.Combo_VoteType, w.Combo_GraphType});
    w.chk_GraphAxis = new QCheckBox(QStringLiteral("Graph Axis"), w.Frame_Font_Properties);
    w.chk_GraphAxis->setObjectName(QStringLiteral("chk_GraphAxis"));
    w.chk_GraphOutline = new QCheckBox(QStringLiteral("Graph Outline"), w.Frame_Font_Properties);
    w.chk_GraphOutline->setObjectName(QStringLiteral("chk_GraphOutline"));
    // toggled also fires when code changes the box. The value then goes into the design that is
    // current at that moment, so the assessment has to be switched before the boxes are set to
    // match it.
    QObject::connect(w.chk_GraphAxis, &QCheckBox::toggled, &w, [this](bool on) {
        m_screen.design().graphAxis = on;
        m_screen.positionGraph();
    });
    QObject::connect(w.chk_GraphOutline, &QCheckBox::toggled, &w, [this](bool on) {
        m_screen.design().graphOutline = on;
        m_screen.positionGraph();
    });
    column({w.chk_GraphAxis, w.chk_GraphOutline});
    w.cmd_resetLayout = designerButton(w.Frame_Font_Properties, QStringLiteral("cmd_resetLayout"), QStringLiteral("Reset Lay&out"));
    w.cmd_SaveLayout = designerButton(w.Frame_Font_Properties, QStringLiteral("cmd_SaveLayout"), QStringLiteral("&Save Layout"));
    QObject::connect(w.cmd_resetLayout, &QPushButton::clicked, &w, &Criteria_Master::cmd_resetLayout_Click);
    column({w.cmd_resetLayout, w.cmd_SaveLayout});
    row->addWidget(separator(w.Frame_Font_Properties));
    auto *snap = new QFrame(w.Frame_Font_Properties);
    snap->setObjectName(QStringLiteral("fra_SnapToGrid"));
    w.fra_SnapToGrid = snap;
    auto *snapRow = new QHBoxLayout(snap);
    snapRow->setContentsMargins(0, 0, 0, 0);
    w.chk_SnapToGrid = new QCheckBox(QStringLiteral("Snap to Grid"), snap);
    w.chk_SnapToGrid->setObjectName(QStringLiteral("chk_SnapToGrid"));
    auto *sizes = new QVBoxLayout;
    w.opt_GridSize[0] = new QRadioButton(QStringLiteral("Small Grid"), snap);
    w.opt_GridSize[1] = new QRadioButton(QStringLiteral("Large Grid"), snap);
    w.opt_GridSize[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        w.opt_GridSize[size_t(i)]->setObjectName(QStringLiteral("opt_GridSize%1").arg(i));
        w.opt_GridSize[size_t(i)]->setEnabled(false);
        sizes->addWidget(w.opt_GridSize[size_t(i)]);
        // clicked fires for the user's pick and not for setChecked, so code that checks a button
        // leaves gridStep as it is.
        QObject::connect(w.opt_GridSize[size_t(i)], &QRadioButton::clicked, &w, [this, i] { m_state.gridStep = i == 0 ? 200 : 600; });
    }
    snapRow->addWidget(w.chk_SnapToGrid);
    snapRow->addLayout(sizes);
    QObject::connect(w.chk_SnapToGrid, &QCheckBox::toggled, &w, [this](bool on) {
        m_state.snapToGrid = on;
        for (QRadioButton *option : m_window.opt_GridSize)
            option->setEnabled(on);
    });
    row->addWidget(snap);
    w.chk_LockCriteriaLabels = new QCheckBox(QStringLiteral("Lock Criteria Scale"), w.Frame_Font_Properties);
    w.chk_LockCriteriaLabels->setObjectName(QStringLiteral("chk_LockCriteriaLabels"));
    w.chk_LockCriteriaLabels->setChecked(true);
    QObject::connect(w.chk_LockCriteriaLabels, &QCheckBox::toggled, &w, [this](bool on) { m_state.lockScale = on; });
    row->addWidget(w.chk_LockCriteriaLabels);
    row->addWidget(separator(w.Frame_Font_Properties));
    auto *scroll = new QLabel(QStringLiteral("Scroll Item List"), w.Frame_Font_Properties);
    scroll->setObjectName(QStringLiteral("lbl_ScrollRisks"));
    auto *pages = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        w.cmd_ScrollRisks[size_t(i)] = designerButton(w.Frame_Font_Properties, QStringLiteral("cmd_ScrollRisks%1").arg(i),
            i == 0 ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"));
        w.cmd_ScrollRisks[size_t(i)]->setToolTip(i == 0 ? QStringLiteral("Page Up") : QStringLiteral("Page Down"));
        pages->addWidget(w.cmd_ScrollRisks[size_t(i)]);
    }
    auto *scrollColumn = new QVBoxLayout;
    scrollColumn->addWidget(scroll);
    scrollColumn->addLayout(pages);
    row->addLayout(scrollColumn);
    row->addWidget(separator(w.Frame_Font_Properties));
    w.cmd_Preview = designerButton(w.Frame_Font_Properties, QStringLiteral("cmd_Preview"), QStringLiteral("Full Screen"));
    w.cmd_Preview->setToolTip(QStringLiteral("F11"));
    QObject::connect(w.cmd_Preview, &QPushButton::clicked, &w, [this] { m_window.ShowHideMenuBars(true); });
    row->addWidget(w.cmd_Preview);
    row->addStretch(1);

    // A child of the window and not of the bar, so it stays in reach when toggleMore shifts the
    // bar sideways.
    w.cmd_MoreButtons = designerButton(&w, QStringLiteral("cmd_MoreButtons"), QStringLiteral("More >>"));
    w.cmd_MoreButtons->hide();
    QObject::connect(w.cmd_MoreButtons, &QPushButton::clicked, &w, &Criteria_Master::cmd_MoreButtons_Click);
}

// Narrow: the tool bar's controls, every one shown, need more room than the window gives them.
bool DesignerToolBar::narrowScreen() const
{
    // A layout's size hint leaves out hidden widgets, so the hidden extras are added with their
    // spacing. Otherwise hiding them would make the window look wide enough and flip the answer. A
    // hint of 1100 with hidden extras of 150 and 130 and a spacing of 6 gives 1392, too much for a
    // window of 1280.
    int need = m_window.Frame_Font_Properties->sizeHint().width();
    for (QWidget *extra : extras())
        if (extra->isHidden())
            need += extra->sizeHint().width() + m_window.Frame_Font_Properties->layout()->spacing();
    return m_window.width() < 1024 || need > m_window.width() - m_screen.px(100);
}

// The order is the order of hiding: hideExtras takes the first entry away in any case and the next
// one only if the bar is still too wide.
QList<QWidget *> DesignerToolBar::extras() const
{
    return {m_window.chk_LockCriteriaLabels, m_window.fra_SnapToGrid};
}

// As many extras hidden as the bar needs to fit the window; at least the first.
void DesignerToolBar::hideExtras()
{
    QLayout *row = m_window.Frame_Font_Properties->layout();
    for (QWidget *extra : extras())
        extra->show();
    for (QWidget *extra : extras()) {
        // The layout caches its size hint, so it is invalidated before each measuring. In a window
        // of 1100, a bar of 1250 that loses 206 with the first extra needs 1044 and keeps the
        // second; losing only 136 leaves 1114, and the second goes too.
        row->invalidate();
        if (extra != extras().first() && m_window.Frame_Font_Properties->sizeHint().width() <= m_window.width())
            break;
        extra->hide();
    }
    row->invalidate();
}

// The docked tool bar: the window's width; on a narrow screen never narrower than its controls
// need, the rest of it brought into view by "More >>".
int DesignerToolBar::barWidth() const
{
    return narrowScreen() ? std::max(m_window.width(), m_window.Frame_Font_Properties->sizeHint().width()) : m_window.width();
}

// One step of the animation, to be called until it stops the timer. A hidden bar starts just above
// the window and comes down by 20 twips a call: a bar 900 twips high arrives after 45 calls. On
// arrival the step is reversed, so the next run pulls the bar up, and once it is hidden the step
// is reversed again.
void DesignerToolBar::slide()
{
    QFrame *bar = m_window.Frame_Font_Properties;
    const double barHeight = m_screen.tw(bar->height(), true);
    if (m_slideStep < 0)
        m_window.cmd_MoreButtons->hide();
    if (bar->isHidden()) {
        bar->setGeometry(0, -bar->height(), barWidth(), bar->height());
        m_barTop = -barHeight;
        bar->show();
        bar->raise();
        m_slideStep = 20;
    }
    // The height is kept in twips with its fraction and not read back from the bar: at 96 dpi a
    // step is about 1.3 pixels, and rounding at each step would change the speed.
    m_barTop += m_slideStep;
    if (m_barTop >= 0 && m_slideStep > 0) {
        m_barTop = 0;
        m_slideStep = -20;
        m_window.tmr_PopToolBar->stop();
        if (narrowScreen()) {
            m_window.cmd_MoreButtons->move(m_window.cmd_MoreButtons->x(), bar->height());
            m_window.cmd_MoreButtons->show();
            m_window.cmd_MoreButtons->raise();
        }
    } else if (m_barTop < -barHeight && m_slideStep < 0) {
        // The zero set below moves the hidden bar to the top edge, which nobody sees; the next run
        // starts by placing it above the window again.
        bar->hide();
        m_barTop = 0;
        m_slideStep = 20;
        m_window.tmr_PopToolBar->stop();
    }
    bar->move(bar->x(), m_screen.px(m_barTop, true));
}

// The caption is the only record of which end is shown, so its text here must match the one given
// in build. Expanded, the bar is aligned to the right edge: 1300 wide in a window of 1000, it goes
// to x -300. Its y is left to slide, which in turn keeps x.
void DesignerToolBar::toggleMore()
{
    QFrame *bar = m_window.Frame_Font_Properties;
    const int w = m_window.width();
    if (m_window.cmd_MoreButtons->text() == QLatin1String("More >>")) {
        for (QWidget *extra : extras())
            extra->show();
        bar->layout()->invalidate();
        m_window.cmd_MoreButtons->setText(QStringLiteral("<< Back"));
        const int full = std::max(bar->sizeHint().width(), w);
        bar->resize(full, bar->height());
        bar->move(w - full, bar->y());
    } else {
        m_window.cmd_MoreButtons->setText(QStringLiteral("More >>"));
        // Runs before barWidth, which measures the bar and has to find the extras already hidden.
        hideExtras();
        bar->move(0, bar->y());
        bar->resize(barWidth(), bar->height());
    }
    m_window.cmd_MoreButtons->raise();
}

// With a step of 0 a further call of slide leaves a visible bar where it is, as neither end
// condition can be met. Only a hidden bar gets a new step there and slides again.
void DesignerToolBar::stopSliding()
{
    m_window.tmr_PopToolBar->stop();
    m_slideStep = 0;
}

}  // namespace tallix::rirare
