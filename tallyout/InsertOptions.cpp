/*
 * Reads and writes three insert defaults in one section of tlx.ini. Reading goes through a table
 * that pairs each key with its option, and collects values it cannot understand instead of
 * failing. Saving has two ways: an existing section has its values set through TlxIni, while a
 * missing one is appended to the file's bytes as they stand. Both ways stop with an error when the
 * existing file cannot be read, so it is not overwritten.
 */
#include "tallyout/InsertOptions.h"

#include "common/TlxIni.h"

namespace tallix::tallyout {

namespace {

// The value of a setting line as a Boolean: #TRUE#/#FALSE#, True/False or a number.
std::optional<bool> readBoolean(const QString &value)
{
    // Trimmed again inside the number signs, so "# True #" counts as True. A number is true unless
    // it is zero: "-1" is true and "0" false. "yes" is none of these and gives no value, which
    // differs from False.
    QString t = value.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('#')) && t.endsWith(QLatin1Char('#')))
        t = t.mid(1, t.size() - 2).trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool number = false;
    const double n = t.toDouble(&number);
    if (number)
        return n != 0;
    return std::nullopt;
}

QString booleanText(bool on)
{
    // After the key's comma, as the section has always been written.
    return on ? QStringLiteral(" #TRUE#") : QStringLiteral(" #FALSE#");
}

}  // namespace

QString InsertOptionsFile(const QString &folder)
{
    return tallix::findFileNoCase(folder, QStringLiteral("tlx.ini"));
}

InsertOptionsRead ReadInsertOptions(const QString &iniPath)
{
    InsertOptionsRead read;
    const TlxIni ini(iniPath);
    // On an error the options are returned with their defaults, so the caller must look at error
    // to tell this from a file that sets nothing.
    if (!ini.ok()) {
        read.error = ini.error();
        return read;
    }
    // A new option needs a row here and a line in both branches of SaveInsertOptions. The keys are
    // held by reference, which is sound because they are constants of the header that outlive the
    // table.
    const struct {
        const QString &key;
        bool InsertOptions::*option;
    } settings[] = {{kInsertHiddenKey, &InsertOptions::insertHidden},
        {kExpandSequenceKey, &InsertOptions::expandSequence}, {kExpandRatingKey, &InsertOptions::expandRating}};
    for (const auto &s : settings) {
        const std::optional<QString> value = ini.value(s.key, kInsertResultsSection);
        // An absent key is normal and is not reported; only a value that is present but unreadable
        // goes into the list.
        if (!value)
            continue;
        if (const std::optional<bool> on = readBoolean(*value))
            read.options.*s.option = *on;
        else
            read.unreadable << s.key + QStringLiteral(", ") + *value;
    }
    return read;
}

FileResult SaveInsertOptions(const QString &iniPath, const InsertOptions &options)
{
    TlxIni ini(iniPath);
    if (!ini.ok())
        return FileResult::failure(ini.error());
    if (!ini.hasSection(kInsertResultsSection)) {
        // The section is added after the old text and one CR LF, and ends the file.
        QString error;
        const QByteArray old = tallix::fileExists(iniPath) ? readWholeBytes(iniPath, &error).value_or(QByteArray())
                                                           : QByteArray();
        // A failed read also yields empty bytes, so without this check the write below would
        // replace the whole file with the new section alone.
        if (!error.isEmpty())
            return FileResult::failure(error);
        const QStringList section{QLatin1Char('[') + kInsertResultsSection + QLatin1Char(']'),
            kInsertHiddenKey + QLatin1Char(',') + booleanText(options.insertHidden),
            kExpandSequenceKey + QLatin1Char(',') + booleanText(options.expandSequence),
            kExpandRatingKey + QLatin1Char(',') + booleanText(options.expandRating)};
        const QByteArray text = section.join(QStringLiteral("\r\n")).toUtf8();
        // The old bytes are not decoded, so their encoding and line ends survive. An empty or
        // absent file gets the section without a leading line break.
        return writeWholeBytes(iniPath, old.isEmpty() ? text : old + QByteArrayLiteral("\r\n") + text);
    }
    // Nothing but these values is changed in memory, and save() then writes them all at once.
    ini.setValue(kInsertResultsSection, kInsertHiddenKey, booleanText(options.insertHidden));
    ini.setValue(kInsertResultsSection, kExpandSequenceKey, booleanText(options.expandSequence));
    ini.setValue(kInsertResultsSection, kExpandRatingKey, booleanText(options.expandRating));
    return ini.save();
}

}  // namespace tallix::tallyout
