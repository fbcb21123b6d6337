/*
 * Asks the user for a name to save under and hands it back with the state of the rapid template
 * box. AskSaveName builds a new dialog for each question, fills it, runs it and reads the answer
 * before deleting it. The handlers that end the dialog settle m_result first, since it is read
 * once the dialog has closed. How the dialog is run hangs on one function shared by the whole
 * process, which setSaveFormRunner replaces.
 */
#include "common/forms/common_save.h"

#include "common/forms/PowerPointWindows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallix::forms {

namespace {
// The function object is made on first use, so a runner can be set at any time, even during static
// initialisation. While it is empty, AskSaveName uses exec.
SaveFormRunner &runner()
{
    static SaveFormRunner r;
    return r;
}

// A rectangle given in twips, in pixels.
QRect twips(int left, int top, int width, int height)
{
    return QRect(
        left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
}
}  // namespace

void setSaveFormRunner(SaveFormRunner r)
{
    runner() = std::move(r);
}

common_save::common_save(QWidget *owner)
    : QDialog(owner,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_lblDir(new QLabel(this))
    , m_fileCurDir(new QListWidget(this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
    , m_chkRapid(new QCheckBox(QStringLiteral("Save As Flashpoll Rapid Template"), this))
    , m_txtFilename(new QLineEdit(this))
{
    setObjectName(QStringLiteral("common_save"));
    setWindowTitle(QStringLiteral("Save As..."));
    setModal(true);

    m_lblDir->setObjectName(QStringLiteral("lbl_Dir"));
    m_lblDir->setWordWrap(true);
    m_lblDir->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Only the width of this rectangle is used, and the zeros are fillers; the two sizes below are
    // taken in the same way.
    m_lblDir->setMinimumWidth(twips(0, 0, 2535, 0).width());
    m_fileCurDir->setObjectName(QStringLiteral("file_CurDir"));
    m_fileCurDir->setMinimumSize(twips(0, 0, 1935, 870).size());
    m_fileCurDir->setMaximumHeight(twips(0, 0, 0, 1500).height());
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    // Otherwise Cancel would become the default button on getting the focus, and Enter would press
    // it instead of OK.
    m_cancel->setAutoDefault(false);
    m_chkRapid->setObjectName(QStringLiteral("chk_SaveARapidFlashpoll"));
    m_chkRapid->setVisible(false);
    m_txtFilename->setObjectName(QStringLiteral("txt_filename"));

    // The folder, its files and the buttons side by side; the rapid template box (when shown)
    // under the folder, on a row of its own so the list never covers it; the name across the
    // foot. The window takes the size of what it shows.
    auto *grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    grid->addWidget(m_lblDir, 0, 0);
    grid->addWidget(m_fileCurDir, 0, 1);
    grid->addLayout(buttons, 0, 2);
    grid->addWidget(m_chkRapid, 1, 0, 1, 3);
    grid->addWidget(m_txtFilename, 2, 0, 1, 3);
    grid->setColumnStretch(0, 1);

    // This signal comes from mouse clicks; moving through the list with the arrow keys leaves the
    // name box as it is.
    connect(m_fileCurDir, &QListWidget::itemClicked, this, &common_save::file_CurDir_Click);
    connect(m_ok, &QPushButton::clicked, this, &common_save::OKButton_Click);
    connect(m_cancel, &QPushButton::clicked, this, &common_save::CancelButton_Click);
}

common_save::~common_save() = default;

void common_save::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    // Folder and pattern may be set in either order, as each setter lists the files anew from
    // both.
    refreshList();
}

void common_save::setFolder(const QString &folder)
{
    m_folder = folder;
    m_lblDir->setText(QDir::toNativeSeparators(folder));
    refreshList();
}

void common_save::refreshList()
{
    // Cleared before the folder is tested, so an empty folder name leaves an empty list and not
    // the files of the folder before.
    m_fileCurDir->clear();
    if (m_folder.isEmpty())
        return;
    // As an example, "*.tlx; *.rsh;" gives "*.tlx" and "*.rsh": the blank is trimmed and the empty
    // piece after the last semicolon dropped. With no pattern at all, every file is listed.
    QStringList patterns = m_pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString &p : patterns)
        p = p.trimmed();
    if (patterns.isEmpty())
        patterns << QStringLiteral("*");
    const QDir dir(m_folder);
    m_fileCurDir->addItems(
        dir.entryList(patterns, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase));
}

void common_save::setProposedName(const QString &name)
{
    m_txtFilename->setText(name);
    // With the whole name selected and the focus in the box, the first key typed replaces it.
    m_txtFilename->selectAll();
    m_txtFilename->setFocus();
}

void common_save::file_CurDir_Click(QListWidgetItem *item)
{
    if (!item)
        return;
    // The listed patterns guarantee a dot and a three-letter extension.
    QString name = item->text();
    name.chop(4);
    m_txtFilename->setText(name);
    m_txtFilename->selectAll();
    m_txtFilename->setFocus();
}

void common_save::OKButton_Click()
{
    // The text is taken as typed, neither trimmed nor checked. OK on an empty box therefore looks
    // like Cancel to the caller.
    m_result = m_txtFilename->text();
    done(QDialog::Accepted);
}

void common_save::CancelButton_Click()
{
    m_result.clear();
    done(QDialog::Rejected);
}

void common_save::keyPressEvent(QKeyEvent *event)
{
    // No button answers Esc.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would reject the dialog on this key, so the event must not reach the base class.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void common_save::closeEvent(QCloseEvent *event)
{
    // The close box counts as Cancel.
    m_result.clear();
    QDialog::closeEvent(event);
}

SaveNameAnswer AskSaveName(QWidget *caller, const SaveNameRequest &request)
{
    auto *form = new common_save(caller);
    form->chk_SaveARapidFlashpoll()->setVisible(request.showRapidTemplate);
    form->setFolder(request.folder);
    // The size must be settled before centring, and both the template box and the folder text
    // affect it. A form 400 wide over a caller at 100 and 800 wide goes to 100 + (800 - 400) / 2 =
    // 300.
    form->adjustSize();
    if (caller) {
        const QRect c = caller->frameGeometry();
        form->move(c.left() + (c.width() - form->width()) / 2, c.top() + (c.height() - form->height()) / 2);
    }
    form->setPattern(request.pattern);
    // Only the last part of the path is proposed, extension included: "polls/vote.tlx" gives
    // "vote.tlx".
    form->setProposedName(QFileInfo(request.proposedPath).fileName());
    if (caller && caller->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        // Changing the flags hides the window; it comes back at once below the dialog.
        const bool shown = caller->isVisible();
        // Nothing here sets the flag again, so a caller that wants to be top-most afterwards has
        // to do so itself.
        caller->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        if (shown)
            caller->show();
    }
    if (caller)
        caller->repaint();
    // Pending events are handled before the dialog opens, so the caller's own handlers may run at
    // this point.
    QCoreApplication::processEvents();
    // A runner has to press OK through the form for a name to come back; if it just returns, the
    // answer is empty and counts as cancelled.
    if (runner())
        runner()(*form);
    else
        form->exec();
    // Here result() is the form's own text, which hides the number of the same name in QDialog.
    // The box is reported after Cancel too, so the name has to be looked at first.
    SaveNameAnswer answer{form->result(), form->chk_SaveARapidFlashpoll()->isChecked()};
    delete form;  // unloaded: a later save starts afresh
    return answer;
}

}  // namespace tallix::forms
