/*
 * Chooses a path for a reshow definition, writes the current state and vote list to it, and reads
 * such a file back into a state. Choosing only settles the path; the question about replacing an
 * existing file is asked later, by the writer. Both work on the ZazudeState held by the Zazude
 * object, while the reader fills whichever state it is given. A failed write is handed back as
 * text for the caller, whereas a message from reading is shown here.
 */
#include "zazude/forms/ReshowSave.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/forms/common_save.h"
#include "formats/ZazudeFile.h"
#include "zazude/ZazudeCommandLine.h"
#include "zazude/forms/Zazude.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>

namespace tallix::zazude {

Dialogues &Dialogues::instance()
{
    static Dialogues dialogues;
    return dialogues;
}

namespace {

void show(const formats::FileMessage &message)
{
    prompt().msgBox(message.text, message.style, message.title);
}

}  // namespace

bool WriteReshowDefinition(Zazude &zazude, QWidget *form, const QString &path, QString &error)
{
    error.clear();
    ZazudeState &s = zazude.state();
    // Saving back over the definition the dialog was opened on asks nothing.
    const QWidget *setup = zazude.VoteSetupForm.data();
    // The setup window's title serves as the path of the opened definition. Its separators are
    // turned to "/" so that it can be compared with path; without a setup window the opened path
    // is empty.
    const QString opened = setup ? QDir::fromNativeSeparators(setup->windowTitle()) : QString();
    if (formats::AsksBeforeReplacing(path, opened)) {
        const formats::FileMessage question = formats::ReplaceQuestion(path);
        if (prompt().msgBox(question.text, question.style, question.title) != MsgResult::Yes)
            return false;
    }
    const auto *autoStart = form ? form->findChild<QCheckBox *>(QStringLiteral("CheckAutoStart")) : nullptr;
    // Set only after the replace question, so declining leaves the state as it was. Without a form
    // or check box, auto start counts as on.
    s.ZazudeAutoStart = autoStart ? autoStart->isChecked() : true;
    QStringList votes;
    if (const auto *list = form ? form->findChild<QListWidget *>(QStringLiteral("zazudeVotList")) : nullptr) {
        for (int i = 0; i < list->count(); ++i)
            votes << list->item(i)->text();
    }
    if (const std::optional<formats::FileMessage> failed = formats::WriteZazudeText(path, s, votes)) {
        error = failed->text;
        return false;
    }
    return true;
}

int ReadReshowDefinition(const QString &path, ZazudeState &state)
{
    const formats::ZazudeReadResult read = formats::ReadZazudeFile(path, state);
    if (read.message)
        show(*read.message);
    return read.count;
}

std::optional<QString> ChooseReshowFileName(Zazude &zazude, QWidget *caller, const QString &suggestion)
{
    const QString folder = zazude.state().PresentationFolder;
    // These fields are shared by the whole process and keep their values after a cancel, when
    // FileName still holds the suggestion.
    FileDialogState &fsave = Dialogues::instance().FSave;
    fsave.FileName = suggestion;
    fsave.Filter = QStringLiteral("Zazude config files (*.rsh)|*.rsh");
    fsave.InitDir = folder;
    for (;;) {
        forms::SaveNameRequest request;
        request.folder = folder;
        request.pattern = QStringLiteral("*.tlx;*.rsh");
        request.proposedPath = suggestion;
        QString name = forms::AskSaveName(caller, request).name;
        if (name.isEmpty())
            return std::nullopt;
        if (const std::optional<formats::FileMessage> refused = formats::CheckFileNameChars(name)) {
            show(*refused);
            continue;  // asked again
        }
        if (!isBareFileName(name)) {
            prompt().msgBox(QStringLiteral("Please type a file name without a folder."),
                Msg::OkOnly | Msg::Information,
                QStringLiteral("tallix"));
            continue;
        }
        // "poll" becomes "poll.rsh", "poll.RSH" stays, and "poll.tlx" becomes "poll.tlx.rsh",
        // although the window lists *.tlx files too.
        if (!name.endsWith(QLatin1String(".rsh"), Qt::CaseInsensitive))
            name += QStringLiteral(".rsh");
        const QString path = joinPath(folder, name);
        // The name stays a file of the presentation folder.
        if (QFileInfo(path).absoluteDir() != QDir(folder)) {
            prompt().msgBox(QStringLiteral("Please type a file name without a folder."),
                Msg::OkOnly | Msg::Information,
                QStringLiteral("tallix"));
            continue;
        }
        fsave.FileName = path;
        return path;
    }
}

}  // namespace tallix::zazude
