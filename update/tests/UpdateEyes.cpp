// The updater's window through a live update from a local server: welcome, eight files listed,
// a download under way, a failed download offering "&Continue", and the end.

#include "platform/system/Wait.h"
#include "testing/PresenterEyes.h"
#include "update/forms/frmUPDATE.h"
#include "update/forms/vcUPDATECTL.h"
#include "update/tests/ReleaseFixture.h"
#include "update/tests/TlsServer.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using tallix::testing::eyes::Scene;
using namespace tallix::update;
namespace fx = tallix::update::testing;

namespace {

// The name must be the object name of a button in the form: findChild gives null for any other,
// and the pages use the result at once.
QPushButton *button(QWidget *form, const char *name)
{
    return form->findChild<QPushButton *>(QString::fromLatin1(name));
}

}  // namespace

// The pages share one form and carry a single update forward, so each starts from the state the
// one before it left and they only work in this order.
TALLIX_EYES_WINDOW("Update", "live-update", frmUPDATE, [](Scene &scene) -> QWidget * {
    auto *server = scene.make<fx::TlsServer>();
    auto *release = scene.make<fx::Release>();
    auto *home = scene.make<fx::InstallFolder>(scene.folder() + QStringLiteral("/"));
    if (!server->ok())
        return nullptr;
    home->setUp(*release, server->url(QStringLiteral("UpdateInfo.txt")), server->url(QStringLiteral("files/")));
    // Half a second in place of three, so that the page waiting for the stalled file to fail is
    // not held up for long.
    home->write(QStringLiteral("tlx.ini"), home->read(QStringLiteral("tlx.ini")).replace("TimeoutMs=3000", "TimeoutMs=500"));
    QList<fx::ReleaseFile> files;
    // Sizes run from 1500 to 10500 bytes; the tool added below makes the eighth file.
    for (int i = 1; i <= 7; ++i)
        files.append({QStringLiteral("PresenterNotes%1.txt").arg(i), QStringLiteral("XXX"), QByteArray(1500 * i, 'n')});
    files.append({QStringLiteral("sample_tool.exe"), QStringLiteral("1.1.0"), "tool"});
    const QByteArray text = release->manifest(files, 1);
    server->serve(QStringLiteral("UpdateInfo.txt"), text);
    server->serve(QStringLiteral("UpdateInfo.txt.sig"), release->sign(text));
    // A path holds one answer, so the route set after this loop takes the place of the first
    // file's.
    for (const fx::ReleaseFile &f : files)
        server->serve(QStringLiteral("files/") + f.fileName, f.bytes);
    // The first file stalls: its page shows a download under way, then its failure.
    server->route(QStringLiteral("files/") + files[0].fileName, fx::Route{200, files[0].bytes, {}, true});

    auto *form = scene.make<frmUPDATE>(home->path(), QString(), [](int) {}, server->clientTls());
    // The answer is fixed so that a presentation open on the machine cannot change the pages.
    form->wizard()->setPowerPointTest([] { return false; });
    form->Form_Load();
    scene.addPage(QStringLiteral("files listed"), [form] {
        button(form, "cmdNEXT")->click();
        // The button comes back once the information has been read; before that there are no files
        // to list.
        tallix::waitUntil([form] { return button(form, "cmdNEXT")->isEnabled(); }, 20000);
        form->findChild<QCheckBox *>(QStringLiteral("chk_ShowFilesToUpdate"))->click();
    });
    scene.addPage(QStringLiteral("downloading"), [form, server] {
        button(form, "cmdNEXT")->click();
        // The information, its signature and the first file make three requests, so the third one
        // means that the download has begun.
        tallix::waitUntil([server] { return server->requested().size() >= 3; }, 20000);
    });
    scene.addPage(QStringLiteral("download failed"), [form] {
        tallix::waitUntil([form] { return button(form, "cmdNEXT")->isEnabled(); }, 20000);
    });
    scene.addPage(QStringLiteral("finished"), [form] {
        // Goes on past the failed file; the wait then lasts until the cancel button has turned
        // into "Finish".
        button(form, "cmdNEXT")->click();
        tallix::waitUntil([form] { return button(form, "cmdCANCEL")->text() == QLatin1String("Finish"); }, 20000);
    });
    return form;
});
