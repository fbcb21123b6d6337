#include "common/forms/Look.h"
#include "testing/TestEnv.h"
#include "testing/WorkbookStyles.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    tallix::testing::TestEnv env;
    QApplication app(argc, argv);
    tallix::forms::applyLook();
    tallix::testing::readStylesOfOpenedWorkbooks();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
