#pragma once

// slidehost showing a sample presentation at 800 x 600, with its slide picture and rectangle
// taken, for tests that lay a board or its editor over the show and compare pictures.

#include "platform/desk/Cursor.h"
#include "platform/system/Wait.h"
#include "quiz/leaderboard/BoardShow.h"
#include "vote/tests/SuiteProcesses.h"

#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

namespace tallix::leaderboard::testing {

class BoardOverShowFixture : public ::testing::Test
{
protected:
    explicit BoardOverShowFixture(QString sample = QStringLiteral("demo"),
        QString presentation = QStringLiteral("demo.ppt"), int showSlide = 1)
        : suite(std::move(sample), std::move(presentation))
        , m_showSlide(showSlide)
    { }

    void SetUp() override
    {
        ASSERT_TRUE(suite.startSlideShow(m_showSlide, QStringLiteral("0,0,800,600")));
        ASSERT_TRUE(waitUntil(
            [&] {
                slide = showSide().grabShow();
                showRect = showSide().showRect();
                return !slide.isNull() && !showRect.isEmpty();
            },
            20000, 100));
    }
    void TearDown() override
    {
        desk::releaseCursor();
        while (desk::cursorDisplayCount() < 0)
            desk::showCursor();
    }

    // The window drawn over the slide picture where it stands.
    QImage overSlide(QWidget &w) const
    {
        QImage composed = slide.convertToFormat(QImage::Format_RGB32);
        QPainter p(&composed);
        p.drawPixmap(w.mapToGlobal(QPoint(0, 0)) - showRect.topLeft(), w.grab());
        return composed;
    }
    QRect onSlide(QWidget &w, QRect inWindow) const
    {
        return inWindow.translated(w.mapToGlobal(QPoint(0, 0)) - showRect.topLeft());
    }

    vote::testing::SuiteProcesses suite;
    QImage slide;
    QRect showRect;

private:
    int m_showSlide;
};

}  // namespace tallix::leaderboard::testing
