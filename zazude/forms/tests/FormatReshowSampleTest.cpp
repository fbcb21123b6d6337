#include "platform/ppt/PptApplication.h"
#include "zazude/forms/tests/ReshowSuite.h"

#include <gtest/gtest.h>

namespace tallix::zazude::testing {
namespace {

// The sample stands in the show beside the controller: its slides, the triggers the controller
// starts from them, and the copy's historic source named by its full path.
TEST_F(ReshowSuiteTest, SampleStandsInTheShowWithItsTriggers)
{
    startShow(reshow_slide::Reshow);
    ASSERT_TRUE(showWindow().has_value());
    ppt::Application app = ppt::Application::attach(10000);
    ASSERT_TRUE(app.isAttached());
    const ppt::Slides slides = app.ActivePresentation().Slides();
    ASSERT_EQ(slides.Count(), 5);
    const auto trigger = [&](int slide) {
        const ppt::Shape s = slides.Item(slide).Shapes().Item(QStringLiteral("vote"));
        return s.isValid() ? s.ActionSettings(1).Run() : QString();
    };
    EXPECT_EQ(trigger(reshow_slide::Q1), QStringLiteral("c:\\tallix\\vote.exe q1.tlx,Display"));
    EXPECT_EQ(trigger(reshow_slide::Q2), QStringLiteral("c:\\tallix\\vote.exe q2.tlx,Display"));
    EXPECT_EQ(trigger(reshow_slide::Reshow), QStringLiteral("c:\\tallix\\Zazude.exe reshow1.rsh,Display"));
    EXPECT_TRUE(
        readAll(m_suite.file(QStringLiteral("reshow1.rsh")))
            .contains(QLatin1Char('"') + m_suite.file(QStringLiteral("lastyear.rec")) + QLatin1Char('"')));
    for (const char *name : {"q1.tlx", "q2.tlx", "votes.rec", "car.grp", "train.grp"})
        EXPECT_TRUE(fileExists(m_suite.file(QString::fromLatin1(name)))) << name;
    app.release();
}

}  // namespace
}  // namespace tallix::zazude::testing
