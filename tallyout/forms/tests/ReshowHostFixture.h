#pragma once

// tallyout's insertion over a real slidehost on a copy of the reshow sample, with a third vote
// stored and a group by the first vote's answer 1; reshow definitions written per test.

#include "common/Files.h"
#include "formats/GroupFile.h"
#include "platform/ppt/tests/SlideHostProcess.h"
#include "platform/system/Folders.h"
#include "tallyout/SlidePictures.h"
#include "tallyout/forms/Tallyout.h"
#include "tallyout/forms/tests/InsertionHostFixture.h"
#include "tallyout/forms/tests/ReshowDefinition.h"
#include "testing/ScopedPrompt.h"
#include "testing/TestEnv.h"

#include <QDirIterator>

#include <gtest/gtest.h>

namespace tallix::tallyout::testing {

inline constexpr int kReshowSlide = 4;  // the sample's reshow slide

class ReshowHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        folder = m_dir.path();
        const QString from = tallix::testing::sourceFolder() + QStringLiteral("/samples/reshow");
        QDirIterator it(from, QDir::Files);
        while (it.hasNext()) {
            const QString f = it.next();
            const QString to = folder + QLatin1Char('/') + QFileInfo(f).fileName();
            ASSERT_TRUE(QFile::copy(f, to));
            QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        }
        // A third vote like the first, stored once; a group by the first vote's answer 1.
        ASSERT_TRUE(QFile::copy(folder + QStringLiteral("/q1.tlx"), folder + QStringLiteral("/q3.tlx")));
        QFile rec(folder + QStringLiteral("/votes.rec"));
        ASSERT_TRUE(rec.open(QIODevice::Append));
        rec.write("\"q3.tlx\",4,10,\"4;4;1;2;3;4;4;-;2;1;\",\"10:15:00\",\"17/12/2026\"\r\n");
        rec.close();
        ASSERT_TRUE(formats::WriteGroupFile(folder + QStringLiteral("/red.grp"), {QStringLiteral("q1.tlx"), 1}).ok);
        // The newest run of each vote, without asking.
        ASSERT_TRUE(
            writeWholeFile(tallix::installFolder() + QStringLiteral("history.txt"), QStringLiteral("#FALSE#\r\n")));
        m_app = m_host.start({folder + QStringLiteral("/reshow.ppt")});
        ASSERT_TRUE(m_app.isAttached()) << "slidehost did not come up";
        presentation = m_app.ActivePresentation();
    }

    void TearDown() override
    {
        if (m_app.isAttached())
            m_host.quit(m_app);
    }

    // A copy of the sample's reshow slide right after it, its trigger naming file; its slide id.
    int addReshowSlide(const QString &file)
    {
        const ppt::SlideRange copy = presentation.Slides().Item(kReshowSlide).Duplicate();
        EXPECT_TRUE(copy.isValid());
        EXPECT_TRUE(copy.Shapes().Item(QStringLiteral("vote")).ActionSettings(1).setRun(
            QStringLiteral("c:\\tallix\\Zazude.exe %1,Display").arg(file)));
        return copy.SlideID();
    }

    TallyoutEnd insert(int slideId)
    {
        EXPECT_TRUE(presentation.Slides().FindBySlideID(slideId).Select());
        Tallyout tallyout;
        tallyout.quit = [](int) { };
        tallyout.TallyoutMain(QStringLiteral("single,NULL"));
        EXPECT_TRUE(tallyout.ended());
        return tallyout.endedWith();
    }

    static QList<ppt::Shape> charts(const ppt::Slide &slide) { return chartPictures(slide); }

    QRectF onSlide(const Box &b) const
    {
        return QRectF(b.left * 720, b.top * 540, b.width * 720, b.height * 540);
    }

    static void expectAt(const ppt::Shape &picture, const QRectF &box)
    {
        ASSERT_TRUE(picture.isValid());
        EXPECT_EQ(picture.Visible(), -1);
        EXPECT_NEAR(picture.Left(), box.left(), 0.5);
        EXPECT_NEAR(picture.Top(), box.top(), 0.5);
        EXPECT_NEAR(picture.Width(), box.width(), 0.5);
        EXPECT_NEAR(picture.Height(), box.height(), 0.5);
    }

    QTemporaryDir m_dir;
    QString folder;
    ppt::testing::SlideHostProcess m_host;
    ppt::Application m_app;
    ppt::Presentation presentation;
    tallix::testing::ScopedPrompt prompt;
};

}  // namespace tallix::tallyout::testing
