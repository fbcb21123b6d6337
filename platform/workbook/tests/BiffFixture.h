#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace tallix::workbook::fixture {

struct BiffCell
{
    int row;  // from 0
    int column;  // from 0
    QVariant value;  // QString or double
};

struct BiffSheet
{
    QString name;
    QList<BiffCell> cells;
};

// A minimal legacy .xls file (a BIFF8 workbook stream in a compound file) holding the sheets'
// strings and numbers, for testing the legacy reader without any office program.
// With passwordProtected the workbook carries the mark of an encrypted (obfuscated) file.
QByteArray biffWorkbook(const QList<BiffSheet> &sheets, bool passwordProtected = false);

}  // namespace tallix::workbook::fixture
