#pragma once

#include "deckmaker/ReportFiles.h"
#include "platform/ppt/PptApplication.h"

#include <functional>
#include <optional>

// The build of a report deck: the report files read, a slide template chosen, and the title
// slide, list pages and picture slides inserted into the presentation after the selected slide.
namespace tallix::deckmaker {

// The program's state for one build.
struct DeckState
{
    QString processPath;
    QString installFolder;  // ends in "/"; the add-in's folder once the build has begun
    // The pause after each slide, so that the presenter can watch and cancel.
    int pauseMs = 1000;
};

// What the build shows in its window.
struct DeckView
{
    std::function<void(const QString &)> setStatus;
    std::function<void(int value, int maximum)> setProgress;
    std::function<void()> buildStarted;  // the command line box emptied, Change disabled
};

enum class BuildEnd {
    Finished,
    BadFiles,  // the message is shown; the program cancels
    NoLayout,
    Malformed,  // the slides made so far stay
    Cancelled,
    NoPresentationProgram,
};

class DeckBuilder
{
public:
    DeckBuilder(DeckState &state, DeckView view);

    // The whole build (the window's OK).
    BuildEnd build();
    // Asked for from the window: the build stops at its next pause.
    void cancel() { m_cancelled = true; }
    bool cancelled() const { return m_cancelled; }

private:
    // The steps of the build, each false when the build was cancelled in its pause.
    void begin(const ppt::Presentation &target, int insertPosition, const QStringList &listLines, int progressMaximum);
    bool addTitleSlide();
    bool addListPages();
    bool addPictureSlide(const QString &path);
    // The title texts and the footers of the slides inserted; the filler slides taken out.
    void finish(const TextOptions &options);
    void deleteFillers();

    void status(const QString &text);
    // Advances the progress bar and pauses; false when the build was cancelled.
    bool endStep();
    ppt::Slide insertSlide(int layout);
    void tag(const ppt::Slide &slide, int position);
    static void setShapeText(const ppt::Shape &shape, const QString &text);
    int readInsertPosition() const;
    std::optional<QString> chooseTemplate();

    DeckState &m_state;
    DeckView m_view;
    bool m_cancelled = false;
    ppt::Application m_app;
    ppt::Presentation m_target;
    QString m_captureFolder;
    QStringList m_listLines;
    std::optional<int> m_blockSize;
    int m_insertPosition = 0;
    int m_firstInsertPosition = 0;
    int m_titleSlide = 0;
    int m_firstListPage = 0;
    int m_lastListPage = 0;
    int m_progress = 0;
    int m_progressMaximum = 0;
};

}  // namespace tallix::deckmaker
