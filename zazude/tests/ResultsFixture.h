#pragma once

#include "common/Files.h"
#include "zazude/ZazudeState.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::zazude::testing {

// One votes.rec line: name (field 1), keypads, answers, time, date.
inline QString recLine(const QString &name, int keypads, const QString &answers,
    const QString &time = "09:00:00", const QString &date = "01/03/2026")
{
    return QStringLiteral("\"%1\",4,%2,\"%3\",\"%4\",\"%5\"\r\n")
        .arg(name)
        .arg(keypads)
        .arg(answers, time, date);
}

// A presentation folder of its own with the state pointing at it.
class ResultsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        state.PresentationFolder = dir.path();
        state.ZazudeMode = QStringLiteral("Display");
    }
    void writeRec(const QString &text) { ASSERT_TRUE(tallix::writeWholeFile(path("votes.rec"), text)); }
    void writeRec(const QStringList &lines) { writeRec(lines.join(QString())); }
    void writeFile(const QString &name, const QString &text)
    {
        ASSERT_TRUE(tallix::writeWholeFile(path(name), text));
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    // The stored responses of keypads 1..n.
    QList<float> responses(int n) const { return state.Run.Responses.mid(0, n); }

    QTemporaryDir dir;
    ZazudeState state;
};

}  // namespace tallix::zazude::testing
