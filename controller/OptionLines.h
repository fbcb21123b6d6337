#pragma once

#include <QString>
#include <QStringList>

namespace tallix::controller {

class ControllerCore;

// The lines of a command batch that are no command word: the "Clear//" acknowledgement, the
// group form of "STARTVOTE", "PCAOPTIONS=", key=value vote options and the task lines.
class OptionLines
{
public:
    explicit OptionLines(ControllerCore &core);

    // Runs the five tests, in order, on line `index` of the batch (which an acknowledgement
    // shortens in place).
    void handle(QStringList &lines, int index);

private:
    void group(const QString &line);
    void allowedValues(const QString &line);
    void keyValue(const QStringList &lines, int index);
    void abstain(const QString &value);
    void balloon(const QString &value);
    void randomVotes(const QString &value);
    void fakeVotes(const QString &value);
    void task(const QString &line);

    ControllerCore &m_core;
};

}  // namespace tallix::controller
