// A test-only stand-in for the report deck builder, started by tallyout for a matrix slide. It
// appends its arguments as one record to deckmakerArguments.txt of the install folder, adds one
// slide tagged as an extra slide after the current slide and writes its marker. The word in
// deckmakerStandIn.txt of the install folder changes its end: "nomarker" ends without the
// marker, "failed" writes a failure record, "hang" never ends.

#include "common/Files.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "tallyout/Handoffs.h"
#include "tallyout/SlidePictures.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

using namespace tallix;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString install = installFolder();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    appendRecord(install + QStringLiteral("deckmakerArguments.txt"), arguments.join(QStringLiteral(" | ")));
    const QString how
        = readWholeFile(install + QStringLiteral("deckmakerStandIn.txt")).text.trimmed().toLower();
    if (how == QLatin1String("hang")) {
        for (;;)
            QThread::sleep(1);
    }

    const ppt::Application powerPoint = ppt::Application::attach();
    if (!powerPoint.isAttached())
        return 2;
    const int current = powerPoint.ActiveWindow().View().Slide().SlideIndex();
    const ppt::Slide added = powerPoint.ActivePresentation().Slides().Add(current + 1, 12);
    if (!added.isValid() || !added.Tags().Add(tallyout::kExtraSlideTag, QString::number(current + 1)))
        return 3;
    if (how == QLatin1String("nomarker"))
        return 0;
    const QString record = how == QLatin1String("failed")
        ? QStringLiteral("\"Report deck insert failed: the stand-in was told to fail\"")
        : QStringLiteral("\"Closed Rirare Insert\"");
    return createMarker(install + tallyout::kDeckmakerMarker, record) ? 0 : 4;
}
