/*
 * Builds the sifter page, copies its choices to and from a PendingPreferences, and offers font and
 * colour menus for its three texts. build() comes first, as the rest uses its controls, and
 * connectFormats() must run before a menu is used because it stores the process and window. Texts,
 * keys, positions and switches pass through fill() and read(), while the picture set, fonts and
 * colours are written straight into the process.
 */
#include "rirare/prefs/forms/SifterTab.h"

#include "common/forms/ChooserPrompt.h"
#include "rirare/prefs/forms/PreferenceTabParts.h"
#include "rirare/prefs/forms/SifterPictures.h"

#include <QMenu>
#include <QPixmap>

namespace tallix::rirare {

using namespace prefparts;

void SifterTab::build(QTabWidget *tabs)
{
    auto *v = new QVBoxLayout;
    auto *title = new QVBoxLayout;
    frame(QStringLiteral("Title"), v, title);
    sifterTitleText = line(title);
    sifterTitleText->setAccessibleName(QStringLiteral("Title"));
    auto *opts = new QGridLayout;
    auto *optsFrame = new QGroupBox(QStringLiteral("Options"));
    optsFrame->setLayout(opts);
    v->addWidget(optsFrame);
    const QStringList optionCaptions{QStringLiteral("Include option text"), QStringLiteral("Exclude option text")};
    // Row 0 is the include option and row 1 the exclude option; the same index is used in the
    // settings arrays and for the preview pictures.
    for (int i = 0; i < 2; ++i) {
        auto *keys = new QComboBox;
        keys->addItems(i == 0 ? QStringList{QStringLiteral("1"), QStringLiteral("A")}
                              : QStringList{QStringLiteral("2"), QStringLiteral("B")});
        Combo1[size_t(i)] = keys;
        sifterOptionText[size_t(i)] = new QLineEdit;
        sifterOptionText[size_t(i)]->setAccessibleName(optionCaptions[i]);
        sifterOptionText[size_t(i)]->setPlaceholderText(optionCaptions[i]);
        Combo2[size_t(i)] = new QComboBox;
        Combo2[size_t(i)]->addItems({QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Top"),
            QStringLiteral("Bottom"), QStringLiteral("Centre")});
        opts->addWidget(keys, i, 0);
        opts->addWidget(sifterOptionText[size_t(i)], i, 1);
        opts->addWidget(Combo2[size_t(i)], i, 2);
    }
    auto *switches = new QVBoxLayout;
    frame(QString(), v, switches);
    sifterCheck[0] = check(QStringLiteral("Display list after sifting"), switches);
    sifterCheck[1] = check(QStringLiteral("Show graph after each vote"), switches);
    sifterCheck[2] = check(QStringLiteral("Use Autostart to execute sifter process"), switches);
    // This box still takes part in fill() and read(), so its setting makes the round trip.
    hideControl(sifterCheck[0]);
    auto *graphic = new QHBoxLayout;
    frame(QStringLiteral("Graphic"), v, graphic);
    ComboSifter = combo(sifterGraphics(), graphic);
    ComboSifter->setAccessibleName(QStringLiteral("Graphic"));
    for (int i = 0; i < 2; ++i) {
        imagesifter[size_t(i)] = new QLabel;
        // The fixed size matters because the previews are drawn to the label's size.
        imagesifter[size_t(i)]->setFixedSize(64, 64);
        imagesifter[size_t(i)]->setAccessibleName(i == 0 ? QStringLiteral("First option picture")
                                                         : QStringLiteral("Second option picture"));
        graphic->addWidget(imagesifter[size_t(i)]);
    }
    graphic->addStretch();
    v->addStretch();
    page(tabs, QStringLiteral("Sifter/Sorter"), v);
}

void SifterTab::fill(const PendingPreferences &s)
{
    sifterTitleText->setText(s.sifterTitle);
    for (int i = 0; i < 2; ++i) {
        sifterOptionText[size_t(i)]->setText(s.sifterOptionTexts[size_t(i)]);
        // Keys and positions are stored as places in the combo lists, so reordering the items in
        // build() would change what stored values mean.
        Combo1[size_t(i)]->setCurrentIndex(s.sifterKeys[size_t(i)]);
        Combo2[size_t(i)]->setCurrentIndex(s.sifterAlign[size_t(i)]);
    }
    for (int i = 0; i < 3; ++i)
        setChecked(sifterCheck[size_t(i)], s.sifterSwitches[size_t(i)]);
    // Once connectFormats() has run, a change of index here also refreshes the previews.
    ComboSifter->setCurrentIndex(s.sifterGraphic);
}

void SifterTab::read(PendingPreferences &s) const
{
    // The picture set is left out here because the combo's own handler stores it.
    s.sifterTitle = sifterTitleText->text();
    for (int i = 0; i < 2; ++i) {
        s.sifterOptionTexts[size_t(i)] = sifterOptionText[size_t(i)]->text();
        s.sifterKeys[size_t(i)] = Combo1[size_t(i)]->currentIndex();
        s.sifterAlign[size_t(i)] = Combo2[size_t(i)]->currentIndex();
    }
    for (int i = 0; i < 3; ++i)
        s.sifterSwitches[size_t(i)] = sifterCheck[size_t(i)]->isChecked();
}

void SifterTab::connectFormats(RirareProcess &process, QWidget *window, const bool &loading)
{
    // loading is captured by reference and read at each signal, so the caller's flag must outlive
    // the connection. The index is -1 when the combo has no selection, and that is not stored.
    QObject::connect(ComboSifter, &QComboBox::currentIndexChanged, window, [&process, &loading](int entry) {
        if (!loading && entry >= 0)
            process.sifterGraphic = qint16(entry);
    });
    m_process = &process;
    m_window = window;
    // The order fixes the target numbers, which also index sifterFonts: title, first option,
    // second option.
    const QList<QLineEdit *> texts{sifterTitleText, sifterOptionText[0], sifterOptionText[1]};
    for (int target = 0; target < 3; ++target) {
        QLineEdit *text = texts[target];
        text->setToolTip(QStringLiteral("Right click for font/colour options"));
        text->setContextMenuPolicy(Qt::CustomContextMenu);
        // The click position is relative to the line edit, while a menu needs screen coordinates.
        QObject::connect(text, &QLineEdit::customContextMenuRequested, window,
            [this, text, target](const QPoint &at) { showFormatMenu(target, text->mapToGlobal(at)); });
    }
    // Kept apart from the storing handler so that the previews follow the combo during loading
    // too.
    QObject::connect(ComboSifter, &QComboBox::currentIndexChanged, window, [this](int set) { showSifterPictures(set); });
}

void SifterTab::showSifterPictures(int set)
{
    // Set 4 is let through although sifterPicture() has no drawing for it: the null image it
    // returns clears both labels. An index of -1 leaves the previews alone.
    if (set < 0 || set > 4)
        return;
    for (int option = 0; option < 2; ++option) {
        QLabel *preview = imagesifter[size_t(option)];
        const QImage picture = sifterPicture(set, option, preview->size());
        if (picture.isNull())
            preview->clear();
        else
            preview->setPixmap(QPixmap::fromImage(picture));
    }
}

void SifterTab::showFormatMenu(int target, const QPoint &at)
{
    // Remembered in a member because the two menu items carry no argument of their own.
    m_formatTarget = target;
    QMenu menu(QStringLiteral("Format"), m_window);
    menu.addAction(QStringLiteral("Font"), m_window, [this] { menuFont_Click(); });
    menu.addAction(QStringLiteral("Colour"), m_window, [this] { menuColour_Click(); });
    // exec() waits for the choice, so the menu can live on the stack.
    menu.exec(at);
}

void SifterTab::menuFont_Click()
{
    // The font entry is passed from the process itself, with no pending copy in between; a target
    // outside the three texts does nothing.
    if (m_formatTarget >= 0 && m_formatTarget < 3)
        pickFont(m_process->sifterFonts[size_t(m_formatTarget)]);
}

void SifterTab::menuColour_Click()
{
    if (m_formatTarget < 0 || m_formatTarget >= 3)
        return;
    FontSpec &spec = m_process->sifterFonts[size_t(m_formatTarget)];
    // The old colour stays unless the chooser returns a value and that value is a valid colour.
    if (const std::optional<QColor> picked = chooserPrompt().colour(colourOf(spec.colour)); picked && picked->isValid())
        spec.colour = storedColour(*picked);
}

}  // namespace tallix::rirare
