#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tallix::quiz {

// The markers the quiz leaves in the install folder for other programs.
inline constexpr char kQuizActiveMarker[] = "quizActive.txt";

// quizActive.txt while a leader board is up.
bool WriteQuizActiveMarker(const QString &installFolder);
bool DeleteQuizActiveMarker(const QString &installFolder);
// The slide a start works on: the number the controller wrote into currentSlide.txt when it
// started the program; without it, when no slide is known yet (startSlide 0), the slide the
// presentation program shows (shownSlide, -1 when none); otherwise -1.
int GetCurrentSlide(const QString &installFolder, int startSlide, const std::function<int()> &shownSlide);

// The keypads valid.kpd of the presentation folder marks valid: one digit per keypad, "1" valid.
class ValidKeypads
{
public:
    // Without the file every keypad is valid.
    static ValidKeypads load(const QString &path);
    // A keypad past the file's line is not valid.
    bool isValid(int keypad) const;
    bool fromFile() const { return m_fromFile; }

private:
    bool m_fromFile = false;
    QList<int> m_entries;  // index = keypad - 1
};

}  // namespace tallix::quiz
