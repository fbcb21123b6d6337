/*
 * Builds the tool window that edits the 3D view and panel margins of a layout window's charts. The
 * constructor leaves the charts alone; Form_Load must run after it to copy chart 0 into the
 * controls. From then on a control's change signal runs its handler, which updates the label and
 * passes the value on through forEachChart. Margins take a longer path: the bar writes into its
 * text box, and the box's handler is what reaches the charts. The flag m_settingText stops box and
 * bar from calling each other in circles.
 */
#include "zazude/forms/frmEdit3DView.h"

#include "common/forms/PowerPointWindows.h"
#include "zazude/forms/FormTChartSetup.h"
#include "zazude/forms/Zazude.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <cmath>

namespace tallix::zazude {

namespace {

QScrollBar *bar(
    QWidget *parent, const QString &name, Qt::Orientation orientation, int min, int max, int small, int large)
{
    auto *b = new QScrollBar(orientation, parent);
    b->setObjectName(name);
    // The range is set before any handler is connected, so the jump of a new bar's value from 0
    // into its range, to 270 for the elevation, touches no chart.
    b->setRange(min, max);
    b->setSingleStep(small);
    b->setPageStep(large);
    return b;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

}  // namespace

frmEdit3DView::frmEdit3DView(Zazude &zazude, QWidget *parent)
    : QWidget(parent)
    , m_zazude(zazude)
{
    setObjectName(QStringLiteral("frmEdit3DView"));
    setWindowTitle(QStringLiteral("Adjust 3D View"));
    setWindowFlags(Qt::Tool);
    resize(8190 / forms::kTwipsPerPixel, 1620 / forms::kTwipsPerPixel);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);

    auto *left = new QGridLayout;
    left->addWidget(label(this, QStringLiteral("lbl3DPercentTitle"), QStringLiteral("3D Percent")), 0, 0);
    m_scr3DPercent = bar(this, QStringLiteral("scr3DPercent"), Qt::Horizontal, 0, 100, 1, 5);
    m_scr3DPercent->setMinimumWidth(120);
    left->addWidget(m_scr3DPercent, 0, 1);
    m_lbl3DPercent = label(this, QStringLiteral("lbl3DPercent"), QString());
    left->addWidget(m_lbl3DPercent, 0, 2);
    m_chkOrthogonal = new QCheckBox(QStringLiteral("Orthogonal"), this);
    m_chkOrthogonal->setObjectName(QStringLiteral("chkOrthogonal"));
    left->addWidget(m_chkOrthogonal, 1, 0, 1, 3);
    row->addLayout(left);

    m_fra3D = new QGroupBox(this);
    m_fra3D->setObjectName(QStringLiteral("fra3D"));
    auto *grid3D = new QGridLayout(m_fra3D);
    m_lblRotationTitle = label(m_fra3D, QStringLiteral("lblRotationTitle"), QStringLiteral("Rotation"));
    m_scrRotation = bar(m_fra3D, QStringLiteral("scrRotation"), Qt::Horizontal, 0, 181, 1, 10);
    m_scrRotation->setMinimumWidth(120);
    m_lblRotation = label(m_fra3D, QStringLiteral("lblRotation"), QString());
    m_lblElevationTitle = label(m_fra3D, QStringLiteral("lblElevationTitle"), QStringLiteral("Elevation"));
    m_scrElevation = bar(m_fra3D, QStringLiteral("scrElevation"), Qt::Horizontal, 270, 360, 1, 5);
    m_scrElevation->setMinimumWidth(120);
    m_lblElevation = label(m_fra3D, QStringLiteral("lblElevation"), QString());
    grid3D->addWidget(m_lblRotationTitle, 0, 0);
    grid3D->addWidget(m_scrRotation, 0, 1);
    grid3D->addWidget(m_lblRotation, 0, 2);
    grid3D->addWidget(m_lblElevationTitle, 1, 0);
    grid3D->addWidget(m_scrElevation, 1, 1);
    grid3D->addWidget(m_lblElevation, 1, 2);
    row->addWidget(m_fra3D);

    auto *margins = new QGroupBox(QStringLiteral("Margins (%)"), this);
    margins->setObjectName(QStringLiteral("fraMargins"));
    auto *gridM = new QGridLayout(margins);
    // Top, right, bottom, left: each box sits on its own side of the frame.
    const int cells[4][2] = {{0, 2}, {1, 4}, {2, 2}, {1, 0}};
    // The same index picks the margin in Form_Load and in the switch of txtMargins_Change, so the
    // order top, right, bottom, left must agree in all three places.
    for (int i = 0; i < 4; ++i) {
        m_txtMargins[i] = new QLineEdit(margins);
        m_txtMargins[i]->setObjectName(QStringLiteral("txtMargins(%1)").arg(i));
        m_txtMargins[i]->setAlignment(Qt::AlignCenter);
        m_txtMargins[i]->setMaximumWidth(40);
        // The bar holds the margin negated. A vertical bar has its minimum at the top, so moving
        // up makes the margin larger: position -12 is a margin of 12.
        m_scrMargins[i] = bar(margins, QStringLiteral("scrMargins(%1)").arg(i), Qt::Vertical, -99, 0, 2, 5);
        m_scrMargins[i]->setMaximumHeight(40);
        gridM->addWidget(m_txtMargins[i], cells[i][0], cells[i][1]);
        gridM->addWidget(m_scrMargins[i], cells[i][0], cells[i][1] + 1);
        connect(m_scrMargins[i], &QScrollBar::valueChanged, this, [this, i] { scrMargins_Change(i); });
        connect(m_txtMargins[i], &QLineEdit::textChanged, this, [this, i] { txtMargins_Change(i); });
    }
    row->addWidget(margins);

    connect(m_chkOrthogonal, &QCheckBox::toggled, this, &frmEdit3DView::chkOrthogonal_Click);
    connect(m_scr3DPercent, &QScrollBar::valueChanged, this, &frmEdit3DView::scr3DPercent_Change);
    connect(m_scrElevation, &QScrollBar::valueChanged, this, &frmEdit3DView::scrElevation_Change);
    connect(m_scrRotation, &QScrollBar::valueChanged, this, &frmEdit3DView::scrRotation_Change);
}

frmEdit3DView::~frmEdit3DView() = default;

// The bar passes the full turn midway, so the view swings on from 270 through 360 to 90. Positions
// 90 and 91 give 360 and 0, the same angle twice; position 100 gives 9.
int frmEdit3DView::rotationOf(int barPosition)
{
    return barPosition <= 90 ? barPosition + 270 : barPosition - 91;
}

// Inverse of rotationOf: 345 gives 75 and 30 gives 121. An angle from 91 to 269 has no place on
// the bar and gives a negative position (100 gives -170), which the bar clamps to 0, that is 270
// degrees.
int frmEdit3DView::barPositionOf(int rotation)
{
    return rotation > 90 ? rotation - 270 : rotation + 91;
}

charts::ChartWindow *frmEdit3DView::window() const
{
    return m_zazude.ChartSetupWindows.value(m_zazude.state().CurrentSetupWindow).data();
}

template<typename F> void frmEdit3DView::forEachChart(F apply)
{
    charts::ChartWindow *w = window();
    if (!w)
        return;
    for (int k = 0; k < w->chartCount(); ++k) {
        apply(w->TChart(k));
        w->TChart(k).Repaint();
    }
}

// Setting a control to the value it holds raises no change; the handlers run here regardless, so
// that every chart takes chart 0's values.
void frmEdit3DView::Form_Load()
{
    charts::ChartWindow *w = window();
    if (!w)
        return;
    auto &c = w->TChart(0);
    m_scr3DPercent->setValue(c.Aspect().Chart3DPercent());
    scr3DPercent_Change();
    m_scrElevation->setValue(c.Aspect().Elevation());
    scrElevation_Change();
    m_scrRotation->setValue(barPositionOf(c.Aspect().Rotation()));
    scrRotation_Change();
    m_chkOrthogonal->setChecked(c.Aspect().Orthogonal());
    chkOrthogonal_Click();
    const int margins[4]
        = {c.Panel().MarginTop(), c.Panel().MarginRight(), c.Panel().MarginBottom(), c.Panel().MarginLeft()};
    for (int i = 0; i < 4; ++i) {
        m_txtMargins[i]->setText(QString::number(margins[i]));
        txtMargins_Change(i);
    }
    Enable3DControls();
}

void frmEdit3DView::Enable3DControls()
{
    const bool on = !m_chkOrthogonal->isChecked();
    // Qt keeps a child that was disabled by its own call disabled when its frame is enabled again,
    // so the controls inside the frame must be listed too. The 3D percentage stays available in
    // either state.
    for (QWidget *c : std::initializer_list<QWidget *>{m_fra3D,
             m_lblElevation,
             m_lblElevationTitle,
             m_lblRotation,
             m_lblRotationTitle,
             m_scrElevation,
             m_scrRotation})
        c->setEnabled(on);
}

void frmEdit3DView::chkOrthogonal_Click()
{
    Enable3DControls();
    const bool on = m_chkOrthogonal->isChecked();
    forEachChart([on](chart::TChart &c) { c.Aspect().setOrthogonal(on); });
}

void frmEdit3DView::scr3DPercent_Change()
{
    const int v = m_scr3DPercent->value();
    m_lbl3DPercent->setText(QString::number(v) + QLatin1Char('%'));
    forEachChart([v](chart::TChart &c) { c.Aspect().setChart3DPercent(v); });
}

void frmEdit3DView::scrElevation_Change()
{
    const int v = m_scrElevation->value();
    m_lblElevation->setText(QString::number(v));
    forEachChart([v](chart::TChart &c) { c.Aspect().setElevation(v); });
}

void frmEdit3DView::scrRotation_Change()
{
    const int rotation = rotationOf(m_scrRotation->value());
    m_lblRotation->setText(QString::number(rotation));
    const int shown = m_lblRotation->text().toInt();
    forEachChart([shown](chart::TChart &c) { c.Aspect().setRotation(shown); });
}

// Reaches the charts only through the box: moving the bar from -5 to -7 puts 7 into it, and its
// handler finds the bar already at -7 and sets the margin. When typed text moved the bar, this
// runs inside txtMargins_Change and just tidies the text.
void frmEdit3DView::scrMargins_Change(int index)
{
    const QString text = QString::number(-m_scrMargins[index]->value());
    if (m_txtMargins[index]->text() != text)
        m_txtMargins[index]->setText(text);
}

void frmEdit3DView::txtMargins_Change(int index)
{
    // The setText and setValue calls below can signal back into this method, directly or through
    // scrMargins_Change. Those inner calls return here, and the outer one applies the margin once.
    if (m_settingText)
        return;
    QLineEdit *box = m_txtMargins[index];
    QScrollBar *scroll = m_scrMargins[index];
    bool isNumber = false;
    double number = box->text().trimmed().toDouble(&isNumber);
    m_settingText = true;
    if (!isNumber) {
        // Text that is no number, an emptied box included, gives way to the margin the bar still
        // holds: with the bar at -12 the box returns to 12.
        box->setText(QString::number(-scroll->value()));
    } else {
        if (number < 0) {
            number = -number;
            box->setText(QString::number(number));
        }
        // The bar stops at 99: a larger margin is taken as 99.
        if (number > 99) {
            number = 99;
            box->setText(QStringLiteral("99"));
        }
        // Rounds to a whole percent: 12.6 moves the bar to -13, and scrMargins_Change then
        // rewrites the box to 13. If the bar is at -13 already, 13.2 raises no signal and stays as
        // typed.
        scroll->setValue(-int(std::lround(number)));
    }
    m_settingText = false;
    // Read from the bar and not from the text, so the charts get a whole number from 0 to 99 on
    // either branch.
    const int margin = -scroll->value();
    forEachChart([index, margin](chart::TChart &c) {
        auto &panel = c.Panel();
        switch (index) {
        case 0:
            panel.setMarginTop(margin);
            break;
        case 1:
            panel.setMarginRight(margin);
            break;
        case 2:
            panel.setMarginBottom(margin);
            break;
        default:
            panel.setMarginLeft(margin);
            break;
        }
    });
}

void frmEdit3DView::closeEvent(QCloseEvent *event)
{
    // All layout windows come back, not just the one that was edited; null entries are skipped.
    for (const auto &w : m_zazude.ChartSetupWindows)
        if (w) {
            w->setEnabled(true);
            w->setTopMost(true);
            w->show();
        }
    QWidget::closeEvent(event);
}

}  // namespace tallix::zazude
