/*
 * Lets tests run the special-vote windows without the program that normally surrounds them. The
 * fakes implement the host interfaces by forwarding calls to optional function members that a test
 * assigns, or by returning a fixed neutral answer. The revote, sifter and balance fakes share a
 * template base that is laid over the particular host interface and supplies the folder, status
 * word and picture; the others derive straight from their interface. Callbacks run synchronously
 * inside the window's own call, so a test can act on the window while its step is still running.
 */
#pragma once

// Stand-ins for the program around the special-vote windows. Each step the test leaves unset
// does nothing (a query answers empty); a test sets the steps it watches.
#include "rirare/specialvotes/forms/blankForm.h"
#include "rirare/specialvotes/forms/infoForm.h"
#include "rirare/specialvotes/forms/newItemsForm.h"
#include "rirare/specialvotes/forms/sifter.h"
#include "rirare/specialvotes/forms/xyVoteBalance.h"
#include "rirare/specialvotes/forms/xyVoteRevote.h"
#include "rirare/store/ProgressLog.h"

#include <functional>

namespace tallix::rirare {

// The install folder, the status word and the slide background's picture.
template<class Host>
class FakeSpecialVoteHost : public Host
{
public:
    QString folder;  // ending in "/"
    std::function<void(const QString &)> onWriteVoteStatus;
    std::function<QImage()> onCoverPicture;

    QString installFolder() const override { return folder; }
    void writeVoteStatus(const QString &word) override
    {
        // Calling an empty std::function throws std::bad_function_call, so the member is tested
        // before the call. The other forwarding methods in these fakes keep the same rule.
        if (onWriteVoteStatus)
            onWriteVoteStatus(word);
    }
    // Unset, the answer is a null QImage, which a window can recognise with isNull().
    QImage coverPicture() override { return onCoverPicture ? onCoverPicture() : QImage(); }
};

class FakeRevoteHost : public FakeSpecialVoteHost<RevoteHost>
{
public:
    QString modeText;
    std::function<QString()> onSelectedListEntry;
    std::function<QString(int optionCount, const QString &path)> onMakeSettingsFile;
    std::function<void(const QString &)> onLoadVoteSettings;
    // Receives the window itself, so a test can feed in votes or press keys while the window is
    // waiting for its collection step.
    std::function<void(xyVoteRevote &, bool chartWanted)> onCollectVotes;
    std::function<void(const QString &)> onMessage;
    std::function<bool()> onQuitAllRequested;
    std::function<void()> onClearQuitAll;

    QString mode() const override { return modeText; }
    QString selectedListEntry() override { return onSelectedListEntry ? onSelectedListEntry() : QString(); }
    // A default QSize is invalid (-1 by -1), not an empty area of 0 by 0.
    QSize areaTwips() override { return {}; }
    bool placeOverShow(QWidget *) override { return false; }
    QList<QWidget *> windowsBehind() override { return {}; }
    QString makeSettingsFile(int optionCount, const QString &path) override
    {
        return onMakeSettingsFile ? onMakeSettingsFile(optionCount, path) : QString();
    }
    void loadVoteSettings(const QString &path) override
    {
        if (onLoadVoteSettings)
            onLoadVoteSettings(path);
    }
    void collectVotes(xyVoteRevote &window, bool chartWanted) override
    {
        if (onCollectVotes)
            onCollectVotes(window, chartWanted);
    }
    void openItemEditor(qsizetype) override { }
    void message(const QString &text) override
    {
        if (onMessage)
            onMessage(text);
    }
    // The short circuit makes an unset callback read as "no quit requested", so a run goes on to
    // its end.
    bool quitAllRequested() override { return onQuitAllRequested && onQuitAllRequested(); }
    void clearQuitAll() override
    {
        if (onClearQuitAll)
            onClearQuitAll();
    }
};

class FakeSifterHost : public FakeSpecialVoteHost<SifterHost>
{
public:
    // As in the revote fake, the callback gets the live window and may drive it before the step
    // returns.
    std::function<void(sifter &, bool chartWanted)> onCollectVotes;
    std::function<bool()> onQuitAllRequested;
    std::function<void()> onClearQuitAll;

    void collectVotes(sifter &window, bool chartWanted) override
    {
        if (onCollectVotes)
            onCollectVotes(window, chartWanted);
    }
    bool quitAllRequested() override { return onQuitAllRequested && onQuitAllRequested(); }
    void clearQuitAll() override
    {
        if (onClearQuitAll)
            onClearQuitAll();
    }
    // Gives the sifter a null rectangle, as if no list window had left a place to take over.
    QRect listWindowGeometry() override { return {}; }
    void showCover() override { }
    void hideCover() override { }
    void showRiskList() override { }
};

class FakeBalanceHost : public FakeSpecialVoteHost<BalanceHost>
{
public:
    // The pair vote; unset, the window votes through link (none: no vote is taken).
    std::function<PairVoteOutcome(xyVoteBalance &)> onTakePairVote;
    // Not owned: the test keeps the link alive for as long as the window may vote through it.
    BalanceVoteLink *link = nullptr;
    std::function<void(const QString &)> onSendCommand;
    std::function<QRect()> onListWindowGeometry;

    void sendCommand(const QString &command) override
    {
        if (onSendCommand)
            onSendCommand(command);
    }
    PairVoteOutcome takePairVote(xyVoteBalance &window) override
    {
        if (onTakePairVote)
            return onTakePairVote(window);
        // onTakePairVote wins over link. With a link, the window's real votePairThrough runs,
        // including its nested wait, so after a started vote the link has to report voteEnded() or
        // the test sits there until the wait's time limit.
        return link ? window.votePairThrough(*link) : PairVoteOutcome{};
    }
    // A null rectangle makes the window's constructor fall back to 1280 by 800.
    QRect listWindowGeometry() override { return onListWindowGeometry ? onListWindowGeometry() : QRect(); }
    void hideCover() override { }
    // Returned by value, so the array outlives the temporary LogPosition it is taken from.
    std::array<qint16, 9> runPlotPairs() override { return LogPosition{}.plotPairs; }
    // Returns at once, so the window's Vote New handler goes straight on to rebuilding its pairs
    // and scores.
    void voteNewItems(xyVoteBalance &) override { }
    void showListEditor(xyVoteBalance &) override { }
    void setSpecialVoteKind(int) override { }
};

class FakeNewItemsHost : public NewItemsHost
{
public:
    std::function<void()> onShowBackground;
    std::function<void(const NewItemsStart &)> onStartProcess;
    QString log;

    void showBackground() override
    {
        if (onShowBackground)
            onShowBackground();
    }
    void startProcess(const NewItemsStart &s) override
    {
        if (onStartProcess)
            onStartProcess(s);
    }
    void centreOverShow(QWidget *) override { }
    // Unset, log is an empty string, meaning the fake names no log.
    QString logToDelete() override { return log; }
};

class FakeInfoNoticeHost : public InfoNoticeHost
{
public:
    std::function<bool()> onQuitting;
    std::function<void()> onShowItemList;

    // Unset reads as "not quitting".
    bool quitting() override { return onQuitting && onQuitting(); }
    void showItemList() override
    {
        if (onShowItemList)
            onShowItemList();
    }
    void centreOverShow(QWidget *) override { }
};

class FakeBackgroundCoverHost : public BackgroundCoverHost
{
public:
    std::function<void()> onCloseProgram;
    std::function<bool(QWidget *)> onPlaceOverShow;

    QImage grabBackground() override { return {}; }
    void closeProgram() override
    {
        if (onCloseProgram)
            onCloseProgram();
    }
    // Unset answers false, telling the window that it was not placed over the show.
    bool placeOverShow(QWidget *window) override { return onPlaceOverShow && onPlaceOverShow(window); }
};

}  // namespace tallix::rirare
