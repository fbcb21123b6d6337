#include "zazude/forms/TemplateDisplay.h"

#include "zazude/forms/Zazude.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace tallix::zazude {

ManualGridChoice &manualGridChoice()
{
    static ManualGridChoice choice;
    return choice;
}

// ---- TemplateSettings

namespace {

// A small drawing of the order in which the grid fills.
QPixmap flowPicture(GridFlow flow)
{
    QPixmap pm(90, 60);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(Qt::black);
    for (int i = 0; i < 4; ++i) {
        const int col = flow == GridFlow::Horizontal ? i % 2 : i / 2;
        const int row = flow == GridFlow::Horizontal ? i / 2 : i % 2;
        const QRect cell(8 + col * 42, 6 + row * 27, 32, 20);
        p.drawRect(cell);
        p.drawText(cell, Qt::AlignCenter, QString::number(i + 1));
    }
    return pm;
}

}  // namespace

TemplateSettings::TemplateSettings(int chartCount, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_count(chartCount)
{
    setWindowTitle(QStringLiteral("Template Settings"));
    setObjectName(QStringLiteral("TemplateSettings"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Number of graphs across the page:"), this), 0, 0);
    m_across = new QComboBox(this);
    m_across->setObjectName(QStringLiteral("cmb_numvotesacross"));
    m_across->setEditable(true);
    for (int i = 1; i <= chartCount; ++i)
        m_across->addItem(QString::number(i));
    grid->addWidget(m_across, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Direction of flow:"), this), 1, 0);
    auto *directions = new QVBoxLayout;
    const char *names[2] = {"Horizontal", "Vertical"};
    for (int i = 0; i < 2; ++i) {
        m_direction[i] = new QRadioButton(QLatin1String(names[i]), this);
        m_direction[i]->setObjectName(QStringLiteral("Opt_direction(%1)").arg(i));
        directions->addWidget(m_direction[i]);
        connect(m_direction[i], &QRadioButton::clicked, this, [this, i] { Opt_direction_Click(i); });
    }
    grid->addLayout(directions, 1, 1);
    m_imgHorizontal = new QLabel(this);
    m_imgHorizontal->setObjectName(QStringLiteral("Img_Horizontal"));
    m_imgHorizontal->setPixmap(flowPicture(GridFlow::Horizontal));
    m_imgVertical = new QLabel(this);
    m_imgVertical->setObjectName(QStringLiteral("img_vertical"));
    m_imgVertical->setPixmap(flowPicture(GridFlow::Vertical));
    grid->addWidget(m_imgHorizontal, 2, 0, 1, 2, Qt::AlignCenter);
    grid->addWidget(m_imgVertical, 2, 0, 1, 2, Qt::AlignCenter);
    m_continue = new QPushButton(QStringLiteral("&Continue"), this);
    m_continue->setObjectName(QStringLiteral("cmd_continue"));
    grid->addWidget(m_continue, 3, 1);
    connect(m_continue, &QPushButton::clicked, this, &TemplateSettings::Cmd_Continue_Click);

    // Form_Load: the last choice, else the square root of the count.
    const ManualGridChoice &choice = manualGridChoice();
    const int across
        = choice.GraphsAcross >= 1 ? choice.GraphsAcross : int(std::lround(std::sqrt(double(chartCount))));
    m_across->setCurrentText(QString::number(across));
    const int dir = choice.FlowDirection == GridFlow::Vertical ? 1 : 0;
    m_direction[dir]->setChecked(true);
    Opt_direction_Click(dir);
    connect(m_across, &QComboBox::currentTextChanged, this, [this] { cmb_numvotesacross_Change(); });
}

void TemplateSettings::cmb_numvotesacross_Change()
{
    bool ok = false;
    const double v = m_across->currentText().trimmed().toDouble(&ok);
    // Nothing, 0, or a number that would round to 0 columns: one column.
    if (!ok || v < 0.5 || (isVisible() && v > m_count))
        m_across->setCurrentText(QStringLiteral("1"));
}

void TemplateSettings::Opt_direction_Click(int index)
{
    m_imgHorizontal->setVisible(index == 0);
    m_imgVertical->setVisible(index == 1);
}

void TemplateSettings::Cmd_Continue_Click()
{
    bool ok = false;
    const double v = m_across->currentText().trimmed().toDouble(&ok);
    ManualGridChoice &choice = manualGridChoice();
    choice.GraphsAcross = std::min(GraphsAcrossValue(ok ? v : 1), std::max(1, m_count));
    choice.FlowDirection = m_direction[1]->isChecked() ? GridFlow::Vertical : GridFlow::Horizontal;
    accept();
}

// ---- TemplateDisplay

TemplateDisplay::TemplateDisplay(Zazude &zazude, bool showSummed, QWidget *parent)
    : QWidget(parent,
        Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowCloseButtonHint)
    , m_zazude(zazude)
    , m_showSummed(showSummed)
{
    setObjectName(QStringLiteral("TemplateDisplay"));
    setWindowTitle(QStringLiteral("Close this window to activate reshow layout"));
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    m_continue = new QPushButton(QStringLiteral("&Continue"), this);
    m_continue->setObjectName(QStringLiteral("cmd_continue"));
    m_continue->move(0, 0);
    m_continue->setFocusPolicy(Qt::NoFocus);
    connect(m_continue, &QPushButton::clicked, this, &TemplateDisplay::Cmd_Continue_Click);
    m_askSettings = [](TemplateSettings &dialog) {
        return dialog.exec() == QDialog::Accepted;
    };
}

void TemplateDisplay::Form_Load()
{
    m_placing = true;
    LayoutArea &area = m_zazude.state().Layout;
    // An area never set (or of no width) starts at 0.8 of the show, centred.
    const bool unset
        = area.Width <= 0 || (area.Width == 1 && area.Height == 1 && area.Left == 0 && area.Top == 0);
    if (unset)
        area = LayoutArea{0.8f, 0.8f, 0.1f, 0.1f};
    if (!m_show.isEmpty()) {
        setGeometry(QRect(m_show.left() + int(std::lround(area.Left * m_show.width())),
            m_show.top() + int(std::lround(area.Top * m_show.height())),
            int(std::lround(area.Width * m_show.width())),
            int(std::lround(area.Height * m_show.height()))));
    }
    restrictToShow();
    m_placing = false;
    UpdateScreen();
}

bool TemplateDisplay::restrictToShow()
{
    if (m_show.isEmpty() || m_restricting)
        return false;
    QRect g = geometry();
    const QRect before = g;
    g.setWidth(std::min(g.width(), m_show.width()));
    g.setHeight(std::min(g.height(), m_show.height()));
    if (g.left() < m_show.left())
        g.moveLeft(m_show.left());
    if (g.top() < m_show.top())
        g.moveTop(m_show.top());
    if (g.right() > m_show.right())
        g.moveRight(m_show.right());
    if (g.bottom() > m_show.bottom())
        g.moveBottom(m_show.bottom());
    if (g == before)
        return false;
    m_restricting = true;
    setGeometry(g);
    m_restricting = false;
    return true;
}

void TemplateDisplay::UpdateScreen()
{
    const QImage &picture = m_zazude.state().SlideShowPicture;
    const QRect g = geometry();
    ++m_updates;
    if (picture.isNull() || m_show.isEmpty()) {
        m_background = QImage();
    } else {
        // The picture covers the show window; scale in case it was taken at another size.
        const double sx = double(picture.width()) / m_show.width();
        const double sy = double(picture.height()) / m_show.height();
        QRect clip(int((g.left() - m_show.left()) * sx),
            int((g.top() - m_show.top()) * sy),
            int(g.width() * sx),
            int(g.height() * sy));
        clip = clip.intersected(picture.rect());
        m_background = picture.copy(clip).scaled(g.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    update();
}

void TemplateDisplay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_background.isNull())
        p.drawImage(0, 0, m_background);
    p.setPen(QPen(QColor(255, 0, 0), 2));
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

void TemplateDisplay::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (m_placing || m_restricting)
        return;
    restrictToShow();
    UpdateScreen();
}

void TemplateDisplay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_placing || m_restricting)
        return;
    restrictToShow();
    UpdateScreen();
}

void TemplateDisplay::keyPressEvent(QKeyEvent *event)
{
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    const bool size = event->modifiers() & Qt::ControlModifier;
    QRect g = geometry();
    switch (event->key()) {
    case Qt::Key_Up:
        size ? g.setHeight(g.height() - step) : g.translate(0, -step);
        break;
    case Qt::Key_Down:
        size ? g.setHeight(g.height() + step) : g.translate(0, step);
        break;
    case Qt::Key_Left:
        size ? g.setWidth(g.width() - step) : g.translate(-step, 0);
        break;
    case Qt::Key_Right:
        size ? g.setWidth(g.width() + step) : g.translate(step, 0);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    setGeometry(g);
}

void TemplateDisplay::Cmd_Continue_Click()
{
    ZazudeState &s = m_zazude.state();
    const int count = m_showSummed ? 1 : s.ZazudeChartCount;
    const QRect g = geometry();
    const LayoutArea area = AreaOfRect(g.left(),
        g.top(),
        g.width(),
        g.height(),
        m_show.left(),
        m_show.top(),
        std::max(1, m_show.width()),
        std::max(1, m_show.height()));
    s.Layout = area;
    ManualGridChoice &choice = manualGridChoice();
    if (count > 1) {
        TemplateSettings settings(count, this);
        settings.move(g.topLeft());
        m_askSettings(settings);
    }
    const QList<ZazudeChartSlot> grid
        = ManualGridSlots(count, area, GraphsAcrossValue(choice.GraphsAcross), choice.FlowDirection);
    while (s.ZazudeChartSlots.size() < count)
        s.ZazudeChartSlots.append(ZazudeChartSlot());
    for (int i = 0; i < grid.size(); ++i) {
        ZazudeChartSlot &slot = s.ZazudeChartSlots[i];
        slot.Width = grid.at(i).Width;
        slot.Height = grid.at(i).Height;
        slot.Left = grid.at(i).Left;
        slot.Top = grid.at(i).Top;
    }
    m_continued = true;
    close();
}

void TemplateDisplay::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    emit finished(m_continued);
}

}  // namespace tallix::zazude
