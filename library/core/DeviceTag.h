#pragma once

#include <QString>

// A device's tag as every page, result file, report, compare and proposed
// name compares and names it: without the blanks and NULs around it. A
// device pads its eight-character tag with blanks (and an older file may
// keep them), a tag edited elsewhere may carry blanks in front: none of them
// is part of the tag, so "  PV-101  " and "PV-101" name one device.
QString TrimmedTag(const QString& tag);

namespace DeviceTagText
{
// The tag a run's file and report carry when the device did not answer the
// read of its tag: the result is the connected device's own, and its tag is
// not known. A file of this tag is no other device's, nor known to be this one's.
inline const QString NotRead = QStringLiteral("TAG NOT READ");
}

// Whether `tag` is the tag a result is saved under when its device's tag
// could not be read.
bool IsTagNotRead(const QString& tag);
