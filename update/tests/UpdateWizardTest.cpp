/*
 * Drives the update wizard's form inside the test process, against an install folder and a local
 * TLS server that offers a signed release. A test usually changes the files, notes or routes, then
 * goes through publish(), open(), toList() and toFinish(), each leaving the state the next one
 * starts from. Answers to message boxes are queued before the step that raises them. The outcome
 * is read from the form's labels, the server's request list and the files on disk. The
 * controller's check then runs on the same folder to show whether a waiting updater is put in
 * place.
 */
#include "controller/AutoUpdateCheck.h"
#include "platform/system/Wait.h"
#include "testing/ScopedPrompt.h"
#include "update/forms/frmUPDATE.h"
#include "update/forms/vcUPDATECTL.h"
#include "update/tests/ReleaseFixture.h"
#include "update/tests/TlsServer.h"
#include "update/verify/FileVersions.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace tallix::update {
namespace {

using testing::InstallFolder;
using testing::Release;
using testing::ReleaseFile;
using testing::Route;
using testing::TlsServer;

// An install folder with a program, an archive's folder and the updater, and a server that
// offers a signed release of newer versions of them.
class Wizard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ok());
        // The server must be up first, as its addresses go into the install's settings. The
        // installed versions, 1.0.0 and 0.1.0, are older than the 1.1.0 and 9.0.0 offered below.
        home.setUp(release, server.url(QStringLiteral("UpdateInfo.txt")), server.url(QStringLiteral("files/")),
            QStringLiteral("sample_tool=1.0.0\r\nUpdate=0.1.0\r\n"));
        home.write(QStringLiteral("sample_tool"), "tool v1");
        home.write(QStringLiteral("Update"), "old updater");
        QFile::setPermissions(home.file(QStringLiteral("Update")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        home.write(QStringLiteral("Extras/a.txt"), "old a");
        // The archive is built on disk only to obtain its bytes. They are read into the release
        // list below, so the file can be removed only after that.
        const QString zip = home.file(QStringLiteral("made.zip"));
        ASSERT_TRUE(testing::writeZip(zip, {{QStringLiteral("a.txt"), "new a", {}}, {QStringLiteral("b.txt"), "new b", {}}}));
        // The order counts: the list page is checked by row, with sample_tool first. For
        // extras.zip, "r1" comes back in the download log as "extras.zip:r1", and "\Extras" is the
        // folder it is unpacked into.
        files = {ReleaseFile{QStringLiteral("sample_tool.exe"), QStringLiteral("1.1.0"), "tool v2"},
            ReleaseFile{QStringLiteral("extras.zip"), QStringLiteral("XXX"), home.read(QStringLiteral("made.zip")),
                QStringLiteral("TRUE"), QStringLiteral("r1"), QStringLiteral("\\Extras")},
            ReleaseFile{QStringLiteral("Update.exe"), QStringLiteral("9.0.0"), "new updater"}};
        QFile::remove(zip);
    }

    // The release on the server; a byte of one of its parts changed when asked.
    void publish(const QString &tamper = QString())
    {
        // Manifest and signature are both made from the untouched files, before anything is
        // altered. A change made afterwards therefore no longer agrees with what was signed or
        // listed.
        QByteArray text = release.manifest(files, 2, notes);
        QByteArray signature = release.sign(text);
        if (tamper == QLatin1String("manifest"))
            text.replace("9.0.0", "9.0.1");
        // Flips the lowest bit of the eleventh byte, so the signature keeps its length and is
        // wrong by a single bit.
        if (tamper == QLatin1String("signature"))
            signature[10] = char(signature[10] ^ 0x01);
        server.serve(QStringLiteral("UpdateInfo.txt"), text);
        server.serve(QStringLiteral("UpdateInfo.txt.sig"), signature);
        for (const ReleaseFile &f : std::as_const(files)) {
            QByteArray bytes = f.bytes;
            // Turns "new updater" into "New updater": the size stays the same, so only a check of
            // the content can tell the two apart.
            if (tamper == QLatin1String("file") && f.fileName == QLatin1String("Update.exe"))
                bytes[0] = 'N';
            server.serve(QStringLiteral("files/") + f.fileName, bytes);
        }
    }

    void open(const QString &commandLine = QString())
    {
        // The exit callback only stores the code, so the test process lives on after the wizard
        // ends. The PowerPoint test is set before Form_Load(), because an AUTO run starts its work
        // in there.
        form = std::make_unique<frmUPDATE>(home.path(), commandLine, [this](int code) { exitCode = code; }, server.clientTls());
        form->wizard()->setPowerPointTest([this] { return powerPointOpen; });
        form->Form_Load();
    }
    // T must be the widget's own class or a base of it. A name that isn't found records a failure
    // and gives null, which the callers use at once.
    template<class T> T *control(const char *name) const
    {
        T *w = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QPushButton *next() const { return control<QPushButton>("cmdNEXT"); }
    QPushButton *cancel() const { return control<QPushButton>("cmdCANCEL"); }
    QString text(const char *label) const { return control<QLabel>(label)->text(); }
    // True means only that the fetch has ended: with files to install, with nothing new, with an
    // error or with a refusal. Callers must check which one it was. The wait counts on the click
    // having disabled Next before it returns, or the first look would already end it.
    bool toList()
    {
        QTest::mouseClick(next(), Qt::LeftButton);
        return waitUntil(
            [this] {
                return next()->isEnabled() || control<QLabel>("lblNO")->isVisible()
                    || text("lblPROGRESS").contains(QStringLiteral("Error"))
                    || text("lblPROGRESS").contains(QStringLiteral("refused"));
            },
            20000);
    }
    // Cancel and Finish are the same button, and its text changes once the install is over.
    // Pressing Next also serves as Continue after a failed file.
    bool toFinish()
    {
        QTest::mouseClick(next(), Qt::LeftButton);
        return waitUntil([this] { return cancel()->text() == QLatin1String("Finish"); }, 20000);
    }
    // What the controller does with the waiting updater at its next start.
    controller::UpdateCheckResult controllerStart() const
    {
        // This is more than a look: when a valid updater waits, the call itself puts it in place
        // and records its version. Checks on the waiting file must come before it.
        return controller::CheckAutoUpdate(home.path(), false, QDate::currentDate());
    }
    void expectNothingInstalled()
    {
        EXPECT_EQ(home.read(QStringLiteral("sample_tool")), QByteArray("tool v1"));
        EXPECT_EQ(home.read(QStringLiteral("Extras/a.txt")), QByteArray("old a"));
        EXPECT_FALSE(home.exists(QStringLiteral("Extras/b.txt")));
        EXPECT_FALSE(home.exists(QStringLiteral("AutoUpdate/sample_tool")));
        // The controller runs before the last check, so an updater wrongly left waiting would show
        // up as a changed Update.
        const controller::UpdateCheckResult r = controllerStart();
        EXPECT_FALSE(r.newUpdaterInstalled);
        EXPECT_EQ(home.read(QStringLiteral("Update")), QByteArray("old updater"));
    }
    // Can be called once per install, since the controller's step in the middle removes the
    // waiting updater and moves its recorded version from 0.1.0 to 9.0.0.
    void expectInstalled()
    {
        EXPECT_EQ(home.read(QStringLiteral("sample_tool")), QByteArray("tool v2"));
        EXPECT_EQ(home.read(QStringLiteral("AutoUpdate/Backup/sample_tool")), QByteArray("tool v1"));
        EXPECT_EQ(home.read(QStringLiteral("Extras/a.txt")), QByteArray("new a"));
        EXPECT_EQ(home.read(QStringLiteral("Extras/b.txt")), QByteArray("new b"));
        EXPECT_EQ(home.read(QStringLiteral("AutoUpdate/Backup/extras.zip")), QByteArray());
        // The whole log is compared: it has one line for the archive and none for sample_tool or
        // Update.exe.
        EXPECT_EQ(home.read(QStringLiteral("AutoUpdate/tlx_download.log")), QByteArray("extras.zip:r1\r\n"));
        // The new updater waits for the controller, which checks it and swaps it in.
        EXPECT_EQ(home.read(QStringLiteral("Update")), QByteArray("old updater"));
        EXPECT_EQ(home.read(QStringLiteral("AutoUpdate/Update")), QByteArray("new updater"));
        // The version list names what is installed: the old updater until the swap.
        EXPECT_EQ(GetFileVersion(home.path(), home.file(QStringLiteral("Update"))), QStringLiteral("0.1.0"));
        EXPECT_EQ(GetFileVersion(home.path(), home.file(QStringLiteral("sample_tool"))), QStringLiteral("1.1.0"));
        const controller::UpdateCheckResult r = controllerStart();
        EXPECT_TRUE(r.newUpdaterInstalled) << r.waitingDetail.toStdString();
        EXPECT_EQ(home.read(QStringLiteral("Update")), QByteArray("new updater"));
        EXPECT_FALSE(home.exists(QStringLiteral("AutoUpdate/Update")));
        EXPECT_EQ(GetFileVersion(home.path(), home.file(QStringLiteral("Update"))), QStringLiteral("9.0.0"));
    }

    // Members are destroyed from the last to the first, so the form goes before the prompt, the
    // folder and the server it works with.
    TlsServer server;
    Release release;
    InstallFolder home;
    QList<ReleaseFile> files;
    QStringList notes;
    tallix::testing::ScopedPrompt prompt;
    std::unique_ptr<frmUPDATE> form;
    // Empty until the wizard asks to exit, which tells a run still going from one that ended with
    // code 0.
    std::optional<int> exitCode;
    // Read afresh at each call of the form's PowerPoint test, so a test may change it after open()
    // too.
    bool powerPointOpen = false;
};

TEST_F(Wizard, LiveUpdateInstallsTheSignedReleaseAndLeavesTheUpdaterForTheController)
{
    publish();
    open();
    ASSERT_TRUE(form->isVisible());
    EXPECT_TRUE(text("lblSTEP1").contains(QStringLiteral("Click Next to continue with the Live Update process.")));
    ASSERT_TRUE(toList());
    EXPECT_TRUE(control<QLabel>("lblYES")->isVisible()) << text("lblPROGRESS").toStdString();
    auto *grid = control<QTableWidget>("grdFilesToUpdate");
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("1.0.0"));
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("Update"));
    EXPECT_FALSE(grid->isVisible());
    control<QCheckBox>("chk_ShowFilesToUpdate")->click();
    EXPECT_TRUE(grid->isVisible());

    ASSERT_TRUE(toFinish());
    EXPECT_EQ(text("lblUPDATE"), QStringLiteral("Update Completed\n\nClick Finish to exit"));
    EXPECT_FALSE(next()->isEnabled());
    // The archive unpacked during the install brought the bar back; the end hides it.
    EXPECT_FALSE(control<QProgressBar>("prg_Downloaded")->isVisible());
    // Queued before the click because the box and the exit both happen while the click is being
    // handled; the exit code is checked straight after it.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Please close the Update tool*"));
    QTest::mouseClick(cancel(), Qt::LeftButton);
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(home.exists(QStringLiteral("AutoUpdate/extras.zip")));
    expectInstalled();
    EXPECT_EQ(server.requested().first(), QStringLiteral("/UpdateInfo.txt"));
}

TEST_F(Wizard, LocalUpdateFileInstallsTheSameRelease)
{
    const QByteArray info = release.manifest(files, 2);
    QList<testing::ZipMember> members{{QStringLiteral("UpdateInfo.txt"), info, {}},
        {QStringLiteral("UpdateInfo.txt.sig"), release.sign(info), {}}};
    for (const ReleaseFile &f : std::as_const(files))
        members.append({f.fileName, f.bytes, {}});
    // The file must be there before open(), as its presence makes the wizard offer a Local Update.
    // Nothing is published on the server, and the empty request list below shows that it was not
    // asked.
    ASSERT_TRUE(testing::writeZip(home.file(QStringLiteral("ManualUpdate.dat")), members));
    open();
    EXPECT_TRUE(text("lblSTEP1").contains(QStringLiteral("Click Next to continue with the Local Update process.")));
    ASSERT_TRUE(toList());
    EXPECT_TRUE(text("lblYES").contains(QStringLiteral("click next to extract these updates")));
    ASSERT_TRUE(toFinish());
    EXPECT_FALSE(home.exists(QStringLiteral("ManualUpdate.dat")));
    EXPECT_TRUE(server.requested().isEmpty());
    expectInstalled();
}

class TamperedRelease : public Wizard, public ::testing::WithParamInterface<const char *>
{ };

// An altered manifest or signature is refused at the fetch, before any file is listed. An altered
// file passes that stage, since the manifest is still properly signed, and is refused only once
// downloaded.
TEST_P(TamperedRelease, InstallsNothingAndTheControllerKeepsTheOldUpdater)
{
    const QString part = QString::fromLatin1(GetParam());
    publish(part);
    open();
    ASSERT_TRUE(toList());
    if (part == QLatin1String("file")) {
        // The other files are the publisher's; the changed updater is refused.
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Update.exe*does not match*"));
        ASSERT_TRUE(toFinish());
        EXPECT_FALSE(home.exists(QStringLiteral("AutoUpdate/Update")));
        EXPECT_FALSE(controllerStart().newUpdaterInstalled);
        EXPECT_EQ(home.read(QStringLiteral("Update")), QByteArray("old updater"));
        QTest::mouseClick(cancel(), Qt::LeftButton);
        return;
    }
    EXPECT_FALSE(next()->isEnabled());
    EXPECT_TRUE(text("lblPROGRESS").contains(QStringLiteral("not signed by the publisher"))) << text("lblPROGRESS").toStdString();
    // A refused release must not be recorded as accepted. The two requests counted next are for
    // UpdateInfo.txt and its signature.
    EXPECT_FALSE(home.exists(QStringLiteral("AutoUpdate/Release.txt")));
    EXPECT_EQ(server.requested().size(), 2);  // no file was fetched
    expectNothingInstalled();
}

// These are the words publish() compares with; any other would publish an unaltered release.
INSTANTIATE_TEST_SUITE_P(Parts, TamperedRelease, ::testing::Values("manifest", "signature", "file"));

// How many files are listed decides the list's wording and its first column's width.
class ListedFiles : public Wizard, public ::testing::WithParamInterface<int>
{ };

TEST_P(ListedFiles, ShapeTheListPage)
{
    const int count = GetParam();
    files.clear();
    for (int i = 0; i < count; ++i)
        files.append(ReleaseFile{QStringLiteral("file%1.txt").arg(i), QStringLiteral("XXX"), QByteArray::number(i)});
    publish();
    open();
    ASSERT_TRUE(toList());
    EXPECT_EQ(control<QTableWidget>("grdFilesToUpdate")->rowCount(), count);
    // Compares two truths: the singular wording must appear for one file and must not appear for
    // more.
    EXPECT_EQ(text("lblYES").startsWith(QStringLiteral("A new update is available")), count == 1);
    EXPECT_EQ(form->wizard()->fileColumnTwips(), count >= 7 ? 2620 : 2870);
}

// 1 covers the singular wording, while 6 and 7 lie on either side of the step from 2870 to 2620
// twips.
INSTANTIATE_TEST_SUITE_P(Counts, ListedFiles, ::testing::Values(1, 6, 7));

TEST_F(Wizard, FailedFileDownloadOffersContinue)
{
    publish();
    // Set after publish(), which would otherwise put the file's normal answer back on this path.
    server.route(QStringLiteral("files/sample_tool.exe"), Route{404, "gone"});
    open();
    ASSERT_TRUE(toList());
    QTest::mouseClick(next(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return next()->isEnabled(); }, 20000));
    EXPECT_EQ(next()->text(), QStringLiteral("&Continue"));
    EXPECT_EQ(text("lblPROGRESSUPDATE"), QStringLiteral("Error connecting to host.\nUnable to complete Live Update for the above file."));
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Please close the Update tool*"));
    // This click is on Continue: the failed file is passed over and the remaining ones are still
    // installed, as the two checks below show.
    ASSERT_TRUE(toFinish());
    EXPECT_EQ(home.read(QStringLiteral("sample_tool")), QByteArray("tool v1"));
    EXPECT_EQ(home.read(QStringLiteral("Extras/b.txt")), QByteArray("new b"));
    QTest::mouseClick(cancel(), Qt::LeftButton);
}

TEST_F(Wizard, ClosingTheWindowAbandonsTheDownload)
{
    publish();
    server.route(QStringLiteral("files/sample_tool.exe"), Route{200, QByteArray(100000, 't'), {}, true});
    open();
    ASSERT_TRUE(toList());
    QTest::mouseClick(next(), Qt::LeftButton);
    // The request reaching the server shows that the download has begun; closing earlier would
    // test nothing. downloading() then confirms that it has not ended yet.
    ASSERT_TRUE(waitUntil([this] { return server.requested().contains(QStringLiteral("/files/sample_tool.exe")); }, 20000));
    ASSERT_TRUE(form->wizard()->downloading());
    form->close();
    EXPECT_FALSE(form->wizard()->downloading());
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(home.exists(QStringLiteral("AutoUpdate/sample_tool")));
    EXPECT_EQ(home.read(QStringLiteral("sample_tool")), QByteArray("tool v1"));
}

TEST_F(Wizard, MissingAddressLeavesOnlyCancel)
{
    // Replaces the settings written by setUp() with a section that holds no addresses.
    home.write(QStringLiteral("tlx.ini"), "[UPDATE]\r\n");
    open();
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("A configuration download URL was not provided.*"));
    QTest::mouseClick(next(), Qt::LeftButton);
    EXPECT_EQ(form->wizard()->wizardStep(), 0);
    EXPECT_TRUE(control<QWidget>("fraFRAME_1")->isVisible());
    EXPECT_FALSE(next()->isEnabled());
}

TEST_F(Wizard, AutomaticRunWithoutAddressEnds)
{
    home.write(QStringLiteral("tlx.ini"), "[UPDATE]\r\n");
    // Queued before open(), because an AUTO run looks for the address during Form_Load(). It has
    // ended by the time open() returns, so no wait is needed here.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("A configuration download URL was not provided.*"));
    open(QStringLiteral("AUTO"));
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Wizard, AutomaticRunWithNothingNewEndsUnseenAndKeepsTheSchedule)
{
    // The same version as the installed 1.0.0, so the signed release holds nothing to offer.
    files = {ReleaseFile{QStringLiteral("sample_tool.exe"), QStringLiteral("1.0.0"), "tool v1"}};
    publish();
    // A date long past, so that any rescheduling would show as a changed file.
    home.write(QStringLiteral("AutoUpdate/AutoUpdate.dte"), "Next Update Check Scheduled For 01/01/2020");
    open(QStringLiteral("AUTO"));
    ASSERT_TRUE(waitUntil([this] { return exitCode.has_value(); }, 20000));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(home.read(QStringLiteral("AutoUpdate/AutoUpdate.dte")), QByteArray("Next Update Check Scheduled For 01/01/2020"));
}

TEST_F(Wizard, AutomaticRunShowsItselfAndReschedules)
{
    publish();
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("New updates for tallix are available"));
    open(QStringLiteral("AUTO"));
    ASSERT_TRUE(waitUntil([this] { return form->isVisible(); }, 20000));
    // There is no toList() here: the automatic run has already fetched the list, so the first
    // press of Next starts the install.
    ASSERT_TRUE(toFinish());
    // Thirty days on, day first: a run on 01/01/2020 would write 31/01/2020.
    EXPECT_EQ(home.read(QStringLiteral("AutoUpdate/AutoUpdate.dte")),
        (QStringLiteral("Next Update Check Scheduled For ") + QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy"))).toLatin1());
    expectInstalled();
}

TEST_F(Wizard, LowerCaseAutoRunsShownButReschedulesAndNotesShowOnce)
{
    // The parts between the ^^ marks are the kind, the text shown and a key. Text and key go into
    // the download log as "Read the new guide:guide1", by which the next run knows the note.
    notes = {QStringLiteral("MSG^^Read the new guide^^guide1")};
    publish();
    open(QStringLiteral("auto"));
    ASSERT_TRUE(form->isVisible());
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Read the new guide"));
    ASSERT_TRUE(toList());
    EXPECT_EQ(prompt.asked().last().title, QStringLiteral("tallix Live Update"));
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Please close the Update tool*"));
    ASSERT_TRUE(toFinish());
    EXPECT_TRUE(home.read(QStringLiteral("AutoUpdate/AutoUpdate.dte")).startsWith("Next Update Check Scheduled For "));
    QTest::mouseClick(cancel(), Qt::LeftButton);
    EXPECT_TRUE(home.read(QStringLiteral("AutoUpdate/tlx_download.log")).startsWith("Read the new guide:guide1\r\n"));

    // The next run knows the note; the same release is offered no file again.
    form.reset();
    open();
    ASSERT_TRUE(toList());
    // Nothing is offered even though the controller has not run, so the new updater still waits
    // and the version list still has Update at 0.1.0.
    EXPECT_TRUE(control<QLabel>("lblNO")->isVisible());
    QTest::mouseClick(cancel(), Qt::LeftButton);
}

TEST_F(Wizard, OpenPresentationMustCloseFirst)
{
    publish();
    powerPointOpen = true;
    open();
    ASSERT_TRUE(toList());
    // Both boxes come up during the one click, so both answers are queued beforehand in the order
    // they are asked.
    prompt.answerMsgBox(MsgResult::Cancel, QStringLiteral("Microsoft PowerPoint must be closed*"));
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Exiting tallixUpdate"));
    QTest::mouseClick(next(), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    // Only the update information was fetched; the refusal to close PowerPoint comes before any
    // file is downloaded.
    EXPECT_TRUE(server.requested().filter(QStringLiteral("/files/")).isEmpty());
    expectNothingInstalled();
}

}  // namespace
}  // namespace tallix::update
