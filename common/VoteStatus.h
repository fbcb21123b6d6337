#pragma once

#include <QString>

namespace tallix {

// The hand-over file of the result word.
inline const QString kVoteStatusFile = QStringLiteral("voteTerminated.txt");

// Result words that the programs leave in voteTerminated.txt.
namespace result_word {
inline const QString VoteFinished = QStringLiteral("Vote finished");
inline const QString VoteFinishedRevote = QStringLiteral("Vote finished Revote");
inline const QString VoteFinishedEsc = QStringLiteral("Vote finished Esc pressed");
inline const QString UnableToLoad = QStringLiteral("Unable to load vote info");
inline const QString Flashpoll = QStringLiteral("Flashpoll");
inline const QString PeekChart = QStringLiteral("peekChart");
inline const QString Exit = QStringLiteral("exit");
inline const QString JumpLast = QStringLiteral("jump last");
inline const QString Revote = QStringLiteral("revote");
inline const QString Restart = QStringLiteral("restart");
inline const QString DoVote = QStringLiteral("doVote");
}  // namespace result_word

// The hand-over markers of the install folder by which a program started by another tells it
// how it ended: voteTerminated.txt (the result word, then the process id), and the active
// markers zaZudeActive.txt and voteActive.txt that the word clears.

// The word of voteTerminated.txt in the install folder; "" when there is none.
QString ReadVoteStatus(const QString &installFolder);

// Writes the run's result word (the first call of a process only; later calls do nothing) and
// the process id into voteTerminated.txt, then deletes zaZudeActive.txt and voteActive.txt.
// Errors are ignored. Returns true when this call wrote the word.
class VoteStatusWriter
{
public:
    explicit VoteStatusWriter(QString installFolder);
    bool WriteVoteStatus(const QString &word);
    bool written() const { return m_written; }

private:
    QString m_installFolder;
    bool m_written = false;
};

// Deletes voteActive.txt in the install folder.
void DeleteVoteActiveMarker(const QString &installFolder);

}  // namespace tallix
