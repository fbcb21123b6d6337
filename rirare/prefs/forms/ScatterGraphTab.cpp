/*
 * Builds the scatter graph page and moves its choices between the controls and a
 * PendingPreferences. build() must run first, since the other methods use the controls it creates.
 * fill() and read() mirror each other, and connectScatter() ties the pair options to the box above
 * them.
 */
#include "rirare/prefs/forms/ScatterGraphTab.h"

#include "rirare/prefs/forms/PreferenceTabParts.h"

namespace tallix::rirare {

using namespace prefparts;

void ScatterGraphTab::build(QTabWidget *tabs)
{
    // The button groups are not widgets in a layout, so they need an owner passed in; the tab
    // widget serves.
    QObject *owner = tabs;
    auto *v = new QVBoxLayout;
    auto *display = new QVBoxLayout;
    frame(QStringLiteral("Display..."), v, display);
    runByShowScatter = check(QStringLiteral("Scatter graph after each pair of assessment votes"), display);
    runByShowScatterOption = options({QStringLiteral("Most recent 2 assessments (1 pair) excluding C of I"),
                                         QStringLiteral("Cumulative assessments     (Multi pair)  excluding C of I")},
        display, owner);
    auto *points = new QHBoxLayout;
    frame(QStringLiteral("Vote plot points"), v, points);
    auto *size = new QVBoxLayout;
    frame(QStringLiteral("Size"), points, size);
    blobSizeOption = options({QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")}, size, owner);
    ComboBlob = combo({}, size);
    ComboBlob->setAccessibleName(QStringLiteral("Shape"));
    auto *show = new QVBoxLayout;
    frame(QStringLiteral("Display"), points, show);
    blobShowHide = options({QStringLiteral("Show"), QStringLiteral("Hide")}, show, owner);
    v->addStretch();
    page(tabs, QStringLiteral("Scatter Graph"), v);
    // The shape sample grows with the point size.
    QObject::connect(blobSizeOption, &QButtonGroup::idToggled, tabs, [this](int size, bool on) {
        // The signal comes for the button switched off as well as the one switched on; only the
        // latter sets the size.
        if (!on)
            return;
        QFont f = ComboBlob->font();
        // Id 0 gives 10 points and id 2 gives 30.
        f.setPointSize((size + 1) * 10);
        ComboBlob->setFont(f);
    });
}

void ScatterGraphTab::fill(const PendingPreferences &s)
{
    setChecked(runByShowScatter, s.showScatter);
    selectButton(runByShowScatterOption, s.scatterOption);
    selectButton(blobSizeOption, s.blobSize);
    // fill() can run again on the same controls, and without the clear the shapes would pile up.
    ComboBlob->clear();
    // Codes 108, 110 and 116 are shown as a circle, a square and a diamond; other codes appear as
    // their own character.
    for (qint16 glyph : s.blobGlyphs)
        ComboBlob->addItem(glyph == 108 ? QStringLiteral("\u25CF") : glyph == 110 ? QStringLiteral("\u25A0")
                               : glyph == 116                   ? QStringLiteral("\u25C6")
                                                                : QString(QChar(glyph)));
    // The index can be set only once the items exist.
    ComboBlob->setCurrentIndex(s.blobShape);
    selectButton(blobShowHide, s.blobShowHide);
}

void ScatterGraphTab::connectScatter(QWidget *window)
{
    QObject::connect(runByShowScatter, &QCheckBox::toggled, window, [this](bool on) {
        // While the box itself is disabled, a change of its tick leaves the options as they are.
        if (!runByShowScatter->isEnabled())
            return;
        for (QAbstractButton *b : runByShowScatterOption->buttons())
            b->setEnabled(on);
    });
}

void ScatterGraphTab::read(PendingPreferences &s) const
{
    s.showScatter = runByShowScatter->isChecked();
    s.scatterOption = selectedButton(runByShowScatterOption);
    s.blobSize = selectedButton(blobSizeOption);
    // Only the position in the shape list is read back, so it has meaning only against the same
    // blobGlyphs order.
    s.blobShape = ComboBlob->currentIndex();
    s.blobShowHide = selectedButton(blobShowHide);
}

}  // namespace tallix::rirare
