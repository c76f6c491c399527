#pragma once

#include "ComError.h"

#include <QString>

// A file that could not be written or read. Its text names the file and the
// cause, as a log line needs; `cause` alone is a sentence for a box that
// already shows the file on a line of its own.
class FileError : public ComError
{
public:
    FileError(const QString& path, const QString& cause, const QString& text);

    const QString& path() const noexcept { return m_path; }
    const QString& cause() const noexcept { return m_cause; }

    // A file that could not be written, given the system's own words for why
    // ("No space left on device"): its cause reads "The file could not be
    // written: No space left on device.", its text "Cannot write <path>: ...".
    static FileError notWritten(const QString& path, const QString& systemReason);

private:
    QString m_path;
    QString m_cause;
};
