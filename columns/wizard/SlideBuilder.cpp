#include "columns/wizard/SlideBuilder.h"

#include "platform/ppt/PptApplication.h"

namespace tallix::columns::wizard {

SlideBody BodyText(const SlideRequest &)
{
    return {};
}

ppt::PptError BuildSlide(const ppt::Application &, const SlideRequest &, BuiltSlide &)
{
    return {ppt::kErrRefused, QStringLiteral("The voting slide cannot be built yet.")};
}

}  // namespace tallix::columns::wizard
