#pragma once

#include "slidehost/Automation.h"
#include "slidehost/Host.h"

#include <QJsonArray>
#include <QObject>

#include <functional>

namespace tallix::slidehost {

// The suite's add-in "tallix" as the programs use it: macros run by name through
// Application.Run. Each does the least its callers rely on; docs/automation.md lists them.
class AddIn : public QObject
{
    Q_OBJECT
public:
    explicit AddIn(Host &host, QObject *parent = nullptr);

    Reply run(const QString &macro, const QJsonArray &args);

    // The program text of a trigger shape for a set-up file: "c:\tallix\<program>.exe <file>,Display".
    static QString triggerProgramText(const QString &fileName);
    // The trigger shape's name for a set-up file ("vote", "quiz", "team", "rirare").
    static QString triggerShapeName(const QString &fileName);
    // The vote definition that the vote trigger of the slide being edited runs; empty when the
    // slide has none.
    QString editSlideVoteFile() const;
    // The reshow definition a reshow trigger of the slide being edited names, or "".
    QString editSlideReshowFile() const;
    // The command line that opens the vote editor on the slide being edited: its vote
    // definition, or "NULL" for a new one; on a quiz slide the quiz set-up.
    QString votePreferencesCommand() const;
    // The quiz set-up file that the quiz trigger of the slide being edited runs; empty when the
    // slide has none.
    QString editSlideQuizFile() const;
    // The command line that opens the quiz set-up: on the slide's quiz file, else a new quiz.
    QString quizSetupCommand() const;
    // The same for a kind of set-up trigger ("quiz", "team"): the file its trigger on the slide
    // being edited runs, and the command line of its program's set-up ("<file>,Setup", or
    // "Setup" for a new one).
    QString editSlideSetupFile(const QString &kind) const;
    QString setupCommand(const QString &kind) const;

    // Starts a program of the install folder from a command line; set by the program.
    std::function<bool(const QString &commandLine)> startProgram;
    // Hands a command to the keypad controller's conversation, starting the controller when it
    // does not answer; false when it could not be reached. Set by the program.
    std::function<bool(const QString &command)> controllerCommand;
    // Asks a yes/no question; false without an answer. Set by the program.
    std::function<bool(const QString &text, const QString &title)> askYesNo;

signals:
    // The voting menu was removed or added again.
    void votingMenuChanged(bool present);

private:
    // The file the first program-running shape named shape on the slide being edited hands its
    // program, as pick reads it from the program text; "" when pick takes none.
    QString editSlideRunFile(const QString &shape, const std::function<QString(const QString &)> &pick) const;
    bool addVoteToSlide(const QString &fileName);
    void writeVoteSlideList();
    void writeFileInfo();
    void askLater(const QString &question, const QString &commandLine);

    Host &m_host;
    // The wizard that ends next is the matrix wizard (it was started here, or its process was
    // the last vote added to a slide): its end asks nothing about another voting slide.
    bool m_matrixWizardEnding = false;
};

}  // namespace tallix::slidehost
