/*
 * Implements the report control registered under its ProgId. LoadReport replaces the held
 * definition and the sections object built over it. Every render first lays the definition out
 * into a ReportDocument: RenderToFile paints that document into an in-memory PDF and passes the
 * bytes to AtomicFile, and Render moves it into a printer control. Sections and definition raise
 * ComError until a load has succeeded.
 */
#include "ReportControl.h"

#include "AtomicFile.h"
#include "ReportLayout.h"
#include "ReportPainter.h"
#include "automation/ComError.h"
#include "ui/ControlRegistry.h"

#include <QBuffer>
#include <QPdfWriter>

const QString ReportControl::ProgId = QStringLiteral("ReportLib.Report.1");

namespace
{
const ControlRegistration registration(
    ReportControl::ProgId, [](QWidget* parent) { return new ReportControl(parent); });
}

ReportControl::ReportControl(QWidget* parent)
    : QWidget(parent)
{
}

ReportControl::~ReportControl() = default;

void ReportControl::LoadReport(const QString& path, const QString& reportName)
{
    // Both are cleared before the new load, so a load that throws leaves the control with no
    // report rather than the previous one.
    delete m_sections;
    m_sections = nullptr;
    m_definition.reset();
    auto definition = std::make_unique<ReportDefinition>(ReportDefinition::load(path, reportName));
    // The sections object is built over the definition while the unique_ptr still owns it; moving
    // the pointer afterwards keeps the object's address.
    m_sections = new ReportSections(*definition, this);
    m_definition = std::move(definition);
}

IReportSectionsPtr ReportControl::Sections() const
{
    // Called only for its check: with no report loaded it raises ComError instead of wrapping a
    // null sections pointer.
    definition();
    return IReportSectionsPtr(m_sections);
}

const ReportDefinition& ReportControl::definition() const
{
    if (!m_definition)
        throw ComError(ComError::Failure, QStringLiteral("No report is loaded"));
    return *m_definition;
}

ReportDocument ReportControl::layoutDocument() const
{
    return ReportLayout::layout(definition());
}

void ReportControl::PackPictures()
{
    if (!m_definition)
        return;
    for (ReportSectionDefinition& section : m_definition->sections)
        for (ReportItem& item : section.items)
            item.picture.pack();
}

void ReportControl::RenderToFile(const QString& path, int format)
{
    // Any format other than FormatPdf (4) is refused before any layout work is done.
    if (format != FormatPdf)
        throw ComError(ComError::InvalidArgument, QStringLiteral("Unknown render format %1").arg(format));
    const ReportDocument document = layoutDocument();
    // Rendered in memory first: the PDF writer does not report short writes.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // At 1440 dots per inch one device unit is one twip, the unit of the document's
        // coordinates.
        writer.setResolution(1440);
        writer.setCreator(QStringLiteral("Strokewise"));
        writer.setTitle(document.title);
        writer.setPageLayout(document.pageLayout());
        ReportPainter::paint(document, writer);
    }
    // The writer's scope has closed, so the PDF is finished in the buffer before anything reaches
    // the file.
    AtomicFile::write(path, buffer.data());
}

void ReportControl::Render(const IPrinterPtr& printer) const
{
    ReportDocument document = layoutDocument();
    printer->setDocument(std::move(document));
}

#include "moc_ReportControl.cpp"
