#pragma once

#include <QWidget>

class QLabel;

namespace tallix::rirare {

// The "Voting..." strip. The vote settings set its font and the colour of its tick; it has no
// behaviour of its own.
class ColDisplay : public QWidget
{
    Q_OBJECT
public:
    explicit ColDisplay(QWidget *parent = nullptr);

    // Element 0 of the tick labels.
    QLabel *theTick(int index = 0) const { return index == 0 ? m_tick : nullptr; }
    void setTickColour(const QColor &colour);

private:
    QLabel *m_tick;
};

}  // namespace tallix::rirare
