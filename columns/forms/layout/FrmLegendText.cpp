#include "columns/forms/layout/FrmLegendText.h"

#include "charts/ChartWindow.h"
#include "columns/ColumnsState.h"
#include "columns/forms/layout/ShowLink.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tallix::columns {

namespace {
constexpr int kTwips = 15;
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / kTwips, top / kTwips, width / kTwips, height / kTwips);
}
}  // namespace

FrmLegendText::FrmLegendText(ColumnsState &state, QWidget *caller, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_caller(caller)
{
    setObjectName(QStringLiteral("FrmLegendText"));
    setWindowTitle(QStringLiteral("Legend Settings"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(4785 / kTwips, 4050 / kTwips);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtLegendText"));
    m_text->setGeometry(twips(240, 120, 4215, 2895));
    m_transparent = new QCheckBox(QStringLiteral("Transparent Frame"), this);
    m_transparent->setObjectName(QStringLiteral("chkTransparentFrame"));
    m_transparent->setGeometry(twips(240, 3120, 1935, 255));
    m_swatch = new QLabel(this);
    m_swatch->setObjectName(QStringLiteral("lblFrameColour"));
    m_swatch->setGeometry(twips(240, 3480, 375, 375));
    m_swatch->setFrameShape(QFrame::Box);
    m_swatch->setAutoFillBackground(true);
    QPalette pal = m_swatch->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_swatch->setPalette(pal);
    m_swatch->installEventFilter(this);
    m_swatchText = new QLabel(QStringLiteral("Frame Colour"), this);
    m_swatchText->setObjectName(QStringLiteral("lblFrameColourText"));
    m_swatchText->setGeometry(twips(720, 3600, 1335, 255));
    m_cancel = new QPushButton(QStringLiteral("C&ancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setGeometry(twips(2400, 3360, 975, 375));
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setGeometry(twips(3480, 3360, 975, 375));
    connect(m_transparent, &QCheckBox::toggled, this, &FrmLegendText::chkTransparentFrame_Click);
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
}

FrmLegendText::~FrmLegendText() = default;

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
    setTopMost(false);
    QCoreApplication::processEvents();
    const auto chosen = layoutHooks().chooseColour(this, lastChosenColour());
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
    if (!m_unloaded) {
        m_unloaded = true;
        layoutHooks().refreshSetupPreview(m_caller.data(), true, false);
    }
    event->accept();
}

}  // namespace tallix::columns
