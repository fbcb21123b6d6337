/*
 * Turns a set-up message into a balloon title and a shorter body.
 */
#include "controller/TrayText.h"

#include <QStringList>

namespace tallix::controller {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

BalloonText setupBalloonText(const QString &message)
{
    const bool replug = message.contains(QLatin1String("It may be necessary to remove and plug"));
    const QStringList lines = message.split(kCrLf);
    const qsizetype n = lines.size() - 1;
    QString body;
    for (qsizetype i = 1; i <= n; ++i) {
        const QString &line = lines[i];
        // Blank lines are dropped only at indexes 1 to 3; later ones stay as spacing.
        if (line.isEmpty() && i <= 3)
            continue;
        // In a re-plug message of six lines n is 5, so indexes 4 and 5 are left out.
        if (replug && i > n - 2)
            continue;
        if (line.toUpper().contains(QLatin1String("KEYPAD SETUP")))
            continue;
        body = body.isEmpty() ? line : body + kCrLf + line;
    }
    if (body.isEmpty() || replug)
        body += kCrLf + QStringLiteral("Click here to load Keypad Setup");
    return BalloonText{lines.value(0), body};
}

}  // namespace tallix::controller
