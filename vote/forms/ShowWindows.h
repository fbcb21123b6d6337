#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

namespace tallix::vote {

// The PowerPoint windows around a vote: their enabling, the slide show's rectangle that the
// vote's windows are placed in, and the cursor held on a window or parked on the show.
class ShowWindows
{
public:
    static bool WindowExists(const QString &pattern);
    // Enables or disables the editing and slide-show windows, remembering them.
    void EnablePowerPointWindows(bool enable);
    void Forget();
    QRect ShowRect() const;
    // Places window as fractions of the show's rectangle; 0 keeps the window's own size, -1/-1
    // puts it bottom centre and -2/-2 centre.
    void PlaceChartWindow(QWidget *window, float top, float left, float height, float width) const;
    void ParkCursorOnShow() const;
    static void GrabCursor(QWidget *form);
    static void ReleaseCursor();

private:
    QList<qint64> m_ppWindowHandles;
    QList<qint64> m_showWindowHandles;
};

}  // namespace tallix::vote
