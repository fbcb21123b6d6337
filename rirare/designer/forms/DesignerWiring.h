#pragma once

#include "rirare/designer/forms/DesignerForms.h"

#include <functional>
#include <memory>

class QWidget;

namespace tallix::rirare {

class blankForm;
class xyVote;

// The designer's host in a program with this background form and item list (either may be
// missing): the cover raised and dropped, its picture behind the designer, the list's selection
// as the shown item and back at the close, the list menu's captions.
std::shared_ptr<DesignerHost> designerHostFor(blankForm *cover, xyVote *list,
    std::function<bool(QWidget *)> placeOverShow, const QString &installFolder, std::function<void()> saveProcess,
    std::function<void()> saveProcessAs);

}  // namespace tallix::rirare
