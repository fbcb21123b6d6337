#pragma once

#include "common/Records.h"
#include "rirare/store/MtxCodec.h"

#include <algorithm>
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

// Reads the file's fields into the state: a field that fails leaves its target. What the reader
// would tell the presenter is kept until the whole file was read, so that a damaged file shows
// one message instead of one a step.
class FieldReader : public RecordReader
{
public:
    // The failed steps after which a file counts as damaged and reading stops.
    static constexpr int kMaxFailedSteps = 3;

    FieldReader(const QString &text, const LoadHooks &hooks)
        : RecordReader(text)
        , m_hooks(hooks)
        , m_stepStartedAtEnd(atEnd())
        , m_endsWithLineEnd(text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
    { }

    // A notice kept for after the read: a message box, or a line of the information strip.
    struct Notice
    {
        bool info = false;
        QString text;
        MsgIcon icon = MsgIcon::None;
        QString title;
    };

    const LoadHooks &hooks() const { return m_hooks; }
    // Reading stopped before the normal end: the file ended early or is damaged.
    bool ended() const { return m_ended || m_damage.has_value(); }
    // Why the file is damaged (its line and what failed there); nothing while it is not.
    const std::optional<QString> &damage() const { return m_damage; }
    const QList<Notice> &notices() const { return m_notices; }
    bool categoriesCorrupt() const { return m_categoriesCorrupt; }
    bool categoriesReported() const { return m_categoriesReported; }
    // Inside the screen records errors pass without a message.
    void setQuiet(bool quiet) { m_quiet = quiet; }
    // Inside the categories an error marks them corrupt (reported once).
    void setInCategories(bool inCategories) { m_inCategories = inCategories; }

    // After each reading step: false when reading stops (the file ended early or is damaged).
    bool settle();
    void categoryError();
    // A step that a group reader found failing by itself (a line of too few fields).
    void stepError(const QString &text);
    void message(const QString &text, MsgIcon icon, const QString &title)
    {
        m_notices.append(Notice{false, text, icon, title});
    }
    void info(const QString &text) { m_notices.append(Notice{true, text, MsgIcon::None, QString()}); }
    // Arial is the font every missing one becomes: it stands for itself wherever it is mapped.
    bool installed(const QString &name) const
    {
        return name == QLatin1String("Arial") || m_hooks.program().isFontInstalled(name);
    }

    // The lines of one group that spans several lines (a counted list, a repeated record): a
    // file that ends inside it, after its first line, ends in the middle of a group.
    class Group
    {
    public:
        explicit Group(FieldReader &r)
            : m_r(r)
        {
            if (m_r.m_groupDepth++ == 0) {
                m_r.m_groupSteps = m_r.m_steps;
                m_r.m_groupStart = m_r.position();
            }
        }
        ~Group() { --m_r.m_groupDepth; }
        Group(const Group &) = delete;
        Group &operator=(const Group &) = delete;

    private:
        FieldReader &m_r;
    };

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
    // A count of a list. A negative one is no count: the lines after it cannot be placed, so the
    // file is damaged.
    int count();

    bool scaleTexts(StoredProcess &p, int k);
    bool texts(QStringList &list);
    bool screenFont(FontSpec &target, FontRule rule);
    bool plainFont(FontSpec &target, bool withColour, bool wholeSize);
    std::optional<QString> readPassword(bool upperCase);

private:
    void stepDone();
    void fail(int line, const QString &what);
    bool failedStep(int line, const QString &what);
    QString lineText(int line, const QString &what) const;

    const LoadHooks &m_hooks;
    QList<Notice> m_notices;
    std::optional<QString> m_damage;
    bool m_ended = false;
    bool m_inCategories = false;
    bool m_quiet = false;
    bool m_categoriesReported = false;
    bool m_categoriesCorrupt = false;
    int m_failedSteps = 0;
    int m_steps = 0;  // reading steps done
    qsizetype m_stepStart = 0;  // where the current step began
    bool m_stepStartedAtEnd = false;  // nothing was left to read when the current step began
    bool m_endsWithLineEnd = false;  // a file cut at any byte but a line's end ends inside a line
    int m_groupDepth = 0;
    int m_groupSteps = 0;  // steps done when the outermost open group began
    qsizetype m_groupStart = 0;  // where it began
};

// The numbers from first to last - 1, for a loop over the repeated lines of a group.
struct Counting
{
    struct Number
    {
        int value;
        int operator*() const { return value; }
        Number &operator++()
        {
            ++value;
            return *this;
        }
        bool operator!=(const Number &other) const { return value != other.value; }
    };
    int first;
    int last;
    Number begin() const { return {first}; }
    Number end() const { return {std::max(first, last)}; }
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
    void scaleTexts(StoredProcess &p, int k)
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
