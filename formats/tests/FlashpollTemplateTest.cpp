#include "formats/FlashpollTemplate.h"
#include "common/Files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::formats {
namespace {

TEST(FlashpollTemplate, LinesOfAnswersLayoutAndQuestion)
{
    FlashpollTemplate t;
    t.StartFrom = 0;
    t.Answers = {QStringLiteral("Yes"), QStringLiteral("No"), QString(), QStringLiteral("Maybe"), QString()};
    t.Question = QStringLiteral("Shall we?");
    EXPECT_EQ(FlashpollTemplateText(t),
        QStringLiteral("0\r\n4\r\nYes\r\nNo\r\n\r\nMaybe\r\n0,0,0,0,0,0,0\r\n"
                       "0,0,0,0,0,0,0\r\nShall we?\r\n"));
    t.StartFrom = 1;
    t.Answers.clear();
    t.Question = QStringLiteral("Click to enter text here");
    EXPECT_EQ(FlashpollTemplateText(t), QStringLiteral("1\r\n0\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\n\r\n"));
}

TEST(FlashpollTemplate, LineBreaksKeepEveryLineInPlace)
{
    QTemporaryDir install;
    FlashpollTemplate t;
    t.Answers = {QStringLiteral("one\r\ntwo"), QStringLiteral("three")};
    t.Question = QStringLiteral("First line\nsecond line");
    // The template folder is made when missing.
    const QString path = FlashpollTemplatePath(install.path(), QStringLiteral("Lunch"), true);
    EXPECT_TRUE(path.endsWith(QStringLiteral("/template/flashpoll/gen_Lunch.fpq")));
    ASSERT_TRUE(WriteFlashpollTemplate(path, t));
    EXPECT_TRUE(readWholeFile(path).text.contains(QStringLiteral("First line\x0Bsecond line\r\n")));

    const auto back = ReadFlashpollTemplate(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Answers, (QStringList{QStringLiteral("one two"), QStringLiteral("three")}));
    EXPECT_EQ(back->Question, t.Question);
    EXPECT_EQ(back->StartFrom, 1);
    EXPECT_FALSE(back->CorrectAnswer.has_value());

    ASSERT_TRUE(
        writeWholeFile(path, QStringLiteral("0\r\n1\r\nA\r\n1,2,3,4,5,6,7\r\n0,0,0,0,0,0,0\r\nQ\r\n1\r\n")));
    const auto withCorrect = ReadFlashpollTemplate(path);
    ASSERT_TRUE(withCorrect.has_value());
    EXPECT_EQ(withCorrect->Layout1, (QList<qint32>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(withCorrect->CorrectAnswer, 1);
    for (const QString &damaged :
        {QString(), QStringLiteral("1"), QStringLiteral("1\r\nx"), QStringLiteral("1\r\n99")}) {
        ASSERT_TRUE(writeWholeFile(path, damaged));
        EXPECT_FALSE(ReadFlashpollTemplate(path).has_value()) << damaged.toStdString();
    }
}

}  // namespace
}  // namespace tallix::formats
