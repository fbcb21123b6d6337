/*
 * Lets the user choose which pages go into a report, in what order and under which texts, and
 * writes that choice to the manager file. Two page lists hold the truth and the two list widgets
 * mirror them row by row, so a change is made in the page list first and the widget is then
 * refilled from it. Button states follow from the selected rows and the number of pages. The
 * dialog closes as accepted once the file is written; a missing title or a failed write keeps it
 * open.
 */
#include "tools/pagewright/PagewrightWindow.h"

#include "common/Files.h"
#include "common/Prompt.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallix::printextension {

namespace {

// Rebuilds the widget from the pages and selects the given row, held within the list. Clearing and
// selecting can fire currentRowChanged, so refreshButtons may run in the middle of this; the page
// lists must be up to date before the call.
void fill(QListWidget *list, const QList<Page> &pages, int current)
{
    list->clear();
    for (const Page &p : pages)
        list->addItem(pageCaption(p));
    // When the last of three pages is taken, row 2 becomes row 1. An empty list must skip this,
    // because the upper bound would be -1 and std::clamp needs its bounds in order.
    if (!pages.isEmpty())
        list->setCurrentRow(std::clamp(current, 0, int(pages.size()) - 1));
}

}  // namespace

QString windowTitleFor(const QString &processName)
{
    return QStringLiteral("tallix print extension - ") + processName;
}

PagewrightWindow::PagewrightWindow(Arguments arguments, ReportChoice choice, QWidget *parent)
    : QDialog(parent)
    , m_arguments(std::move(arguments))
    , m_pagesIncluded(choice.included)
    , m_pagesRejected(choice.rejected)
{
    setObjectName(QStringLiteral("pagewright"));
    // The constructor argument has been moved from by now, so the member is read here and further
    // down.
    setWindowTitle(windowTitleFor(m_arguments.processName));

    auto *pages = new QGroupBox(QStringLiteral("Pages of the report"), this);
    auto *grid = new QGridLayout(pages);
    grid->addWidget(new QLabel(QStringLiteral("In the report, in this order:"), pages), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Left out:"), pages), 0, 2);
    m_included = new QListWidget(pages);
    m_included->setObjectName(QStringLiteral("lstIncluded"));
    m_rejected = new QListWidget(pages);
    m_rejected->setObjectName(QStringLiteral("lstRejected"));
    for (QListWidget *l : {m_included, m_rejected})
        l->setMinimumSize(260, 200);
    grid->addWidget(m_included, 1, 0);
    grid->addWidget(m_rejected, 1, 2);
    auto *middle = new QVBoxLayout;
    m_leaveOut = new QPushButton(QStringLiteral("&Leave Out >"), pages);
    m_leaveOut->setObjectName(QStringLiteral("cmdLeaveOut"));
    m_include = new QPushButton(QStringLiteral("< &Include"), pages);
    m_include->setObjectName(QStringLiteral("cmdInclude"));
    m_up = new QPushButton(QStringLiteral("Move &Up"), pages);
    m_up->setObjectName(QStringLiteral("cmdUp"));
    m_down = new QPushButton(QStringLiteral("Move &Down"), pages);
    m_down->setObjectName(QStringLiteral("cmdDown"));
    middle->addStretch();
    for (QPushButton *b : {m_leaveOut, m_include, m_up, m_down}) {
        // In a dialog a push button with the focus would otherwise take over Enter, which is meant
        // for Make Report.
        b->setAutoDefault(false);
        middle->addWidget(b);
    }
    middle->addStretch();
    grid->addLayout(middle, 1, 1);

    auto *texts = new QGroupBox(QStringLiteral("Texts"), this);
    auto *form = new QFormLayout(texts);
    // Adds one labelled line to the form, filled with the starting text, and returns it so that
    // choice() can read it later.
    const auto field = [&](const QString &label, const QString &name, const QString &value) {
        auto *edit = new QLineEdit(value, texts);
        edit->setObjectName(name);
        edit->setMinimumWidth(360);
        form->addRow(label, edit);
        return edit;
    };
    m_mainTitle = field(QStringLiteral("&Title page:"), QStringLiteral("txtMainTitle"), choice.options.mainTitle);
    m_subTitle = field(QStringLiteral("&Subtitle:"), QStringLiteral("txtSubTitle"), choice.options.subTitle);
    m_riskTitle = field(QStringLiteral("&Risk list title:"), QStringLiteral("txtRiskTitle"), choice.options.riskTitle);
    m_header = field(QStringLiteral("&Header:"), QStringLiteral("txtHeader"), choice.options.header);
    m_footer = field(QStringLiteral("&Footer:"), QStringLiteral("txtFooter"), choice.options.footer);

    m_where = new QLabel(QStringLiteral("Make Report writes %1.\nThen choose Insert Voting Result on the matrix slide: "
                                        "the report slides are built from it.")
                             .arg(QDir::toNativeSeparators(m_arguments.managerFile)),
        this);
    m_where->setObjectName(QStringLiteral("lblWhere"));
    m_where->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(this);
    // The box's accepted signal is not connected. The click goes to makeReport, which decides
    // whether the dialog may close.
    m_make = buttons->addButton(QStringLiteral("&Make Report"), QDialogButtonBox::AcceptRole);
    m_make->setObjectName(QStringLiteral("cmdMake"));
    m_make->setDefault(true);
    m_cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addWidget(texts);
    layout->addWidget(m_where);
    layout->addWidget(buttons);

    connect(m_leaveOut, &QPushButton::clicked, this, &PagewrightWindow::leaveOut);
    connect(m_include, &QPushButton::clicked, this, &PagewrightWindow::include);
    connect(m_up, &QPushButton::clicked, this, [this] { move(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { move(1); });
    connect(m_included, &QListWidget::itemDoubleClicked, this, &PagewrightWindow::leaveOut);
    connect(m_rejected, &QListWidget::itemDoubleClicked, this, &PagewrightWindow::include);
    connect(m_included, &QListWidget::currentRowChanged, this, &PagewrightWindow::refreshButtons);
    connect(m_rejected, &QListWidget::currentRowChanged, this, &PagewrightWindow::refreshButtons);
    connect(m_make, &QPushButton::clicked, this, &PagewrightWindow::makeReport);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    fill(m_included, m_pagesIncluded, 0);
    fill(m_rejected, m_pagesRejected, 0);
    // With no pages at all the current rows never change and no signal arrives, so the buttons
    // need this call to start out disabled.
    refreshButtons();
}

// The page lists are current after every transfer and move, while the texts are read from the
// fields at the time of the call.
ReportChoice PagewrightWindow::choice() const
{
    ReportChoice c;
    c.included = m_pagesIncluded;
    c.rejected = m_pagesRejected;
    c.options.header = m_header->text();
    c.options.footer = m_footer->text();
    c.options.mainTitle = m_mainTitle->text();
    c.options.subTitle = m_subTitle->text();
    c.options.riskTitle = m_riskTitle->text();
    return c;
}

void PagewrightWindow::leaveOut()
{
    transfer(m_included, m_pagesIncluded, m_rejected, m_pagesRejected);
}

void PagewrightWindow::include()
{
    transfer(m_rejected, m_pagesRejected, m_included, m_pagesIncluded);
}

// Moves the selected page to the end of the other list and selects it there. In the source list
// the same row stays selected: taking B from A, B, C selects C, so repeated clicks work down the
// list.
void PagewrightWindow::transfer(QListWidget *fromList, QList<Page> &from, QListWidget *toList, QList<Page> &to)
{
    const int row = fromList->currentRow();
    // Without a selection the row is -1. The row is used as an index into the page list, which
    // works because widget and list have the same order.
    if (row < 0 || row >= from.size())
        return;
    to << from.takeAt(row);
    fill(fromList, from, row);
    fill(toList, to, int(to.size()) - 1);
    refreshButtons();
}

// Swaps the selected page with its neighbour: -1 is up, 1 is down.
void PagewrightWindow::move(int by)
{
    const int row = m_included->currentRow();
    const int to = row + by;
    // The test on row is needed as well as the one on the target: with nothing selected, moving
    // down would give target 0, which looks valid.
    if (row < 0 || to < 0 || to >= m_pagesIncluded.size())
        return;
    m_pagesIncluded.swapItemsAt(row, to);
    // The selection goes with the page, so repeated clicks carry it further: moving C up in A, B,
    // C gives A, C, B with row 1 selected.
    fill(m_included, m_pagesIncluded, to);
    refreshButtons();
}

void PagewrightWindow::refreshButtons()
{
    const int row = m_included->currentRow();
    m_leaveOut->setEnabled(row >= 0);
    m_up->setEnabled(row > 0);
    // With three pages, row 2 is the last: 2 + 1 is not below 3, so Move Down is off.
    m_down->setEnabled(row >= 0 && row + 1 < m_pagesIncluded.size());
    m_include->setEnabled(m_rejected->currentRow() >= 0);
}

void PagewrightWindow::makeReport()
{
    // One snapshot serves both the check and the file, so what is written is what was checked.
    const ReportChoice c = choice();
    // Spaces alone count as empty, but a title that passes is written as typed, with its outer
    // spaces.
    if (c.options.riskTitle.trimmed().isEmpty()) {
        prompt().msgBox(QStringLiteral("The item list needs a title: the report slides are not built without one."),
            Msg::Exclamation, windowTitle());
        m_riskTitle->setFocus();
        return;
    }
    const FileResult written = writeWholeFile(m_arguments.managerFile, managerText(c, m_arguments.stemPath));
    if (!written) {
        // The window stays: nothing chosen is lost.
        prompt().msgBox(QStringLiteral("The report file %1 could not be written: %2")
                            .arg(QDir::toNativeSeparators(m_arguments.managerFile), written.error),
            Msg::Critical, windowTitle());
        return;
    }
    // Reached only after a successful write, so from here an accepted dialog means the manager
    // file holds this choice.
    accept();
}

}  // namespace tallix::printextension
