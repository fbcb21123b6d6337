/*
 * Builds the set of callbacks through which the reshow display reads definitions, results and
 * keypad groups and reaches the slide show. Most of them work on the state of the one Zazude
 * object, so what one callback loads is there for the next. Vote names go through
 * ReshowVoteFileName before a loader or run list sees them, and the results loaders hand their
 * outcome to ShowReaderResult.
 */
#include "common/Prompt.h"
#include "formats/ZazudeFile.h"
#include "zazude/ResultsReader.h"
#include "zazude/forms/RunLists.h"
#include "zazude/forms/Zazude.h"
#include "zazude/forms/ZazudeDisplay.h"

namespace tallix::zazude {

DisplaySources DefaultDisplaySources(Zazude &zazude)
{
    DisplaySources s;
    // The callbacks keep this pointer after the function has returned, so zazude must outlive the
    // returned set.
    Zazude *z = &zazude;
    const auto show = [](const QString &message) {
        prompt().msgBox(message, Msg::OkOnly);
    };
    s.readZazudeFile = [z](const QString &path) {
        const formats::ZazudeReadResult read = formats::ReadZazudeFile(path, z->state());
        if (read.message)
            prompt().msgBox(read.message->text, read.message->style, read.message->title);
        // Any message makes the count 0, even if the reader had counted entries before it.
        return read.message ? 0 : read.count;
    };
    s.loadVoteInfo = [z, show](const QString &file, int index, bool keepPosition) {
        auto &st = z->state();
        bool damaged = false;
        const bool found = formats::LoadVoteInfo(formats::ReshowVoteFileName(file),
            index,
            keepPosition,
            st.PresentationFolder,
            st.Vote,
            st,
            show,
            &damaged);
        return DisplaySources::VoteInfoRead{found, damaged};
    };
    s.listVoteRuns = [z](RunKind kind, const QString &file, bool ask) {
        const QString name = formats::ReshowVoteFileName(file);
        // There is no default: a kind without its own case opens no list.
        switch (kind) {
        case RunKind::Sequence:
            ListVoteRuns(*z, name, ask);
            break;
        case RunKind::Chart:
            ListVoteRunsForChart(*z, name, ask);
            break;
        case RunKind::Rating:
            ListVoteRunsForRating(*z, name, ask);
            break;
        case RunKind::Text:
            ListVoteRunsForText(*z, name, ask);
            break;
        }
    };
    s.loadDisplayResults = [z](const QString &file, const QString &resultsFile) {
        // LoadDisplayResults writes the presentation's file into an empty path, so it gets a local
        // copy and the caller's text stays as it was.
        QString path = resultsFile;
        return ShowReaderResult(*z, LoadDisplayResults(z->state(), formats::ReshowVoteFileName(file), path));
    };
    s.loadVoteResults = [z](const QString &file, int item, int run) {
        return ShowReaderResult(
            *z, LoadVoteResults(z->state(), formats::ReshowVoteFileName(file), item, run));
    };
    s.loadAllVoteResults = [z](const QString &file) {
        return ShowReaderResult(*z, LoadAllVoteResults(z->state(), formats::ReshowVoteFileName(file)));
    };
    s.loadSubvoteResults = [z](const QString &file, int subVote) {
        return ShowReaderResult(
            *z, LoadSubvoteResults(z->state(), formats::ReshowVoteFileName(file), subVote));
    };
    s.includeAllKeypads = [z] {
        IncludeAllKeypads(z->state());
    };
    s.applyGroupFilter = [z](const QString &filter) {
        ApplyGroupFilter(*z, filter);
    };
    // The folder is handed over while the set is being built, so PresentationFolder must already
    // be filled in by then.
    s.historicLoader = ZazudeRunLoader(zazude.state().PresentationFolder);
    s.presentation = [] {
        return std::make_unique<charts::PptPresentationSource>();
    };
    s.showRect = [z] {
        z->ResetWindowLists();
        QRect r = z->powerPointWindows().ShowRect();
        // An empty rectangle means the known windows give no show area; they are searched for
        // again and asked once more. The result can still be empty.
        if (r.isEmpty()) {
            z->powerPointWindows().FindPowerPointWindows();
            r = z->powerPointWindows().ShowRect();
        }
        return r;
    };
    s.readHistoryFlag = [z] {
        return ReadHistoryFlag(z->state().AddinFolder);
    };
    s.end = ProgramReshowEnd(zazude);
    // Each call of PresentationShowProbe makes a probe with its own connection, so this one is
    // separate from the probe a chart window creates for itself.
    s.showProbe = PresentationShowProbe();
    return s;
}

}  // namespace tallix::zazude
