/*
 * Lets the user type counts for the votes of a presentation into a grid and saves them as a
 * results file. Form_Load must run first: it turns the slides' action texts into m_votes and grid
 * rows, then fills in the cells. m_rowVote ties each row below the header to its vote, and
 * isEditable uses it to decide where a count may go. Typing happens in one text field laid over
 * the current cell; its handler copies each change straight into the grid, so saving reads the
 * counts from there.
 */
#include "tools/joinset/frmCreate.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/Val.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QStyle>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tallix::joinset {

namespace {

const QColor kSeries(0, 0, 192);
const QColor kRating(192, 0, 0);
const QColor kStandard(128, 0, 128);

QColor kindColour(const QString &kind)
{
    if (kind == QLatin1String("SERIES"))
        return kSeries;
    if (kind == QLatin1String("RANK"))
        return kRating;
    return kStandard;
}

}  // namespace

// The input field is a child of the grid's viewport, not of the window, so cell rectangles can be
// used as its geometry unchanged. The grid therefore has to be created before the field.
frmCreate::frmCreate(QString presentationFolder, QList<QStringList> slides, QWidget *parent)
    : QWidget(parent)
    , m_presentationFolder(std::move(presentationFolder))
    , m_slides(std::move(slides))
    , m_grid(new QTableWidget(this))
    , m_txtInput(new QLineEdit(m_grid->viewport()))
    , m_fraKey(new QGroupBox(this))
    , m_lblKey(new QLabel(QStringLiteral("Key:"), m_fraKey))
    , m_cmdSave(new QPushButton(QStringLiteral("&Save"), m_fraKey))
    , m_lblLoading(new QLabel(QStringLiteral("Please Wait...."), this))
{
    setObjectName(QStringLiteral("frmCreate"));
    setWindowTitle(QStringLiteral("tallix Create Manual Data"));
    m_grid->setObjectName(QStringLiteral("grdVotes"));
    m_txtInput->setObjectName(QStringLiteral("txtInput"));
    m_fraKey->setObjectName(QStringLiteral("fraKey"));
    m_lblKey->setObjectName(QStringLiteral("lblKey"));
    m_cmdSave->setObjectName(QStringLiteral("cmdSave"));
    m_lblLoading->setObjectName(QStringLiteral("lblLoading"));

    // The real headers are hidden; row 0 and column 0 hold ordinary cells that play their part, so
    // counts start at row 1, column 1.
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setColumnCount(kManualColumns);
    m_grid->installEventFilter(this);
    m_txtInput->installEventFilter(this);
    m_txtInput->hide();
    m_txtInput->setAlignment(Qt::AlignCenter);

    auto *key = new QVBoxLayout(m_fraKey);
    key->addWidget(m_lblKey);
    const char *captions[3] = {"Standard Vote", "Series Vote", "Rating Scale"};
    const QColor colours[3] = {kStandard, kSeries, kRating};
    for (int i = 0; i < 3; ++i) {
        m_keyLabels[i] = new QLabel(QString::fromLatin1(captions[i]), m_fraKey);
        m_keyLabels[i]->setObjectName(QStringLiteral("lblKeyVoteType_%1").arg(i));
        QPalette p = m_keyLabels[i]->palette();
        p.setColor(QPalette::WindowText, colours[i]);
        m_keyLabels[i]->setPalette(p);
        key->addWidget(m_keyLabels[i]);
    }
    key->addStretch();
    key->addWidget(m_cmdSave);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_lblLoading, 1, Qt::AlignCenter);
    layout->addWidget(m_fraKey, 0, Qt::AlignTop);
    m_grid->hide();
    m_fraKey->hide();

    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { EditCurrentCell(); });
    // textEdited reports the user's typing but not setText, so the handlers can rewrite the field
    // without calling themselves.
    connect(m_txtInput, &QLineEdit::textEdited, this, &frmCreate::txtInput_Change);
    connect(m_cmdSave, &QPushButton::clicked, this, &frmCreate::cmdSave_Click);
    resize(720, 300);
}

bool frmCreate::Form_Load()
{
    // ListPresentationVotes processes events while it works; a disabled window keeps clicks and
    // keys away from the half-built grid.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ListPresentationVotes();
    FormatVoteGrid();
    QApplication::restoreOverrideCursor();
    m_lblLoading->hide();
    setEnabled(true);
    if (m_votes.isEmpty()) {
        hide();
        prompt().msgBox(QStringLiteral("The current presentation does not contain any votes."),
            Msg::OkOnly | Msg::Information, QStringLiteral("tallix Create Manual Data"));
        return false;
    }
    m_fraKey->show();
    m_grid->show();
    m_grid->setFocus();
    // Wide enough to show every column and the longest label.
    const int width = m_grid->horizontalHeader()->length() + m_grid->frameWidth() * 2
        + m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + m_fraKey->sizeHint().width() + 40;
    resize(std::max(width, 720), std::clamp(m_grid->verticalHeader()->length() + 60, 300, 700));
    return true;
}

// Gives each vote as many rows as its layout asks for. Actions that name no vote file, or whose
// layout cannot be read, are passed over.
void frmCreate::ListPresentationVotes()
{
    m_votes.clear();
    m_rowVote.clear();
    m_grid->setRowCount(2);
    for (const QStringList &actions : m_slides) {
        QString caption = m_lblLoading->text() + QLatin1Char('.');
        // The dots cycle: the label starts with four, the first slide would make five and so
        // resets it to none, and the next four slides bring one to four.
        if (caption.endsWith(QLatin1String(".....")))
            caption = QStringLiteral("Please Wait");
        m_lblLoading->setText(caption);
        QCoreApplication::processEvents();
        for (const QString &action : actions) {
            const QString name = VoteFileOfAction(action);
            if (!IsVoteFileName(name))
                continue;
            VoteListEntry entry;
            if (!ReadVoteLayout(m_presentationFolder, name, entry))
                continue;
            for (int r = 0; r < entry.RowCount; ++r) {
                // m_rowVote has no entry for the header, hence the + 1: if the first vote takes
                // three rows, they are 1 to 3 and the second vote starts at row 4.
                const int row = int(m_rowVote.size()) + 1;
                if (m_grid->rowCount() <= row)
                    m_grid->setRowCount(row + 1);
                // This is the index the entry will have once it is appended below, so the append
                // must stay behind this loop.
                m_rowVote << int(m_votes.size());
                auto *label = new QTableWidgetItem(RowLabel(entry, r));
                label->setForeground(kindColour(entry.Kind));
                label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                label->setFlags(Qt::ItemIsEnabled);
                m_grid->setItem(row, 0, label);
            }
            m_votes << entry;
        }
    }
}

// Puts an item into the header row and into every cell right of the labels. setCellText ignores a
// cell without an item, so a cell left out here could never hold a count.
void frmCreate::FormatVoteGrid()
{
    const QBrush face = palette().button();
    for (int column = 0; column < kManualColumns; ++column) {
        // Column 1 stands for answer value 0, column 2 for value 1 and so on; the corner over the
        // labels stays blank.
        auto *header = new QTableWidgetItem(column == 0 ? QString() : QString::number(column - 1));
        header->setTextAlignment(Qt::AlignCenter);
        header->setBackground(face);
        header->setFlags(Qt::ItemIsEnabled);
        m_grid->setItem(0, column, header);
    }
    for (int row = 1; row < m_grid->rowCount(); ++row) {
        if (QTableWidgetItem *label = m_grid->item(row, 0))
            label->setBackground(face);
        for (int column = 1; column < kManualColumns; ++column) {
            auto *cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignCenter);
            if (!isEditable(row, column))
                cell->setBackground(face);
            m_grid->setItem(row, column, cell);
        }
    }
    m_grid->resizeColumnToContents(0);
    m_grid->setColumnWidth(0, std::max(m_grid->columnWidth(0), 2000 / 15));
    for (int column = 1; column < kManualColumns; ++column)
        m_grid->setColumnWidth(column, std::max(40, m_grid->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 8));
    m_grid->setCurrentCell(1, 1);
}

// Maps a grid cell to its vote and answer value: row 4, column 3 asks the vote in m_rowVote[3]
// about value 2. The bounds are tested first because row 1 exists even with no vote listed.
bool frmCreate::isEditable(int row, int column) const
{
    if (row < 1 || column < 1 || row - 1 >= m_rowVote.size())
        return false;
    return CellEditable(m_votes[m_rowVote[row - 1]], column - 1);
}

QString frmCreate::cellText(int row, int column) const
{
    const QTableWidgetItem *item = m_grid->item(row, column);
    return item ? item->text() : QString();
}

void frmCreate::setCellText(int row, int column, const QString &text)
{
    if (QTableWidgetItem *item = m_grid->item(row, column))
        item->setText(text);
}

void frmCreate::EditCurrentCell()
{
    const int row = m_grid->currentRow();
    const int column = m_grid->currentColumn();
    if (row < 1 || column < 1 || !isEditable(row, column))
        return;
    const QRect cell = m_grid->visualRect(m_grid->model()->index(row, column));
    m_txtInput->setGeometry(cell.adjusted(2, 2, -2, -2));
    m_txtInput->setText(cellText(row, column));
    m_txtInput->show();
    m_txtInput->setFocus();
}

bool frmCreate::grdVotes_KeyDown(int key, Qt::KeyboardModifiers shift, const QString &text)
{
    // Masking drops the keypad flag, so number pad digits count as unmodified. Shift or Ctrl alone
    // leaves the key to the grid, for example to extend the selection.
    const Qt::KeyboardModifiers mods = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods == Qt::ShiftModifier || mods == Qt::ControlModifier)
        return false;
    const QList<QTableWidgetSelectionRange> ranges = m_grid->selectedRanges();
    QTableWidgetSelectionRange block(m_grid->currentRow(), m_grid->currentColumn(), m_grid->currentRow(),
        m_grid->currentColumn());
    if (!ranges.isEmpty())
        block = ranges.first();
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
        // Starting at column 1 and skipping row 0 protects the labels and the header.
        for (int row = block.topRow(); row <= block.bottomRow(); ++row)
            for (int column = std::max(1, block.leftColumn()); column <= block.rightColumn(); ++column)
                if (row >= 1)
                    setCellText(row, column, QString());
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        m_txtInput->end(false);
        return true;
    }
    // Only a digit (of the main keys or the number pad) goes into the cells.
    if (text.size() != 1 || !text[0].isDigit())
        return false;
    // Over several cells the digit replaces the content of each editable one. In a single cell it
    // is appended: a cell with "1" and the key 2 give "12".
    if (block.rowCount() * block.columnCount() > 1) {
        for (int row = block.topRow(); row <= block.bottomRow(); ++row)
            for (int column = block.leftColumn(); column <= block.rightColumn(); ++column)
                if (isEditable(row, column))
                    setCellText(row, column, text);
    } else if (isEditable(m_grid->currentRow(), m_grid->currentColumn())) {
        EditCurrentCell();
        m_txtInput->setText(m_txtInput->text() + text);
        // setText does not emit textEdited, so the check and the copy into the cell have to be
        // started by hand.
        txtInput_Change();
    }
    m_txtInput->end(false);
    return true;
}

// Cleans the field's text and stores it in the current cell. Text that isNumeric refuses is
// replaced by what the cell held before, a negative number loses its sign ("-5" becomes "5"), and
// an empty field is accepted so that a count can be removed.
void frmCreate::txtInput_Change()
{
    const int row = m_grid->currentRow();
    const int column = m_grid->currentColumn();
    QString text = m_txtInput->text();
    if (!text.isEmpty() && !isNumeric(text))
        text = cellText(row, column);
    else if (!text.isEmpty() && val(text) < 0)
        text = text.trimmed().mid(1);
    if (text != m_txtInput->text())
        m_txtInput->setText(text);
    setCellText(row, column, text);
}

// Moves on to the next cell of the row, or to the start of the next row when no editable cell
// follows directly; after the last row it goes back to row 1.
void frmCreate::txtInput_KeyDown(int key)
{
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    // Taking the focus away hides the field through eventFilter; EditCurrentCell shows it again at
    // its new place.
    m_grid->setFocus();
    int row = m_grid->currentRow();
    int column = m_grid->currentColumn() + 1;
    if (column >= kManualColumns || !isEditable(row, column)) {
        row = row + 1 >= m_grid->rowCount() ? 1 : row + 1;
        column = isEditable(row, 1) ? 1 : 2;
    }
    m_grid->setCurrentCell(row, column);
    EditCurrentCell();
}

// Returning true keeps a handled key from the widget; otherwise Tab would move the focus out of
// the field by Qt's own rules.
bool frmCreate::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_grid && grdVotes_KeyDown(key->key(), key->modifiers(), key->text()))
            return true;
        if (watched == m_txtInput
            && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Return
                || key->key() == Qt::Key_Enter)) {
            txtInput_KeyDown(key->key());
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == m_txtInput) {
        m_txtInput->hide();
    }
    return QWidget::eventFilter(watched, event);
}

void frmCreate::cmdSave_Click()
{
    // Checks the whole grid before a file name is asked for, and puts the current cell on the
    // first count that is too large.
    for (int row = 1; row < m_grid->rowCount(); ++row) {
        for (int column = 1; column < kManualColumns; ++column) {
            if (val(cellText(row, column)) > kMaxManualCount) {
                prompt().msgBox(QStringLiteral("A count cannot be more than %1.").arg(kMaxManualCount),
                    Msg::OkOnly | Msg::Exclamation, QStringLiteral("tallix Create Manual Data"));
                m_grid->setCurrentCell(row, column);
                return;
            }
        }
    }
    FileDialogOptions options;
    options.fileName = QStringLiteral("Manual Votes.rec");
    options.filter = QStringLiteral("tallix Results Files (*.rec)|*.rec");
    options.folder = m_presentationFolder;
    for (;;) {
        const std::optional<QString> chosen = prompt().saveFileName(options);
        if (!chosen || chosen->isEmpty())
            return;
        if (QFileInfo::exists(*chosen)) {
            const MsgResult answer = prompt().msgBox(QStringLiteral("The file ") + *chosen
                    + QStringLiteral(" already exists.\r\n\r\nDo you wish to overwrite it?"),
                Msg::YesNoCancel | Msg::Question, QStringLiteral("Confirm File Replace"));
            if (answer == MsgResult::Cancel)
                return;
            if (answer == MsgResult::No)
                continue;
        }
        WriteManualVotes(*chosen);
        return;
    }
}

void frmCreate::WriteManualVotes(const QString &path)
{
    // The callback counts rows and values from 0, the grid from 1 behind its header and labels:
    // row 0, value 3 is cell (1, 4).
    const QString text = ManualVotesText(
        m_votes, [this](int row, int value) { return cellText(row + 1, value + 1); }, m_presentationFolder, now());
    const FileResult written = writeWholeFile(path, text);
    if (!written)
        prompt().msgBox(QStringLiteral("The manual votes could not be saved as ") + path + QStringLiteral("\r\n\r\n")
                + written.error,
            Msg::OkOnly | Msg::Critical, QStringLiteral("tallix Create Manual Data"));
}

// Closing ends the editor through the ended signal. Form_Load merely hides the window when there
// are no votes, which does not emit it.
void frmCreate::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit ended();
}

}  // namespace tallix::joinset
