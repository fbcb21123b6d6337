/*
 * Attaches to a running presentation program, copies the add-in's path and the active
 * presentation's folder and name into a plain struct, and releases the program before returning.
 * What could not be learned stays empty; the attached flag tells a missing program from a missing
 * presentation.
 */
#include "tools/PresentationPlace.h"

#include "common/forms/PowerPointWindows.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Paths.h"

#include <QFile>

namespace tallix::tools {

namespace {

// An empty path stays empty: with a slash added it would become "/", the root folder, and callers
// that test for empty would take it for a real place.
QString asFolder(const QString &path)
{
    QString folder = slashPath(path);
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

}  // namespace

PresentationPlace ReadPresentationPlace()
{
    PresentationPlace place;
    ppt::Application app = ppt::Application::attach();
    if (!app.isAttached())
        return place;
    place.attached = true;
    const ppt::AddIn addIn = app.AddIns(QStringLiteral("tallix"));
    if (addIn.isValid())
        place.installFolder = asFolder(addIn.Path());
    const ppt::Presentation presentation = app.ActivePresentation();
    if (presentation.isValid()) {
        place.presentationFolder = asFolder(presentation.Path());
        place.presentationName = presentation.Name();
    }
    app.release();
    return place;
}

bool fileOpensForInput(const QString &path)
{
    if (path.isEmpty())
        return false;
    // The local QFile closes the file again on return.
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

void CentreFormOnPowerPoint(QWidget *form)
{
    forms::PowerPointWindows(forms::TitleRules::Controller).CentreFormOverPowerPoint(form, false);
}

}  // namespace tallix::tools
