/*
 * Edits the postal votes of one list item as nine rows of codes, one for each assessment. Opening
 * fills the rows from the stored votes, an import overwrites them from a text file, and typed keys
 * are checked against the assessment's answer range. The row texts are the working state: nothing
 * typed or imported is stored until OK turns each checked row into answers, back into code text,
 * and passes it on. Cancel drops the edits.
 */
#include "rirare/dataio/forms/ImportPostal.h"

#include "common/Prompt.h"
#include "rirare/dataio/VoteCorrection.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/Maintenance.h"
#include "rirare/results/VoteLoading.h"
#include "rirare/results/Workshop.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tallix::rirare {

importPostal::importPostal(Workshop &workshop, int item, QWidget *parent)
    : QDialog(parent)
    , m_workshop(workshop)
    , m_item(item)
{
    setObjectName(QStringLiteral("importPostal"));
    setWindowTitle(kMatrixTitle);
    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    auto *rows = new QGridLayout(m_frame);
    // Pasted text keeps to the codes a row holds.
    auto *codes = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9XA-]*")), this);
    for (int i = 0; i < 9; ++i) {
        m_check[size_t(i)] = new QCheckBox(m_frame);
        m_check[size_t(i)]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        m_text[size_t(i)] = new QLineEdit(m_frame);
        m_text[size_t(i)]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        m_text[size_t(i)]->setValidator(codes);
        m_text[size_t(i)]->setMinimumWidth(
            m_text[size_t(i)]->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 30);
        // The filter sees a key press before the line edit does, which lets Text1_KeyPress decide
        // what is inserted. Pasting does not come that way and is left to the validator.
        m_text[size_t(i)]->installEventFilter(this);
        rows->addWidget(m_check[size_t(i)], i, 0);
        rows->addWidget(m_text[size_t(i)], i, 1);
    }
    rows->setColumnStretch(1, 1);
    m_import = new QPushButton(QStringLiteral("&Import"), this);
    m_import->setObjectName(QStringLiteral("Command11"));
    m_import->setAutoDefault(false);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("Command10"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Command3"));
    m_cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_import);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_frame);
    layout->addLayout(buttons);
    connect(m_import, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Command3_Click(); });
    Form_Load();
}

void importPostal::Form_Load()
{
    RirareProcess &process = m_workshop.process;
    const QString itemText
        = m_item >= 0 && m_item < process.items.size() ? process.items[m_item].text : QString();
    // Names are shown as they are: an "&" is no shortcut key.
    const auto plain = [](QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); };
    m_frame->setTitle(plain(QStringLiteral("List item: ") + expandLookUps(process, itemText)));
    for (int i = 0; i < 9; ++i) {
        // Rows of assessments the process does not use are neither shown nor stored.
        const bool used = process.assessments[size_t(i)].active;
        m_check[size_t(i)]->setText(plain(expandLookUps(process, process.assessmentNames[size_t(i)])));
        m_check[size_t(i)]->setChecked(used);
        m_check[size_t(i)]->setVisible(used);
        m_text[size_t(i)]->setVisible(used);
        QString codes;
        // A failed load leaves the row empty. Each load puts its votes into the shared
        // workshop.vote, so the row text must be taken before the next one. The last entry is left
        // out: of four loaded entries, three go into the code text. The vote name counts
        // assessments from 1, hence i + 1.
        if (used && loadPostalVotes(m_workshop, voteName(process, m_item, i + 1)))
            codes
                = postalCodeText(m_workshop.vote.postalVotes.mid(0, m_workshop.vote.postalVotes.size() - 1));
        m_text[size_t(i)]->setText(codes);
    }
}

void importPostal::Command11_Click()
{
    // A file dialog may change the working directory, so it is remembered here and set again at
    // the end, whether or not a file was chosen.
    const QString current = QDir::currentPath();
    FileDialogOptions options;
    options.filter = QStringLiteral("Text files (*.txt)|*.txt");
    options.folder = current;
    const std::optional<QString> chosen = prompt().openFileName(options);
    if (chosen && !chosen->isEmpty() && QFileInfo::exists(*chosen)) {
        QList<ResponseRange> ranges;
        for (int i = 0; i < 9; ++i)
            ranges.append(responseRange(m_workshop.process, i));
        const PostalImport read = readPostalImport(*chosen, ranges);
        // An error does not end the import: rows that came with it are still entered below. They
        // go in by position, hidden rows included, so the reader must not give more than nine.
        if (!read.ok())
            prompt().msgBox(read.error, Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
        for (qsizetype i = 0; i < read.rows.size(); ++i)
            m_text[size_t(i)]->setText(read.rows[i]);
    }
    QDir::setCurrent(current);
}

void importPostal::Command10_Click()
{
    RirareProcess &process = m_workshop.process;
    QString stored;
    for (int i = 0; i < 9; ++i) {
        // isVisibleTo tells whether Form_Load hid the row, whatever the visibility of the dialog
        // itself, so unused assessments are skipped even if their box is checked.
        if (!m_check[size_t(i)]->isVisibleTo(this) || !m_check[size_t(i)]->isChecked())
            continue;
        // Stored from the answers the row reads as, always in code form.
        const QString text = postalCodeText(postalValues(m_text[size_t(i)]->text()));
        // The same row is passed in two ways: for i = 2 the vote name is made with assessment 3,
        // while the index stays 2.
        modifyPostalResult(m_workshop, voteName(process, m_item, i + 1), text, i, false);
        stored += QStringLiteral("\r\n") + expandLookUps(process, process.assessmentNames[size_t(i)]);
    }
    const QString itemText
        = m_item >= 0 && m_item < process.items.size() ? process.items[m_item].text : QString();
    prompt().msgBox(QStringLiteral("Postal result modified for: ") + expandLookUps(process, itemText)
            + QStringLiteral("\r\nAssessments: ") + stored,
        Msg::OkOnly,
        kMatrixTitle);
    accept();
}

void importPostal::Command3_Click()
{
    reject();
}

// A full stop is dropped silently. For other keys the check can give a message, a text to insert,
// or both, and it is that text, not the key, that goes in at the cursor, replacing any selection.
void importPostal::Text1_KeyPress(int row, QChar key)
{
    if (key == QLatin1Char('.'))
        return;
    const PostalKey checked = checkPostalKey(key, responseRange(m_workshop.process, row));
    if (!checked.message.isEmpty())
        prompt().msgBox(checked.message, Msg::OkOnly, kMatrixTitle);
    if (!checked.insert.isEmpty())
        m_text[size_t(row)]->insert(checked.insert);
}

bool importPostal::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        for (int i = 0; i < 9; ++i) {
            if (watched != m_text[size_t(i)])
                continue;
            const QString text = static_cast<QKeyEvent *>(event)->text();
            // Only single printable characters are taken over. Backspace, arrows, Enter and Ctrl
            // shortcuts go on to the line edit, and returning true keeps a handled character from
            // being entered a second time.
            if (text.size() == 1 && text[0].isPrint()) {
                Text1_KeyPress(i, text[0]);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tallix::rirare
