#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace tallix::controller::drivers {

// Windows colour values (&H00BBGGRR) the ORBITKEY windows paint and store.
namespace OrbitColour {
constexpr qint32 Red = 255;
constexpr qint32 Green = 65280;
constexpr qint32 Orange = 33023;
constexpr qint32 Blue = 16711680;
constexpr qint32 ButtonFace = qint32(0x8000000F);  // the system button-face colour
}  // namespace OrbitColour

// The outcome of reading a bit pattern ("0110000") as a 16-bit number.
struct BitPattern
{
    QString cleaned;  // the pattern without spaces
    std::optional<qint16> value;  // empty for a pattern without any "1" or with a bad character
    bool invalid = false;  // a character other than "0" or "1" was found
};

// The bits, most significant first, padded on the left to 16, as a two's-complement number.
BitPattern convertFromBitPattern(const QString &bits);

// What an ORBITKEY keypad shows for each of its twelve keys: a 7-segment pattern (segment 0
// middle bar, 1 upper left, 2 lower left, 3 bottom, 4 lower right, 5 upper right, 6 top) or
// the colour of its single LED.
class OrbitCharacterSet
{
public:
    static constexpr int kKeys = 12;
    static constexpr int kSegments = 7;

    // Segment flags as stored: 1 lit, 0 dark (a file may hold other values).
    std::array<std::array<qint16, kSegments>, kKeys> segmentOn{};
    // Off (button face), red or green.
    std::array<qint32, kKeys> singleLedColour{};

    OrbitCharacterSet();

    // Every segment dark; the LED colours stay.
    void clearSegments();
    void loadNumeric();
    void loadAlpha();
    // Sets the segments of a key from its segment byte (bit s = segment s).
    void setSegmentByte(int key, int byte);

    // The text sent to the keypads: twelve upper-case hexadecimal numbers separated by ",".
    // A key whose segment flags are not all 0 or 1 is reported through badKey and sent as 0.
    QString characterSetText(
        bool singleLed, const std::function<void(int key, const QString &bits)> &badKey = {}) const;

    // The keypad character file (.chr), CR LF line ends.
    QString fileText() const;

    bool operator==(const OrbitCharacterSet &other) const = default;
};

// Reads a keypad character file line by line into a set. A line that is no marker and no data
// of one is handed to unrecognised, which says whether to go on with the next line (true) or
// give up (false, the set is left as it was). A short or non-numeric data line is an error.
struct CharacterFileRead
{
    enum class Outcome { Loaded, Abandoned, Failed };
    Outcome outcome = Outcome::Failed;
    int errorNumber = 0;
    QString errorText;
};
CharacterFileRead readCharacterFile(const QString &text, OrbitCharacterSet &set,
    const std::function<bool(const QString &line)> &unrecognised);

}  // namespace tallix::controller::drivers
