// The programming log's frame and contents panel of "Programme Keypads".
#include "controller/drivers/forms/ProgrammingLogView.h"

#include "common/Prompt.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallix::controller::drivers {

namespace {

const QString kLogTitle = QStringLiteral("tallix Controller");
const QLatin1String kLineEnd("\r\n");

// The question before the log file is deleted or overwritten.
bool confirmed(const QString &action, const QString &path, const QString &title)
{
    // Only an explicit Yes counts; any other answer leaves the file alone.
    return prompt().msgBox(QStringLiteral("This will ") + action + QStringLiteral(" the log file") + kLineEnd
                   + kLineEnd + QStringLiteral("   ") + path + kLineEnd + kLineEnd
                   + QStringLiteral("Do you wish to continue?"),
               Msg::YesNo | Msg::Question,
               title)
        == MsgResult::Yes;
}

}  // namespace

// Builds both frames, registers their controls by name in `controls` and wires the buttons. The
// widgets belong to their Qt parents, so they go with the window; placing the two frames in the
// window's layout is left to the caller, through fileFrame and contentsPanel.
ProgrammingLogView::ProgrammingLogView(WidgetFormControls &controls, QWidget *window)
    : QObject(window)
{
    // The log file's controls stay in reach; its contents open beside the grid.
    m_fileFrame = controls.add(new QGroupBox(QStringLiteral("Log File"), window), QStringLiteral("fra_LogFile"));
    auto *logLayout = new QGridLayout(m_fileFrame);
    txt_LogFile = controls.add(
        new QLineEdit(ProgrammingLog::defaultPath(), m_fileFrame), QStringLiteral("txt_LogFile"));
    cmd_Open = controls.add(new QPushButton(QStringLiteral("View"), m_fileFrame), QStringLiteral("cmd_Open"));
    cmd_Delete
        = controls.add(new QPushButton(QStringLiteral("Delete"), m_fileFrame), QStringLiteral("cmd_Delete"));
    // This button gets no handler here, because append needs the grid's rows and this class does
    // not hold them.
    cmd_Save = controls.add(
        new QPushButton(QStringLiteral("Append Grid To File"), m_fileFrame), QStringLiteral("cmd_Save"));
    logLayout->addWidget(txt_LogFile, 0, 0, 1, 4);
    logLayout->addWidget(cmd_Open, 1, 0);
    logLayout->addWidget(cmd_Delete, 1, 1);
    logLayout->addWidget(cmd_Save, 1, 2);
    logLayout->setColumnStretch(3, 1);
    m_contentsPanel = new QWidget(window);
    m_contentsPanel->setObjectName(QStringLiteral("LogPanel"));
    auto *panelLayout = new QVBoxLayout(m_contentsPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    auto *fraView = controls.add(
        new QGroupBox(QStringLiteral("Log File Contents"), m_contentsPanel), QStringLiteral("fra_ViewFile"));
    auto *viewLayout = new QGridLayout(fraView);
    txt_LogFileContents = controls.add(new QPlainTextEdit(fraView), QStringLiteral("txt_LogFileContents"));
    // One log line stays one line on screen; long ones are reached with the scroll bar instead of
    // being wrapped.
    txt_LogFileContents->setLineWrapMode(QPlainTextEdit::NoWrap);
    txt_LogFileContents->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt_LogFileContents->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmd_SaveChanges = controls.add(
        new QPushButton(QStringLiteral("Save Changes"), fraView), QStringLiteral("cmd_SaveChanges"));
    // Nothing is loaded yet; contentsChanged enables it once the box differs from the file.
    cmd_SaveChanges->setEnabled(false);
    cmd_Refresh
        = controls.add(new QPushButton(QStringLiteral("Refresh"), fraView), QStringLiteral("cmd_Refresh"));
    cmd_copywithtabs = controls.add(
        new QPushButton(QStringLiteral("Copy with &Tabs"), fraView), QStringLiteral("cmd_copywithtabs"));
    viewLayout->addWidget(txt_LogFileContents, 0, 0, 1, 3);
    viewLayout->addWidget(cmd_SaveChanges, 1, 0);
    viewLayout->addWidget(cmd_Refresh, 1, 1);
    viewLayout->addWidget(cmd_copywithtabs, 1, 2);
    panelLayout->addWidget(fraView, 1);
    cmd_Collapse
        = controls.add(new QPushButton(QStringLiteral("<="), m_contentsPanel), QStringLiteral("cmd_Collapse"));
    panelLayout->addWidget(cmd_Collapse, 0, Qt::AlignRight);
    connect(cmd_Open, &QPushButton::clicked, this, &ProgrammingLogView::open);
    // Refresh is the same step as View: the file is read again and replaces the box's text,
    // unsaved edits included.
    connect(cmd_Refresh, &QPushButton::clicked, this, &ProgrammingLogView::open);
    // The panel does not hide itself; the signal leaves the folding to whoever lays out the
    // window.
    connect(cmd_Collapse, &QPushButton::clicked, this, [this] { emit contentsShown(false); });
    connect(cmd_Delete, &QPushButton::clicked, this, &ProgrammingLogView::deleteFile);
    connect(cmd_SaveChanges, &QPushButton::clicked, this, &ProgrammingLogView::saveChanges);
    connect(cmd_copywithtabs, &QPushButton::clicked, this, &ProgrammingLogView::copyWithTabs);
    // Connected last. It fires for text set from code as well as for typing, so open and
    // deleteFile get the state of Save Changes updated without asking for it.
    connect(txt_LogFileContents, &QPlainTextEdit::textChanged, this, &ProgrammingLogView::contentsChanged);
}

QString ProgrammingLogView::boxText() const
{
    QString text = txt_LogFileContents->toPlainText();
    // Existing pairs are reduced to a bare LF first; otherwise the next replacement would turn CR
    // LF into CR CR LF.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), kLineEnd);
    return text;
}

// On a failed write the message is shown and the box keeps its text. After a successful one the
// file is read back, so the box shows what is really on disk, with earlier lines above the new
// ones.
void ProgrammingLogView::append(const QVector<ProgrammingLog::Row> &rows)
{
    const ProgrammingLog::Result appended
        = ProgrammingLog::append(txt_LogFile->text(), ProgrammingLog::gridLines(rows));
    if (!appended.ok) {
        prompt().msgBox(appended.error, Msg::OkOnly, kLogTitle);
        return;
    }
    open();
}

void ProgrammingLogView::open()
{
    const ProgrammingLog::Result read = ProgrammingLog::read(txt_LogFile->text());
    if (!read.ok) {
        prompt().msgBox(read.error, Msg::OkOnly, kLogTitle);
        // The old text is cleared so that it is not taken for the contents of the file that could
        // not be read. contentsShown is not emitted, so the panel stays open or folded as it was.
        txt_LogFileContents->clear();
        return;
    }
    QString shown = read.text;
    // The edit box works with bare LF line ends; boxText puts the CR LF back before the text is
    // compared or saved.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Replacing the text triggers contentsChanged, which reads the file again and leaves Save
    // Changes disabled when the two match.
    txt_LogFileContents->setPlainText(shown);
    // Appended lines are at the end of the file, so the cursor goes there to bring the newest into
    // view.
    txt_LogFileContents->moveCursor(QTextCursor::End);
    emit contentsShown(true);
}

void ProgrammingLogView::deleteFile()
{
    // The path is taken once, before the question, so the file named in it is the one deleted even
    // if the path box changes meanwhile.
    const QString path = txt_LogFile->text();
    if (!confirmed(QStringLiteral("delete"), path, QStringLiteral("Confirm File Delete")))
        return;
    const ProgrammingLog::Result removed = ProgrammingLog::remove(path);
    if (!removed.ok) {
        prompt().msgBox(removed.error, Msg::OkOnly, kLogTitle);
        return;
    }
    // Emptying the box also disables Save Changes, through contentsChanged. After a failed delete
    // the text is kept.
    txt_LogFileContents->clear();
}

void ProgrammingLogView::saveChanges()
{
    const QString path = txt_LogFile->text();
    if (!confirmed(QStringLiteral("overwrite"), path, QStringLiteral("Confirm File Overwrite")))
        return;
    const ProgrammingLog::Result saved = ProgrammingLog::save(path, boxText());
    if (!saved.ok) {
        prompt().msgBox(saved.error, Msg::OkOnly, kLogTitle);
        return;
    }
    // Saving does not alter the box, so no textChanged follows and the button has to be disabled
    // here.
    cmd_SaveChanges->setEnabled(false);
}

// Runs on each change of the box and, unless the box is empty, reads the whole file to compare it.
// Typing something and then undoing it therefore disables Save Changes again.
void ProgrammingLogView::contentsChanged()
{
    if (txt_LogFileContents->toPlainText().isEmpty()) {
        cmd_SaveChanges->setEnabled(false);
        return;
    }
    const ProgrammingLog::ChangeState state = ProgrammingLog::changeState(txt_LogFile->text(), boxText());
    // When the file cannot be read there is no answer either way, so the button keeps its present
    // state.
    if (!state.error.isEmpty()) {
        prompt().msgBox(state.error, Msg::OkOnly, kLogTitle);
        return;
    }
    cmd_SaveChanges->setEnabled(state.enable);
}

void ProgrammingLogView::copyWithTabs()
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    // The whole box is copied, with unsaved edits and regardless of the selection. Each comma
    // becomes a tab, so a line such as "12,3456" pastes into a spreadsheet as two cells.
    QString text = txt_LogFileContents->toPlainText();
    text.replace(QLatin1Char(','), QLatin1Char('\t'));
    clipboard->setText(text);
}

}  // namespace tallix::controller::drivers
