/*
 * Merges several results files into one and writes a group file per source, so that the merged
 * keypads can still be told apart by origin. The constructor loads the starting folders;
 * GetFilesInFolder then offers the files, and double clicks move them between the available and
 * the chosen list. Rows of m_lstFiles and m_lstGroupNames belong together by number, and that
 * number is also the file's index in the merge. CheckEnabled keeps the GO button in line with the
 * choices. cmd_go_Click asks about overwriting and calls merge, which settles its questions and
 * reads all input before it writes anything.
 */
#include "tools/joinset/joinset.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "formats/GroupFile.h"
#include "platform/system/Paths.h"
#include "tools/joinset/frm_browse.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tallix::joinset {

namespace {

const QString kAvailable = QStringLiteral("Files available for merging");
const QString kMaximum = QStringLiteral("Maximum of 10 files merged");
const QString kOutputLabel = QStringLiteral("Output Filename:");
const QString kIllegal = QStringLiteral("Filename cannot contain illegal characters");
const QString kEnterName = QStringLiteral("Enter the new name below");
const QString kMergeInfo = QStringLiteral("MergeInfo.tlx");
const QString kInvalidChars = QStringLiteral("\\/:*?\"<>|,");

// Takes off trailing slashes but keeps at least one character: "/data//" becomes "/data", while
// "/" stays, as an empty text would no longer name a folder.
QString withoutSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// The first line of a file, without its line end; empty for an empty or unreadable file.
QByteArray firstLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The cap keeps a huge file without line ends from being read whole. A longer line is cut,
    // which is enough for the caller: it asks whether the line is empty and how it begins.
    QByteArray line = file.readLine(4096);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

// A name taken from a file or folder name, made one a group file can bear.
QString asGroupName(QString name)
{
    for (QChar &c : name)
        if (kInvalidChars.contains(c) || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    // These two pass the character test but name folders, not files.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("group");
    return name;
}

void paintFace(QPushButton *button, const QColor &colour)
{
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; padding: 4px 12px; }")
                              .arg(colour.name()));
}

}  // namespace

// Builds the window and connects it before loading the start values, so setting the output name
// below already runs txt_ofile_Change. The load order matters: the source label is filled before
// GetFilesInFolder, which takes the folder from it.
joinset::joinset(const MergeStart &start, QWidget *parent)
    : QWidget(parent)
    , m_notice(new QLabel(this))
    , m_noticeFade(new QGraphicsOpacityEffect(m_notice))
    , m_lblDirectory(new QLabel(this))
    , m_cmdBrowseInput(new QPushButton(QStringLiteral("Browse"), this))
    , m_lblInputList(new QLabel(kAvailable, this))
    , m_lstInputList(new QListWidget(this))
    , m_lblFiles(new QLabel(QStringLiteral("Files selected for merging"), this))
    , m_lstFiles(new QListWidget(this))
    , m_lblVoteName(new QLabel(QStringLiteral("Vote / Group name"), this))
    , m_lstGroupNames(new QListWidget(this))
    , m_lblOutputDirectory(new QLabel(this))
    , m_lblOutfile(new QLabel(kOutputLabel, this))
    , m_txtOfile(new QLineEdit(this))
    , m_cmdObrowse(new QPushButton(QStringLiteral("&Browse"), this))
    , m_cmdGo(new QPushButton(this))
    , m_cmdCancel(new QPushButton(QStringLiteral("&Quit"), this))
    , m_frmNewname(new QGroupBox(this))
    , m_lblNewname(new QLabel(kEnterName, m_frmNewname))
    , m_txtNewname(new QLineEdit(m_frmNewname))
    , m_cmdNewnameOk(new QPushButton(QStringLiteral("OK"), m_frmNewname))
    , m_cmdNewnameCancel(new QPushButton(QStringLiteral("Cancel"), m_frmNewname))
    , m_tmrInfoLabel(new QTimer(this))
{
    setObjectName(QStringLiteral("joinset"));
    setWindowTitle(QStringLiteral("tallix Merge Voting Data"));
    m_notice->setObjectName(QStringLiteral("TChart1"));
    m_lblDirectory->setObjectName(QStringLiteral("lbl_directory"));
    m_cmdBrowseInput->setObjectName(QStringLiteral("cmd_browseinput"));
    m_lblInputList->setObjectName(QStringLiteral("lbl_inputlist"));
    m_lstInputList->setObjectName(QStringLiteral("Lst_InputList"));
    m_lblFiles->setObjectName(QStringLiteral("lbl_files"));
    m_lstFiles->setObjectName(QStringLiteral("Lst_Files"));
    m_lblVoteName->setObjectName(QStringLiteral("lblVoteName"));
    m_lstGroupNames->setObjectName(QStringLiteral("lst_groupnames"));
    m_lblOutputDirectory->setObjectName(QStringLiteral("lblOutputDirectory"));
    m_lblOutfile->setObjectName(QStringLiteral("lbl_outfile"));
    m_txtOfile->setObjectName(QStringLiteral("txt_ofile"));
    m_cmdObrowse->setObjectName(QStringLiteral("cmd_obrowse"));
    m_cmdGo->setObjectName(QStringLiteral("cmd_go"));
    m_cmdCancel->setObjectName(QStringLiteral("cmd_cancel"));
    m_frmNewname->setObjectName(QStringLiteral("frm_newname"));
    m_lblNewname->setObjectName(QStringLiteral("lbl_newname"));
    m_txtNewname->setObjectName(QStringLiteral("txt_newname"));
    m_cmdNewnameOk->setObjectName(QStringLiteral("cmd_newname_0"));
    m_cmdNewnameCancel->setObjectName(QStringLiteral("cmd_newname_1"));
    m_tmrInfoLabel->setObjectName(QStringLiteral("tmrInfoLabel"));

    m_lstInputList->setToolTip(QStringLiteral("Double click to add a file to the list"));
    m_lstFiles->setToolTip(QStringLiteral("Double click to remove a file from the list"));
    m_lblVoteName->setToolTip(QStringLiteral("This is the name given to the subgroup in the merged results file"));
    m_lstGroupNames->setToolTip(QStringLiteral("Double click to edit the name"));
    m_lblDirectory->setFont(QFont(QStringLiteral("Tahoma")));
    m_lblDirectory->setWordWrap(true);
    m_lblOutputDirectory->setWordWrap(true);
    m_lblDirectory->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblOutputDirectory->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The notice: grey text that fades in from behind a plain cover.
    m_notice->setText(QStringLiteral("To enable the merge utility to function\ncorrectly files chosen to be merged\n"
                                     "must be of the same format, i.e. they must\nbe from the same meeting design"));
    m_notice->setStyleSheet(QStringLiteral("color: grey;"));
    m_notice->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_noticeFade->setOpacity(0);
    m_notice->setGraphicsEffect(m_noticeFade);

    auto *source = new QGroupBox(this);
    source->setObjectName(QStringLiteral("Frame1"));
    auto *sourceLayout = new QGridLayout(source);
    auto *label1 = new QLabel(QStringLiteral("Current Source Directory"), source);
    label1->setObjectName(QStringLiteral("Label1"));
    sourceLayout->addWidget(label1, 0, 0);
    sourceLayout->addWidget(m_cmdBrowseInput, 0, 1);
    sourceLayout->addWidget(m_lblDirectory, 1, 0, 1, 2);
    sourceLayout->addWidget(m_lblInputList, 2, 0, 1, 2);
    sourceLayout->addWidget(m_lstInputList, 3, 0, 1, 2);

    auto *chosen = new QGroupBox(this);
    chosen->setObjectName(QStringLiteral("Frame2"));
    auto *chosenLayout = new QGridLayout(chosen);
    chosenLayout->addWidget(m_lblFiles, 0, 0);
    chosenLayout->addWidget(m_lblVoteName, 0, 1);
    chosenLayout->addWidget(m_lstFiles, 1, 0);
    chosenLayout->addWidget(m_lstGroupNames, 1, 1);
    chosenLayout->setColumnStretch(0, 2);
    chosenLayout->setColumnStretch(1, 1);

    auto *panel = new QVBoxLayout(m_frmNewname);
    auto *label3 = new QLabel(QStringLiteral("Change Group / Vote Name"), m_frmNewname);
    label3->setObjectName(QStringLiteral("Label3"));
    QFont bold = label3->font();
    bold.setBold(true);
    label3->setFont(bold);
    panel->addWidget(label3);
    panel->addWidget(m_lblNewname);
    panel->addWidget(m_txtNewname);
    auto *panelButtons = new QHBoxLayout;
    panelButtons->addStretch();
    panelButtons->addWidget(m_cmdNewnameOk);
    panelButtons->addWidget(m_cmdNewnameCancel);
    panel->addLayout(panelButtons);
    m_frmNewname->hide();

    auto *output = new QGridLayout;
    auto *outputTitle = new QLabel(QStringLiteral("Output Directory"), this);
    outputTitle->setObjectName(QStringLiteral("lblOutputDirectoryTitle"));
    output->addWidget(outputTitle, 0, 0);
    output->addWidget(m_lblOutputDirectory, 0, 1, 1, 2);
    output->addWidget(m_lblOutfile, 1, 0);
    output->addWidget(m_txtOfile, 1, 1);
    output->addWidget(m_cmdObrowse, 1, 2);
    output->setColumnStretch(1, 1);
    m_lblOutfile->setBuddy(m_txtOfile);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdGo, 1);
    buttons->addWidget(m_cmdCancel);

    auto *lists = new QHBoxLayout;
    lists->addWidget(source, 1);
    lists->addWidget(chosen, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_notice);
    layout->addLayout(lists, 1);
    layout->addWidget(m_frmNewname);
    layout->addLayout(output);
    layout->addLayout(buttons);
    resize(std::max(sizeHint().width(), 760), std::max(sizeHint().height(), 520));

    connect(m_cmdBrowseInput, &QPushButton::clicked, this, &joinset::cmd_browseinput_Click);
    connect(m_cmdObrowse, &QPushButton::clicked, this, &joinset::cmd_obrowse_Click);
    connect(m_cmdGo, &QPushButton::clicked, this, &joinset::cmd_go_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &joinset::cmd_cancel_Click);
    connect(m_cmdNewnameOk, &QPushButton::clicked, this, [this] { cmd_newname_Click(0); });
    connect(m_cmdNewnameCancel, &QPushButton::clicked, this, [this] { cmd_newname_Click(1); });
    // A double click, or Enter on the entry.
    connect(m_lstInputList, &QListWidget::itemActivated, this, &joinset::Lst_InputList_DblClick);
    connect(m_lstFiles, &QListWidget::itemActivated, this, &joinset::Lst_Files_DblClick);
    connect(m_lstGroupNames, &QListWidget::itemActivated, this, &joinset::lst_groupnames_DblClick);
    // textChanged also reports setText, so the GO button follows names set by the code as well as
    // typed ones.
    connect(m_txtOfile, &QLineEdit::textChanged, this, &joinset::txt_ofile_Change);
    // Comes with Enter and with loss of focus. The ending ".rec" is added after the name has
    // passed the check.
    connect(m_txtOfile, &QLineEdit::editingFinished, this, [this] {
        if (txt_ofile_Validate())
            txt_ofile_LostFocus();
    });
    connect(m_txtNewname, &QLineEdit::returnPressed, this, [this] { cmd_newname_Click(0); });
    m_tmrInfoLabel->setInterval(50);
    connect(m_tmrInfoLabel, &QTimer::timeout, this, &joinset::tmrInfoLabel_Timer);

    // Load: the presentation's folder is the working folder.
    QString current = withoutSlash(start.presentationFolder);
    QString name = start.presentationName;
    name.remove(QStringLiteral(".ppt"));
    if (current.isEmpty())
        current = withoutSlash(start.installFolder) + QStringLiteral("/data");
    QDir::setCurrent(current);
    // A given start folder wins; otherwise a presentation "Meeting.ppt" leads to
    // "dataBank/Meeting" under the install folder. If that is no folder, the working folder is
    // used for the source too.
    QString folder = start.startFolder.isEmpty() ? withoutSlash(start.installFolder) + QStringLiteral("/dataBank/") + name
                                                 : start.startFolder;
    if (!QFileInfo(folder).isDir())
        folder = current;
    m_outputFolder = current;
    m_lblDirectory->setText(withoutSlash(folder));
    m_lblOutputDirectory->setText(m_outputFolder);
    GetFilesInFolder();
    m_txtOfile->setText(QStringLiteral("merged votes.rec"));
    CheckEnabled();
    m_tmrInfoLabel->start();
    // The keyboard starts on the files that can be chosen.
    m_lstInputList->setCurrentRow(0);
    m_lstInputList->setFocus();
}

// The browser window has no Qt parent to delete it, so it has to go here.
joinset::~joinset()
{
    delete m_browser;
}

QString joinset::sourceFolder() const
{
    return m_lblDirectory->text();
}

// Trailing slashes go so that Lst_Files_DblClick can compare the folder as text.
void joinset::setSourceFolder(const QString &folder)
{
    m_lblDirectory->setText(withoutSlash(folder));
}

double joinset::noticeOpacity() const
{
    return m_noticeFade->opacity();
}

bool joinset::CheckForInvalidChars(const QString &fileName)
{
    return std::any_of(fileName.cbegin(), fileName.cend(), [](QChar c) { return kInvalidChars.contains(c); });
}

// Fills the available list with the base names of the folder's ".rec" files. Left out are
// "response.rec", files that are empty or cannot be read, results of an earlier merge, and files
// already chosen, which would otherwise be offered twice.
void joinset::GetFilesInFolder()
{
    m_lstInputList->clear();
    const QString folder = sourceFolder();
    QDir::setCurrent(folder);
    QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    for (const QString &file : names) {
        // The last dot counts: "day.1.rec" is offered as "day.1", and a name without a dot is
        // passed over.
        const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
        if (dot < 0)
            continue;
        const QString base = file.left(dot);
        if (file.mid(dot + 1) != QLatin1String("rec") || base == QLatin1String("response"))
            continue;
        const QByteArray line = firstLine(joinPath(folder, file));
        if (line.isEmpty() || IsMergedResults(line))
            continue;
        bool taken = false;
        // Chosen entries are full paths without their ending, so ".rec" is put back for the
        // comparison.
        for (int i = 0; i < m_lstFiles->count(); ++i)
            taken = taken || m_lstFiles->item(i)->text() + QStringLiteral(".rec") == joinPath(folder, file);
        if (!taken)
            m_lstInputList->addItem(base);
    }
}

// GO needs at least two chosen files and an output name; until then the red button names what is
// lacking, both reasons one after the other if need be.
void joinset::CheckEnabled()
{
    const int chosen = m_lstFiles->count();
    const QString name = m_txtOfile->text();
    if (chosen > 1 && !name.isEmpty()) {
        m_cmdGo->setEnabled(true);
        paintFace(m_cmdGo, QColor(0, 255, 0));
        m_cmdGo->setText(QStringLiteral("GO."));
    } else {
        m_cmdGo->setEnabled(false);
        paintFace(m_cmdGo, QColor(255, 0, 0));
        QString why;
        if (chosen < 2)
            why += QStringLiteral("Need 2 files selected. ");
        if (name.isEmpty())
            why += QStringLiteral("Need output file. ");
        m_cmdGo->setText(why);
    }
    if (!name.isEmpty()) {
        const QString file = name.endsWith(QLatin1String(".rec")) ? name : name + QStringLiteral(".rec");
        if (!QFileInfo(QDir::current().filePath(file)).exists())
            m_lblOutfile->setText(kOutputLabel);
    }
}

// Resetting the prompt keeps an old error message from greeting the next edit.
void joinset::hideRenamePanel()
{
    m_frmNewname->hide();
    m_lblNewname->setText(kEnterName);
}

void joinset::showFileCount()
{
    const int n = m_lstFiles->count();
    m_lblFiles->setText(n == 1 ? QStringLiteral("1 File selected for merging")
                               : QString::number(n) + QStringLiteral(" Files selected for merging"));
    // The 10 in kMaximum is fixed text and has to be changed together with kMaxFiles.
    m_lblInputList->setText(n >= kMaxFiles ? kMaximum : kAvailable);
}

// Appends a number until no listed name equals the candidate. Case is ignored because each name
// becomes a group file name, and some file systems ignore case as well. With "votes" and "votes-1"
// in the list, "votes" becomes "votes-1" and then "votes-2".
QString joinset::uniqueGroupName(QString candidate) const
{
    int counter = 1;
    bool clash = true;
    // A new candidate may equal a name tested earlier in the same pass, so a pass without a clash
    // is needed to finish.
    while (clash) {
        clash = false;
        for (int i = 0; i < m_lstGroupNames->count(); ++i) {
            if (m_lstGroupNames->item(i)->text().compare(candidate, Qt::CaseInsensitive) != 0)
                continue;
            clash = true;
            const qsizetype dash = candidate.indexOf(QLatin1Char('-'));
            // If exactly one character follows the first dash, it is taken as an earlier number
            // and cut off, so a clashing "Team-A" turns into "Team-1", not "Team-A-1".
            if (dash >= 0 && dash == candidate.size() - 2)
                candidate.chop(2);
            candidate += QLatin1Char('-') + QString::number(counter++);
        }
    }
    return candidate;
}

// Moves the current entry to the chosen list and adds its group name at the same row. At the
// limit, or without a current entry, nothing moves.
void joinset::Lst_InputList_DblClick()
{
    hideRenamePanel();
    QListWidgetItem *item = m_lstInputList->currentItem();
    if (!item || m_lstFiles->count() >= kMaxFiles)
        return;
    const QString entry = item->text();
    const QString folder = sourceFolder();
    m_lstFiles->addItem(joinPath(folder, entry));
    // A file called "votes" says little by itself, so its folder lends the name: "votes" in
    // "/data/North" gives the group "North".
    QString group = entry == QLatin1String("votes") ? fileNameOf(folder) : entry;
    // Cleaning comes before the test for duplicates, since two different names can become equal
    // when characters are replaced.
    m_lstGroupNames->addItem(uniqueGroupName(asGroupName(group)));
    delete m_lstInputList->takeItem(m_lstInputList->row(item));
    showFileCount();
    CheckEnabled();
}

void joinset::Lst_Files_DblClick()
{
    hideRenamePanel();
    const int i = m_lstFiles->currentRow();
    if (i < 0)
        return;
    const QString entry = m_lstFiles->item(i)->text();
    // A file from some other folder is not put back, because the available list shows the current
    // source folder alone. The second comparison covers a trailing slash in what folderOf returns.
    if (folderOf(entry) == sourceFolder() || withoutSlash(folderOf(entry)) == sourceFolder())
        m_lstInputList->addItem(fileNameOf(entry));
    // Both lists lose the same row, which keeps files and group names paired.
    delete m_lstGroupNames->takeItem(i);
    delete m_lstFiles->takeItem(i);
    showFileCount();
    CheckEnabled();
}

void joinset::lst_groupnames_DblClick()
{
    QListWidgetItem *item = m_lstGroupNames->currentItem();
    if (!item)
        return;
    m_frmNewname->show();
    // Kept to restore the field after a refused name and to recognise an unchanged one.
    m_nameUnderEdit = item->text();
    m_txtNewname->setText(m_nameUnderEdit);
    m_txtNewname->setFocus();
    m_txtNewname->selectAll();
}

// A refused name is replaced by the one the edit began with, and the panel stays open with the
// reason as its prompt.
bool joinset::txt_newname_Validate()
{
    if (!CheckForInvalidChars(m_txtNewname->text()))
        return true;
    m_lblNewname->setText(kIllegal);
    m_txtNewname->setText(m_nameUnderEdit);
    m_txtNewname->setFocus();
    return false;
}

void joinset::cmd_newname_Click(int index)
{
    if (index != 0) {
        hideRenamePanel();
        return;
    }
    if (!txt_newname_Validate())
        return;
    const QString name = m_txtNewname->text();
    QListWidgetItem *item = m_lstGroupNames->currentItem();
    // An unchanged name has to leave here, as the loop below would find the entry itself and
    // report a duplicate.
    if (name == m_nameUnderEdit || !item) {
        hideRenamePanel();
        return;
    }
    for (int i = 0; i < m_lstGroupNames->count(); ++i) {
        if (m_lstGroupNames->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
            m_lblNewname->setText(QStringLiteral("That name already appears in the list, try again."));
            m_txtNewname->setText(item->text());
            return;
        }
    }
    item->setText(name);
    hideRenamePanel();
}

void joinset::txt_ofile_Change()
{
    CheckEnabled();
}

void joinset::txt_ofile_LostFocus()
{
    const QString text = m_txtOfile->text();
    // An empty field stays empty, so that CheckEnabled goes on asking for a name.
    if (!text.isEmpty() && !text.endsWith(QLatin1String(".rec")))
        m_txtOfile->setText(text + QStringLiteral(".rec"));
}

bool joinset::txt_ofile_Validate()
{
    if (!CheckForInvalidChars(m_txtOfile->text()))
        return true;
    m_lblOutfile->setText(kIllegal);
    m_txtOfile->setFocus();
    return false;
}

// This window stays disabled until frm_browse::closeEvent enables it. The browser is created once
// and reused, with Form_Load refreshing it at each opening.
void joinset::cmd_browseinput_Click()
{
    setEnabled(false);
    if (!m_browser)
        m_browser = new frm_browse(this);
    m_browser->move(pos());
    m_browser->Form_Load();
    m_browser->show();
}

void joinset::cmd_obrowse_Click()
{
    hideRenamePanel();
    FileDialogOptions options;
    options.filter = QStringLiteral("tallix results files (*.rec)|*.rec");
    options.folder = m_outputFolder;
    options.fileName = m_txtOfile->text();
    const std::optional<QString> chosen = prompt().saveFileName(options);
    if (!chosen || chosen->isEmpty())
        return;
    // The chosen path is split: the folder is kept in m_outputFolder and the bare name goes into
    // the field, where a slash would count as illegal.
    m_outputFolder = withoutSlash(folderOf(slashPath(*chosen)));
    m_txtOfile->setText(fileNameOf(slashPath(*chosen)));
    m_lblOutputDirectory->setText(m_outputFolder);
    CheckEnabled();
}

// Works whether or not the field already bears the ending: "spring" and "spring.rec" both give
// "spring.rec" in the output folder.
QString joinset::outputPath() const
{
    QString name = m_txtOfile->text();
    if (!name.endsWith(QLatin1String(".rec")))
        name += QStringLiteral(".rec");
    return joinPath(m_outputFolder, name);
}

void joinset::cmd_go_Click()
{
    // The caption doubles as state: after a successful merge it reads "OK" and the same button
    // closes the window.
    if (m_cmdGo->text() == QLatin1String("OK")) {
        close();
        return;
    }
    if (!txt_ofile_Validate())
        return;
    const QString output = outputPath();
    if (QFileInfo::exists(output)) {
        const MsgResult answer = prompt().msgBox(QStringLiteral("The output file, ") + m_txtOfile->text()
                + QStringLiteral(", already exists.\r\nDo you want to overwrite this file?"),
            Msg::YesNo | Msg::Information, QStringLiteral("Confrim File Replace"));
        if (answer != MsgResult::Yes)
            return;
    }
    if (!merge())
        return;
    // The name field reports the result. Setting it runs CheckEnabled, which writes "GO." on the
    // button, so the caption "OK" must be set afterwards.
    m_txtOfile->setText(QString::number(m_lstFiles->count()) + QStringLiteral(" vote files successfully merged."));
    m_cmdGo->setText(QStringLiteral("OK"));
}

// Works in stages: questions about group files, reading, merging in memory, writing. A No or an
// unreadable source ends it before a single file has been written. Returns true once all files are
// written.
bool joinset::merge()
{
    QStringList groups;
    for (int i = 0; i < m_lstGroupNames->count(); ++i)
        groups << m_lstGroupNames->item(i)->text();
    // A group file of the presentation's own (not one of an earlier merge) is never replaced
    // unasked.
    for (const QString &group : groups) {
        const QString path = formats::GroupFilePath(m_outputFolder, group);
        if (!QFileInfo::exists(path))
            continue;
        // A group file whose VoteFile is kMergeInfo counts as one of an earlier merge and is
        // replaced without a question; one that cannot be read is asked about, too.
        const std::optional<formats::KeypadGroup> old = formats::ReadGroupFile(path);
        if (old && old->VoteFile.compare(kMergeInfo, Qt::CaseInsensitive) == 0)
            continue;
        const MsgResult answer = prompt().msgBox(QStringLiteral("The group file ") + path
                + QStringLiteral(" is a keypad group of the presentation.\r\n\r\nDo you want to replace it?"),
            Msg::YesNo | Msg::Exclamation, QStringLiteral("Confrim File Replace"));
        if (answer != MsgResult::Yes)
            return false;
    }

    QList<MergeFile> files;
    for (int i = 0; i < m_lstFiles->count(); ++i) {
        const QString path = m_lstFiles->item(i)->text() + QStringLiteral(".rec");
        QString error;
        const std::optional<QByteArray> bytes = readWholeBytes(path, &error);
        if (!bytes) {
            prompt().msgBox(QStringLiteral("Could not read ") + path + QStringLiteral("\r\n\r\n") + error,
                Msg::Critical, QStringLiteral("tallix Merge Voting Data"));
            return false;
        }
        files << ReadMergeFile(*bytes);
    }
    // m_names outlives the call, and names are added to those of earlier merges; a name that none
    // of the chosen files holds gives no record.
    CollectVoteNames(m_names, files);
    const QString text = MergedResultsText(files, m_names, now());

    // Every file whole through a temporary file; the first failure stops the merge.
    FileResult written = FileResult::success();
    for (int i = 0; i < groups.size() && written; ++i) {
        formats::KeypadGroup group;
        group.VoteFile = kMergeInfo;
        // Ties the group to its keypads: the "MergeInfo.tlx" record holds the file index for each
        // keypad, so the second file's group has answer value 1 and matches the keypads whose
        // entry there is 1.
        group.AnswerValue = qint16(i);
        group.MergedForm = true;
        written = formats::WriteGroupFile(formats::GroupFilePath(m_outputFolder, groups[i]), group);
    }
    if (written)
        written = writeWholeFile(outputPath(), text);
    // An empty file is written under the name that the group files give as their VoteFile.
    if (written)
        written = writeWholeBytes(joinPath(m_outputFolder, kMergeInfo), QByteArray());
    // Files written before the failure stay in place, and the button keeps its caption so the
    // merge can be started again.
    if (!written) {
        prompt().msgBox(QStringLiteral("The files could not be merged:\r\n\r\n") + written.error, Msg::Critical,
            QStringLiteral("tallix Merge Voting Data"));
        return false;
    }
    return true;
}

void joinset::cmd_cancel_Click()
{
    close();
}

// Raises the opacity by one hundredth per tick; at 50 ms a tick the notice is fully visible after
// 100 ticks, or five seconds, and the timer stops.
void joinset::tmrInfoLabel_Timer()
{
    m_transparency = std::min(m_transparency + 1, 100);
    m_noticeFade->setOpacity(m_transparency / 100.0);
    if (m_transparency >= 100)
        m_tmrInfoLabel->stop();
}

// Leaves the process in the source folder, then reports the end through the ended signal.
void joinset::closeEvent(QCloseEvent *event)
{
    QDir::setCurrent(sourceFolder());
    event->accept();
    emit ended();
}

}  // namespace tallix::joinset
