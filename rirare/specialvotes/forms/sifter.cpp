/*
 * Takes the selected items one by one, has each voted on with two options and applies the outcome
 * to the item. The constructor builds the controls and ends in Form_Load, which fills them from
 * the process and starts a short timer; that timer fits the window to the item list and enters
 * autoSift, which keeps control until the items are done or the sifting is stopped. Handlers for
 * keys, mouse and closing run while autoSift waits, and they share m_pointer and m_status with it.
 * Font and colour choices are written to the process, from which Form_Load reads them.
 */
#include "rirare/specialvotes/forms/sifter.h"

#include "common/Files.h"
#include "common/VoteStatus.h"
#include "common/forms/ChooserPrompt.h"
#include "rirare/specialvotes/SifterRules.h"
#include "rirare/specialvotes/forms/CursorRules.h"
#include "rirare/specialvotes/forms/PictureCapture.h"
#include "rirare/specialvotes/forms/SpecialVoteSupport.h"
#include "rirare/specialvotes/forms/VotingScreen.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

namespace tallix::rirare {

namespace {

// The window's design size and the pictures' place, in pixels (15 twips each).
constexpr int kSifterWidth = 1024;
constexpr int kSifterHeight = 724;
constexpr int kPictureTop = 192;
// The item label's back: the item list grid's fixed cells (white).
constexpr qint32 kItemBackColour = 16777215;

// Picture sizes of the stock sets (twips / 15): first and second option.
const QSize kSetSizes[4][2] = {
    {{248, 395}, {246, 395}},
    {{315, 368}, {315, 368}},
    {{313, 291}, {313, 291}},
    {{340, 328}, {320, 328}},
};

// Turns a stored font into a QFont. An empty name becomes Arial, and a size of 0 or less becomes
// 26 before the zoom: at zoom 0.5 that gives 13 points. The result is held at 1 point or more,
// since QFont does not accept sizes of 0 or below.
QFont fontOf(const FontSpec &spec, double zoom = 1.0)
{
    QFont f(spec.name.isEmpty() ? QStringLiteral("Arial") : spec.name);
    f.setPointSizeF(std::max(1.0, (spec.size > 0 ? spec.size : 26) * zoom));
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setStrikeOut(spec.strikethrough);
    f.setUnderline(spec.underline);
    return f;
}

void setForeground(QLabel *label, qint32 colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colourOf(colour));
    label->setPalette(p);
}

// A hand with its thumb up (or down, turned over).
void drawThumb(QPainter &p, const QRectF &r, bool up, bool outlined)
{
    p.save();
    // The origin goes to the middle of the picture so that the half turn for the second option
    // swings the hand round its own centre and not out of the image.
    p.translate(r.center());
    if (!up)
        p.rotate(180);
    const double w = r.width() * 0.8, h = r.height() * 0.8;
    QPainterPath fist;
    // The fist spans -0.05h to 0.40h and the thumb -0.45h to 0.05h. The overlap of 0.1h lets
    // united() join them into one outline; without it two separate shapes would be drawn.
    fist.addRoundedRect(QRectF(-w * 0.35, -h * 0.05, w * 0.7, h * 0.45), w * 0.12, w * 0.12);
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(-w * 0.3, -h * 0.45, w * 0.22, h * 0.5), w * 0.1, w * 0.1);
    const QColor colour = up ? QColor(40, 150, 60) : QColor(200, 50, 40);
    p.setPen(QPen(outlined ? Qt::black : colour.darker(140), std::max(2.0, w * 0.03)));
    p.setBrush(outlined ? QColor(250, 220, 170) : colour);
    p.drawPath(fist.united(thumb));
    p.restore();
}

}  // namespace

// Draws the picture at the set's own size on a transparent ground, so the window's background
// shows around it. Option 0 is the first choice and any other value the second. Sets 0 and 1 share
// the same hand and differ in size and colouring.
QImage sifter::stockPicture(int set, int option)
{
    // Guards the index into kSetSizes; the caller gets a null image.
    if (set < 0 || set > 3)
        return {};
    const QSize size = kSetSizes[set][option == 0 ? 0 : 1];
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(size));
    const bool first = option == 0;
    switch (set) {
    case 0:
    case 1:
        drawThumb(p, r, first, set == 1);
        break;
    case 2: {
        const QColor colour = first ? QColor(40, 150, 60) : QColor(200, 50, 40);
        p.setPen(QPen(colour.darker(150), 6));
        p.setBrush(colour);
        p.drawEllipse(r.adjusted(10, 10, -10, -10));
        QFont f(QStringLiteral("Arial"));
        f.setBold(true);
        f.setPixelSize(int(size.height() * 0.3));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, first ? QStringLiteral("YES") : QStringLiteral("NO"));
        break;
    }
    case 3: {
        const double w = r.width(), h = r.height();
        p.setBrush(Qt::NoBrush);
        if (first) {
            p.setPen(QPen(QColor(40, 150, 60), w * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(w * 0.15, h * 0.55), QPointF(w * 0.4, h * 0.8), QPointF(w * 0.85, h * 0.2)}));
        } else {
            p.setPen(QPen(QColor(200, 50, 40), w * 0.12, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(w * 0.2, h * 0.2), QPointF(w * 0.8, h * 0.8));
            p.drawLine(QPointF(w * 0.8, h * 0.2), QPointF(w * 0.2, h * 0.8));
        }
        break;
    }
    }
    return image;
}

// Creating the window is enough to start a sift: Form_Load at the end starts the timer, which
// fires once the event loop runs. Form_Load uses every control, so new ones have to be created
// before that call. m_status is built from m_host, and since members are initialised in the order
// of their declaration, m_host has to be declared first.
sifter::sifter(Workshop &workshop, SifterHost &host, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_workshop(workshop)
    , m_process(workshop.process)
    , m_host(host)
    , m_status(m_host.installFolder())
{
    setObjectName(QStringLiteral("sifter"));
    setWindowTitle(QStringLiteral("tallix matrix sifter/sorter"));
    resize(kSifterWidth, kSifterHeight);
    const auto label = [this](const QString &name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(name);
        l->setAttribute(Qt::WA_TranslucentBackground);
        return l;
    };
    m_title = label(QStringLiteral("sifterTitleLabel"), QStringLiteral("Should we include this item?"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->move(0, 32);
    m_item = new QLabel(QStringLiteral("Risk item"), this);
    m_item->setObjectName(QStringLiteral("textRisk"));
    m_item->setAlignment(Qt::AlignCenter);
    m_item->setWordWrap(true);
    m_item->setAutoFillBackground(true);
    m_item->move(0, 96);
    m_image1 = label(QStringLiteral("Image1"), QString());
    m_image2 = label(QStringLiteral("Image2"), QString());
    for (QLabel *image : {m_image1, m_image2}) {
        image->setScaledContents(true);
        // A size for the time before a stock picture is loaded; Form_Load replaces it when the
        // chosen set is 0 to 3, and otherwise it stays.
        image->setGeometry(0, kPictureTop, 225, 153);
    }
    m_yes = label(QStringLiteral("sifterYesLabel"), QStringLiteral("1: Yes"));
    m_no = label(QStringLiteral("sifterNoLabel"), QStringLiteral("2: No"));
    const auto button = [this](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->adjustSize();
        return b;
    };
    m_vote = button(QStringLiteral("Command4"), QStringLiteral("&Vote"));
    m_previous = button(QStringLiteral("CommandPreviousItem"), QStringLiteral("<-- item"));
    m_next = button(QStringLiteral("CommandNextItem"), QStringLiteral("--> item"));
    m_store = button(QStringLiteral("Command1"), QStringLiteral("&Store"));
    connect(m_vote, &QPushButton::clicked, this, &sifter::Command4_Click);
    connect(m_previous, &QPushButton::clicked, this, &sifter::CommandPreviousItem_Click);
    connect(m_next, &QPushButton::clicked, this, &sifter::CommandNextItem_Click);
    connect(m_store, &QPushButton::clicked, this, &sifter::Command1_Click);
    m_chart = new QLabel(this);
    m_chart->setObjectName(QStringLiteral("img_chart"));
    m_chart->hide();
    // The labels have no mouse handling of their own here; eventFilter sees their presses before
    // the window does.
    m_chart->installEventFilter(this);
    for (QLabel *l : {m_title, m_yes, m_no})
        l->installEventFilter(this);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("menuTitle"));
    m_menu->addAction(QStringLiteral("Font"), this, &sifter::menuItemFont_Click)->setObjectName(QStringLiteral("menuItemFont"));
    m_menu->addAction(QStringLiteral("Colour"), this, &sifter::menuItemColour_Click)
        ->setObjectName(QStringLiteral("menuItemColour"));
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(10);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &sifter::Timer1_Timer);
    Form_Load();
}

sifter::~sifter() = default;

// Reports changes only. autoSift and closeEvent both set false, and listeners get one signal for
// the pair.
void sifter::setActive(bool on)
{
    if (m_active == on)
        return;
    m_active = on;
    emit activeChanged(on);
}

void sifter::Form_Load()
{
    setActive(true);
    hideButtons();
    m_title->setText(m_process.sifterTitle);
    m_pointer = sifterSettlePointer(m_process, m_pointer);

    // The chart of the sifter's votes takes the item grid's font.
    const double zoom = RirareProcess::zoomFactor(m_process.textZoom[4]);
    // A reference into the tenth screen design, the one Command4_Click votes with, so these values
    // are written into the process and last beyond this window.
    FontSpec &chartFont = m_process.screens[9].chartFont;
    const FontSpec &grid = m_process.listGridFont;
    chartFont.name = grid.name;
    chartFont.size = grid.size * zoom;
    chartFont.bold = grid.bold;
    chartFont.italic = grid.italic;
    chartFont.strikethrough = grid.strikethrough;
    chartFont.underline = grid.underline;
    chartFont.colour = m_process.listGridFixedColour;

    // A copy, so the fallback size of 20 below is used for the label without being stored in the
    // process.
    FontSpec itemFont = grid;
    if (itemFont.size <= 0)
        itemFont.size = 20;
    m_item->setFont(fontOf(itemFont, zoom));
    QPalette itemPalette = m_item->palette();
    itemPalette.setColor(QPalette::WindowText, colourOf(m_process.listGridFixedColour));
    itemPalette.setColor(QPalette::Window, colourOf(kItemBackColour));
    m_item->setPalette(itemPalette);
    showItemLabel();

    m_title->setFont(fontOf(m_process.sifterFonts[0]));
    setForeground(m_title, m_process.sifterFonts[0].colour);
    m_title->adjustSize();
    m_title->move(width() / 2 - m_title->width() / 2, m_title->y());

    const int set = m_process.sifterGraphic;
    for (int option = 0; option < 2; ++option) {
        QLabel *image = option == 0 ? m_image1 : m_image2;
        if (set >= 0 && set <= 3) {
            const QImage picture = stockPicture(set, option);
            image->setPixmap(QPixmap::fromImage(picture));
            image->resize(picture.size());
        } else {
            image->clear();
        }
    }
    // The pictures are centred on one third and two thirds of the width. At 1024 and with the
    // first set, that is 341 - 124 = 217 and 682 - 123 = 559.
    m_image1->move(width() / 3 - m_image1->width() / 2, kPictureTop);
    m_image2->move(2 * width() / 3 - m_image2->width() / 2, kPictureTop);

    for (int option = 0; option < 2; ++option) {
        QLabel *l = option == 0 ? m_yes : m_no;
        const FontSpec &font = m_process.sifterFonts[size_t(option + 1)];
        l->setFont(fontOf(font));
        setForeground(l, font.colour);
        l->setText(sifterOptionCaption(option, m_process.sifterKeyLetters[size_t(option)],
            m_process.sifterOptionTexts[size_t(option)]));
        l->adjustSize();
    }
    // Comes after the pictures are sized and moved and the captions adjusted, since each caption
    // is placed from its picture's geometry and its own size.
    placeOptionLabels();
    m_timer->start();
}

void sifter::placeOptionLabels()
{
    for (int option = 0; option < 2; ++option) {
        QLabel *l = option == 0 ? m_yes : m_no;
        const QLabel *image = option == 0 ? m_image1 : m_image2;
        // Passes the label's present position along with the alignment, so the result may depend
        // on where the label stood before.
        l->move(sifterLabelPlace(m_process.sifterLabelAlign[size_t(option)], l->size(), image->geometry(), width(), l->pos()));
    }
}

void sifter::showItemLabel()
{
    m_item->setText(sifterItemLabel(m_process, m_pointer));
    // The width is fixed before adjustSize so that the wrapped text gets its height for the full
    // window width. With the wrong order the height would belong to the old width.
    m_item->setFixedWidth(width());
    m_item->adjustSize();
    m_item->move(width() / 2 - m_item->width() / 2, m_item->y());
}

// Takes over the item list's place behind the host's cover, so the steps in between are not seen.
// An invalid rectangle leaves the window where it is. Background and layout are asked for
// explicitly because setGeometry sends no resize event when the size stays the same.
void sifter::Form_Resize()
{
    m_host.showCover();
    if (const QRect r = m_host.listWindowGeometry(); r.isValid())
        setGeometry(r);
    setBackground();
    layOutControls();
    m_host.hideCover();
}

void sifter::layOutControls()
{
    // Three pixels are left under the buttons: a window 724 high with a button 23 high gives 698.
    m_buttonRowTop = height() - m_store->height() - 3;
    m_item->setFixedWidth(width());
    m_item->adjustSize();
    m_item->move(width() / 2 - m_item->width() / 2, m_item->y());
    m_title->move(width() / 2 - m_title->width() / 2, m_title->y());
    m_image1->move(width() / 3 - m_image1->width() / 2, m_image1->y());
    m_image2->move(2 * width() / 3 - m_image2->width() / 2, m_image2->y());
    placeOptionLabels();
    // hideButtons parks the buttons at x -10000, so a vote button at 0 or more means that the row
    // is showing and has to follow the new size.
    if (m_vote->x() >= 0)
        showButtons();
}

void sifter::setBackground()
{
    m_background = specialVoteBackground(m_process, size(), m_host);
    update();
}

void sifter::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    if (!m_background.isNull())
        p.drawImage(rect(), m_background);
}

void sifter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutControls();
    // Before the first setBackground the image is null and a resize does not build one; afterwards
    // it is rebuilt only when its size no longer matches.
    if (!m_background.isNull() && m_background.size() != size())
        setBackground();
}

void sifter::Timer1_Timer()
{
    m_timer->stop();
    Form_Resize();
    // Returns only when the sifting is over, so nothing that must happen during it can be placed
    // after this call.
    autoSift();
}

// Moved out of view instead of hidden. The x position doubles as the record of whether the row is
// showing, which layOutControls reads.
void sifter::hideButtons()
{
    for (QPushButton *b : {m_vote, m_store, m_previous, m_next})
        b->move(-10000, b->y());
}

// Puts the row at the height layOutControls worked out. Each button is placed from the one to its
// left, so the order of these moves matters.
void sifter::showButtons()
{
    for (QPushButton *b : {m_vote, m_store, m_previous, m_next})
        b->move(b->x(), m_buttonRowTop);
    m_vote->move(8, m_buttonRowTop);
    m_previous->move(m_vote->x() + m_vote->width() + 8, m_buttonRowTop);
    m_next->move(m_previous->x() + m_previous->width() + 4, m_buttonRowTop);
    m_store->move(width() - m_store->width() - 8, m_buttonRowTop);
}

// Moves the pointer and keeps what depends on it in step: the count of selected items passed, the
// text in the process and the label. Code that sets m_pointer directly has to see to these itself,
// as autoSift does for a revote.
void sifter::stepForward()
{
    qsizetype moved = 0;
    m_pointer = sifterStepForward(m_process, m_pointer, &moved);
    m_currentSelected += int(moved);
    m_process.currentItemText = spareOr(m_process.items, m_pointer).text;
    showItemLabel();
}

void sifter::stepBack()
{
    qsizetype moved = 0;
    m_pointer = sifterStepBack(m_process, m_pointer, &moved);
    m_currentSelected += int(moved);
    m_process.currentItemText = spareOr(m_process.items, m_pointer).text;
    showItemLabel();
}

void sifter::CommandNextItem_Click()
{
    stepForward();
}

void sifter::CommandPreviousItem_Click()
{
    stepBack();
}

// Runs one vote on the item at m_pointer. It sets up a two-option bar chart, lends the process a
// chart area for the length of the vote and applies the answers afterwards. An index outside the
// list does nothing, which matters because autoSift starts from -1.
void sifter::Command4_Click()
{
    if (m_pointer < 0 || m_pointer >= m_process.items.size())
        return;
    m_process.resultLabelMode = m_process.percentOrNumber;
    m_process.optionCount = 2;
    // The sifter's chart is a bar chart on the tenth screen design.
    m_process.screens[9].graphType = 3;
    // Assessments count from 1, the screen designs from 0, so assessment 10 goes with screens[9].
    m_process.run.currentAssessment = 10;
    // Taken before the chart area is overwritten. The settings above are already in place, so
    // restore() does not bring their earlier values back.
    const SavedVoteArea saved(m_process);
    const double w = pixelsToTwips(width(), this);
    const double h = pixelsToTwips(height(), this, true);
    // The area is a share of the window in twips. At 1024 by 724 pixels and 15 twips each, left is
    // 1536, width 10752, height 4344 and top 6516, so the chart ends at the bottom edge.
    m_process.chartAreaLeft = float(0.1 * w);
    m_process.chartAreaWidth = float(0.7 * w);
    m_process.chartAreaHeight = float(0.4 * h);
    m_process.chartAreaTop = float(0.6 * h);
    const bool chartWanted = m_process.sifterSettings[1] == 1;
    m_process.resultChartMode = chartWanted ? 0 : 3;
    // The step keys and buttons change m_pointer. This copy ties the answers to the item the vote
    // began with.
    const qsizetype item = m_pointer;
    m_host.collectVotes(*this, chartWanted);
    saved.restore();
    // Checked again because the list may have become shorter during the vote.
    if (item < m_process.items.size())
        applySifterOutcome(m_process.items[item], sifterAnswers(m_workshop.vote.liveVotes).keeps());
    m_status.wait();
}

bool sifter::doRevote() const
{
    return ReadVoteStatus(m_host.installFolder()).toUpper() == QLatin1String("REVOTE");
}

// Votes through the items selected at the start. The loop counts settled items, not pointer
// positions, so a revote repeats an item without using up a turn. Cancelling is checked before
// each item and again after its vote.
void sifter::autoSift()
{
    m_sifting = true;
    const int n = selectedItemCount(m_process);
    // One before the first index, so the first step forward can reach item 0.
    m_pointer = -1;
    int done = 0;
    while (done < n && !m_status.cancelled()) {
        stepForward();
        QCoreApplication::processEvents();
        // Clears an earlier request, so that the check after the vote reacts to one made during
        // this item.
        m_host.clearQuitAll();
        Command4_Click();
        QCoreApplication::processEvents();
        if (m_status.cancelled() || m_host.quitAllRequested())
            break;
        if (doRevote()) {
            // Selected again because the vote's outcome may have taken the item out, and the step
            // forward has to find it. With the item at 4, the pointer goes back to 3 and the next
            // step lands on 4; done keeps its value.
            if (m_pointer >= 0 && m_pointer < m_process.items.size())
                m_process.items[m_pointer].selectedForVoting = true;
            --m_pointer;
            --m_currentSelected;
        } else {
            ++done;
        }
        // Follows doRevote, which has to read the status of this vote first.
        m_status.remove();
    }
    // Reached after the last item as well as after a break, so a stopped sift also frees the
    // cursor and brings the risk list back.
    ReleaseCursor();
    m_host.showRiskList();
    m_sifting = false;
    setActive(false);
}

void sifter::answerChart(QChar key)
{
    answerResultChart(m_chart, key, m_host);
}

// Window keys come before the chart's answer: Alt with Up or Down shows or parks the buttons, Ctrl
// with Left or Right steps through the items, even while a chart is showing. Alt may be joined by
// Shift or Ctrl, whereas Ctrl has to be alone.
void sifter::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods & Qt::AltModifier) {
        if (event->key() == Qt::Key_Up) {
            showButtons();
            return;
        }
        if (event->key() == Qt::Key_Down) {
            hideButtons();
            return;
        }
    }
    if (mods == Qt::ControlModifier) {
        if (event->key() == Qt::Key_Left) {
            stepBack();
            return;
        }
        if (event->key() == Qt::Key_Right) {
            stepForward();
            return;
        }
    }
    // Keys such as the arrows carry no text; without the second test at(0) would read from an
    // empty string.
    if (m_chart->isVisible() && !event->text().isEmpty()) {
        answerChart(event->text().at(0));
        return;
    }
    QWidget::keyPressEvent(event);
}

void sifter::mousePressEvent(QMouseEvent *event)
{
    answerChart(QLatin1Char(' '));
    QWidget::mousePressEvent(event);
}

bool sifter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == m_chart) {
            answerChart(QLatin1Char(' '));
            // Taken here, the press does not travel on to the window, whose mousePressEvent would
            // answer the chart a second time.
            return true;
        }
        if (mouse->button() == Qt::RightButton) {
            // Gives the index into sifterFonts: 0 for the title, 1 for the yes label, 2 for the no
            // label. Other widgets give -1 and keep their normal handling.
            const int target = watched == m_title ? 0 : watched == m_yes ? 1 : watched == m_no ? 2 : -1;
            if (target >= 0) {
                popupFor(target, mouse->globalPosition().toPoint());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void sifter::popupFor(int target, const QPoint &where)
{
    // Stored before the menu opens because popup() returns at once; the menu actions read it
    // later.
    m_popupTarget = target;
    m_menu->popup(where);
}

void sifter::menuItemFont_Click()
{
    QLabel *target = m_popupTarget == 0 ? m_title : m_popupTarget == 1 ? m_yes : m_no;
    // The dialog opens with the question's font; a cancelled one gives that font back.
    QFont font = m_title->font();
    if (const std::optional<FontChoice> chosen
        = chooserPrompt().fontDialog(FontChoice{font, m_title->palette().color(QPalette::WindowText)}, QString(), this))
        font = chosen->font;
    // Written to the process as well as to the label, so the next Form_Load brings the same font
    // back.
    FontSpec &spec = m_process.sifterFonts[size_t(m_popupTarget)];
    spec.name = font.family();
    spec.size = font.pointSizeF();
    spec.bold = font.bold();
    spec.italic = font.italic();
    spec.strikethrough = font.strikeOut();
    spec.underline = font.underline();
    target->setFont(font);
    target->adjustSize();
    // The new font changes the label's size, and the captions' places are worked out from it.
    placeOptionLabels();
}

void sifter::menuItemColour_Click()
{
    QLabel *target = m_popupTarget == 0 ? m_title : m_popupTarget == 1 ? m_yes : m_no;
    // Starts from the title's colour whichever label was clicked, and a cancelled dialog applies
    // that colour to the target.
    QColor colour = m_title->palette().color(QPalette::WindowText);
    if (const std::optional<QColor> chosen = chooserPrompt().colourDialog(ColourDialogOptions{colour, {}, QString(), this}))
        colour = *chosen;
    // Red sits in the lowest byte and blue in the third: red 255, green 128, blue 0 gives 255 +
    // 32768 = 33023.
    const qint32 value = colour.red() | (colour.green() << 8) | (colour.blue() << 16);
    m_process.sifterFonts[size_t(m_popupTarget)].colour = value;
    setForeground(target, value);
}

void sifter::Command1_Click()
{
    const StoredPicture stored = CaptureWindowToJpeg(m_process, QStringLiteral("sifter"), this);
    // Holds the latest picture's path; each store replaces the one before.
    m_lastStored = stored.path;
}

void sifter::closeEvent(QCloseEvent *event)
{
    // autoSift may still be running further up the call stack. The cancelled status is what makes
    // its loop end once control gets back there.
    m_status.cancel();
    setActive(false);
    QWidget::closeEvent(event);
}

}  // namespace tallix::rirare
