/*
 * Shows export failures in OK boxes: CurrentFailureReason rethrows the exception being handled to
 * word its cause, and ShowFileFailure sets that reason under the file in a box and one log line.
 */
#include "core/GuardedExport.h"

#include "automation/ComError.h"
#include "automation/FileError.h"
#include "ui/HandlerGuard.h"
#include "ui/Prompts.h"

#include <exception>

void ShowExportFailure(const QString& text)
{
    Prompts::show(text, QString(), Prompts::Buttons::Ok);
}

QString CurrentFailureReason()
{
    try {
        // Rethrowing the exception in flight lets each catch word it; with none in flight this
        // terminates.
        throw;
    } catch (const FileError& error) {
        // The box and the log line name the file themselves.
        return error.cause();
    } catch (const ComError& error) {
        return error.text().isEmpty() ? error.codeText() : error.text();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QStringLiteral("The cause is not known.");
    }
}

void ShowFileFailure(
    const QString& text, const QString& path, const QString& reason, const std::optional<QString>& caption)
{
    Prompts::show(text + QStringLiteral("\n\n") + path + QLatin1Char('\n') + reason, caption.value_or(QString()),
        Prompts::Buttons::Ok);
    HandlerGuard::log(text + QLatin1Char(' ') + path + QStringLiteral(": ") + reason);
}
