/*
 * Runs one Wizard inside the test process, on the state the base fixture prepares, with a plain
 * string standing in for the clipboard. A test first writes whatever templates it needs, then
 * calls open(), and only then uses the answer and question helpers, since these reach the boxes
 * through the wizard that open() stores. The helpers set text directly and call the wizard's
 * handlers themselves.
 */
#pragma once

// The wizard in this process over a real slidehost with the sample presentation.

#include "columns/ColumnsState.h"
#include "columns/forms/SaveVoteFile.h"
#include "columns/wizard/SequenceHandOver.h"
#include "columns/wizard/forms/Wizard.h"
#include "common/Files.h"
#include "common/forms/Clipboard.h"
#include "formats/FlashpollTemplate.h"
#include "columns/forms/tests/WindowFixture.h"

#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>

namespace tallix::columns::wizard::testing {

class WizardFixture : public columns::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // rest would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        templates = formats::FlashpollFolder(state.InstallFolder);
        RemoveSequenceHandOverFile(state.InstallFolder);
        // Both lambdas hold this fixture's address, so TearDown has to clear the seam before the
        // fixture is destroyed.
        forms::setClipboardSeam({[this] { return clipboard; }, [this](const QString &text) { clipboard = text; }});
    }
    void TearDown() override
    {
        // The wizard goes first, while the state and the links it was built with still exist.
        wizard.reset();
        forms::setClipboardSeam({});
        RemoveSequenceHandOverFile(state.InstallFolder);
        setSaveFormAsk(nullptr);
        WindowFixture::TearDown();
    }

    // Opens the wizard; its closing command and end are recorded.
    Wizard &open()
    {
        // On a second call the new wizard is built before the old one is destroyed, and references
        // from the earlier call then dangle.
        wizard = std::make_unique<Wizard>(state, recordingLinks<Wizard::Links>());
        EXPECT_TRUE(wizard->Form_Load());
        return *wizard;
    }

    void writeTemplate(const QString &name, const QString &text)
    {
        QDir().mkpath(templates);
        ASSERT_TRUE(writeWholeFile(templates + name, text));
    }

    QLineEdit *answerBox(int i) const { return wizard->find<QLineEdit>(QStringLiteral("txt_answer"), i); }
    QTextEdit *questionBox() const { return wizard->find<QTextEdit>(QStringLiteral("txt_question")); }
    // Types an answer and leaves the box, as the presenter does.
    void enterAnswer(int i, const QString &text)
    {
        answerBox(i)->setText(text);
        wizard->txt_answer_LostFocus(i);
    }
    void enterQuestion(const QString &text)
    {
        wizard->txt_question_MouseDown();
        questionBox()->setPlainText(text);
        wizard->Check_Finished();
    }
    QString presentationFile(const QString &name) const { return m_dir.filePath(name); }
    ppt::Application &app() { return m_app; }

    std::unique_ptr<Wizard> wizard;
    QString templates;
    QString clipboard;
};

}  // namespace tallix::columns::wizard::testing
