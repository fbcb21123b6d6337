/*
 * Builds the Display tab and fills it from the process, with control changes going straight back
 * into the process as they happen. The background has two preview buttons: Img_bgnd for a picture
 * file, Picture1 for painted colours. fillDisplay decides between them, after asking the host's
 * program for the slide's picture when the stored path is the slide background, and starts
 * pictimer for a gradient. buildDisplayTab must run first, since filling and drawing use the
 * controls and timer it creates.
 */
#include "rirare/setup/forms/WizardDisplayTab.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "rirare/prefs/forms/PreferenceTabs.h"
#include "rirare/prefs/forms/colourChooser.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/results/forms/Painting.h"
#include "rirare/setup/forms/WizardControls.h"
#include "rirare/setup/forms/WizardPageHost.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tallix::rirare {

using namespace wizardparts;

namespace {

const char *const kCaptureCaptions[] = {"Sifter/Sorter", "Distribution", "Average", "Scatter", "Rirare"};

}  // namespace

WizardDisplayTab::WizardDisplayTab(WizardPageHost &host)
    : m_host(host)
    , m_process(host.process())
{
}

QWidget *WizardDisplayTab::buildDisplayTab()
{
    QWidget *const window = m_host.wizardWindow();
    auto *display = new QWidget;
    auto *dl = new QGridLayout(display);

    auto *background = new QGroupBox(QStringLiteral("Background"), display);
    auto *bl = new QVBoxLayout(background);
    Img_bgnd = new QToolButton(background);
    Picture1 = new QToolButton(background);
    for (QToolButton *preview : {Img_bgnd, Picture1}) {
        preview->setIconSize(QSize(160, 120));
        preview->setAccessibleName(QStringLiteral("Background preview"));
        preview->setToolTip(QStringLiteral("Click on the preview to adjust the background settings"));
        bl->addWidget(preview, 0, Qt::AlignHCenter);
    }
    Picture1->setVisible(false);
    bl->addWidget(wrapped(QStringLiteral("Click on the preview to adjust the background settings"), background));
    bl->addStretch(1);
    dl->addWidget(background, 0, 0);
    pictimer = new QTimer(m_host.wizardWindow());
    pictimer->setInterval(500);
    QObject::connect(pictimer, &QTimer::timeout, window, [this] { pictimer_Timer(); });

    auto *popup = new QGroupBox(QStringLiteral("List popup"), display);
    auto *pl = new QVBoxLayout(popup);
    ComboListPopup = new QComboBox(popup);
    ComboListPopup->addItems({QStringLiteral("Bottom centre"), QStringLiteral("Top centre")});
    pl->addWidget(ComboListPopup);
    // Connected after addItems, because filling an empty combo selects index 0 and would overwrite
    // the stored position. An index of -1, no selection, is stored as 0.
    QObject::connect(ComboListPopup, &QComboBox::currentIndexChanged, window,
        [this](int index) { m_process.listPopupPosition = qint16(std::max(index, 0)); });
    auto *popupModes = new QHBoxLayout;
    OptionListPopup = optionGroup({QStringLiteral("Auto hide"), QStringLiteral("Always on")}, popupModes, popup,
        m_process.listPopupMode);
    popupModes->addStretch(1);
    pl->addLayout(popupModes);
    pl->addWidget(wrapped(QStringLiteral("This controls if the item list will be automatically displayed when you go to "
                                         "a graph.  You can use Alt-L when you are in a graph to show/hide"),
        popup));
    pl->addStretch(1);
    dl->addWidget(popup, 0, 1);

    auto *values = new QGroupBox(QStringLiteral("Show graph as..."), display);
    auto *vl = new QVBoxLayout(values);
    auto *valueModes = new QHBoxLayout;
    graphPercentOrNumber = optionGroup({QStringLiteral("Percentages"), QStringLiteral("Numbers"), QStringLiteral("Both")},
        valueModes, values, m_process.percentOrNumber);
    valueModes->addStretch(1);
    vl->addLayout(valueModes);
    vl->addWidget(wrapped(
        QStringLiteral("We would advise that in groups of less than 20 you use numbers.  In larger groups use percentages."),
        values));
    dl->addWidget(values, 1, 0, 1, 2);

    auto *capture = new QGroupBox(QStringLiteral("Print manager graph auto-store"), display);
    auto *cl = new QGridLayout(capture);
    for (int g = 0; g < 5; ++g) {
        QCheckBox *box = new QCheckBox(QString::fromLatin1(kCaptureCaptions[g]), capture);
        CheckAutoCapture[size_t(g)] = box;
        // Three boxes to a row: g = 4 lands in row 1, column 1, which leaves row 2 for the label.
        cl->addWidget(box, g / 3, g % 3);
        QObject::connect(box, &QCheckBox::toggled, window,
            [this, g](bool on) { m_process.captureChartKinds[size_t(g)] = on ? 1 : 0; });
    }
    cl->addWidget(wrapped(QStringLiteral("Use this to auto-capture graphs for reporting with print manager.  "
                                         "Alternatively use Alt+S on the graphs you want"),
                      capture),
        2, 0, 1, 3);
    dl->addWidget(capture, 2, 0, 1, 2);
    dl->setRowStretch(3, 1);
    return display;
}

void WizardDisplayTab::drawPreviewColours()
{
    Picture1->setIcon(QIcon(backgroundColourPreview(m_process, Picture1->iconSize())));
}

// True when the stored picture is tmpbg.bmp directly in the install folder. Cleaning both folder
// paths drops trailing slashes and dot parts, so an install folder given as C:/App/ still matches
// a picture in C:/App. The file name is compared without regard to case.
bool WizardDisplayTab::slideBackgroundSet() const
{
    const QFileInfo path(QDir::fromNativeSeparators(m_process.backgroundPicturePath));
    return !m_process.backgroundPicturePath.isEmpty()
        && path.fileName().compare(QLatin1String("tmpbg.bmp"), Qt::CaseInsensitive) == 0
        && QDir::cleanPath(path.absolutePath()) == QDir::cleanPath(QFileInfo(m_host.context().installFolder).absoluteFilePath());
}

void WizardDisplayTab::fillDisplay()
{
    // A gradient redraw left from the previous fill must not go on once a picture may take over.
    pictimer->stop();
    // The slide background of a new process: the current slide is taken the first time.
    const bool slide = slideBackgroundSet();
    if (slide && !m_slideGrabbed) {
        // Set before the call, so a fill that happens while the grab runs does not start a second
        // one; a grab that returns false clears it and the next fill tries again.
        m_slideGrabbed = true;
        if (m_host.context().programOrNone().grabSlideBackground(m_process)) {
            // Over the presentation's window again, which the show's end brings forward.
            QWidget *const window = m_host.wizardWindow();
            TopMostLift::setTopMost(window, true);
            window->activateWindow();
        } else {
            m_slideGrabbed = false;  // the program takes no pictures
        }
    }
    const QString file = backgroundPictureFile(m_process);
    if (m_process.backgroundPicturePath.isEmpty() || (slide && !fileExists(file))) {
        // No picture, or no slide to take one from: the colours the show's background paints.
        Picture1->setVisible(true);
        Img_bgnd->setVisible(false);
        drawPreviewColours();
        if (m_process.backgroundGradient != 0) {
            // The timer may have been stopped part way, say after 2 ticks, and counting on from
            // there would cut the redraws short.
            previewTicks = 0;
            pictimer->start();
        }
    } else if (fileExists(file)) {
        // A picture that cannot be read shows nothing.
        const QImage image = readPicture(file);
        // scaled is called without an aspect mode, so the picture is stretched to the full 160 by
        // 120 icon whatever its shape.
        Img_bgnd->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image.scaled(Img_bgnd->iconSize()))));
        Picture1->setVisible(false);
        Img_bgnd->setVisible(true);
    } else {
        // The visibility and icons of the two previews stay as they were before this fill.
        prompt().msgBox(QStringLiteral("Image file not found"), Msg::OkOnly, QStringLiteral("File Missing"));
    }
    ComboListPopup->setCurrentIndex(m_process.listPopupPosition != 0 ? 1 : 0);
    selectButton(OptionListPopup, m_process.listPopupMode != 0 ? 1 : 0);
    // The group has ids 0 to 2, so a stored 7 selects Both and a stored -1 selects Percentages.
    selectButton(graphPercentOrNumber, std::clamp<int>(m_process.percentOrNumber, 0, 2));
    for (int g = 0; g < 5; ++g)
        CheckAutoCapture[size_t(g)]->setChecked(m_process.captureChartKinds[size_t(g)] != 0);
}

void WizardDisplayTab::pictimer_Timer()
{
    // Ticks 1 to 3 only redraw; tick 4 stops the timer, resets the count and redraws too, so a
    // gradient is painted again at about 0.5, 1, 1.5 and 2 seconds after the fill.
    if (++previewTicks >= 4) {
        pictimer->stop();
        previewTicks = 0;
    }
    drawPreviewColours();
}


}  // namespace tallix::rirare
