/*
 * Lets the presenter place the charts by moving and sizing a window over the show. TemplateDisplay
 * shows the matching part of the slide show picture with a preview of the chart grid, and its
 * Continue turns the window's rectangle into fractions of the show and writes them to the state's
 * layout and chart slots. For more than one chart it first opens TemplateSettings, which asks for
 * the columns and the fill direction. Both share the process-wide ManualGridChoice, so the last
 * choice is proposed again and also shapes the preview. Closing the window reports through
 * finished() whether Continue was used.
 */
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
#include <QScreen>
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
        // For i = 1, the second cell, horizontal flow gives column 1, row 0, and vertical flow
        // column 0, row 1.
        const int col = flow == GridFlow::Horizontal ? i % 2 : i / 2;
        const int row = flow == GridFlow::Horizontal ? i / 2 : i % 2;
        const QRect cell(8 + col * 42, 6 + row * 27, 32, 20);
        p.drawRect(cell);
        p.drawText(cell, Qt::AlignCenter, QString::number(i + 1));
    }
    return pm;
}

// Graphs across as the settings dialog proposes them: the last choice, else the square root of
// the count.
int proposedAcross(int chartCount)
{
    const ManualGridChoice &choice = manualGridChoice();
    // A GraphsAcross below 1 means nothing was chosen yet. Then 5 charts give 2 columns (root
    // 2.24) and 7 give 3 (root 2.65).
    return choice.GraphsAcross >= 1 ? choice.GraphsAcross : int(std::lround(std::sqrt(double(chartCount))));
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
    // Both pictures share one grid cell; Opt_direction_Click shows one and hides the other.
    grid->addWidget(m_imgHorizontal, 2, 0, 1, 2, Qt::AlignCenter);
    grid->addWidget(m_imgVertical, 2, 0, 1, 2, Qt::AlignCenter);
    m_continue = new QPushButton(QStringLiteral("&Continue"), this);
    m_continue->setObjectName(QStringLiteral("cmd_continue"));
    grid->addWidget(m_continue, 3, 1);
    connect(m_continue, &QPushButton::clicked, this, &TemplateSettings::Cmd_Continue_Click);

    // Form_Load: the last choice, else the square root of the count.
    const ManualGridChoice &choice = manualGridChoice();
    m_across->setCurrentText(QString::number(proposedAcross(chartCount)));
    const int dir = choice.FlowDirection == GridFlow::Vertical ? 1 : 0;
    m_direction[dir]->setChecked(true);
    // setChecked() does not emit clicked(), so the picture has to be switched by hand here.
    Opt_direction_Click(dir);
    // Connected last, so that filling in the proposed number does not run the check on a
    // half-built dialog.
    connect(m_across, &QComboBox::currentTextChanged, this, [this] { cmb_numvotesacross_Change(); });
}

// Runs on each edit, so an emptied field becomes "1" at once. The upper limit counts only while
// the dialog is visible: with 6 charts, typing 7 gives 1. Setting the text calls this method
// again, and that second run accepts the 1.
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
    // The limit is applied here again because the change handler skips it while the dialog is
    // hidden. It is at least 1, even for a count of 0.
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
    // The window deletes itself once closed, so its owner must not use the pointer after
    // finished().
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    m_continue = new QPushButton(QStringLiteral("&Continue"), this);
    m_continue->setObjectName(QStringLiteral("cmd_continue"));
    m_continue->move(0, 0);
    // Without focus on the button, the arrow keys reach keyPressEvent and move the window.
    m_continue->setFocusPolicy(Qt::NoFocus);
    connect(m_continue, &QPushButton::clicked, this, &TemplateDisplay::Cmd_Continue_Click);
    // Kept as a replaceable function; the default runs the dialog modally.
    m_askSettings = [](TemplateSettings &dialog) {
        return dialog.exec() == QDialog::Accepted;
    };
}

void TemplateDisplay::Form_Load()
{
    // Setting the geometry sends move and resize events. While this flag is set their handlers do
    // nothing, and the picture is cut once at the end instead of after each step.
    m_placing = true;
    LayoutArea &area = m_zazude.state().Layout;
    // An area never set (or of no width) starts at 0.8 of the show, centred.
    const bool unset
        = area.Width <= 0 || (area.Width == 1 && area.Height == 1 && area.Left == 0 && area.Top == 0);
    if (unset)
        area = LayoutArea{0.8f, 0.8f, 0.1f, 0.1f};
    if (!m_show.isEmpty()) {
        // Turns the fractions into pixels: for a show of 1000 by 800 at 0,0 the starting area
        // gives a window of 800 by 640 at 100,80.
        setGeometry(QRect(m_show.left() + int(std::lround(area.Left * m_show.width())),
            m_show.top() + int(std::lround(area.Top * m_show.height())),
            int(std::lround(area.Width * m_show.width())),
            int(std::lround(area.Height * m_show.height()))));
    }
    restrictToShow();
    m_placing = false;
    UpdateScreen();
}

// Keeps the window inside the show and tells whether it had to be changed. An empty show sets no
// limits.
bool TemplateDisplay::restrictToShow()
{
    if (m_show.isEmpty() || m_restricting)
        return false;
    QRect g = geometry();
    const QRect before = g;
    // The size is cut before the position is corrected. Once the window is no larger than the
    // show, moving it in from the right or bottom cannot push it out on the opposite side.
    g.setWidth(std::min(g.width(), m_show.width()));
    g.setHeight(std::min(g.height(), m_show.height()));
    if (g.left() < m_show.left())
        g.moveLeft(m_show.left());
    if (g.top() < m_show.top())
        g.moveTop(m_show.top());
    // With a show from 0 to 999 and a window 300 wide at 800, the right edge goes from 1099 to 999
    // and the left edge to 700.
    if (g.right() > m_show.right())
        g.moveRight(m_show.right());
    if (g.bottom() > m_show.bottom())
        g.moveBottom(m_show.bottom());
    if (g == before)
        return false;
    // setGeometry() leads back into moveEvent and resizeEvent; the flag makes them return, so the
    // correction does not call itself.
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
        // Without a picture the window shows its plain grey background and the preview is still
        // drawn.
        m_background = QImage();
    } else {
        // The picture covers the show window; scale in case it was taken at another size.
        const double sx = double(picture.width()) / m_show.width();
        const double sy = double(picture.height()) / m_show.height();
        // Window position to picture pixels: with a picture 1920 wide for a show 960 wide, a
        // window starting 100 pixels into the show takes the picture from 200 on.
        QRect clip(int((g.left() - m_show.left()) * sx),
            int((g.top() - m_show.top()) * sy),
            int(g.width() * sx),
            int(g.height() * sy));
        // QImage::copy() fills what lies outside the picture with empty pixels, so the part is
        // limited to the picture first.
        clip = clip.intersected(picture.rect());
        m_background = picture.copy(clip).scaled(g.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    update();
}

int TemplateDisplay::chartCount() const
{
    // Summed results share a single chart. Otherwise at least one place is shown, even while the
    // chart count is 0.
    return m_showSummed ? 1 : std::max(1, m_zazude.state().ZazudeChartCount);
}

QList<QRect> TemplateDisplay::chartPlaces() const
{
    const int count = chartCount();
    // Lays the grid over the full unit area, because the window itself stands for the layout area.
    // It uses the number of columns the settings dialog would propose, so the preview matches what
    // a presenter gets by accepting the proposal.
    const QList<ZazudeChartSlot> grid = ManualGridSlots(count, LayoutArea{1.0f, 1.0f, 0.0f, 0.0f},
        GraphsAcrossValue(std::min(proposedAcross(count), count)), manualGridChoice().FlowDirection);
    QList<QRect> places;
    for (const ZazudeChartSlot &slot : grid) {
        // toAlignedRect() rounds outwards and can pass the window's edge by a pixel, hence the
        // intersection.
        places.append(QRectF(slot.Left * width(), slot.Top * height(), slot.Width * width(), slot.Height * height())
                .toAlignedRect()
                .intersected(rect()));
    }
    return places;
}

QString TemplateDisplay::instruction() const
{
    const int count = chartCount();
    return count == 1
        ? QStringLiteral("Move and size this window over the place for the chart, then click Continue")
        : QStringLiteral("Move and size this window over the place for the %1 charts, then click Continue").arg(count);
}

QRect TemplateDisplay::instructionRect() const
{
    // Filled by paintEvent, so it is empty until the window has been painted and afterwards
    // describes the last painting.
    return m_instruction;
}

void TemplateDisplay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_background.isNull())
        p.drawImage(0, 0, m_background);
    // Text that reads from where the presenter stands: a fortieth of the screen, at least 14 px.
    const int screenHeight = screen() ? screen()->geometry().height() : 800;
    QFont font = this->font();
    // A screen 1080 pixels high gives 27 pixels; one of 400 would give 10 and is raised to 14.
    font.setPixelSize(std::max(14, screenHeight / 40));
    font.setBold(true);
    p.setFont(font);
    const QFontMetrics metrics(font);

    // Where the charts go once Continue is clicked, each named by its vote.
    const QStringList votes = m_zazude.state().zazudeVotList;
    const QList<QRect> places = chartPlaces();
    for (int i = 0; i < places.size(); ++i) {
        const QRect place = places.at(i).adjusted(6, 6, -6, -6);
        // After the margin of 6 on each side, a place under 8 pixels has no room for a frame and
        // is left out; the numbers of the others do not change.
        if (place.width() < 8 || place.height() < 8)
            continue;
        p.setPen(QPen(QColor(0, 51, 153), 2, Qt::DashLine));
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawRect(place);
        QString name = QStringLiteral("Chart %1").arg(i + 1);
        // A summed chart does not belong to one vote, so it keeps the plain number.
        if (!m_showSummed && i < votes.size() && !votes.at(i).isEmpty())
            name += QStringLiteral(": ") + votes.at(i);
        name = metrics.elidedText(name, Qt::ElideRight, place.width() - 16);
        QRect label = metrics.boundingRect(name).adjusted(-8, -4, 8, 4);
        // boundingRect() is measured from the text's own origin, so the label is moved to the
        // middle of its place before drawing.
        label.moveCenter(place.center());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(label);
        p.setPen(QColor(0, 0, 0));
        p.drawText(label, Qt::AlignCenter, name);
    }

    // What to do, along the foot of the window, wrapped to its width.
    const QRect room = rect().adjusted(8, 8, -8, -8);
    QRect text = metrics.boundingRect(room, Qt::AlignHCenter | Qt::TextWordWrap, instruction());
    text = text.adjusted(-8, -4, 8, 4);
    text.moveBottom(room.bottom());
    // Centred, but not further left than the margin when a long word makes the text wider than the
    // window.
    text.moveLeft(std::max(room.left(), room.center().x() - text.width() / 2));
    m_instruction = text.intersected(rect());
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(QColor(255, 255, 204));
    p.drawRect(m_instruction);
    p.setPen(QColor(0, 0, 0));
    p.drawText(m_instruction.adjusted(8, 4, -8, -4), Qt::AlignCenter | Qt::TextWordWrap, instruction());

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 0, 0), 2));
    // The red frame comes last, over charts and instruction, and one pixel in so that the pen of
    // width 2 stays inside the window.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

void TemplateDisplay::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (m_placing || m_restricting)
        return;
    // A move by mouse or keys is first brought back into the show, then the background is cut for
    // the final position. The nested events of the correction are ignored, so the picture is cut
    // once.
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

// Arrow keys move the window by 1 pixel, or by 10 with Shift. With Ctrl they change its size
// instead, and the top left corner stays in place.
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
    // No limits are checked here: the move or resize event this causes keeps the window in the
    // show and renews the picture.
    setGeometry(g);
}

void TemplateDisplay::Cmd_Continue_Click()
{
    ZazudeState &s = m_zazude.state();
    const int count = m_showSummed ? 1 : s.ZazudeChartCount;
    const QRect g = geometry();
    // The reverse of Form_Load: pixels become fractions of the show, so a left edge 100 pixels
    // into a show 1000 wide is 0.1. The lower limit of 1 avoids dividing by an empty show.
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
        // The dialog stores its answer in the shared choice, which the grid below reads through
        // the reference. Its result is not needed: if it is dismissed, the earlier choice applies.
        m_askSettings(settings);
    }
    const QList<ZazudeChartSlot> grid
        = ManualGridSlots(count, area, GraphsAcrossValue(choice.GraphsAcross), choice.FlowDirection);
    // Only adds missing slots. Existing ones keep their other values, since the loop below writes
    // just size and position.
    while (s.ZazudeChartSlots.size() < count)
        s.ZazudeChartSlots.append(ZazudeChartSlot());
    for (int i = 0; i < grid.size(); ++i) {
        ZazudeChartSlot &slot = s.ZazudeChartSlots[i];
        slot.Width = grid.at(i).Width;
        slot.Height = grid.at(i).Height;
        slot.Left = grid.at(i).Left;
        slot.Top = grid.at(i).Top;
    }
    // Must be set before close(), which runs closeEvent at once and sends this flag with
    // finished().
    m_continued = true;
    close();
}

void TemplateDisplay::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // A close that did not come from Continue reports false, and the state's layout and slots are
    // left as this window found them, apart from the starting area Form_Load may have set.
    emit finished(m_continued);
}

}  // namespace tallix::zazude
