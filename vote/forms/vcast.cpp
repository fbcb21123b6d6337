/*
 * Shows the number of votes cast, or a count-down, in a small rounded box that stays on top.
 * Form_Load sets the sound and a waiting caption, LayOut chooses the picture and texts from the
 * vote definition, and UpdateVotesCast resets the counter and starts the sound and the count-down;
 * it relies on the style that LayOut stored. Caption changes go through setCounter to
 * Label1_Change, which refits the counter and reports the new text. Keys and clicks reach the
 * owner's callbacks through runHandler, which puts off deletion of the box until the callback has
 * returned.
 */
#include "vote/forms/vcast.h"

#include "common/Files.h"
#include "formats/VoteDefinition.h"
#include "platform/desk/WindowFade.h"
#include "platform/ppt/PptApplication.h"
#include "platform/sound/MediaPlayer.h"
#include "vote/VoteRunState.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

namespace tallix::vote {

namespace {
// Design size 8730 x 2655 twips at 15 twips per pixel.
constexpr int kWidth = 582;
constexpr int kHeight = 177;
constexpr int kCounterPoints = 24;
// The counter keeps this far inside a styled box's frame; in the standard boxes it sits this
// much under the middle, clear of the caption.
constexpr int kFrameInset = 2;
constexpr int kStandardCounterDrop = 12;
constexpr int kLinkStatusPoints = 7;
constexpr int kPromptPoints = 12;
constexpr int kTwipsPerPixel = 15;
constexpr int kBarFullTwips = 1800;
constexpr int kPictureCount = 3;
const QString kCompleting = QStringLiteral("Completing\r\nkeypad scan");
const QString kPleaseWait = QStringLiteral("Please Wait");

// Rounds to the nearest pixel: 200 twips give 13, 250 give 17 and 1800 give 120.
int px(double twips)
{
    return qRound(twips / kTwipsPerPixel);
}

// The look of one box picture.
struct BoxLook
{
    QSize size;
    int radius = 12;
    QColor top;
    QColor bottom;
    QColor frame;
    QString words;  // the caption the picture carries, centred over wordsCentre
    int wordsCentre = -1;  // x of the caption's centre; -1 the middle
    bool barTrack = false;  // the count-down's progress bar runs in a track
    bool promptPanel = false;  // a sequence vote's prompt sits in a panel on the left
    bool split = false;  // the (x/y) styles: the counter's panel set apart under a rule
};

// Paints on a transparent image from back to front: filled box, frame, rules, bar track, prompt
// panel, caption. What stays transparent outside the rounded frame matters later, because
// showPicture makes the window mask from the alpha channel.
QPixmap drawBox(const BoxLook &look)
{
    QImage image(look.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The frame's pen is 2 wide and reaches 1 pixel to either side of its path; the inset keeps it
    // from being cut off at the image edge.
    const QRectF box = QRectF(QPointF(0, 0), QSizeF(look.size)).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(box, look.radius, look.radius);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, look.top);
    fill.setColorAt(1, look.bottom);
    p.fillPath(path, fill);
    p.setPen(QPen(look.frame, 2));
    p.drawPath(path);
    if (look.split) {
        p.setPen(QPen(QColor(255, 255, 255, 90), 1));
        const qreal y = box.top() + box.height() * 0.34;
        p.drawLine(QPointF(box.left() + look.radius, y), QPointF(box.right() - look.radius, y));
        p.drawLine(QPointF(box.right() - look.radius - 10, box.bottom() - 6),
            QPointF(box.right() - look.radius, box.top() + box.height() * 0.40));
    }
    if (look.barTrack) {
        // Under the progress bar's design place (75,960 twips, 1800 x 135).
        const QRectF track(px(75) - 1, px(960) - 1, px(kBarFullTwips) + 2, px(135) + 2);
        p.setPen(QPen(QColor(255, 255, 255, 110), 1));
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawRoundedRect(track, 2, 2);
    }
    if (look.promptPanel) {
        // Surrounds the place LayOut gives the prompt, 13,17 at 148 x 38 pixels, with 6 pixels to
        // spare at the sides and 4 above and below: 7,13 at 160 x 46.
        const QRectF panel(px(200) - 6, px(250) - 4, px(2220) + 12, px(570) + 8);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 28));
        p.drawRoundedRect(panel, 6, 6);
    }
    if (!look.words.isEmpty()) {
        const int centre = look.wordsCentre < 0 ? look.size.width() / 2 : look.wordsCentre;
        // The caption stays centred on its point, so the nearer edge limits it on both sides. In
        // the 300-pixel sequence box the centre is 240, the nearer edge is 60 away, and the room
        // is 2 * 60 - 12 = 108.
        const int room = 2 * qMin(centre, look.size.width() - centre) - 12;
        QFont font(QStringLiteral("Times New Roman"));
        font.setBold(true);
        font.setPointSize(18);
        // Stops at 6 points even if the caption is still too wide, so the loop ends for a text of
        // any length.
        while (font.pointSize() > 6 && QFontMetrics(font).horizontalAdvance(look.words) > room)
            font.setPointSize(font.pointSize() - 1);
        p.setFont(font);
        p.setPen(QColor(0xd8, 0xe4, 0xf0));
        const int band = qRound(look.size.height() * 0.36);
        p.drawText(QRect(centre - room / 2, 2, room, band), Qt::AlignCenter, look.words);
    }
    // Painting has to be finished before the image is turned into a pixmap.
    p.end();
    return QPixmap::fromImage(image);
}

// The starting point for each box picture, 128 x 76 pixels in dark blue; StylePicture and
// BackgroundPicture override only what differs.
BoxLook standardLook()
{
    BoxLook look;
    look.size = QSize(px(1920), px(1140));
    look.top = QColor(0x2b, 0x4f, 0x86);
    look.bottom = QColor(0x12, 0x24, 0x45);
    look.frame = QColor(0xb8, 0xc8, 0xe0);
    return look;
}
}  // namespace

vcast::vcast(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
    , m_label1(new QLabel(QStringLiteral("0"), this))
    , m_lblVcastText(new QLabel(QStringLiteral("lbl_VcastText"), this))
    , m_lblChainpollPrompt(new QLabel(QStringLiteral("Please make your 1st selection now"), this))
    , m_lblLinkStatus(new QLabel(this))
    , m_votesRemainingBar(new QFrame(this))
    , m_wmp(new sound::MediaPlayer(this))
    , m_tmrAppOpen(new QTimer(this))
    , m_tmrCDownTimer(new QTimer(this))
    , m_tmrKeypadsNotVoted(new QTimer(this))
{
    setObjectName(QStringLiteral("vcast"));
    setWindowTitle(QStringLiteral("Voting..."));
    // Clear outside the box's frame; the mask set with the picture cuts the corners away where
    // the desktop does not compose translucent windows.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    resize(kWidth, kHeight);

    for (int i = 0; i < kPictureCount; ++i) {
        auto *image = new QLabel(this);
        image->setObjectName(QStringLiteral("img_Background"));
        image->setProperty("index", i);
        image->setAttribute(Qt::WA_TranslucentBackground);
        image->setStyleSheet(QStringLiteral("background: transparent;"));
        image->hide();
        image->installEventFilter(this);
        m_imgBackground << image;
    }
    // Design places of the hidden pictures: (0) and (1) 1920 x 1140 at 0,0 and 2040,0;
    // (2) 4500 x 1140 at 4080,0.
    m_imgBackground[0]->setGeometry(0, 0, px(1920), px(1140));
    m_imgBackground[1]->setGeometry(px(2040), 0, px(1920), px(1140));
    m_imgBackground[2]->setGeometry(px(4080), 0, px(4500), px(1140));

    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_label1->setFont(QFont(QStringLiteral("Arial"), kCounterPoints, QFont::Bold));
    m_label1->move(px(600), px(420));
    m_lblVcastText->setObjectName(QStringLiteral("lbl_VcastText"));
    m_lblVcastText->setAlignment(Qt::AlignCenter);
    m_lblVcastText->setStyleSheet(QStringLiteral("color: #d8e4f0; background: transparent;"));
    m_lblVcastText->setFont(QFont(QStringLiteral("Times New Roman"), 18, QFont::Bold));
    m_lblVcastText->setGeometry(px(3120), px(1200), px(2760), px(435));
    m_lblVcastText->hide();
    m_wmp->setObjectName(QStringLiteral("WMP"));
    m_tmrAppOpen->setObjectName(QStringLiteral("Tmr_AppOpen"));
    m_tmrAppOpen->setInterval(500);
    m_tmrCDownTimer->setObjectName(QStringLiteral("tmr_cDownTimer"));
    m_tmrCDownTimer->setInterval(10);
    m_tmrKeypadsNotVoted->setObjectName(QStringLiteral("tmr_KeypadsNotVoted"));
    m_tmrKeypadsNotVoted->setInterval(250);

    m_lblChainpollPrompt->setObjectName(QStringLiteral("lbl_ChainpollPrompt"));
    m_lblChainpollPrompt->setAlignment(Qt::AlignCenter);
    m_lblChainpollPrompt->setWordWrap(true);
    m_lblChainpollPrompt->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_lblChainpollPrompt->setFont(QFont(QStringLiteral("Arial"), kPromptPoints, QFont::Bold));
    m_lblChainpollPrompt->setGeometry(px(4320), px(240), px(2220), px(570));
    m_lblChainpollPrompt->hide();
    m_votesRemainingBar->setObjectName(QStringLiteral("votesRemainingBar"));
    m_votesRemainingBar->setStyleSheet(QStringLiteral("background: #0000ff; border: none;"));
    m_barPlace = QRect(px(75), px(960), px(kBarFullTwips), px(135));
    m_votesRemainingBar->setGeometry(m_barPlace);
    m_votesRemainingBar->hide();
    m_lblLinkStatus->setObjectName(QStringLiteral("lbl_LinkStatus"));
    m_lblLinkStatus->setAlignment(Qt::AlignCenter);
    m_lblLinkStatus->setStyleSheet(QStringLiteral("color: #ffd75e; background: transparent;"));
    m_lblLinkStatus->setFont(QFont(QStringLiteral("Arial"), kLinkStatusPoints, QFont::Bold));
    m_lblLinkStatus->hide();
    for (QLabel *label : {m_label1, m_lblVcastText, m_lblChainpollPrompt, m_lblLinkStatus})
        label->installEventFilter(this);
    // Last, because the layout it triggers reads the bar, its place and the link status label,
    // which have to be set up by then.
    Label1_Change();
}

vcast::~vcast() = default;

// ---- pictures -------------------------------------------------------------------------------

QPixmap vcast::StylePicture(int style)
{
    // Style 1 and unknown numbers keep the standard look. Styles 2 and 4 share the green split
    // look in two sizes, 3 and 4 share the 96 x 48 size, and 5 is a 72 x 40 box whose fill is
    // partly transparent.
    BoxLook look = standardLook();
    switch (style) {
    case 2:
        look.top = QColor(0x33, 0x5c, 0x3c);
        look.bottom = QColor(0x14, 0x2e, 0x1a);
        look.frame = QColor(0xc4, 0xe0, 0xc8);
        look.split = true;
        break;
    case 3:
        look.size = QSize(px(1440), px(720));
        look.radius = 10;
        break;
    case 4:
        look.size = QSize(px(1440), px(720));
        look.radius = 10;
        look.top = QColor(0x33, 0x5c, 0x3c);
        look.bottom = QColor(0x14, 0x2e, 0x1a);
        look.frame = QColor(0xc4, 0xe0, 0xc8);
        look.split = true;
        break;
    case 5:
        look.size = QSize(px(1080), px(600));
        look.radius = 9;
        look.top = QColor(0x20, 0x20, 0x20, 150);
        look.bottom = QColor(0x10, 0x10, 0x10, 150);
        look.frame = QColor(255, 255, 255, 70);
        break;
    default:
        break;
    }
    return drawBox(look);
}

QPixmap vcast::BackgroundPicture(int index)
{
    BoxLook look = standardLook();
    if (index == 1) {
        look.words = QStringLiteral("Countdown");
        look.barTrack = true;
        look.top = QColor(0x6a, 0x2a, 0x2a);
        look.bottom = QColor(0x33, 0x10, 0x10);
        look.frame = QColor(0xe8, 0xc4, 0xc4);
    } else if (index == 2) {
        look.size = QSize(px(4500), px(1140));
        look.words = QStringLiteral("Votes Cast");
        // Must agree with the 1.25 in placeCounterLeft and layOutCounter: 300 / 1.25 = 240 puts
        // the caption and the counter under each other on the same centre line.
        look.wordsCentre = qRound(look.size.width() / 1.25);
        look.promptPanel = true;
    } else {
        look.words = QStringLiteral("Votes Cast");
    }
    return drawBox(look);
}

// ---- load -----------------------------------------------------------------------------------

QString vcast::FindSoundFile(const QString &soundFile)
{
    // A path that exists is used as it stands. Otherwise only its file name counts, and the first
    // match in the folders below wins, in their order and without regard to case. An empty result
    // means no sound was found.
    if (tallix::fileExists(soundFile))
        return soundFile;
    const QString name = tallix::fileNameOf(soundFile).toUpper();
    const QString windowsFolder = qEnvironmentVariable("windir");
    // With no windir the folders below would become paths from the root, such as /Media/, so the
    // search is not started.
    if (name.isEmpty() || windowsFolder.isEmpty())
        return {};
    for (const char *sub : {"/Media/", "/Media/Office97/", "/Media/Microsoft Office 2000/", "/"}) {
        const QDir folder(windowsFolder + QLatin1String(sub));
        const QStringList files = folder.entryList(QDir::Files | QDir::Hidden);
        for (const QString &file : files) {
            if (file.toUpper() == name)
                return folder.filePath(file);
        }
    }
    return {};
}

bool vcast::SlideShowRunning(const QString &cmdStartedBy)
{
    // This start mode counts as a running show without asking PowerPoint at all.
    if (cmdStartedBy == QLatin1String("test"))
        return true;
    const ppt::Application app = ppt::Application::attach();
    // The order matters: the slide show windows are asked for only once a running PowerPoint has
    // been attached.
    return app.isAttached() && app.SlideShowWindows().Count() > 0;
}

void vcast::Form_Load(const QString &soundFile)
{
    m_loaded = true;
    m_wmp->setFileName(FindSoundFile(soundFile));
    QFont font = m_label1->font();
    font.setPointSize(12);
    m_label1->setFont(font);
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->move(m_label1->x(), px(540));
    // Goes through Label1_Change, so the counter is fitted again and a set counterChanged callback
    // hears the waiting caption.
    setCounter(kPleaseWait);
}

QFont vcast::boxTextFont(const formats::VoteDefinition &def, QFont font)
{
    // An empty family or a size of 0 or less keeps what the passed font has; bold, italic,
    // underline and strikeout are taken from the definition in each case.
    if (!def.VoteBoxTextFont.isEmpty())
        font.setFamily(def.VoteBoxTextFont);
    font.setBold(def.VoteBoxTextBold);
    font.setItalic(def.VoteBoxTextItalic);
    if (def.VoteBoxTextSize > 0)
        font.setPointSize(def.VoteBoxTextSize);
    font.setUnderline(def.VoteBoxTextUnderline);
    font.setStrikeOut(def.VoteBoxTextStrikethrough);
    return font;
}

// Chooses between two kinds of box. With a VoteBoxText the style's picture is used and the text is
// a separate label at the definition's position; without one a background picture with a painted
// caption is used, chosen by the kind of vote. A style below 1 hides the box and returns false
// before any picture is placed, so the caller can tell that there is nothing to show.
bool vcast::LayOut(const formats::VoteDefinition &def)
{
    votesCastStyle = def.VotesCastStyle;
    sequenceLayout = def.isSequence();
    const int kind = def.VoteKind;
    int picture = 0;
    QPixmap look;
    if (!def.VoteBoxText.isEmpty()) {
        m_lblVcastText->setText(def.VoteBoxText);
        m_lblVcastText->setFont(boxTextFont(def, m_lblVcastText->font()));
        m_lblVcastText->adjustSize();
        if (kind == 0 || kind == 1 || kind == 4)
            m_lblVcastText->move(px(def.VoteBoxTextLeft), px(def.VoteBoxTextTop));
        else if (kind == 2)
            m_lblVcastText->move(px(def.VoteBoxTextLeft + 500), px(def.VoteBoxTextTop));
        if (votesCastStyle < 1) {
            hide();
            return false;
        }
        look = StylePicture(votesCastStyle);
        // Styles 3 to 5 are the small boxes, which show the counter without the text.
        m_lblVcastText->setVisible(votesCastStyle <= 2);
        // Starting heights of 24, 3 and 1 pixels. They hold only until layOutCounter next runs,
        // since that centres the counter vertically for styles 1 to 5.
        switch (votesCastStyle) {
        case 1:
        case 2:
            m_label1->move(m_label1->x(), px(360));
            break;
        case 3:
        case 4:
            m_label1->move(m_label1->x(), px(50));
            break;
        case 5:
            m_label1->move(m_label1->x(), px(20));
            break;
        default:
            break;
        }
    } else {
        // No box is no box, whatever the caption.
        if (votesCastStyle < 1) {
            hide();
            return false;
        }
        // The background pictures carry their caption themselves.
        m_lblVcastText->hide();
        if (kind == 1) {
            m_lblVcastText->setText(QStringLiteral("Countdown"));
            picture = 1;
        } else if (kind == 2) {
            m_lblVcastText->setText(QStringLiteral("Votes Cast"));
            m_lblChainpollPrompt->move(px(200), px(250));
            // Setting the same text again refits its font to the prompt's panel.
            setPrompt(m_lblChainpollPrompt->text());
            m_lblChainpollPrompt->show();
            picture = 2;
        } else {
            if (kind == 0 || kind == 4)
                m_lblVcastText->setText(QStringLiteral("Votes Cast"));
            picture = 0;
        }
        look = BackgroundPicture(picture);
    }
    // The picture comes first because it sets the window size from which placeCounterLeft works
    // out the centre.
    showPicture(picture, look);
    placeCounterLeft();
    m_label1->raise();
    return true;
}

void vcast::showPicture(int index, const QPixmap &picture)
{
    // One picture is visible at a time, and it is moved to the window's corner from wherever its
    // design place was.
    for (QLabel *image : std::as_const(m_imgBackground))
        image->hide();
    QLabel *image = m_imgBackground.at(index);
    image->setPixmap(picture);
    image->setGeometry(QRect(QPoint(0, 0), picture.size()));
    image->show();
    image->lower();
    // The counter, texts and bar lie on the picture shown, so that they are drawn over it.
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_lblVcastText, m_lblChainpollPrompt, m_lblLinkStatus, m_votesRemainingBar, m_label1}) {
        if (w->parentWidget() == image)
            continue;
        // Reparenting hides a widget, so its state is noted first and restored afterwards. Both
        // attributes are needed: a child that was never shown or hidden by a call also carries the
        // hidden flag, and it should appear with the box.
        const bool hidden = w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
        w->setParent(image);
        w->setVisible(!hidden);
    }
    m_picture = index;
    resize(picture.size());
    setMask(QBitmap::fromImage(picture.toImage().createAlphaMask()));
    // After the resize, because the bar's place depends on the new size of the window.
    placeBar();
}

void vcast::placeBar()
{
    // At its design place where the box has room for it, else across the foot of the box,
    // clear of the rounded corners.
    const QRect design(px(75), px(960), px(kBarFullTwips), px(135));
    // The design place is 5,64 at 120 x 9 pixels and fits the 128 x 76 box. A 96 x 48 box has no
    // room for it: the bar becomes max(3, 4) = 4 high with an inset of min(8, 12) = 8, which gives
    // 8,40 at 80 x 4.
    if (rect().adjusted(kFrameInset, kFrameInset, -kFrameInset, -kFrameInset).contains(design)) {
        m_barPlace = design;
    } else {
        const int high = qMax(3, height() / 10);
        const int inset = qMin(8, width() / 8);
        m_barPlace = QRect(inset, height() - kFrameInset - 2 - high, width() - 2 * inset, high);
    }
    // The length is kept in twips as a property, so a bar that is partly run down keeps its share
    // of the full length when its place changes width.
    const int twips = m_votesRemainingBar->property("widthTwips").toInt();
    m_votesRemainingBar->setGeometry(m_barPlace);
    setVotesRemainingBarTwips(twips);
}

void vcast::FadeIn()
{
    desk::FadeOptions options;
    options.showFirst = true;
    options.chartFade = chartFade;
    desk::fadeWindow(this, 0, 255, options);
    raise();
}

void vcast::UpdateVotesCast(const formats::VoteDefinition &def)
{
    const bool countdown = def.VoteKind == qint16(VoteKind::CountDown);
    const bool paused = countdown && def.ManualStartTimer;
    bShowProgressBar = false;
    m_votesRemainingBar->hide();
    if (countdown) {
        Tag = QString::number(def.CountdownSeconds);
        setCounter(Tag);
        // A paused count-down shows "Paused" and has no valid start time; below, it also starts
        // neither the sound nor the timer. Tag keeps the full number of seconds either way.
        if (paused) {
            setCounter(QStringLiteral("Paused"));
            cDownStartTime.invalidate();
        } else {
            cDownStartTime.start();
        }
        if (def.ManualClose == 1) {
            bShowProgressBar = true;
            // The bar starts almost empty: 1 twip would round down to no pixels, but
            // setVotesRemainingBarTwips gives any length above 0 at least one.
            setVotesRemainingBarTwips(1);
            m_votesRemainingBar->show();
        }
    } else {
        setCounter(QStringLiteral("0"));
    }
    // The counter at full size, or as large as fits the box; without a style it goes to its
    // design place.
    layOutCounter();
    // Without a known style layOutCounter leaves the height alone, so the counter is put at 420 /
    // 15 = 28 pixels here.
    if (votesCastStyle < 1 || votesCastStyle > kStyleCount)
        m_label1->move(m_label1->x(), px(420));
    m_label1->hide();
    if (!paused)
        PlaySound();
    if (countdown && !paused)
        m_tmrCDownTimer->start();
    m_label1->show();
    // The box needs the keyboard focus for its keyPressEvent to receive the presenter's keys.
    setEnabled(true);
    setFocus();
}

void vcast::PlaySound()
{
    if (!m_wmp->fileName().isEmpty())
        m_wmp->play();
}

void vcast::StopSound()
{
    if (!m_wmp->fileName().isEmpty())
        m_wmp->stop();
}

// ---- counter --------------------------------------------------------------------------------

void vcast::setCounter(const QString &caption)
{
    // An unchanged caption causes neither a new layout nor a counterChanged call.
    if (m_label1->text() == caption)
        return;
    m_label1->setText(caption);
    Label1_Change();
}

void vcast::setPrompt(const QString &text)
{
    // Wrapped in its panel, in a font small enough for the whole text to show.
    QLabel *prompt = m_lblChainpollPrompt;
    prompt->setText(text);
    QFont font = prompt->font();
    // Starts from full size each time, so a short text after a long one grows back; the loop then
    // shrinks it to no less than 6 points.
    font.setPointSize(kPromptPoints);
    prompt->setFont(font);
    while (font.pointSize() > 6 && prompt->heightForWidth(prompt->width()) > prompt->height()) {
        font.setPointSize(font.pointSize() - 1);
        prompt->setFont(font);
    }
}

void vcast::setVotesRemainingBarTwips(int twips)
{
    // Lengths outside 0 to 1800 are cut to that range, then scaled to the bar's place: 900 twips
    // are 60 pixels in the 120-pixel place and 40 in an 80-pixel one. A length of 5 would give 5 *
    // 120 / 1800 = 0 and is raised to 1; only 0 gives an empty bar.
    const int clamped = qBound(0, twips, kBarFullTwips);
    m_votesRemainingBar->resize(
        qMax(clamped * m_barPlace.width() / kBarFullTwips, clamped > 0 ? 1 : 0), m_votesRemainingBar->height());
    m_votesRemainingBar->setProperty("widthTwips", clamped);
    m_votesRemainingBar->raise();
}

QString vcast::counter() const
{
    return m_label1->text();
}

void vcast::setLinkStatus(const QString &text)
{
    m_lblLinkStatus->setText(text);
    if (text.isEmpty()) {
        // Hidden before the layout, so the counter gets back the room the status line took.
        m_lblLinkStatus->hide();
        layOutCounter();
        return;
    }
    // Across the foot of the box, inside its rounded frame, in a font small enough to fit.
    int inset = qMin(12, width() / 8);
    QFont font = m_lblLinkStatus->font();
    font.setPointSize(kLinkStatusPoints);
    while (font.pointSize() > 5 && QFontMetrics(font).horizontalAdvance(text) > width() - 2 * inset)
        font.setPointSize(font.pointSize() - 1);
    // The smallest boxes lend it the room up to their frame.
    if (QFontMetrics(font).horizontalAdvance(text) > width() - 2 * inset)
        inset = kFrameInset + 1;
    m_lblLinkStatus->setFont(font);
    const int height = m_lblLinkStatus->fontMetrics().height() + 2;
    m_lblLinkStatus->setGeometry(
        inset, qMax(0, this->height() - height - 4), qMax(0, width() - 2 * inset), height);
    // Placed and shown before the layout, because layOutCounter ends the counter's room at this
    // label's top only when the label counts as visible.
    m_lblLinkStatus->show();
    m_lblLinkStatus->raise();
    layOutCounter();
}

void vcast::placeCounterLeft()
{
    // A sequence's counter is centred at 80 % of the width, 240 of 300 pixels, right of the
    // prompt; the others sit in the middle. Only x changes.
    const int centre = sequenceLayout ? int(width() / 1.25) : width() / 2;
    m_label1->move(centre - m_label1->width() / 2, m_label1->y());
}

void vcast::Label1_Change()
{
    // Laid out before the callback runs, so the listener finds the counter in its final size and
    // place.
    layOutCounter();
    if (counterChanged)
        counterChanged(m_label1->text());
}

void vcast::layOutCounter()
{
    m_label1->hide();
    QFont font = m_label1->font();
    // Sets the size to start from: 8 points for the two-line completing caption, 12 for the
    // waiting one and 24 for anything else. Starting afresh lets the counter grow back after a
    // long caption.
    const QString caption = m_label1->text();
    if (caption == kCompleting)
        font.setPointSize(8);
    else if (caption == kPleaseWait)
        font.setPointSize(12);
    else
        font.setPointSize(kCounterPoints);
    m_label1->setFont(font);
    m_label1->adjustSize();
    // The room the counter has: 90 % of the window across, less around a sequence's counter
    // left of centre; in a styled box it stays within the frame, 12 pixels under the middle in
    // the standard ones. Shrink point by point until the caption fits, measured in its font.
    const int centre = sequenceLayout ? int(width() / 1.25) : width() / 2;
    // In the 128-pixel box this is min(115, 2 * 64 - 4) = 115. In the 300-pixel sequence box the
    // right edge is the limit: min(270, 2 * 60 - 4) = 116.
    const int roomWidth = qMin(int(0.9 * width()), 2 * qMin(centre, width() - centre) - 2 * kFrameInset);
    // Down, it has the box less its frame, less the caption's band in the standard boxes and
    // above the count-down's bar where that shows.
    const bool styled = votesCastStyle >= 1 && votesCastStyle <= kStyleCount;
    const int below = votesCastStyle == 1 || votesCastStyle == 2 ? kStandardCounterDrop : 0;
    // Twice the drop comes off the top, which moves the middle down by the drop itself. A 76-pixel
    // standard box gives 26 to 74, so the counter centres on 50, which is 12 under 38, with 48
    // pixels of height.
    const int areaTop = kFrameInset + 2 * below;
    int areaBottom = height() - kFrameInset;
    // isVisibleTo asks whether the bar would show along with the box, so the answer is right even
    // before the box itself is on screen.
    if (m_votesRemainingBar->isVisibleTo(this))
        areaBottom = qMin(areaBottom, m_barPlace.top());
    if (m_lblLinkStatus->isVisibleTo(this))
        areaBottom = qMin(areaBottom, m_lblLinkStatus->y());
    // Without a known style only the width limits the font.
    const int roomHeight = styled ? areaBottom - areaTop : QWIDGETSIZE_MAX;
    while ((m_label1->width() > roomWidth || m_label1->height() > roomHeight) && font.pointSize() > 1) {
        font.setPointSize(font.pointSize() - 1);
        m_label1->setFont(font);
        m_label1->adjustSize();
    }
    placeCounterLeft();
    if (styled)
        m_label1->move(m_label1->x(), (areaTop + areaBottom) / 2 - m_label1->height() / 2);
    m_label1->show();
    // Paints at once rather than on the next pass of the event loop, so a new count shows even
    // while the program is busy.
    m_label1->repaint();
}

// ---- events ---------------------------------------------------------------------------------

bool vcast::event(QEvent *event)
{
    // A deleteLater that comes due while a callback is running would destroy the box under it. The
    // event is swallowed and remembered instead; released is called for the first such event only,
    // so the owner learns once that the box is on its way out.
    if (event->type() == QEvent::DeferredDelete && m_handlersRunning > 0) {
        if (!m_deleteAfterHandler && released)
            released();
        m_deleteAfterHandler = true;
        return true;
    }
    return QWidget::event(event);
}

void vcast::runHandler(const std::function<void()> &handler)
{
    ++m_handlersRunning;
    handler();
    // Callbacks can nest, so only the outermost one to return asks for the deletion again. The
    // count is 0 by then, and the new event passes through to QWidget.
    if (--m_handlersRunning == 0 && m_deleteAfterHandler) {
        m_deleteAfterHandler = false;
        deleteLater();
    }
}

void vcast::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (clicked) {
        // The copy keeps the callback alive if it replaces or clears clicked while it runs.
        const auto handler = clicked;
        runHandler(handler);
    }
}

void vcast::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    // A key held down counts as one press; the repeats are accepted and dropped.
    if (event->isAutoRepeat())
        return;
    // A key can end the vote and close this box: a copy of the handler runs, and the box goes
    // once it has returned.
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const QString text = event->text();
    // keyEvent takes precedence and also gets the modifiers; keyInput is called only when keyEvent
    // is not set.
    if (keyEvent) {
        const auto handler = keyEvent;
        runHandler([&] { handler(key, mods, text); });
    } else if (keyInput) {
        const auto handler = keyInput;
        runHandler([&] { handler(key, text); });
    }
}

void vcast::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps the pictures in the window's corner; the counter is then fitted to the new size, since
    // its room depends on both dimensions.
    for (QLabel *image : std::as_const(m_imgBackground))
        image->move(0, 0);
    layOutCounter();
}

void vcast::closeEvent(QCloseEvent *event)
{
    // The timers stop first, so that none of them fires while the callback, the sound or the fade
    // below is at work.
    m_tmrAppOpen->stop();
    m_tmrCDownTimer->stop();
    m_tmrKeypadsNotVoted->stop();
    if (unloaded)
        unloaded();
    StopSound();
    // m_faded lets the fade run only once, however often the box is closed. The box can be
    // destroyed during the fade, so the guard is checked before a member is touched again.
    if (isVisible() && !m_faded) {
        m_faded = true;
        QPointer<vcast> guard(this);
        desk::FadeOptions options;
        options.chartFade = chartFade;
        desk::fadeWindow(this, 255, 0, options);
        if (!guard)
            return;
    }
    m_closed = true;
    event->accept();
}

bool vcast::eventFilter(QObject *watched, QEvent *event)
{
    // The labels cover the window and receive the presses in its place, so they are caught here
    // and treated like a click on the box. Returning true, even with no callback set, keeps the
    // same press from reaching mousePressEvent as well.
    if (event->type() == QEvent::MouseButtonPress
        && (watched == m_label1 || watched == m_lblVcastText || watched == m_lblChainpollPrompt
            || m_imgBackground.contains(qobject_cast<QLabel *>(watched)))) {
        if (clicked) {
            const auto handler = clicked;
            runHandler(handler);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tallix::vote
