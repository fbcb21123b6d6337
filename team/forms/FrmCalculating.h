#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace tallix::forms {
class PowerPointWindows;
}

namespace tallix::team {

// "Calculating Results - Please Wait": shown (faded in over the presentation's window) while a
// large team quiz is scored, over a running slide show only; it fades out when deleted.
class frm_Calculating : public QWidget
{
public:
    // showPowerPointWindows: the program's give-back-and-take-again of the presentation's
    // windows, run when the notice comes and when it goes.
    frm_Calculating(forms::PowerPointWindows &windows, std::function<void(bool)> showPowerPointWindows);
    ~frm_Calculating() override;

    static inline const QString kCaption = QStringLiteral("Calculating Results - Please Wait");

    QLabel *lbl_General() const { return m_label; }

    // The scoring shows the notice from this many teams times quiz votes on.
    static constexpr int kFromTeamVotes = 9;

private:
    std::function<void(bool)> m_showPowerPointWindows;
    QLabel *m_label;
};

}  // namespace tallix::team
