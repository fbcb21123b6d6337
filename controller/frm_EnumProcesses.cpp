/*
 * Finds out whether a named program is running by listing the running programs and comparing file
 * names. Check4Process refills the list widget and the name box, then reads both back for
 * listHolds, so the widgets are the working storage as well as the display. The Search button
 * takes the same path with the box's own text.
 */
#include "controller/frm_EnumProcesses.h"

#include "platform/desk/Processes.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallix::controller {

namespace {
const QString kExe = QStringLiteral(".EXE");

// Entries compare as file names: a program name without ".exe" is the same program with it.
QString withExe(const QString &upper)
{
    // Expects upper-cased text, since the suffix test is case-sensitive: "CALC" and "CALC.EXE"
    // both give "CALC.EXE".
    return upper.endsWith(kExe) ? upper : upper + kExe;
}
}  // namespace

frm_EnumProcesses::frm_EnumProcesses(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_EnumProcesses"));
    auto *layout = new QVBoxLayout(this);
    m_lstProcessList = new QListWidget(this);
    m_lstProcessList->setObjectName(QStringLiteral("lst_ProcessList"));
    m_txtAppToCheckFor = new QLineEdit(this);
    m_txtAppToCheckFor->setObjectName(QStringLiteral("txt_AppToCheckFor"));
    m_txtResult = new QLineEdit(this);
    m_txtResult->setObjectName(QStringLiteral("txt_Result"));
    m_cmdCheckForProcess = new QPushButton(QStringLiteral("Search"), this);
    m_cmdCheckForProcess->setObjectName(QStringLiteral("cmd_CheckForProcess"));
    for (QWidget *w : {static_cast<QWidget *>(m_lstProcessList),
             static_cast<QWidget *>(m_txtAppToCheckFor),
             static_cast<QWidget *>(m_txtResult),
             static_cast<QWidget *>(m_cmdCheckForProcess)})
        layout->addWidget(w);
    connect(m_cmdCheckForProcess, &QPushButton::clicked, this, &frm_EnumProcesses::cmd_CheckForProcess_Click);
}

QString frm_EnumProcesses::ProcessFileName(const QString &text)
{
    // The cut at the NUL comes before the search for a slash, so a slash in leftover characters
    // behind it cannot count: "C:\Tools\app.exe", NUL, "x/y" gives "app.exe".
    QString name = text.left(text.indexOf(QChar(0)) < 0 ? text.size() : text.indexOf(QChar(0))).trimmed();
    // lastIndexOf gives -1 when nothing is found, so the larger value is the last separator of
    // either kind, or -1 for a bare name.
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
    if (slash >= 0)
        name = name.mid(slash + 1);
    return name.trimmed();
}

// upperWanted must already be upper-case and end in ".EXE", as Check4Process prepares it;
// otherwise no entry can match.
bool frm_EnumProcesses::listHolds(const QStringList &entries, const QString &upperWanted)
{
    for (const QString &entry : entries) {
        // A name that could not be read matches nothing.
        if (entry.isEmpty() || entry == QLatin1String("unknown"))
            continue;
        if (withExe(entry.toUpper()) == upperWanted)
            return true;
    }
    return false;
}

bool frm_EnumProcesses::Check4Process(const QString &sProcess)
{
    m_lstProcessList->clear();
    QString name = sProcess;
    // A name shorter than four characters is returned whole by right(4) and so gets the suffix
    // too.
    if (name.toUpper().right(4) != kExe)
        name += QStringLiteral(".exe");
    m_txtAppToCheckFor->setText(name.toUpper());
    for (const QString &program : desk::runningPrograms()) {
        // An empty result is listed as "unknown", which listHolds skips.
        const QString entry = ProcessFileName(program);
        m_lstProcessList->addItem(entry.isEmpty() ? QStringLiteral("unknown") : entry);
    }
    return listHolds(processList(), m_txtAppToCheckFor->text());
}

QStringList frm_EnumProcesses::processList() const
{
    QStringList entries;
    for (int i = 0; i < m_lstProcessList->count(); ++i)
        entries.append(m_lstProcessList->item(i)->text());
    return entries;
}

void frm_EnumProcesses::cmd_CheckForProcess_Click()
{
    const bool found = Check4Process(m_txtAppToCheckFor->text());
    m_txtResult->setText(
        QStringLiteral("Process = ") + (found ? QStringLiteral("True") : QStringLiteral("False")));
}

}  // namespace tallix::controller
