#pragma once

#include "columns/wizard/SlideBuilder.h"
#include "platform/ppt/tests/SampleSlideHost.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::columns::wizard::testing {

// A chart vote (bar) with its answers as the readiness check counts them.
inline SlideRequest chartVote(const QString &question, const QStringList &answers)
{
    SlideRequest r;
    r.question = question;
    r.answerTexts = answers;
    r.chartKind = 5;
    r.enteredAnswerCount = 0;
    r.lastAnswerIndex = -1;
    for (int i = 0; i < answers.size(); ++i) {
        if (!answers.at(i).isEmpty()) {
            ++r.enteredAnswerCount;
            r.lastAnswerIndex = i;
        }
    }
    return r;
}

// A rate vote of n items "Item 1" ... "Item n", split as the wizard lays them out.
inline SlideRequest rateVote(const QString &question, int n)
{
    SlideRequest r;
    r.question = question;
    for (int i = 0; i < n; ++i)
        r.answerTexts << QStringLiteral("Item %1").arg(i + 1);
    r.chartKind = 7;
    r.enteredAnswerCount = n;
    r.lastAnswerIndex = n - 1;
    if (n > 11)
        r.rateSplitIndex = n % 2 == 0 ? n / 2 - 1 : (n - 1) / 2;
    return r;
}

// slidehost running on a copy of the sample presentation (three slides, the first on show).
class SlideBuilderFixture : public ppt::testing::SampleSlideHost
{
protected:
    ppt::Presentation presentation() const { return m_app.ActivePresentation(); }
    int slideCount() const { return presentation().Slides().Count(); }
    ppt::Slide slide(int i) const { return presentation().Slides().Item(i); }
    ppt::Shape shape(int slideIndex, int shapeIndex) const
    {
        return slide(slideIndex).Shapes().Item(shapeIndex);
    }
    QString text(const ppt::Shape &s) const { return s.TextFrame().TextRange().Text(); }
    double fontSize(const ppt::Shape &s) const { return s.TextFrame().TextRange().Font().Size(); }

    // Builds and expects success.
    void build(const SlideRequest &request, BuiltSlide &built)
    {
        const ppt::PptError e = BuildSlide(m_app, request, built);
        ASSERT_TRUE(e.ok()) << e.code << " " << e.description.toStdString();
    }
};

}  // namespace tallix::columns::wizard::testing
