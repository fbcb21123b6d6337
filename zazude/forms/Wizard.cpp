#include "zazude/forms/Zazude.h"
#include "zazude/forms/ZazudeModes.h"

namespace tallix::zazude {

void OpenReshowWizard(Zazude &zazude)
{
    zazude.EndZazude();
}

}  // namespace tallix::zazude
