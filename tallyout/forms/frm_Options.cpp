/*
 * Shows the three insertion options and starts the insertion over the slides. The boxes are filled
 * from the settings file when the window is built, and each click writes straight into the
 * caller's InsertOptions, so the insertion callback works with the current choice. The settings
 * file changes only through the save button. The ways of closing the window meet in Form_Unload,
 * which tells the owner once through the unloaded callback.
 */
#include "tallyout/forms/frm_Options.h"

#include "common/Prompt.h"
#include "tallyout/InsertOptions.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallix::tallyout {

namespace {

const QString kTitle = QStringLiteral("tallyout");

QCheckBox *checkBox(const QString &name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Buttons in a QDialog are auto-default, so Enter would press whichever has the focus. With
    // this off, Enter stays with the one button made default in the constructor.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// The window keeps a reference to options, so that object must outlive it. Its values on entry are
// replaced by those read from iniPath when Form_Load runs at the end.
frm_Options::frm_Options(InsertOptions &options, const QString &iniPath, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_options(options)
    , m_iniPath(iniPath)
{
    setObjectName(QStringLiteral("frm_Options"));
    setWindowTitle(QStringLiteral("tallix - Insert Results Options"));
    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("fra_Options"));
    m_insertHidden = checkBox(QStringLiteral("chk_InsertHiddenCharts"),
        QStringLiteral("Insert charts on slides that are not displayed during show"), m_frame);
    m_expandSequence = checkBox(
        QStringLiteral("chk_ExpandSequence"), QStringLiteral("Insert multiple views for sequence charts"), m_frame);
    m_expandRating = checkBox(
        QStringLiteral("chk_ExpandRating"), QStringLiteral("Insert distribution charts for rating votes"), m_frame);
    auto *frameLayout = new QVBoxLayout(m_frame);
    frameLayout->addWidget(m_insertHidden);
    frameLayout->addWidget(m_expandSequence);
    frameLayout->addWidget(m_expandRating);

    m_default = button(QStringLiteral("cmd_Default"), QStringLiteral("Save as Defa&ult"), this);
    m_cancel = button(QStringLiteral("cmd_Cancel"), QStringLiteral("C&ancel"), this);
    m_insertCharts = button(QStringLiteral("cmd_InsertCharts"), QStringLiteral("&Insert Charts"), this);
    m_insertCharts->setDefault(true);
    auto *layout = new QGridLayout(this);
    layout->addWidget(m_frame, 0, 0, 1, 2);
    layout->addWidget(m_default, 1, 0);
    layout->addWidget(m_cancel, 1, 1);
    layout->addWidget(m_insertCharts, 2, 0, 1, 2);
    setFixedSize(sizeHint());

    // The clicked signal comes from the user's clicks and not from setChecked(), so filling the
    // boxes in Form_Load does not run these handlers.
    connect(m_insertHidden, &QCheckBox::clicked, this, &frm_Options::chk_InsertHiddenCharts_Click);
    connect(m_expandSequence, &QCheckBox::clicked, this, &frm_Options::chk_ExpandSequence_Click);
    connect(m_expandRating, &QCheckBox::clicked, this, &frm_Options::chk_ExpandRating_Click);
    connect(m_default, &QPushButton::clicked, this, &frm_Options::cmd_Default_Click);
    connect(m_cancel, &QPushButton::clicked, this, &frm_Options::cmd_Cancel_Click);
    connect(m_insertCharts, &QPushButton::clicked, this, &frm_Options::cmd_InsertCharts_Click);
    Form_Load();
}

// A file that cannot be read and single values that cannot be understood are reported differently,
// and only one of the two messages appears. Neither stops the window: the options that
// ReadInsertOptions returned are used in both cases.
void frm_Options::Form_Load()
{
    const InsertOptionsRead read = ReadInsertOptions(m_iniPath);
    if (!read.error.isEmpty())
        prompt().msgBox(QStringLiteral("The insert options could not be read from %1: %2")
                            .arg(QDir::toNativeSeparators(m_iniPath), read.error),
            Msg::OkOnly | Msg::Exclamation, kTitle);
    else if (!read.unreadable.isEmpty())
        prompt().msgBox(QStringLiteral("These insert options of %1 are not TRUE or FALSE and stay off:\r\n")
                                .arg(QDir::toNativeSeparators(m_iniPath))
                + read.unreadable.join(QStringLiteral("\r\n")),
            Msg::OkOnly | Msg::Exclamation, kTitle);
    // Assigns through the reference, so the caller's options match the boxes even if the user
    // clicks none of them.
    m_options = read.options;
    m_insertHidden->setChecked(m_options.insertHidden);
    m_expandSequence->setChecked(m_options.expandSequence);
    m_expandRating->setChecked(m_options.expandRating);
    m_insertHidden->setFocus();
}

// Like the two handlers below, changes the options of this run at once, without touching the
// settings file.
void frm_Options::chk_InsertHiddenCharts_Click()
{
    m_options.insertHidden = m_insertHidden->isChecked();
}

void frm_Options::chk_ExpandSequence_Click()
{
    m_options.expandSequence = m_expandSequence->isChecked();
}

void frm_Options::chk_ExpandRating_Click()
{
    m_options.expandRating = m_expandRating->isChecked();
}

// Saves the options as the boxes stand now and leaves the window open, so the insertion can still
// be started or cancelled. After a failed save the choice still holds for this run.
void frm_Options::cmd_Default_Click()
{
    const FileResult saved = SaveInsertOptions(m_iniPath, m_options);
    if (!saved)
        prompt().msgBox(QStringLiteral("The insert options could not be saved in %1: %2")
                            .arg(QDir::toNativeSeparators(m_iniPath), saved.error),
            Msg::OkOnly | Msg::Exclamation, kTitle);
}

void frm_Options::cmd_InsertCharts_Click()
{
    // Hidden rather than closed, because closing would call unloaded before the insertion has run.
    hide();
    if (insertCharts)
        insertCharts();
    close();
    // Covers a close() that delivers no close event to the already hidden window. If closeEvent
    // did run, m_unloaded makes this call do nothing.
    Form_Unload();
}

void frm_Options::cmd_Cancel_Click()
{
    close();
}

// Goes through close() so that Esc reaches closeEvent, and with it Form_Unload.
void frm_Options::reject()
{
    close();
}

// QDialog's own handler is left out on purpose: it calls reject(), which here calls close() again.
void frm_Options::closeEvent(QCloseEvent *event)
{
    event->accept();
    Form_Unload();
}

void frm_Options::Form_Unload()
{
    if (m_unloaded)
        return;
    // Set before the callback, so that a close triggered from inside unloaded() returns above
    // instead of calling it a second time.
    m_unloaded = true;
    if (unloaded)
        unloaded();
}

}  // namespace tallix::tallyout
