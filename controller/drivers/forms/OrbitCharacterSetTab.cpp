// The character set tab of the OrbitKey advanced settings: the editor and the character files.
#include "controller/drivers/forms/OrbitCharacterSetTab.h"

#include "controller/drivers/forms/OrbitFormHelpers.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "platform/system/Folders.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace tallix::controller::drivers {

using formhelp::caption;
using formhelp::colourOf;

namespace {

const QLatin1String kNewLine("\r\n");

QString backgroundSheet(qint32 colour)
{
    return QStringLiteral("background-color: %1;").arg(colourOf(colour).name());
}

// The character-file dialog, started in the install folder (also made the current folder).
FileDialogOptions characterFileDialog()
{
    const QString folder = installFolder();
    // The current folder belongs to the whole process, so relative paths used after this dialog
    // also start from the install folder.
    QDir::setCurrent(folder);
    FileDialogOptions options;
    options.folder = folder;
    options.filter = QStringLiteral("Keypad Character File (*.chr)|*.chr");
    options.defaultExt = QStringLiteral("chr");
    return options;
}

}  // namespace

// Builds the page with fixed pixel positions and shows the 7-segment side first. It does not
// colour the segments or the LED; clear() and chooseKey() do that.
OrbitCharacterSetTab::OrbitCharacterSetTab(WidgetFormControls &controls,
    OrbitCharacterSet &set,
    qint16 &selectedKey,
    const QString &applyCaption,
    const QString &testCaption)
    : m_set(set)
    , m_selected(selectedKey)
{
    QWidget *page = this;
    fra_CharacterSet = controls.add(new QGroupBox(QStringLiteral("User Defined Character Set"), page),
        QStringLiteral("fra_CharacterSet"));
    fra_CharacterSet->setGeometry(4, 4, 464, 244);
    QWidget *fra = fra_CharacterSet;

    // The keypad face: four rows of three keys.
    constexpr int kKeyW = 36, kKeyH = 26, kGapX = 14, kGapY = 12, kPadX = 12, kPadY = 14;
    // With these sizes the face is 160 by 168 pixels: 24 + 108 + 28 across and 28 + 104 + 36 down.
    const int faceW = kPadX * 2 + kKeyW * 3 + kGapX * 2;
    const int faceH = kPadY * 2 + kKeyH * 4 + kGapY * 3;
    QPixmap face(faceW, faceH);
    face.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the pixmap before the
        // label takes it.
        QPainter p(&face);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(60, 60, 70));
        p.drawRoundedRect(QRectF(0.5, 0.5, faceW - 1, faceH - 1), 14, 14);
        p.setBrush(QColor(210, 210, 215));
        // Keys run left to right, then down. Key 7 is in column 1 of row 2, so it is drawn at x 12
        // + 50 = 62 and y 14 + 76 = 90.
        for (int k = 0; k < OrbitCharacterSet::kKeys; ++k)
            p.drawRoundedRect(
                kPadX + (k % 3) * (kKeyW + kGapX), kPadY + (k / 3) * (kKeyH + kGapY), kKeyW, kKeyH, 5, 5);
    }
    Image1 = controls.add(new QLabel(fra), QStringLiteral("Image1"));
    Image1->setGeometry(10, 22, faceW, faceH);
    Image1->setPixmap(face);
    // Transparent labels lie exactly over the drawn keys: the same grid moved by the picture's own
    // position of 10, 22, which puts key 7 at 72, 112. Changing one formula without the other
    // would separate the click areas from the picture.
    for (int k = 0; k < OrbitCharacterSet::kKeys; ++k) {
        lbl_Button[k] = controls.add(new QLabel(fra), QStringLiteral("lbl_Button"), k);
        lbl_Button[k]->setGeometry(
            10 + kPadX + (k % 3) * (kKeyW + kGapX), 22 + kPadY + (k / 3) * (kKeyH + kGapY), kKeyW, kKeyH);
        lbl_Button[k]->setAttribute(Qt::WA_TranslucentBackground);
        lbl_Button[k]->setCursor(Qt::PointingHandCursor);
        // A plain label has no click signal, so presses on keys, segments and the LED are caught
        // by eventFilter().
        lbl_Button[k]->installEventFilter(this);
    }

    const int x0 = 10 + faceW + 14;
    caption(fra, QStringLiteral("Keypad type:"), x0, 22, 90);
    // The index carries meaning: 1 is the 7-segment type and 0 the single LED, for these buttons
    // and for the frames fra_7Seg alike.
    opt_KpadType[1]
        = controls.add(new QRadioButton(QStringLiteral("7 Segment LED"), fra), QStringLiteral("opt_KpadType"), 1);
    opt_KpadType[1]->setGeometry(x0, 40, 120, 20);
    opt_KpadType[0]
        = controls.add(new QRadioButton(QStringLiteral("Single LED"), fra), QStringLiteral("opt_KpadType"), 0);
    opt_KpadType[0]->setGeometry(x0, 60, 120, 20);
    opt_KpadType[1]->setChecked(true);
    // The clicked signal comes from the user and not from setChecked(), which is why the single
    // LED frame is hidden by hand below.
    for (int i = 0; i < 2; ++i)
        connect(opt_KpadType[i], &QRadioButton::clicked, this, [this, i] { showKeypadType(i); });

    for (int i = 0; i < 2; ++i) {
        fra_7Seg[i]
            = controls.add(new QGroupBox(QStringLiteral("Click to change"), fra), QStringLiteral("fra_7Seg"), i);
        fra_7Seg[i]->setGeometry(x0 + 130, 18, 140, 150);
    }
    fra_7Seg[0]->setVisible(false);
    // Segment s: 0 middle, 1 upper left, 2 lower left, 3 bottom, 4 lower right, 5 upper right, 6 top.
    const QRect segments[OrbitCharacterSet::kSegments] = {QRect(44, 76, 50, 8),
        QRect(34, 30, 8, 46),
        QRect(34, 84, 8, 46),
        QRect(44, 130, 50, 8),
        QRect(96, 84, 8, 46),
        QRect(96, 30, 8, 46),
        QRect(44, 22, 50, 8)};
    for (int s = 0; s < OrbitCharacterSet::kSegments; ++s) {
        lbl_7Seg[s] = controls.add(new QLabel(fra_7Seg[1]), QStringLiteral("lbl_7Seg"), s);
        lbl_7Seg[s]->setGeometry(segments[s].translated(0, -6));
        lbl_7Seg[s]->setCursor(Qt::PointingHandCursor);
        lbl_7Seg[s]->installEventFilter(this);
    }
    Shape1 = controls.add(new QLabel(fra_7Seg[0]), QStringLiteral("Shape1"));
    // Shape1 and lbl_SLED share one rectangle. The label is created later and so lies on top to
    // take the clicks, while paintLed() colours the shape beneath it.
    Shape1->setGeometry(45, 50, 50, 50);
    lbl_SLED = controls.add(new QLabel(fra_7Seg[0]), QStringLiteral("lbl_SLED"));
    lbl_SLED->setGeometry(45, 50, 50, 50);
    lbl_SLED->setAttribute(Qt::WA_TranslucentBackground);
    lbl_SLED->setCursor(Qt::PointingHandCursor);
    lbl_SLED->installEventFilter(this);

    cmd_ApplyCharSet = controls.add(new QPushButton(applyCaption, fra), QStringLiteral("cmd_ApplyCharSet"));
    cmd_ApplyCharSet->setGeometry(x0, 176, 110, 28);
    cmd_TestCharSet = controls.add(new QPushButton(testCaption, fra), QStringLiteral("cmd_TestCharSet"));
    cmd_TestCharSet->setGeometry(x0 + 130, 176, 110, 28);
}

// Sends a press of any mouse button to the key, segment or LED it landed on and returns true to
// end its handling there. The enabled state is tested here because a filter sees the event before
// the widget does, so a disabled label would otherwise still react.
bool OrbitCharacterSetTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    for (int k = 0; k < OrbitCharacterSet::kKeys; ++k) {
        if (watched == lbl_Button[k] && lbl_Button[k]->isEnabled()) {
            chooseKey(k);
            return true;
        }
    }
    for (int s = 0; s < OrbitCharacterSet::kSegments; ++s) {
        if (watched == lbl_7Seg[s] && lbl_7Seg[s]->isEnabled()) {
            toggleSegment(s);
            return true;
        }
    }
    if (watched == lbl_SLED && lbl_SLED->isEnabled()) {
        cycleLed();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Empties the set's segments as well as the display, and leaves no key selected, shown by -1.
// Stored LED colours are kept. Until a key is chosen again, toggleSegment() and cycleLed() do
// nothing.
void OrbitCharacterSetTab::clear()
{
    m_set.clearSegments();
    m_selected = -1;
    for (QLabel *segment : lbl_7Seg)
        segment->setStyleSheet(backgroundSheet(OrbitColour::ButtonFace));
    for (QLabel *key : lbl_Button)
        key->setFrameStyle(QFrame::NoFrame);
}

void OrbitCharacterSetTab::loadNumeric()
{
    // Clearing has to come first: it darkens the set's segments and would wipe the preset if it
    // ran after the load.
    clear();
    m_set.loadNumeric();
}

void OrbitCharacterSetTab::loadAlpha()
{
    // The same order as in loadNumeric() applies, and the selection is dropped here too.
    clear();
    m_set.loadAlpha();
}

void OrbitCharacterSetTab::paintSegments()
{
    for (int s = 0; s < OrbitCharacterSet::kSegments; ++s) {
        // Just the value 1 shows as lit, so another number read from a file is drawn dark. With no
        // key selected the test stops before the array is indexed with -1, and all segments are
        // drawn dark.
        const bool lit = m_selected >= 0 && m_set.segmentOn[m_selected][s] == 1;
        lbl_7Seg[s]->setStyleSheet(backgroundSheet(lit ? OrbitColour::Red : OrbitColour::ButtonFace));
    }
}

void OrbitCharacterSetTab::paintLed(qint32 colour)
{
    // A radius of 25 is half the shape's 50 pixels, which makes the square label a circle; the two
    // must change together.
    Shape1->setStyleSheet(
        QStringLiteral("%1 border: 1px solid black; border-radius: 25px;").arg(backgroundSheet(colour)));
}

void OrbitCharacterSetTab::chooseKey(int index)
{
    if (index < 0 || index >= OrbitCharacterSet::kKeys)
        return;
    // The old key's frame has to go before m_selected is overwritten, since nothing else remembers
    // which key had it.
    if (m_selected >= 0)
        lbl_Button[m_selected]->setFrameStyle(QFrame::NoFrame);
    m_selected = qint16(index);
    lbl_Button[index]->setFrameStyle(QFrame::Box | QFrame::Plain);
    paintLed(m_set.singleLedColour[index]);
    paintSegments();
}

void OrbitCharacterSetTab::toggleSegment(int index)
{
    if (m_selected < 0 || index < 0 || index >= OrbitCharacterSet::kSegments)
        return;
    qint16 &flag = m_set.segmentOn[m_selected][index];
    // A flag that is neither 0 nor 1, such as 2 from a file, becomes 1 on the first click, which
    // matches its being drawn dark.
    flag = flag == 1 ? 0 : 1;
    paintSegments();
}

void OrbitCharacterSetTab::cycleLed()
{
    if (m_selected < 0)
        return;
    qint32 &colour = m_set.singleLedColour[m_selected];
    // Clicks go from red to green to off and back to red. A colour outside these three, such as
    // orange from a file, also turns red.
    colour = colour == OrbitColour::Red ? OrbitColour::Green
        : colour == OrbitColour::Green  ? OrbitColour::ButtonFace
                                        : OrbitColour::Red;
    paintLed(colour);
}

void OrbitCharacterSetTab::showKeypadType(int index)
{
    fra_7Seg[index]->setVisible(true);
    // The index must be 0 or 1; 1 - index then names the other frame, so exactly one of them is
    // set visible.
    fra_7Seg[1 - index]->setVisible(false);
}

bool OrbitCharacterSetTab::singleLedMode() const
{
    return opt_KpadType[0]->isChecked();
}

// Asks for a file until one is read, an error is shown or the user cancels. The set changes when
// readCharacterFile() reports it loaded, so the other ways out leave the edited set as it was.
void OrbitCharacterSetTab::loadFromFile()
{
    const FileDialogOptions options = characterFileDialog();
    for (;;) {
        const std::optional<QString> path = prompt().openFileName(options);
        if (!path || !fileExists(*path))
            return;
        const TextRead file = readWholeFile(*path);
        if (!file.ok) {
            // The file was there a moment ago, so its presence is checked again to choose the
            // number: 75 when it still exists but cannot be read, 53 when it has gone.
            prompt().msgBox(
                QStringLiteral("Error %1\r\n%2").arg(QFile::exists(*path) ? 75 : 53).arg(file.error),
                Msg::Critical,
                QStringLiteral("Load Error"));
            return;
        }
        // Retry makes the callback return false, which abandons this file and brings the file
        // dialog back. Any other answer returns true, and reading goes on after the line; a file
        // with several such lines asks once for each.
        const CharacterFileRead read = readCharacterFile(file.text, m_set, [&](const QString &) {
            return prompt().msgBox(QStringLiteral("Cannot load ") + *path,
                       Msg::RetryCancel | Msg::Information,
                       QStringLiteral("Unrecognised File"))
                != MsgResult::Retry;
        });
        if (read.outcome == CharacterFileRead::Outcome::Abandoned)
            continue;
        if (read.outcome == CharacterFileRead::Outcome::Failed)
            prompt().msgBox(QStringLiteral("Error %1\r\n%2").arg(read.errorNumber).arg(read.errorText),
                Msg::Critical,
                QStringLiteral("Load Error"));
        return;
    }
}

// Loops so that another name can be chosen: No to overwriting reopens the dialog, Cancel leaves
// without saving, and Yes goes on to the write. A new name skips both the question and the
// read-only check.
void OrbitCharacterSetTab::saveToFile()
{
    const FileDialogOptions options = characterFileDialog();
    for (;;) {
        const std::optional<QString> path = prompt().saveFileName(options);
        if (!path)
            return;
        if (fileExists(*path)) {
            const MsgResult answer
                = prompt().msgBox(QStringLiteral("The file ") + *path + QStringLiteral(" already exists")
                        + kNewLine + kNewLine + QStringLiteral("Do you want to overwrite this file?"),
                    Msg::YesNoCancel | Msg::Question,
                    QStringLiteral("Confirm File Replace"));
            if (answer == MsgResult::No)
                continue;
            if (answer != MsgResult::Yes)
                return;
            // A read-only file is refused rather than replaced behind its attribute.
            if (isReadOnly(*path)) {
                prompt().msgBox(QStringLiteral("Error 75\r\nPath/File access error"),
                    Msg::Critical,
                    QStringLiteral("Save Error"));
                return;
            }
        }
        // Written beside the old file and renamed over it: the old set survives a failed save.
        const FileResult written = writeWholeFile(*path, m_set.fileText());
        if (!written)
            prompt().msgBox(
                QStringLiteral("Error 75\r\n") + written.error, Msg::Critical, QStringLiteral("Save Error"));
        return;
    }
}

}  // namespace tallix::controller::drivers
