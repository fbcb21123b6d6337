/*
 * Shows a small caption window over a running slide show and fades it away again when the object
 * is destroyed. Without a slide show window it stays hidden, and the destructor then skips the
 * fade. The window callback runs on both occasions either way.
 */
#include "team/forms/FrmCalculating.h"

#include "common/forms/PowerPointWindows.h"
#include "platform/desk/WindowFade.h"

#include <QLabel>

namespace tallix::team {

namespace {
constexpr int kWidthTwips = 5415;
constexpr int kHeightTwips = 450;

// Only a rising fade shows the window first: 0 to 255 does, 255 to 0 does not.
void fade(QWidget *w, int from, int to)
{
    desk::FadeOptions options;
    options.showFirst = to > from;
    options.chartFade = true;
    desk::fadeWindow(w, from, to, options);
}
}  // namespace

frm_Calculating::frm_Calculating(forms::PowerPointWindows &windows, std::function<void(bool)> showPowerPointWindows)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
    , m_showPowerPointWindows(std::move(showPowerPointWindows))
    , m_label(new QLabel(kCaption, this))
{
    setObjectName(QStringLiteral("frm_Calculating"));
    setWindowTitle(QString());
    setFixedSize(kWidthTwips / forms::kTwipsPerPixel, kHeightTwips / forms::kTwipsPerPixel);
    m_label->setObjectName(QStringLiteral("lbl_General"));
    m_label->setGeometry(rect());
    m_label->setFrameShape(QFrame::Box);
    m_label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(13.5);
    m_label->setFont(font);
    if (windows.WindowExists(QStringLiteral("*PowerPoint Slide Show -*"))) {
        windows.CentreFormOverPowerPoint(this, false);
        fade(this, 0, 255);
    }
    if (m_showPowerPointWindows) {
        m_showPowerPointWindows(true);
        m_showPowerPointWindows(false);
    }
}

frm_Calculating::~frm_Calculating()
{
    // The fade has to run here, before the QWidget base deletes the label, so that the caption
    // stays in place while it fades.
    if (isVisible())
        fade(this, 255, 0);
    if (m_showPowerPointWindows) {
        m_showPowerPointWindows(true);
        m_showPowerPointWindows(false);
    }
}

}  // namespace tallix::team
