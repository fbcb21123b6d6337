#include "common/ArgumentFields.h"

#include <gtest/gtest.h>

namespace tallix {
namespace {

TEST(ArgumentFieldsTest, SplitsAtEveryCommaAndTrimsEachField)
{
    const struct {
        const char *line;
        qsizetype maxFields;
        QStringList fields;
    } cases[] = {
        {"", -1, {""}},
        {" talk.tlx , SETUP ,", -1, {"talk.tlx", "SETUP", ""}},
        {"a,b,c,d,e,f", -1, {"a", "b", "c", "d", "e", "f"}},
        {"a,b", 5, {"a", "b"}},
        {"a,b,c,d,e", 5, {"a", "b", "c", "d", "e"}},
        // The last field keeps the rest of the string, commas and inner spaces.
        {"a, b ,c,d, e , f ,g ", 5, {"a", "b", "c", "d", "e , f ,g"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SplitArgumentFields(QString::fromLatin1(c.line), c.maxFields), c.fields);
    }
}

}  // namespace
}  // namespace tallix
