// The one test case of every program's window catalogue: opens each window as a user meets it,
// looks at it as a presenter does and fails on every flag that the allow-list does not take.

#include "testing/PresenterEyes.h"

#include <QPointer>
#include <gtest/gtest.h>

using namespace tallix::testing::eyes;

namespace presenter_eyes_test {

// Before the test main makes its application: the screen and the fonts the variant names
// ("1280x800", "1920x1080-dejavu").
[[maybe_unused]] const bool variantSet = [] {
    const QString variant = qEnvironmentVariable("TALLIX_EYES_VARIANT");
    if (variant.isEmpty())
        return false;
    const QString folder = QStringLiteral(TALLIX_EYES_DIR);
    qputenv("QT_QPA_PLATFORM",
        (QStringLiteral("offscreen:configfile=") + folder + QStringLiteral("/screen-")
            + variant.section(QLatin1Char('-'), 0, 0) + QStringLiteral(".json"))
            .toLocal8Bit());
    qputenv("FONTCONFIG_FILE",
        (folder + (variant.endsWith(QLatin1String("-dejavu")) ? QStringLiteral("/dejavu-fonts.conf")
                                                               : QStringLiteral("/common-fonts.conf")))
            .toLocal8Bit());
    return true;
}();

class PresenterEyes : public ::testing::TestWithParam<size_t>
{
};

std::string caseName(const ::testing::TestParamInfo<size_t> &info)
{
    const Entry &e = catalogue()[info.param];
    std::string out;
    for (const QChar c : e.program + QLatin1Char('_') + e.name)
        out += c.isLetterOrNumber() ? char(c.toLatin1()) : '_';
    return out;
}

TEST_P(PresenterEyes, Window)
{
    const Entry &entry = catalogue()[GetParam()];
    Scene scene;
    QPointer<QWidget> window = entry.open(scene);
    ASSERT_TRUE(window) << "the window did not open";
    EXPECT_TRUE(entry.isClass(window)) << "opened a " << window->metaObject()->className() << ", not a "
                                       << entry.className.toStdString();
    const QList<Finding> found = inspect(entry.program, entry.name, window, &scene);
    for (const Finding &f : found) {
        if (!allowed(entry.program, entry.name, f))
            ADD_FAILURE() << flagName(f.flag).toStdString() << " on " << f.page.toStdString() << ": "
                          << f.control.toStdString() << ": " << f.detail.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, PresenterEyes, ::testing::Range<size_t>(0, catalogue().size()), caseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PresenterEyes);

}  // namespace presenter_eyes_test
