/*
 * Lets the user walk through the folders of the mounted volumes and hands the chosen one to the
 * merge window. Form_Load has to run at each opening to refresh the volumes and pick the starting
 * folder. From then on each move goes through setPath, which keeps m_path, the drive box, the
 * folder list and the label in step. OK passes the label's text on, and closing gives the merge
 * window back to the user.
 */
#include "tools/joinset/frm_browse.h"

#include "tools/joinset/joinset.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace tallix::joinset {

namespace {

const QString kParent = QStringLiteral("..");

}  // namespace

// Without a Qt parent the window stays usable while the merge window is disabled, but Qt does not
// delete it automatically; the destructor of joinset does.
frm_browse::frm_browse(joinset *merge)
    : QWidget(nullptr, Qt::Window)
    , m_merge(merge)
    , m_drives(new QComboBox(this))
    , m_folders(new QListWidget(this))
    , m_newFolder(new QLabel(this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frm_browse"));
    setWindowTitle(QStringLiteral("Select Source Folder"));
    m_drives->setObjectName(QStringLiteral("lst_drives"));
    m_folders->setObjectName(QStringLiteral("lst_folders"));
    m_newFolder->setObjectName(QStringLiteral("lbl_newfolder"));
    m_newFolder->setWordWrap(true);
    m_ok->setObjectName(QStringLiteral("cmd_ok_0"));
    m_cancel->setObjectName(QStringLiteral("cmd_ok_1"));
    m_ok->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_drives);
    layout->addWidget(m_folders, 1);
    layout->addWidget(m_newFolder);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    resize(std::max(sizeHint().width(), 360), std::max(sizeHint().height(), 320));

    connect(m_drives, &QComboBox::activated, this, &frm_browse::lst_drives_Change);
    connect(m_folders, &QListWidget::itemActivated, this, &frm_browse::lst_folders_Change);
    connect(m_ok, &QPushButton::clicked, this, [this] { cmd_ok_Click(0); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { cmd_ok_Click(1); });
}

void frm_browse::Form_Load()
{
    m_drives->clear();
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            m_drives->addItem(volume.rootPath());
    QString start = m_merge->sourceFolder();
    // A source folder that has gone shows its nearest folder that still exists.
    while (!start.isEmpty() && !QFileInfo(start).isDir())
        start = QFileInfo(start).path() == start ? QString() : QFileInfo(start).path();
    // Going up from a folder that is its own parent leaves start empty, so the root is shown.
    setPath(start.isEmpty() ? QDir::rootPath() : start);
    raise();
    activateWindow();
}

void frm_browse::setPath(const QString &path)
{
    m_path = QDir::cleanPath(path);
    const QString root = QStorageInfo(m_path).rootPath();
    const int drive = m_drives->findText(root);
    // A volume that is not in the box leaves the shown drive unchanged.
    if (drive >= 0)
        m_drives->setCurrentIndex(drive);
    m_folders->clear();
    // cdUp fails at the root, which therefore gets no ".." entry.
    if (QDir(m_path).cdUp())
        m_folders->addItem(kParent);
    m_folders->addItems(QDir(m_path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    m_newFolder->setText(m_path);
}

void frm_browse::lst_drives_Change()
{
    if (m_drives->currentIndex() >= 0)
        setPath(m_drives->currentText());
}

void frm_browse::lst_folders_Change()
{
    const QListWidgetItem *item = m_folders->currentItem();
    if (!item)
        return;
    QDir dir(m_path);
    // A folder that has gone since the list was filled leaves the view as it is.
    if (item->text() == kParent ? dir.cdUp() : dir.cd(item->text()))
        setPath(dir.path());
}

void frm_browse::cmd_ok_Click(int index)
{
    if (index == 0) {
        // The folder must be set first, since GetFilesInFolder reads it back.
        m_merge->setSourceFolder(m_newFolder->text());
        m_merge->GetFilesInFolder();
    }
    close();
}

// Runs for OK, Cancel and the title bar alike, so the merge window is enabled again each time.
void frm_browse::closeEvent(QCloseEvent *event)
{
    hide();
    m_merge->setEnabled(true);
    m_merge->raise();
    m_merge->activateWindow();
    event->accept();
}

}  // namespace tallix::joinset
