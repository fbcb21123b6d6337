/*
 * Checks the wizard's rules that work without a presentation on screen: whether a vote is ready,
 * how labels and pasted text are taken apart, which templates are listed and how a group is named.
 * Most tests run plain values through one function. Those that depend on files write them to a
 * temporary folder first, as the results follow from what is on disk.
 */
#include "columns/wizard/WizardRules.h"
#include "common/Files.h"
#include "formats/FlashpollTemplate.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tallix::columns::wizard;

namespace {

TEST(WizardRules, ReadinessReasonsInOrder)
{
    struct Case
    {
        QString question;
        int count;
        int kind;
        bool displaySet;
        QString reasons;
        bool displayOnly;
    };
    // The reasons come in a fixed order: question, answers, display. The prompt text counts as no
    // question, even with a line break behind it. A single answer is too few for kinds 5 and 7.
    // Kinds 6 and 7 ask for a display, kind 5 does not. displayOnly is true only when the display
    // is the sole thing lacking.
    const Case cases[] = {
        {QStringLiteral("Which?"), 2, 5, false, QString(), false},
        {QString(), 1, 5, false, QStringLiteral("Need to create question, Need to create answers"), false},
        {QStringLiteral("click to enter text here\r\n"), 3, 5, false, QStringLiteral("Need to create question"), false},
        {QStringLiteral("Which?"), 0, 5, false, QStringLiteral("Need to create answers"), false},
        {QStringLiteral("Which?"), 3, 6, false, QStringLiteral("Need to set display"), true},
        {QStringLiteral("Which?"), 1, 7, false, QStringLiteral("Need to create answers, Need to set display"), false},
        {QStringLiteral("Which?"), 5, 7, true, QString(), false},
    };
    for (const Case &c : cases) {
        const Readiness r = CheckReadiness(c.question, c.count, c.kind, c.displaySet);
        EXPECT_EQ(r.reasons, c.reasons) << c.question.toStdString() << " " << c.count;
        EXPECT_EQ(r.displayOnly, c.displayOnly);
        EXPECT_EQ(r.ready(), c.reasons.isEmpty());
    }
    EXPECT_EQ(ReasonsMessage(QStringLiteral("Need to create question, Need to create answers")),
        QStringLiteral("Need to create question\r\nNeed to create answers"));
}

TEST(WizardRules, CutToFitKeepsTheLongestFittingBeginning)
{
    // Ten units for each character: a limit of 35 leaves three, as four would need 40. A text
    // exactly as wide as the limit is kept whole, and a limit below one character gives an empty
    // string.
    const auto width = [](const QString &s) { return int(s.size()) * 10; };
    EXPECT_EQ(CutToFit(QStringLiteral("abcdef"), 35, width), QStringLiteral("abc"));
    EXPECT_EQ(CutToFit(QStringLiteral("abc"), 30, width), QStringLiteral("abc"));
    EXPECT_EQ(CutToFit(QStringLiteral("abc"), 5, width), QString());
}

TEST(WizardRules, AnswerLabelsAreCleanedOnlyWhereALabelStands)
{
    struct Case
    {
        QString line;
        // Zero-based place of the answer. A label is removed only if it belongs to this place: 1
        // or A at 0, 2 or B at 1, and 0 for the tenth.
        int k;
        QString clean;
    };
    // A label also needs a separator behind it, so "1984" and "Apples" stay whole at place 0. "c.
    // Maybe" stays because C is not the first letter. The space after a removed label is kept.
    const Case cases[] = {
        {QStringLiteral("a) Yes"), 0, QStringLiteral(" Yes")},
        {QStringLiteral("1. Yes"), 0, QStringLiteral(" Yes")},
        {QStringLiteral("B. No"), 1, QStringLiteral(" No")},
        {QStringLiteral("b/No"), 1, QStringLiteral("No")},
        {QStringLiteral("2)Two"), 1, QStringLiteral("Two")},
        {QStringLiteral("Yes"), 0, QStringLiteral("Yes")},
        {QStringLiteral("1984"), 0, QStringLiteral("1984")},
        {QStringLiteral("Apples"), 0, QStringLiteral("Apples")},
        {QStringLiteral("A"), 0, QStringLiteral("A")},
        {QStringLiteral("c. Maybe"), 0, QStringLiteral("c. Maybe")},
        {QStringLiteral("0. Ten"), 9, QStringLiteral(" Ten")},
        {QStringLiteral(" x"), 4, QStringLiteral("x")},
        {QString(), 2, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CleanAnswerLabel(c.line, c.k), c.clean) << c.line.toStdString();
}

TEST(WizardRules, TemplateListShowsFpqFilesOnceWithTheirStyleSheets)
{
    QTemporaryDir install;
    const QString folder = tallix::formats::FlashpollFolder(install.path());
    // A missing folder lists nothing.
    EXPECT_TRUE(ListTemplates(install.path()).entries.isEmpty());
    ASSERT_TRUE(QDir().mkpath(folder));
    // gen_Poll.fpq and Poll.fpq share one entry, as the prefix is dropped in either case of
    // letters. In regen_x it is not at the start and stays. Other.FPQ is not listed because of its
    // capital extension. Poll.tlx is no entry of its own but gives Poll its star.
    for (const char *name : {"gen_Poll.fpq", "Poll.tlx", "Other.FPQ", "noextension", "regen_x.fpq", "Poll.fpq",
             "GEN_Lunch.fpq"})
        ASSERT_TRUE(tallix::writeWholeFile(folder + QLatin1String(name), QStringLiteral("1\r\n0\r\n")));
    const TemplateList list = ListTemplates(install.path());
    EXPECT_EQ(list.entries, (QStringList{QStringLiteral("Lunch"), QStringLiteral("Poll  *"), QStringLiteral("regen_x")}));
    EXPECT_TRUE(list.anyStyleSheet);

    EXPECT_EQ(TemplateNameOfEntry(QStringLiteral("Poll  *")), QStringLiteral("Poll"));
    // With both files there, the name leads to the one without the prefix.
    EXPECT_EQ(TemplateFileOf(install.path(), QStringLiteral("Poll")), folder + QStringLiteral("Poll.fpq"));
    // The name is matched without regard to case, and the path returned has the file's own
    // spelling.
    EXPECT_EQ(TemplateFileOf(install.path(), QStringLiteral("lunch")), folder + QStringLiteral("GEN_Lunch.fpq"));
    EXPECT_EQ(TemplateFileOf(install.path(), QStringLiteral("regen_x")), folder + QStringLiteral("regen_x.fpq"));
    EXPECT_EQ(StyleSheetOf(install.path(), QStringLiteral("Poll")), folder + QStringLiteral("Poll.tlx"));
    EXPECT_TRUE(StyleSheetOf(install.path(), QStringLiteral("Lunch")).isEmpty());
}

TEST(WizardRules, PasteTakesAQuestionOnlyBeforeABlankLine)
{
    // Answers lose the spaces around them, and the line break at the end leaves an empty last
    // answer.
    auto parts = SplitPaste(QStringLiteral("Q\r\n\r\nA\r\n B \r\n"));
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->question, QStringLiteral("Q"));
    EXPECT_EQ(parts->answers, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QString()}));

    // The second line is not blank, so the first is an answer too and question holds no value.
    parts = SplitPaste(QStringLiteral("A\r\nB"));
    ASSERT_TRUE(parts.has_value());
    EXPECT_FALSE(parts->question.has_value());
    EXPECT_EQ(parts->answers, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

    QString many = QStringLiteral("Question\r\n\r\n");
    for (int i = 0; i < 13; ++i)
        many += QStringLiteral("a%1\r\n").arg(i);
    parts = SplitPaste(many);
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->answers.size(), kAnswerBoxes);
    // Of a0 to a12 the first eleven are kept, one for each answer box. The rest is dropped.
    EXPECT_EQ(parts->answers.back(), QStringLiteral("a10"));
    EXPECT_FALSE(SplitPaste(QString()).has_value());
}

TEST(WizardRules, GroupNamesAreSuggestedFreeOfExistingFiles)
{
    QTemporaryDir presentation;
    EXPECT_EQ(SuggestGroupName(QStringLiteral("Yes"), presentation.path()), QStringLiteral("Yes"));
    for (const char *name : {"Yes.grp", "Yes1.grp"})
        ASSERT_TRUE(tallix::writeWholeFile(presentation.filePath(QLatin1String(name)), QStringLiteral("x")));
    // The digit is added to the name just tried, not to the first one: Yes, then Yes1, then Yes12.
    EXPECT_EQ(SuggestGroupName(QStringLiteral("Yes"), presentation.path()), QStringLiteral("Yes12"));
    // The slash and the colon are taken out, as they cannot stand in a Windows file name, and the
    // long text is cut short, here to 14 characters.
    EXPECT_EQ(SuggestGroupName(QStringLiteral("a/b: a very long answer text"), presentation.path()),
        QStringLiteral("ab a very long"));
}

}  // namespace
