/*
 * Builds one ReportSection per section of a definition, in definition order and parented to this
 * list, and finds them by exact name.
 */
#include "ReportSections.h"

#include "ReportDefinition.h"
#include "automation/ComError.h"

ReportSections::ReportSections(ReportDefinition& definition, QObject* parent)
    : QObject(parent)
{
    for (auto& section : definition.sections)
        m_sections.push_back(new ReportSection(section, definition.font, this));
}

IReportSectionPtr ReportSections::Section(const QVariant& name) const
{
    if (name.typeId() != QMetaType::QString)
        throw ComError(ComError::InvalidArgument, QStringLiteral("A section is named by its name"));
    const QString wanted = name.toString();
    // Linear search, so with two sections of one name the first wins; a non-string name or no
    // match raises ComError.
    for (ReportSection* section : m_sections)
        if (section->Name() == wanted)
            return IReportSectionPtr(section);
    throw ComError(ComError::Failure, QStringLiteral("No section \"%1\" in the report").arg(wanted));
}

#include "moc_ReportSections.cpp"
