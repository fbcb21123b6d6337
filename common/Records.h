#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tallix {

// Error numbers of the sequential record reader, as the original runtime numbers them.
enum class RecordError {
    None = 0,
    Overflow = 6,  // a whole number out of the target's range
    TypeMismatch = 13,  // a field that is no number or Boolean where one is read
    FileNotFound = 53,
    InputPastEnd = 62,  // a read past the end of the text, or a text ending inside a quoted field
    FileAccess = 75,  // a file that exists but cannot be read
};

// Builds one sequential record: fields separated by commas, texts in double quotes, numbers
// bare with "." as decimal separator, Booleans as #TRUE# and #FALSE#. A double quote inside a
// text is written twice, so that the reader gives the text back unchanged.
class RecordWriter
{
public:
    RecordWriter &addString(const QString &text);
    RecordWriter &addNumber(double value);  // shortest text, up to 15 significant digits
    RecordWriter &addSingle(float value);  // shortest text, up to 7 significant digits
    RecordWriter &addInt(qint64 value);
    RecordWriter &addBool(bool value);
    RecordWriter &addEmpty();  // an absent value: nothing between the commas
    RecordWriter &addRaw(const QString &text);  // written as it stands

    QString line() const;  // the fields joined, without a line end
    QString record() const;  // the line followed by CR LF
    bool isEmpty() const { return m_fields.isEmpty(); }
    void clear() { m_fields.clear(); }

private:
    QStringList m_fields;
};

// Reads sequential records back field by field, whatever line a field stands on: blanks
// around a field are skipped; a quoted field runs to its closing quote (a doubled quote inside
// is one quote; line ends inside belong to the text) and anything after the closing quote up to
// the next comma or line end is dropped; an unquoted field runs to the next comma or line end.
// Line ends are CR LF, CR or LF. After an error every read gives its empty value and the
// error stays until clearError() (a reader that goes on with its next record after reporting a
// failed one) or until the reader is made anew.
class RecordReader
{
public:
    explicit RecordReader(const QString &text);
    // Reads the whole file; a missing or unreadable file puts the reader in its error state.
    static RecordReader fromFile(const QString &path);

    QString readString();  // #TRUE# and #FALSE# read as "True" and "False"
    double readNumber();  // an empty field is 0; #TRUE# is -1, #FALSE# 0
    qint64 readInt();  // rounded half to even; 32-bit range
    qint16 readInt16();  // rounded half to even; 16-bit range
    bool readBool();  // #TRUE#/#FALSE#, "True"/"False" or a number (not 0 is true)
    QString readLine();  // the rest of the current line as it stands, without its line end
    // The same, but a line end inside double quotes belongs to the line, so that a record whose
    // quoted text holds a line break is read whole.
    QString readRecordLine();
    void skip(int fields = 1);

    // True when nothing is left to read (a text ending in a comma still holds one empty field).
    bool atEnd() const { return m_pos >= m_text.size() && m_endOfRecord; }
    // True when the last field read ended its line (and before the first read).
    bool atEndOfRecord() const { return m_endOfRecord; }

    bool ok() const { return m_error == RecordError::None; }
    RecordError error() const { return m_error; }
    QString errorText() const { return m_errorText; }
    int errorLine() const;  // line of the text (from 1) where it arose
    // Where the next read begins, and the line (from 1) of a place in the text.
    qsizetype position() const { return m_pos; }
    int lineAt(qsizetype pos) const;
    // Forgets the error so that reading goes on at the field after the failed one. A read past
    // the end fails again.
    void clearError();

private:
    // A field read: its text lies in the text read, or in m_unquoted for a quoted text with
    // doubled quotes, until the next field is read.
    struct Field
    {
        QStringView text;
        bool quoted = false;
        bool valid = false;
    };
    Field next();
    void fail(RecordError error, const QString &text, qsizetype pos);
    // Where the next comma or line end at or after pos stands (the text's size when none).
    qsizetype fieldEnd(qsizetype pos) const;
    qsizetype lineEnd(qsizetype pos) const;
    void consumeLineEnd();
    QString lineFromHere(bool quotesHoldLineEnds);
    std::optional<double> numberOf(const Field &field);

    QString m_text;
    QString m_unquoted;  // kept from field to field, so that its room is reused
    // The next comma, CR and LF found from a place read before: each is looked for again only
    // once reading has passed it, so that the text is searched once.
    mutable qsizetype m_nextComma = -1;
    mutable qsizetype m_nextCr = -1;
    mutable qsizetype m_nextLf = -1;
    qsizetype m_pos = 0;
    bool m_endOfRecord = true;
    RecordError m_error = RecordError::None;
    QString m_errorText;
    qsizetype m_errorPos = -1;
};

}  // namespace tallix
