/*
 * Builds the matrix graph's settings page and copies its values to and from a PendingPreferences.
 * build must run first, since the other methods use the controls unchecked. Four pair rows share
 * one option group, and the three line settings between neighbouring pairs are stored one index
 * lower than the row that shows them. fill also supplies the entries of the reorder list, which
 * build leaves empty. connectReorder ties the reorder frame to its tick box.
 */
#include "rirare/prefs/forms/MatrixGraphTab.h"

#include "rirare/prefs/forms/PreferenceTabParts.h"

namespace tallix::rirare {

using namespace prefparts;

void MatrixGraphTab::build(QTabWidget *tabs)
{
    QObject *owner = tabs;
    auto *grid = new QGridLayout;
    auto *left = new QVBoxLayout;
    auto *accuracy = new QHBoxLayout;
    frame(QStringLiteral("Plotting accuracy"), left, accuracy);
    optionPlottingAccuracy = options({QStringLiteral("Precise"), QStringLiteral("Snap")}, accuracy, owner);
    auto *navigation = new QHBoxLayout;
    frame(QStringLiteral("Rirare item navigation"), left, navigation);
    OptionRirareItemNavigation = options({QStringLiteral("Show single plot"), QStringLiteral("Go to scatter")}, navigation, owner);
    auto *reorder = new QVBoxLayout;
    frame(QStringLiteral("On return to list editor"), left, reorder);
    CheckReOrder = check(QStringLiteral("Reorder list averages"), reorder);
    auto *reorderOptions = new QHBoxLayout;
    FrameReOrder = frame(QString(), reorder, reorderOptions);
    OptionReOrder = options({QStringLiteral("Alphabetic"), QStringLiteral("Ascending"), QStringLiteral("Descending")},
        reorderOptions, owner);
    // Created without entries: fill adds them and then selects one.
    ComboReOrder = combo({}, reorderOptions);
    ComboReOrder->setAccessibleName(QStringLiteral("Reorder by"));
    left->addStretch();
    grid->addLayout(left, 0, 0);

    auto *pairs = new QVBoxLayout;
    grid->addWidget(frame(QStringLiteral("Rirare averages display settings"), nullptr, pairs), 0, 1);
    // The radio buttons sit in four separate row widgets, and Qt's automatic exclusivity works
    // only among buttons with the same parent. Without this shared group, several pair counts
    // could be selected at once.
    optionAveragePairing = new QButtonGroup(owner);
    const QStringList pairCaptions{QStringLiteral("1 pair of averages"), QStringLiteral("2 pairs of averages"),
        QStringLiteral("3 pairs of averages"), QStringLiteral("4 pairs of averages")};
    const QStringList lineCaptions{QStringLiteral("Draw line, 1st -> 2nd"), QStringLiteral("Draw line, 2nd -> 3rd"),
        QStringLiteral("Draw line, 3rd -> 4th")};
    for (int k = 0; k < 4; ++k) {
        auto *row = new QWidget;
        auto *rowLayout = new QHBoxLayout(row);
        // Default margins would indent and spread the rows, as each has a layout of its own.
        rowLayout->setContentsMargins(0, 0, 0, 0);
        checkBlobColor[size_t(k)] = new ColourSwatch;
        checkBlobColor[size_t(k)]->setAccessibleName(QStringLiteral("Plot colour of pair %1").arg(k + 1));
        rowLayout->addWidget(checkBlobColor[size_t(k)]);
        auto *option = new QRadioButton(pairCaptions[k]);
        optionAveragePairing->addButton(option, k);
        rowLayout->addWidget(option);
        // A line joins a pair to the one before it, so the first row has none. Row k = 2 shows "3
        // pairs of averages" with "Draw line, 2nd -> 3rd", held in slot 1 of checkDrawLine and
        // checkDrawLineColor.
        if (k > 0) {
            checkDrawLine[size_t(k - 1)] = new QCheckBox(lineCaptions[k - 1]);
            checkDrawLineColor[size_t(k - 1)] = new ColourSwatch;
            checkDrawLineColor[size_t(k - 1)]->setAccessibleName(lineCaptions[k - 1]);
            rowLayout->addWidget(checkDrawLine[size_t(k - 1)]);
            rowLayout->addWidget(checkDrawLineColor[size_t(k - 1)]);
        }
        rowLayout->addStretch();
        // The row widget is the parent of the pair's swatch, option and line controls, so hiding
        // or disabling it affects them together.
        Frame20[size_t(k)] = row;
        pairs->addWidget(row);
    }
    auto *overlap = new QHBoxLayout;
    frame(QStringLiteral("Overlap Legend"), pairs, overlap);
    chk_OverlapLegend = check(QStringLiteral("Auto Display"), overlap);
    pairs->addStretch();

    auto *buttons = new QHBoxLayout;
    Command10 = button(QStringLiteral("Display matrix graph"), buttons);
    Command28 = button(QStringLiteral("Pair plotting"), buttons);
    Command2 = button(QStringLiteral("Overlays"), buttons);
    Command38 = button(QStringLiteral("Background"), buttons);
    Command4 = button(QStringLiteral("Layout"), buttons);
    // An explicitly hidden widget stays hidden when its page is shown, so this button appears only
    // if something calls show on it.
    Command4->hide();
    buttons->addStretch();
    grid->addLayout(buttons, 1, 0, 1, 2);
    page(tabs, QStringLiteral("Rirare Graph"), grid);
}

void MatrixGraphTab::fill(const PendingPreferences &s)
{
    selectButton(optionPlottingAccuracy, s.plottingAccuracy);
    selectButton(OptionRirareItemNavigation, s.itemNavigation);
    // Clearing first keeps a second fill from doubling the entries.
    ComboReOrder->clear();
    ComboReOrder->addItems({QStringLiteral("Cumulative"), QStringLiteral("Weighted cumulative")});
    setChecked(CheckReOrder, s.reorderOnReturn);
    selectButton(OptionReOrder, s.reorderDirection);
    // The index is set after the entries exist; on an empty list it would select nothing. Index 0
    // is Cumulative and 1 is Weighted cumulative.
    ComboReOrder->setCurrentIndex(s.reorderMeasure);
    selectButton(optionAveragePairing, s.averagePairing);
    for (int k = 0; k < 4; ++k)
        checkBlobColor[size_t(k)]->setColour(s.plotColours[size_t(k)]);
    // Four pairs have three gaps between them, so this loop is one shorter than the colour loop
    // above; slot 0 is the line from the 1st to the 2nd.
    for (int k = 0; k < 3; ++k) {
        setChecked(checkDrawLine[size_t(k)], s.drawPairLines[size_t(k)]);
        checkDrawLineColor[size_t(k)]->setColour(s.pairLineColours[size_t(k)]);
    }
    setChecked(chk_OverlapLegend, s.overlapLegend);
}

void MatrixGraphTab::connectReorder()
{
    // Disabling the frame disables the direction options and the measure list inside it. toggled
    // fires on a change only, so connecting does not by itself alter the frame.
    QObject::connect(CheckReOrder, &QCheckBox::toggled, FrameReOrder, &QWidget::setEnabled);
}

void MatrixGraphTab::read(PendingPreferences &s) const
{
    s.plottingAccuracy = selectedButton(optionPlottingAccuracy);
    s.itemNavigation = selectedButton(OptionRirareItemNavigation);
    s.reorderOnReturn = CheckReOrder->isChecked();
    // Direction and measure are read even when reordering is off, so those choices are kept with
    // the tick box cleared.
    s.reorderDirection = selectedButton(OptionReOrder);
    s.reorderMeasure = ComboReOrder->currentIndex();
    s.averagePairing = selectedButton(optionAveragePairing);
    for (int k = 0; k < 4; ++k)
        s.plotColours[size_t(k)] = checkBlobColor[size_t(k)]->colour();
    // These bounds and indices must match those in fill, or a line's setting would move to another
    // pair.
    for (int k = 0; k < 3; ++k) {
        s.drawPairLines[size_t(k)] = checkDrawLine[size_t(k)]->isChecked();
        s.pairLineColours[size_t(k)] = checkDrawLineColor[size_t(k)]->colour();
    }
    s.overlapLegend = chk_OverlapLegend->isChecked();
}

}  // namespace tallix::rirare
