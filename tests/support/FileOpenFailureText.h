#pragma once

#include <QString>

// The box of a refused load: "File open error.", a blank line, the file, and
// the reason on the line after it.
inline QString FileOpenFailureText(const QString& path, const QString& reason)
{
    return QStringLiteral("File open error.\n\n") + path + QLatin1Char('\n') + reason;
}
