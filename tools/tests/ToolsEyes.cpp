// The windows of the results tools: the merge window with its rename panel and folder chooser,
// the manual votes editor, the export's waiting window, and the print extension's window.

#include "common/Files.h"
#include "testing/PresenterEyes.h"
#include "tools/joinset/frm_browse.h"
#include "tools/joinset/frmCreate.h"
#include "tools/joinset/joinset.h"
#include "tools/joinset/tests/VoteFiles.h"
#include "tools/pagewright/PagewrightWindow.h"
#include "tools/sheetout/frm_sheetout.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

using tallix::testing::eyes::Scene;
namespace js = tallix::joinset;

namespace {

// Lays out two source folders, each with a votes.rec holding the same single record, and an empty
// folder for the presentation. Both files having the same name gives the merge window two inputs
// that differ only by folder.
js::MergeStart mergeStart(Scene &scene)
{
    const QString root = scene.folder();
    for (const char *day : {"Day1", "Day2"}) {
        QDir().mkpath(root + QStringLiteral("/data/") + QLatin1String(day));
        tallix::writeWholeBytes(root + QStringLiteral("/data/") + QLatin1String(day) + QStringLiteral("/votes.rec"),
            "\"Q1.tlx\",4,2,\"1;2;\",\"t\",\"d\"\r\n");
    }
    QDir().mkpath(root + QStringLiteral("/show"));
    js::MergeStart start;
    start.presentationFolder = root + QStringLiteral("/show/");
    start.presentationName = QStringLiteral("talk.ppt");
    start.installFolder = root + QStringLiteral("/install/");
    start.startFolder = root + QStringLiteral("/data/Day1");
    return start;
}

// Fills the merge window through its own handlers, one file from each day. The folder is set
// before the files are listed, and row 0 is made current before the double-click handler runs,
// because a direct call brings no selection with it.
js::joinset *mergeWithFiles(Scene &scene)
{
    auto *w = scene.make<js::joinset>(mergeStart(scene));
    for (const char *day : {"/data/Day1", "/data/Day2"}) {
        w->setSourceFolder(scene.folder() + QLatin1String(day));
        w->GetFilesInFolder();
        w->Lst_InputList()->setCurrentRow(0);
        w->Lst_InputList_DblClick();
    }
    // Calling the timer's handler a hundred times moves the info label on without waiting for real
    // time to pass.
    for (int i = 0; i < 100; ++i)
        w->tmrInfoLabel_Timer();
    return w;
}

}  // namespace

TALLIX_EYES_WINDOW("joinset", "merge", js::joinset, [](Scene &scene) -> QWidget * {
    auto *w = mergeWithFiles(scene);
    w->show();
    return w;
});

TALLIX_EYES_WINDOW("joinset", "merge-rename", js::joinset, [](Scene &scene) -> QWidget * {
    auto *w = mergeWithFiles(scene);
    w->show();
    // The row must be current before the handler is called, as in mergeWithFiles.
    w->lst_groupnames()->setCurrentRow(0);
    w->lst_groupnames_DblClick();
    // The message is put straight into the label, so the picture shows it without a duplicate name
    // having to be typed.
    w->lbl_newname()->setText(QStringLiteral("That name already appears in the list, try again."));
    return w;
});

TALLIX_EYES_WINDOW("joinset", "folder-chooser", js::frm_browse, [](Scene &scene) -> QWidget * {
    auto *w = mergeWithFiles(scene);
    w->show();
    w->cmd_browseinput_Click();
    // The chooser opened by the browse handler is the window to show here, not the merge window it
    // belongs to.
    return w->browser();
});

// Shows the manual votes editor with one question of each of three kinds: standard, series and
// rating. The vote files are written before the editor is made, and the command lines name those
// same files.
TALLIX_EYES_WINDOW("joinset", "manual-votes", js::frmCreate, [](Scene &scene) -> QWidget * {
    const QString folder = scene.folder() + QLatin1Char('/');
    using js::testing::Kind;
    js::testing::writeVote(folder + QStringLiteral("Question one.tlx"), Kind::Standard, 5, 1);
    js::testing::writeVote(folder + QStringLiteral("series.tlx"), Kind::Series, 3, 1, 3);
    js::testing::writeVote(folder + QStringLiteral("rating.tlx"), Kind::Rating, 10, 1, 2);
    // Each inner list holds one command line. The first has a blank in its unquoted file name and
    // a ",Display" after it, so the window also has to cope with that form.
    auto *w = scene.make<js::frmCreate>(folder,
        QList<QStringList>{{QStringLiteral("c:\\tallix\\vote.exe Question one.tlx,Display")},
            {QStringLiteral("c:\\tallix\\vote.exe series.tlx")}, {QStringLiteral("c:\\tallix\\vote.exe rating.tlx")}});
    w->show();
    w->Form_Load();
    return w;
});

TALLIX_EYES_WINDOW("sheetout", "waiting", tallix::sheetout::frm_sheetout, [](Scene &scene) -> QWidget * {
    auto *w = scene.make<tallix::sheetout::frm_sheetout>();
    // Five ticks are run by hand before the window is shown, so its state does not hang on how
    // long the scene takes.
    for (int i = 0; i < 5; ++i)
        w->Timer1_Timer();
    w->show();
    return w;
});

// Builds a capture folder with four pictures in three subfolders, then opens the print window on a
// choice made from them. The files hold one byte each, so they supply names and places but no
// image to draw.
TALLIX_EYES_WINDOW("pagewright", "report-pages", tallix::printextension::PagewrightWindow, [](Scene &scene) -> QWidget * {
    namespace pe = tallix::printextension;
    const QString capture = scene.folder() + QStringLiteral("/Plant risks workshop_cap/");
    for (const char *picture : {"rirare/rirare1.jpg", "rirare/rirare2.jpg", "average/average1.jpg", "scatter/scatter1.jpg"}) {
        QDir().mkpath(QFileInfo(capture + QLatin1String(picture)).absolutePath());
        tallix::writeWholeBytes(capture + QLatin1String(picture), "x");
    }
    // Blanks in both paths are written as "_-_", so "Plant risks workshop" is passed as
    // "Plant_-_risks_-_workshop". The second path plus "_cap/" is the capture folder made above.
    const pe::Arguments arguments = pe::parseArguments(
        {scene.folder().replace(QLatin1Char(' '), QStringLiteral("_-_")),
            QString(scene.folder() + QStringLiteral("/Plant risks workshop")).replace(QLatin1Char(' '), QStringLiteral("_-_"))});
    pe::ReportChoice choice = pe::defaultChoice(arguments.processName, pe::capturedPictures(arguments.captureFolder));
    // takeLast() removes the picture from included as it returns it, so it moves to rejected and
    // is not in both lists. It needs a non-empty list, so the pictures must exist before the
    // choice is made.
    choice.rejected << choice.included.takeLast();
    auto *w = scene.make<pe::PagewrightWindow>(arguments, choice);
    w->show();
    return w;
});
