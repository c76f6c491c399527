#pragma once

#include <QString>

// What an Apply says of a group of limits it did not write because the
// device has not given them since the page was shown: the fields hold no
// limits of the device's to send with what was typed.
namespace GroupNotGiven
{
// %1: the group ("the response warning and alarm limits").
inline const QString Text = QStringLiteral(
    "Nothing of %1 was written: the device has not given them since the page was shown. What you typed stays "
    "on the page.");
}
