// The keypad test window's inventory: opening and saving inventory files, the participant
// names, importing allocations and exporting the grid to a workbook.
#include "common/Files.h"
#include "common/Prompt.h"
#include "common/Val.h"
#include "controller/ParticipantNames.h"
#include "controller/keypadtest/InventoryFile.h"
#include "controller/keypadtest/forms/ktest.h"
#include "platform/workbook/CellRange.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"
#include "formats/ActiveKeypadsFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace tallix::controller::keypadtest {

// Moves the keypad grid and the participant names between the window's board and files on disk.
// Opening parses an inventory and applies it to m_board, and drawAll and showNames then repaint
// the widgets from the board. Saving formats the board's contents and, in Distribute mode, also
// updates the controller's participant table and the keypad list files. Names typed in or imported
// pass CleanName and NameAcceptable before they reach the board. InventoryFile carries the current
// path between opening and saving, and PresentationFolder, set by the populate names box, decides
// where saved names go. Code that changes the board has to redraw afterwards, because the widgets
// hold copies of its data.
QString ktest::InventoryFile;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kInventoryFilter = QStringLiteral("Keypad Inventory File (*.inv)|*.inv");
const QString kInventoryCaption = QStringLiteral("tallix Keypad Inventory");
// 64 MiB, or 67,108,864 bytes. The callers compare the size on disk with it before they read,
// because readWholeFile brings the whole text into memory. A file of exactly this size is still
// accepted.
constexpr qint64 kMaxReadBytes = 64LL * 1024 * 1024;

// Adds the extension only when the path has no suffix at all, so "stock" becomes "stock.inv" while
// "stock.txt" stays as typed. Anything after a last dot counts as a suffix, so "site.2" is left
// alone too.
QString withExtension(const QString &path, const QString &extension)
{
    return QFileInfo(path).suffix().isEmpty() ? path + QLatin1Char('.') + extension : path;
}

// Comma-separated fields: a field ends at "," or a line end, leading blanks are skipped, a field
// in double quotes may hold commas and loses its quotes.
QStringList csvFields(const QString &text)
{
    // As an example, the text Ann, "Lee, Bo" followed by a line end and Cy gives three fields:
    // Ann, then Lee, Bo without its quotes, then Cy. Lines are not kept apart, so the caller gets
    // one flat list.
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && text[i] == QLatin1Char(' '))
            ++i;
        QString field;
        if (i < n && text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n && text[i] != QLatin1Char('"'))
                field.append(text[i++]);
            // Steps over the closing quote, then drops whatever stands between it and the next
            // separator. When the closing quote is missing the field runs to the end of the text,
            // and i passes n, which the loop conditions allow for.
            ++i;
            while (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\n'))
                ++i;
        } else {
            while (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\n'))
                field.append(text[i++]);
        }
        // Consumes the separator itself. Two commas in a row therefore give an empty field, while
        // a comma at the very end of the text adds none after it.
        ++i;
        fields.append(field);
    }
    return fields;
}

QString cellText(const QVariant &value)
{
    // Fifteen significant digits keep whole numbers plain and hide binary rounding: a cell holding
    // 101.0 becomes "101", and 0.1 + 0.2 becomes "0.3".
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return value.toString();
}

}  // namespace

QString ktest::dataFolder() const
{
    // The folder is made on demand, so the file dialogs have somewhere to start on a first run.
    // mkpath succeeds when the folder is already there. Its result is not checked, and the path is
    // returned either way.
    const QString folder = joinPath(m_parts.state->installFolder, QStringLiteral("data"));
    QDir().mkpath(folder);
    return folder;
}

// Qt keeps override cursors on a stack, so each setBusy(true) needs exactly one setBusy(false) on
// every way out. The callers also end the busy state before they show a message, so the user does
// not answer it under a wait cursor.
void ktest::setBusy(bool busy)
{
    // The class name is needed: ktest declares its own setEnabled with a control name and an
    // index, and that hides the QWidget one.
    QWidget::setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Redraws each keypad from the board with the grid's repainting held back, so a large grid is
// painted once and not cell by cell. Updates have to be switched on again before leaving, or the
// grid would stay frozen.
void ktest::drawAll()
{
    FlexGrid->setUpdatesEnabled(false);
    for (const BoardKeypad &k : m_board->keypads())
        drawKeypad(k);
    FlexGrid->setUpdatesEnabled(true);
    drawCounts();
}

void ktest::showNames()
{
    // Shown sorted; the board's list keeps the same order so a selected row names its entry.
    const QString selected = lstNames->currentItem() ? lstNames->currentItem()->text() : QString();
    // This sorts the board's own list and not a copy, so callers may append names in any order and
    // then call showNames. The selected text is taken beforehand because clear() destroys the
    // items.
    m_board->lstNames.sort(Qt::CaseInsensitive);
    lstNames->clear();
    lstNames->addItems(m_board->lstNames);
    const int row = int(m_board->lstNames.indexOf(selected));
    if (!selected.isEmpty() && row >= 0)
        lstNames->setCurrentRow(row);
}

// Looks in namesList, not in the shown lstNames, and compares the exact text. "Ann" and "ann" are
// therefore two different names, although the list is sorted without regard to case.
bool ktest::nameExists(const QString &name) const
{
    return std::any_of(m_board->namesList.cbegin(),
        m_board->namesList.cend(),
        [&name](const NamesListEntry &e) { return e.Name == name; });
}

// Returns true only when an inventory was loaded and accepted. With UseCurrentFile the dialog is
// skipped if InventoryFile still exists; otherwise the user is asked. Each pass of the outer loop
// is one attempt at a file, and only the Retry answer starts another.
bool ktest::OpenInventory(bool UseCurrentFile)
{
    // The path to go back to if the chosen inventory turns out to be unusable for collecting. It
    // is empty on a UseCurrentFile call, and this keeps the reload further down from nesting more
    // than one level.
    const QString fallback = UseCurrentFile ? QString() : InventoryFile;
    for (;;) {
        if (m_mode == TestMode::Collect)
            optDisplayResponded[0]->setChecked(true);
        else
            m_board->lstNames.clear();
        m_board->CollectedCount = 0;
        if (!(UseCurrentFile && fileExists(InventoryFile))) {
            std::optional<QString> chosen;
            for (;;) {
                FileDialogOptions options;
                options.title = QStringLiteral("Open");
                options.folder = dataFolder();
                options.filter = kInventoryFilter;
                options.defaultExt = QStringLiteral("inv");
                chosen = prompt().openFileName(options);
                // No value means the user cancelled, which ends the opening. An empty path is a
                // different answer, and simply brings the dialog up again.
                if (!chosen)
                    return false;
                if (chosen->isEmpty())
                    continue;
                if (!fileExists(*chosen)) {
                    prompt().msgBox(*chosen + QStringLiteral("does not exist.  Please select a valid file."),
                        Msg::OkOnly | Msg::Exclamation,
                        QStringLiteral("File Open Error"));
                    continue;
                }
                break;
            }
            InventoryFile = *chosen;
        }
        setBusy(true);
        TextRead file;
        // The size is tested first so that an oversized file is never read. Its error text then
        // takes the same route as a read error and appears under the message below.
        if (QFileInfo(InventoryFile).size() > kMaxReadBytes)
            file.error = QStringLiteral("The file is too large");
        else
            file = readWholeFile(InventoryFile);
        const InventoryRead read = file.ok ? ParseInventory(file.text) : InventoryRead{};
        if (!read.ok) {
            setBusy(false);
            prompt().msgBox(InventoryFile + QStringLiteral(" is not a keypad inventory file.")
                    + (file.error.isEmpty() ? QString() : kCrLf + kCrLf + file.error),
                Msg::OkOnly | Msg::Exclamation,
                QStringLiteral("File Open Error"));
            return false;
        }
        // From here the board holds the file's contents. The grid and the names list are redrawn
        // before the busy state ends, so any message that follows appears over the new state.
        const TestBoard::InventoryApplied applied = m_board->applyInventory(read.data);
        drawAll();
        showNames();
        setBusy(false);
        // Two sources are added up: items the parser could not read and items the board could not
        // place. With 2 damaged and 3 skipped the message reports 5. The rest of the inventory
        // stays loaded.
        if (read.damaged + applied.skipped > 0) {
            prompt().msgBox(QStringLiteral("%1 damaged items of %2, or items that do not fit the keypads "
                                           "set up, were skipped.")
                                .arg(read.damaged + applied.skipped)
                                .arg(InventoryFile),
                Msg::OkOnly | Msg::Exclamation,
                QStringLiteral("Keypad Inventory"));
        }
        // Distributing may start from an inventory without allocations, but collecting needs at
        // least one keypad to wait for.
        if (applied.allocated > 0 || m_mode == TestMode::Distribute) {
            // ExpectedTotal is 16 bits wide, so the count is capped before the cast: 40000
            // allocations would be stored as 32767 and not wrap to a negative number.
            m_board->ExpectedTotal = qint16(std::min(applied.allocated, 32767));
            drawCounts();
            setWindowTitle(kInventoryCaption + QStringLiteral(" - [") + InventoryFile + QLatin1Char(']'));
            return true;
        }
        const MsgResult answer = prompt().msgBox(QStringLiteral("No keypads have been allocated for ")
                + InventoryFile + kCrLf + kCrLf
                + QStringLiteral("Cannot perform a collection of keypads on the selected inventory file."),
            Msg::RetryCancel | Msg::Exclamation,
            QStringLiteral("Collect Keypads"));
        if (answer == MsgResult::Retry) {
            // Emptying the path stops a UseCurrentFile call from picking up the same rejected file
            // in the next round, so the user gets the dialog.
            InventoryFile.clear();
            continue;
        }
        InventoryFile = fallback;
        // Loads the previous inventory again, because the board has already taken over the
        // rejected one. The result is still false, since the file the user asked for was not
        // opened.
        if (!fallback.isEmpty())
            OpenInventory(true);
        return false;
    }
}

// WithoutFile leaves out the dialog and the inventory file but still does the rest, so the
// participant table and the keypad lists follow the grid. A cancelled dialog or a failed write
// returns before any of those are touched.
bool ktest::SaveInventory(bool WithoutFile)
{
    if (m_mode == TestMode::Collect)
        optDisplayResponded[0]->setChecked(true);
    if (!WithoutFile) {
        // Gives the dialog a name to propose when no inventory has been opened or saved yet.
        if (InventoryFile.isEmpty())
            InventoryFile = joinPath(dataFolder(), DefaultInventoryName());
        for (;;) {
            FileDialogOptions options;
            options.title = QStringLiteral("Save As");
            options.folder = dataFolder();
            options.fileName = InventoryFile;
            options.filter = kInventoryFilter;
            options.defaultExt = QStringLiteral("inv");
            const std::optional<QString> chosen = prompt().saveFileName(options);
            if (!chosen)
                return false;
            if (chosen->isEmpty())
                continue;
            // The extension is added before the existence check, so the path that is tested and
            // confirmed is the same one that is written.
            const QString path = withExtension(*chosen, QStringLiteral("inv"));
            if (fileExists(path)) {
                const MsgResult answer = prompt().msgBox(path + QStringLiteral(" already exists.") + kCrLf
                        + kCrLf + QStringLiteral("Do you want to overwrite this file?"),
                    Msg::YesNoCancel | Msg::Question,
                    QStringLiteral("Confirm File Replace"));
                if (answer == MsgResult::Cancel)
                    return false;
                // No goes back to the dialog for another name, while Cancel above gives up the
                // whole save.
                if (answer == MsgResult::No)
                    continue;
            }
            // The old file is replaced when the new one is complete.
            InventoryFile = path;
            break;
        }
    }
    setBusy(true);
    const bool withNames = m_mode == TestMode::Distribute && chkPopulateNames->isChecked();
    const QString text = FormatInventory(m_board->toInventory());
    QList<qint64> marked;
    QVector<ParticipantName> records;
    // One pass collects two things: the data line of every allocation for the keypad lists, and a
    // participant record for those that also have a name. An allocation without a name is
    // therefore still listed as a keypad.
    for (const TestBoard::Allocation &a : m_board->allocations()) {
        marked.append(a.dataLine);
        if (withNames && !a.name.isEmpty())
            records.append({a.name, qint32(a.dataLine), 1});
    }
    if (!WithoutFile) {
        const FileResult written = writeWholeFile(InventoryFile, text);
        if (!written.ok) {
            setBusy(false);
            prompt().msgBox(written.error, Msg::OkOnly | Msg::Critical, QStringLiteral("Keypad Inventory"));
            return false;
        }
    }
    setBusy(false);
    if (m_mode == TestMode::Distribute) {
        ControllerState &state = *m_parts.state;
        // The table is replaced, not merged. When no allocation has a name it receives a single
        // blank entry, so it is not left empty here.
        if (withNames) {
            // The grid's names make up the participant table, each once.
            state.names = records.isEmpty() ? QVector<ParticipantName>{ParticipantName{}} : records;
        }
        // With names to hand out, the grid is the source and is exported to the presentation's
        // folder, if one is set. In the other cases, including a ticked box with no named
        // allocation, the controller reloads its table from the presentation's own files.
        if (withNames && !records.isEmpty()) {
            if (!PresentationFolder.isEmpty()) {
                const QString workbook = findFileNoCase(PresentationFolder, ParticipantNames::kWorkbookName);
                bool write = true;
                if (fileExists(workbook)) {
                    // Answering No only keeps the workbook on disk. The controller's table has
                    // already been replaced by the grid's names at this point.
                    write = prompt().msgBox(PresentationFolder
                                    + QStringLiteral("\\tallix participant list.xls already exists.") + kCrLf
                                    + kCrLf
                                    + QStringLiteral("Do you wish to replace the allocated names file with "
                                                     "the current allocated keypads grid?"),
                                Msg::YesNo | Msg::Question,
                                QStringLiteral("Confirm File Replace"))
                        == MsgResult::Yes;
                }
                QString path = workbook;
                QString error;
                if (write && !ParticipantNames::exportList(state.names, PresentationFolder, path, &error))
                    prompt().msgBox(error, Msg::OkOnly | Msg::Critical, QStringLiteral("Keypad Inventory"));
            }
        } else if (m_parts.loadParticipantNames) {
            m_parts.loadParticipantNames();
        }
        if (chkWriteActiveKeypadFile->isChecked()) {
            // With the box ticked and nothing allocated, neither list is written and neither is
            // cleared.
            if (!marked.isEmpty()) {
                // Sorting comes first because std::unique only drops equal neighbours. The values
                // are sorted as numbers, not as text: 12, 3, 12 becomes "3,12".
                std::sort(marked.begin(), marked.end());
                marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
                QStringList list;
                for (qint64 n : std::as_const(marked))
                    list.append(QString::number(n));
                const QString joined = list.join(QLatin1Char(','));
                // The allocated list is written only after the active list succeeded. A failure of
                // either one gives the same message, and the save still counts as done because the
                // inventory itself was handled earlier.
                if (!ParticipantNames::writeActiveKeypads(state.installFolder, joined)
                    || !ParticipantNames::writeAllocatedKeypads(state.installFolder, joined))
                    prompt().msgBox(formats::ActiveKeypadsNotWritten(),
                        Msg::OkOnly | Msg::Critical,
                        QStringLiteral("Keypad Inventory"));
            }
        } else {
            ParticipantNames::clearAllocatedKeypads(state.installFolder);
        }
    }
    setWindowTitle(kInventoryCaption + QStringLiteral(" - [") + InventoryFile + QLatin1Char(']'));
    return true;
}

// The question about saving comes whenever an inventory file is set, whether or not the grid has
// changed since. Cancel keeps the current inventory; No goes straight on to the open dialog.
void ktest::mnuOpen_Click()
{
    if (!InventoryFile.isEmpty()) {
        const MsgResult answer = prompt().msgBox(
            QStringLiteral("Do you want to save changes to ") + InventoryFile + QLatin1Char('?'),
            Msg::YesNoCancel | Msg::Question,
            QStringLiteral("Save Changes"));
        if (answer == MsgResult::Cancel)
            return;
        if (answer == MsgResult::Yes)
            SaveInventory(false);
    }
    OpenInventory(false);
}

void ktest::mnuSave_Click()
{
    SaveInventory(false);
}

void ktest::mnuExit_Click()
{
    close();
}

// Adds allocations from lines of the form name,keypad or name,keypad,port. "Ann,12,2" allocates
// keypad 12 on the second shown port to Ann, and "Ann,12" means the first shown port. Lines that
// do not fit, or that match no keypad on the board, are passed over.
void ktest::mnuImportGrid_Click()
{
    QString path;
    for (;;) {
        FileDialogOptions options;
        options.title = QStringLiteral("Open");
        options.folder = dataFolder();
        options.fileName = m_importGridFile;
        options.filter = QStringLiteral("Text File (*.txt)|*.txt|Comma Separated Variable (*.csv)|*.csv");
        const std::optional<QString> chosen = prompt().openFileName(options);
        if (!chosen)
            return;
        if (chosen->isEmpty())
            continue;
        // Remembered as soon as it is chosen, so the next dialog proposes it even if this import
        // is then declined.
        m_importGridFile = *chosen;
        if (!fileExists(*chosen)) {
            prompt().msgBox(QStringLiteral("File specified does not exist"),
                Msg::OkOnly | Msg::Critical,
                QStringLiteral("File Open Error"));
            return;
        }
        // Allocations already made stay: the file's are added to them.
        const MsgResult answer = prompt().msgBox(
            QStringLiteral("Importing this file will add its keypads and names to the allocations "
                           "already made")
                + kCrLf + kCrLf + QStringLiteral("Do you want to continue?"),
            Msg::YesNoCancel | Msg::Question,
            QStringLiteral("Confirm Import"));
        if (answer == MsgResult::Cancel)
            return;
        if (answer == MsgResult::No)
            continue;
        path = *chosen;
        break;
    }
    if (QFileInfo(path).size() > kMaxReadBytes)
        return;
    const TextRead file = readWholeFile(path);
    if (!file.ok) {
        prompt().msgBox(file.error, Msg::OkOnly | Msg::Critical, QStringLiteral("File Open Error"));
        return;
    }
    // The shown ports in grid order: a line's port is its position among them, from 1.
    QList<int> shownPorts;
    for (const PortLabel &l : m_board->layout().labels)
        shownPorts.append(l.index);
    int refused = 0;
    for (QString line : file.text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A plain split, unlike csvFields: quotes have no meaning here, and a comma inside a name
        // would shift the numbers after it.
        const QStringList fields = line.split(QLatin1Char(','));
        // With three fields the last one is the port; with two it is the keypad number again. One
        // test therefore covers both forms.
        if (fields.size() < 2 || fields.size() > 3 || tallix::val(fields[1]) <= 0
            || tallix::val(fields.last()) <= 0)
            continue;
        const QString name = CleanName(fields[0]);
        if (!NameAcceptable(name)) {
            ++refused;
            continue;
        }
        // The number is rounded but kept as a double for the comparison below, so a huge value
        // simply matches no keypad and needs no risky conversion to an integer.
        const double keypad = std::round(tallix::val(fields[1]));
        // The cap at a million comes before the cast, because converting a double too large for an
        // int is undefined. The cast drops the fraction: 2.7 means port 2, while 0.5 gets past the
        // test above, becomes 0 and is refused below.
        const int position = fields.size() == 3 ? int(std::min(tallix::val(fields[2]), 1e6)) : 1;
        if (position < 1 || position > 11 || position > shownPorts.size())
            continue;
        // Positions count from 1 and the list from 0. The lookup turns a place among the shown
        // ports into the port index that the board's keypads carry.
        const int port = shownPorts[position - 1];
        for (const BoardKeypad &k : m_board->keypads()) {
            if (k.port == port && double(k.number) == keypad) {
                m_board->allocate(k.dataLine, name);
                break;
            }
        }
    }
    // One redraw after the last line covers all the new allocations, which allocate has so far
    // changed only on the board.
    drawAll();
    if (refused > 0)
        prompt().msgBox(QStringLiteral("%1 lines were not imported: a name cannot hold \":\".").arg(refused),
            Msg::OkOnly | Msg::Exclamation,
            QStringLiteral("Import Grid"));
}

// Writes the grid as it stands to a new workbook, with cell colours, and then opens the file.
// openUrl from the window's parts is used when set, and the desktop's handler otherwise.
void ktest::mnuExport_Click()
{
    FileDialogOptions options;
    options.title = QStringLiteral("Export to Excel");
    options.folder = dataFolder();
    options.fileName = joinPath(dataFolder(), QStringLiteral("tallix Inventory.xlsx"));
    options.filter = QStringLiteral("Excel Workbook (*.xlsx)|*.xlsx");
    options.defaultExt = QStringLiteral("xlsx");
    std::optional<QString> chosen;
    QString path;
    for (;;) {
        chosen = prompt().saveFileName(options);
        if (!chosen)
            return;
        if (chosen->isEmpty())
            continue;
        path = withExtension(*chosen, QStringLiteral("xlsx"));
        // Tested on the path with its extension. Any answer but Yes returns to the dialog, and
        // nothing is built until a path is settled.
        if (fileExists(path)
            && prompt().msgBox(path + QStringLiteral(" already exists.") + kCrLf + kCrLf
                       + QStringLiteral("Do you want to overwrite this file?"),
                   Msg::YesNo | Msg::Question,
                   QStringLiteral("Confirm File Replace"))
                != MsgResult::Yes)
            continue;
        break;
    }
    auto book = workbook::Workbook::Add();
    workbook::Worksheet &sheet = *book->Worksheets(1);
    sheet.setName(QStringLiteral("tallix Inventory"));
    const int columns = m_board->layout().columnCount;
    for (int c = 0; c < columns; ++c) {
        // Columns alternate between keypads and names, counting from 0. The sheet counts from 1
        // and its first row holds the headings, so grid column 2, row 0 lands in sheet column 3,
        // row 2.
        sheet.Cells(1, c + 1).setValue(c % 2 == 0 ? QStringLiteral("Keypad") : QStringLiteral("Name"));
        for (int r = 0; r < kGridRows; ++r) {
            // Null marks a grid position without a keypad, and its sheet cell stays blank.
            const BoardKeypad *k = m_board->keypadAt(c, r);
            if (!k)
                continue;
            workbook::CellRange cell = sheet.Cells(r + 2, c + 1);
            if (c % 2 == 1) {
                if (!k->name.isEmpty())
                    cell.setValue(k->name);
                continue;
            }
            cell.setValue(m_board->keypadText(*k));
            cell.setHorizontalAlignment(workbook::xl::Center);
            // Only these three board colours are carried over, each as an index into the
            // workbook's palette. A keypad with another background gets no fill.
            const QRgb back = m_board->keypadBack(*k);
            if (back == kDetectColour)
                cell.Interior().setColorIndex(3);
            else if (back == kCollectedColour)
                cell.Interior().setColorIndex(4);
            else if (back == kAllocatedColour)
                cell.Interior().setColorIndex(54);
        }
    }
    if (!book->SaveAs(path)) {
        prompt().msgBox(book->LastError(), Msg::OkOnly | Msg::Critical, QStringLiteral("Export to Excel"));
        return;
    }
    // The path is made absolute first, since a file URL built from a relative one would not lead
    // back to the file.
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (m_parts.openUrl)
        m_parts.openUrl(url);
    else
        QDesktopServices::openUrl(url);
}

// Refreshes the controller's table first, then gives each keypad the first non-empty name recorded
// for its data line. A keypad without a match keeps the name it has, so this fills in names and
// does not clear them.
void ktest::LoadNamestoGrid()
{
    if (m_parts.loadParticipantNames)
        m_parts.loadParticipantNames();
    const QVector<ParticipantName> &table = m_parts.state->names;
    for (const BoardKeypad &k : m_board->keypads()) {
        // The table holds keypad numbers with their port's offset, as saving writes them.
        for (const ParticipantName &p : table) {
            if (p.keypad == k.dataLine && !p.name.isEmpty()) {
                m_board->setName(k.dataLine, CleanName(p.name));
                break;
            }
        }
    }
    drawAll();
}

// Collects candidate names from a text file or a workbook into one flat list, then filters them.
// New names go to both lists on the board, and the unacceptable and already known ones are
// reported at the end, each group in its own message.
void ktest::ImportParticipantNames()
{
    QString path;
    for (;;) {
        FileDialogOptions options;
        options.title = QStringLiteral("Load Names");
        options.folder = PresentationFolder.isEmpty() ? dataFolder() : PresentationFolder;
        options.fileName = joinPath(options.folder, QStringLiteral("*.xls; *.txt"));
        options.filter = QStringLiteral("Excel File, Text File (*.xls,*.xlsx,*.txt)|*.xls;*.xlsx;*.txt");
        const std::optional<QString> chosen = prompt().openFileName(options);
        if (!chosen)
            return;
        if (chosen->isEmpty())
            continue;
        const QString suffix = QFileInfo(*chosen).suffix().toUpper();
        if (suffix != QLatin1String("TXT") && suffix != QLatin1String("XLS")
            && suffix != QLatin1String("XLSX")) {
            prompt().msgBox(QStringLiteral("Not a valid file"),
                Msg::OkOnly | Msg::Exclamation,
                QStringLiteral("Invalid File Type"));
            continue;
        }
        if (!m_board->lstNames.isEmpty()) {
            const MsgResult answer = prompt().msgBox(
                QStringLiteral("Do you wish to overwrite the current list of names?") + kCrLf + kCrLf
                    + QStringLiteral(
                        "Selecting 'No' will append the imported list to the end of the current list."),
                Msg::YesNo | Msg::Question,
                QStringLiteral("Overwrite Names List"));
            if (answer == MsgResult::Yes) {
                m_board->lstNames.clear();
                // The names list is reset to one blank entry, not to nothing. Deleting the last
                // name in lstNames_KeyDown leaves the same state.
                m_board->namesList = {NamesListEntry{}};
                showNames();
            }
        }
        if (!fileExists(*chosen)) {
            prompt().msgBox(*chosen + QStringLiteral(" does not exist."),
                Msg::OkOnly | Msg::Exclamation,
                QStringLiteral("Cannot Locate File"));
            continue;
        }
        path = *chosen;
        break;
    }
    QStringList fields;
    if (QFileInfo(path).suffix().toUpper() == QLatin1String("TXT")) {
        const TextRead file = QFileInfo(path).size() > kMaxReadBytes ? TextRead{} : readWholeFile(path);
        if (!file.ok) {
            prompt().msgBox(path + QStringLiteral(" could not be read.") + kCrLf + kCrLf + file.error,
                Msg::OkOnly | Msg::Critical,
                QStringLiteral("Load Names"));
            return;
        }
        QString text = file.text;
        // csvFields ends a field at the line feed only, so a carriage return left in would become
        // part of the last name on each line.
        text.remove(QLatin1Char('\r'));
        fields = csvFields(text);
    } else {
        // A workbook's cells, row by row.
        QString error;
        const std::unique_ptr<workbook::Workbook> book = workbook::Workbook::Open(path, &error);
        if (!book) {
            prompt().msgBox(error, Msg::OkOnly | Msg::Critical, QStringLiteral("Load Names"));
            return;
        }
        // All sheets are read and each cell is a candidate, so headings and numbers come in as
        // names too if they pass the checks below.
        for (int s = 0; s < book->SheetCount(); ++s) {
            for (const auto &[at, cell] : book->sheetAt(s).cells())
                fields.append(cellText(cell.value));
        }
    }
    QStringList existing;
    QStringList refused;
    for (const QString &field : std::as_const(fields)) {
        const QString name = CleanName(field).trimmed();
        if (name.isEmpty())
            continue;
        if (!NameAcceptable(name)) {
            refused.append(name);
            continue;
        }
        // namesList grows inside this loop, so repeats within the file are caught as well: Ann,
        // Bob, Ann adds two names and reports Ann as existing.
        if (nameExists(name)) {
            existing.append(name);
            continue;
        }
        m_board->namesList.append({name, false});
        m_board->lstNames.append(name);
    }
    // Sorts the shown list, so appended names end up in alphabetical order and not behind the
    // earlier ones.
    showNames();
    if (!existing.isEmpty()) {
        prompt().msgBox(
            QStringLiteral("The following names were not added to the list as they already exist:") + kCrLf
                + existing.join(kCrLf),
            Msg::OkOnly | Msg::Information);
    }
    if (!refused.isEmpty()) {
        prompt().msgBox(
            QStringLiteral("The following names were not added to the list as they hold \",\" or \":\":")
                + kCrLf + refused.join(kCrLf),
            Msg::OkOnly | Msg::Information);
    }
}

// Asks until a name is added or the user gives up. Cancelling, or entering only blanks, ends it
// silently; Retry after a refused name opens the box again. The checks are the same as for
// imported names.
void ktest::cmdAddName_Click()
{
    for (;;) {
        const std::optional<QString> answer
            = prompt().inputBox(QStringLiteral("Please enter the name of the participant to add to the list"),
                QStringLiteral("Add Name To Participant List"));
        if (!answer)
            return;
        const QString name = CleanName(*answer).trimmed();
        if (name.isEmpty())
            return;
        if (!NameAcceptable(name)) {
            if (prompt().msgBox(name + QStringLiteral(" cannot hold \",\" or \":\"."),
                    Msg::RetryCancel | Msg::Exclamation,
                    QStringLiteral("Invalid Name"))
                == MsgResult::Retry)
                continue;
            return;
        }
        if (nameExists(name)) {
            if (prompt().msgBox(name
                        + QStringLiteral(
                            " already exists.  Please enter a unique identifier for this participant."),
                    Msg::RetryCancel | Msg::Exclamation,
                    QStringLiteral("Duplicate Name Found"))
                == MsgResult::Retry)
                continue;
            return;
        }
        m_board->namesList.append({name, false});
        m_board->lstNames.append(name);
        showNames();
        return;
    }
}

// Renames the entry in three places: namesList, the board's shown list and the list widget. Names
// already given to keypads are not changed here.
void ktest::lstNames_DblClick()
{
    QListWidgetItem *item = lstNames->currentItem();
    if (!item)
        return;
    const QString old = item->text();
    const std::optional<QString> answer = prompt().inputBox(QStringLiteral("Editing : ") + old
            + QStringLiteral(".") + kCrLf + QStringLiteral("Please enter a new name."),
        QStringLiteral("Edit Participant Name"));
    if (!answer)
        return;
    const QString name = CleanName(*answer).trimmed();
    if (name.isEmpty() || name == old)
        return;
    if (!NameAcceptable(name)) {
        prompt().msgBox(name + QStringLiteral(" cannot hold \",\" or \":\"."),
            Msg::OkOnly | Msg::Information,
            QStringLiteral("Invalid Name"));
        return;
    }
    int found = 0;
    bool duplicate = false;
    for (const NamesListEntry &e : std::as_const(m_board->namesList)) {
        if (e.Name == name) {
            duplicate = true;
            break;
        }
        if (e.Name == old)
            ++found;
    }
    // The old name must occur exactly once, so that a rename cannot change several entries
    // together. The early break may leave found short, but a duplicate is refused whatever the
    // count.
    if (duplicate || found != 1) {
        prompt().msgBox(name + QStringLiteral(" already exists.  Cannot rename ") + old,
            Msg::OkOnly | Msg::Information,
            QStringLiteral("Duplicate Name Found"));
        return;
    }
    for (NamesListEntry &e : m_board->namesList) {
        if (e.Name == old)
            e.Name = name;
    }
    // The shown list is updated in place so that its rows still match the widget's. Sorting only
    // this list would make a selected row point at another name.
    const int row = int(m_board->lstNames.indexOf(old));
    if (row >= 0)
        m_board->lstNames[row] = name;
    // The line stays where it is until the list is drawn again.
    item->setText(name);
}

void ktest::lstNames_KeyDown(int key)
{
    QListWidgetItem *item = lstNames->currentItem();
    if (key != 46 || !item)
        return;
    // A copy of the text, because the item is deleted at the end while the name is still needed to
    // find the entries in both lists.
    const QString name = item->text();
    QList<NamesListEntry> &list = m_board->namesList;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].Name != name)
            continue;
        // The last entry is blanked and not removed, so namesList keeps at least one element.
        if (list.size() == 1)
            list[0] = NamesListEntry{};
        else
            list.removeAt(i);
        break;
    }
    m_board->lstNames.removeOne(name);
    // takeItem only detaches the row and hands its ownership to the caller, so the item has to be
    // deleted here.
    delete lstNames->takeItem(lstNames->row(item));
}

void ktest::chkShowNamesList_Click()
{
    const bool on = chkShowNamesList->isChecked();
    lstNames->setVisible(on);
    // Adding and importing names are available only while the list they fill is visible.
    cmdAddName->setEnabled(on);
    cmdImportNames->setEnabled(on);
    if (on)
        SSTab1->setCurrentIndex(0);
}

// Sets PresentationFolder, which saving uses as the target for the names workbook and the names
// import as its starting folder. Clearing the box empties it, so a later save exports no names.
void ktest::chkPopulateNames_Click()
{
    if (!chkPopulateNames->isChecked()) {
        PresentationFolder.clear();
        return;
    }
    const std::optional<QString> folder
        = m_parts.presentationFolder ? m_parts.presentationFolder() : std::optional<QString>();
    // Two situations both give an empty folder here: no active presentation, and one that has not
    // been saved. That is why folder itself is tested first below.
    PresentationFolder = folder.value_or(QString());
    if (!folder) {
        // The names go to the presentation open when the inventory is saved.
        prompt().msgBox(QStringLiteral("There is no active presentation.") + kCrLf + kCrLf
                + QStringLiteral("Names can only be assigned to a saved presentation: open it before saving "
                                 "the inventory."),
            Msg::OkOnly | Msg::Information,
            QStringLiteral("No Active Presentation"));
        return;
    }
    if (PresentationFolder.isEmpty()) {
        prompt().msgBox(QStringLiteral("The active presentation has not be saved.") + kCrLf + kCrLf
                + QStringLiteral("Names can only be assigned to a saved presentation."),
            Msg::OkOnly | Msg::Information,
            QStringLiteral("Presentation Not Saved"));
        // The box is cleared again for an unsaved presentation. Without an active presentation,
        // above, it stays ticked.
        chkPopulateNames->setChecked(false);
    }
}

}  // namespace tallix::controller::keypadtest
