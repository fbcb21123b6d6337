#pragma once

#include <QImage>
#include <QString>

#include <memory>

class QWidget;

// The voting-screen designer, opened through the registry with the option "assessment" (1 to 9).
namespace tallix::rirare {

struct Workshop;
class FormRegistry;

// What the designer asks of the program: implemented once by the program, faked in tests.
class DesignerHost
{
public:
    virtual ~DesignerHost() = default;
    // Raises (true) or drops the full-screen background form over the show.
    virtual void showCover(bool shown) = 0;
    // Lays a window over the whole slide show; false when no show is known.
    virtual bool placeOverShow(QWidget *window) = 0;
    // The prepared background of the background form (null when none).
    virtual QImage coverPicture() = 0;
    // The item list's selected item (0-based), -1 none.
    virtual qsizetype listSelection() = 0;
    // Closing: the list takes the shown item as its selection and comes back.
    virtual void returnToList(qsizetype item) = 0;
    // The caption of the list's assessment menu entry n (1 to 9); empty: the designer's own.
    virtual QString menuCaption(int n) = 0;
    virtual void saveProcess() = 0;
    virtual void saveProcessAs() = 0;
    // Ends in "/".
    virtual QString installFolder() const = 0;
};

// Registers the designer "Criteria_Master" with the registry. It opens over the show on the
// option "assessment" (1 to 9), or switches an open designer to it.
void installDesignerForms(FormRegistry &registry, Workshop &workshop, std::shared_ptr<DesignerHost> host);

}  // namespace tallix::rirare
