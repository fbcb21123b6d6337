/*
 * Lets the user export the item list in two ways: whole, as a new process file, or as a text file
 * holding chosen fields and items. The constructor builds the controls from the process and
 * connects them to the handlers. choices() reads the controls back into one value, which the text
 * export uses; the process file export takes the list directly from the process and ignores the
 * field and item choices. Questions, file names and results all go through prompt(). The workshop
 * is held by reference and must outlive the dialog.
 */
#include "rirare/dataio/forms/listExport.h"

#include "common/Prompt.h"
#include "common/Val.h"
#include "rirare/dataio/PrintReport.h"
#include "rirare/dataio/forms/FormParts.h"
#include "rirare/results/Workshop.h"
#include "rirare/store/NewProcess.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tallix::rirare {

// The text is cut without regard to words: "Responsible department" has 22 characters and shows as
// "Responsible dep", so the tooltip is where the user can read the rest.
void captionWithTooltip(QCheckBox *box, const QString &name)
{
    if (name.isEmpty())
        return;
    box->setText(name.left(15));
    box->setToolTip(name);
}

// A name made only of spaces counts as missing and gives way to the default. Any other name is
// passed on untrimmed, so leading spaces use up some of the 15 characters. Hiding the box does not
// change its tick, which is why choices() asks boxInUse() again.
void offerBoxChoice(QCheckBox *check, const RirareProcess &process, int box)
{
    const QString caption = boxCaption(process, box);
    captionWithTooltip(check, caption.trimmed().isEmpty() ? defaultBoxCaption(box) : caption);
    check->setVisible(boxInUse(process, box));
}

void keepTopNumberInList(QLineEdit *box, qsizetype count)
{
    if (val(box->text()) > double(count)) {
        prompt().msgBox(
            QStringLiteral("Number of items in list = %1").arg(count), Msg::OkOnly | Msg::Information, kMatrixTitle);
        box->setText(QString::number(count));
    }
    // This test must come second. With an empty list, an entry of 5 is above 0, so the first test
    // writes 0 and this one turns it into 1.
    if (val(box->text()) <= 0)
        box->setText(QStringLiteral("1"));
}

listExport::listExport(Workshop &workshop, std::function<ReferenceSize()> size, QWidget *parent)
    : QDialog(parent)
    , m_workshop(workshop)
    , m_size(std::move(size))
    , m_checkId(new QCheckBox(QStringLiteral("Identifier"), this))
    , m_checkNotes(new QCheckBox(QStringLiteral("Notes/comments"), this))
    , m_checkOwners(new QCheckBox(this))
    , m_checkSublist(new QCheckBox(this))
    , m_text1(new QLineEdit(this))
    , m_command1(new QPushButton(QStringLiteral("Export to matri&x"), this))
    , m_command2(new QPushButton(QStringLiteral("Export to &text file"), this))
    , m_command6(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("listExport"));
    setWindowTitle(kMatrixTitle);
    const RirareProcess &process = workshop.process;
    m_checkId->setObjectName(QStringLiteral("CheckId"));
    m_checkNotes->setObjectName(QStringLiteral("CheckNotes"));
    m_checkOwners->setObjectName(QStringLiteral("CheckOwners"));
    m_checkSublist->setObjectName(QStringLiteral("CheckSublist"));
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command6->setObjectName(QStringLiteral("Command6"));
    // These four fields start ticked, while the text box choices created further down start
    // unticked.
    for (QCheckBox *box : {m_checkId, m_checkNotes, m_checkOwners, m_checkSublist})
        box->setChecked(true);
    captionWithTooltip(m_checkOwners, ownerListName(process));
    captionWithTooltip(m_checkSublist, sublistName(process));
    offerTypeChoices(m_checkOwners, m_checkSublist, process);

    auto *fields = new QGroupBox(QStringLiteral("Export list with..."), this);
    auto *fieldGrid = new QGridLayout(fields);
    fieldGrid->addWidget(m_checkId, 0, 0);
    fieldGrid->addWidget(m_checkNotes, 1, 0);
    fieldGrid->addWidget(m_checkOwners, 2, 0);
    fieldGrid->addWidget(m_checkSublist, 3, 0);
    const QString boxObjects[] = {QStringLiteral("Check3rdBox"), QStringLiteral("Check4thBox"),
        QStringLiteral("Check5thBox"), QStringLiteral("Check6thBox")};
    const QString boxNames[] = {QStringLiteral("3rd box"), QStringLiteral("4th box"), QStringLiteral("5th box"),
        QStringLiteral("6th box")};
    // Text boxes are numbered 3 to 6 but stored from index 0. Box 5, for example, uses index 2 in
    // the arrays and grid row 2 of the second column. The numbered caption given here survives
    // only if offerBoxChoice() finds neither a process name nor a default one.
    for (int box = 3; box <= 6; ++box) {
        auto *check = new QCheckBox(boxNames[box - 3], this);
        check->setObjectName(boxObjects[box - 3]);
        offerBoxChoice(check, process, box);
        m_checkBoxes[size_t(box - 3)] = check;
        fieldGrid->addWidget(check, box - 3, 1);
    }

    auto *items = new QGroupBox(QStringLiteral("Export items"), this);
    auto *itemLayout = new QVBoxLayout(items);
    // Sharing the parent "items" makes these three buttons exclude one another, even though the
    // third sits in a nested layout. The Yes and No buttons below have another parent, so they
    // form their own group. The positions carry meaning: choices() reads index 1 as selected items
    // and index 2 as the top items.
    m_option = {new QRadioButton(QStringLiteral("Full list"), items),
        new QRadioButton(QStringLiteral("Selected items only"), items), new QRadioButton(QStringLiteral("Top"), items)};
    for (int i = 0; i < 3; ++i)
        m_option[size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    m_option[0]->setChecked(true);
    itemLayout->addWidget(m_option[0]);
    itemLayout->addWidget(m_option[1]);
    auto *topRow = new QHBoxLayout;
    topRow->addWidget(m_option[2]);
    // Three characters limit the number to 999, however long the list is.
    m_text1->setMaxLength(3);
    m_text1->setAlignment(Qt::AlignCenter);
    m_text1->setMaximumWidth(m_text1->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    // Set before textChanged is connected, so opening the dialog does not run the range check; on
    // an empty list that check would bring up a message.
    m_text1->setText(QStringLiteral("1"));
    m_text1->installEventFilter(this);
    topRow->addWidget(m_text1);
    topRow->addWidget(new QLabel(QStringLiteral("based on current sorting order"), items));
    topRow->addStretch();
    itemLayout->addLayout(topRow);

    auto *form = new QGroupBox(QStringLiteral("Export List Item"), this);
    auto *formLayout = new QVBoxLayout(form);
    auto *question = new QLabel(QStringLiteral("Do you want to create a list to import into matrix?"), form);
    question->setWordWrap(true);
    formLayout->addWidget(question);
    m_listForm = {new QRadioButton(QStringLiteral("Yes"), form), new QRadioButton(QStringLiteral("No"), form)};
    m_listForm[0]->setObjectName(QStringLiteral("Opt_LIText_0"));
    m_listForm[1]->setObjectName(QStringLiteral("Opt_LIText_1"));
    m_listForm[1]->setChecked(true);
    auto *answers = new QHBoxLayout;
    answers->addWidget(m_listForm[0]);
    answers->addWidget(m_listForm[1]);
    answers->addStretch();
    formLayout->addLayout(answers);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_command1);
    buttons->addWidget(m_command2);
    buttons->addStretch();
    buttons->addWidget(m_command6);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fields);
    layout->addWidget(items);
    layout->addWidget(form);
    layout->addLayout(buttons);

    // clicked is not emitted by setChecked(), so preselecting "No" above leaves the field boxes as
    // they were set.
    connect(m_listForm[0], &QRadioButton::clicked, this, [this] { Opt_LIText_Click(0); });
    connect(m_listForm[1], &QRadioButton::clicked, this, [this] { Opt_LIText_Click(1); });
    connect(m_text1, &QLineEdit::textChanged, this, &listExport::Text1_Change);
    connect(m_command1, &QPushButton::clicked, this, &listExport::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &listExport::Command2_Click);
    connect(m_command6, &QPushButton::clicked, this, &QDialog::reject);
}

// A list to import takes its text from the notes or a text box, so "Yes" unticks and locks the
// identifier, owner and sublist fields. "No" unlocks them but does not bring their ticks back. The
// notes and text box ticks are left alone both ways.
void listExport::Opt_LIText_Click(int index)
{
    const bool listForm = index == 0;
    for (QCheckBox *box : {m_checkId, m_checkOwners, m_checkSublist}) {
        if (listForm)
            box->setChecked(false);
        box->setEnabled(!listForm);
    }
}

void listExport::Text1_Change()
{
    // Correcting the number changes the text, which calls this method again from inside
    // keepTopNumberInList(). The flag ends that inner call at once. Without it an empty list would
    // never settle: the corrected 1 is above 0, so the message would return and the number would
    // be written again.
    if (m_settingText)
        return;
    m_settingText = true;
    keepTopNumberInList(m_text1, m_workshop.process.items.size());
    m_settingText = false;
}

bool listExport::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the number box chooses "Top", so a number typed there takes effect without a
    // separate click. The event is still passed on, and the box gets its focus as usual.
    if (watched == m_text1 && event->type() == QEvent::FocusIn)
        m_option[2]->setChecked(true);
    return QDialog::eventFilter(watched, event);
}

ListExportChoices listExport::choices() const
{
    ListExportChoices c;
    c.items = m_option[1]->isChecked() ? ListExportChoices::Items::Selected
        : m_option[2]->isChecked()     ? ListExportChoices::Items::Top
                                       : ListExportChoices::Items::Full;
    // Filled in whichever item option is chosen; it has meaning only together with Items::Top.
    c.top = int(val(m_text1->text()));
    c.identifier = m_checkId->isChecked();
    c.notes = m_checkNotes->isChecked();
    c.owners = m_checkOwners->isChecked();
    c.sublist = m_checkSublist->isChecked();
    // A text box the process does not use is reported as not chosen, whatever tick its hidden
    // control holds.
    for (int box = 3; box <= 6; ++box)
        c.boxes[size_t(box - 3)] = boxInUse(m_workshop.process, box) && CheckBox(box)->isChecked();
    c.listForm = m_listForm[0]->isChecked();
    return c;
}

// Exports the list as a process file. Answering anything but Yes to either question returns before
// anything is written and leaves the dialog open.
void listExport::Command1_Click()
{
    if (prompt().msgBox(QStringLiteral("This will export the entire list. Would you like to continue?"),
            Msg::YesNo | Msg::Information, kMatrixTitle)
        != MsgResult::Yes)
        return;
    FileDialogOptions options;
    options.title = QStringLiteral("Export to");
    options.folder = m_workshop.process.resultsFolder;
    options.filter = QStringLiteral("tallix matrix files (*.mtx)|*.mtx");
    options.defaultExt = QStringLiteral("mtx");
    const QString target = prompt().saveFileName(options).value_or(QString());
    if (!target.isEmpty() && QFileInfo::exists(target)
        && prompt().msgBox(target + QStringLiteral(" already exists. Do you want to overwrite it?"),
               Msg::YesNo | Msg::Exclamation, kMatrixTitle)
            != MsgResult::Yes)
        return;
    hide();
    // The current list goes into the file; the open process is neither reloaded nor changed.
    const bool written = !target.isEmpty()
        && exportListToProcess(m_workshop.process, target, m_size ? m_size() : ReferenceSize{});
    if (written)
        prompt().msgBox(QStringLiteral("List exported to: ") + target, Msg::OkOnly | Msg::Information, kMatrixTitle);
    else
        prompt().msgBox(QStringLiteral("Error exporting: ") + target, Msg::OkOnly | Msg::Critical, kMatrixTitle);
    // Reached after success and failure alike, so this export ends the dialog in both cases.
    accept();
}

// Exports text. The choices are read once at the start, so the checks, the dialog title and the
// written text all rest on the same values.
void listExport::Command2_Click()
{
    const ListExportChoices chosen = choices();
    // The list form needs exactly one field. Both messages return to the open dialog so that the
    // ticks can be corrected before a file name is asked for.
    if (chosen.listForm) {
        const int fields = listFormFieldCount(chosen);
        if (fields > 1) {
            prompt().msgBox(QStringLiteral("You may only select ONE item\r\nto be imported into a new matrix list"),
                Msg::OkOnly | Msg::Information, QStringLiteral("tallix export"));
            return;
        }
        if (fields == 0) {
            prompt().msgBox(QStringLiteral("You have not selected a list area to export."),
                Msg::OkOnly | Msg::Information, QStringLiteral("tallix export"));
            return;
        }
    }
    FileDialogOptions options;
    options.title = chosen.listForm ? QStringLiteral("Export item list with notes") : QStringLiteral("Export notes ONLY");
    options.folder = m_workshop.process.resultsFolder;
    options.filter = QStringLiteral("Text files (*.txt)|*.txt");
    options.defaultExt = QStringLiteral("txt");
    const QString target = prompt().saveFileName(options).value_or(QString());
    if (target.isEmpty())
        return;
    // A read-only target counts as a failure straight away, without building the text or trying to
    // write.
    const FileResult written = isReadOnly(target) ? FileResult::failure(target)
                                                  : writeWholeFile(target, listExportText(m_workshop.process, chosen));
    // A failed write keeps the dialog and its choices, so the user can try another file name; only
    // a successful one reaches accept().
    if (!written) {
        prompt().msgBox(QStringLiteral("Error exporting: ") + target, Msg::OkOnly | Msg::Critical, kMatrixTitle);
        return;
    }
    prompt().msgBox(QStringLiteral("List exported to: ") + target, Msg::OkOnly | Msg::Information, kMatrixTitle);
    accept();
}

}  // namespace tallix::rirare
