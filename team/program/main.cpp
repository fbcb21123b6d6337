#include "common/forms/Look.h"
#include "platform/desk/Desk.h"
#include "team/forms/Team.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tallix::forms::applyLook();
    app.setApplicationName(QStringLiteral("team"));
    app.setQuitOnLastWindowClosed(false);
    tallix::desk::join();
    // The one comma-separated argument string of the starter.
    const QString commandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    tallix::team::Team team;
    QTimer::singleShot(0, &team, [&team, commandLine] { team.TeamMain(commandLine); });
    return app.exec();
}
