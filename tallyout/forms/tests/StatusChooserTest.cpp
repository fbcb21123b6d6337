// The chooser of stored runs while the progress window is up: both are top-most, and the
// progress window's Cancel stays in reach of the mouse while the chooser waits.

#include "tallyout/forms/FrmStatus.h"
#include "tallyout/forms/formPreviousResults.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tallix::tallyout {
namespace {

formPreviousResults *shownChooser()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<formPreviousResults *>(w); form && form->isVisible())
            return form;
    }
    return nullptr;
}

TEST(StatusAndChooser, CancelIsClickedWhileTheChooserWaits)
{
    FrmStatus status;
    status.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&status));
    bool looked = false;
    QTimer::singleShot(50, &status, [&] {
        formPreviousResults *form = shownChooser();
        ASSERT_NE(form, nullptr);
        looked = true;
        const QRect screen = status.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(form->frameGeometry())) << "chooser off the screen";
        EXPECT_FALSE(form->frameGeometry().intersects(status.frameGeometry())) << "the chooser covers the progress";
        // The mouse finds Cancel where it is drawn, and a click there asks for the cancel.
        QPushButton *cancel = status.Cmd_Cancel();
        const QPoint centre = cancel->mapToGlobal(cancel->rect().center());
        EXPECT_FALSE(form->frameGeometry().contains(centre));
        EXPECT_EQ(QApplication::widgetAt(centre), cancel);
        QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
        EXPECT_TRUE(status.cancelRequested());
        // The chooser still waits for its answer: the second line is run 2 of 3.
        EXPECT_TRUE(form->isVisible());
        form->List1()->setCurrentRow(1);
        form->List1_DblClick();
    });
    // A stuck chooser fails rather than hangs.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (formPreviousResults *form = shownChooser())
            form->close();
    });
    guard.start(10000);
    const int chosen = ChooseStoredRun({QStringLiteral("run 3"), QStringLiteral("run 2"), QStringLiteral("run 1")});
    EXPECT_TRUE(looked);
    EXPECT_EQ(chosen, 2);
}

// A double click on a line chooses it; one on the list's empty part takes the selected line.
TEST(StatusAndChooser, ADoubleClickBelowTheLinesTakesTheSelectedOne)
{
    const QStringList runs{QStringLiteral("run 3"), QStringLiteral("run 2"), QStringLiteral("run 1")};
    for (const bool onEmpty : {false, true}) {
        SCOPED_TRACE(onEmpty ? "empty part" : "a line");
        formPreviousResults form;
        form.setRuns(runs);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QListWidget *list = form.List1();
        list->setCurrentRow(1);
        const QRect last = list->visualItemRect(list->item(list->count() - 1));
        const QRect line = list->visualItemRect(list->item(1));
        const QPoint at = onEmpty ? QPoint(last.center().x(), last.bottom() + last.height()) : line.center();
        ASSERT_TRUE(list->viewport()->rect().contains(at)) << "no empty part below the lines";
        ASSERT_EQ(list->indexAt(at).isValid(), !onEmpty);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(form.chosenRun(), 2);
        EXPECT_FALSE(form.isVisible());
    }
}

// Wherever the progress window stands, the chooser keeps clear of it and on the screen.
TEST(StatusAndChooser, TheChooserKeepsClearOfTheProgressAnywhere)
{
    FrmStatus status;
    const QRect area = status.screen()->availableGeometry();
    for (const QPoint at : {area.topLeft(), area.center() - QPoint(status.width() / 2, status.height() / 2),
             QPoint(area.left(), area.bottom() - status.height())}) {
        status.move(at);
        status.show();
        formPreviousResults form;
        form.placeApartFrom(&status);
        form.show();
        EXPECT_TRUE(area.contains(form.frameGeometry())) << at.x() << "," << at.y();
        EXPECT_FALSE(form.frameGeometry().intersects(status.frameGeometry())) << at.x() << "," << at.y();
    }
}

}  // namespace
}  // namespace tallix::tallyout

namespace tallix::tallyout {
namespace {

// The two lines each job writes stand whole in the status line, with any font.
TEST(StatusWindow, TheStatusLineHoldsBothLinesOfEveryJob)
{
    for (const QString &text : {InsertingStatusText(12, 40), DeletingStatusText(128, 300)}) {
        FrmStatus status;
        status.lblStatus()->setText(text);
        status.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&status));
        QLabel *label = status.lblStatus();
        const QSize needed = label->fontMetrics().size(0, text);
        const QRect inside = label->contentsRect();
        EXPECT_GE(inside.height(), needed.height()) << text.toStdString();
        EXPECT_GE(inside.width(), needed.width()) << text.toStdString();
        EXPECT_TRUE(status.screen()->availableGeometry().contains(status.frameGeometry()));
    }
}

}  // namespace
}  // namespace tallix::tallyout
