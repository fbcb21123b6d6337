#include "common/forms/Look.h"
#include "common/forms/PasteGuard.h"
#include "platform/chart/ChartWarmUp.h"
#include "platform/ppt/PresentationWatch.h"
#include "platform/desk/Desk.h"
#include "platform/system/EndSignals.h"
#include "team/forms/Team.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tallix::forms::applyLook();
    tallix::forms::installPasteGuard();
    app.setApplicationName(QStringLiteral("team"));
    app.setQuitOnLastWindowClosed(false);
    tallix::desk::join();
    // The one comma-separated argument string of the starter.
    const QString commandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    tallix::team::Team team;
    // A signal, or the end of the presentation program team serves, takes its own way out: the
    // presentation given back, quizActive.txt deleted.
    tallix::onEndSignal([&team](int) { team.EndQuizOnSlide(); });
    tallix::ppt::watchPresentationProgram([&team] { team.EndQuizOnSlide(); });
    QTimer::singleShot(0, &team, [&team, commandLine] { team.TeamMain(commandLine); });
    // The first chart draws warm: the fonts are made ready in the start's first wait.
    QTimer::singleShot(0, &app, [] { tallix::chart::warmUpCharts(); });
    return app.exec();
}
