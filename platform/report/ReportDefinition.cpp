/*
 * Provides geometry helpers for a parsed report definition and the two ways of building one. load
 * checks the path and reads the file, raising FileError with a cause text, and parse hands the
 * bytes to ReportDefinitionReader.
 */
#include "ReportDefinition.h"

#include "ReportDefinitionReader.h"
#include "automation/FileError.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

// Example: a box at y 100 with height 50 ends at 150; a line from (0,300) to (500,100) ends at
// 300.
int ReportItem::bottom() const
{
    // A line's rectangle may run upwards; its lower end is what takes room.
    return kind == ReportItemKind::Line ? std::max(rect.top(), rect.bottom()) : rect.y() + rect.height();
}

int ReportSectionDefinition::contentBottom() const
{
    // Starts at 0, so a section without items has content bottom 0; the section's own height is
    // not considered.
    int bottom = 0;
    for (const auto& item : items)
        bottom = std::max(bottom, item.bottom());
    return bottom;
}

QRect ReportPageSetup::printable() const
{
    // Example: default A4, 11906 by 16838, with margins 300 and 400 gives a printable width of
    // 11306 and height of 16038.
    return QRect(
        marginLeft, marginTop, size.width() - marginLeft - marginRight, size.height() - marginTop - marginBottom);
}

ReportSectionDefinition* ReportDefinition::section(const QString& name)
{
    auto it = std::find_if(sections.begin(), sections.end(), [&](const auto& s) { return s.name == name; });
    return it == sections.end() ? nullptr : &*it;
}

const ReportSectionDefinition* ReportDefinition::section(const QString& name) const
{
    // Reuses the non-const search; nothing is modified.
    return const_cast<ReportDefinition*>(this)->section(name);
}

ReportDefinition ReportDefinition::load(const QString& path, const QString& reportName)
{
    if (path.isEmpty())
        throw FileError(path, QStringLiteral("No report definition file was given."),
            QStringLiteral("No report definition file given"));
    // refuse always throws, so the checks below stop at the first one that fails.
    const auto refuse = [&path](const QString& cause) {
        throw FileError(path, cause, QStringLiteral("Cannot open the report definition %1: %2").arg(path, cause));
    };
    const QFileInfo info(path);
    if (!info.exists())
        refuse(QStringLiteral("There is no such file."));
    if (!info.isFile())
        refuse(QStringLiteral("It is a folder, not a file."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(QStringLiteral("It could not be read: %1.").arg(file.errorString()));
    return parse(file.readAll(), reportName, path);
}

ReportDefinition ReportDefinition::parse(const QByteArray& bytes, const QString& reportName, const QString& source)
{
    return ReportDefinitionReader(bytes, source.isEmpty() ? QStringLiteral("(text)") : source).read(reportName);
}
