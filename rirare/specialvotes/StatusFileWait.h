#pragma once

#include <QString>

namespace tallix {
class NestedWait;
}

namespace tallix::rirare {

// The status file voteTerminated.txt of the install folder, by which the vote run and the answer
// to a result chart hand a vote's end to the special votes: its presence, its first line and a
// wait for it that keeps the windows alive and ends when cancelled or the program quits.
class StatusFileWait
{
public:
    explicit StatusFileWait(QString installFolder);
    ~StatusFileWait();

    bool exists() const;
    // Deleted, again as long as it is there (a few tries).
    void remove() const;
    // The first line as written, quotes included ("" when there is none).
    QString firstLine() const;
    // Processes events until the file exists or cancel() is called; false when cancelled or when
    // the file has not come within the bound of a presenter's wait.
    bool wait();
    void cancel();
    bool cancelled() const { return m_cancelled; }

private:
    QString m_folder;
    NestedWait *m_wait = nullptr;
    bool m_cancelled = false;
};

}  // namespace tallix::rirare
