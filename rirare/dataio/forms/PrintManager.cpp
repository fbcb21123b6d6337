/*
 * Lets the user choose what a printed report holds, writes the report files from those choices and
 * starts the print extension. showPrintManager opens the dialog only for a process with items;
 * Form_Load sets the starting state, and Continue gathers the controls into a PrintChoices that
 * goes through reportText to writeReportFiles. The averages box and the two Select buttons keep
 * the averages frame, its boxes and the dialog size in step. m_settingText marks text changes made
 * by the code itself, so that Text1_Change does not answer them.
 */
#include "rirare/dataio/forms/PrintManager.h"

#include "common/Prompt.h"
#include "common/Val.h"
#include "platform/desk/Processes.h"
#include "rirare/dataio/forms/FormParts.h"
#include "rirare/dataio/forms/listExport.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/Statistics.h"
#include "rirare/results/Workshop.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tallix::rirare {

namespace {

// At 96 dots per inch a pixel is 15 twips (1440 / 96), so the widths below come to 4200 / 15 = 280
// and 3300 / 15 = 220 pixels.
constexpr int kTwipsPerPixel = 15;
// The caption room of the boxes: their width in the original dialog.
constexpr int kListBoxWidth = 4200 / kTwipsPerPixel;
constexpr int kAverageBoxWidth = 3300 / kTwipsPerPixel;

// Both the lookup in the install folder and the start of the program use this name; the lookup
// also accepts it with .exe.
const QString kPrintExtension = QStringLiteral("pagewright");

// The print extension in the install folder, whatever the case of its name.
bool printExtensionInstalled(const QString &installFolder)
{
    // Only executable files directly in the folder count, not those in subfolders. A folder that
    // does not exist gives an empty listing and so false.
    const QDir folder(installFolder);
    for (const QString &entry : folder.entryList(QDir::Files | QDir::Executable))
        if (entry.compare(kPrintExtension, Qt::CaseInsensitive) == 0
            || entry.compare(kPrintExtension + QStringLiteral(".exe"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// cmd_select_Click finds the check boxes by "chk" or "check" in the object name, so a box given a
// name without either would be left out of Select All and Select None.
QCheckBox *checkBox(const QString &name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

void showPrintManager(Workshop &workshop, QWidget *over)
{
    if (workshop.process.items.isEmpty()) {
        prompt().msgBox(QStringLiteral("You have no risks, Print Manager can not run"), Msg::Critical,
            QStringLiteral("tallixmatrix"));
        return;
    }
    pagewright dialog(workshop, over);
    dialog.exec();
}

pagewright::pagewright(Workshop &workshop, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_workshop(workshop)
{
    setObjectName(QStringLiteral("pagewright"));
    setWindowTitle(kMatrixTitle);
    setModal(true);

    auto *frame1 = new QGroupBox(QStringLiteral("Print list with..."), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *frame1Layout = new QVBoxLayout(frame1);
    m_checkNotes = checkBox(QStringLiteral("CheckNotes"), QString(), frame1);
    frame1Layout->addWidget(m_checkNotes);
    const char *boxNames[] = {"Check3rdBox", "Check4thBox", "Check5thBox", "Check6thBox"};
    // These boxes, named for the 3rd to the 6th, start without a caption; Form_Load gives them
    // their text and hides those not in use.
    for (size_t i = 0; i < m_checkBoxes.size(); ++i) {
        m_checkBoxes[i] = checkBox(QLatin1String(boxNames[i]), QString(), frame1);
        frame1Layout->addWidget(m_checkBoxes[i]);
    }
    m_checkCategory = checkBox(QStringLiteral("CheckCategory"), QStringLiteral("Category"), frame1);
    m_checkOwners = checkBox(QStringLiteral("CheckOwners"), QString(), frame1);
    m_checkSublist = checkBox(QStringLiteral("CheckSublist"), QString(), frame1);
    frame1Layout->addWidget(m_checkCategory);
    frame1Layout->addWidget(m_checkOwners);
    frame1Layout->addWidget(m_checkSublist);

    auto *frame2 = new QGroupBox(QStringLiteral("Print list items..."), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto *frame2Layout = new QVBoxLayout(frame2);
    const QString options[] = {QStringLiteral("Full list"), QStringLiteral("Selected items only"), QStringLiteral("Top")};
    for (int i = 0; i < 3; ++i) {
        m_option[size_t(i)] = new QRadioButton(options[i], frame2);
        m_option[size_t(i)]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
    }
    frame2Layout->addWidget(m_option[0]);
    frame2Layout->addWidget(m_option[1]);
    auto *top = new QHBoxLayout;
    m_text1 = new QLineEdit(frame2);
    m_text1->setObjectName(QStringLiteral("Text1"));
    // Three characters at most, so a typed number stays at 999 or below even before Text1_Change
    // looks at it.
    m_text1->setMaxLength(3);
    m_text1->setAlignment(Qt::AlignCenter);
    m_text1->setFixedWidth(m_text1->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    m_text1->installEventFilter(this);
    auto *sorting = new QLabel(QStringLiteral("based on current sorting order"), frame2);
    top->addWidget(m_option[2]);
    top->addWidget(m_text1);
    top->addWidget(sorting);
    top->addStretch();
    frame2Layout->addLayout(top);

    m_chkAverages = checkBox(QStringLiteral("chk_averages"), QStringLiteral("E&xport averages"), this);

    m_frameAverages = new QGroupBox(QStringLiteral("Averages..."), this);
    m_frameAverages->setObjectName(QStringLiteral("Frame_Averages"));
    auto *averagesLayout = new QVBoxLayout(m_frameAverages);
    for (size_t i = 0; i < m_chkAverage.size(); ++i) {
        m_chkAverage[i] = checkBox(QStringLiteral("chk_averagetosave(%1)").arg(i), QString(), m_frameAverages);
        averagesLayout->addWidget(m_chkAverage[i]);
    }
    m_chkCumulative
        = checkBox(QStringLiteral("chk_averagetosavecumulative"), QStringLiteral("Cumulative"), m_frameAverages);
    averagesLayout->addWidget(m_chkCumulative);
    averagesLayout->addStretch();

    const QString selectCaptions[] = {QStringLiteral("Select &All"), QStringLiteral("Select &None")};
    for (int i = 0; i < 2; ++i) {
        m_select[size_t(i)] = new QPushButton(selectCaptions[i], this);
        m_select[size_t(i)]->setObjectName(QStringLiteral("cmd_select(%1)").arg(i));
        m_select[size_t(i)]->setAutoDefault(false);
        connect(m_select[size_t(i)], &QPushButton::clicked, this, [this, i] { cmd_select_Click(i); });
    }
    m_continue = new QPushButton(QStringLiteral("Continu&e"), this);
    m_continue->setObjectName(QStringLiteral("cmd_continue"));
    m_continue->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmd_cancel"));
    m_cancel->setAutoDefault(false);

    auto *left = new QVBoxLayout;
    left->addWidget(frame1);
    left->addWidget(frame2);
    left->addWidget(m_chkAverages);
    left->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(m_frameAverages);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_select[0]);
    buttons->addWidget(m_select[1]);
    buttons->addStretch();
    buttons->addWidget(m_continue);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    // The window takes the size its layout asks for and cannot be resized by hand; it grows and
    // shrinks as the averages frame is shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The clicked signal does not come from setChecked, so code that sets this box and wants the
    // frame to follow must call chk_averages_Click itself, as cmd_select_Click does.
    connect(m_chkAverages, &QCheckBox::clicked, this, &pagewright::chk_averages_Click);
    connect(m_text1, &QLineEdit::textChanged, this, &pagewright::Text1_Change);
    connect(m_continue, &QPushButton::clicked, this, &pagewright::cmd_continue_Click);
    connect(m_cancel, &QPushButton::clicked, this, &pagewright::cmd_cancel_Click);
    // Runs last because it writes into the controls built above; the text box is already connected
    // by then.
    Form_Load();
}

// Cuts characters off the end until the text fits, down to an empty string if need be. The room is
// the box width less 300 / 15 = 20 pixels: 280 - 20 = 260 for the list boxes and 220 - 20 = 200
// for the averages. The callers keep the full text in the tool tip.
QString pagewright::CheckTextLength(const QString &text, int boxWidth) const
{
    const int room = boxWidth - 300 / kTwipsPerPixel;
    const QFontMetrics metrics(font());
    QString fitted = text;
    while (!fitted.isEmpty() && metrics.horizontalAdvance(fitted) > room)
        fitted.chop(1);
    return fitted;
}

void pagewright::Form_Load()
{
    const RirareProcess &process = m_workshop.process;
    m_frameAverages->hide();
    m_checkOwners->setText(ownerListName(process));
    m_checkSublist->setText(sublistName(process));
    offerTypeChoices(m_checkOwners, m_checkSublist, process);
    m_checkNotes->setText(CheckTextLength(boxCaption(process, 2), kListBoxWidth));
    m_checkNotes->setToolTip(boxCaption(process, 2));
    m_checkNotes->setChecked(true);
    for (int box = 3; box <= 6; ++box) {
        QCheckBox *check = CheckBox(box);
        check->setVisible(boxInUse(process, box));
        check->setText(CheckTextLength(boxCaption(process, box), kListBoxWidth));
        check->setToolTip(boxCaption(process, box));
    }
    m_option[1]->setChecked(true);
    // The flag keeps Text1_Change from acting on this starting value.
    m_settingText = true;
    m_text1->setText(QStringLiteral("1"));
    m_settingText = false;
    // Averages can be exported once some item has one.
    float sum = 0;
    // The scan stops at the first item that brings the sum above zero: if three items hold
    // averages adding up to 0, 0 and 2.5, it ends at the third. When there are only zeros the sum
    // stays 0 and the export is switched off below.
    for (const RiskItem &item : process.items) {
        for (float average : item.savedAverage)
            sum += average;
        if (sum > 0)
            break;
    }
    if (sum == 0) {
        m_chkAverages->setChecked(false);
        m_chkAverages->setEnabled(false);
    }
}

void pagewright::chk_averages_Click()
{
    if (!m_chkAverages->isChecked()) {
        m_frameAverages->hide();
        adjustSize();
        return;
    }
    const RirareProcess &process = m_workshop.process;
    // Names and active flags are read afresh each time the frame opens, so the boxes follow the
    // process as it is now.
    for (size_t i = 0; i < m_chkAverage.size(); ++i) {
        QCheckBox *box = m_chkAverage[i];
        const QString name = expandLookUps(process, process.assessmentNames[i]);
        // Shortened first and escaped after: a doubled ampersand draws as one, so counting both in
        // the width would cut the name too early.
        box->setText(CheckTextLength(name, kAverageBoxWidth).replace(QLatin1Char('&'), QStringLiteral("&&")));
        box->setToolTip(name);
        box->setEnabled(process.assessments[i].active);
        if (!box->isEnabled())
            box->setChecked(false);
        // A box without a name would show as a bare square.
        box->setVisible(!name.isEmpty() || box->isEnabled());
    }
    // For slot 9 the multiplot setting, not an assessment's active flag, decides whether the box
    // can be chosen, so the enabling and visibility the loop gave it are set again here.
    m_chkAverage[9]->setEnabled(process.multiplotSettings.enabled);
    if (!m_chkAverage[9]->isEnabled())
        m_chkAverage[9]->setChecked(false);
    m_chkAverage[9]->setVisible(!process.assessmentNames[9].isEmpty() || m_chkAverage[9]->isEnabled());
    m_frameAverages->show();
    adjustSize();
}

void pagewright::cmd_select_Click(int index)
{
    const bool on = index == 0;
    // The averages frame must be opened before the loop below, as boxes inside a hidden frame fail
    // isVisibleTo and would not be checked. When the process has no averages this box is disabled
    // and the frame stays closed.
    if (m_chkAverages->isEnabled() && m_chkAverages->isChecked() != on) {
        m_chkAverages->setChecked(on);
        chk_averages_Click();
    }
    for (QCheckBox *box : findChildren<QCheckBox *>()) {
        const QString name = box->objectName();
        if (!name.contains(QLatin1String("chk"), Qt::CaseInsensitive)
            && !name.contains(QLatin1String("check"), Qt::CaseInsensitive))
            continue;
        // Select All (index 0) checks a box only if it is shown and enabled; Select None (index 1)
        // clears hidden and disabled ones as well. The radio buttons are not check boxes, so the
        // choice of items stays as it was.
        box->setChecked(on && box->isVisibleTo(this) && box->isEnabled());
    }
}

void pagewright::Text1_Change()
{
    const qsizetype count = m_workshop.process.items.size();
    if (m_settingText || count == 0)
        return;
    // keepTopNumberInList may rewrite the text, which sends textChanged again; with the flag set,
    // that nested call returns at once.
    m_settingText = true;
    keepTopNumberInList(m_text1, count);
    m_settingText = false;
}

// Entering the number box picks "Top", so that the number takes effect without a second click. The
// event still goes on to the base class, and the box gets its focus as usual.
bool pagewright::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text1 && event->type() == QEvent::FocusIn)
        m_option[2]->setChecked(true);
    return QDialog::eventFilter(watched, event);
}

// Reads the controls without changing them. The top number is filled in whichever item option is
// chosen, so it has a meaning only together with Items::Top.
PrintChoices pagewright::choices() const
{
    PrintChoices c;
    c.items = m_option[0]->isChecked() ? PrintChoices::Items::Full
        : m_option[2]->isChecked()     ? PrintChoices::Items::Top
                                       : PrintChoices::Items::Selected;
    c.top = int(val(m_text1->text()));
    c.notes = m_checkNotes->isChecked();
    // Box 3 goes to slot 0 and box 6 to slot 3. Boxes not in use start unchecked and Select All
    // passes over them, so they come out false.
    for (int box = 3; box <= 6; ++box)
        c.boxes[size_t(box - 3)] = CheckBox(box)->isChecked();
    c.category = m_checkCategory->isChecked();
    c.owners = m_checkOwners->isChecked();
    c.sublist = m_checkSublist->isChecked();
    c.averages = m_chkAverages->isChecked();
    for (size_t i = 0; i < m_chkAverage.size(); ++i)
        c.averageOf[i] = m_chkAverage[i]->isChecked() && m_chkAverage[i]->isEnabled();
    c.cumulative = m_chkCumulative->isChecked();
    return c;
}

void pagewright::cmd_continue_Click()
{
    // Hiding leaves the check marks and texts as they are, so the choices can still be read
    // afterwards.
    hide();
    const PrintChoices chosen = choices();
    // Slot 9 takes computed values, which must be assigned before reportText reads the process
    // below. If averages are off or slot 9 is not chosen, the computation is skipped.
    if (chosen.averages && chosen.averageOf[9]) {
        assignComputedValues(m_workshop);
        // The information strip that the computation shows.
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("infoForm"))
                window->hide();
    }
    const QString installFolder = m_workshop.vote.installFolder;
    const FileResult written = writeReportFiles(m_workshop.process, installFolder, reportText(m_workshop.process, chosen));
    if (!written) {
        // The case is told by the exact error text, so a change of that wording in
        // writeReportFiles would bring up the plain error instead of this advice.
        if (written.error == QLatin1String("Path not found"))
            prompt().msgBox(QStringLiteral("Currently there are no graphs captured\r\n\r\n"
                                           "Please either view your graphs and click the Store button (Alt+S)\r\n"
                                           "or select graph types in Auto-Store in preferences at the general tab,\r\n"
                                           "then visit the graphs you wish to capture"),
                Msg::OkOnly, kMatrixTitle);
        else
            prompt().msgBox(written.error, Msg::OkOnly, QStringLiteral("Error!"));
        // Without report files the print extension is not started, and the dialog ends as
        // rejected.
        reject();
        return;
    }
    // The report files are written by now, so a missing extension or a failed start is only
    // reported and the dialog still ends as accepted.
    if (printExtensionInstalled(installFolder)) {
        const desk::StartResult started
            = desk::startProgram(kPrintExtension, printExtensionArguments(m_workshop.process));
        if (!started.ok)
            prompt().msgBox(started.error, Msg::OkOnly, QStringLiteral("Error!"));
    } else {
        // What is missing and where it was looked for; the report text is there all the same.
        prompt().msgBox(QStringLiteral("The Rirare Print Extension could not be found: there is no program %1 in %2.\r\n\r\n"
                                       "The report text was written to %3; the report slides need the print "
                                       "extension's report file beside it.")
                            .arg(kPrintExtension, QDir::toNativeSeparators(installFolder),
                                QDir::toNativeSeparators(reportFilePaths(m_workshop.process).reportFile)),
            Msg::Critical, QStringLiteral("Print Manager"));
    }
    accept();
}

void pagewright::cmd_cancel_Click()
{
    reject();
}

}  // namespace tallix::rirare
