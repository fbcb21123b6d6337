#pragma once

#include "rirare/store/RirareProcess.h"

namespace tallix::rirare {

class Rirare;
class xyVote;

// Opening the process a start names: the file and its progress log, else an untitled process
// that is offered the default template; and the read-only process files of the presentation
// folder made writable as the presenter agrees.
class ProcessOpening
{
public:
    explicit ProcessOpening(Rirare &program);

    // False when a show run finds no process it can run: the program ends then.
    bool open();
    // The default template (when the install folder names one) as an untitled process, its
    // items kept or not as the presenter answers.
    void offerDefaultTemplate();
    // True when the presenter keeps a process file read-only: the program ends then.
    static bool CheckFolderWritable();

private:
    xyVote *list() const;
    // The untitled process of the results folder.
    void setUntitled();

    Rirare &m_program;
    RirareProcess &m_process;
};

}  // namespace tallix::rirare
