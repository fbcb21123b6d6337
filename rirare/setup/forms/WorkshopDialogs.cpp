/*
 * Two modal dialogs that change the process only when OK is pressed. One restarts the run from a
 * chosen assessment, and the other picks the graph's background picture and whether it shows by
 * itself. Each fills its controls from the process in its constructor and keeps the user's changes
 * in them until then, so Cancel needs nothing undone.
 */
#include "rirare/setup/forms/WorkshopDialogs.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "rirare/results/forms/Painting.h"
#include "rirare/setup/CategoryRules.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/TemplateFolders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallix::rirare {

namespace {

// Must be called before the dialog is shown, because setting window flags hides a visible window.
// The flags given leave out the minimise and maximise buttons.
void fixedDialog(QDialog *dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setModal(true);
    dialog->setWindowTitle(kMatrixTitle);
}

}  // namespace

setWorkshop::setWorkshop(RirareProcess &process, const QStringList &assessmentTexts, QWidget *parent)
    : QDialog(parent)
    , m_process(process)
{
    setObjectName(QStringLiteral("setWorkshop"));
    fixedDialog(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Start from assessment:"), this));
    Combo1 = new QComboBox(this);
    Combo1->addItems(assessmentTexts);
    layout->addWidget(Combo1);
    auto *buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command1->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    const int current = process.run.currentAssessment;
    // The process counts assessments from 1 and the combo box from 0, so current assessment 3
    // selects row 2. Values outside 1 to 9 or beyond the number of texts, such as 0 before a run,
    // select the first row.
    Combo1->setCurrentIndex(current >= 1 && current <= 9 && current <= Combo1->count() ? current - 1 : 0);
    connect(Command1, &QPushButton::clicked, this, &setWorkshop::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void setWorkshop::Command1_Click()
{
    // With no texts the combo box is empty and has no current row, so OK does nothing and the
    // dialog stays open.
    if (Combo1->currentIndex() < 0)
        return;
    const FileResult written = restartFromAssessment(m_process, Combo1->currentIndex());
    // A failed write of the log is only reported; the dialog still closes as accepted.
    if (!written)
        prompt().msgBox(QStringLiteral("The progress log could not be written: ") + written.error,
            Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
    accept();
}

frmRirareBgnd::frmRirareBgnd(RirareProcess &process, const QString &installFolder, QWidget *parent)
    : QDialog(parent)
    , m_process(process)
    , m_installFolder(installFolder)
{
    setObjectName(QStringLiteral("frmRirareBgnd"));
    fixedDialog(this);
    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Picture"), this);
    auto *grid = new QGridLayout(frame);
    Image1 = new QLabel(frame);
    Image1->setFixedSize(250, 161);
    // The picture is stretched to the fixed 250 by 161 label without regard to its own
    // proportions.
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    bgndPictureLabel = new QLabel(frame);
    bgndPictureLabel->setWordWrap(true);
    bgndPictureLabel->setFrameShape(QFrame::Box);
    // Leaves room for a path wrapped over two lines, so the layout keeps its height when the label
    // is empty; a font 16 pixels high gives 36.
    bgndPictureLabel->setMinimumHeight(bgndPictureLabel->fontMetrics().height() * 2 + 4);
    checkBgndPicture = new QCheckBox(QStringLiteral("&Auto show"), frame);
    Command4 = new QPushButton(QStringLiteral("C&lear"), frame);
    Command2 = new QPushButton(QStringLiteral("B&rowse"), frame);
    grid->addWidget(Image1, 0, 0, 1, 3);
    grid->addWidget(bgndPictureLabel, 1, 0, 1, 3);
    grid->addWidget(checkBgndPicture, 2, 0);
    grid->addWidget(Command4, 2, 1);
    grid->addWidget(Command2, 2, 2);
    layout->addWidget(frame);
    auto *buttons = new QHBoxLayout;
    Command3 = new QPushButton(QStringLiteral("&OK"), this);
    Command1 = new QPushButton(QStringLiteral("&Cancel"), this);
    buttons->addStretch(1);
    buttons->addWidget(Command3);
    buttons->addWidget(Command1);
    layout->addLayout(buttons);
    lbl_info = new QLabel(this);
    lbl_info->setFrameShape(QFrame::Box);
    lbl_info->setText(QStringLiteral("The background image you select will stretch or shrink to fit the graph area.\r\n"
                                     "For best quality we recommend the following sizes\r\n"
                                     "Screen            Image\r\n"
                                     "800 x 600        637 x 416\r\n"
                                     "1024 x 768      813 x 530\r\n"
                                     "1280 x 1024    1016 x 704"));
    layout->addWidget(lbl_info);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would press one of
    // them.
    for (QPushButton *b : {Command4, Command2, Command3, Command1})
        b->setAutoDefault(false);

    bgndPictureLabel->setText(process.rirareBackgroundPicture);
    checkBgndPicture->setChecked(process.rirareBackgroundAutoShow);
    // When the path is empty or its file is missing, the tick is dropped but the path stays in the
    // label. Pressing OK then stores that path with auto show off, unless the user ticks the box
    // again.
    if (process.rirareBackgroundPicture.isEmpty() || !fileExists(process.rirareBackgroundPicture))
        checkBgndPicture->setChecked(false);
    else
        showPicture(process.rirareBackgroundPicture);

    connect(Command2, &QPushButton::clicked, this, &frmRirareBgnd::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &frmRirareBgnd::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &frmRirareBgnd::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
}

// Updates only the preview; the label's path is left to the caller. An unreadable file clears the
// old preview, so it never shows a picture other than the one named.
bool frmRirareBgnd::showPicture(const QString &path)
{
    // A file that is no readable picture shows nothing.
    const QImage image = readPicture(path);
    if (image.isNull())
        Image1->clear();
    else
        Image1->setPixmap(QPixmap::fromImage(image));
    return !image.isNull();
}

void frmRirareBgnd::Command2_Click()
{
    FileDialogOptions options;
    options.filter = QStringLiteral("Image files (*.jpg;*.bmp;*.gif;*.png)|*.jpg;*.bmp;*.gif;*.png");
    options.folder = findFileNoCase(m_installFolder, kRirareTemplates + QStringLiteral("rirare backgrounds"));
    const QString chosen = prompt().openFileName(options).value_or(QString());
    // A cancelled dialog arrives here as an empty string. In each of these cases the earlier path
    // and preview stay in place.
    if (chosen.isEmpty() || !fileExists(chosen) || !isStorableName(chosen))
        return;
    bgndPictureLabel->setText(chosen);
    showPicture(chosen);
}

// Clears the label that holds the pending path, so OK then stores an empty one; the process keeps
// its picture until that happens.
void frmRirareBgnd::Command4_Click()
{
    bgndPictureLabel->clear();
    Image1->clear();
}

void frmRirareBgnd::Command3_Click()
{
    // The label's text is itself the stored value, so anything that changes the label's wording
    // changes the path written here.
    m_process.rirareBackgroundPicture = bgndPictureLabel->text();
    m_process.rirareBackgroundAutoShow = checkBgndPicture->isChecked();
    accept();
}

}  // namespace tallix::rirare
