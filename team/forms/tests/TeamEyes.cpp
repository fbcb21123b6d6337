// team's windows as a presenter meets them: the set-up dialog (new and loaded quiz), the wizard
// with its teams page, and the notice while the scores are worked out. The board and its layout
// editor are the leader board's windows (Quiz's catalogue).

#include "common/Files.h"
#include "common/forms/PowerPointWindows.h"
#include "team/forms/FrmCalculating.h"
#include "team/forms/Team.h"
#include "team/forms/TeamForm.h"
#include "team/forms/TeamWizard.h"
#include "testing/PresenterEyes.h"
#include "testing/ScopedPrompt.h"
#include "testing/TestEnv.h"

#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>

using tallix::testing::eyes::Scene;

namespace tallix::team {
namespace {

Team *sampleTeam(Scene &scene, const QString &setupFile)
{
    tallix::testing::copySampleFolder(QStringLiteral("team"), scene.folder());
    writeWholeFile(scene.folder() + QStringLiteral("/quizslds.txt"),
        QStringLiteral("\"q1.tlx\"\r\n\"q2.tlx\"\r\n\"q3.tlx\"\r\n"));
    scene.make<tallix::testing::ScopedPrompt>();
    auto *team = scene.make<Team>();
    team->exitProgram = [](int) {};
    team->state().PresentationFolder = scene.folder();
    team->state().SetupFileName = setupFile;
    return team;
}

QWidget *setupForm(Scene &scene, const QString &setupFile)
{
    Team *team = sampleTeam(scene, setupFile);
    OpenTeamSetup(*team);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<TeamForm *>(w)) {
            form->setAttribute(Qt::WA_DeleteOnClose, false);
            scene.keep(std::unique_ptr<TeamForm>(form));
            // The last-slide warning shows once "go to next slide" is chosen.
            scene.addPage(QStringLiteral("next slide chosen"), [form] {
                form->SSTab1()->setCurrentIndex(1);
                form->onFinish(0)->click();
                form->onFinish(1)->click();
            });
            return form;
        }
    return nullptr;
}

TALLIX_EYES_WINDOW("team", "setup-new", TeamForm, [](Scene &scene) { return setupForm(scene, QStringLiteral("new.tqz")); });
TALLIX_EYES_WINDOW("team", "setup-loaded", TeamForm, [](Scene &scene) { return setupForm(scene, QStringLiteral("team.tqz")); });

TALLIX_EYES_WINDOW("team", "wizard", TeamWizard, [](Scene &scene) -> QWidget * {
    Team *team = sampleTeam(scene, QStringLiteral("new.tqz"));
    auto *wizard = scene.make<TeamWizard>(*team, ppt::Application());
    wizard->Form_Load();
    wizard->show();
    // The wizard's steps, as its Next button shows them: the teams, then the two option pages.
    scene.addPage(QStringLiteral("step 2 teams"), [wizard] { wizard->SSTab_Master()->setCurrentIndex(1); });
    for (int page = 0; page < wizard->SSTab_display()->count(); ++page)
        scene.addPage(QStringLiteral("step %1 options").arg(page + 3), [wizard, page] {
            wizard->SSTab_Master()->setCurrentIndex(2);
            wizard->SSTab_display()->setCurrentIndex(page);
        });
    return wizard;
});

TALLIX_EYES_WINDOW("team", "calculating-notice", frm_Calculating, [](Scene &scene) -> QWidget * {
    auto *windows = scene.make<forms::PowerPointWindows>(forms::TitleRules::Team);
    return scene.make<frm_Calculating>(*windows, std::function<void(bool)>());
});

}  // namespace
}  // namespace tallix::team
