#pragma once

#include "rirare/specialvotes/ResultCharts.h"
#include "rirare/voterun/RunDriver.h"

#include <QSize>
#include <QString>

#include <optional>

class QDialog;
class QMenu;
class QWidget;

namespace tallix::rirare {

class comms;

// What the run window needs of the program around it, its loops' share included. The program
// implements it once; tests fake it.
class RuntimeHost : public RunProgramHost
{
public:
    // The install folder, ending in "/", and the command line's mode, upper-cased.
    virtual QString installFolder() const = 0;
    virtual QString mode() const = 0;
    // The controller link (none in keyboard-only runs) and the slide background window.
    virtual comms *link() const = 0;
    virtual QWidget *cover() const = 0;

    // The one-line notice over the show; an empty text hides it.
    virtual void info(const QString &text) = 0;
    // The item list refreshed, out of its full-screen layout and shown.
    virtual void backToList() = 0;
    virtual void applyListOrder() = 0;
    // Places a window over the slide show (fractions top, left, height, width; 0 keeps the size,
    // -2 centres); false without a show.
    virtual bool placeOverShow(QWidget *window, double top, double left, double height, double width) = 0;
    // The voting area in twips: the show's window, else the screen.
    virtual QSize areaTwips() const = 0;

    // The item list's Save is offered; saving a titled process.
    virtual bool canSaveProcess() const = 0;
    virtual bool saveProcess() = 0;
    // Naming and saving an untitled process: the path, empty when cancelled.
    virtual QString askProcessFileName(const QString &suggested) = 0;
    // The process put on the edited slide.
    virtual void insertVoteIntoSlide(const QString &file) = 0;

    // The item list window's caption (a merged meeting is refused), and its title box text,
    // else the stored title.
    virtual QString listCaption() const = 0;
    virtual QString listTitle(const QString &stored) const = 0;

    // The result chart of the vote of an assessment number on the window, with what it counted;
    // nothing when none is drawn.
    virtual std::optional<OptionTally> drawResultChart(QWidget *window, int assessment) = 0;

    // The item editor's zoom view on the item (Alt+L), when there is one.
    virtual bool canOpenItemEditor() const = 0;
    virtual void openItemEditor(qsizetype item) = 0;
    // The list item editor on an item (Edit), or a new item after it (Insert), when there is one.
    virtual bool canEditListItems() const = 0;
    virtual void editListItem(qsizetype item, bool insert) = 0;
    // The spell check of the items' and assessments' texts, when there is one.
    virtual bool canSpellCheck() const = 0;
    virtual void spellCheck() = 0;

    // Ends the program at once, without its orderly end (the series pop-up's words).
    virtual void endProgramNow() = 0;
    // The item list opened again and the run started anew (the series pop-up's restart).
    virtual void restartRun() = 0;
    // The show watch of a show run: whether a show still runs (it puts the show back on its
    // slide when it moved); and the program's end when the show is gone, false when the run is
    // left to end its vote itself.
    virtual bool watchShow() = 0;
    virtual bool autoClose() = 0;

    // A modal question, dialog or menu opened by the run window, before it runs.
    virtual void dialogOpened(QDialog *dialog) = 0;
    virtual void menuOpened(QMenu *menu) = 0;
};

}  // namespace tallix::rirare
