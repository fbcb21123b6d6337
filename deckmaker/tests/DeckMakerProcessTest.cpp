// The real deckmaker, started with the command line tallyout gives it, beside slidehost on a copy
// of the sample: a report manager file of far too many slides, a process path out of the
// presentation's folder and a slide template that is no presentation each end it at once with a
// message, its marker left for tallyout and no slide inserted. An entry naming a file that is no
// picture adds no slide; the close box stops a build as Cancel does; list pages hold two items
// or more, their text clear of the footer and the footer clear of the master's band.
#include "common/Files.h"
#include "deckmaker/ReportFiles.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "slidehost/PresentationFile.h"
#include "slidehost/SlideRenderer.h"
#include "tallyout/Handoffs.h"
#include "tallyout/forms/tests/MatrixReport.h"
#include "testing/Pictures.h"
#include "testing/TestEnv.h"
#include "vote/tests/SuiteProcesses.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace tallix::deckmaker {
namespace {

using tallyout::testing::kMatrixFileName;

class DeckMakerProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_suite.startSlideShow(1));
        m_folder = m_suite.talk.path();
        ASSERT_TRUE(tallyout::testing::writeMatrixReport(m_folder));
        m_app = ppt::Application::attach();
        ASSERT_TRUE(m_app.isAttached());
        ASSERT_TRUE(m_app.ActivePresentation().Slides().Item(1).Select());
        m_slides = m_app.ActivePresentation().Slides().Count();
        QFile::remove(marker());
    }
    void TearDown() override
    {
        if (m_deckmaker.state() != QProcess::NotRunning) {
            m_deckmaker.kill();
            m_deckmaker.waitForFinished(10000);
        }
    }

    static QString marker() { return installFolder() + kDeckmakerMarker; }

    // deckmaker on the argument, its boxes shown as windows when asked (else answered by
    // themselves, each written to its error output).
    void start(const QString &argument, bool windows)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tallix.prompt.info=true"));
        if (windows)
            env.insert(QStringLiteral("TALLIX_PROMPTS"), QStringLiteral("windows"));
        m_deckmaker.setProcessEnvironment(env);
        m_deckmaker.start(tallix::testing::programPath(QStringLiteral("deckmaker")), {argument});
        ASSERT_TRUE(m_deckmaker.waitForStarted(10000));
    }
    // A visible window of deckmaker with the title, once it takes input.
    std::optional<desk::WindowInfo> window(const QString &title, int timeoutMs = 60000) const
    {
        std::optional<desk::WindowInfo> found;
        waitUntil(
            [&] {
                for (const desk::WindowInfo &w : desk::windows())
                    if (w.pid == m_deckmaker.processId() && w.visible && w.enabled && w.title == title)
                        found = w;
                return found.has_value() || m_deckmaker.state() == QProcess::NotRunning;
            },
            timeoutMs, 50);
        return found;
    }
    // deckmaker ended by itself, leaving its marker and the presentation as it was.
    void expectEndedWithMarkerAndNoSlides()
    {
        // On its state: waitForFinished() says false for a process that already ended.
        ASSERT_TRUE(waitUntil([this] { return m_deckmaker.state() == QProcess::NotRunning; }, 60000, 50))
            << "deckmaker did not end";
        EXPECT_EQ(m_deckmaker.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(readWholeFile(marker()).text, QStringLiteral("\"Closed Rirare Insert\"\r\n"));
        EXPECT_EQ(m_app.ActivePresentation().Slides().Count(), m_slides);
    }
    QString errors() { return QString::fromUtf8(m_deckmaker.readAllStandardError()); }
    // deckmaker ends while this process goes on answering its dialogs.
    bool ends()
    {
        return waitUntil([this] { return m_deckmaker.state() == QProcess::NotRunning; }, 120000, 50);
    }

    vote::testing::SuiteProcesses m_suite;
    QString m_folder;
    ppt::Application m_app;
    int m_slides = 0;
    QProcess m_deckmaker;
};

TEST_F(DeckMakerProcess, AManagerFileOfTooManySlidesIsRefusedBeforeAnySlide)
{
    QString manager = QStringLiteral("Included\r\n");
    for (int i = 0; i < 100000; ++i)
        manager += QStringLiteral(",8\r\n");
    manager += QStringLiteral("Rejected\r\nText Options\r\nheader := \"\"\r\nfooter := \"\"\r\nmaintitle := \"M\"\r\n"
                              "subtitle := \"\"\r\nrisktitle := \"R\"\r\n");
    ASSERT_TRUE(writeWholeFile(m_folder + QStringLiteral("/my risks_cap/my risks.mgr"), manager).ok);
    start(tallyout::DeckmakerPathArgument(m_folder, kMatrixFileName), false);
    expectEndedWithMarkerAndNoSlides();
    const QString said = errors();
    EXPECT_TRUE(said.contains(QStringLiteral("names 100000 slides, more than a report deck can take (at most %1)")
                                  .arg(kMaxReportEntries)))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Slide Layout Master"))) << "the template was asked for";
}

TEST_F(DeckMakerProcess, AProcessPathOutOfThePresentationsFolderIsRefused)
{
    // The same report, in a folder beside the presentation's.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    ASSERT_TRUE(tallyout::testing::writeMatrixReport(elsewhere.path()));
    const QString outside = QDir(m_folder).relativeFilePath(elsewhere.path());
    const struct
    {
        const char *name;
        QString path;
    } cases[] = {
        {"dot-dot", m_folder + QLatin1Char('/') + outside + QLatin1Char('/') + kMatrixFileName},
        {"another folder", elsewhere.path() + QLatin1Char('/') + kMatrixFileName},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.name[0] != 'd' || c.path.contains(QLatin1String("/../")));
        QFile::remove(marker());
        start(QString(c.path).replace(QLatin1Char(' '), QLatin1Char('^')), false);
        expectEndedWithMarkerAndNoSlides();
        const QString said = errors();
        EXPECT_TRUE(said.contains(QStringLiteral("Valid matix information not recieved"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("presentation's folder"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("Slide Layout Master"))) << "the template was asked for";
    }
}

TEST_F(DeckMakerProcess, ATemplateThatIsNoPresentationIsNamedAndNothingIsInserted)
{
    const QString bad = m_folder + QStringLiteral("/broken template.ppt");
    QByteArray bytes(4096, Qt::Uninitialized);
    for (char &b : bytes)
        b = char(QRandomGenerator::global()->bounded(256));
    ASSERT_TRUE(writeWholeBytes(bad, bytes).ok);
    start(tallyout::DeckmakerPathArgument(m_folder, kMatrixFileName), true);
    const std::optional<desk::WindowInfo> dialog = window(QStringLiteral("Slide Layout Master"));
    ASSERT_TRUE(dialog.has_value()) << "no template dialog";
    ASSERT_TRUE(desk::sendKeys(dialog->handle, QStringLiteral("^a") + bad + QStringLiteral("{ENTER}")));
    // The box says which template did not open; it is kept for a person to read.
    const std::optional<desk::WindowInfo> box = window(QStringLiteral("tallix"));
    ASSERT_TRUE(box.has_value()) << "no message about the template";
    desk::grabWindow(box->handle).save(
        tallix::testing::pictureFolder(QStringLiteral("deckmaker")) + QStringLiteral("/template-not-opened.png"));
    ASSERT_TRUE(desk::sendKeys(box->handle, QStringLiteral("{ENTER}")));
    expectEndedWithMarkerAndNoSlides();
    EXPECT_EQ(m_app.Presentations().Count(), 1);
}

// A report of a title slide and the entries given, each picture entry naming a file of the
// capture folder.
static bool writeReport(const QString &folder, const QStringList &pictureEntries)
{
    const QString capture = folder + QStringLiteral("/my risks_cap/");
    QString manager = QStringLiteral("Included\r\n,8\r\n");
    for (const QString &entry : pictureEntries)
        manager += QDir::toNativeSeparators(capture + entry) + QStringLiteral(",0\r\n");
    manager += QStringLiteral("Rejected\r\nText Options\r\nheader := \"\"\r\nfooter := \"\"\r\nmaintitle := \"M\"\r\n"
                              "subtitle := \"\"\r\nrisktitle := \"R\"\r\n");
    QImage graph(400, 300, QImage::Format_RGB32);
    graph.fill(QColor(0x33, 0x99, 0xcc));
    return graph.save(capture + QStringLiteral("graph.png")) && writeWholeFile(capture + QStringLiteral("my risks.mgr"), manager).ok;
}

TEST_F(DeckMakerProcess, AnEntryNamingAFileOfTheFolderThatIsNoPictureAddsNoSlide)
{
    // The report text and a presenter's note sit in the capture folder beside the graph.
    const QString capture = m_folder + QStringLiteral("/my risks_cap/");
    ASSERT_TRUE(writeWholeFile(capture + QStringLiteral("my notes.png"), QStringLiteral("not a picture at all")).ok);
    ASSERT_TRUE(writeReport(m_folder, {QStringLiteral("my risks.rsk"), QStringLiteral("graph.png"), QStringLiteral("my notes.png")}));
    tallyout::testing::TemplateAnswers answers;
    start(tallyout::DeckmakerPathArgument(m_folder, kMatrixFileName), true);
    ASSERT_TRUE(ends()) << "deckmaker did not end";
    EXPECT_EQ(m_deckmaker.exitCode(), 0) << errors().toStdString();
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(readWholeFile(marker()).text, QStringLiteral("\"Closed Rirare Insert\"\r\n"));
    // The title slide and the one graph: no empty picture slide for either other file.
    const ppt::Slides slides = m_app.ActivePresentation().Slides();
    ASSERT_EQ(slides.Count(), m_slides + 2);
    int pictures = 0;
    for (int i = 1; i <= slides.Count(); ++i) {
        if (slides.Item(i).Tags().Item(kExtraSlideTag).isEmpty())
            continue;
        for (const ppt::Shape &shape : slides.Item(i).Shapes().all())
            pictures += shape.Type() == 13 ? 1 : 0;
    }
    EXPECT_EQ(pictures, 1);
}

TEST_F(DeckMakerProcess, ItsCloseBoxWhileItBuildsEndsItAsCancelDoes)
{
    QStringList entries;
    for (int i = 0; i < 8; ++i)
        entries << QStringLiteral("graph.png");
    ASSERT_TRUE(writeReport(m_folder, entries));
    tallyout::testing::TemplateAnswers answers;
    start(tallyout::DeckmakerPathArgument(m_folder, kMatrixFileName), true);
    // The first slides come, a second apart; the window is closed meanwhile.
    ASSERT_TRUE(waitUntil([&] { return m_app.ActivePresentation().Slides().Count() > m_slides; }, 120000, 50))
        << errors().toStdString();
    EXPECT_EQ(desk::closeWindowsByTitle(QStringLiteral("tallix deck maker")), 1);
    ASSERT_TRUE(ends()) << "the closed deck maker goes on building";
    EXPECT_EQ(m_deckmaker.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_deckmaker.exitCode(), 0);
    EXPECT_EQ(readWholeFile(marker()).text, QStringLiteral("\"Closed Rirare Insert\"\r\n"));
    // The slides made stay; the rest were never made.
    const int count = m_app.ActivePresentation().Slides().Count();
    EXPECT_GT(count, m_slides);
    EXPECT_LT(count, m_slides + 9);
}

// The box of the pixels that differ between two pictures of one size; empty when none does.
static QRect changedBox(const QImage &a, const QImage &b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST_F(DeckMakerProcess, ListPagesHoldTwoItemsOrMoreWithTheirFooterWhole)
{
    // Six items of five lines, as the print manager writes them with two averages.
    QString list;
    for (int i = 0; i < 6; ++i)
        list += QStringLiteral("%1: Risk number %2\r\nLikelihood - Average: 2.5\r\nImpact - Average: 3\r\n"
                               "Category: Unallocated\r\nNotes/comments: None\r\n\r\n")
                    .arg(QChar(u'A' + i))
                    .arg(i + 1);
    const QString capture = m_folder + QStringLiteral("/my risks_cap/");
    ASSERT_TRUE(writeWholeFile(capture + QStringLiteral("my risks.rsk"), list + QStringLiteral("\r\n\r\n")).ok);
    ASSERT_TRUE(writeWholeFile(capture + QStringLiteral("my risks.mgr"),
        QStringLiteral("Included\r\n,8\r\n,9\r\nRejected\r\nText Options\r\nheader := \"Board\"\r\n"
                       "footer := \"May\"\r\nmaintitle := \"Risk review\"\r\nsubtitle := \"Spring\"\r\n"
                       "risktitle := \"Top risks\"\r\n"))
                    .ok);
    tallyout::testing::TemplateAnswers answers;
    start(tallyout::DeckmakerPathArgument(m_folder, kMatrixFileName), true);
    ASSERT_TRUE(ends()) << "deckmaker did not end";
    EXPECT_EQ(m_deckmaker.exitCode(), 0) << errors().toStdString();

    // The title and three pages of two items each, in a body smaller than the layout's own.
    const ppt::Presentation deck = m_app.ActivePresentation();
    QList<int> lists;
    for (int i = 1; i <= deck.Slides().Count(); ++i)
        if (!deck.Slides().Item(i).Tags().Item(kExtraSlideTag).isEmpty() && deck.Slides().Item(i).Layout() == 2)
            lists << i;
    ASSERT_EQ(lists.size(), 3);
    for (const int i : lists) {
        const ppt::TextRange body = deck.Slides().Item(i).Shapes().Item(2).TextFrame().TextRange();
        EXPECT_EQ(body.Text().count(QStringLiteral("Risk number")), 2) << i;
        EXPECT_LT(body.Font().Size(), 28) << i;
    }
    ASSERT_TRUE(deck.Save());

    // As the show draws them: the body's text above the footer, the footer above the band.
    slidehost::Presentation saved;
    ASSERT_TRUE(slidehost::loadPresentation(deck.FullName(), saved).ok);
    double band = saved.slideHeight;
    for (const slidehost::Shape &shape : saved.master.shapes)
        if (shape.top + shape.height >= saved.slideHeight - 1 && shape.top > saved.slideHeight * 0.8)
            band = std::min(band, shape.top);
    const QString pictures = tallix::testing::pictureFolder(QStringLiteral("deckmaker"));
    for (const QSize size : {QSize(1067, 800), QSize(1440, 1080)}) {
        const double scale = size.height() / saved.slideHeight;
        for (const int i : lists) {
            SCOPED_TRACE(::testing::Message() << "slide " << i << " at " << size.height());
            const slidehost::Slide &slide = saved.slides.at(i - 1);
            ASSERT_TRUE(slide.footerVisible);
            const QImage shown = slidehost::renderSlide(saved, slide, size);
            shown.save(pictures + QStringLiteral("/list-%1-slide%2.png").arg(size.height()).arg(i));
            slidehost::Slide unmarked = slide;
            unmarked.footerVisible = false;
            slidehost::Slide bare = slide;
            bare.shapes[1].text.text.clear();
            const QRect footer = changedBox(shown, slidehost::renderSlide(saved, unmarked, size));
            const QRect text = changedBox(shown, slidehost::renderSlide(saved, bare, size));
            ASSERT_FALSE(footer.isEmpty());
            ASSERT_FALSE(text.isEmpty());
            EXPECT_LT(footer.bottom(), band * scale) << "the footer runs into the band";
            EXPECT_LT(text.bottom(), footer.top()) << "the list runs into the footer";
        }
    }
}

}  // namespace
}  // namespace tallix::deckmaker
