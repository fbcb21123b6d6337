/*
 * Checks the path, text and picture rules around the deck maker's report files without starting
 * the program. Strings and files in temporary folders go in, and the returned paths, problem
 * texts, parsed entries and pages are compared. A command line yields the process path, from which
 * the capture folder, manager file and list file paths follow. The manager file's text then gives
 * the entries, the list's text is cut into pages by block size, and pictures are checked first by
 * place and then by content. Apart from constant option text, the tests share no state, so they
 * can run in any order.
 */
#include "common/Files.h"
#include "deckmaker/ReportFiles.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::deckmaker;

namespace {

// The four option lines a manager file must have. The risk title is left out so that a test can
// append none, one or several; the subtitle line is there with an empty value, which is not the
// same as a missing line.
const QString kOptions = QStringLiteral(
    "Text Options\r\nheader := \"Board\"\r\nfooter := \"May\"\r\nmaintitle := \"Risks\"\r\nsubtitle := \"\"\r\n");

TEST(DeckCommandLine, CaretsStandForBlanksAndTheCaptureFolderLiesBesideTheProcess)
{
    // Each caret becomes a blank, in folder names as well as in the file name.
    const QString path = processPathOfCommandLine(QStringLiteral("/talks/my^talks/risks.v2.mtx"));
    EXPECT_EQ(path, QStringLiteral("/talks/my talks/risks.v2.mtx"));
    const ReportPaths paths = reportPathsOf(path);
    // Just the last suffix is cut off: "risks.v2.mtx" gives the base "risks.v2", which names the
    // folder and both files in it.
    EXPECT_EQ(paths.captureFolder, QStringLiteral("/talks/my talks/risks.v2_cap/"));
    EXPECT_EQ(paths.managerFile, QStringLiteral("/talks/my talks/risks.v2_cap/risks.v2.mgr"));
    EXPECT_EQ(paths.listFile, QStringLiteral("/talks/my talks/risks.v2_cap/risks.v2.rsk"));
}

TEST(DeckCommandLine, OnlyAnExistingProcessFileIsTakenAndItsReportFilesAreFoundInAnyCase)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("risks.MTX"), QStringLiteral("x")).ok);
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("risks_cap")));
    // The name built from "risks.MTX" would be "risks.mgr"; the file on disk is spelled in
    // capitals to force a search that ignores case.
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("risks_cap/RISKS.MGR"), QStringLiteral("x")).ok);
    // An empty string means the path is accepted; otherwise the string says why not.
    EXPECT_TRUE(refusedProcessPath(folder + QStringLiteral("risks.MTX")).isEmpty());
    EXPECT_FALSE(refusedProcessPath(folder + QStringLiteral("other.mtx")).isEmpty());
    // This file exists, so existence alone is not enough: it is refused for not being a process
    // file, and the next path for being a folder.
    EXPECT_FALSE(refusedProcessPath(folder + QStringLiteral("risks_cap/RISKS.MGR")).isEmpty());
    EXPECT_FALSE(refusedProcessPath(folder + QStringLiteral("risks_cap")).isEmpty());
    // The path comes back in the spelling found on disk, so that it also opens where file names
    // are case-sensitive.
    EXPECT_EQ(reportPathsOf(folder + QStringLiteral("risks.MTX")).managerFile,
        folder + QStringLiteral("risks_cap/RISKS.MGR"));
}

// The process is a file of the presentation's folder: named bare (any case) or by a path that lies
// in that folder; a path through "..", into another folder or a link out of it is refused.
TEST(DeckCommandLine, TheProcessIsAFileOfThePresentationsFolder)
{
    QTemporaryDir dir, other;
    const QString folder = dir.path();
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("/risks.mtx"), QStringLiteral("x")).ok);
    // The other folder holds a file of the same name, so a path leading there is refused for its
    // place and not because nothing is found.
    ASSERT_TRUE(writeWholeFile(other.path() + QStringLiteral("/risks.mtx"), QStringLiteral("x")).ok);
    ASSERT_TRUE(QFile::link(other.path() + QStringLiteral("/risks.mtx"), folder + QStringLiteral("/link.mtx")));
    // Both temporary folders lie in the same parent, so going up once and down into the other one
    // reaches a real file.
    const QString sideways = folder + QStringLiteral("/../") + QFileInfo(other.path()).fileName() + QStringLiteral("/risks.mtx");
    const struct
    {
        const char *name;
        QString path;
        bool taken;
    } cases[] = {
        {"full path", folder + QStringLiteral("/risks.mtx"), true},
        {"bare name in another case", QStringLiteral("RISKS.mtx"), true},
        {"through ..", sideways, false},
        {"another folder", other.path() + QStringLiteral("/risks.mtx"), false},
        {"link out of the folder", folder + QStringLiteral("/link.mtx"), false},
        {"bare name not there", QStringLiteral("none.mtx"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString why;
        // The two checks run in this order: the path by itself first, then its place in the
        // presentation's folder. A bare name has to pass the first, or the second could not look
        // it up in the folder.
        const bool refusedAtOnce = !refusedProcessPath(c.path).isEmpty();
        const QString file = refusedAtOnce ? QString() : processFileInFolder(c.path, folder, &why);
        EXPECT_EQ(!file.isEmpty(), c.taken) << why.toStdString();
        if (c.taken) {
            // Canonical paths are compared because the accepted path may be spelled differently
            // from the one built here, for instance after "RISKS.mtx" was given.
            EXPECT_EQ(QFileInfo(file).canonicalFilePath(),
                QFileInfo(folder + QStringLiteral("/risks.mtx")).canonicalFilePath());
        } else if (!refusedAtOnce) {
            // The reason is filled in by the second check, so it is expected just for paths that
            // got that far.
            EXPECT_FALSE(why.isEmpty());
        }
    }
    EXPECT_FALSE(refusedProcessPath(sideways).isEmpty()) << "a path through .. is refused before anything is read";
}

TEST(DeckTemplate, ATemplateToBeOpenedIsAFileWithBytes)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.ppt"));
    const QString empty = dir.filePath(QStringLiteral("empty.ppt"));
    // Two characters that are no presentation are enough: the check covers existence, being a file
    // and having bytes, not the format.
    ASSERT_TRUE(writeWholeFile(good, QStringLiteral("{}")).ok);
    ASSERT_TRUE(writeWholeFile(empty, QString()).ok);
    EXPECT_TRUE(templateProblem(good).isEmpty());
    EXPECT_EQ(templateProblem(empty), QStringLiteral("it is empty"));
    EXPECT_EQ(templateProblem(dir.filePath(QStringLiteral("none.ppt"))), QStringLiteral("it does not exist"));
    EXPECT_EQ(templateProblem(dir.path()), QStringLiteral("it is not a file"));
}

TEST(DeckManagerFile, EntriesByKindUpToRejected)
{
    // The number after the comma picks the kind: 8 is the title, 9 the list and 0 a picture. What
    // stands before it matters for the picture, where it is the path.
    const std::optional<ManagerFile> mgr = readManagerFile(QStringLiteral(
        "Included\r\nx,8\r\n,9\r\nC:\\P\\risks_cap\\rirare\\rirare1.jpg,0\r\nd:\\a,b.jpg,3\r\nnote,x\r\nno comma\r\n"
        "q,10\r\nRejected\r\ny,0\r\n")
        + kOptions + QStringLiteral("risktitle := \"Top risks\"\r\n"));
    ASSERT_TRUE(mgr);
    // Three of the seven lines have a known kind. "y,0" stands after "Rejected"; if reading went
    // on past that line, it would be a fourth entry.
    ASSERT_EQ(mgr->entries.size(), 3);
    EXPECT_EQ(mgr->entries[0].kind, EntryKind::Title);
    EXPECT_EQ(mgr->entries[1].kind, EntryKind::List);
    EXPECT_EQ(mgr->entries[2].kind, EntryKind::Picture);
    EXPECT_EQ(mgr->entries[2].picturePath, QStringLiteral("C:\\P\\risks_cap\\rirare\\rirare1.jpg"));
    // The kind is everything after the first comma: "b.jpg,3" adds nothing.
    EXPECT_EQ(parseEntry(QStringLiteral("d:\\a,b.jpg,3")).kind, EntryKind::Nothing);
    // Every entry line counts towards the progress.
    EXPECT_EQ(mgr->entryLines, 7);
    ASSERT_TRUE(mgr->options);
    EXPECT_EQ(mgr->options->header, QStringLiteral("Board"));
    EXPECT_EQ(mgr->options->footer, QStringLiteral("May"));
    EXPECT_EQ(mgr->options->mainTitle, QStringLiteral("Risks"));
    // A null and an empty QString compare equal, so the empty subtitle matches.
    EXPECT_EQ(mgr->options->subTitle, QString());
    EXPECT_EQ(mgr->options->riskTitle, QStringLiteral("Top risks"));
}

// There are two grades of failure. Text that does not begin with "Included" in that exact case
// gives no result at all, while a missing option line gives a result with a problem text and no
// options. The first missing line is the one named: with a footer alone, the header is reported
// although both titles are missing too.
TEST(DeckManagerFile, MalformedFilesAreToldApart)
{
    struct Case
    {
        QString text;
        bool read;
        QString problem;
        QString riskTitle;
    };
    const QString head = QStringLiteral("Included\r\n,8\r\nRejected\r\n");
    const Case cases[] = {
        {QStringLiteral("included\r\n,8\r\n"), false, {}, {}},
        {QString(), false, {}, {}},
        {head, true, QStringLiteral("MGR File malformed, no text options line."), {}},
        {head + QStringLiteral("Text Options\r\nfooter := \"a\"\r\n"), true,
            QStringLiteral("MGR File malformed, no header line."), {}},
        {head + QStringLiteral("Text Options\r\nheader := \"a\"\r\n"), true,
            QStringLiteral("MGR File malformed, no footer line."), {}},
        {head + QStringLiteral("Text Options\r\nheader := \"a\"\r\nfooter := \"b\"\r\nsubtitle := \"c\"\r\n"), true,
            QStringLiteral("MGR File malformed, no main title line."), {}},
        {head + QStringLiteral("Text Options\r\nheader := \"a\"\r\nfooter := \"b\"\r\nmaintitle := \"c\"\r\n"), true,
            QStringLiteral("MGR File malformed, no sub title line."), {}},
        // No risk title: read, with an empty one; the last of several counts; a line is split at
        // its last ":=".
        {head + kOptions, true, {}, {}},
        {head + kOptions + QStringLiteral("other := \"z\"\r\nrisktitle := \"A\"\r\nrisktitle := \"B\"\r\n"), true,
            {}, QStringLiteral("B")},
        {head + kOptions + QStringLiteral("risktitle := \"A\"\r\nrisktitle := \"B := C\"\r\n"), true, {},
            QStringLiteral("A")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const std::optional<ManagerFile> mgr = readManagerFile(c.text);
        ASSERT_EQ(mgr.has_value(), c.read);
        // The cases without a result end here, since there is nothing to look into.
        if (!mgr)
            continue;
        EXPECT_EQ(mgr->problem, c.problem);
        // Options and a problem text exclude each other, so a caller may test either one.
        EXPECT_EQ(mgr->options.has_value(), c.problem.isEmpty());
        if (mgr->options) {
            // In the last case the cut at the last ":=" leaves a name that is not "risktitle", so
            // that line sets nothing and "A" from the line before stays.
            EXPECT_EQ(mgr->options->riskTitle, c.riskTitle);
        }
    }
}

// A report text of n blocks of the given lines each, as the print manager writes it.
QStringList report(int blocks, int linesEach, bool capitals = false)
{
    QStringList lines;
    for (int b = 0; b < blocks; ++b) {
        // Blocks are lettered from A; the largest report here, 25 blocks, ends at Y.
        const QChar id = QChar(u'A' + b);
        // The colon and blank occur once per block, in this first line, which lets the tests count
        // items by them.
        lines << QStringLiteral("%1: %2").arg(id).arg(capitals ? QStringLiteral("FIRE") : QStringLiteral("fire"));
        // Starts at 1 because the lettered line is already the first of linesEach.
        for (int l = 1; l < linesEach; ++l)
            lines << QStringLiteral("Line %1").arg(l);
        lines << QString();
    }
    // Two more empty lines follow the one that closes the last block, so report(2, 3) has 2 * 4 +
    // 2 = 10 lines.
    return lines << QString() << QString();
}

TEST(DeckListPages, PagesFillByBlockSizeAndTheRestGetsALastPage)
{
    struct Case
    {
        const char *name;
        QStringList lines;
        int perPage;
        int fullPages;
        int blockSize;
        bool lastPage;
        int itemsOnFirstPage;
    };
    // Items per page follow from the block size: five four-line blocks make pages of 2 and 2 with
    // one left over, and 25 one-line blocks make 12 and 12 with one left over. At nine lines two
    // four-line blocks just fit with the empty line between them (4 + 1 + 4), so four blocks leave
    // nothing but empty lines.
    const Case cases[] = {
        // Four-line blocks at size 18: two blocks a page (10 lines > 12 - 4).
        {"four-line blocks", report(5, 4), linesPerPage(18), 2, 4, true, 2},
        // One-line blocks: the empty lines are left out; twelve items a page.
        {"one-line blocks", report(25, 1), linesPerPage(18), 2, 1, true, 12},
        {"one page", report(2, 3), linesPerPage(18), 0, 3, true, 0},
        // Capitals are text too: the rest is not dropped.
        {"capitals", report(3, 4, true), linesPerPage(18), 1, 4, true, 2},
        // Size 24 gives nine lines; a remainder of empty lines gets no page.
        {"size 24", report(4, 4), linesPerPage(24), 2, 4, false, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that each case starts without a block size and the split has
        // to find it in the list; a size kept from the case before would spoil the next.
        std::optional<int> k;
        const ListPages pages = splitListPages(c.lines, c.perPage, k);
        EXPECT_EQ(pages.fullPages.size(), c.fullPages);
        EXPECT_EQ(k, c.blockSize);
        EXPECT_EQ(pages.remainderHasText, c.lastPage);
        // Guards first(), which must not be called on an empty list; the item count of the "one
        // page" case is therefore not compared.
        if (!pages.fullPages.isEmpty()) {
            EXPECT_EQ(pages.fullPages.first().count(QStringLiteral(": fire"), Qt::CaseInsensitive),
                c.itemsOnFirstPage);
        }
        // Nothing of the list is lost.
        const QString all = pages.fullPages.join(QString()) + pages.remainder;
        // Items on the full pages and in the remainder must add up to those put in: 2 + 2 + 1 = 5
        // in the first case.
        EXPECT_EQ(all.count(QStringLiteral(": ")), c.lines.filter(QStringLiteral(": ")).size());
    }
}

TEST(DeckListPages, ABodySizeThatCannotBeReadCountsAsTheUsualOne)
{
    EXPECT_EQ(linesPerPage(18), 12);
    EXPECT_EQ(linesPerPage(24), 9);
    // Zero and negative sizes get the twelve lines of size 18, in step with listFontSize below,
    // which turns 0 into 18.
    EXPECT_EQ(linesPerPage(0), 12);
    EXPECT_EQ(linesPerPage(-3), 12);
}

TEST(DeckListPages, TheBodyIsSetSmallerUntilAPageHoldsTwoItems)
{
    // Two blocks need twice the block's lines plus one empty line between them: 9 for blocks of
    // four, 15 for blocks of seven. The size goes down from the layout's own until that many lines
    // fit, and stops at the minimum even if they still do not.
    const struct
    {
        double own;
        int block;
        double size;
    } cases[] = {
        {18, 4, 18},  // twelve lines: two four-line blocks already
        {24, 4, 24},  // nine lines: just two
        {28, 4, 25},  // eight lines hold one block; nine at 25
        {28, 7, 15},  // fifteen lines for two seven-line blocks
        {28, 12, kMinListFontSize},  // no smaller than that, one block a page
        {12, 7, 12},  // never larger than the layout's own
        {0, 4, 18},  // unread: the usual size
        {28, 1, 28},  // one-line items fill a page at any size
    };
    for (const auto &c : cases) {
        // The leading colons pick GoogleTest's namespace, as tallix has a testing namespace of its
        // own.
        SCOPED_TRACE(::testing::Message() << c.own << "pt, blocks of " << c.block);
        EXPECT_EQ(listFontSize(c.own, c.block), c.size);
    }
    // Counting stops at the first empty line, so "B: z" does not matter; a list of empty lines has
    // no block and gives 0.
    EXPECT_EQ(firstBlockSize({QStringLiteral("A: x"), QStringLiteral("y"), QString(), QStringLiteral("B: z")}), 2);
    EXPECT_EQ(firstBlockSize({QString(), QString()}), 0);
}

TEST(DeckListPages, AKnownBlockSizeIsKeptForALaterList)
{
    // The block size is passed by reference and goes in already set here, whereas the page test
    // above passes it empty and has it filled in.
    std::optional<int> k = 4;
    const ListPages again = splitListPages(report(5, 4), 12, k);
    EXPECT_EQ(k, 4);
    EXPECT_EQ(again.fullPages.size(), 2);
}

// GoogleTest makes a new fixture object for each test, so each gets its own folder, which
// QTemporaryDir removes afterwards.
class CaptureFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running on a half-built folder.
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + QStringLiteral("/risks_cap/");
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("rirare")));
        // The content is no picture, which is enough for the path test because that one looks at
        // the place and not at the bytes.
        ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("rirare/Rirare1.jpg"), QStringLiteral("x")).ok);
        // Lies beside the capture folder, as an existing target for paths and links that lead out
        // of it.
        ASSERT_TRUE(writeWholeFile(dir.path() + QStringLiteral("/secret.jpg"), QStringLiteral("x")).ok);
    }
    QTemporaryDir dir;
    QString folder;
};

TEST_F(CaptureFolder, OnlyPicturesInsideTheCaptureFolderAreTaken)
{
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/secret.jpg"), folder + QStringLiteral("out.jpg")));
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("rirare/Rirare1.jpg"), folder + QStringLiteral("in.jpg")));
    struct Case
    {
        QString path;
        QString found;
    };
    const QString found = folder + QStringLiteral("rirare/Rirare1.jpg");
    // The expected path has forward slashes and the spelling on disk. A link that stays inside is
    // returned under its own name, not its target's; whatever is refused gives an empty string, be
    // it outside, a folder or not there.
    const Case cases[] = {
        {folder + QStringLiteral("rirare\\rirare1.JPG"), found},
        {folder + QStringLiteral("rirare/Rirare1.jpg"), found},
        {folder + QStringLiteral("in.jpg"), folder + QStringLiteral("in.jpg")},
        {folder + QStringLiteral("out.jpg"), QString()},
        {folder + QStringLiteral("../secret.jpg"), QString()},
        {folder + QStringLiteral("rirare/../../secret.jpg"), QString()},
        {dir.path() + QStringLiteral("/secret.jpg"), QString()},
        {folder + QStringLiteral("rirare"), QString()},
        {folder + QStringLiteral("rirare/rirare2.jpg"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(pictureInCaptureFolder(c.path, folder), c.found);
    }
    // The message keeps the last folder and the file name, with a forward slash, and drops the
    // rest of the path.
    EXPECT_EQ(missingPictureStatus(QStringLiteral("C:\\talks\\risks_cap\\rirare2.jpg")),
        QStringLiteral("risks_cap/rirare2.jpg does not exist"));
}

TEST_F(CaptureFolder, OnlyAFileHoldingAPictureMakesAPictureSlide)
{
    QImage graph(40, 30, QImage::Format_RGB32);
    graph.fill(Qt::blue);
    ASSERT_TRUE(graph.save(folder + QStringLiteral("graph.png")));
    ASSERT_TRUE(graph.save(folder + QStringLiteral("graph.bmp"), "BMP"));
    // The format is given because QImage would otherwise derive it from the suffix, and ".txt"
    // names none. The file must still count as a picture, since the content decides.
    ASSERT_TRUE(graph.save(folder + QStringLiteral("named.txt"), "PNG"));
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("risks.rsk"), QStringLiteral("A: First risk\r\n\r\n")).ok);
    // The reverse case: a picture's suffix on plain text must not be enough.
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("fake.png"), QStringLiteral("my notes")).ok);
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("empty.jpg"), QString()).ok);
    // std::pair{...} turns the names into const char *, so that names of different lengths still
    // make a list of one type.
    for (const auto &[name, picture] : {std::pair{"graph.png", true}, std::pair{"graph.bmp", true},
             std::pair{"named.txt", true}, std::pair{"risks.rsk", false}, std::pair{"fake.png", false},
             std::pair{"empty.jpg", false}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(holdsPicture(folder + QLatin1String(name)), picture);
    }
    EXPECT_EQ(notAPictureStatus(QStringLiteral("C:\\talks\\risks_cap\\risks.rsk")),
        QStringLiteral("risks_cap/risks.rsk is not a picture"));
}

TEST(DeckMarker, TheMarkerHoldsItsOneRecord)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeTerminated(dir.path() + QLatin1Char('/')));
    // The whole text is compared, so the quotes and the line end belong to the record and nothing
    // may follow it. The wording is spelled out here instead of being taken from
    // kTerminatedRecord, so a change to it shows up.
    EXPECT_EQ(readWholeFile(dir.path() + QLatin1Char('/') + kDeckmakerMarker).text,
        QStringLiteral("\"Closed Rirare Insert\"\r\n"));
}

}  // namespace
