/*
 * Shows a dialog with ten sample bars of random votes and lets the user change their colours and
 * the font of their labels. The window writes each choice straight into the process and then calls
 * ShowColumns(), which deals new votes and redraws; only the common colour waits in the swatch
 * until it is applied. paintSample() is the one place that lays out the chart, and it records the
 * front faces in m_bars. BarSample turns clicks and keys into bar numbers, and a click is tested
 * against those recorded rectangles, so hits match what was last drawn.
 */
#include "rirare/prefs/forms/xyVoteGraphProperties.h"

#include "common/Val.h"
#include "common/forms/ChooserPrompt.h"
#include "rirare/prefs/BarColours.h"
#include "rirare/prefs/forms/PreferenceTabs.h"
#include "rirare/store/forms/StoredColour.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace tallix::rirare {

namespace {

// Share of a bar is its votes divided by this, so 10 votes make 0.2 of the sample's height.
constexpr int kSampleVotes = 50;

// Shared by the vote dealing, the layout and the font size, so they all round the same way.
int nearest(double v)
{
    return int(roundHalfEven(v));
}

}  // namespace

// Strong focus lets the bars be reached by Tab as well as by click, which the keyboard handling
// needs.
BarSample::BarSample(xyVoteGraphProperties &window)
    : QWidget(&window)
    , m_window(window)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Sample bars"));
    setToolTip(QStringLiteral("Left click on a bar to change it's colour, right click for font properties"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(400, 260);
}

QSize BarSample::sizeHint() const
{
    return QSize(480, 300);
}

// The chart is painted before the focus frame, because painting it also refreshes the rectangle
// that the frame is drawn around.
void BarSample::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_window.paintSample(painter, size());
    if (hasFocus() && m_focusBar >= 0 && m_focusBar < 10) {
        painter.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        painter.drawRect(m_window.m_bars[size_t(m_focusBar)].adjusted(-3, -3, 3, 3));
    }
}

// The right button opens the font menu anywhere on the sample. A left click changes something only
// when it falls on a front face; the top and side faces do not count.
void BarSample::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        m_window.m_fontMenu->popup(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const int slot = m_window.barAt(event->position());
    if (slot >= 0)
        m_window.recolourBar(slot);
}

void BarSample::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // Left and Right stop at bars 0 and 9 instead of wrapping round.
    case Qt::Key_Left:
        m_focusBar = std::max(0, m_focusBar - 1);
        update();
        return;
    case Qt::Key_Right:
        m_focusBar = std::min(9, m_focusBar + 1);
        update();
        return;
    // Handled here, so Enter recolours the bar and does not travel on to the dialog, where it
    // could press a button.
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_window.recolourBar(m_focusBar);
        return;
    case Qt::Key_Menu:
        m_window.m_fontMenu->popup(mapToGlobal(rect().center()));
        return;
    default:
        // The base class ignores keys it does not use, which passes them up to the dialog; Escape
        // still closes it this way.
        QWidget::keyPressEvent(event);
    }
}

// A seed other than 0 makes the dealt votes repeatable, while 0 takes a random one. The process is
// held by reference and must outlive the window. ShowColumns() comes last because it needs the
// sample widget.
xyVoteGraphProperties::xyVoteGraphProperties(RirareProcess &process, QWidget *parent, quint32 seed)
    : QDialog(parent)
    , m_process(process)
    , m_random(seed ? seed : QRandomGenerator::global()->generate())
{
    setWindowTitle(QStringLiteral("Graph properties"));
    setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    m_sample = new BarSample(*this);
    layout->addWidget(m_sample, 1);
    auto *buttons = new QHBoxLayout;
    m_swatch = new ColourSwatch;
    m_swatch->setToolTip(QStringLiteral("Click to set common bar colour"));
    m_swatch->setAccessibleName(QStringLiteral("Common bar colour"));
    // The swatch starts on the highlight colour, as a plain colour the bars can take.
    m_swatch->setColour(storedColour(palette().highlight().color()));
    m_applyAll = new QPushButton(QStringLiteral("&Apply to all"));
    m_setDefault = new QPushButton(QStringLiteral("&Set default"));
    m_ok = new QPushButton(QStringLiteral("&OK"));
    buttons->addWidget(m_swatch);
    buttons->addWidget(m_applyAll);
    buttons->addWidget(m_setDefault);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);

    m_fontMenu = new QMenu(QStringLiteral("graphFontMenu"), this);
    m_fontStyle = m_fontMenu->addAction(QStringLiteral("Font style"));
    m_fontColour = m_fontMenu->addAction(QStringLiteral("Font colour"));
    m_shadowColour = m_fontMenu->addAction(QStringLiteral("Font shadow colour"));

    connect(m_swatch, &QToolButton::clicked, this, &xyVoteGraphProperties::chooseCommonColour);
    connect(m_applyAll, &QPushButton::clicked, this, &xyVoteGraphProperties::applyToAll);
    connect(m_setDefault, &QPushButton::clicked, this, &xyVoteGraphProperties::setDefault);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    // The font dialog opens on the stored font. A cancel leaves the stored values alone, but the
    // votes are dealt again in both cases.
    connect(m_fontStyle, &QAction::triggered, this, [this] {
        QFont initial(m_process.graphFontName);
        initial.setPointSizeF(m_process.graphFontSize);
        initial.setBold(m_process.graphFontBold);
        initial.setItalic(m_process.graphFontItalic);
        if (const std::optional<QFont> chosen = chooserPrompt().font(initial)) {
            m_process.graphFontName = chosen->family();
            m_process.graphFontSize = qint16(nearest(chosen->pointSizeF()));
            m_process.graphFontBold = chosen->bold();
            m_process.graphFontItalic = chosen->italic();
        }
        ShowColumns();
    });
    // Both colour actions do the same work on different fields, so the field is passed as a
    // pointer to member. It is captured with an initialiser, since C++17 does not let a lambda
    // capture a structured binding directly.
    for (const auto &[action, field] : {std::pair{m_fontColour, &RirareProcess::graphFontColour},
             std::pair{m_shadowColour, &RirareProcess::graphFontShadowColour}}) {
        connect(action, &QAction::triggered, this, [this, field = field] {
            ColourDialogOptions options;
            options.initial = colourOf(m_process.*field);
            options.owner = this;
            if (const std::optional<QColor> chosen = chooserPrompt().colourDialog(options))
                m_process.*field = storedColour(*chosen);
            ShowColumns();
        });
    }
    ShowColumns();
}

xyVoteGraphProperties::~xyVoteGraphProperties() = default;

// Sets the process to ten options before dealing, because the drawing takes its number of bars
// from there. Old votes are cleared, so the ten counts add up to 50.
void xyVoteGraphProperties::ShowColumns()
{
    m_process.voteType = 3;
    m_process.optionCount = 10;
    m_votes.fill(0);
    // The random number is at least 0 and below 1, so the product runs from 0 to just under 9.
    // After rounding, 0.7 * 9 = 6.3 adds a vote to bar 6. The two end bars collect half as wide a
    // range as the others. The clamp keeps the index inside the array.
    for (int v = 0; v < kSampleVotes; ++v)
        ++m_votes[size_t(std::clamp(nearest(m_random.generateDouble() * (m_process.optionCount - 1)), 0, 9))];
    m_sample->update();
    // The rectangles are known before the first paint.
    QImage scratch(m_sample->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter painter(&scratch);
    paintSample(painter, scratch.size());
}

// Draws the whole chart for the given size and records the front faces. At 480 by 300 with ten
// options the step is 480 / 11, rounded to 44, and the half width 11. Bar 1 then runs from x = 33
// to 55 and stands on y = 250. With 10 votes it is 300 * 0.2 = 60 high, so its top is at 190.
void xyVoteGraphProperties::paintSample(QPainter &painter, QSize size)
{
    const RirareProcess &p = m_process;
    painter.fillRect(QRect(QPoint(0, 0), size), QColor(0xE0, 0xE0, 0xE0));
    // Entries of bars that are not drawn must be null, or barAt() could report a bar from an
    // earlier drawing.
    for (QRectF &r : m_bars)
        r = QRectF();
    QFont font(p.graphFontName);
    font.setPointSizeF(std::max(1, int(p.graphFontSize)));
    font.setBold(p.graphFontBold);
    font.setItalic(p.graphFontItalic);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    // Keeps the loop within the ten votes and the divisor below above zero.
    const int options = std::clamp(int(p.optionCount), 1, 10);
    const int a = nearest(double(size.width()) / (options + 1));
    const int e = nearest(a / 4.0);
    const int y0 = nearest(size.height() - 50.0);
    // Draws the shadow first and the text over it, moved up and left by the offset. The point
    // given is the top left corner; adding the ascent turns it into the baseline that drawText()
    // expects.
    const auto shadowed = [&](QPointF at, const QString &text, int offset) {
        painter.setPen(colourOf(p.graphFontShadowColour));
        painter.drawText(at + QPointF(0, metrics.ascent()), text);
        painter.setPen(colourOf(p.graphFontColour));
        painter.drawText(at + QPointF(-offset, metrics.ascent() - offset), text);
    };
    for (int i = 1; i <= options; ++i) {
        const int v = m_votes[size_t(i - 1)];
        const double share = double(v) / kSampleVotes;
        const int x = a * i;
        const double yt = y0 - size.height() * share;
        m_bars[size_t(i - 1)] = QRectF(QPointF(x - e, yt), QPointF(x + e, y0));
        painter.fillRect(
            QRectF(QPointF(x - e, yt), QPointF(x + e + 1, y0)), colourOf(p.columnColours[size_t(i - 1)]));
        // The top face rises to the right, the side face falls back behind the front.
        QPolygonF top{QPointF(x - e, yt), QPointF(x + e, yt), QPointF(x + 2 * e, yt - e), QPointF(x, yt - e)};
        painter.setPen(Qt::NoPen);
        painter.setBrush(colourOf(p.columnTopColours[size_t(i - 1)]));
        painter.drawPolygon(top);
        QPolygonF side{
            QPointF(x + e, y0), QPointF(x + e, yt), QPointF(x + 2 * e, yt - e), QPointF(x + 2 * e, y0 - e)};
        painter.setBrush(colourOf(p.columnSideColours[size_t(i - 1)]));
        painter.drawPolygon(side);
        painter.setBrush(Qt::NoBrush);
        // Mode 1 prints the count, other modes the percentage: 7 votes give "7" or "14%".
        const QString label
            = p.resultLabelMode == 1 ? QString::number(v) : QStringLiteral("%1%").arg(nearest(share * 100));
        shadowed(QPointF(x + e - metrics.horizontalAdvance(label) / 2, yt - e - metrics.height()), label, 1);
        // A scale that starts at 0 numbers the bars 0 to 9, any other start 1 to 10.
        const QString axis = QString::number(p.scaleStartValue != 0 ? i : i - 1);
        shadowed(QPointF(nearest(x - p.graphFontSize / 2.0), y0 + 10), axis, 2);
    }
}

// Edges count as inside. A bar without votes has no height but still a width, so it is not null
// and can be hit on its base line only.
int xyVoteGraphProperties::barAt(QPointF point) const
{
    for (int slot = 0; slot < int(m_bars.size()); ++slot) {
        const QRectF &r = m_bars[size_t(slot)];
        if (!r.isNull() && point.x() >= r.left() && point.x() <= r.right() && point.y() >= r.top()
            && point.y() <= r.bottom())
            return slot;
    }
    return -1;
}

void xyVoteGraphProperties::recolourBar(int slot)
{
    ColourDialogOptions options;
    // The dialog opens on the colour chosen last, so several bars can be given the same one
    // quickly. A default QColor is invalid, so the first time it opens on the bar's own colour.
    options.initial = m_lastChosen.isValid() ? m_lastChosen : colourOf(m_process.columnColours[size_t(slot)]);
    options.owner = this;
    const std::optional<QColor> chosen = chooserPrompt().colourDialog(options);
    if (!chosen)
        return;
    m_lastChosen = *chosen;
    setBarColour(m_process, slot, storedColour(*chosen));
    // The swatch follows along, so applying to all right afterwards spreads this same colour.
    m_swatch->setColour(storedColour(*chosen));
    ShowColumns();
}

// Changes only the swatch; no bar takes the colour before applyToAll() runs.
void xyVoteGraphProperties::chooseCommonColour()
{
    ColourDialogOptions options;
    options.initial = colourOf(m_swatch->colour());
    options.owner = this;
    if (const std::optional<QColor> chosen = chooserPrompt().colourDialog(options))
        m_swatch->setColour(storedColour(*chosen));
}

void xyVoteGraphProperties::applyToAll()
{
    setAllBarColours(m_process, m_swatch->colour());
    ShowColumns();
}

void xyVoteGraphProperties::setDefault()
{
    setDefaultBarColours(m_process);
    ShowColumns();
}

}  // namespace tallix::rirare
