#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// The entry point every fuzz target defines; libFuzzer or the corpus replay main calls it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace tallix::fuzz {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// One application object for the whole run: readers use Qt's file and text classes.
inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// A private folder for the run, where a target writes the input under the file name its reader
// expects.
class Scratch
{
public:
    static Scratch &instance()
    {
        static Scratch scratch;
        return scratch;
    }
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString write(const QString &name, const QByteArray &content) const
    {
        const QString path = folder() + name;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(content);
        return path;
    }

private:
    QTemporaryDir m_dir;
};

}  // namespace tallix::fuzz
