#pragma once

#include <QImage>
#include <QString>

#include <functional>

class QWidget;

// The voting-screen designer, opened through the registry with the option "assessment" (1 to 9).
namespace tallix::rirare {

struct Workshop;
class FormRegistry;

// What the designer asks of the program; an unset hook does nothing.
struct DesignerHooks
{
    // Raises (true) or drops the full-screen background form over the show.
    std::function<void(bool)> showCover;
    // Lays a window over the whole slide show; false when no show is known.
    std::function<bool(QWidget *)> placeOverShow;
    // The prepared background of the background form (null when none).
    std::function<QImage()> coverPicture;
    // The item list's selected item (0-based), -1 none; and the list's item count.
    std::function<qsizetype()> listSelection;
    // Closing: the list takes the shown item as its selection and comes back.
    std::function<void(qsizetype)> returnToList;
    // The caption of the list's assessment menu entry n (1 to 9).
    std::function<QString(int)> menuCaption;
    std::function<void()> saveProcess;
    std::function<void()> saveProcessAs;
    QString installFolder;  // ends in "/"
};

// Registers the designer "Criteria_Master" with the registry. It opens over the show on the
// option "assessment" (1 to 9), or switches an open designer to it.
void installDesignerForms(FormRegistry &registry, Workshop &workshop, DesignerHooks hooks);

}  // namespace tallix::rirare
