/*
 * Builds and lays out the matrix graph's floating panels and the message that tells the user how
 * to go on during a show. The circle legend is created once with room for two sets of four bands;
 * apply() then fills, hides and places those widgets from a CofILegendLayout computed elsewhere.
 * The side list gets its place from place() and measures its lines separately. Layout figures are
 * in twips and go through pixelsOf(), so 480 becomes 32 pixels.
 */
#include "rirare/graphwin/forms/GraphPanels.h"

#include "rirare/graph/forms/GraphScene.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace tallix::rirare {

namespace {

// A colour band's circle.
class Swatch : public QWidget
{
public:
    explicit Swatch(QWidget *parent)
        : QWidget(parent)
    {
    }
    // Changing the colour needs an explicit update(), since Qt does not know that the painting
    // depends on it.
    void setColour(qint32 colour)
    {
        m_colour = processColour(colour);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(m_colour);
        painter.setPen(Qt::black);
        // The half pixel inset keeps the one pixel outline inside the widget; on the bare
        // rectangle half of it would be cut off at the edges.
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    QColor m_colour;
};

}  // namespace

// Each window keeps one label, found again by its name, so repeated calls replace the text instead
// of stacking labels. Does nothing without a window.
void showWayOn(QWidget *window, const QString &text)
{
    if (!window)
        return;
    auto *label = window->findChild<QLabel *>(QStringLiteral("lbl_WayOn"), Qt::FindDirectChildrenOnly);
    if (!label) {
        label = new QLabel(window);
        label->setObjectName(QStringLiteral("lbl_WayOn"));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        // Clicks pass through to the graph underneath while the message is up.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // White on near black: readable over any background the graph has.
        label->setStyleSheet(QStringLiteral("QLabel { color: white; background: rgba(0, 0, 0, 215); "
                                            "border-radius: 8px; padding: 10px 18px; }"));
        auto *timer = new QTimer(label);
        timer->setObjectName(QStringLiteral("wayOnTimer"));
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, label, &QLabel::hide);
    }
    QFont font = window->font();
    // The text grows with the window but not below 18 pixels: a height of 1080 gives 27.
    font.setPixelSize(std::max(18, window->height() / 40));
    font.setBold(true);
    label->setFont(font);
    label->setText(text);
    // Leaves 20 pixels at either side of the window. In a window 1280 wide, a text of 700 gives a
    // label of 760, while one of 1500 is held to 1240 and wraps. The width is fixed before
    // adjustSize() so that the height follows from the wrapped lines.
    const int width = std::min(window->width() - 40, label->fontMetrics().horizontalAdvance(text) + 60);
    label->setFixedWidth(std::max(width, 100));
    label->adjustSize();
    // Below the graph and its axis title, above the row of buttons.
    label->move((window->width() - label->width()) / 2, window->height() - label->height() - 44);
    label->raise();
    label->show();
    // Starting a running timer begins its time anew, so a second message gets its full time too.
    // The timer was made together with the label, hence no check for null.
    label->findChild<QTimer *>(QStringLiteral("wayOnTimer"))->start(kWayOnMs);
}

QToolButton *closePicture(QWidget *parent, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("\u00D7"));
    button->setToolTip(QStringLiteral("Close"));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The parent is also the context of the connection, so the handler is not called once the parent
// is gone; it must not be null.
QPushButton *graphRowButton(QWidget *parent, const QString &name, const QString &caption, std::function<void()> handler)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QPushButton::clicked, parent, std::move(handler));
    return button;
}

CofILegend::CofILegend(QWidget *parent)
    : QGroupBox(QStringLiteral("Circle of Influence Legend"), parent)
{
    setObjectName(QStringLiteral("cOfILegend"));
    setAutoFillBackground(true);
    // The widgets are made once for both sets and four rows, the most a part can show. Names count
    // sets from 1 but rows from 0, so the first circle is Shape1_0.
    for (int s = 0; s < 2; ++s) {
        auto *part = new QGroupBox(this);
        part->setObjectName(QStringLiteral("Framecofi%1").arg(s + 1));
        m_parts[size_t(s)] = part;
        auto *title = new QLabel(part);
        title->setObjectName(QStringLiteral("Label%1").arg(s + 1));
        m_titles[size_t(s)] = title;
        for (int r = 0; r < 4; ++r) {
            auto *swatch = new Swatch(part);
            swatch->setObjectName(QStringLiteral("Shape%1_%2").arg(s + 1).arg(r));
            m_swatches[size_t(s)][size_t(r)] = swatch;
            auto *text = new QLabel(part);
            text->setObjectName(QStringLiteral("legend%1_%2").arg(s + 1).arg(r));
            m_texts[size_t(s)][size_t(r)] = text;
        }
    }
    m_close = closePicture(this, QStringLiteral("Image2"));
    hide();
}

// Fills the parts from the top down, carrying the extra height of long titles along in pushed. A
// layout with neither hide nor show set updates the parts but leaves the panel's place and
// visibility alone.
void CofILegend::apply(const CofILegendLayout &layout)
{
    if (layout.hide) {
        hide();
        return;
    }
    setTitle(layout.caption);
    const int width = pixelsOf(3855);
    int pushed = 0;  // set 1's rows pushed down by a title of more lines push set 2 too
    for (int s = 0; s < 2; ++s) {
        const CofILegendPart &p = layout.parts[size_t(s)];
        QGroupBox *part = m_parts[size_t(s)];
        // Rows are hidden first because a set may now have three bands where it had four.
        for (int r = 0; r < 4; ++r) {
            m_swatches[size_t(s)][size_t(r)]->hide();
            m_texts[size_t(s)][size_t(r)]->hide();
        }
        if (!p.on) {
            part->hide();
            continue;
        }
        QLabel *title = m_titles[size_t(s)];
        title->setText(QString(p.title).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        title->adjustSize();
        title->move(pixelsOf(120), 0);
        // A title has 32 pixels before the first row. One of 45 gives 13: the rows move down by
        // 13, the part grows by 13 and the next set starts 13 lower.
        const int below = qMax(0, title->height() - pixelsOf(480));
        for (int r = 0; r < p.rows; ++r) {
            // The cast holds because the constructor puts nothing but Swatch objects into this
            // array.
            auto *swatch = static_cast<Swatch *>(m_swatches[size_t(s)][size_t(r)]);
            swatch->setColour(p.colours[size_t(r)]);
            swatch->setGeometry(pixelsOf(120), pixelsOf(480 + 480 * r) + below, pixelsOf(495), pixelsOf(375));
            swatch->show();
            QLabel *text = m_texts[size_t(s)][size_t(r)];
            text->setText(p.texts[size_t(r)]);
            const int height = qMax(pixelsOf(255), text->sizeHint().height());
            // A text taller than 17 pixels moves up by half the surplus, so its centre stays
            // level: 25 pixels high means 4 up.
            text->setGeometry(pixelsOf(600), pixelsOf(600 + 480 * r) + below - (height - pixelsOf(255)) / 2, pixelsOf(2895), height);
            text->show();
        }
        part->setGeometry(pixelsOf(120), pixelsOf(p.top) + pushed, pixelsOf(3615), pixelsOf(p.height) + below);
        part->show();
        pushed += below;
    }
    if (!layout.show)
        return;
    // The bottom right corner stays on the axis corner when the parts need more room.
    const int needed = pixelsOf(layout.height) + pushed;
    setGeometry(pixelsOf(layout.left), pixelsOf(layout.top) + pixelsOf(layout.height) - needed, width, needed);
    m_close->setGeometry(width - pixelsOf(240) - 4, 2, pixelsOf(240) + 2, pixelsOf(210) + 4);
    show();
    raise();
}

SideList::SideList(QWidget *parent)
    : QGroupBox(QStringLiteral("List items plotted"), parent)
{
    setObjectName(QStringLiteral("Frame1"));
    setAutoFillBackground(true);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_editor = new QPushButton(QStringLiteral("List &Editor"), this);
    m_editor->setObjectName(QStringLiteral("cmd_showfulllist"));
    m_voteNew = new QPushButton(QStringLiteral("Vote &New"), this);
    m_voteNew->setObjectName(QStringLiteral("Command6"));
    // Hidden on its own account, so showing the panel does not bring this button up.
    m_voteNew->hide();
    m_close = closePicture(this, QStringLiteral("Image3"));
    hide();
}

// Lays the top row out from right to left: the cross, then the editor button, then "Vote New",
// each placed from the left edge of the one before.
void SideList::place(const QRect &panel)
{
    setGeometry(panel);
    const int closeWidth = m_close->sizeHint().width();
    m_close->setGeometry(panel.width() - closeWidth - 10, 0, closeWidth, m_close->sizeHint().height());
    // The buttons keep their design width unless their caption needs more.
    const auto width = [](QPushButton *button) { return qMax(pixelsOf(1455), button->sizeHint().width()); };
    const int editorLeft = m_close->x() - width(m_editor) - 16;
    m_editor->setGeometry(editorLeft, 0, width(m_editor), m_editor->sizeHint().height());
    m_voteNew->setGeometry(editorLeft - width(m_voteNew) - 16, 0, width(m_voteNew), m_voteNew->sizeHint().height());
    // Reads the editor button's height, so it must come after that button has been placed.
    const int listTop = qMax(pixelsOf(300), m_editor->height() + 2);
    m_list->setGeometry(pixelsOf(50), listTop, panel.width() - pixelsOf(200), panel.height() - listTop - pixelsOf(280) + pixelsOf(300));
}

// Measures with the list's present font, so it has to run again after the lines or the font
// change. A widest line of 500 pixels in a list 400 wide gives an extent of 750.
void SideList::DoList1ScrollBar()
{
    const QFontMetrics metrics(m_list->font());
    int widest = 0;
    for (int i = 0; i < m_list->count(); ++i)
        widest = qMax(widest, metrics.horizontalAdvance(m_list->item(i)->text() + QStringLiteral("  ")));
    if (widest > m_list->width())
        m_extent = widest + 250;
}

}  // namespace tallix::rirare
