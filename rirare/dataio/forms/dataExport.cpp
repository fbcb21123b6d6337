/*
 * Runs the data export dialog, which writes a meeting's votes to a CSV file or an Excel workbook.
 * The menu handler checks that there are recorded votes and sets the caption of the export button,
 * and that caption later decides the format. Loading orders the workshop's items first and then
 * fills the lists, so that rows and items share positions. On export the controls are read into
 * one set of choices and handed to the writer; a workbook also gets a copy of the grid from the
 * list window.
 */
#include "rirare/dataio/forms/dataExport.h"

#include "common/forms/CellGrid.h"
#include "common/forms/ChooserPrompt.h"
#include "platform/system/Wait.h"
#include "rirare/dataio/PrintReport.h"
#include "rirare/dataio/forms/FormParts.h"
#include "rirare/dataio/forms/ScrollMouseControl.h"
#include "rirare/dataio/forms/listExport.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/results/ListOrder.h"
#include "rirare/results/VoteLoading.h"
#include "rirare/store/MatrixTitle.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tallix::rirare {

namespace {

FontSpec fontSpecOf(const QFont &font)
{
    FontSpec spec;
    spec.name = font.family();
    // A font set in pixels reports a point size of -1, which is stored as 0.
    spec.size = font.pointSizeF() > 0 ? font.pointSizeF() : 0;
    spec.bold = font.bold();
    spec.italic = font.italic();
    return spec;
}

// Ticks go to entries by position and stop at the shorter of the two: with 5 entries and 3 ticks,
// the last 2 entries keep their state.
void checkAll(QListWidget *list, const QList<bool> &ticks)
{
    for (int i = 0; i < list->count() && i < ticks.size(); ++i)
        list->item(i)->setCheckState(ticks[i] ? Qt::Checked : Qt::Unchecked);
}

QListWidgetItem *checkEntry(QListWidget *list, const QString &text)
{
    auto *entry = new QListWidgetItem(text, list);
    entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    // The flag alone shows no box; an item needs a check state before the view draws one. The
    // constructor above has already appended the entry to the list.
    entry->setCheckState(Qt::Unchecked);
    return entry;
}

}  // namespace

// Copies the grid as the window shows it, cell texts and background colours row by row, along with
// its font. Without a window, or in one that has no such grid, the copy is built from the process
// instead. The widgets are found by object name, so renaming them in the list window would
// silently lead to that other source.
GridCopy gridCopyOfWindow(const QWidget *listWindow, const RirareProcess &process)
{
    const auto *table = listWindow ? listWindow->findChild<forms::CellGrid *>(QStringLiteral("Grid_Items")) : nullptr;
    if (!table)
        return gridCopyOf(process);
    GridCopy grid;
    for (int r = 0; r < table->rows(); ++r) {
        QStringList texts;
        QList<qint32> colours;
        for (int c = 0; c < table->cols(); ++c) {
            texts << table->textMatrix(r, c);
            colours << table->cellBackColour(r, c);
        }
        grid.texts << texts;
        grid.colours << colours;
    }
    grid.gridFont = fontSpecOf(table->font());
    const auto *title = listWindow->findChild<QLineEdit *>(QStringLiteral("xyVoteTitle"));
    // The title's font can be missing separately from the grid; the process's list title font then
    // takes its place.
    grid.titleFont = title ? fontSpecOf(title->font()) : process.listTitleFont;
    return grid;
}

void menuExportData_Click(Workshop &workshop, QWidget *listWindow, int index)
{
    if (!fileExists(getVotesRecPath(workshop))) {
        prompt().msgBox(QStringLiteral("No data to export"), Msg::OkOnly | Msg::Information, kMatrixTitle);
        return;
    }
    dataExport dialog(workshop, listWindow);
    // The caption is more than a label: cmd_Export_Click looks for the word "Excel" in it to
    // choose the format. A reworded or translated caption without that word would produce a CSV
    // file.
    dialog.cmd_Export()->setText(index == 0 ? QStringLiteral("Export to Excel") : QStringLiteral("Export to .CSV"));
    if (listWindow)
        dialog.move(listWindow->geometry().center() - dialog.rect().center());
    runModal(dialog);
}

// The widgets start out as children of the dialog, and the layouts below move them to their page.
// Two stacked pages share the window, the main one and the options panel, while the progress bar
// and the Export and Cancel buttons stay outside the stack and so remain visible with either.
dataExport::dataExport(Workshop &workshop, QWidget *listWindow)
    : QDialog(listWindow)
    , m_workshop(workshop)
    , m_listWindow(listWindow)
    , m_pages(new QStackedWidget(this))
    , m_org(new QLineEdit(this))
    , m_mtg(new QLineEdit(this))
    , m_venue(new QLineEdit(this))
    , m_date(new QLineEdit(this))
    , m_topic(new QLineEdit(this))
    , m_fileName(new QLineEdit(this))
    , m_browse(new QPushButton(QStringLiteral("B&rowse"), this))
    , m_list1(new QListWidget(this))
    , m_list2(new QListWidget(this))
    , m_options(new QPushButton(QStringLiteral("&Options"), this))
    , m_export(new QPushButton(QStringLiteral("Export to .cs&v"), this))
    , m_cancel(new QPushButton(QStringLiteral("&Cancel"), this))
    , m_frame5(new QGroupBox(QStringLiteral("Export list with..."), this))
    , m_checkId(new QCheckBox(QStringLiteral("Identifier"), this))
    , m_checkNotes(new QCheckBox(QStringLiteral("Notes/comments"), this))
    , m_checkOwners(new QCheckBox(QStringLiteral("List owners"), this))
    , m_checkSublist(new QCheckBox(QStringLiteral("Sublist"), this))
    , m_checkCategory(new QCheckBox(QStringLiteral("Category"), this))
    , m_checkExclude(new QCheckBox(QStringLiteral("&Exclude individual keypad votes"), this))
    , m_checkNames(new QCheckBox(QStringLiteral("&Include participant names"), this))
    , m_checkColours(new QCheckBox(QStringLiteral("Use assessment graph colours to highlight cells"), this))
    , m_command5(new QPushButton(QStringLiteral("&OK"), this))
    , m_xlWarning(new QGroupBox(QStringLiteral("WARNING"), this))
    , m_xlWarningText(new QLabel(this))
    , m_progress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("dataExport"));
    setWindowTitle(QStringLiteral("Data export"));
    const std::array<QString, 4> boxNames{QStringLiteral("3rd box"), QStringLiteral("4th box"),
        QStringLiteral("5th box"), QStringLiteral("6th box")};
    const std::array<QString, 4> boxObjects{QStringLiteral("Check3rdBox"), QStringLiteral("Check4thBox"),
        QStringLiteral("Check5thBox"), QStringLiteral("Check6thBox")};
    // Slots 0 to 3 stand for boxes 3 to 6; the loops elsewhere subtract 3 from the box number to
    // match.
    for (size_t i = 0; i < 4; ++i) {
        m_checkBoxes[i] = new QCheckBox(boxNames[i], this);
        m_checkBoxes[i]->setObjectName(boxObjects[i]);
    }
    // These names are more than labels: the style sheet for the warning below selects its group
    // box by the name fra_xlWarning.
    const std::pair<QObject *, const char *> names[] = {{m_org, "txtOrg"}, {m_mtg, "txtMtg"}, {m_venue, "txtVenue"},
        {m_date, "txtDate"}, {m_topic, "txtTopic"}, {m_fileName, "txtFileName"}, {m_browse, "cmd_Browse"},
        {m_list1, "List1"}, {m_list2, "List2"}, {m_options, "cmd_Options"}, {m_export, "cmd_Export"},
        {m_cancel, "cmd_Cancel"}, {m_frame5, "Frame5"}, {m_checkId, "CheckId"}, {m_checkNotes, "CheckNotes"},
        {m_checkOwners, "CheckOwners"}, {m_checkSublist, "CheckSublist"}, {m_checkCategory, "CheckCategory"},
        {m_checkExclude, "CheckExcludeKeypads"}, {m_checkNames, "CheckUseDefinedNames"},
        {m_checkColours, "chk_UseGraphColours"}, {m_command5, "Command5"}, {m_xlWarning, "fra_xlWarning"},
        {m_xlWarningText, "lbl_xlWarning"}, {m_progress, "Progress_Export"}};
    for (const auto &[object, name] : names)
        object->setObjectName(QLatin1String(name));

    // The main page: information, target file, items and assessments.
    auto *main = new QWidget(m_pages);
    auto *information = new QGroupBox(QStringLiteral("Information"), main);
    auto *infoForm = new QFormLayout(information);
    infoForm->addRow(QStringLiteral("Organisation name"), m_org);
    infoForm->addRow(QStringLiteral("Meeting name"), m_mtg);
    infoForm->addRow(QStringLiteral("Venue"), m_venue);
    infoForm->addRow(QStringLiteral("Date of event"), m_date);
    infoForm->addRow(QStringLiteral("Topic"), m_topic);
    auto *target = new QGroupBox(QStringLiteral("Export to file"), main);
    auto *targetRow = new QHBoxLayout(target);
    targetRow->addWidget(m_fileName, 1);
    targetRow->addWidget(m_browse);
    auto *lists = new QGroupBox(QStringLiteral("Export options"), main);
    auto *listGrid = new QGridLayout(lists);
    listGrid->addWidget(new QLabel(QStringLiteral("Export list items:"), lists), 0, 0);
    listGrid->addWidget(new QLabel(QStringLiteral("Export assessments:"), lists), 0, 1);
    listGrid->addWidget(m_list1, 1, 0);
    listGrid->addWidget(m_list2, 1, 1);
    listGrid->setColumnStretch(0, 3);
    listGrid->setColumnStretch(1, 2);
    auto *mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(information);
    mainLayout->addWidget(target);
    mainLayout->addWidget(lists, 1);
    // On the main page, so that the panel's OK (which covers it) alone answers Alt+O.
    mainLayout->addWidget(m_options, 0, Qt::AlignLeft);

    // The options panel.
    auto *optionGrid = new QGridLayout(m_frame5);
    optionGrid->addWidget(m_checkId, 0, 0);
    optionGrid->addWidget(m_checkNotes, 1, 0);
    for (int i = 0; i < 4; ++i)
        optionGrid->addWidget(m_checkBoxes[size_t(i)], 2 + i, 0);
    optionGrid->addWidget(m_checkOwners, 0, 1);
    optionGrid->addWidget(m_checkSublist, 1, 1);
    optionGrid->addWidget(m_checkCategory, 2, 1);
    optionGrid->addWidget(m_checkExclude, 6, 0, 1, 2);
    optionGrid->addWidget(m_checkNames, 7, 0, 1, 2);
    optionGrid->addWidget(m_checkColours, 8, 0, 1, 2);
    auto *warningLayout = new QVBoxLayout(m_xlWarning);
    m_xlWarningText->setWordWrap(true);
    warningLayout->addWidget(m_xlWarningText);
    m_xlWarning->setStyleSheet(QStringLiteral("QGroupBox#fra_xlWarning::title { color: red; }"));
    optionGrid->addWidget(m_xlWarning, 9, 0, 1, 2);
    optionGrid->setRowStretch(10, 1);
    optionGrid->addWidget(m_command5, 11, 1, Qt::AlignRight);
    // The order matters: the main page must be index 0, because the panel's OK returns to it by
    // that index.
    m_pages->addWidget(main);
    m_pages->addWidget(m_frame5);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_export);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    m_export->setDefault(true);
    m_progress->hide();
    m_xlWarning->hide();

    connect(m_options, &QPushButton::clicked, this, &dataExport::cmd_Options_Click);
    connect(m_command5, &QPushButton::clicked, this, &dataExport::Command5_Click);
    connect(m_checkExclude, &QCheckBox::clicked, this, &dataExport::CheckExcludeKeypads_Click);
    connect(m_browse, &QPushButton::clicked, this, &dataExport::cmd_Browse_Click);
    connect(m_export, &QPushButton::clicked, this, &dataExport::cmd_Export_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Loading comes last since it fills widgets that must all exist by now, including the four box
    // choices created in the body.
    Form_Load();
    resize(sizeHint().expandedTo(QSize(560, 520)));
}

// Fills the controls from the workshop. The order of steps counts: the items are sorted before the
// defaults are worked out and the list is filled, because default ticks, list rows and process
// items are matched by position alone.
void dataExport::Form_Load()
{
    // A wheel hook left by another window is released before this dialog takes over.
    UnhookMouseWheel();
    RirareProcess &process = m_workshop.process;
    m_fileName->setText(initialExportTarget(process));
    reorderAlphabetical(m_workshop);
    m_workshop.refreshList();
    const MeetingExportChoices defaults = defaultExportChoices(m_workshop);
    m_date->setText(defaults.date);
    // One row per item, including those that will not be ticked, so row 4 is item 4 when the
    // choices are read back.
    for (const RiskItem &item : process.items)
        checkEntry(m_list1, item.text);
    checkAll(m_list1, defaults.items);
    if (m_list1->count() > 0)
        m_list1->setCurrentRow(0);
    fillAssessmentList();
    m_list2->setCurrentRow(0);
    for (int box = 3; box <= 6; ++box) {
        // A box the process does not use is neither offered nor ticked.
        QCheckBox *check = CheckBox(box);
        offerBoxChoice(check, process, box);
        check->setEnabled(boxInUse(process, box));
        check->setChecked(defaults.boxes[size_t(box - 3)]);
    }
    // These options start ticked whatever the defaults say; the defaults cover only the boxes, the
    // items, the date and the keypad choice.
    for (QCheckBox *check : {m_checkId, m_checkNotes, m_checkOwners, m_checkSublist, m_checkCategory, m_checkNames,
             m_checkColours})
        check->setChecked(true);
    // This follows the ticking above, which would otherwise override any state set here.
    offerTypeChoices(m_checkOwners, m_checkSublist, process);
    m_checkExclude->setChecked(defaults.excludeKeypads);
}

// Lists nine assessments, active or not, and ticks the active ones. Keeping the inactive rows
// makes the row number equal to the assessment's index, which choices() relies on.
void dataExport::fillAssessmentList()
{
    m_list2->clear();
    for (int a = 0; a < 9; ++a)
        checkEntry(m_list2, assessmentEntry(m_workshop.process, a))
            ->setCheckState(m_workshop.process.assessments[size_t(a)].active ? Qt::Checked : Qt::Unchecked);
}

void dataExport::cmd_Options_Click()
{
    // The captions are set at each opening of the panel, so they follow the names the process
    // holds at that moment.
    captionWithTooltip(m_checkOwners, ownerListName(m_workshop.process));
    captionWithTooltip(m_checkSublist, sublistName(m_workshop.process));
    m_pages->setCurrentWidget(m_frame5);
    m_checkId->setFocus();
}

// Nothing is applied or undone here. The ticks stay in their boxes, and choices() reads them from
// there whether or not the panel is showing.
void dataExport::Command5_Click()
{
    m_pages->setCurrentIndex(0);
    m_options->setFocus();
}

void dataExport::CheckExcludeKeypads_Click()
{
    // The warning needs both conditions: keypad votes included and more keypads than the limit. A
    // count equal to the limit gives no warning, and excluding the votes again hides it.
    if (!m_checkExclude->isChecked() && m_workshop.vote.keypadCount > kKeypadColumnLimit) {
        m_xlWarningText->setText(excelColumnWarning());
        m_xlWarning->show();
    } else {
        m_xlWarning->hide();
    }
}

void dataExport::cmd_Browse_Click()
{
    FileDialogOptions options;
    options.title = QStringLiteral("Export data");
    options.folder = m_workshop.process.resultsFolder;
    options.fileName = m_fileName->text();
    options.filter = QStringLiteral("Comma separated variable (*.csv)|*.csv");
    options.defaultExt = QStringLiteral("csv");
    const std::optional<QString> chosen = prompt().saveFileName(options);
    // A dismissed prompt or an empty answer leaves the present file name as it was.
    if (chosen && !chosen->isEmpty())
        m_fileName->setText(*chosen);
}

// Takes the format from the button's caption, settles the file name, reads the controls once and
// calls the matching writer. The result decides whether the dialog closes or stays open with its
// settings for another try.
void dataExport::cmd_Export_Click()
{
    const bool workbook = m_export->text().toUpper().contains(QLatin1String("EXCEL"));
    // The settled name is put back into the field, so the user sees the file that is really meant,
    // and the path is read from there.
    m_fileName->setText(exportTargetName(m_fileName->text(), workbook));
    const QString path = m_fileName->text();
    const MeetingExportChoices chosen = choices();
    if (!workbook) {
        // For CSV the dialog closes only after a file was written; any other end keeps it open.
        if (exportMeetingCsv(m_workshop, chosen, path) == ExportEnd::Written)
            accept();
        return;
    }
    m_progress->show();
    const ExportEnd end = exportMeetingWorkbook(m_workshop, chosen, gridCopyOfWindow(m_listWindow, m_workshop.process),
        path, [this](int value, int maximum) {
            // The maximum is set before the value because a progress bar ignores values outside
            // its range: with the usual maximum of 100, step 150 of 200 would be dropped.
            m_progress->setMaximum(maximum);
            m_progress->setValue(value);
            pumpFor(0, UserInput::Held);
        });
    m_progress->hide();
    // Here only a declined export keeps the dialog open; any other end closes it, unlike the CSV
    // branch, which asks for a written file.
    if (end != ExportEnd::Declined)
        accept();
}

// Takes a snapshot of the controls without changing them, so the writers work from plain values
// and need no widgets.
MeetingExportChoices dataExport::choices() const
{
    MeetingExportChoices c;
    c.organisation = m_org->text();
    c.meeting = m_mtg->text();
    c.venue = m_venue->text();
    c.date = m_date->text();
    c.topic = m_topic->text();
    for (int i = 0; i < m_list1->count(); ++i)
        c.items << (m_list1->item(i)->checkState() == Qt::Checked);
    // The double bound protects both sides: the choices have room for nine flags, and a shorter
    // list leaves the rest at their initial values.
    for (int a = 0; a < 9 && a < m_list2->count(); ++a)
        c.assessments[size_t(a)] = m_list2->item(a)->checkState() == Qt::Checked;
    c.identifier = m_checkId->isChecked();
    c.notes = m_checkNotes->isChecked();
    for (int box = 3; box <= 6; ++box)
        c.boxes[size_t(box - 3)] = CheckBox(box)->isChecked();
    c.owners = m_checkOwners->isChecked();
    c.sublist = m_checkSublist->isChecked();
    c.category = m_checkCategory->isChecked();
    c.excludeKeypads = m_checkExclude->isChecked();
    c.useDefinedNames = m_checkNames->isChecked();
    c.useGraphColours = m_checkColours->isChecked();
    return c;
}

}  // namespace tallix::rirare
