/*
 * Builds a small stay-on-top dialog that edits legend settings against a chart in the window that
 * called it. After construction, Form_Load has to run: it empties the text box, colours the legend
 * font and asks for a preview refresh. The transparency box acts on the caller's chart at once,
 * and that chart is looked up afresh for each use. Closing by either button or by the title bar
 * goes through closeEvent, which asks for one last refresh.
 */
#include "columns/forms/layout/FrmLegendText.h"

#include "charts/ChartWindow.h"
#include "columns/ColumnsState.h"
#include "columns/forms/layout/ShowLink.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tallix::columns {

namespace {
// Twips per pixel: sizes below are written in twips and divided by this, so 4215 / 15 gives 281
// pixels.
constexpr int kTwips = 15;
}  // namespace

FrmLegendText::FrmLegendText(ColumnsState &state, QWidget *caller, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_caller(caller)
{
    setObjectName(QStringLiteral("FrmLegendText"));
    setWindowTitle(QStringLiteral("Legend Settings"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    // The dialog deletes itself once closed, so a plain pointer to it dangles after that.
    setAttribute(Qt::WA_DeleteOnClose);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtLegendText"));
    m_text->setMinimumSize(4215 / kTwips, 2895 / kTwips);
    m_transparent = new QCheckBox(QStringLiteral("Transparent Frame"), this);
    m_transparent->setObjectName(QStringLiteral("chkTransparentFrame"));
    m_swatch = new QLabel(this);
    m_swatch->setObjectName(QStringLiteral("lblFrameColour"));
    m_swatch->setFixedSize(375 / kTwips, 375 / kTwips);
    m_swatch->setFrameShape(QFrame::Box);
    m_swatch->setAutoFillBackground(true);
    QPalette pal = m_swatch->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_swatch->setPalette(pal);
    // A QLabel has no click signal, so eventFilter turns mouse presses on the swatch into
    // lblFrameColour_Click.
    m_swatch->installEventFilter(this);
    m_swatchText = new QLabel(QStringLiteral("Frame Colour"), this);
    m_swatchText->setObjectName(QStringLiteral("lblFrameColourText"));
    m_cancel = new QPushButton(QStringLiteral("C&ancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    // The text over the frame's settings; the buttons at the right.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(240 / kTwips, 120 / kTwips, 240 / kTwips, 120 / kTwips);
    outer->addWidget(m_text, 1);
    auto *below = new QHBoxLayout;
    auto *frame = new QVBoxLayout;
    frame->addWidget(m_transparent);
    auto *colour = new QHBoxLayout;
    colour->addWidget(m_swatch);
    colour->addWidget(m_swatchText);
    colour->addStretch(1);
    frame->addLayout(colour);
    below->addLayout(frame);
    below->addStretch(1);
    below->addWidget(m_cancel, 0, Qt::AlignBottom);
    below->addWidget(m_ok, 0, Qt::AlignBottom);
    outer->addLayout(below);
    // At least 319 by 270 pixels, and larger when the layout asks for more.
    resize(sizeHint().expandedTo(QSize(4785 / kTwips, 4050 / kTwips)));
    connect(m_transparent, &QCheckBox::toggled, this, &FrmLegendText::chkTransparentFrame_Click);
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
}

FrmLegendText::~FrmLegendText() = default;

// Gives element 0 of the chart window found among the caller's children, or null when the caller
// is gone or has no such window. Callers must test the result each time.
chart::TChart *FrmLegendText::previewChart() const
{
    if (!m_caller)
        return nullptr;
    auto *window = m_caller->findChild<charts::ChartWindow *>();
    return window ? &window->TChart(0) : nullptr;
}

void FrmLegendText::Form_Load()
{
    m_text->clear();
    if (auto *c = previewChart())
        c->Legend().Font().setColor(m_state.VoteDefinition.GraphFontColour);
    layoutHooks().refreshSetupPreview(m_caller.data(), true, true);
}

bool FrmLegendText::isTopMost() const
{
    return isWindowTopMost(this);
}

void FrmLegendText::setTopMost(bool on)
{
    setWindowTopMost(this, on);
}

void FrmLegendText::chkTransparentFrame_Click()
{
    if (auto *c = previewChart())
        c->Legend().setTransparent(m_transparent->isChecked());
}

void FrmLegendText::lblFrameColour_Click()
{
    // Topmost is dropped first, as the dialog could otherwise cover the colour chooser. Processing
    // events lets that change take effect before the chooser opens.
    setTopMost(false);
    QCoreApplication::processEvents();
    const auto chosen = layoutHooks().chooseColour(this, lastChosenColour());
    // A cancelled choice leaves the last colour as it was, and that colour is what the next
    // chooser starts from.
    if (chosen)
        lastChosenColour() = *chosen;
    // Also after a cancel: the dialog stays in front of the show while its caller waits.
    setTopMost(true);
    QCoreApplication::processEvents();
}

bool FrmLegendText::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_swatch && event->type() == QEvent::MouseButtonPress) {
        lblFrameColour_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmLegendText::closeEvent(QCloseEvent *event)
{
    // The flag keeps the refresh to a single run even if more than one close event arrives.
    if (!m_unloaded) {
        m_unloaded = true;
        layoutHooks().refreshSetupPreview(m_caller.data(), true, false);
    }
    event->accept();
}

}  // namespace tallix::columns
