// Replays a fuzz target's seed corpus in the ordinary build: every seed, every truncation of it
// and a fixed set of seeded corruptions. A crash or a hang fails the test; libFuzzer itself
// (./run fuzz) explores further.
#include "testing/FuzzInput.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cstdio>
#include <random>

namespace {

// Several numbers sit at or just past an integer limit: 32767 is the largest signed 16-bit value,
// 2147483648 is one more than the largest signed 32-bit one.
const char *const kTokens[] = {"0", "-1", "32767", "32768", "65536", "-2147483648", "2147483648",
    "99999999999999999999", "1e308", "NaN", ",", "\"", "\r\n", "\n", "=", "[", "]", ";", "#TRUE#",
    "&HFFFFFFFF", ".."};

int run(const QByteArray &input)
{
    return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
}

QByteArray corrupt(QByteArray input, std::mt19937 &random)
{
    const int edits = 1 + int(random() % 4);
    for (int i = 0; i < edits; ++i) {
        // An earlier edit may have emptied the input, and a remainder by zero is undefined.
        const qsizetype at = input.isEmpty() ? 0 : qsizetype(random() % quint32(input.size()));
        switch (random() % 4) {
        case 0:
            if (!input.isEmpty())
                input[at] = char(random() % 256);
            break;
        case 1:
            input.remove(at, 1 + qsizetype(random() % 8));
            break;
        case 2:
            input.insert(at, QByteArray(kTokens[random() % std::size(kTokens)]));
            break;
        default:
            // Repeats up to 64 bytes of the input elsewhere; the size plus one keeps the divisor
            // above zero.
            input.insert(at, input.mid(qsizetype(random() % quint32(input.size() + 1)), 64));
            break;
        }
    }
    return input;
}

}  // namespace

int main(int argc, char **argv)
{
    tallix::fuzz::ensureApplication();
    int inputs = 0;
    int seeds = 0;
    for (int i = 1; i < argc; ++i) {
        QDirIterator it(QString::fromLocal8Bit(argv[i]), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
                return 1;
            }
            const QByteArray seed = file.readAll();
            ++seeds;
            // Below 512 bytes the step is 1 and every shorter length is tried; 1000 bytes give
            // step 3 and 334 cuts.
            const qsizetype step = qMax<qsizetype>(1, seed.size() / 256);
            for (qsizetype n = 0; n < seed.size(); n += step, ++inputs)
                run(seed.left(n));
            // Seeding from the content makes a file's corruptions independent of its name and of
            // the order of the files.
            std::mt19937 random(quint32(qHash(seed)));
            for (int k = 0; k < 200; ++k, ++inputs)
                run(corrupt(seed, random));
            // The cuts above stop short of the full length, so the whole seed is run here.
            run(seed);
            ++inputs;
        }
    }
    // A wrong or empty folder must fail, or the test would pass without replaying anything.
    if (seeds == 0) {
        std::fprintf(stderr, "no seed files\n");
        return 1;
    }
    std::printf("%d seeds, %d inputs replayed without a fault\n", seeds, inputs);
    return 0;
}
