#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace tallix::ppt {
class Presentation;
}

namespace tallix::team {

// What the export needs of the program that runs it.
struct TeamExportHost
{
    QString presentationFolder;
    std::function<void(QWidget *)> positionOverPowerPoint;  // centres and shows the window
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

// The set-up files of the presentation's rounds: per slide, per shape in stacking order, each
// shape named "team" (any case) whose click action names a file.
QStringList FindTeamRounds(const ppt::Presentation &presentation);

// The EXPORT mode: finds the rounds, asks for the workbook's name and writes it. Every message
// is given here; the caller ends the program afterwards. An existing workbook is replaced only
// by a successful save.
void exportQuizResults(const TeamExportHost &host);

}  // namespace tallix::team
