#pragma once

#include <QByteArray>
#include <QString>

// The texts the device keeps one byte per character (the calibration texts
// of 225 and 227, the valve text of 235): what a write lays and what a read
// gives back. A character beyond one byte cannot be laid; it goes out as "?",
// and the device then holds another text than the one typed.
namespace DeviceText
{

// Whether the device keeps `c` as it is and shows it back as a character:
// a printable character of one byte (a blank, A to Z, a to z, 0 to 9, the
// signs, and the accented letters of Latin-1 such as É or ß).
bool keeps(QChar c);

// The bytes a write lays for `text`, one per character.
QByteArray bytes(const QString& text);

// The text the device holds after a write of `text`, as a read gives it back.
QString held(const QString& text);

// The characters of `text` the device would not keep as typed, each named
// once, in the order they first appear ("ΩΩЖ" gives "ΩЖ"). A character
// beyond the 16-bit units is named whole.
QString notKept(const QString& text);

} // namespace DeviceText
