#pragma once

#include <QString>
#include <QStringList>

namespace tallix {

// The fields of a program's comma-separated argument string, each trimmed; at least one. With
// maxFields, the last field holds the rest of the string, commas and all.
QStringList SplitArgumentFields(const QString &line, qsizetype maxFields = -1);

}  // namespace tallix
