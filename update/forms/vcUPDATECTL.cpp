/*
 * Runs the three pages of the update wizard as a chain of events around one step counter.
 * cmdNEXT_Click moves the step on and starts a download or an extraction, whose end comes back
 * through downloadFinished or extractionEnded to FileRetrieved. For the update information,
 * FileRetrieved parses it, decides what needs an update and waits for the user; for a program file
 * it calls cmdNEXT_Click again, so step 2 repeats until no entry is left and UpdateFiles installs.
 * The state is shared with the host, which is asked through signals to show, close or quit.
 */
#include "update/forms/vcUPDATECTL.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "platform/desk/Desk.h"
#include "update/ArchiveExtract.h"
#include "update/Downloader.h"
#include "update/UpdateInfo.h"
#include "update/UpdateInstall.h"
#include "update/UpdateStartup.h"
#include "update/VersionCompare.h"

#include <QCheckBox>
#include <QDate>
#include <QDebug>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace tallix::update {

namespace {

// Both welcome texts continue this sentence with "of tallix by", hence the space at its end.
const QString kWelcomeStart = QStringLiteral(
    "Welcome to the tallixUpdater.  This wizard will guide you through checking for new updates ");
// For a local update FileRetrieved replaces "download" by "extract" in this text, so the word has
// to stay in lower case.
const QString kYesText = QStringLiteral(
    "New updates for tallix are available, click next to download these updates or click Cancel to exit.");
// cmdNEXT_Click puts the file name for $n and the AutoUpdate folder for $f, and swaps
// "Downloading" for "Extracting" in a local update.
const QString kUpdateTemplate = QStringLiteral("Downloading update for:\n\n   $n\n\nto\n\n   $f");
// The caption also marks the finished state: cmdCANCEL_Click and ErrorMessage compare the button's
// text with it.
const QString kFinishCaption = QStringLiteral("Finish");
const QString kMustCloseTitle = QStringLiteral("tallixUpdate");

// A twip is 1/1440 inch, so at 96 dots per inch 15 of them make a pixel. The division rounds down:
// 1300 twips give 86 pixels.
int pixelsOfTwips(int twips)
{
    return twips / 15;
}

QLabel *wrappedLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

// The state is still unprepared here, since the host fills in folders and settings after
// construction. Nothing in the constructor may therefore depend on them.
vcUPDATECTL::vcUPDATECTL(UpdaterState &state, std::optional<QSslConfiguration> tls, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_downloader(new Downloader(this, std::move(tls)))
    , m_powerPointOpen([] { return desk::findWindowLike(QStringLiteral("*PowerPoint*")).has_value(); })
{
    setObjectName(QStringLiteral("vcUPDATECTL"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignTop);
    top->addWidget(Image1);
    // The pages share one place, sized for the largest of them.
    m_pages = new QStackedWidget(this);
    top->addWidget(m_pages, 1);
    layout->addLayout(top, 1);
    const QStringList captions{QStringLiteral("Step 1 of 3"), QStringLiteral("Step 2 of 3"), QStringLiteral("Step 3 of 3")};
    for (int i = 0; i < 3; ++i) {
        fraFRAME[i] = new QGroupBox(captions[i], this);
        fraFRAME[i]->setObjectName(QStringLiteral("fraFRAME_%1").arg(i));
        fraFRAME[i]->setMinimumWidth(420);
        m_pages->addWidget(fraFRAME[i]);
    }
    auto *page0 = new QVBoxLayout(fraFRAME[0]);
    lblSTEP1 = wrappedLabel(QStringLiteral("lblSTEP1"), QString(), fraFRAME[0]);
    page0->addWidget(lblSTEP1);
    page0->addStretch();

    auto *page1 = new QVBoxLayout(fraFRAME[1]);
    lblSTEP2 = wrappedLabel(QStringLiteral("lblSTEP2"),
        QStringLiteral("Connecting to host site and retrieving version information..."), fraFRAME[1]);
    lblPROGRESS = wrappedLabel(QStringLiteral("lblPROGRESS"), QString(), fraFRAME[1]);
    lblYES = wrappedLabel(QStringLiteral("lblYES"), kYesText, fraFRAME[1]);
    lblNO = wrappedLabel(QStringLiteral("lblNO"), QStringLiteral("No update is required.  Click cancel to exit."), fraFRAME[1]);
    chk_ShowFilesToUpdate = new QCheckBox(QStringLiteral("Show Files to Update"), fraFRAME[1]);
    chk_ShowFilesToUpdate->setObjectName(QStringLiteral("chk_ShowFilesToUpdate"));
    grdFilesToUpdate = new QTableWidget(fraFRAME[1]);
    grdFilesToUpdate->setObjectName(QStringLiteral("grdFilesToUpdate"));
    grdFilesToUpdate->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFilesToUpdate->verticalHeader()->hide();
    grdFilesToUpdate->setMinimumHeight(160);
    for (QWidget *w : std::initializer_list<QWidget *>{lblSTEP2, lblPROGRESS, lblYES, lblNO, chk_ShowFilesToUpdate, grdFilesToUpdate})
        page1->addWidget(w);
    page1->addStretch();
    // The page keeps the room of what it shows later, so that showing it moves nothing.
    for (QWidget *w : std::initializer_list<QWidget *>{lblYES, lblNO, chk_ShowFilesToUpdate, grdFilesToUpdate}) {
        QSizePolicy keepRoom = w->sizePolicy();
        keepRoom.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keepRoom);
    }
    lblYES->hide();
    lblNO->hide();
    chk_ShowFilesToUpdate->hide();
    grdFilesToUpdate->hide();

    auto *page2 = new QVBoxLayout(fraFRAME[2]);
    lblUPDATE = wrappedLabel(QStringLiteral("lblUPDATE"), QStringLiteral("Downloading update for: $n to $f"), fraFRAME[2]);
    prg_Downloaded = new QProgressBar(fraFRAME[2]);
    prg_Downloaded->setObjectName(QStringLiteral("prg_Downloaded"));
    prg_Downloaded->setValue(0);
    lblPROGRESSUPDATE = wrappedLabel(QStringLiteral("lblPROGRESSUPDATE"), QString(), fraFRAME[2]);
    page2->addWidget(lblUPDATE);
    page2->addWidget(prg_Downloaded);
    page2->addWidget(lblPROGRESSUPDATE);
    page2->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdNEXT = new QPushButton(QStringLiteral("&Next >>"), this);
    cmdNEXT->setObjectName(QStringLiteral("cmdNEXT"));
    cmdCANCEL = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCANCEL->setObjectName(QStringLiteral("cmdCANCEL"));
    buttons->addWidget(cmdNEXT);
    buttons->addWidget(cmdCANCEL);
    layout->addLayout(buttons);
    connect(cmdNEXT, &QPushButton::clicked, this, &vcUPDATECTL::cmdNEXT_Click);
    connect(cmdCANCEL, &QPushButton::clicked, this, &vcUPDATECTL::cmdCANCEL_Click);
    // Connected to clicked, which a press by the user emits but a setChecked call in code does
    // not.
    connect(chk_ShowFilesToUpdate, &QCheckBox::clicked, this, &vcUPDATECTL::chk_ShowFilesToUpdate_Click);
    connect(m_downloader, &Downloader::progress, this,
        [this](const QString &path, qint64 received, qint64 total) { ShowDownloadProgress(received, total, path); });
    connect(m_downloader, &Downloader::finished, this, &vcUPDATECTL::downloadFinished);

    // Initialisation.
    m_wizardStep = 0;
    lblSTEP1->setText(kWelcomeStart
        + QStringLiteral("of tallix by connecting to the internet and comparing version information.\n\n"
                         "This is done without sending any information to the tallix website.\n\n"
                         "Click Next to continue with the Live Update process."));
    showPage();
}

vcUPDATECTL::~vcUPDATECTL()
{
    abortDownload();
}

// Built on each call, because the folder is not known at construction. The path also serves as a
// key: BeginDownload, downloadFinished, ShowDownloadProgress and FileRetrieved compare with it to
// tell the update information from a program file.
QString vcUPDATECTL::infoPath() const
{
    return m_state.AutoUpdateFolder + QLatin1String(kUpdateInfoName);
}

QString vcUPDATECTL::signaturePath() const
{
    return m_state.AutoUpdateFolder + QLatin1String(kUpdateInfoSignatureName);
}

QString vcUPDATECTL::manualArchive() const
{
    return findFileNoCase(m_state.BaseFolder, QLatin1String(kManualUpdateName));
}

bool vcUPDATECTL::autoMode() const
{
    return m_state.CommandLine == QLatin1String("AUTO");
}

void vcUPDATECTL::ManualWelcome()
{
    lblSTEP1->setText(kWelcomeStart
        + QStringLiteral("of tallix by comparing version information using the following update file:\n\n")
        + m_state.BaseFolder + QLatin1String(kManualUpdateName)
        + QStringLiteral("\n\nClick Next to continue with the Local Update process."));
}

// Does what a click on Next on the first page does: the step goes from 0 to 1 and the update
// information is fetched or extracted. The rest follows from the events that this sets off.
void vcUPDATECTL::Auto()
{
    cmdNEXT_Click();
}

void vcUPDATECTL::abortDownload()
{
    if (m_downloader)
        m_downloader->abort();
}

bool vcUPDATECTL::downloading() const
{
    return m_downloader->busy();
}

void vcUPDATECTL::showPage()
{
    m_pages->setCurrentIndex(m_wizardStep);
}

// The date is 30 days ahead in day/month/year order: a run on 1 March writes 31/03 and the year. A
// failure is only logged, because the update itself does not depend on the schedule.
void vcUPDATECTL::writeSchedule()
{
    const QString date = QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy"));
    const FileResult r = writeWholeFile(
        m_state.AutoUpdateFolder + QLatin1String(kScheduleName), QStringLiteral("Next Update Check Scheduled For ") + date);
    if (!r)
        qWarning().noquote() << "Update: the schedule could not be written:" << r.error;
}

// Gives true only when the user agreed and the window was then seen to be gone. After the first OK
// the user gets one more chance: the second message waits while PowerPoint is closed, and the
// check is made again once it is answered.
bool vcUPDATECTL::askPowerPointClosed()
{
    const MsgResult answer = prompt().msgBox(
        QStringLiteral("Microsoft PowerPoint must be closed before attempting to update tallix\n\n"
                       "Save your work and close PowerPoint before continuing"),
        Msg::OkCancel | Msg::Information, kMustCloseTitle);
    if (answer != MsgResult::Ok) {
        prompt().msgBox(QStringLiteral("Exiting tallixUpdate"), Msg::Exclamation, kMustCloseTitle);
        return false;
    }
    if (m_powerPointOpen()) {
        prompt().msgBox(QStringLiteral("Microsoft PowerPoint is still open and must be closed before continuing\n\n"
                                       "Close PowerPoint then click OK"),
            Msg::Exclamation, kMustCloseTitle);
        if (m_powerPointOpen()) {
            prompt().msgBox(QStringLiteral("Microsoft PowerPoint is still open - Exiting tallixUpdate"), Msg::Critical,
                kMustCloseTitle);
            return false;
        }
    }
    return true;
}

// Called by the button, by Auto, by FileRetrieved after a program file and by BeginDownload when a
// file cannot be started. The first call gets the update information. Later ones each start the
// next file or, when none is left, install everything, so this method is the body of a loop that
// runs through the event queue.
void vcUPDATECTL::cmdNEXT_Click()
{
    // The focus leaves Next before the button is disabled, so that Qt does not choose where it
    // goes.
    cmdCANCEL->setFocus();
    cmdNEXT->setEnabled(false);
    // The step stops at 2, where repeated calls work through the entries.
    m_wizardStep = qMin(m_wizardStep + 1, 2);
    showPage();
    if (m_wizardStep == 1) {
        if (m_state.LocalUpdate) {
            lblSTEP2->setText(QStringLiteral("Extracting version information from:\n  ") + m_state.BaseFolder
                + QLatin1String(kManualUpdateName));
            // Set before the call: ExtractFromArchive takes out the signature too when it is 1,
            // and extractionEnded uses it to tell the update information (1) from a program file
            // (2).
            m_state.ExtractPurpose = 1;
            ExtractFromArchive(manualArchive(), QLatin1String(kUpdateInfoName), m_state.AutoUpdateFolder);
        } else if (!m_configFileURL.isEmpty()) {
            BeginDownload(m_configFileURL, infoPath());
        } else {
            prompt().msgBox(QStringLiteral("A configuration download URL was not provided.  Live Update cannot continue."),
                Msg::Critical, QStringLiteral("Error"));
            --m_wizardStep;
            // A hidden automatic run could only wait for ever for a Cancel no one can press.
            if (autoMode())
                emit endProgram();
        }
        return;
    }
    if (m_state.CommandLine.toUpper() == QLatin1String("AUTO"))
        writeSchedule();
    // The window is looked for only when a file on the list requires it, and the user is asked
    // only when it is open. As calls in step 2 pass here, PowerPoint being opened again between
    // two files is noticed as well. On refusal closeHost ends the run before UpdateFiles is
    // reached.
    if (m_state.PowerPointMustClose && m_powerPointOpen() && !askPowerPointClosed()) {
        emit closeHost();
        return;
    }
    // The search goes on from m_nextEntry, so an entry is tried once. With updates at 1 and 4, the
    // first pass takes 1 and stores 2, the second takes 4 and stores 5, and the third finds
    // nothing, leaves -1 and goes on to the install.
    int found = -1;
    for (int i = m_nextEntry; i < m_state.UpdateEntries.size(); ++i) {
        if (m_state.UpdateEntries[i].NeedsUpdate) {
            found = i;
            break;
        }
    }
    if (found >= 0) {
        const UpdateEntry &e = m_state.UpdateEntries[found];
        QString text = QString(kUpdateTemplate)
                           .replace(QLatin1String("$n"), e.FileName)
                           .replace(QLatin1String("$f"), m_state.AutoUpdateFolder);
        if (m_state.LocalUpdate)
            text.replace(QLatin1String("Downloading"), QLatin1String("Extracting"));
        lblUPDATE->setText(text);
        // Moved on before the transfer starts: a failing BeginDownload calls this method again at
        // once and would otherwise pick the same entry without end.
        m_nextEntry = found + 1;
        if (m_state.LocalUpdate) {
            m_state.ExtractPurpose = 2;
            ExtractFromArchive(manualArchive(), e.FileName, m_state.AutoUpdateFolder, localName(e.FileName));
        } else {
            // The address uses RemoteName, while the file is stored under a name made from
            // FileName, as in the local case.
            BeginDownload(m_state.settings.FileBaseAddress + e.RemoteName, m_state.AutoUpdateFolder + localName(e.FileName));
        }
        return;
    }
    // Keeps the install from running twice when another call arrives after the last file.
    if (m_downloadsFinished)
        return;
    prg_Downloaded->hide();
    // Set before UpdateFiles, so a call that arrives while the install is at work already returns
    // at the check above.
    m_downloadsFinished = true;
    lblPROGRESSUPDATE->clear();
    InstallHooks hooks;
    hooks.reportError = [](const QString &fileName, int number, const QString &description) {
        prompt().msgBox(fileName + QStringLiteral("\n\nError: ") + QString::number(number) + QStringLiteral(" - ") + description,
            Msg::Critical, QStringLiteral("tallix Update Error"));
    };
    hooks.extractEvents.memberStart = [this](const QString &member, const QString &archive) {
        lblPROGRESSUPDATE->setText(QStringLiteral("Extracting ") + member + QStringLiteral(" from ") + archive);
        prg_Downloaded->show();
        // Unpacking reports percent, while a download sets the maximum to its byte count, so the
        // range has to be set anew.
        prg_Downloaded->setMaximum(100);
        prg_Downloaded->setValue(0);
    };
    hooks.extractEvents.memberProgress = [this](const QString &, double percent) { prg_Downloaded->setValue(int(percent)); };
    UpdateFiles(m_state, hooks);
    // Unpacking during the install showed the bar again; the end has none.
    prg_Downloaded->hide();
    lblPROGRESSUPDATE->clear();
    // From here the button only leaves the wizard; the new caption makes cmdCANCEL_Click give the
    // reload reminder where it is needed.
    cmdCANCEL->setText(kFinishCaption);
    cmdCANCEL->setFocus();
    lblUPDATE->setText(QStringLiteral("Update Completed\n\nClick Finish to exit"));
    lblPROGRESS->clear();
}

void vcUPDATECTL::cmdCANCEL_Click()
{
    if (cmdCANCEL->text() == kFinishCaption && m_state.PowerPointReloadNeeded)
        prompt().msgBox(QStringLiteral("Please close the Update tool and then load PowerPoint to complete the update process"),
            Msg::Information, QStringLiteral("tallix Update"));
    // The transfer is stopped before CloseRequest, because the host answers that signal by
    // deleting files in the AutoUpdate folder that a download may be writing.
    abortDownload();
    emit CloseRequest();
}

void vcUPDATECTL::chk_ShowFilesToUpdate_Click()
{
    grdFilesToUpdate->setVisible(chk_ShowFilesToUpdate->isChecked());
}

// Needs the flags from decideNeedsUpdate. It has to run even if the user never opens the list:
// filesToUpdate also sets PowerPointMustClose, and FileRetrieved reads the number of updates from
// the grid's rows.
void vcUPDATECTL::fillFileList()
{
    const QList<FileRow> rows = filesToUpdate(m_state);
    // clear() removes the header texts along with the cells, so the headers are set again after
    // it.
    grdFilesToUpdate->clear();
    grdFilesToUpdate->setColumnCount(3);
    grdFilesToUpdate->setHorizontalHeaderLabels({QStringLiteral("File"), QStringLiteral("Your Version"), QStringLiteral("Web Version")});
    grdFilesToUpdate->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList texts{rows[r].file, rows[r].yourVersion, rows[r].webVersion};
        for (int c = 0; c < 3; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            if (c > 0)
                item->setTextAlignment(Qt::AlignCenter);
            // The table takes ownership of the item and deletes it when it is cleared or
            // destroyed.
            grdFilesToUpdate->setItem(r, c, item);
        }
    }
    // Header row included, as the grid counts its rows.
    m_fileColumnTwips = rows.size() + 1 > 7 ? 2620 : 2870;
    QHeaderView *header = grdFilesToUpdate->horizontalHeader();
    // These are least widths. Six files make 7 rows with the header and give 2870 twips, or 191
    // pixels; seven files make 8 rows and give 2620 twips, or 174 pixels. A header that needs more
    // room gets it.
    const int widths[3] = {m_fileColumnTwips, 1300, 1300};
    for (int c = 0; c < 3; ++c)
        grdFilesToUpdate->setColumnWidth(c, qMax(pixelsOfTwips(widths[c]), header->sectionSizeHint(c)));
    // Fitting to the contents can make the column narrower than its least width, so the next line
    // applies that width again.
    grdFilesToUpdate->resizeColumnToContents(0);
    grdFilesToUpdate->setColumnWidth(0, qMax(grdFilesToUpdate->columnWidth(0), pixelsOfTwips(m_fileColumnTwips)));
}

// Both sources end here. Any path other than infoPath() stands for a program file, also the empty
// one that extractionEnded passes; the size shown comes from m_lastDownloadSize instead of the
// argument. For the update information the order matters: it must be parsed and accepted before
// the versions are compared and Next is enabled.
void vcUPDATECTL::FileRetrieved(qint64 size, const QString &path)
{
    Q_UNUSED(size);
    if (path != infoPath()) {
        lblPROGRESSUPDATE->setText(completionText(m_lastDownloadSize));
        if (m_state.LocalUpdate)
            lblPROGRESSUPDATE->setText(QStringLiteral("Extraction complete."));
        // Goes straight on to the next file or to the install, without waiting for the user.
        cmdNEXT_Click();
        return;
    }
    const ParseOutcome parsed = ParseUpdateInfo(m_state);
    if (parsed.coreUpdate) {
        prompt().msgBox(QStringLiteral("There is a core update available which requires a full installation\n\n"
                                       "Please download the installer from ")
                + m_state.settings.DownloadsPage,
            Msg::Information, QStringLiteral("Core Update Required"));
        emit closeHost();
        return;
    }
    if (!parsed.verified || !parsed.error.isEmpty()) {
        // An archive refused whole delivers no information: its own reason is the one to give.
        const bool unpacked = !(m_state.LocalUpdate && !m_extractError.isEmpty());
        const QString reason = unpacked ? parsed.error : m_extractError;
        qWarning().noquote() << "Update: nothing installed:" << reason;
        // The window is still hidden at this stage of an automatic run, so a text on the page
        // would not be seen and the program would wait for ever.
        if (autoMode()) {
            emit endProgram();
            return;
        }
        lblPROGRESS->setText(unpacked ? QStringLiteral("The update information was refused: %1.  Nothing will be installed.")
                                            .arg(reason)
                                      : QStringLiteral("The update file was refused: %1.  Nothing will be installed.")
                                            .arg(reason));
        // With Next off the user cannot reach step 2, and so nothing from refused information gets
        // to UpdateFiles.
        cmdNEXT->setEnabled(false);
        cmdCANCEL->setFocus();
        return;
    }
    // Lines past the most the updater takes are not updated: the user is told (an unseen
    // automatic run only logs it).
    QString passedOver;
    if (parsed.entriesPassedOver > 0) {
        passedOver = QStringLiteral("The update information lists %1 more files than the %2 that are taken: "
                                    "those files are not updated.")
                         .arg(parsed.entriesPassedOver)
                         .arg(kMaxEntries);
        qWarning().noquote() << "Update:" << passedOver;
    }
    // Kept as a function because the message comes at different moments: before the result when
    // there is no update, but after showHost when an automatic run has brought up its window.
    const auto tellPassedOver = [&passedOver] {
        if (!passedOver.isEmpty())
            prompt().msgBox(passedOver, Msg::Exclamation, QStringLiteral("tallix Update"));
    };
    // The flags have to be decided first, since the list is built from them.
    decideNeedsUpdate(m_state);
    fillFileList();
    // The header is counted, so 1 means no update, 2 exactly one and 3 or more several. This is
    // why the tests below are for less than 2 and less than 3.
    const int gridRows = grdFilesToUpdate->rowCount() + 1;
    if (gridRows < 2) {
        if (!autoMode())
            tellPassedOver();
        lblNO->show();
        cmdCANCEL->setFocus();
        cmdNEXT->setEnabled(false);
        // While this archive exists, prepareUpdater chooses a local update at start-up. It holds
        // nothing that is needed, so it is removed.
        if (m_state.LocalUpdate)
            QFile::remove(manualArchive());
        // No one can press Cancel in the hidden window, so the run does it itself; the host then
        // cleans up and quits.
        if (autoMode())
            cmdCANCEL_Click();
        return;
    }
    // From here on an automatic run is visible and waits for Next like any other.
    if (autoMode()) {
        fraFRAME[1]->setTitle(QStringLiteral("tallix Auto Update"));
        fraFRAME[2]->setTitle(QStringLiteral("tallix Auto Update"));
        prompt().msgBox(QStringLiteral("New updates for tallix are available"), Msg::Information, QStringLiteral("tallix Auto Update"));
        emit showHost();
    }
    tellPassedOver();
    // The text for a single file is set before the change for local updates below, so that
    // "download" becomes "extract" in either wording.
    if (gridRows < 3)
        lblYES->setText(QStringLiteral("A new update is available, click next to download the update or click Cancel to exit."));
    if (m_state.LocalUpdate)
        lblYES->setText(lblYES->text().replace(QLatin1String("download"), QLatin1String("extract")));
    lblSTEP2->hide();
    lblYES->show();
    lblPROGRESS->hide();
    chk_ShowFilesToUpdate->show();
    // cmdNEXT_Click turned the button off; it comes back only now that the information is accepted
    // and there is something to fetch.
    cmdNEXT->setEnabled(true);
    cmdNEXT->setFocus();
    // The notes come last, when the page behind them is already complete. The blank entry that
    // prepareUpdater puts in the list is passed over.
    for (const QString &note : std::as_const(m_state.UpdateNotes)) {
        if (!note.isEmpty())
            prompt().msgBox(note, Msg::Information, QStringLiteral("tallix Live Update"));
    }
}

// The target path chooses the size cap: the update information and its signature get maxInfoBytes,
// one MiB by default, and program files get maxFileBytes. An empty error means that the transfer
// has started and that downloadFinished goes on from there.
void vcUPDATECTL::BeginDownload(const QString &url, const QString &localPath)
{
    const qint64 cap = localPath == infoPath() || localPath == signaturePath() ? m_state.settings.maxInfoBytes
                                                                                : m_state.settings.maxFileBytes;
    const QString error = m_downloader->begin(QUrl(url), localPath, cap, m_state.settings.timeoutMs);
    if (error.isEmpty())
        return;
    prompt().msgBox(QStringLiteral("5: Error in call to BeginDownload().\n\nError Description: ") + error, Msg::Critical,
        QStringLiteral("Warning"));
    // A file that cannot be started is passed over. The nested calls come to an end because
    // m_nextEntry has already moved past it.
    if (m_wizardStep == 2)
        cmdNEXT_Click();
}

// Joins the downloads into a chain: the update information, then its signature, then
// FileRetrieved, and after that one program file at a time.
void vcUPDATECTL::downloadFinished(const QString &localPath, qint64 total, bool written, const QString &error)
{
    // A total of 0 is taken as a failure whatever the value of written. At step 1 this stops the
    // chain, so a signature that does not arrive keeps the information from being parsed.
    if (total == 0) {
        qWarning().noquote() << "Update: download failed:" << error;
        ErrorMessage();
        return;
    }
    if (!written)
        qWarning().noquote() << "Update: the download could not be stored:" << error;
    // The signature travels beside the update information, at its address with ".sig" added.
    if (localPath == infoPath()) {
        // FileRetrieved is not called yet: it parses the information, and the signature has to be
        // in the folder by then.
        BeginDownload(m_configFileURL + QStringLiteral(".sig"), signaturePath());
        return;
    }
    if (localPath == signaturePath()) {
        // Reported under the path of the information, not of the signature, so that FileRetrieved
        // parses it instead of treating it as a program file.
        FileRetrieved(total, infoPath());
        return;
    }
    m_lastDownloadSize = total;
    FileRetrieved(total, localPath);
}

void vcUPDATECTL::ShowDownloadProgress(qint64 received, qint64 total, const QString &path)
{
    // Without a known total neither the bar nor the "of" texts can be worked out, so the display
    // stays as it is.
    if (total <= 0)
        return;
    if (path == infoPath() || path == signaturePath()) {
        lblPROGRESS->setText(QStringLiteral("%1 bytes of %2 bytes of configuration retrieved.").arg(received).arg(total));
        return;
    }
    // The bar counts in int. A total of 3000000000 bytes is cut to 2147483647, and the received
    // count is cut in the same way below, so the bar is full a little early but never overflows.
    const int maximum = int(qMin<qint64>(total, INT_MAX));
    // A changed maximum marks a new file. Testing for it keeps the bar from falling back to 0 at
    // each report of the same file.
    if (prg_Downloaded->maximum() != maximum) {
        prg_Downloaded->setValue(0);
        prg_Downloaded->setMaximum(maximum);
        prg_Downloaded->show();
    }
    prg_Downloaded->setValue(int(qMin<qint64>(received, INT_MAX)));
    lblPROGRESSUPDATE->setText(progressText(received, total));
    m_lastDownloadSize = total;
}

// At step 2 the loss of one file does not end the run: Next turns into Continue, and as
// m_nextEntry is already past the failed entry, a click takes the following one. At step 1 there
// is no list to continue with, so Next stays off.
void vcUPDATECTL::ErrorMessage()
{
    if (m_wizardStep != 1) {
        lblPROGRESSUPDATE->setText(
            QStringLiteral("Error connecting to host.\nUnable to complete Live Update for the above file."));
        if (cmdCANCEL->text() != kFinishCaption) {
            cmdNEXT->setText(QStringLiteral("&Continue"));
            cmdNEXT->setEnabled(true);
            cmdNEXT->setFocus();
        }
        return;
    }
    // The hidden window could show neither the text nor a button, so an automatic run ends here.
    if (autoMode()) {
        emit endProgram();
        return;
    }
    lblPROGRESS->setText(QStringLiteral("Error connecting to host.  Unable to complete Live Update."));
}

void vcUPDATECTL::ExtractFromArchive(
    const QString &archive, const QString &pattern, const QString &destination, const QString &asName)
{
    // Cleared first, so that FileRetrieved does not give the reason of an earlier extraction for
    // this one.
    m_extractError.clear();
    if (!fileExists(archive))
        return;
    // The signature is taken out before the information, so both are in the folder when
    // extractionEnded leads to the parsing.
    if (m_state.ExtractPurpose == 1)
        extractArchive(archive, QLatin1String(kUpdateInfoSignatureName), destination);
    ExtractEvents events;
    events.memberStart = [this](const QString &, const QString &) {
        prg_Downloaded->show();
        prg_Downloaded->setMaximum(100);
        prg_Downloaded->setValue(0);
    };
    events.memberProgress = [this](const QString &, double percent) { prg_Downloaded->setValue(int(percent)); };
    const ExtractResult r = extractArchive(archive, pattern, destination, events, asName);
    // A failure does not stop the chain. The end is still reported, and for the update information
    // FileRetrieved then shows the reason kept here.
    if (!r.ok) {
        qWarning().noquote() << "Update:" << r.error;
        m_extractError = r.error;
    }
    // The end arrives as an event of its own, so that the next extraction does not nest in this one.
    QTimer::singleShot(0, this, &vcUPDATECTL::extractionEnded);
}

// The 100 only fills the size argument, which FileRetrieved does not use. The empty path differs
// from infoPath(), so it leads to the branch for program files and on to the next entry.
void vcUPDATECTL::extractionEnded()
{
    lblPROGRESSUPDATE->clear();
    if (m_state.ExtractPurpose == 1)
        FileRetrieved(100, infoPath());
    else if (m_state.ExtractPurpose == 2)
        FileRetrieved(100, QString());
}

}  // namespace tallix::update
