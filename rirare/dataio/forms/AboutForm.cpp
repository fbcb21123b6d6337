/*
 * Builds the about box and the window that lists the installed files. The box's constructor fills
 * two replaceable function members: one fetches the list as text, the other shows the window. The
 * information button runs them in that order, and nothing is shown when no text comes back. The
 * contact button works apart from them and reads its lines from the installation's ini file at
 * each click.
 */
#include "rirare/dataio/forms/AboutForm.h"

#include "rirare/dataio/forms/FormParts.h"

#include "common/Prompt.h"
#include "common/TlxIni.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "rirare/dataio/FileInformation.h"
#include "rirare/store/MatrixTitle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallix::rirare {

namespace {

// The text colour is set together with the background, so labels that take their palette from the
// window stay readable when the system palette is light text on dark.
void whiteBackground(QWidget *w)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

// The hooks of the running program: the desk's windows and the presentation program's add-in.
FileInformationHooks liveFileInformationHooks()
{
    FileInformationHooks hooks;
    hooks.presentationProgramUp = [] {
        return desk::findWindowLike(QStringLiteral("*powerpoint*")).has_value();
    };
    // Attaches anew at each call, so a presentation program started after the box was opened is
    // found too. The result true only says that the call was made.
    hooks.runShowFiles = [] {
        const ppt::Application app = ppt::Application::attach();
        if (!app.isAttached())
            return false;
        app.Run(QStringLiteral("showFiles"));
        return true;
    };
    return hooks;
}

}  // namespace

// With CustomizeWindowHint only the hints named here apply, so the title bar has no close button
// and the window is left by the button below or the Escape key.
about_FileInfo::about_FileInfo(const QString &text, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("about_FileInfo"));
    setWindowTitle(QStringLiteral("File Information"));
    whiteBackground(this);
    auto *info = new QPlainTextEdit(text, this);
    info->setObjectName(QStringLiteral("txt_fileinfo"));
    info->setReadOnly(true);
    info->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The size is measured in the font's own units, 40 wide letters by 20 lines, so it grows with
    // the font.
    info->setMinimumSize(
        info->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 40, info->fontMetrics().height() * 20);
    auto *close = namedButton(QStringLiteral("cmd_close"), QStringLiteral("&Close"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(info, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

QString versionText()
{
    return QStringLiteral("Version: ") + QStringLiteral(TALLIX_RIRARE_VERSION);
}

aboutForm::aboutForm(const QString &installFolder, QWidget *parent)
    : QDialog(parent)
    , m_installFolder(installFolder)
{
    setObjectName(QStringLiteral("aboutForm"));
    setWindowTitle(QStringLiteral("About tallix matrix"));
    whiteBackground(this);
    auto *version = new QLabel(versionText(), this);
    version->setObjectName(QStringLiteral("Label1_1"));
    auto *from = new QLabel(QStringLiteral("from"), this);
    from->setObjectName(QStringLiteral("Label1_0"));
    from->setFont(QFont(QStringLiteral("Tahoma"), 12));
    auto *name = new QLabel(kMatrixTitle, this);
    name->setObjectName(QStringLiteral("Image1"));
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    name->setFont(big);
    auto *maker = new QLabel(QStringLiteral("tallix"), this);
    maker->setObjectName(QStringLiteral("Image2"));
    maker->setFont(big);
    auto *info = namedButton(QStringLiteral("cmd_info"), QStringLiteral("File &Information"), this);
    // In a button text "&" marks the shortcut letter and "&&" shows one ampersand: the caption
    // reads "Sales & Support".
    auto *contact = namedButton(QStringLiteral("Cmd_Contact"), QStringLiteral("&Sales && Support"), this);
    auto *close = namedButton(QStringLiteral("Command1"), QStringLiteral("&Close"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(info);
    buttons->addWidget(contact);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(version);
    layout->addWidget(name, 0, Qt::AlignHCenter);
    layout->addWidget(from, 0, Qt::AlignHCenter);
    layout->addWidget(maker, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    // Must come after the layout is complete, as the size hint is worked out from what the layout
    // holds.
    setFixedSize(sizeHint());

    // A default that a caller may replace after construction. It reads the folder through this, so
    // it must not be called once the box is gone.
    requestFiles = [this] {
        return requestFileInformation(m_installFolder, liveFileInformationHooks());
    };
    showFiles = [](about_FileInfo &window) {
        window.exec();
    };
    connect(info, &QPushButton::clicked, this, [this] { cmd_info_Click(); });
    connect(contact, &QPushButton::clicked, this, [this] { Cmd_Contact_Click(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void aboutForm::cmd_info_Click()
{
    const std::optional<QString> text = requestFiles ? requestFiles() : std::nullopt;
    if (!text)
        return;
    // The window lives only for this call: a showFiles of another kind must be done with it before
    // it returns. The default meets this because exec() waits until the window closes.
    about_FileInfo window(*text, this);
    if (showFiles)
        showFiles(window);
}

void aboutForm::Cmd_Contact_Click()
{
    // The contact lines are the installation's: the section [matrix contact] of tlx.ini.
    const TlxIni ini(m_installFolder + QStringLiteral("tlx.ini"));
    // The folder is joined to the file name without a separator, so it must end with one:
    // "C:/tallix/" gives "C:/tallix/tlx.ini". Empty lines are taken out, and without any lines the
    // message is its heading alone.
    QStringList lines = ini.sectionLines(QStringLiteral("matrix contact"));
    lines.removeAll(QString());
    prompt().msgBox(QStringLiteral("For Sales information or support: ") + QStringLiteral("\r\n")
            + lines.join(QStringLiteral("\r\n")),
        Msg::OkOnly);
}

}  // namespace tallix::rirare
