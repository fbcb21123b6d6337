/*
 * Answers the macros that Application.Run hands over by name, and keeps the trigger shapes on
 * slides that start the suite's programs. A macro changes the host directly, writes a text file,
 * or builds a command line for the startProgram callback; failures come back as kErrRefused. The
 * command lines for set-up and preferences are read back from the trigger shapes of the slide
 * being edited, so the text that triggerProgramText writes and the text that fileOfProgram parses
 * must keep the same form. Running a matrix wizard or adding a matrix sets m_matrixWizardEnding,
 * which a later ExtAskAboutAnotherSlide uses up.
 */
#include "slidehost/AddIn.h"
#include "slidehost/AutomationHelpers.h"

#include "platform/ppt/PptErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

#include <utility>

namespace tallix::slidehost {

using namespace tallix::ppt;

namespace {

// The folder the add-in writes into trigger shapes; the controller puts the install folder there.
const QString kProgramFolder = QStringLiteral("c:\\tallix\\");

using automation::is;

Reply nothing()
{
    return Reply::of(QJsonValue());
}

// The set-up file named in a trigger's program text: what follows "<program> " up to the last
// comma.
QString fileOfProgram(const QString &programText, QLatin1String program)
{
    // For "c:\tallix\vote.exe a,b.tlx,Display" and VOTE.EXE, the match is at 10, the rest from 10
    // + 8 + 1 = 19 is "a,b.tlx,Display", and cutting at the last comma gives "a,b.tlx". Commas
    // inside the file name survive; a text that ends with the program gives an empty string.
    const int at = programText.indexOf(program, 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    const QString rest = programText.mid(at + program.size() + 1);
    const int comma = rest.lastIndexOf(QLatin1Char(','));
    return comma < 0 ? rest : rest.left(comma);
}

// The vote definition named in a vote trigger's program text.
QString voteFileOf(const QString &programText)
{
    return fileOfProgram(programText, QLatin1String("VOTE.EXE"));
}

// The program a set-up trigger ("quiz", "team", "rirare") runs.
QString setupProgram(const QString &kind)
{
    if (kind == QLatin1String("rirare"))
        return QStringLiteral("rirare.exe");
    return kind == QLatin1String("team") ? QStringLiteral("team.exe") : QStringLiteral("Quiz.exe");
}

bool writeText(const QString &path, const QByteArray &data)
{
    // QSaveFile writes to a temporary file and puts it in place on commit, so a program reading
    // the old file never meets a half-written one. A failed write makes commit return false, which
    // is why write itself is not tested.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(data);
    return f.commit();
}

}  // namespace

AddIn::AddIn(Host &host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{ }

// The extension alone decides, in any letter case. A reshow definition (.rsh) has no case of its
// own and gets "vote", which is why editSlideReshowFile searches the shapes of that name.
QString AddIn::triggerShapeName(const QString &fileName)
{
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("quz"))
        return QStringLiteral("quiz");
    if (ext == QLatin1String("tqz"))
        return QStringLiteral("team");
    if (ext == QLatin1String("mtx"))
        return QStringLiteral("rirare");
    return QStringLiteral("vote");
}

QString AddIn::triggerProgramText(const QString &fileName)
{
    const QString ext = QFileInfo(fileName).suffix().toLower();
    QString program = QStringLiteral("vote.exe");
    if (ext == QLatin1String("rsh"))
        program = QStringLiteral("Zazude.exe");
    else if (ext == QLatin1String("quz"))
        program = QStringLiteral("Quiz.exe");
    else if (ext == QLatin1String("tqz"))
        program = QStringLiteral("team.exe");
    else if (ext == QLatin1String("mtx"))
        program = QStringLiteral("rirare.exe");
    return kProgramFolder + program + QLatin1Char(' ') + fileName + QStringLiteral(",Display");
}

// Compares the bare macro name with one macro after another; a name without "!" is taken whole, as
// lastIndexOf then gives -1 and the cut starts at 0. Macros with nothing to hand back return
// nothing(), an empty value without an error, so success and failure differ in the reply's error
// code.
Reply AddIn::run(const QString &macroName, const QJsonArray &args)
{
    // "tallix.ppa!Macro" names the same macro.
    const QString m = macroName.mid(macroName.lastIndexOf(QLatin1Char('!')) + 1);
    // May be null when nothing is open; the macros that use it test it first.
    Presentation *p = m_host.active();
    // An unset callback and a program that did not start give the same error, with the macro and
    // the full command line in its text.
    auto start = [&](const QString &commandLine) -> Reply {
        if (!startProgram || !startProgram(commandLine))
            return Reply::fail(
                kErrRefused, QStringLiteral("The macro %1 could not start %2.").arg(m, commandLine));
        return nothing();
    };
    if (is(m, "GoToNextSlide")) {
        m_host.next();
        return nothing();
    }
    if (is(m, "GoToPreviousSlide")) {
        m_host.previous();
        return nothing();
    }
    if (is(m, "StartShowEdit")) {
        if (!p)
            return Reply::fail(kErrRefused, QStringLiteral("There is no active presentation."));
        // A missing or non-numeric argument becomes 0, and anything below 1 means the slide being
        // edited. Slide numbers count from 1 here, hence the + 1 on the index.
        int index = args.isEmpty() ? 0 : args.at(0).toVariant().toInt();
        if (index < 1)
            index = p->indexOfSlide(m_host.editSlideId()) + 1;
        if (!m_host.startShow(p->uid, index))
            return Reply::fail(kErrRefused, QStringLiteral("The slide show could not start."));
        return nothing();
    }
    if (is(m, "EndShowEdit")) {
        // The editing window goes on with the slide that was on show.
        if (m_host.show().running) {
            // Both ids are copied before endShow, so the calls after it don't depend on what the
            // show state holds once the show is over.
            const int uid = m_host.show().presUid;
            const int slideId = m_host.show().slideId;
            m_host.endShow();
            // setEditSlide gets a slide id and no presentation, so the presentation that was on
            // show is made active first.
            m_host.activate(uid);
            m_host.setEditSlide(slideId);
        }
        return nothing();
    }
    if (is(m, "AddVoteToSlide")) {
        if (args.isEmpty() || !addVoteToSlide(args.at(0).toString()))
            return Reply::fail(kErrRefused, QStringLiteral("There is no slide to add the vote to."));
        return nothing();
    }
    if (is(m, "RemoveVotingMenu") || is(m, "AddVotingMenu")) {
        // Both macros share this branch: the flag becomes true for AddVotingMenu and false for
        // RemoveVotingMenu. The signal goes out even when the flag already had that value.
        m_host.votingMenu = is(m, "AddVotingMenu");
        emit votingMenuChanged(m_host.votingMenu);
        return nothing();
    }
    // The flag is read and cleared in one step, so one matrix wizard silences one question and the
    // next call asks again.
    if (is(m, "ExtAskAboutAnotherSlide")) {
        // The question belongs to the vote wizard's end.
        if (std::exchange(m_matrixWizardEnding, false))
            return nothing();
        askLater(QStringLiteral("Would you like to add another voting slide?"),
            kProgramFolder + QStringLiteral("Columns.exe WIZARD"));
        return nothing();
    }
    if (is(m, "ExtAskAboutConvertAnotherSlide")) {
        askLater(QStringLiteral("Would you like to convert another slide?"),
            kProgramFolder + QStringLiteral("Columns.exe CONVERTSLIDE"));
        return nothing();
    }
    if (is(m, "ReshowWizard"))
        return start(kProgramFolder + QStringLiteral("Zazude.exe WIZARD"));
    if (is(m, "insertAllVotingResultsAuto"))
        return start(kProgramFolder + QStringLiteral("tallyout.exe all,AUTO"));
    if (is(m, "insertVotingResult"))
        return start(kProgramFolder + QStringLiteral("tallyout.exe single,NULL"));
    if (is(m, "removeAllVotingResults"))
        return start(kProgramFolder + QStringLiteral("tallyout.exe delete,NULL"));
    if (is(m, "VotePreferences"))
        return start(votePreferencesCommand());
    if (is(m, "QuizSetup"))
        return start(quizSetupCommand());
    // The list goes into the presentation's folder, so an unsaved presentation gets none: its
    // empty path would lead to "/quizslds.txt". The program is started all the same, after the
    // list is complete.
    if (is(m, "QuizWizard") || is(m, "TeamWizard") || is(m, "TeamSetup")) {
        // The set-up forms offer the voting slides of the list.
        if (p && !p->path().isEmpty())
            writeVoteSlideList();
        if (is(m, "TeamSetup"))
            return start(setupCommand(QStringLiteral("team")));
        const QString kind = is(m, "TeamWizard") ? QStringLiteral("team") : QStringLiteral("quiz");
        return start(kProgramFolder + setupProgram(kind) + QStringLiteral(" WIZARD"));
    }
    if (is(m, "Flashpoll"))
        return start(kProgramFolder + QStringLiteral("Columns.exe FLASHPOLL"));
    if (is(m, "RirareSetup")) {
        // The matrix of the slide being edited, else a new one.
        const QString file = editSlideSetupFile(QStringLiteral("rirare"));
        // Without a matrix on the slide, file is empty and the command line ends in "rirare.exe
        // ,SETUP".
        return start(kProgramFolder + setupProgram(QStringLiteral("rirare")) + QLatin1Char(' ') + file
            + QStringLiteral(",SETUP"));
    }
    if (is(m, "RirareWizard")) {
        m_matrixWizardEnding = true;
        return start(kProgramFolder + setupProgram(QStringLiteral("rirare")) + QStringLiteral(" WIZARD,WIZARD"));
    }
    if (is(m, "KeypadSetup")) {
        if (!controllerCommand || !controllerCommand(QStringLiteral("INIT")))
            return Reply::fail(kErrRefused, QStringLiteral("The tallix controller could not be reached."));
        return nothing();
    }
    if (is(m, "ShowResultsTable"))
        return start(kProgramFolder + QStringLiteral("Quiz.exe NULL,RESULTSTABLE"));
    if (is(m, "peekChart"))
        return start(kProgramFolder + QStringLiteral("Zazude.exe PEEKCHART"));
    // The list is the whole result of this macro, so an unsaved presentation is an error here,
    // while the wizards above just go on without a list.
    if (is(m, "FindVoteSlides")) {
        if (!p || p->path().isEmpty())
            return Reply::fail(kErrRefused, QStringLiteral("There is no saved active presentation."));
        writeVoteSlideList();
        return nothing();
    }
    if (is(m, "showFiles")) {
        writeFileInfo();
        return nothing();
    }
    if (is(m, "OpenForCopy")) {
        const QString path = args.isEmpty() ? QString() : args.at(0).toString();
        // A file that can't be opened is reported as the value false, not as an error of the
        // macro.
        return Reply::of(!path.isEmpty() && m_host.open(QDir::fromNativeSeparators(path)).ok);
    }
    return Reply::fail(kErrRefused,
        QStringLiteral("Cannot run the macro '%1'. The macro may not be available in this workbook "
                       "or all macros may be disabled.")
            .arg(macroName));
}

// Tries the slide's shapes in their order and looks at the first action of each. A shape whose
// text pick turns down does not end the search, so a vote trigger is still found behind a reshow
// trigger of the same name. Without an active presentation or an edited slide the result is "".
QString AddIn::editSlideRunFile(const QString &shape, const std::function<QString(const QString &)> &pick) const
{
    Presentation *p = m_host.active();
    const Slide *slide = p ? p->slideById(m_host.editSlideId()) : nullptr;
    if (!slide)
        return QString();
    for (const Shape &s : slide->shapes) {
        if (s.name.compare(shape, Qt::CaseInsensitive) != 0 || s.actions[0].action != ActionKind::RunProgram)
            continue;
        const QString file = pick(s.actions[0].run);
        if (!file.isEmpty())
            return file;
    }
    return QString();
}

// Takes "poll.tlx" from "c:\tallix\vote.exe poll.tlx,Display". A reshow trigger shares the shape
// name but runs Zazude.exe, so the search for VOTE.EXE gives "" and the shape is passed over.
QString AddIn::editSlideVoteFile() const
{
    return editSlideRunFile(QStringLiteral("vote"), [](const QString &run) {
        const QString file = voteFileOf(run).trimmed();
        return file.endsWith(QLatin1String(".tlx"), Qt::CaseInsensitive) ? file : QString();
    });
}

// The kind serves twice: as the name of the shape to look for and, through setupProgram, as the
// choice of the program its text must run.
QString AddIn::editSlideSetupFile(const QString &kind) const
{
    // QLatin1String just points at these bytes. The array has to live until editSlideRunFile
    // returns, which it does because pick is called inside that function and not kept.
    const QByteArray program = setupProgram(kind).toUpper().toLatin1();
    return editSlideRunFile(kind, [&program](const QString &run) {
        return fileOfProgram(run, QLatin1String(program)).trimmed();
    });
}

QString AddIn::editSlideReshowFile() const
{
    return editSlideRunFile(QStringLiteral("vote"), [](const QString &run) {
        const QString file = fileOfProgram(run, QLatin1String("ZAZUDE.EXE")).trimmed();
        return file.endsWith(QLatin1String("rsh"), Qt::CaseInsensitive) ? file : QString();
    });
}

QString AddIn::setupCommand(const QString &kind) const
{
    const QString file = editSlideSetupFile(kind);
    return kProgramFolder + setupProgram(kind) + QLatin1Char(' ')
        + (file.isEmpty() ? QStringLiteral("Setup") : file + QStringLiteral(",Setup"));
}

QString AddIn::editSlideQuizFile() const
{
    return editSlideSetupFile(QStringLiteral("quiz"));
}

QString AddIn::quizSetupCommand() const
{
    return setupCommand(QStringLiteral("quiz"));
}

// The order of the tests is the precedence when a slide has several triggers: quiz, then reshow,
// then vote. A slide with none of them ends in "Columns.exe NULL".
QString AddIn::votePreferencesCommand() const
{
    // A quiz slide's preferences are its quiz set-up.
    if (!editSlideQuizFile().isEmpty())
        return quizSetupCommand();
    // A reshow slide's preferences are its reshow definition, in the definition dialog.
    const QString reshow = editSlideReshowFile();
    if (!reshow.isEmpty())
        return kProgramFolder + QStringLiteral("Zazude.exe ") + reshow;
    const QString file = editSlideVoteFile();
    return kProgramFolder + QStringLiteral("Columns.exe ") + (file.isEmpty() ? QStringLiteral("NULL") : file);
}

// Gives false just for a missing slide or an empty file name, which run reports as an error.
// "NULL" counts as success although the slide stays as it is.
bool AddIn::addVoteToSlide(const QString &fileName)
{
    Presentation *p = m_host.active();
    const int slideId = m_host.editSlideId();
    Slide *slide = p ? p->slideById(slideId) : nullptr;
    if (!slide || fileName.isEmpty())
        return false;
    // Set ahead of the "NULL" test, so closing the editor without saving also clears a flag left
    // from an earlier matrix.
    m_matrixWizardEnding = fileName.trimmed().endsWith(QLatin1String(".mtx"), Qt::CaseInsensitive);
    // The editor closed without saving: the slide keeps what it has.
    if (fileName.trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return true;
    // The kind is the shape name, so a .rsh file replaces a .tlx trigger (both "vote"), while a
    // quiz trigger stays beside either of them.
    const QString name = triggerShapeName(fileName);
    // One trigger of a kind per slide: the new one replaces the old.
    slide->shapes.removeIf([&](const Shape &s) { return s.name == name; });
    Shape s = p->makeShape(ShapeType::AutoShape, name);
    s.autoShapeType = AutoShape::Rectangle;
    // Puts the 72 by 72 square flush into the bottom right corner: on a 720 by 540 slide it starts
    // at 648, 468. It has neither fill nor line, so it does not show on the slide.
    s.left = p->slideWidth - 72;
    s.top = p->slideHeight - 72;
    s.width = 72;
    s.height = 72;
    s.fillVisible = false;
    s.lineVisible = false;
    s.actions[0].action = ActionKind::RunProgram;
    s.actions[0].run = triggerProgramText(fileName);
    slide->shapes.append(s);
    m_host.touch(p);
    return true;
}

// Needs an active presentation that has been saved; the macros that call it check both. The file
// gets one quoted name per line, in slide order, and a definition used on two slides is listed
// twice.
void AddIn::writeVoteSlideList()
{
    Presentation *p = m_host.active();
    QString addInFolder = m_host.installFolder();
    // The replacement below leaves the backslash that follows "c:\tallix" in place, so the folder
    // must not bring a separator of its own.
    if (addInFolder.endsWith(QLatin1Char('/')))
        addInFolder.chop(1);
    QByteArray out;
    for (const Slide &slide : p->slides) {
        for (const Shape &s : slide.shapes) {
            if (s.name != QLatin1String("vote"))
                continue;
            // A copy, so the trigger on the slide keeps its program text.
            QString text = s.actions[0].run;
            text.replace(QLatin1String("c:\\tallix"), addInFolder);
            const QString file = voteFileOf(text);
            // The name is looked up beside the presentation. The test for "tlx" also drops an
            // empty name, for which the path would be the folder itself and would exist.
            if (file.contains(QLatin1String("tlx")) && QFileInfo::exists(p->path() + QLatin1Char('/') + file))
                out += '"' + file.toUtf8() + "\"\r\n";
        }
    }
    // Written even when no slide qualifies, so a list from an earlier call does not stay behind.
    writeText(p->path() + QStringLiteral("/quizslds.txt"), out);
}

// Lists the program text behind the first action of each program-running shape, for example "Slide
// 2 (vote): c:\tallix\vote.exe poll.tlx,Display", with slides counted from 1.
void AddIn::writeFileInfo()
{
    QByteArray out;
    Presentation *p = m_host.active();
    if (!p) {
        out = "No presentation is open.\r\n";
    } else {
        out += "Presentation: " + p->fullName().toUtf8() + "\r\n";
        out += "Folder: " + p->path().toUtf8() + "\r\n";
        for (int i = 0; i < p->slides.size(); ++i) {
            for (const Shape &s : p->slides.at(i).shapes) {
                if (s.actions[0].action == ActionKind::RunProgram && !s.actions[0].run.isEmpty())
                    out += "Slide " + QByteArray::number(i + 1) + " (" + s.name.toUtf8()
                        + "): " + s.actions[0].run.toUtf8() + "\r\n";
            }
        }
    }
    // The file name is joined on directly, so the install folder has to end with a separator here.
    writeText(m_host.installFolder() + QStringLiteral("fileinfo.txt"), out);
}

// The texts are captured by value because run has returned by the time the timer fires. With this
// as the context object, a pending question is dropped if the add-in is destroyed first. No
// answer, or a missing callback, starts nothing.
void AddIn::askLater(const QString &question, const QString &commandLine)
{
    // The caller's Run returns at once; the question comes up afterwards.
    QTimer::singleShot(0, this, [this, question, commandLine] {
        if (askYesNo && askYesNo(question, QStringLiteral("tallix")) && startProgram)
            startProgram(commandLine);
    });
}

}  // namespace tallix::slidehost
