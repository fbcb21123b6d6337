// Zazude's windows as a presenter meets them: the reshow wizard at each step, the reshow
// definition dialog (new and loaded), the layout-area window and its grid settings, the layout
// windows and their 3D editor, the quick reshow chooser, the reshow display and the chooser of
// earlier runs.

#include "common/Files.h"
#include "common/forms/PowerPointWindows.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "formats/ZazudeFile.h"
#include "platform/system/Folders.h"
#include "testing/PresenterEyes.h"
#include "zazude/forms/FormTChartDisplay.h"
#include "zazude/forms/FormTChartSetup.h"
#include "zazude/forms/Peek_Chart.h"
#include "zazude/forms/RunLists.h"
#include "zazude/forms/TemplateDisplay.h"
#include "zazude/forms/VoteSelection.h"
#include "zazude/forms/VoteSetup.h"
#include "zazude/forms/Wizard.h"
#include "zazude/forms/Zazude.h"
#include "zazude/forms/ZazudeDisplay.h"
#include "zazude/forms/formPreviousResults.h"
#include "zazude/forms/frmEdit3DView.h"
#include "zazude/forms/tests/LayoutTestFixture.h"
#include "zazude/forms/tests/WizardTestSupport.h"
#include "zazude/tests/ResultsFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

using tallix::testing::eyes::Scene;

namespace tallix::zazude {
namespace {

// The program module on a copy of the reshow sample, its end caught.
Zazude &sampleZazude(Scene &scene)
{
    tallix::zazude::testing::copySampleInto(QStringLiteral("reshow"), scene.folder());
    auto *z = scene.make<tallix::zazude::testing::TestZazude>(scene.folder());
    return z->zazude;
}

// A name missing from the list is passed over without a sign, so the picture then shows one vote
// fewer. The item is made current before the handlers run, as a user's click would do it.
void addVote(VoteSelection &family, const QString &name)
{
    const auto found = family.lst_Questions()->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return;
    family.lst_Questions()->setCurrentItem(found.first());
    family.lst_Questions_Click();
    family.cmd_Add_Click(0);
}

// A picture of a slide of the show: a title over a light page.
QImage slidePicture(const QSize &size, const QString &title)
{
    QImage show(size, QImage::Format_RGB32);
    show.fill(QColor(250, 250, 245));
    QPainter p(&show);
    p.setPen(Qt::black);
    QFont font;
    // A sixteenth of the height, but at least 12 pixels: 1080 gives 67, while 160 would give 10
    // and is raised to 12.
    font.setPixelSize(qMax(12, size.height() / 16));
    p.setFont(font);
    p.drawText(QRect(0, 0, size.width(), size.height() / 6), Qt::AlignCenter, title);
    return show;
}

// The slide show over the whole screen, as the layout windows see it.
testing::FakeShow &screenShow(Scene &scene)
{
    auto *show = scene.make<tallix::zazude::testing::FakeShow>();
    show->rect = QGuiApplication::primaryScreen()->geometry();
    setLayoutShow(show);
    // setLayoutShow keeps its pointer beyond this scene, so it is cleared at the end; otherwise a
    // later scene could meet a show that is gone.
    scene.atEnd([] { setLayoutShow(nullptr); });
    return *show;
}

// Loads the wizard first, because addVote needs the question list filled. Votes alternate, so 2
// gives q1 and q2, and 0 leaves the list of chosen votes empty. Returns null when the load fails,
// so a caller must check before using the pointer.
Wizard *openWizard(Scene &scene, int votes)
{
    Zazude &z = sampleZazude(scene);
    auto *wizard = scene.make<Wizard>(z, ppt::Application());
    if (!wizard->Form_Load())
        return nullptr;
    for (int k = 0; k < votes; ++k)
        addVote(*wizard->family(), k % 2 ? QStringLiteral("q2") : QStringLiteral("q1"));
    wizard->show();
    return wizard;
}

}  // namespace
}  // namespace tallix::zazude

using namespace tallix::zazude;

TALLIX_EYES_WINDOW("Zazude", "wizard-new", Wizard, [](Scene &scene) -> QWidget * {
    return openWizard(scene, 0);
});

TALLIX_EYES_WINDOW("Zazude", "wizard-every-step", Wizard, [](Scene &scene) -> QWidget * {
    Wizard *wizard = openWizard(scene, 2);
    if (!wizard)
        return nullptr;
    // Starts at 1 because the wizard already stands on its first step when returned. The page
    // names count from one, so index 1 becomes step 2. Votes are needed here: without one the
    // wizard refuses the later tabs.
    for (int step = 1; step < wizard->SSTab1()->count(); ++step) {
        scene.addPage(QStringLiteral("step %1").arg(step + 1), [wizard, step] {
            wizard->SSTab1()->setCurrentIndex(step);
        });
    }
    return wizard;
});

TALLIX_EYES_WINDOW("Zazude", "wizard-one-chart", Wizard, [](Scene &scene) -> QWidget * {
    Wizard *wizard = openWizard(scene, 2);
    if (!wizard)
        return nullptr;
    scene.addPage(QStringLiteral("step 2 on one chart"), [wizard] {
        wizard->SSTab1()->setCurrentIndex(1);
        // A disabled box is left alone, and the page then shows step 2 as it is. The handler is
        // called by hand since setChecked emits no clicked signal.
        if (wizard->family()->chkShowOnOneChart()->isEnabled()) {
            wizard->family()->chkShowOnOneChart()->setChecked(true);
            wizard->family()->chkShowOnOneChart_Click();
        }
    });
    return wizard;
});

TALLIX_EYES_WINDOW("Zazude", "reshow-definition-new", VoteSetup, [](Scene &scene) -> QWidget * {
    Zazude &z = sampleZazude(scene);
    screenShow(scene);
    VoteSetup &form = voteSetupForm(z);
    // The form comes as a reference from voteSetupForm and not from scene.make, so its deletion is
    // arranged here.
    scene.atEnd([&form] { delete &form; });
    form.showDefinition();
    form.show();
    return &form;
});

TALLIX_EYES_WINDOW("Zazude", "reshow-definition-loaded", VoteSetup, [](Scene &scene) -> QWidget * {
    Zazude &z = sampleZazude(scene);
    screenShow(scene);
    VoteSetup &form = voteSetupForm(z);
    scene.atEnd([&form] { delete &form; });
    // The definition read as the program reads one it is started with.
    tallix::formats::ReadZazudeFile(scene.folder() + QStringLiteral("/reshow1.rsh"), z.state());
    // Reading the file only fills the state; showDefinition carries it into the form and so has to
    // come second.
    form.showDefinition();
    form.show();
    return &form;
});

TALLIX_EYES_WINDOW("Zazude", "layout-area", TemplateDisplay, [](Scene &scene) -> QWidget * {
    Zazude &z = sampleZazude(scene);
    ZazudeState &s = z.state();
    s.ZazudeChartCount = 4;
    // Zeros mean no area is chosen yet, so the window picks its own: a tenth of the show is left
    // free on each side.
    s.Layout = LayoutArea{0, 0, 0, 0};
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    s.zazudeVotList = {QStringLiteral("q1"), QStringLiteral("q2"), QStringLiteral("q1"), QStringLiteral("q2")};
    s.SlideShowPicture = slidePicture(screen.size(), QStringLiteral("Results so far"));
    auto *window = new TemplateDisplay(z, false);
    // The window may have been deleted by then; the QPointer is null in that case and deleting
    // null does nothing.
    scene.atEnd([window = QPointer<TemplateDisplay>(window)] { delete window.data(); });
    window->setShowRect(screen);
    window->Form_Load();
    window->show();
    return window;
});

TALLIX_EYES_WINDOW("Zazude", "layout-grid-settings", TemplateSettings, [](Scene &scene) -> QWidget * {
    auto *dialog = scene.make<TemplateSettings>(4);
    dialog->show();
    return dialog;
});

namespace {

// The layout windows of a reshow of the sample's two votes (and a third, of another type).
FormTChartSetup *openLayout(Scene &scene, const QStringList &votes, bool oneChart)
{
    Zazude &z = sampleZazude(scene);
    screenShow(scene);
    auto *setupForm = scene.make<tallix::zazude::testing::SetupFormStandIn>();
    z.VoteSetupForm = setupForm;
    z.ActiveSetupForm = setupForm;
    ZazudeState &st = z.state();
    st.Run.DefaultPalette = tallix::formats::DefaultPalette();
    // The sample has no such vote, so its file has to be on disk before the layout windows are
    // opened for it.
    tallix::formats::WriteVoteDefinition(scene.folder() + QStringLiteral("/q3.tlx"), tallix::zazude::testing::voteOfType(5, 5));
    st.zazudeVotList = votes;
    st.ZazudeChartCount = int(votes.size());
    // Sizes the arrays first, since the loop below writes ZazudeChartSlots by index.
    tallix::formats::SizeReshowArrays(st, int(votes.size()));
    for (int i = 0; i < votes.size(); ++i) {
        // Lefts are 0.05, 0.35 and 0.65 for three votes, with 0.02 between neighbours and the last
        // ending at 0.93. A fourth would end at 1.23, beyond the show.
        const QRectF r(0.05 + 0.3 * i, 0.1, 0.28, 0.4);
        // The slot takes width and height before left and top, the reverse of QRectF.
        st.ZazudeChartSlots[i] = {votes[i], float(r.width()), float(r.height()), float(r.left()), float(r.top())};
    }
    st.ShowOnOneChart = oneChart;
    // One chart compares groups: each vote of it for one group of the sample.
    if (oneChart) {
        st.ZazudeGroupFilters = QStringList();
        for (int i = 0; i < votes.size(); ++i)
            st.ZazudeGroupFilters.append(i % 2 ? QStringLiteral(":train.grp:") : QStringLiteral(":car.grp:"));
    }
    // Arranged before the windows are opened, so any that exist are removed even when the null
    // return below is taken. Clearing the list keeps z from holding entries for deleted windows.
    scene.atEnd([&z] {
        for (const auto &w : z.ChartSetupWindows)
            delete w.data();
        z.ChartSetupWindows.clear();
    });
    if (OpenLayoutWindows(z, oneChart) < 1 || z.ChartSetupWindows.isEmpty())
        return nullptr;
    FormTChartSetup *w = z.ChartSetupWindows.first().data();
    if (w && w->menuSetup())
        scene.addMenu(QStringLiteral("right-click menu"), w->menuSetup());
    return w;
}

}  // namespace

TALLIX_EYES_WINDOW("Zazude", "layout-windows", FormTChartSetup, [](Scene &scene) -> QWidget * {
    return openLayout(scene, {QStringLiteral("q1"), QStringLiteral("q2"), QStringLiteral("q3")}, false);
});

// The same vote twice: entry 0 is limited to the car group and entry 1 to the train group, so the
// one chart compares the two.
TALLIX_EYES_WINDOW("Zazude", "layout-one-chart", FormTChartSetup, [](Scene &scene) -> QWidget * {
    return openLayout(scene, {QStringLiteral("q1"), QStringLiteral("q1")}, true);
});

TALLIX_EYES_WINDOW("Zazude", "layout-3d-view", frmEdit3DView, [](Scene &scene) -> QWidget * {
    FormTChartSetup *w = openLayout(scene, {QStringLiteral("q1"), QStringLiteral("q3")}, false);
    if (!w)
        return nullptr;
    Zazude &z = w->zazude();
    // The editor is given only z, so the window it works on has to be set, here as index 0, before
    // Form_Load.
    z.state().CurrentSetupWindow = 0;
    auto *editor = scene.make<frmEdit3DView>(z);
    editor->Form_Load();
    editor->show();
    return editor;
});

TALLIX_EYES_WINDOW("Zazude", "quick-reshow-chooser", Peek_Chart, [](Scene &scene) -> QWidget * {
    Zazude &z = sampleZazude(scene);
    auto *form = scene.make<Peek_Chart>(z);
    // An empty callback keeps the chooser from ending the program that takes the pictures.
    form->endProgram = [] { };
    // The lists as the load fills them from a presentation of two votes and the sample's groups.
    form->family().lst_Questions()->addItems({QStringLiteral("q1"), QStringLiteral("q2")});
    form->family().lst_Groups()->addItems({QStringLiteral("car"), QStringLiteral("train")});
    form->show();
    addVote(form->family(), QStringLiteral("q1"));
    return form;
});

// The reshow of the sample's definition as the display shows it over the show: the second
// vote's chart, beside last year's meeting.
TALLIX_EYES_WINDOW("Zazude", "reshow-display", FormTChartDisplay, [](Scene &scene) -> QWidget * {
    Zazude &z = sampleZazude(scene);
    ZazudeState &st = z.state();
    st.PresentationFolder = scene.folder();
    // The trailing slash is part of the value: file names are appended to AddinFolder directly.
    st.AddinFolder = scene.folder() + QLatin1Char('/');
    st.CommandFileName = QStringLiteral("reshow1.rsh");
    // The program runs in the presentation folder, where the definition's results files are.
    const QString was = QDir::currentPath();
    QDir::setCurrent(scene.folder());
    // The working folder belongs to the whole process, so the old one is put back for the scenes
    // that follow.
    scene.atEnd([was] { QDir::setCurrent(was); });
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    st.SlideShowPicture = slidePicture(screen.size(), QStringLiteral("How did you travel here?"));
    // Starts from the default sources and replaces those that reach outside the scene: the show's
    // rectangle, the history flag, the presentation, the program's end and the show probe.
    // RunZazudeDisplayFrom is handed the result, so the replacements come before that call.
    DisplaySources sources = DefaultDisplaySources(z);
    sources.showRect = [screen] { return screen; };
    sources.readHistoryFlag = [] { return false; };
    sources.presentation = nullptr;
    sources.end = ReshowEnd{[](const QString &) { }, [] { }};
    sources.showProbe = [] { return ShowLook{ShowLook::Status::Answered, 1, 0, {}}; };
    sources.animationInterval = 0;
    // The display windows are listed in z.ChartWindows and not made through the scene, so they are
    // deleted here.
    scene.atEnd([&z] {
        for (const auto &w : z.ChartWindows)
            delete w.data();
        z.ChartWindows.clear();
        tallix::forms::ShowMouseCursor();
    });
    RunZazudeDisplayFrom(z, sources);
    // Index 1 is the second vote's window; fewer than two windows, or one that is already gone,
    // gives no picture.
    if (z.ChartWindows.size() < 2 || !z.ChartWindows.at(1))
        return nullptr;
    return z.ChartWindows.at(1).data();
});

namespace {

formPreviousResults *openChooser(Scene &scene, const QString &commandFile)
{
    auto *z = scene.make<Zazude>();
    z->exitProgram = [](int) { };
    ZazudeState &state = z->state();
    state.PresentationFolder = scene.folder();
    state.AddinFolder = scene.folder() + QLatin1Char('/');
    state.CommandFileName = commandFile;
    state.ZazudeMode = QStringLiteral("Display");
    state.ZazudeOrigin = QStringLiteral("LaunchedFromVote");
    state.ZazudeExtra = QStringLiteral("SLIDE2");
    state.ZazudeOnFinish = 1;
    using tallix::zazude::testing::recLine;
    // Four records: three runs of q1 and one of q2. The list below holds only q1's three, and the
    // record without a time appears there as 00:00:00.
    tallix::writeWholeFile(scene.folder() + QStringLiteral("/votes.rec"),
        recLine("/t/q1.tlx", 2, "1;1;", "09:00:00", "01/03/2026")
            + recLine("/t/q2.tlx", 2, "1;1;", "09:30:00", "01/03/2026")
            + recLine("/t/q1.tlx", 2, "2;2;", "10:00:00", "01/03/2026")
            + recLine("/t/q1.tlx", 2, "3;3;", "", "02/03/2026"));
    auto *form = scene.make<formPreviousResults>(*z);
    // The runs as the run lister puts them, newest first.
    form->Label1()->setText(commandFile);
    form->List1()->addItems({QStringLiteral("02/03/2026 at 00:00:00"), QStringLiteral("01/03/2026 at 10:00:00"),
        QStringLiteral("01/03/2026 at 09:00:00")});
    form->List1()->setCurrentRow(0);
    form->show();
    return form;
}

}  // namespace

TALLIX_EYES_WINDOW("Zazude", "previous-results-of-a-vote", formPreviousResults, [](Scene &scene) -> QWidget * {
    return openChooser(scene, QStringLiteral("q1.tlx"));
});

// Only the command file's name changes; records and rows are the same as for the vote.
TALLIX_EYES_WINDOW("Zazude", "previous-results-of-a-reshow", formPreviousResults, [](Scene &scene) -> QWidget * {
    return openChooser(scene, QStringLiteral("Meeting.RSH"));
});
