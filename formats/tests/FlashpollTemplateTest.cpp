/*
 * Turns a FlashpollTemplate into its CR LF text and reads such text back, checking both directions
 * against fixed strings. The lines stand by position: start number, answer count, that many
 * answers, two format lines, the question and, when there is one, the correct answer. Some files
 * are made by the writer and some typed in as raw text, so an error shared by reader and writer
 * would still show. Files live in a temporary install folder that goes with the test.
 */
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
    // The empty answer at the end is dropped and the one in the middle stays as a blank line: five
    // entries give the count 4, with "Maybe" still fourth.
    t.Answers = {QStringLiteral("Yes"), QStringLiteral("No"), QString(), QStringLiteral("Maybe"), QString()};
    t.Question = QStringLiteral("Shall we?");
    EXPECT_EQ(FlashpollTemplateText(t),
        QStringLiteral("0\r\n4\r\nYes\r\nNo\r\n\r\nMaybe\r\n0,0,0,0,0,0,0\r\n"
                       "0,0,0,0,0,0,0\r\nShall we?\r\n"));
    t.StartFrom = 1;
    t.Answers.clear();
    // The placeholder as the question box holds it, with or without its line end.
    for (const char *end : {"", "\r\n", "\n"}) {
        // All three forms must count as no question and give one blank line at the end.
        t.Question = QStringLiteral("Click to enter text here") + QString::fromLatin1(end);
        EXPECT_EQ(FlashpollTemplateText(t), QStringLiteral("1\r\n0\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\n\r\n"))
            << QString::fromLatin1(end).toStdString();
    }
}

TEST(FlashpollTemplate, LineBreaksKeepEveryLineInPlace)
{
    QTemporaryDir install;
    FlashpollTemplate t;
    // A line break inside an item would push every later line out of its place. The answer's CR LF
    // comes back as a single blank, while the question's break is stored as the character 0x0B and
    // comes back as a line feed.
    t.Answers = {QStringLiteral("one\r\ntwo"), QStringLiteral("three")};
    t.Question = QStringLiteral("First line\nsecond line");
    // The template folder is made when missing.
    const QString path = FlashpollTemplatePath(install.path(), QStringLiteral("Lunch"), true);
    EXPECT_TRUE(path.endsWith(QStringLiteral("/template/flashpoll/gen_Lunch.fpq")));
    ASSERT_TRUE(WriteFlashpollTemplate(path, t));
    EXPECT_TRUE(readWholeFile(path).text.contains(QStringLiteral("First line\x0Bsecond line\r\n")));

    const FlashpollRead back = ReadFlashpollTemplate(path);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.Template.Answers, (QStringList{QStringLiteral("one two"), QStringLiteral("three")}));
    EXPECT_EQ(back.Template.Question, t.Question);
    EXPECT_EQ(back.Template.StartFrom, 1);
    // Format lines of seven zeros mean no formats, and a text that ends after the question has no
    // correct answer.
    EXPECT_FALSE(back.Template.TitleFormat.givesFormats());
    EXPECT_FALSE(back.Template.CorrectAnswer.has_value());
}

TEST(FlashpollTemplate, FormatsQuestionAndCorrectAnswerReadBack)
{
    QTemporaryDir install;
    const QString path = install.filePath(QStringLiteral("t.fpq"));
    // The title line holds font, size, left, top, left margin, top margin and alignment, in that
    // order. The escape \x0B ends before "next" only because n is no hex digit; a letter from a to
    // f there would be taken into it.
    ASSERT_TRUE(writeWholeFile(path,
        QStringLiteral("0\r\n1\r\nA\r\nTahoma,32,0.1,0.05,7.2,4,2\r\n0,0,0,0,0,0,0\r\nQ\x0Bnext\r\n1\r\n")));
    const FlashpollRead r = ReadFlashpollTemplate(path);
    ASSERT_TRUE(r.ok());
    const FlashpollFormat &f = r.Template.TitleFormat;
    EXPECT_TRUE(f.givesFormats());
    EXPECT_EQ(f.FontName, QStringLiteral("Tahoma"));
    EXPECT_DOUBLE_EQ(f.FontSize, 32);
    EXPECT_DOUBLE_EQ(f.LeftFactor, 0.1);
    EXPECT_DOUBLE_EQ(f.TopFactor, 0.05);
    EXPECT_DOUBLE_EQ(f.MarginLeft, 7.2);
    EXPECT_EQ(f.MarginTop, 4);
    EXPECT_EQ(f.Alignment, 2);
    EXPECT_FALSE(r.Template.BodyFormat.givesFormats());
    EXPECT_EQ(r.Template.StartFrom, 0);
    EXPECT_EQ(r.Template.Question, QStringLiteral("Q\nnext"));
    EXPECT_EQ(r.Template.CorrectAnswer, 1);
    // Written back, the formats keep their values.
    EXPECT_TRUE(FlashpollTemplateText(r.Template).contains(QStringLiteral("\r\nTahoma,32,0.1,0.05,7.2,4,2\r\n")));
}

TEST(FlashpollTemplate, DamagedFilesSayWhatIsWrong)
{
    QTemporaryDir install;
    const QString path = install.filePath(QStringLiteral("t.fpq"));
    const QString formats = QStringLiteral("0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\n");
    struct Case
    {
        QString text;
        FlashpollRead::Status status;
        qint32 error;
        // Answers met before the damage stay in the template: a count of 3 with two lines gives 2.
        int answersRead;
    };
    // Text that ends too early gives Corrupt with 62. A line that is there but wrong gives
    // Invalid: 13 where text stands for a number ("x", "top"), 9 for a count of 12 or a format
    // line with three of its seven items.
    const Case cases[] = {
        {QString(), FlashpollRead::Corrupt, 62, 0},
        {QStringLiteral("1"), FlashpollRead::Corrupt, 62, 0},
        {QStringLiteral("1\r\n3\r\nA\r\nB\r\n"), FlashpollRead::Corrupt, 62, 2},
        {QStringLiteral("1\r\n1\r\nA\r\n0,0,0,0,0,0,0\r\n"), FlashpollRead::Corrupt, 62, 1},
        {QStringLiteral("1\r\nx\r\n") + formats, FlashpollRead::Invalid, 13, 0},
        {QStringLiteral("1\r\n12\r\n") + formats, FlashpollRead::Invalid, 9, 0},
        {QStringLiteral("1\r\n0\r\n0,0,0\r\n0,0,0,0,0,0,0\r\n"), FlashpollRead::Invalid, 9, 0},
        {QStringLiteral("1\r\n0\r\nArial,20,0,0,0,top,1\r\n0,0,0,0,0,0,0\r\n"), FlashpollRead::Invalid, 13, 0},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(writeWholeFile(path, c.text));
        const FlashpollRead r = ReadFlashpollTemplate(path);
        EXPECT_EQ(r.status, c.status) << c.text.toStdString();
        EXPECT_EQ(r.ErrorNumber, c.error) << c.text.toStdString();
        EXPECT_FALSE(r.ErrorText.isEmpty());
        EXPECT_EQ(r.Template.Answers.size(), c.answersRead) << c.text.toStdString();
    }
    EXPECT_EQ(ReadFlashpollTemplate(install.filePath(QStringLiteral("none.fpq"))).status, FlashpollRead::Missing);

    // Ending after the formats leaves no question; an empty line is an empty question.
    ASSERT_TRUE(writeWholeFile(path, QStringLiteral("7\r\n0\r\n") + formats));
    FlashpollRead r = ReadFlashpollTemplate(path);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.Template.HasQuestion);
    // A start number of 7 does not fail the read: StartFrom becomes -1 and StartFromText keeps
    // what the file said.
    EXPECT_EQ(r.Template.StartFrom, -1);
    EXPECT_EQ(r.Template.StartFromText, QStringLiteral("7"));
    ASSERT_TRUE(writeWholeFile(path, QStringLiteral("1\r\n0\r\n") + formats + QStringLiteral("\r\n")));
    r = ReadFlashpollTemplate(path);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.Template.HasQuestion);
    EXPECT_TRUE(r.Template.Question.isEmpty());
}

}  // namespace
}  // namespace tallix::formats
