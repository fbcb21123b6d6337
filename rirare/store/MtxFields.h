#pragma once

#include "common/Records.h"
#include "rirare/store/MtxCodec.h"

#include <optional>

// The field reader and the line writer of the process file, shared by the readers and writers of
// its groups (MtxGroups.h).
namespace tallix::rirare::mtx {

// Field values read from a whole line split by hand; nothing when the text is not one.
std::optional<bool> boolOf(const QString &field);
std::optional<qint16> wholeOf(const QString &field);
// The leading number of a field, rounded and kept in the 16-bit range.
qint16 leadingWhole(const QString &field);

enum class FontRule { Notice, Quiet, ArialWhenEmpty };

// Reads the file's fields into the state: a field that fails leaves its target.
class FieldReader : public RecordReader
{
public:
    FieldReader(const QString &text, const LoadHooks &hooks)
        : RecordReader(text)
        , m_hooks(hooks)
    { }

    const LoadHooks &hooks() const { return m_hooks; }
    bool ended() const { return m_ended; }
    bool categoriesCorrupt() const { return m_categoriesCorrupt; }
    bool categoriesReported() const { return m_categoriesReported; }
    // Inside the screen records errors pass without a message.
    void setQuiet(bool quiet) { m_quiet = quiet; }
    // Inside the categories an error marks them corrupt (reported once).
    void setInCategories(bool inCategories) { m_inCategories = inCategories; }

    // After each reading step: false when the file ended early and reading stops.
    bool settle();
    void categoryError();
    void message(const QString &text, MessageIcon icon, const QString &title)
    {
        if (m_hooks.showMessage)
            m_hooks.showMessage(text, icon, title);
    }
    void info(const QString &text)
    {
        if (m_hooks.showInfo)
            m_hooks.showInfo(text);
    }
    bool installed(const QString &name) const
    {
        return m_hooks.isFontInstalled ? m_hooks.isFontInstalled(name) : !name.isEmpty();
    }

    void i16(qint16 &t)
    {
        const qint16 v = readInt16();
        if (ok())
            t = v;
    }
    void i32(qint32 &t)
    {
        const qint64 v = readInt();
        if (ok())
            t = qint32(v);
    }
    void sng(float &t)
    {
        const double v = readNumber();
        if (ok())
            t = float(v);
    }
    void dbl(double &t)
    {
        const double v = readNumber();
        if (ok())
            t = v;
    }
    void bln(bool &t)
    {
        const bool v = readBool();
        if (ok())
            t = v;
    }
    void str(QString &t)
    {
        const QString v = readString();
        if (ok())
            t = v;
    }
    // A count of a list: a negative one counts as none.
    int count()
    {
        qint16 n = 0;
        i16(n);
        return std::max<int>(0, n);
    }

    bool scaleTexts(RirareProcess &p, int k);
    bool texts(QStringList &list);
    bool screenFont(FontSpec &target, FontRule rule);
    bool plainFont(FontSpec &target, bool withColour, bool wholeSize);
    std::optional<QString> readPassword(bool upperCase);

private:
    const LoadHooks &m_hooks;
    bool m_ended = false;
    bool m_inCategories = false;
    bool m_quiet = false;
    bool m_categoriesReported = false;
    bool m_categoriesCorrupt = false;
};

// One reading step of a FieldReader: returns false from the reading function when the file ended
// early.
#define MTX_STEP(reader, ...)     \
    do {                          \
        __VA_ARGS__;              \
        if (!(reader).settle())   \
            return false;         \
    } while (false)

// Builds the file line by line.
class LineWriter
{
public:
    explicit LineWriter(const ReferenceSize &size)
        : m_w(size.width)
        , m_h(size.height)
    { }

    const QString &text() const { return m_text; }

    LineWriter &s(const QString &text)
    {
        m_line.addString(text);
        return *this;
    }
    LineWriter &ps(QString &text)  // a prepared text: its double quotes become apostrophes
    {
        text.replace(QLatin1Char('"'), QLatin1Char('\''));
        m_line.addString(text);
        return *this;
    }
    LineWriter &i(qint64 v)
    {
        m_line.addInt(v);
        return *this;
    }
    LineWriter &f(float v)
    {
        m_line.addSingle(v);
        return *this;
    }
    LineWriter &d(double v)
    {
        m_line.addNumber(v);
        return *this;
    }
    LineWriter &b(bool v)
    {
        m_line.addBool(v);
        return *this;
    }
    void end()
    {
        m_text += m_line.record();
        m_line.clear();
    }
    void raw(const QString &line) { m_text += line + QLatin1String("\r\n"); }
    void font(const FontSpec &font)
    {
        s(font.name).d(font.size).b(font.bold).b(font.italic).b(font.strikethrough).b(font.underline);
        i(font.colour).end();
    }
    void scaleTexts(RirareProcess &p, int k)
    {
        QStringList &texts = p.scaleTexts[size_t(k)];
        i(texts.size()).end();
        for (QString &t : texts)
            ps(t).end();
    }
    void password(const QString &stored)
    {
        i(stored.size()).end();
        for (const QChar c : stored)
            i(c.unicode()).end();
    }
    float fw(float twips) const { return float(twips / m_w); }
    float fh(float twips) const { return float(twips / m_h); }
    void box(const ScreenRect &r) { f(fh(r.height)).f(fw(r.left)).f(fh(r.top)).f(fw(r.width)); }

private:
    double m_w;
    double m_h;
    RecordWriter m_line;
    QString m_text;
};

}  // namespace tallix::rirare::mtx
