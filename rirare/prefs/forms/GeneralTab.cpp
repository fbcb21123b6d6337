/*
 * Builds the general settings page and moves its simple choices to and from a PendingPreferences.
 * Fonts and the background take another path: changeSampleFont edits the process directly, and
 * showBackgroundPreview draws from the process and may clear its picture path. fill displays the
 * pending fonts, but read does not return them. build must come before the other methods, and
 * connectFonts before changeSampleFont, which needs the stored process.
 */
#include "rirare/prefs/forms/GeneralTab.h"

#include "common/Files.h"
#include "rirare/prefs/forms/PreferenceTabParts.h"
#include "rirare/prefs/forms/colourChooser.h"
#include "rirare/results/forms/Painting.h"

namespace tallix::rirare {

using namespace prefparts;

void GeneralTab::build(QTabWidget *tabs)
{
    QObject *owner = tabs;
    auto *grid = new QGridLayout;
    auto *display = new QGridLayout;
    auto *displayFrame = new QGroupBox(QStringLiteral("Display Options"));
    displayFrame->setLayout(display);
    runByGraphLabel = fontSample(QStringLiteral("Label font"));
    runByGraphLabelColour = new ColourSwatch;
    runByGraphMessageColour = new ColourSwatch;
    runByItemPlotLabel = fontSample(QStringLiteral("Item plot font"));
    runByGraphGridColour = new ColourSwatch;
    // Rows hold one or two controls. The lambda captures the layout variable by reference, which
    // is fine only because it is called inside build and never stored.
    const auto addRow = [&](int row, const QString &caption, QWidget *a, QWidget *b) {
        auto *label = new QLabel(caption);
        // With two controls the caption's buddy is the second: "Label" points to the colour
        // swatch, while "Item plot" points to its font sample.
        label->setBuddy(b ? b : a);
        display->addWidget(label, row, 0);
        display->addWidget(a, row, 1);
        if (b)
            display->addWidget(b, row, 2);
    };
    addRow(0, QStringLiteral("Label"), runByGraphLabel, runByGraphLabelColour);
    addRow(1, QStringLiteral("Message"), runByGraphMessageColour, nullptr);
    addRow(2, QStringLiteral("Item plot"), runByItemPlotLabel, nullptr);
    addRow(3, QStringLiteral("Graph grid"), runByGraphGridColour, nullptr);
    ComboTextZoom = new QComboBox;
    ComboTextZoom->addItems(textZoomSteps());
    ComboTextZoomSelect = new QComboBox;
    ComboTextZoomSelect->addItems({QStringLiteral("Item"), QStringLiteral("Assessment"), QStringLiteral("Options"),
        QStringLiteral("Autostart list"), QStringLiteral("Sifter item")});
    // Neither zoom list is placed in a layout, but fill sets the index of both, so they must still
    // be created.
    hideControl(ComboTextZoom);
    hideControl(ComboTextZoomSelect);
    grid->addWidget(displayFrame, 0, 0);

    auto *capture = new QVBoxLayout;
    auto *captureFrame = frame(QStringLiteral("Print manager graph auto-store"), nullptr, capture);
    grid->addWidget(captureFrame, 1, 0);
    const QStringList kinds{QStringLiteral("Sifter/Balance"), QStringLiteral("Distribution"), QStringLiteral("Average"),
        QStringLiteral("Scatter"), QStringLiteral("Rirare")};
    // The order of kinds fixes the meaning of the autoCapture slots that fill and read copy by
    // index: 0 is Sifter/Balance and 4 is Rirare. Reordering the captions would attach stored
    // ticks to other graphs.
    for (int i = 0; i < 5; ++i)
        CheckAutoCapture[size_t(i)] = check(kinds[i], capture);
    // The full-screen background: its colours (Picture1) or its picture (Img_bgnd).
    auto *background = new QHBoxLayout;
    grid->addWidget(frame(QStringLiteral("Background"), nullptr, background), 2, 0);
    // Looping over the addresses of the two members sets both up alike. Equal sizes keep the page
    // from shifting when one replaces the other; a 160 by 90 icon in a 168 by 98 button leaves 4
    // pixels on each side.
    for (QToolButton **preview : {&Picture1, &Img_bgnd}) {
        *preview = new QToolButton;
        (*preview)->setAccessibleName(QStringLiteral("Background"));
        (*preview)->setToolTip(QStringLiteral("Click to change the background"));
        (*preview)->setFixedSize(168, 98);
        (*preview)->setIconSize(QSize(160, 90));
        (*preview)->setAutoRaise(true);
        background->addWidget(*preview);
    }
    // One preview is visible at a time. The colour one starts, and showBackgroundPreview swaps
    // them.
    Img_bgnd->hide();
    background->addStretch();

    auto *right = new QVBoxLayout;
    auto *popup = new QHBoxLayout;
    frame(QStringLiteral("List popup"), right, popup);
    ComboListPopup = combo({QStringLiteral("Bottom centre"), QStringLiteral("Top centre")}, popup);
    ComboListPopup->setAccessibleName(QStringLiteral("List popup position"));
    OptionListPopup = options({QStringLiteral("Auto hide"), QStringLiteral("Always on")}, popup, owner);
    auto *close = new QVBoxLayout;
    frame(QStringLiteral("Close options"), right, close);
    OptionSave = options({QStringLiteral("Prompt to save when closing"), QStringLiteral("Save automatically when closing")},
        close, owner);
    auto *buttonsLayout = new QHBoxLayout;
    frame(QStringLiteral("Buttons"), right, buttonsLayout);
    OptionButtons = options({QStringLiteral("Auto hide"), QStringLiteral("Always on")}, buttonsLayout, owner);
    auto *spell = new QHBoxLayout;
    frame(QStringLiteral("Spell check language"), right, spell);
    comboSpellCheckLang = combo(spellCheckLanguages(), spell);
    comboSpellCheckLang->setAccessibleName(QStringLiteral("Spell check language"));
    right->addStretch();
    // This column spans rows 0 and 1, beside the display and auto-store frames; the background
    // frame sits below them in row 2.
    grid->addLayout(right, 0, 1, 2, 1);
    page(tabs, QStringLiteral("General"), grid);
}

void GeneralTab::fill(const PendingPreferences &s)
{
    runByGraphLabelColour->setColour(s.graphLabelColour);
    runByGraphMessageColour->setColour(s.graphMessageColour);
    runByGraphGridColour->setColour(s.graphGridColour);
    // The samples are display only: a font picked later goes into the process through
    // changeSampleFont, not back through read.
    showFontSample(runByGraphLabel, s.graphLabelFont);
    showFontSample(runByItemPlotLabel, s.itemPlotFont);
    for (int i = 0; i < 5; ++i)
        setChecked(CheckAutoCapture[size_t(i)], s.autoCapture[size_t(i)]);
    ComboListPopup->setCurrentIndex(s.listPopupPosition);
    selectButton(OptionListPopup, s.listPopupMode);
    selectButton(OptionSave, s.closeSave);
    selectButton(OptionButtons, s.buttonsMode);
    comboSpellCheckLang->setCurrentIndex(s.spellCheckLanguage);
    ComboTextZoom->setCurrentIndex(s.textZoomItem);
    // The zoom target goes back to the first entry, Item, to agree with the item zoom step set
    // just above.
    ComboTextZoomSelect->setCurrentIndex(0);
}

void GeneralTab::read(PendingPreferences &s) const
{
    s.graphLabelColour = runByGraphLabelColour->colour();
    s.graphMessageColour = runByGraphMessageColour->colour();
    s.graphGridColour = runByGraphGridColour->colour();
    // Boxes and stored flags share the index, so this loop must mirror the one in fill.
    for (int i = 0; i < 5; ++i)
        s.autoCapture[size_t(i)] = CheckAutoCapture[size_t(i)]->isChecked();
    s.listPopupPosition = ComboListPopup->currentIndex();
    s.listPopupMode = selectedButton(OptionListPopup);
    s.closeSave = selectedButton(OptionSave);
    s.buttonsMode = selectedButton(OptionButtons);
    s.spellCheckLanguage = comboSpellCheckLang->currentIndex();
}

void GeneralTab::connectFonts(RirareProcess &process, QWidget *window)
{
    // The address is kept, not a copy, so process must outlive the clicks that use it.
    m_process = &process;
    // The flag tells the shared handler which font to edit: false for the graph label, true for
    // the item plot.
    QObject::connect(runByGraphLabel, &QToolButton::clicked, window, [this] { changeSampleFont(false); });
    QObject::connect(runByItemPlotLabel, &QToolButton::clicked, window, [this] { changeSampleFont(true); });
}

void GeneralTab::changeSampleFont(bool itemPlot)
{
    // spec is a reference into the process, so a font picked here is changed in place, without
    // waiting for read. When pickFont returns false the sample is not redrawn.
    FontSpec &spec = itemPlot ? m_process->itemPlotFont : m_process->graphLabelFont;
    if (pickFont(spec))
        showFontSample(itemPlot ? runByItemPlotLabel : runByGraphLabel, spec);
}

bool GeneralTab::showBackgroundPreview(RirareProcess &process)
{
    // Both previews were given the same icon size in build, so this one size serves the picture
    // and the colours.
    const QSize size = Picture1->iconSize();
    // This is a reference to the process's own path, so it becomes empty too once the path is
    // cleared below.
    const QString &picture = process.backgroundPicturePath;
    if (!picture.isEmpty()) {
        const QString file = backgroundPictureFile(process);
        if (fileExists(file)) {
            const QImage image = readPicture(file);
            // scaled ignores the aspect ratio by default, so the picture is stretched to fill the
            // icon: a 1000 by 1000 image becomes 160 by 90.
            Img_bgnd->setIcon(QIcon(QPixmap::fromImage(image.scaled(size))));
            Picture1->hide();
            Img_bgnd->show();
            // A picture takes precedence over the colours, so the result is false even when
            // backgroundGradient is set.
            return false;
        }
        // The named picture is gone: the name is dropped at once.
        process.backgroundPicturePath.clear();
    }
    // Reached with no picture named, or after a missing one was dropped; in the second case later
    // calls come straight here.
    Picture1->setIcon(QIcon(backgroundColourPreview(process, size)));
    Picture1->show();
    Img_bgnd->hide();
    // Any nonzero gradient setting counts as a gradient; 0 gives false.
    return process.backgroundGradient != 0;
}

}  // namespace tallix::rirare
