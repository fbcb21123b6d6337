#include "quiz/forms/QuizSetupSteps.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/forms/common_save.h"
#include "formats/ZazudeFile.h"
#include "platform/ppt/PptApplication.h"
#include "quiz/QuizSetupFile.h"
#include "quiz/QuizVoteList.h"
#include "quiz/forms/Quiz.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace tallix::quiz {

namespace {
const QString kTitle = QString::fromLatin1(kSetupTitle);
}  // namespace

ppt::PptError RunMacro(const QString &macro, const QVariantList &arguments)
{
    const ppt::Application app = ppt::Application::attach();
    if (!app.isAttached())
        return ppt::PptError{ppt::kErrNotRunning, ppt::describeError(ppt::kErrNotRunning)};
    app.Run(macro, arguments);
    return app.lastError();
}

void ShowPptError(const QString &module, const ppt::PptError &error)
{
    const QString description = error.description.isEmpty() ? ppt::describeError(error.code) : error.description;
    prompt().msgBox(QStringLiteral("Module: %1\r\n\r\nError: %2\r\n%3").arg(module).arg(error.code).arg(description),
        Msg::OkOnly | Msg::Exclamation,
        QStringLiteral("Quiz Unexpected Error"));
}

int SelectedSlideIndex()
{
    const ppt::Application app = ppt::Application::attach();
    if (!app.isAttached())
        return 0;
    const int index = app.ActiveWindow().Selection().SlideRange().SlideIndex();
    return app.lastError() ? 0 : index;
}

bool FillOfferedVotes(Quiz &quiz, QListWidget *available, bool askAddIn)
{
    const QString folder = quiz.state().PresentationFolder;
    OfferedVotes offered = ReadOfferedVotes(folder);
    if (!offered.listFound && askAddIn) {
        if (const ppt::PptError e = RunMacro(QStringLiteral("FindVoteSlides"))) {
            ShowPptError(QStringLiteral("AddVotesToList"), e);
            quiz.EndQuizOnSlide();
            return false;
        }
        offered = ReadOfferedVotes(folder);
    }
    if (!offered.listFound || offered.listEmpty) {
        prompt().msgBox(offered.listEmpty ? QStringLiteral("No voting slides in show!")
                                          : QStringLiteral("Could not find ") + joinPath(folder, QString::fromLatin1(kVoteSlideList)),
            Msg::OkOnly,
            kTitle);
        quiz.EndQuizOnSlide();
        return false;
    }
    if (!offered.refused.isEmpty())
        prompt().msgBox(RefusedVotesNote(offered.refused), Msg::OkOnly | Msg::Information, kTitle);
    available->addItems(offered.names);
    return true;
}

void MoveVote(QListWidget *from, QListWidget *to, int row)
{
    if (row < 0 || row >= from->count())
        return;
    QListWidgetItem *item = from->takeItem(row);
    const QString name = item->text();
    delete item;
    to->addItem(name);
}

SetupSaved SaveQuizSetupAndAttach(Quiz &quiz, const SetupSaveAsk &ask)
{
    QuizState &s = quiz.state();
    QString proposed = ask.proposed;
    for (;;) {
        forms::SaveNameRequest request;
        request.folder = s.PresentationFolder;
        request.pattern = QStringLiteral("*.quz");
        request.proposedPath = proposed;
        QString name = forms::AskSaveName(ask.caller, request).name;
        s.QuizFile = name;
        if (name.isEmpty())
            return SetupSaved::Cancelled;
        if (const std::optional<formats::FileMessage> refused = formats::CheckFileNameChars(name)) {
            prompt().msgBox(refused->text, refused->style, refused->title);
            proposed = ask.proposed;
            continue;
        }
        // The characters above keep it a bare name; "." and ".." are refused too.
        if (!isBareFileName(name)) {
            prompt().msgBox(QStringLiteral("Please type a file name without a folder."),
                Msg::OkOnly | Msg::Information,
                kTitle);
            proposed = ask.proposed;
            continue;
        }
        if (!name.toLower().endsWith(QLatin1String(".quz")))
            name += QStringLiteral(".quz");
        const QString path = findFileNoCase(s.PresentationFolder, name);
        const bool own = !ask.ownName.isEmpty() && name.compare(ask.ownName, Qt::CaseInsensitive) == 0;
        if (!own && fileExists(path)
            && prompt().msgBox(QStringLiteral("Replace the existing file ") + path,
                   Msg::YesNo | Msg::Question,
                   QStringLiteral("Confirm file replace"))
                != MsgResult::Yes) {
            proposed = ask.proposeDeclined ? name : ask.proposed;
            continue;
        }
        if (ask.beforeWrite)
            ask.beforeWrite();
        // Written whole beside the old file and renamed over it: the old file stays until the
        // new one is complete.
        const QuizSetupSave saved = SaveQuizSetup(path, s.Settings);
        if (!saved.ok) {
            prompt().msgBox(saved.message, Msg::OkOnly | Msg::Exclamation, kTitle);
            return SetupSaved::Failed;
        }
        s.QuizFile = fileNameOf(path);
        if (ask.afterWrite)
            ask.afterWrite();
        if (const ppt::PptError e = RunMacro(ask.attachMacro, {fileNameOf(path)}))
            ShowPptError(QStringLiteral("SaveQuizSetup"), e);
        return SetupSaved::Saved;
    }
}

QWidget *MakeShowNotice()
{
    auto *notice = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    notice->setObjectName(QStringLiteral("frmShowNotice"));
    notice->setWindowTitle(kTitle);
    auto *label = new QLabel(QStringLiteral("Starting the slide show for the display layout..."), notice);
    label->setObjectName(QStringLiteral("lbl_Notice"));
    label->setAlignment(Qt::AlignCenter);
    notice->setStyleSheet(QStringLiteral("#frmShowNotice { background: #FFFFE1; border: 1px solid #404040; }"));
    auto *layout = new QVBoxLayout(notice);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(label);
    notice->adjustSize();
    return notice;
}

}  // namespace tallix::quiz
