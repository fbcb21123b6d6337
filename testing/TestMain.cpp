#include "common/forms/Look.h"
#include "common/forms/PasteGuard.h"
#include "platform/desk/Desk.h"
#include "testing/TestEnv.h"
#include "testing/WorkbookStyles.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    tallix::testing::TestEnv env;
    QApplication app(argc, argv);
    tallix::forms::applyLook();
    tallix::forms::installPasteGuard();
    tallix::testing::readStylesOfOpenedWorkbooks();
    // A test drives the programs and waits on them: a program busy on a loaded machine answers
    // its clicks and keys late, not never.
    tallix::desk::setRequestTimeoutMs(30000);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
