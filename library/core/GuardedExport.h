#pragma once

#include "core/ModuleStateGuard.h"

#include <QString>

#include <optional>
#include <type_traits>

// The body of an export that loads, saves or prints runs inside one catch-all:
// any failure shows the family's text in a box with no owner window, an empty
// caption and OK, and the export then returns false (loaders) or nothing. The
// library's module state covers the whole call, box included.
namespace ExportFailureText
{
inline const QString FileOpen = QStringLiteral("File open error.");
inline const QString FileSave = QStringLiteral("File save error.");
inline const QString ReportDefinition = QStringLiteral("Report Definition file could not be found/matched.");
}

// Shows the failure box of an export.
void ShowExportFailure(const QString& text);

// Why a caught failure happened, as a sentence the user can read: a file
// error's cause (without the file, which the box names apart), a ComError's
// text, an exception's own words, or that the cause is unknown.
// Call it inside a catch block.
QString CurrentFailureReason();

// A file that could not be loaded, saved or printed: `text` (the export's
// own words) as the first line, then the file and the reason, in a box with
// `caption` (none: empty); and one line with the text, the file and the
// reason in the program log.
void ShowFileFailure(const QString& text, const QString& path, const QString& reason,
    const std::optional<QString>& caption = std::nullopt);

// Runs `body` (returning bool or nothing). The result is the body's own, or
// true when it returns nothing; false when anything was thrown.
template <typename Body> bool RunGuardedExport(const QString& failureText, Body&& body)
{
    ModuleStateGuard moduleState;
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
            body();
            return true;
        } else {
            return static_cast<bool>(body());
        }
    } catch (...) {
        ShowExportFailure(failureText);
        return false;
    }
}
