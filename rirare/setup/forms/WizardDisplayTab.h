#pragma once

#include "rirare/store/RirareProcess.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QTimer;
class QToolButton;
class QWidget;

namespace tallix::rirare {

class WizardPageHost;

// The wizard's "Display" option tab: the background preview, the list popup, how graphs label
// their values and which graphs are stored for the print manager.
class WizardDisplayTab
{
public:
    explicit WizardDisplayTab(WizardPageHost &host);

    // The preview timer redraws a gradient four times.
    void pictimer_Timer();

    QComboBox *ComboListPopup = nullptr;
    QButtonGroup *OptionListPopup = nullptr;  // 0 auto hide, 1 always on
    QButtonGroup *graphPercentOrNumber = nullptr;
    std::array<QCheckBox *, 5> CheckAutoCapture{};
    QToolButton *Img_bgnd = nullptr;  // a picture
    QToolButton *Picture1 = nullptr;  // colours and gradients
    QTimer *pictimer = nullptr;

protected:
    QWidget *buildDisplayTab();
    // From the process; the slide's picture is taken the first time it is the background.
    void fillDisplay();

private:
    void drawPreviewColours();
    bool slideBackgroundSet() const;

    WizardPageHost &m_host;
    RirareProcess &m_process;
    bool m_slideGrabbed = false;
    int previewTicks = 0;
};

}  // namespace tallix::rirare
