/*
 * Checks that the question and answers typed in a set-up window are written as a template file.
 * The fixture builds a bare window with the named controls, and SetupForm reads and sets them by
 * name and index. WriteFlashpollTemplate is tested for its exact text and file name, and
 * SaveQuestionAsTemplate for how it asks for a name and cleans it. The tests never create the
 * template folder themselves, so the writer has to.
 */
#include "columns/forms/QuestionTemplateForm.h"
#include "columns/forms/SetupForm.h"
#include "common/Files.h"
#include "testing/ScopedPrompt.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::columns;

namespace {

// A window with the question controls of a set-up window.
class QuestionTemplateFormTest : public ::testing::Test
{
protected:
    // The form is built over a window that is still empty, and the controls added here are found
    // later by object name. The window owns them as their parent.
    QuestionTemplateFormTest()
        : form(window)
    {
        auto *layout = new QVBoxLayout(&window);
        for (int i = 0; i < 2; ++i) {
            auto *start = new QRadioButton(&window);
            start->setObjectName(controlName(QStringLiteral("startFromOptionButton"), i));
            layout->addWidget(start);
        }
        for (int i = 0; i < 11; ++i) {
            auto *answer = new QLineEdit(&window);
            answer->setObjectName(controlName(QStringLiteral("txt_answer"), i));
            layout->addWidget(answer);
        }
        auto *question = new QLineEdit(QStringLiteral("Click to enter text here"), &window);
        question->setObjectName(QStringLiteral("txt_question"));
        layout->addWidget(question);
        install = m_dir.path() + QLatin1Char('/');
    }
    QString templateText(const QString &file)
    {
        return readWholeFile(install + QStringLiteral("template/flashpoll/") + file).text;
    }

    QWidget window;
    SetupForm form;
    QString install;

private:
    QTemporaryDir m_dir;
};

TEST_F(QuestionTemplateFormTest, TheQuestionOfTheWindowIsWrittenAsATemplate)
{
    struct Case
    {
        int startFrom;
        QStringList answers;  // boxes 0 ..
        QString question;
        bool rapid;
        QString file;
        QString text;
    };
    // In the first case the count is 4 although three boxes are filled: it runs to the last filled
    // box, and the blank third one becomes an empty line. In the second the prompt text counts as
    // no question and becomes an empty line, and a rapid question gets the gen_ prefix.
    const Case cases[] = {
        {1,
            {QStringLiteral("Red"), QStringLiteral("Blue"), QString(), QStringLiteral("Green")},
            QStringLiteral("Colour?"),
            false,
            QStringLiteral("colours.fpq"),
            QStringLiteral(
                "1\r\n4\r\nRed\r\nBlue\r\n\r\nGreen\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\nColour?\r\n")},
        {0,
            {},
            QStringLiteral("Click to enter text here"),
            true,
            QStringLiteral("gen_colours.fpq"),
            QStringLiteral("0\r\n0\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\n\r\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        form.setChecked(QStringLiteral("startFromOptionButton"), c.startFrom == 0 ? 0 : 1, true);
        // Sets all 11 boxes; value(i) gives an empty string past the end of the list, which clears
        // what the previous case left behind.
        for (int i = 0; i < 11; ++i)
            form.setText(QStringLiteral("txt_answer"), i, c.answers.value(i));
        form.setText(QStringLiteral("txt_question"), -1, c.question);
        const FileResult written = WriteFlashpollTemplate(form, install, QStringLiteral("colours"), c.rapid);
        ASSERT_TRUE(written.ok) << written.error.toStdString();
        EXPECT_EQ(templateText(c.file), c.text);
    }
}

TEST_F(QuestionTemplateFormTest, SaveAsTemplateAsksForANameAndRefusesABlankOne)
{
    form.setText(QStringLiteral("txt_answer"), 0, QStringLiteral("Yes"));
    tallix::testing::ScopedPrompt prompt;
    // The comma and the question mark are dropped, so the file is called ab.fpq.
    prompt.answerInput(QStringLiteral("a,b?"), QStringLiteral("Please enter a name for this question"));
    SaveQuestionAsTemplate(form, install);
    EXPECT_TRUE(fileExists(install + QStringLiteral("template/flashpoll/ab.fpq")));

    // Nothing is left of this name once such characters are dropped, so it is refused as blank.
    prompt.answerInput(QStringLiteral("?,/"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Filename blank, file not saved."));
    SaveQuestionAsTemplate(form, install);
    // Cancel is a blank name.
    prompt.answerInput(std::nullopt).answerMsgBox(MsgResult::Ok, QStringLiteral("Filename blank, file not saved."));
    SaveQuestionAsTemplate(form, install);
    // One request from the first call, then a request and a message from each of the other two: 1
    // + 2 + 2 = 5.
    EXPECT_EQ(prompt.asked().size(), 5);
}

}  // namespace
