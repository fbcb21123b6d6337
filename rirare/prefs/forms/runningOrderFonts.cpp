// The Preferences window's fonts and pictures: the two graph font samples, the sifter texts'
// Format menu and picture set, and the plot point sample's size.
#include "rirare/prefs/forms/runningOrderFrm.h"

#include "common/Prompt.h"
#include "common/Val.h"
#include "rirare/prefs/forms/SifterPictures.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>

namespace tallix::rirare {

namespace {

// The font dialog on a stored font: face, size, bold and italic change; the effects pass through.
// False when cancelled.
bool pickFont(FontSpec &spec)
{
    // The dialog starts from the stored font. The spec is written only after a choice, so
    // cancelling leaves it untouched.
    QFont initial(spec.name);
    // QFont rejects point sizes of 0 or less; such a spec opens the dialog at the default size.
    if (spec.size > 0)
        initial.setPointSizeF(spec.size);
    initial.setBold(spec.bold);
    initial.setItalic(spec.italic);
    const std::optional<QFont> chosen = prompt().font(initial);
    if (!chosen)
        return false;
    spec.name = chosen->family();
    spec.size = chosen->pointSizeF();
    spec.bold = chosen->bold();
    spec.italic = chosen->italic();
    return true;
}

}  // namespace

// Wires the controls to their handlers. Each sifter text carries its own index into the menu,
// because all three share one menu and one pair of handlers.
void runningOrderFrm::connectFonts()
{
    PreferenceTabs &t = m_tabs;
    connect(t.runByGraphLabel, &QToolButton::clicked, this, [this] { changeSampleFont(false); });
    connect(t.runByItemPlotLabel, &QToolButton::clicked, this, [this] { changeSampleFont(true); });
    // The order must match sifterFonts: 0 is the title, 1 and 2 are the options.
    const QList<QLineEdit *> texts{t.sifterTitleText, t.sifterOptionText[0], t.sifterOptionText[1]};
    for (int target = 0; target < 3; ++target) {
        QLineEdit *text = texts[target];
        text->setToolTip(QStringLiteral("Right click for font/colour options"));
        text->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(text, &QLineEdit::customContextMenuRequested, this,
            [this, text, target](const QPoint &at) { showFormatMenu(target, text->mapToGlobal(at)); });
    }
    connect(t.blobSizeOption, &QButtonGroup::idToggled, this, [this](int size, bool on) {
        // The group reports both the button going off and the one going on; only the latter sets
        // the size. Id 0 gives 10 points, id 2 gives 30.
        if (!on)
            return;
        QFont f = m_tabs.ComboBlob->font();
        f.setPointSize((size + 1) * 10);
        m_tabs.ComboBlob->setFont(f);
    });
    connect(t.ComboSifter, &QComboBox::currentIndexChanged, this, &runningOrderFrm::showSifterPictures);
    connect(t.TextScatterScaleAbbreviate, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Setting "0" runs this handler once more, and it stops there because 0 is not negative.
        if (val(text) < 0)
            m_tabs.TextScatterScaleAbbreviate->setText(QStringLiteral("0"));
    });
}

void runningOrderFrm::showSifterPictures(int set)
{
    // A combo box without a selection reports -1; the previews then keep their pictures.
    if (set < 0 || set > 4)
        return;
    for (int option = 0; option < 2; ++option) {
        QLabel *preview = m_tabs.imagesifter[size_t(option)];
        const QImage picture = sifterPicture(set, option, preview->size());
        // Clearing keeps a picture of the previous set from staying beside the new one.
        if (picture.isNull())
            preview->clear();
        else
            preview->setPixmap(QPixmap::fromImage(picture));
    }
}

void runningOrderFrm::changeSampleFont(bool itemPlot)
{
    // A reference into the process, so pickFont() changes the stored font directly. The sample is
    // redrawn only when a font was chosen.
    FontSpec &spec = itemPlot ? m_process.itemPlotFont : m_process.graphLabelFont;
    if (pickFont(spec))
        showFontSample(itemPlot ? m_tabs.runByItemPlotLabel : m_tabs.runByGraphLabel, spec);
}

void runningOrderFrm::showFormatMenu(int target, const QPoint &at)
{
    // Must be set before the menu opens, since the two menu handlers take no argument and read
    // their target from here.
    m_formatTarget = target;
    QMenu menu(QStringLiteral("Format"), this);
    menu.addAction(QStringLiteral("Font"), this, &runningOrderFrm::menuFont_Click);
    menu.addAction(QStringLiteral("Colour"), this, &runningOrderFrm::menuColour_Click);
    // exec() returns only when the menu has closed, so the menu can live on the stack.
    menu.exec(at);
}

void runningOrderFrm::menuFont_Click()
{
    // The range check guards the array index against a target that is not one of the three texts.
    // The font goes straight into the process, and a cancelled dialog changes nothing.
    if (m_formatTarget >= 0 && m_formatTarget < 3)
        pickFont(m_process.sifterFonts[size_t(m_formatTarget)]);
}

void runningOrderFrm::menuColour_Click()
{
    if (m_formatTarget < 0 || m_formatTarget >= 3)
        return;
    FontSpec &spec = m_process.sifterFonts[size_t(m_formatTarget)];
    // The stored colour is converted for the dialog and back again. A cancelled dialog gives no
    // value, and an invalid colour is dropped as well, so the old one stays in both cases.
    if (const std::optional<QColor> picked = prompt().colour(colourOf(spec.colour)); picked && picked->isValid())
        spec.colour = storedColour(*picked);
}

}  // namespace tallix::rirare
