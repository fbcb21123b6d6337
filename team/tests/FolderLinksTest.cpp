// Files read by name from a presentation's folder are read only inside it: a symbolic link that
// leads out of the folder is refused by every reader, one that stays inside is followed.
#include "common/Files.h"
#include "common/FolderFiles.h"
#include "formats/GroupFile.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "formats/VotesRec.h"
#include "formats/ZazudeFile.h"
#include "quiz/QuizSetupFile.h"
#include "quiz/QuizSources.h"
#include "team/TeamScoring.h"
#include "team/TeamSetupFile.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace tallix;

namespace {

// One row of the table the first test walks. The test puts a link named `file` into a folder of
// its own and asks `reads` for the outcome twice, once with the target inside that folder and once
// outside. The folder is handed over with a trailing slash.
struct Reader
{
    const char *sample;  // folder under samples/
    const char *file;  // the file of that sample the reader takes
    // Whether the reader took the file at path in the presentation folder.
    std::function<bool(const QString &folder, const QString &path)> reads;
};

// Each lambda brings its reader's own way of reporting down to one bool: a plain return, a count
// above zero, a filled optional, `found`, `ok` or `exists()`. A row added here goes through both
// halves of the test.
const Reader kReaders[] = {
    {"demo", "q1.tlx",
        [](const QString &, const QString &path) {
            formats::VoteDefinition def;
            return formats::LoadVoteInfo(path, def);
        }},
    {"reshow", "reshow1.rsh",
        [](const QString &, const QString &path) {
            formats::ZazudeDefinition def;
            return formats::ReadZazudeFile(path, def).count > 0;
        }},
    {"reshow", "car.grp", [](const QString &, const QString &path) { return formats::ReadGroupFile(path).has_value(); }},
    {"quiz", "quiz.quz",
        [](const QString &folder, const QString &path) {
            quiz::QuizSettings settings;
            return quiz::LoadQuizSetup(path, folder, settings).found;
        }},
    {"team", "team.tqz",
        [](const QString &, const QString &path) {
            team::TeamQuizSettings settings;
            return team::LoadTeamQuizSetup(path, settings).found;
        }},
    {"team", "teams.tqt",
        [](const QString &folder, const QString &path) {
            team::TeamQuizSettings settings;
            // AssignTeams takes the file by name through the settings, not by path. The settings
            // start fresh, so a team list that is no longer empty is the sign that the file was
            // read.
            settings.AssignedTeamFile = QFileInfo(path).fileName();
            team::AssignTeams(folder, settings);
            return !settings.Teams.isEmpty();
        }},
    {"results", "votes.rec", [](const QString &, const QString &path) { return formats::ReadResultsFile(path).ok; }},
    {"quiz", "votes.rec", [](const QString &, const QString &path) { return quiz::LatestRuns::load(path).exists(); }},
};

TEST(FolderLinks, ALinkOutOfThePresentationFolderIsNotRead)
{
    // Both halves are needed for each reader: one that failed on every link would pass the refusal
    // by itself.
    for (const Reader &r : kReaders) {
        SCOPED_TRACE(std::string(r.sample) + "/" + r.file);
        QTemporaryDir source;
        QTemporaryDir talk;
        ASSERT_TRUE(source.isValid() && talk.isValid());
        ASSERT_TRUE(tallix::testing::copySampleFolder(QString::fromLatin1(r.sample), source.path()));
        const QString name = QString::fromLatin1(r.file);
        const QString folder = talk.path() + QLatin1Char('/');
        const QString path = folder + name;

        // The same file inside the folder, linked from its own name, is read.
        ASSERT_TRUE(QDir(talk.path()).mkpath(QStringLiteral("kept")));
        ASSERT_TRUE(QFile::copy(source.path() + QLatin1Char('/') + name, folder + QStringLiteral("kept/") + name));
        ASSERT_TRUE(QFile::link(folder + QStringLiteral("kept/") + name, path));
        // The sample's other files go in as plain copies, so a reader that looks at a neighbouring
        // file finds it. The linked name is left out, since the link already holds it.
        for (const QString &other : QDir(source.path()).entryList(QDir::Files))
            if (other != name)
                QFile::copy(source.path() + QLatin1Char('/') + other, folder + other);
        EXPECT_TRUE(r.reads(folder, path)) << "a link inside the folder";

        // Led out of the folder, it is not.
        ASSERT_TRUE(QFile::remove(path));
        // The remove took away the link alone, and QFile::link needs the name free. The new target
        // exists with the same content, so a refusal now comes from where it lies, not from a
        // missing file.
        ASSERT_TRUE(QFile::link(source.path() + QLatin1Char('/') + name, path));
        EXPECT_FALSE(r.reads(folder, path)) << "a link out of the folder";
    }
}

TEST(FolderLinks, TheRuleAlone)
{
    QTemporaryDir talk;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(talk.isValid() && elsewhere.isValid());
    const QString folder = talk.path();
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("/in.txt"), QStringLiteral("x")));
    ASSERT_TRUE(writeWholeFile(elsewhere.path() + QStringLiteral("/out.txt"), QStringLiteral("x")));
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("/in.txt"), folder + QStringLiteral("/inside.txt")));
    ASSERT_TRUE(QFile::link(elsewhere.path() + QStringLiteral("/out.txt"), folder + QStringLiteral("/outside.txt")));
    // gone.txt is never written. A link to nothing counts as leading out, while a plain name that
    // does not exist, missing.txt below, does not.
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("/gone.txt"), folder + QStringLiteral("/dangling.txt")));
    // This links a whole directory. The out.txt behind it is an ordinary file, so away/out.txt is
    // caught only when the folders on the way are resolved too, not just the last name.
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder + QStringLiteral("/away")));
    EXPECT_FALSE(leadsOutOf(folder, folder + QStringLiteral("/in.txt")));
    EXPECT_FALSE(leadsOutOf(folder, folder + QStringLiteral("/inside.txt")));
    EXPECT_FALSE(leadsOutOf(folder, folder + QStringLiteral("/missing.txt")));
    EXPECT_TRUE(leadsOutOf(folder, folder + QStringLiteral("/outside.txt")));
    EXPECT_TRUE(leadsOutOf(folder, folder + QStringLiteral("/dangling.txt")));
    EXPECT_TRUE(leadsOutOf(folder, folder + QStringLiteral("/away/out.txt")));
    EXPECT_TRUE(linkLeavesItsFolder(folder + QStringLiteral("/outside.txt")));
    EXPECT_FALSE(linkLeavesItsFolder(folder + QStringLiteral("/inside.txt")));
    // readFolderFile is given the path alone, like linkLeavesItsFolder, so the folder to stay
    // inside has to come from the path itself.
    EXPECT_TRUE(readFolderFile(folder + QStringLiteral("/inside.txt")).ok);
    EXPECT_FALSE(readFolderFile(folder + QStringLiteral("/outside.txt")).ok);
}

}  // namespace
