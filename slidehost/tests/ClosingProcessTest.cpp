// slidehost as a presenter closes it: a changed presentation asks whether to save on File > Exit
// and on the close box, each answer doing what it says; an end signal saves nothing over the
// presentation and keeps a recovery copy that the next open offers. Its questions are windows
// answered through the desk with the keys a person presses.

#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/ppt/tests/SlideHostProcess.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "slidehost/PresentationFile.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tallix;

namespace {

constexpr int kLong = 60000;

class SlidehostClosing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(desk::join());
        file = ppt::testing::copySample(dir.path());
        original = readBytes(file);
        ASSERT_FALSE(original.isEmpty());
    }
    void TearDown() override
    {
        if (host.state() != QProcess::NotRunning) {
            host.kill();
            host.waitForFinished(5000);
        }
    }

    static QByteArray readBytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static int slidesIn(const QString &path)
    {
        slidehost::Presentation p;
        return slidehost::loadPresentation(path, p).ok ? int(p.slides.size()) : -1;
    }
    QStringList recoveryCopies() const
    {
        return QDir(tallix::installFolder() + QStringLiteral("Recovered"))
            .entryList({QStringLiteral("*.ppt")}, QDir::Files);
    }

    // slidehost on the presentation, its questions as windows; attached once it answers (unless
    // a question is awaited first).
    ppt::Application start(bool attach = true)
    {
        said.clear();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TALLIX_PROMPTS"), QStringLiteral("windows"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tallix.prompt.info=true"));
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{message}"));
        host.setProcessEnvironment(env);
        host.start(tallix::testing::programPath(QStringLiteral("slidehost")), {file, QStringLiteral("--geometry"),
            QStringLiteral("0,0,720,540")});
        ppt::Application app;
        if (!attach)
            return app;
        waitUntil(
            [&] {
                app = ppt::Application::attach(500);
                return app.isAttached() || host.state() == QProcess::NotRunning;
            },
            kLong, 50);
        return app;
    }
    // The editing window, once it shows.
    std::optional<desk::WindowInfo> editingWindow()
    {
        std::optional<desk::WindowInfo> w;
        waitUntil(
            [&] {
                w = desk::findWindowExact(QStringLiteral("Microsoft PowerPoint - [demo.ppt]"));
                return (w && w->visible && w->pid == host.processId()) || host.state() == QProcess::NotRunning;
            },
            kLong, 50);
        return w && w->visible ? w : std::nullopt;
    }
    QString log()
    {
        said += QString::fromUtf8(host.readAllStandardError());
        return said;
    }
    // The question titled "Microsoft PowerPoint" whose text begins so, answered with keys; true
    // once it has gone and the answer is in the log.
    bool answer(const QString &text, const QString &keys, const QString &logged)
    {
        std::optional<desk::WindowInfo> box;
        const bool shown = waitUntil(
            [&] {
                box = desk::findWindowExact(QStringLiteral("Microsoft PowerPoint"));
                if (!box || !box->visible || box->pid != host.processId())
                    return host.state() == QProcess::NotRunning;
                for (const desk::ShownText &t : desk::windowTexts(box->handle))
                    if (t.text.startsWith(text))
                        return true;
                return false;
            },
            kLong, 50);
        if (!shown || !box || !box->visible) {
            ADD_FAILURE() << "no question \"" << text.toStdString() << "\": " << log().toStdString();
            return false;
        }
        const bool answered = waitUntil([&] { return desk::activateHandle(box->handle) && desk::sendKeys(box->handle, keys); }, kLong, 50)
            && waitUntil([&] { return log().contains(logged) || host.state() == QProcess::NotRunning; }, kLong, 50);
        EXPECT_TRUE(answered) << log().toStdString();
        return answered && log().contains(logged);
    }
    // File > Exit from the editing window's menu.
    bool exitFromMenu()
    {
        const std::optional<desk::WindowInfo> w = editingWindow();
        return w && desk::activateHandle(w->handle) && desk::clickWindow(w->handle, QPoint(12, 10))
            && desk::sendKeys(w->handle, QStringLiteral("x"));
    }
    bool ends() { return host.waitForFinished(kLong) || host.state() == QProcess::NotRunning; }

    QTemporaryDir dir;
    QString file;
    QByteArray original;
    QProcess host;
    QString said;
};

const QString kQuestion = QStringLiteral("Do you want to save the changes to demo.ppt?");

TEST_F(SlidehostClosing, ExitAndTheCloseBoxAskToSaveAChangedPresentationAndDoAsAnswered)
{
    ppt::Application app = start();
    ASSERT_TRUE(app.isAttached()) << log().toStdString();
    const int slides = app.ActivePresentation().Slides().Count();
    ASSERT_GT(slides, 0);
    // A slide added through the automation interface, as the wizards and the deck maker add them.
    ASSERT_TRUE(app.ActivePresentation().Slides().Add(slides + 1, 12).isValid());
    EXPECT_EQ(app.ActivePresentation().Saved(), 0);

    // Cancel keeps slidehost open with its slide.
    ASSERT_TRUE(exitFromMenu());
    ASSERT_TRUE(answer(kQuestion, QStringLiteral("{ESC}"), kQuestion + QStringLiteral(" -> Cancel")));
    ASSERT_TRUE(editingWindow().has_value()) << "Cancel closed slidehost";
    EXPECT_EQ(app.ActivePresentation().Slides().Count(), slides + 1);

    // No: the file stays as it was, and nothing is kept aside.
    const std::optional<desk::WindowInfo> w = editingWindow();
    ASSERT_TRUE(w.has_value());
    // The close box: the desk's close, as the window manager sends it.
    EXPECT_EQ(desk::closeWindowsByTitle(w->title, kLong), 1);
    ASSERT_TRUE(answer(kQuestion, QStringLiteral("%n"), kQuestion + QStringLiteral(" -> No")));
    ASSERT_TRUE(ends()) << log().toStdString();
    EXPECT_EQ(readBytes(file), original);
    EXPECT_TRUE(recoveryCopies().isEmpty());

    // Yes: the slide is in the file.
    app = start();
    ASSERT_TRUE(app.isAttached()) << log().toStdString();
    ASSERT_TRUE(app.ActivePresentation().Slides().Add(slides + 1, 12).isValid());
    ASSERT_TRUE(exitFromMenu());
    ASSERT_TRUE(answer(kQuestion, QStringLiteral("%y"), kQuestion + QStringLiteral(" -> Yes")));
    ASSERT_TRUE(ends()) << log().toStdString();
    EXPECT_EQ(slidesIn(file), slides + 1);
    EXPECT_TRUE(recoveryCopies().isEmpty());

    // Unchanged: Exit asks nothing.
    app = start();
    ASSERT_TRUE(app.isAttached());
    ASSERT_TRUE(exitFromMenu());
    ASSERT_TRUE(ends()) << log().toStdString();
    EXPECT_FALSE(log().contains(kQuestion)) << log().toStdString();
}

TEST_F(SlidehostClosing, AnEndSignalSavesNothingAndTheNextOpenOffersTheChangesKept)
{
    ppt::Application app = start();
    ASSERT_TRUE(app.isAttached()) << log().toStdString();
    const int slides = app.ActivePresentation().Slides().Count();
    ASSERT_TRUE(app.ActivePresentation().Slides().Add(slides + 1, 12).isValid());
    ASSERT_TRUE(editingWindow().has_value());
    host.terminate();
    ASSERT_TRUE(ends());
    EXPECT_EQ(readBytes(file), original) << "saved over the presentation unasked";
    EXPECT_FALSE(log().contains(kQuestion));
    const QStringList copies = recoveryCopies();
    ASSERT_EQ(copies.size(), 1) << log().toStdString();
    EXPECT_TRUE(copies.first().startsWith(QStringLiteral("demo "))) << copies.first().toStdString();
    const QString copy = tallix::installFolder() + QStringLiteral("Recovered/") + copies.first();
    EXPECT_EQ(slidesIn(copy), slides + 1);
    EXPECT_TRUE(log().contains(QDir::toNativeSeparators(copy))) << "the log says where: " << log().toStdString();

    // No opens the file as saved and keeps the copy.
    app = start(false);
    ASSERT_TRUE(answer(QStringLiteral("slidehost ended before the changes to demo.ppt were saved"), QStringLiteral("%n"),
        QStringLiteral("-> No")));
    ASSERT_TRUE(waitUntil([&] { return (app = ppt::Application::attach(500)).isAttached(); }, kLong, 50));
    EXPECT_EQ(app.ActivePresentation().Slides().Count(), slides);
    EXPECT_TRUE(QFile::exists(copy));
    host.kill();
    ASSERT_TRUE(ends());

    // Yes opens it with the changes, changed until saved; the copy goes.
    app = start(false);
    ASSERT_TRUE(answer(QStringLiteral("slidehost ended before the changes to demo.ppt were saved"), QStringLiteral("%y"),
        QStringLiteral("-> Yes")));
    ASSERT_TRUE(waitUntil(
        [&] {
            app = ppt::Application::attach(500);
            return app.isAttached() && app.ActivePresentation().Slides().Count() == slides + 1;
        },
        kLong, 50));
    EXPECT_EQ(app.ActivePresentation().Saved(), 0);
    EXPECT_FALSE(QFile::exists(copy));
    ASSERT_TRUE(exitFromMenu());
    ASSERT_TRUE(answer(kQuestion, QStringLiteral("%y"), kQuestion + QStringLiteral(" -> Yes")));
    ASSERT_TRUE(ends());
    EXPECT_EQ(slidesIn(file), slides + 1);
}

}  // namespace
