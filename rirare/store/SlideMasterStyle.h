#pragma once

#include "rirare/store/NewProcess.h"

#include <array>
#include <functional>

namespace tallix::ppt {
class Application;
}

namespace tallix::rirare {

// The fonts and colour scheme of the slide master of the presentation open in the running
// presentation program. Answers are remembered for the life of the object (one per program run),
// also when another presentation is opened; every failure answers "none" and is not remembered.
class SlideMasterStyle : public MasterStyle
{
public:
    using Attach = std::function<ppt::Application()>;
    // attach gives the running instance; by default Application::attach.
    explicit SlideMasterStyle(Attach attach = {});

    bool masterFont(FontSpec &font, bool title) override;
    qint32 schemeColour(int index) override;

private:
    Attach m_attach;
    std::array<qint32, 8> m_colours;
    FontSpec m_titleFont;
    FontSpec m_bodyFont;
};

}  // namespace tallix::rirare
