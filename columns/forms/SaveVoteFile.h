#pragma once

#include "common/forms/common_save.h"

#include <QString>

#include <functional>

class QWidget;

namespace tallix::columns {

struct ColumnsState;

// What the save form is asked: the folder it lists ("*.tlx" files), the name it offers, and
// whether it shows "Save As Flashpoll Rapid Template".
struct SaveFormRequest
{
    QString folder;
    QString pattern = QStringLiteral("*.tlx");
    QString name;
    bool offerRapidTemplate = false;
    QWidget *over = nullptr;  // the window it opens over
};

// The name typed on OK (empty text on Cancel) and the rapid-template check box.
using SaveFormAsk = std::function<forms::SaveNameAnswer(const SaveFormRequest &)>;

// The shared save form "Save As..." by default; tests may put in their own.
void setSaveFormAsk(SaveFormAsk ask);
forms::SaveNameAnswer askSaveName(const SaveFormRequest &request);

// How a save is made besides the dialog.
struct SaveVoteOptions
{
    // Set by the question import while it drives the wizard: no dialog, no overwrite question,
    // the default name in the starting folder.
    bool importing = false;
    // The full path that the quick question prepared for its save without a dialog.
    QString preparedTarget;
};

// Saves the vote being edited: settles the file name (through the save form, or the name a
// caller prepared), refuses bad names, asks before replacing another vote's file, writes the
// file and returns its full path. "Save As Flashpoll Rapid Template" ticked also writes the set-up
// window's question as a rapid template of the file's name (a template that cannot be written
// does not stop the save). Empty text when the user cancelled, the save was refused, or
// the write failed (the user is told; the vote and VoteFilePath stay as they were, so the
// editor can go on). answerCount -1 means not set.
QString SaveVoteFile(
    ColumnsState &state, qint16 answerCount, bool offerRapidTemplate, const SaveVoteOptions &options = {});

}  // namespace tallix::columns
