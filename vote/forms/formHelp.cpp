/*
 * Builds and closes the small window that lists the keys a presenter can press during a vote. The
 * constructor leaves the list label empty; Form_Load fills it from keyList, and the fixed-size
 * layout then fits the window to the text. Escape and the title-bar button both end in closeEvent,
 * which fades a visible window out and then passes the cursor on through HandCursorToFirstWindow.
 */
#include "vote/forms/formHelp.h"

#include "platform/desk/WindowFade.h"
#include "vote/forms/WindowCursor.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace tallix::vote {

namespace {
constexpr int kTwips = 15;
constexpr char16_t kEscape = 27;
}  // namespace

formHelp::formHelp(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("formHelp"));
    setWindowTitle(QStringLiteral("tallix - Press Escape to close"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Design position in twips at 15 per pixel: 2805 / 15 = 187 across and 2400 / 15 = 160 down.
    move(2805 / kTwips, 2400 / kTwips);
    m_frame1 = new QGroupBox(QStringLiteral("Commands"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_label1 = new QLabel(m_frame1);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setWordWrap(true);
    m_label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The list wraps at its design width and the window grows to it in the font in use.
    m_label1->setMinimumWidth(4815 / kTwips);
    auto *inFrame = new QVBoxLayout(m_frame1);
    inFrame->addWidget(m_label1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(120 / kTwips, 120 / kTwips, 120 / kTwips, 120 / kTwips);
    layout->addWidget(m_frame1);
    // Ties the window to the layout's size hint, so the text that Form_Load sets later resizes it
    // and the user cannot.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setFocusPolicy(Qt::StrongFocus);
}

QString formHelp::keyList()
{
    const QString L = QStringLiteral("\r\n");
    QString t;
    t += QStringLiteral("'r' = restart a vote") + L;
    t += QStringLiteral("'R' = restart the current rating / sequence ONLY") + L + L;
    t += QStringLiteral("'space bar' = end this vote, save votes received and display graph") + L + L;
    t += QStringLiteral("'escape key' = display previous results (if any) or display series vote menu") + L
        + L;
    t += QStringLiteral("'q' = quits the current vote and returns to Slide Show at same slide") + L + L;
    t += QStringLiteral("'k' = toggle display a list of keypads that have not voted") + L + L;
    t += QStringLiteral("'s' = cycle through sequence votes display (by option / by iteration / summed)") + L
        + L;
    t += QStringLiteral("'z(0),1,2,3,4,5,6,7,8,9,0(10)' = simulate votes") + L + L;
    t += QStringLiteral("'g' = generate random votes") + L + L;
    t += QStringLiteral("'Ctrl + A, B, C, etc' = display distribution chart on a rating vote") + L + L;
    t += QStringLiteral("'-' = Reduces the keypad universe to only those which have voted") + L + L;
    t += QStringLiteral("'+' = Increases the keypad universe to all selected in Keypad Setup") + L + L;
    return t;
}

void formHelp::Form_Load()
{
    m_label1->setText(keyList());
    GrabCursorOn(this, false, false);
    ShowMouseCursor();
}

void formHelp::keyPressEvent(QKeyEvent *event)
{
    // Either test is enough: the first catches a key event that carries character 27 as its text,
    // the second goes by the key code.
    if (event->text() == QString(QChar(kEscape)) || event->key() == Qt::Key_Escape)
        close();
}

void formHelp::closeEvent(QCloseEvent *event)
{
    // A window that is already hidden skips the fade but still hands the cursor on and accepts the
    // close.
    if (isVisible()) {
        desk::FadeOptions options;
        options.chartFade = chartFade;
        desk::fadeWindow(this, 255, 0, options);
    }
    HandCursorToFirstWindow(this);
    event->accept();
}

}  // namespace tallix::vote
