#pragma once

#include "rirare/store/RirareProcess.h"

#include <QString>

namespace tallix::rirare {

class ShowControl;

// Saving the process from the windows: a titled process where it is, an untitled one under a
// name asked for, every failure reported.
class ProcessSaver
{
public:
    ProcessSaver(RirareProcess &process, const ShowControl &show);

    // Writes the process to its path; a failure is reported. True when it was written.
    bool saveWhereItIs();
    // Asks for a name (the suggestion's file part offered), saves there and takes the path;
    // empty when cancelled or not saved.
    QString askName(const QString &suggestedPath);
    // The suggestion for an untitled process: the results folder and a name of the day.
    QString suggestion() const;
    // Reports each forbidden character of the name; true when one was found.
    static bool CheckFileName(const QString &name);

private:
    RirareProcess &m_process;
    const ShowControl &m_show;
};

}  // namespace tallix::rirare
