#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tallix::quiz {

// The markers the quiz leaves in the install folder for other programs.
inline constexpr char kQuizActiveMarker[] = "quizActive.txt";
inline constexpr char kQuizInsertCompleteMarker[] = "QuizInsertComplete.txt";

// quizActive.txt while a leader board is up.
bool WriteQuizActiveMarker(const QString &installFolder);
bool DeleteQuizActiveMarker(const QString &installFolder);
// QuizInsertComplete.txt once the board is in its slide; quizActive.txt goes.
bool WriteQuizInsertComplete(const QString &installFolder);
// The slide the controller started the quiz from (currentSlide.txt), if it wrote one.
std::optional<int> ReadCurrentSlideFile(const QString &installFolder);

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
