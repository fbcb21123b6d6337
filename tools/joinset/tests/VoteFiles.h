/*
 * Writes small vote definition files for the tests, setting just the fields that tell the kinds
 * apart and leaving the rest at their defaults.
 */
#pragma once

#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"

#include <QString>

namespace tallix::joinset::testing {

// Vote definitions of the kinds the manual votes editor lists.
enum class Kind { Standard, Series, Rating, Text };

// The rows argument counts for Series and Rating alone; the other kinds ignore it. Counts are
// narrowed to 16 bits. Returns false if the file could not be written.
inline bool writeVote(const QString &path, Kind kind, int answers, int firstValue, int rows = 1)
{
    formats::VoteDefinition def;
    def.AnswerCount = qint16(answers);
    def.StartFrom = qint16(firstValue);
    switch (kind) {
    case Kind::Standard:
        break;
    case Kind::Series:
        def.VoteKind = 2;
        def.SequenceIterations = qint16(rows);
        break;
    case Kind::Rating:
        def.VoteType = 7;
        def.RateItemCount = qint16(rows);
        break;
    case Kind::Text:
        def.VoteType = 6;
        break;
    }
    return formats::WriteVoteDefinition(path, def).ok;
}

}  // namespace tallix::joinset::testing
