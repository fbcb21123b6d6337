#pragma once

// A presentation folder of quiz votes and results files, written by the tests.

#include "common/Files.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <initializer_list>

namespace tallix::quiz::testing {

class QuizFolder : public ::testing::Test
{
protected:
    QString folder() const { return m_dir.path(); }
    QString path(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }

    // A vote of four answers (or more) with its correct answers and, when given, its weights of
    // the answer values 0, 1, 2, ...
    void writeVote(const QString &name, const QString &correct, std::initializer_list<double> weights = {},
        qint16 voteType = 2, qint16 answers = 4)
    {
        formats::VoteDefinition d;
        d.AnswerCount = answers;
        d.VoteType = voteType;
        d.StartFrom = 1;
        d.CorrectAnswers = correct;
        d.WeightedScores.fill(1);
        size_t k = 0;
        for (double w : weights)
            d.WeightedScores[k++] = w;
        ASSERT_TRUE(formats::WriteVoteDefinition(path(name), d).ok) << name.toStdString();
    }

    void writeFile(const QString &name, const QString &text)
    {
        ASSERT_TRUE(writeWholeFile(path(name), text).ok);
    }

    // votes.rec lines: name and answers field ("1;2;-;" or one character per keypad).
    void writeVotes(std::initializer_list<std::pair<const char *, const char *>> runs)
    {
        QString text;
        for (const auto &[name, answers] : runs) {
            const QString a = QString::fromLatin1(answers);
            const int keypads = a.contains(QLatin1Char(';')) ? int(a.count(QLatin1Char(';'))) : int(a.size());
            text += QStringLiteral("\"%1\",4,%2,\"%3\",\"09:00:00\",\"01/02/2026\"\r\n")
                        .arg(QString::fromLatin1(name))
                        .arg(keypads)
                        .arg(a);
        }
        writeFile(QStringLiteral("votes.rec"), text);
    }

    // response.rec lines: vote path and the quoted times field as the controller writes it.
    void writeTimes(std::initializer_list<std::pair<const char *, const char *>> runs)
    {
        QString text;
        for (const auto &[name, times] : runs)
            text += QStringLiteral("\"%1\",4,3,\"%2\",\"09:00:00\",\"01/02/2026\"\r\n")
                        .arg(QString::fromLatin1(name), QString::fromLatin1(times));
        writeFile(QStringLiteral("response.rec"), text);
    }

    QString read(const QString &name) const
    {
        const TextRead r = readWholeFile(path(name));
        return r.ok ? r.text : QString();
    }

    QTemporaryDir m_dir;
};

}  // namespace tallix::quiz::testing
