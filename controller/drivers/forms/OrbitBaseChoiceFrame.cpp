// The base choice frame of the OrbitKey advanced settings.
#include "controller/drivers/forms/OrbitBaseChoiceFrame.h"

#include "controller/drivers/forms/OrbitFormHelpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tallix::controller::drivers {

using formhelp::caption;

// Child positions are fixed pixels, and everything below the guidance is shifted by m_extra, so a
// control added there needs the same offset.
OrbitBaseChoiceFrame::OrbitBaseChoiceFrame(WidgetFormControls &controls, int top, QWidget *parent)
    : QGroupBox(QStringLiteral("Available Base Stations"), parent)
{
    controls.add(this, QStringLiteral("fra_ComPorts"));
    setGeometry(6, top, 478, 112);
    lst_ORBITKEYComPorts = controls.add(new QListWidget(this), QStringLiteral("lst_ORBITKEYComPorts"));
    lst_ORBITKEYComPorts->setGeometry(8, 20, 130, 84);
    auto *guidance = controls.add(
        new QLabel(QStringLiteral(
                       "Select the base station to configure from the list on the left.  The current circuit "
                       "config will be loaded.  Changes to the character set and the circuit config can be "
                       "applied to the base station / keypads."),
            this),
        QStringLiteral("lbl_Guidance"));
    // Wrapping must be on before the height is asked for, because a label without it has no height
    // that depends on width. If the text needs 70 pixels at width 324, m_extra is 18, the label
    // becomes 70 high and the frame 130; a text needing 52 or less leaves the design as it is.
    guidance->setWordWrap(true);
    // The guidance whole in the font in use: the window grows by what it needs beyond its design.
    m_extra = qMax(0, guidance->heightForWidth(324) - 52);
    guidance->setGeometry(146, 16, 324, 52 + m_extra);
    setGeometry(6, top, 478, 112 + m_extra);
    caption(this, QStringLiteral("Keypad range to apply settings to:"), 146, 68 + m_extra, 220);
    caption(this, QStringLiteral("Low:"), 146, 88 + m_extra, 30);
    caption(this, QStringLiteral("High:"), 236, 88 + m_extra, 34);
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the low end of the range and index 1 the high end, matching the captions
        // placed above.
        txt_KpadApplyConfig[i] = controls.add(new QLineEdit(this), QStringLiteral("txt_KpadApplyConfig"), i);
        txt_KpadApplyConfig[i]->setGeometry(i == 0 ? 178 : 272, 86 + m_extra, 50, 20);
    }
    cmd_Exit = controls.add(new QPushButton(QStringLiteral("Quit"), this), QStringLiteral("cmd_Exit"));
    cmd_Exit->setGeometry(400, 80 + m_extra, 68, 26);
}

}  // namespace tallix::controller::drivers
