// A vote journal on any content: read, and its answers given back as the vote would take them.
#include "testing/FuzzInput.h"
#include "vote/VoteJournal.h"

#include <QDateTime>

#include <cstdlib>

// Reads the input as a journal file, checks what came back and aborts on a broken rule, because
// the fuzzer reports an abort as a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    fuzz::ensureApplication();
    const fuzz::Scratch &scratch = fuzz::Scratch::instance();
    const QString path = scratch.write(QStringLiteral("q1.tlx.journal"), fuzz::bytes(data, size));
    const vote::JournalContents read = vote::ReadJournal(path);
    if (!read.found)
        return 0;
    for (const vote::JournalAnswer &a : read.answers) {
        if (a.keypad < 0 || a.keypad > vote::journal_limits::kMaxKeypad)
            std::abort();
    }
    const QList<vote::JournalAnswer> last = vote::LastAnswerPerKeypad(read.answers);
    // Keeping one answer per keypad can only shorten the list, so a longer one means answers were
    // made up.
    if (last.size() > read.answers.size())
        std::abort();
    vote::ReplayText(last);
    if (read.headerOk)
        vote::JournalTakesBack(read.header, read.header, QDateTime::currentMSecsSinceEpoch());
    return 0;
}
