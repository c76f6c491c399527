/*
 * Builds FileError values as ComError failures that carry a log text, a path and a cause sentence.
 */
#include "FileError.h"

FileError::FileError(const QString& path, const QString& cause, const QString& text)
    : ComError(ComError::Failure, text)
    , m_path(path)
    , m_cause(cause)
{
}

FileError FileError::notWritten(const QString& path, const QString& systemReason)
{
    // Only the cause gets the trimmed reason with a closing point; the log text keeps systemReason
    // as given.
    QString reason = systemReason.trimmed();
    if (reason.isEmpty())
        reason = QStringLiteral("the system gave no reason");
    if (!reason.endsWith(QLatin1Char('.')))
        reason += QLatin1Char('.');
    return FileError(path, QStringLiteral("The file could not be written: ") + reason,
        QStringLiteral("Cannot write %1: %2").arg(path, systemReason));
}
