/*
 * Lets the user choose the background: one colour, a two-colour gradient, or a picture that may be
 * the PowerPoint slide. The constructor loads the process into the controls, the handlers change
 * only the controls and the preview, and OK writes everything back and then calls the hooks that
 * redraw other windows. Whichever way the dialog ends, it passes through done(), which has the
 * background picture cleared outside wizard mode. Hooks may be empty, so each is tested before it
 * is called.
 */
#include "rirare/prefs/forms/colourChooser.h"

#include "common/Files.h"
#include "common/forms/ChooserPrompt.h"
#include "rirare/prefs/forms/PreferenceTabs.h"
#include "rirare/results/forms/Painting.h"
#include "rirare/store/forms/StoredColour.h"
#include "rirare/store/TemplateFolders.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tallix::rirare {

namespace {

// Shared by all instances of the dialog, so the advice on resolution comes once until
// resetResolutionAdvice() is called.
bool s_resolutionAdviceShown = false;

// Shown in the picture box in place of a path while the slide is ticked. It is not stored: OK
// writes slidePath() in that case.
const QString kSlideText = QStringLiteral("Use Current Slide Backgound");

// The bold font passes down to the frame's children, so whatever is put inside goes through
// plain() first.
QGroupBox *boldFrame(const QString &caption)
{
    auto *frame = new QGroupBox(caption);
    QFont font = frame->font();
    font.setBold(true);
    frame->setFont(font);
    return frame;
}

// Children of a bold frame keep the plain font.
template<typename W> W *plain(W *widget)
{
    // A new widget is not bold anyway, but setting it explicitly marks the weight as the widget's
    // own, and only then does it survive being placed in a bold frame.
    QFont font = widget->font();
    font.setBold(false);
    widget->setFont(font);
    return widget;
}

// The ids follow the captions, 0 for the first and 1 for the second. The rest of the dialog relies
// on this when it compares checkedId() with 1 for two colours or for vertical shading.
QButtonGroup *optionPair(const QString &first, const QString &second, QBoxLayout *into, QObject *owner)
{
    auto *group = new QButtonGroup(owner);
    int id = 0;
    for (const QString &caption : {first, second}) {
        auto *button = plain(new QRadioButton(caption));
        group->addButton(button, id++);
        into->addWidget(button);
    }
    return group;
}

}  // namespace

void colourChooser::resetResolutionAdvice()
{
    s_resolutionAdviceShown = false;
}

colourChooser::colourChooser(RirareProcess &process, ColourChooserHooks hooks, QWidget *parent)
    : QDialog(parent)
    , m_process(process)
    , m_hooks(std::move(hooks))
{
    setWindowTitle(QStringLiteral("Background setting"));
    setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    layout->addLayout(top);

    m_colours = boldFrame(QStringLiteral("Colours"));
    auto *colours = new QVBoxLayout(m_colours);
    auto *countRow = new QHBoxLayout;
    colours->addLayout(countRow);
    m_count = optionPair(QStringLiteral("One colour"), QStringLiteral("Two colours"), countRow, this);
    for (int k = 0; k < 2; ++k) {
        auto *row = new QHBoxLayout;
        m_swatchLabel[k] = plain(new QLabel(QStringLiteral("Colour %1").arg(k + 1)));
        m_swatch[k] = new ColourSwatch;
        m_swatch[k]->setAccessibleName(m_swatchLabel[k]->text());
        m_swatchLabel[k]->setBuddy(m_swatch[k]);
        row->addWidget(m_swatchLabel[k]);
        row->addWidget(m_swatch[k]);
        row->addStretch();
        colours->addLayout(row);
    }
    top->addWidget(m_colours);

    m_shadingFrame = boldFrame(QStringLiteral("Shading style"));
    auto *shading = new QVBoxLayout(m_shadingFrame);
    auto *shadingRow = new QHBoxLayout;
    shading->addLayout(shadingRow);
    m_shading = optionPair(QStringLiteral("Horizontal"), QStringLiteral("Vertical"), shadingRow, this);
    m_preview = new QLabel;
    m_preview->setFixedSize(160, 90);
    m_preview->setFrameShape(QFrame::Box);
    shading->addWidget(m_preview);
    top->addWidget(m_shadingFrame);

    auto *pictureFrame = boldFrame(QStringLiteral("Picture"));
    auto *picture = new QVBoxLayout(pictureFrame);
    m_slide = plain(new QCheckBox(QStringLiteral("Use PowerPoint slide background")));
    picture->addWidget(m_slide);
    auto *pictureRow = new QHBoxLayout;
    m_picture = plain(new QLineEdit);
    // Starts from the font plain() has already set, so the larger size keeps the normal weight.
    QFont big = m_picture->font();
    big.setPointSize(12);
    m_picture->setFont(big);
    m_picture->setAccessibleName(QStringLiteral("Picture name"));
    m_picture->setMinimumWidth(260);
    m_browse = plain(new QPushButton(QStringLiteral("&Browse")));
    m_clear = plain(new QPushButton(QStringLiteral("Clea&r")));
    pictureRow->addWidget(m_picture, 1);
    pictureRow->addWidget(m_browse);
    pictureRow->addWidget(m_clear);
    picture->addLayout(pictureRow);
    layout->addWidget(pictureFrame);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(QStringLiteral("&OK"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    // Both buttons of the pair report a change; only the one coming on is acted upon. The second
    // colour is hidden, not cleared, so it is still there when two colours are chosen again.
    connect(m_count, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (!on)
            return;
        m_swatchLabel[1]->setVisible(id == 1);
        m_swatch[1]->setVisible(id == 1);
        redrawPreview();
    });
    connect(m_shading, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            redrawPreview();
    });
    for (int k = 0; k < 2; ++k)
        connect(m_swatch[k], &QToolButton::clicked, this, [this, k] { pickSwatchColour(k); });
    // Connected before the load below, so that ticking the box there also disables the colours,
    // the shading and the picture name.
    connect(m_slide, &QCheckBox::toggled, this, &colourChooser::slideTicked);
    connect(m_clear, &QPushButton::clicked, m_picture, &QLineEdit::clear);
    connect(m_browse, &QPushButton::clicked, this, &colourChooser::Command2_Click);
    connect(m_ok, &QPushButton::clicked, this, &colourChooser::Command3_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Loading, in the order the handlers expect.
    QAbstractButton *count = m_count->button(process.backgroundGradient != 0 ? 1 : 0);
    // This already redraws the preview, before the swatches have their stored colours; the redraws
    // further down show the right ones.
    count->setChecked(true);
    const bool two = process.backgroundGradient != 0;
    m_swatchLabel[1]->setVisible(two);
    m_swatch[1]->setVisible(two);
    m_swatch[0]->setColour(storedColour(gradientFrom(process)));
    // Loaded even for a single colour, so that a switch to two colours offers the stored second
    // one.
    m_swatch[1]->setColour(storedColour(gradientTo(process)));
    m_shading->button(process.gradientDirection != 0 ? 1 : 0)->setChecked(true);
    m_picture->setText(process.backgroundPicturePath);
    if (!process.backgroundPicturePath.isEmpty())
        m_picture->setToolTip(QStringLiteral("Delete picture name to reset"));
    // Has to follow the setText() above. The tick runs slideTicked(), which puts the slide caption
    // into the box; in the other order the path would overwrite that caption.
    if (process.backgroundPicturePath.compare(slidePath(), Qt::CaseInsensitive) == 0)
        m_slide->setChecked(true);
    redrawPreview();
}

colourChooser::~colourChooser() = default;

QString colourChooser::slidePath() const
{
    // The name is simply appended, so installFolder must end with a separator: D:/App/ gives
    // D:/App/tmpbg.bmp.
    return m_hooks.installFolder + QStringLiteral("tmpbg.bmp");
}

// Draws from the controls and not from the process, so the user sees a choice before it is stored.
void colourChooser::redrawPreview()
{
    QPixmap pixmap(m_preview->size());
    const QColor first = colourOf(m_swatch[0]->colour());
    if (m_count->checkedId() == 1) {
        // The painter lives only in this block, so it has finished with the pixmap before the
        // label takes it.
        QPainter painter(&pixmap);
        drawGradient(painter,
            pixmap.rect(),
            m_shading->checkedId() == 1 ? 1 : 0,
            first,
            colourOf(m_swatch[1]->colour()));
    } else {
        pixmap.fill(first);
    }
    m_preview->setPixmap(pixmap);
}

// Swatches hold a colour in its stored form, so it is converted with colourOf() for the dialog and
// with storedColour() on the way back. Cancelling leaves the swatch as it was.
void colourChooser::pickSwatchColour(int k)
{
    ColourDialogOptions options;
    options.initial = colourOf(m_swatch[k]->colour());
    options.owner = this;
    if (const std::optional<QColor> chosen = chooserPrompt().colourDialog(options))
        m_swatch[k]->setColour(storedColour(*chosen));
    redrawPreview();
}

// Unticking leaves the picture name empty; the name that stood there before the tick is not
// brought back. The colour controls are only disabled, so they keep their values and OK still
// stores them.
void colourChooser::slideTicked(bool on)
{
    m_picture->setText(on ? kSlideText : QString());
    m_picture->setEnabled(!on);
    m_colours->setEnabled(!on);
    m_shadingFrame->setEnabled(!on);
}

void colourChooser::Command2_Click()
{
    if (!s_resolutionAdviceShown) {
        s_resolutionAdviceShown = true;
        const QSize screen = m_hooks.screenSize ? m_hooks.screenSize() : QSize();
        prompt().msgBox(
            QStringLiteral("We recommend that the picture resolution is the same as the screen resolution "
                           "on the machine used for display. \n\nYour current resolution is %1 by %2 Pixels")
                .arg(screen.width())
                .arg(screen.height()),
            Msg::OkOnly | Msg::Information,
            QStringLiteral("rirare information"));
    }
    FileDialogOptions options;
    options.filter = QStringLiteral("Image files (*.jpg;*.bmp)|*.jpg;*.bmp");
    options.folder = OfferedTemplatesFolder(m_hooks.installFolder, QStringLiteral("show backgrounds"));
    const std::optional<QString> chosen = prompt().openFileName(options);
    // A cancelled dialog keeps the name.
    if (!chosen || chosen->isEmpty())
        return;
    // Both paths get the same kind of separator before their folders are compared, as otherwise
    // equal folders could look different.
    const QString file = slashPath(*chosen);
    const bool processFolder
        = folderOf(file).compare(folderOf(slashPath(m_process.processPath)), Qt::CaseInsensitive) == 0;
    // A picture beside the process file is kept by name alone. With the process at D:/Votes/plan,
    // D:/Votes/sky.jpg becomes sky.jpg, while D:/Art/sky.jpg stays whole. Only the box changes
    // here; OK stores it.
    m_picture->setText(processFolder ? fileNameOf(file) : file);
}

// Hides the dialog first so that it is out of the way while the hooks repaint, but it is accept()
// at the end that sets the result and runs done().
void colourChooser::Command3_Click()
{
    hide();
    RirareProcess &p = m_process;
    p.backgroundGradient = qint16(m_count->checkedId() == 1 ? 1 : 0);
    const QColor first = colourOf(m_swatch[0]->colour());
    const QColor second = colourOf(m_swatch[1]->colour());
    // Both colours are stored whatever the count, each channel being 0 to 255 and so well within a
    // qint16.
    p.gradientFromRed = qint16(first.red());
    p.gradientFromGreen = qint16(first.green());
    p.gradientFromBlue = qint16(first.blue());
    p.gradientToRed = qint16(second.red());
    p.gradientToGreen = qint16(second.green());
    p.gradientToBlue = qint16(second.blue());
    p.gradientDirection = qint16(m_shading->checkedId() == 1 ? 1 : 0);
    if (m_slide->isChecked()) {
        p.backgroundPicturePath = slidePath();
        // The picture is cleared before its file is written again below, and once more when
        // accept() reaches done().
        if (!m_hooks.wizardMode && m_hooks.clearBackgroundPicture)
            m_hooks.clearBackgroundPicture();
        const QString slide = findFileNoCase(m_hooks.installFolder, QStringLiteral("pptslide.gif"));
        // The bytes are copied unchanged. If the slide file is missing or cannot be read,
        // tmpbg.bmp stays as it was, though the path stored above still points to it.
        if (fileExists(slide)) {
            if (const std::optional<QByteArray> bytes = readWholeBytes(slide))
                writeWholeBytes(findFileNoCase(m_hooks.installFolder, QStringLiteral("tmpbg.bmp")), *bytes);
        }
    } else {
        p.backgroundPicturePath = m_picture->text();
    }
    // The hooks come after the last field is stored, so what they redraw can use the new values.
    // In wizard mode only the wizard's preview is refreshed here; the item list below is repainted
    // in both modes.
    if (!m_hooks.wizardMode) {
        if (m_hooks.refreshPreferencesPreview)
            m_hooks.refreshPreferencesPreview();
        if (m_hooks.repaintBackground)
            m_hooks.repaintBackground();
    } else if (m_hooks.refreshWizardPreview) {
        m_hooks.refreshWizardPreview();
    }
    if (m_hooks.repaintItemList)
        m_hooks.repaintItemList();
    accept();
}

// accept(), reject() and the close box all end up here, which makes it the one place for work on
// closing. The flag keeps the hook from running a second time if done() is called again.
void colourChooser::done(int result)
{
    if (!m_closed) {
        m_closed = true;
        // The background window loads its picture again from the file next time.
        if (!m_hooks.wizardMode && m_hooks.clearBackgroundPicture)
            m_hooks.clearBackgroundPicture();
    }
    QDialog::done(result);
}

// The same drawing as redrawPreview(), but from the values stored in the process, so it can be
// used without a dialog. It shows the colours only and takes no account of a background picture.
QPixmap backgroundColourPreview(const RirareProcess &process, const QSize &size)
{
    QPixmap pixmap(size);
    const QColor first(process.gradientFromRed, process.gradientFromGreen, process.gradientFromBlue);
    if (process.backgroundGradient != 0) {
        QPainter painter(&pixmap);
        drawGradient(painter, pixmap.rect(), process.gradientDirection, first,
            QColor(process.gradientToRed, process.gradientToGreen, process.gradientToBlue));
    } else {
        pixmap.fill(first);
    }
    return pixmap;
}

}  // namespace tallix::rirare
