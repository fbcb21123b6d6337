// The real deckmaker, started with the command line tallyout gives it, beside slidehost on a copy
// of the sample: a report manager file of far too many slides, a process path out of the
// presentation's folder and a slide template that is no presentation each end it at once with a
// message, its marker left for tallyout and no slide inserted.
#include "common/Files.h"
#include "deckmaker/ReportFiles.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "tallyout/Handoffs.h"
#include "tallyout/forms/tests/MatrixReport.h"
#include "testing/Pictures.h"
#include "testing/TestEnv.h"
#include "vote/tests/SuiteProcesses.h"

#include <QDir>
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
        ASSERT_TRUE(m_deckmaker.waitForFinished(60000)) << "deckmaker did not end";
        EXPECT_EQ(m_deckmaker.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(readWholeFile(marker()).text, QStringLiteral("\"Closed Rirare Insert\"\r\n"));
        EXPECT_EQ(m_app.ActivePresentation().Slides().Count(), m_slides);
    }
    QString errors() { return QString::fromUtf8(m_deckmaker.readAllStandardError()); }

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

}  // namespace
}  // namespace tallix::deckmaker
