#include "common/forms/Look.h"
#include "common/forms/PasteGuard.h"
#include "platform/chart/ChartWarmUp.h"
#include "platform/ppt/PresentationWatch.h"
#include "platform/desk/Desk.h"
#include "platform/system/EndSignals.h"
#include "quiz/forms/Quiz.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tallix::forms::applyLook();
    tallix::forms::installPasteGuard();
    app.setApplicationName(QStringLiteral("Quiz"));
    app.setQuitOnLastWindowClosed(false);
    tallix::desk::join();
    // The one comma-separated argument string of the starter.
    const QString commandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    tallix::quiz::Quiz quiz;
    // A signal, or the end of the presentation program the quiz serves, takes the quiz's own way
    // out: the presentation given back, quizActive.txt deleted.
    tallix::onEndSignal([&quiz](int) { quiz.EndQuizOnSlide(); });
    tallix::ppt::watchPresentationProgram([&quiz] { quiz.EndQuizOnSlide(); });
    QTimer::singleShot(0, &quiz, [&quiz, commandLine] { quiz.QuizMain(commandLine); });
    // The first chart draws warm: the fonts are made ready in the start's first wait.
    QTimer::singleShot(0, &app, [] { tallix::chart::warmUpCharts(); });
    return app.exec();
}
