// The item revote window: the per-vote settings file, the chart answer that votes again, the
// missing template, an unknown list entry and a window opened with no revote running.
#include "platform/system/Wait.h"
#include "rirare/specialvotes/forms/ResultChartDraw.h"
#include "rirare/specialvotes/forms/tests/SpecialVoteFakes.h"
#include "rirare/specialvotes/forms/xyVoteRevote.h"
#include "testing/Pictures.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>

namespace tallix::rirare {
namespace {

// Plays the host around the window. The constructor fills two temporary folders and a process with
// three items and a five-option scale, and sets callbacks that copy the template, answer the vote
// and record what was asked for. A test changes entry, keys or showBarGraph first and then calls
// revote(), which opens the window and waits for its unloaded signal.
class ItemRevote : public ::testing::Test
{
protected:
    ItemRevote()
    {
        // processPath and settingsPath() append a bare file name to this, so the folder has to end
        // in a slash.
        process.resultsFolder = results.path() + QLatin1Char('/');
        process.processPath = process.resultsFolder + QStringLiteral("meeting.mtx");
        QDir(install.path()).mkpath(QStringLiteral("rirare"));
        writeFile(install.path() + QStringLiteral("/rirare/rirare5.mtx"), "template five");
        for (qint16 n = 0; n < 3; ++n) {
            RiskItem item;
            item.identifierIndex = n;
            // For n = 1 this gives letter B, item number 11 and the text "Item 2 of the list": the
            // item the default entry names, at the list position 1 that the first test expects
            // from itemIndex().
            item.identifierLetter = QString(QChar(u'A' + n));
            item.itemNumber = qint16(10 + n);
            item.text = QStringLiteral("Item %1 of the list").arg(n + 1);
            item.selectedForVoting = true;
            process.items.append(item);
        }
        // Scale, name and screen go to index 2 because these arrays count from 0 and revote()
        // opens assessment 3.
        process.scaleTexts[2] = {QStringLiteral("Rare"), QStringLiteral("Unlikely"), QStringLiteral("Possible"),
            QStringLiteral("Likely"), QStringLiteral("Certain")};
        process.assessmentNames[2] = QStringLiteral("Likelihood");
        AssessmentScreen &s = process.screens[2];
        s.voteKind = VoteKind::Scale;
        s.graphType = 3;
        s.chartRect = {8000, 3000, 1000, 3500};
        for (int i = 0; i < 5; ++i)
            s.optionColours[size_t(i)] = 0x30a0f0 + i * 0x202000;
        s.chartFont = {QStringLiteral("DejaVu Sans"), 16, true, false, false, false, 0xffffff};
        s.showTitle = true;
        s.showScale = true;
        s.titleRect = {15000, 900, 2000, 300};
        s.itemRect = {15000, 1500, 2000, 1400};
        s.titleFont = {QStringLiteral("DejaVu Sans"), 28, true, false, false, false, 0xffffff};
        s.itemFont = {QStringLiteral("DejaVu Sans"), 22, false, false, false, false, 0xffffff};
        s.scaleFont = {QStringLiteral("DejaVu Sans"), 16, false, false, false, false, 0xffffff};
        for (int i = 0; i < 5; ++i)
            s.optionRects[size_t(i)] = {2400, 600, float(1500 + i * 3200), 9000};
        process.showBarGraph = 1;
        host.folder = install.path() + QLatin1Char('/');
        // Reads entry when the window asks, so a test may still change it up to its call of
        // revote().
        host.onSelectedListEntry = [this] { return entry; };
        host.onLoadVoteSettings = [this](const QString &path) { loaded << path; };
        // As the run makes its per-vote copies: the template through tmp.mtx, a file there kept.
        host.onMakeSettingsFile = [this](int n, const QString &path) {
            const QString folder = install.path() + QStringLiteral("/rirare/");
            const QString templatePath = folder + QStringLiteral("rirare%1.mtx").arg(n);
            // A returned text is the reason for failure and an empty one means success; the
            // missing-template test looks for this file name in the messages.
            if (!QFile::exists(templatePath))
                return QStringLiteral("Could not find: ") + templatePath;
            // QFile::copy refuses to overwrite, so a tmp.mtx left by an earlier call has to go
            // first.
            QFile::remove(folder + QStringLiteral("tmp.mtx"));
            QFile::copy(templatePath, folder + QStringLiteral("tmp.mtx"));
            // When path already exists, tmp.mtx stays behind, which lets a test tell that the file
            // there was not replaced.
            if (!QFile::exists(path))
                QFile::rename(folder + QStringLiteral("tmp.mtx"), path);
            return QString();
        };
        host.onMessage = [this](const QString &text) { messages << text; };
        host.onWriteVoteStatus = [this](const QString &word) { writeFile(statusPath(), "\"" + word.toUtf8() + "\"\r\n"); };
        host.onCollectVotes = [this](xyVoteRevote &window, bool chartWanted) {
            // The file is gone once the window has closed, so its presence has to be noted here,
            // during each vote.
            settingsSeen << QFile::exists(settingsPath());
            vote.keypadCount = 4;
            vote.liveVotes = {3, 4, 4, 5, 0};
            // With no chart there is no key to send: the status file gets its finished word and
            // the window is left to close by itself.
            if (!chartWanted) {
                writeFile(statusPath(), "\"Vote finished\"\r\n");
                return;
            }
            OptionChartRequest r;
            r.window = &window;
            r.img_chart = window.img_chart();
            // txt_AssNum counts from 0, so assessment 3 reads 2 here.
            r.assessmentIndex = window.screen().txt_AssNum->text().toInt();
            r.optionsCount = 5;
            DrawOptionChart(workshop, r);
            // Each charted vote uses up one key. front() on an empty deque is undefined, so once
            // the keys run out the answer is a space, which ends the window.
            const QChar key = keys.empty() ? QChar(u' ') : keys.front();
            if (!keys.empty())
                keys.pop_front();
            // The key is sent from the event loop, after this callback has returned, and not in
            // the middle of the window's own call. It is copied because keys moves on, and Qt
            // drops the timer if the window is destroyed first.
            QTimer::singleShot(0, &window, [&window, key, this] {
                if (!pictureTaken) {
                    window.grab().save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/revote.png"));
                    pictureTaken = true;
                }
                QTest::keyClicks(&window, QString(key));
            });
        };
    }

    static void writeFile(const QString &path, const QByteArray &text)
    {
        QFile f(path);
        // ASSERT_TRUE leaves only this function; after a failed open the calling test still runs
        // on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString statusPath() const { return install.path() + QStringLiteral("/voteTerminated.txt"); }
    QString settingsPath() const { return process.resultsFolder + QStringLiteral("meeting.mtx11C3"); }

    // Opens the window for assessment 3 and waits until it closes itself.
    void revote(bool running = true)
    {
        window = std::make_unique<xyVoteRevote>(workshop, host, 3, running);
        window->resize(1280, 800);
        window->show();
        closed = false;
        // Connected after show(), so the window must not unload inside show(): the signal would be
        // missed and the wait would last its full 20 seconds.
        QObject::connect(window.get(), &xyVoteRevote::unloaded, [this] { closed = true; });
        ASSERT_TRUE(waitUntil([this] { return closed; }, 20000));
    }

    QTemporaryDir results;
    QTemporaryDir install;
    RirareProcess process;
    VoteData vote;
    // Built from process and vote, so it has to be declared after them; members are initialised in
    // declaration order.
    Workshop workshop{process, vote, {}};
    FakeRevoteHost host;
    QString entry = QStringLiteral("B: Item 2 of the list");
    QStringList loaded;
    QStringList messages;
    QList<bool> settingsSeen;
    std::deque<QChar> keys;
    bool pictureTaken = false;
    bool closed = false;
    // Declared last so that it is destroyed first, while the host and workshop it was given still
    // exist.
    std::unique_ptr<xyVoteRevote> window;
};

TEST_F(ItemRevote, VotesAgainOnRAndLeavesNoSettingsFile)
{
    // The r answers the first chart and brings a second vote, the space answers the second chart
    // and closes the window, hence a voteCount() of 2.
    keys = {u'r', u' '};
    revote();
    EXPECT_EQ(window->itemIndex(), 1);
    EXPECT_EQ(window->voteCount(), 2);
    EXPECT_EQ(settingsSeen, (QList<bool>{true, true}));
    // Two votes but one path: the settings are loaded once and serve the repeated vote too.
    EXPECT_EQ(loaded, QStringList{settingsPath()});
    EXPECT_FALSE(QFile::exists(settingsPath()));
    EXPECT_EQ(process.run.currentAssessment, 3);
    EXPECT_EQ(process.optionCount, 5);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->revoting());
    EXPECT_TRUE(pictureTaken);
}

TEST_F(ItemRevote, AFileAlreadyThereIsUsedAndDeleted)
{
    // Only the file's presence is checked later; this text is not compared with anything.
    writeFile(settingsPath(), "kept settings");
    process.showBarGraph = 0;  // no chart: the window closes right after the vote
    revote();
    EXPECT_EQ(window->voteCount(), 1);
    EXPECT_EQ(settingsSeen, QList<bool>{true});
    EXPECT_FALSE(QFile::exists(settingsPath()));
    EXPECT_TRUE(QFile::exists(install.path() + QStringLiteral("/rirare/tmp.mtx")));  // not moved
}

TEST_F(ItemRevote, NothingIsVotedForAnUnknownEntryOrAMissingTemplate)
{
    // No item has the letter Q. The window must still close by itself, or revote() would fail on
    // its wait.
    entry = QStringLiteral("Q: nobody");
    revote();
    EXPECT_EQ(window->voteCount(), 0);
    EXPECT_EQ(window->itemIndex(), -1);

    entry = QStringLiteral("A: Item 1 of the list");
    QFile::remove(install.path() + QStringLiteral("/rirare/rirare5.mtx"));
    revote();
    EXPECT_EQ(window->voteCount(), 0);
    // messages gathers over both openings, so a count of 1 also shows that the unknown entry put
    // up no message.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("rirare5.mtx")));
}

TEST_F(ItemRevote, FromAnAssessmentSkipsDisabledOnesAndStopsAfterQuitAll)
{
    process.showBarGraph = 0;
    // Indexes 6 to 8 are assessments 7 to 9. They take over the scale and screen of index 2, so
    // that only the active flag tells them apart.
    for (int a = 6; a < 9; ++a) {
        process.scaleTexts[size_t(a)] = process.scaleTexts[2];
        process.screens[size_t(a)] = process.screens[2];
    }
    process.assessments[6].active = true;  // 7
    process.assessments[7].active = false;  // 8
    process.assessments[8].active = true;  // 9
    bool quitAll = false;
    QList<int> assessments;
    host.onCollectVotes = [&](xyVoteRevote &window, bool) {
        assessments << window.screen().txt_AssNum->text().toInt() + 1;
        writeFile(statusPath(), "\"Vote finished\"\r\n");
    };
    host.onQuitAllRequested = [&] { return quitAll; };
    host.onClearQuitAll = [&] { quitAll = false; };
    // The returned list and the votes seen by the host are compared separately: 8 must be neither
    // voted on nor reported.
    EXPECT_EQ(RevoteAssessments(workshop, host, 7, 9), (QList<int>{7, 9}));
    EXPECT_EQ(assessments, (QList<int>{7, 9}));

    // "Quit all votes" during 7 leaves 9 untouched.
    assessments.clear();
    host.onCollectVotes = [&](xyVoteRevote &window, bool) {
        assessments << window.screen().txt_AssNum->text().toInt() + 1;
        // Raised while 7 is being voted on; 7 still finishes and is reported, and the stop takes
        // effect before 9.
        quitAll = true;
        writeFile(statusPath(), "\"Vote finished\"\r\n");
    };
    EXPECT_EQ(RevoteAssessments(workshop, host, 7, 9), QList<int>{7});
    EXPECT_EQ(assessments, QList<int>{7});
}

TEST_F(ItemRevote, WithoutARunningRevoteTheWindowDoesNothing)
{
    // Opened directly and not through revote(), which waits for a close that does not come here.
    window = std::make_unique<xyVoteRevote>(workshop, host, 3, false);
    window->show();
    ASSERT_TRUE(waitUntil([this] { return !window->Timer1()->isActive(); }, 5000));
    EXPECT_EQ(window->voteCount(), 0);
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace tallix::rirare
