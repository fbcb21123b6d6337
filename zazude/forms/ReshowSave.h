#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace tallix::zazude {

class Zazude;
struct ZazudeState;

// The program's shared file dialog (FSave of the hidden Dialogues form): the target of the
// definition writer, its filter and the folder it starts in.
struct FileDialogState
{
    QString FileName;
    QString Filter;
    QString InitDir;
};

class Dialogues
{
public:
    static Dialogues &instance();
    FileDialogState FSave;
};

// Asks for the name a reshow definition is saved under (the save-as window over caller, listing
// "*.tlx;*.rsh" of the presentation folder, proposing the file name of suggestion) until a name
// passes the checks; ".rsh" is added unless it ends so (any case). The full path in the
// presentation folder, also set as FSave's file name; nothing when cancelled (an empty name).
// The answer never touches the command line's CommandFileName.
std::optional<QString> ChooseReshowFileName(Zazude &zazude, QWidget *caller, const QString &suggestion);

// The definition writer on a set-up form (its zazudeVotList and CheckAutoStart): false, with the
// reason (empty when the user declined to replace another file), when nothing was written.
bool WriteReshowDefinition(Zazude &zazude, QWidget *form, const QString &path, QString &error);
// Reads a definition into the state; the number of votes (0 when nothing was read).
int ReadReshowDefinition(const QString &path, ZazudeState &state);

}  // namespace tallix::zazude
