#include "core/ReportFrame.h"

#include "automation/FileError.h"
#include "core/CompareNames.h"
#include "core/DeviceTag.h"
#include "core/LostSamples.h"
#include "core/GuardedExport.h"
#include "core/ModuleStateGuard.h"
#include "core/ResultFile.h"
#include "report/ReportPictureFolder.h"
#include "ui/HandlerGuard.h"
#include "ui/Prompts.h"
#include "ui/TimerService.h"

#include <algorithm>
#include <cmath>

QSize ReportPictureSizeFor(const QSize& field)
{
    const int width = ReportPictureSize.width();
    if (field.width() <= 0 || field.height() <= 0)
        return ReportPictureSize;
    // A needle of a field still gets a picture a plot can be drawn in.
    const double tall = std::round(double(width) * field.height() / field.width());
    return QSize(width, std::max(ReportPictureSize.height(), static_cast<int>(std::min(tall, 4.0 * width))));
}

void ReportFrameFields::setText(const QString& section, const QString& key, const QString& text) const
{
    m_report->Sections()->Section(QVariant(section))->Fields()->Field(QVariant(key))->SetText(text);
}

void ReportFrameFields::setText(const QString& key, const QString& text) const
{
    setText(ReportFrameText::DetailSection, key, text);
}

void SetCompareFileInformation(const ReportFrameFields& fields, const AutoString& tag1, const AutoString& tag2,
    const AutoString& date1, const AutoString& date2, const AutoString& name1, const AutoString& name2)
{
    const std::pair<const char*, QString> texts[] = {
        { "FIleSettingsLbl", QStringLiteral("File Information") },
        { "File1TagLbl", QStringLiteral("Tag:") },
        { "File1DateLbl", QStringLiteral("File Date:") },
        { "File1NameLbl", QStringLiteral("File Name:") },
        { "File1Lbl", QStringLiteral("File #1") },
        { "File2Lbl", QStringLiteral("File #2") },
        { "Tag1Value", tag1.toQString() },
        { "Tag2Value", tag2.toQString() },
        { "TestDate1Value", date1.toQString() },
        { "TestDate2Value", date2.toQString() },
        { "FileName1Value", name1.toQString() },
        { "FileName2Value", name2.toQString() },
    };
    for (const auto& [key, text] : texts)
        fields.setText(QString::fromLatin1(key), text);
}

void NameCompareReport(ReportFrameDescriptor& descriptor, AutoString& tag1, AutoString& tag2, const CompareNames& names)
{
    tag1 = AutoString(names.tag1);
    if (!names.tag2.isEmpty())
        tag2 = AutoString(names.tag2);
    descriptor.fileTag = AutoString(names.pdfTag);
    descriptor.runningHead = names.runningHead;
}

void SetCompareSettingsNote(const ReportFrameFields& fields, bool secondFile, bool sameSettings)
{
    fields.setText(QStringLiteral("SettingsNoteLbl"), secondFile && !sameSettings ? CompareSettingsNoMatch : QString());
}

void LeaveOutSecondFile(const ReportFrameFields& fields, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        fields.setText(QString::fromLatin1(key), QString());
}

void ReportFrameFields::setPicture(const QString& key, const QString& path) const
{
    m_report->Sections()
        ->Section(QVariant(ReportFrameText::DetailSection))
        ->Fields()
        ->Field(QVariant(key))
        ->SetPicture(QVariant(path));
}

namespace
{

// How tall the field of a note over a picture is, in twips: a line of the
// report's font with its white ground.
constexpr double NoteHeight = 420.0;

// Hides the tool strip of every plot that is pictured and shows it again on
// every way out, a failed picture included, so no page is left without it.
class ScreenBarsHidden
{
public:
    ScreenBarsHidden() = default;
    // Each plot is taken on before its strip is hidden, so a plot that fails
    // halfway still gets its strip back.
    void hide(const std::vector<ReportFramePicture>& pictures)
    {
        for (const ReportFramePicture& picture : pictures) {
            if (std::find(m_plots.begin(), m_plots.end(), picture.plot) != m_plots.end())
                continue;
            m_plots.push_back(picture.plot);
            picture.plot->ScreenBar(0)->SetVisible(false);
        }
    }
    ~ScreenBarsHidden()
    {
        for (const IPlotPtr& plot : m_plots) {
            try {
                plot->ScreenBar(0)->SetVisible(true);
            } catch (...) {
                // A plot that is gone has no strip to show.
            }
        }
    }
    ScreenBarsHidden(const ScreenBarsHidden&) = delete;
    ScreenBarsHidden& operator=(const ScreenBarsHidden&) = delete;

private:
    std::vector<IPlotPtr> m_plots;
};

// Each picture file at the shape of the field it goes into, from the loaded definition.
ReportPictureSizes pictureSizes(const ReportFrameDescriptor& descriptor, const IReportPtr& report)
{
    return [&descriptor, &report](const QString& fileName) {
        const ReportSectionDefinition* detail = report->definition().section(ReportFrameText::DetailSection);
        for (const ReportFramePicture& picture : descriptor.pictures) {
            if (picture.fileName != fileName || !detail)
                continue;
            for (const ReportItem& item : detail->items)
                if (item.key == picture.fieldKey) {
                    // The report prints the picture as large as its field
                    // holds, keeping its shape.
                    const QSize pixels = ReportPictureSizeFor(item.rect.size());
                    const QSizeF printed
                        = QSizeF(pixels).scaled(QSizeF(item.rect.size()), Qt::KeepAspectRatio); // twips
                    return ReportPictureTaken { pixels, printed.width() / 20.0 };
                }
        }
        return ReportPictureTaken { ReportPictureSize, 0.0 };
    };
}

// How many of its plot's widths a picture is laid out across: its field's
// width over the narrowest picture field of the report, for a picture that
// widens its layout; 1 for every other.
double layoutWidths(const ReportFrameDescriptor& descriptor, const IReportPtr& report, const ReportFramePicture& shown)
{
    const ReportSectionDefinition* detail = report->definition().section(ReportFrameText::DetailSection);
    if (!shown.widensLayout || !detail)
        return 1.0;
    int own = 0;
    int narrowest = 0;
    for (const ReportFramePicture& picture : descriptor.pictures)
        for (const ReportItem& item : detail->items) {
            if (item.key != picture.fieldKey || item.rect.width() <= 0)
                continue;
            if (picture.fieldKey == shown.fieldKey)
                own = item.rect.width();
            narrowest = narrowest == 0 ? item.rect.width() : std::min(narrowest, item.rect.width());
        }
    return own > 0 && narrowest > 0 ? double(own) / narrowest : 1.0;
}

// A plot's note over one picture: its text and where the plot's traces lie
// in the picture, as fractions of its width and height.
struct PictureNote {
    QString fieldKey;
    QString text;
    QRectF traces;
    // Along the top of the traces rather than across their middle: a note
    // that stands beside what the picture shows.
    bool atTop = false;
};
using PictureNotes = std::vector<PictureNote>;

// Takes the plot's picture without its note, which the report prints as text
// of its own over the picture (read, searched and copied as text), and
// leaves the note on the plot.
// A result that lost samples says so on every picture of it: a reader of
// the paper alone takes a gap for the valve.
void noteLostSamples(
    const ReportFramePicture& picture, const ReportPictureTaken& taken, double widths, PictureNotes& notes)
{
    const QString lost = LostSamplesNote(LostSamplesIn(picture.plot));
    if (!lost.isEmpty()) {
        notes.push_back({ picture.fieldKey, lost,
            picture.plot->pictureTracesArea(taken.pixels, widths, taken.paperPoints), true });
    }
}

void takePicture(const ReportFramePicture& picture, const QString& folder, const ReportPictureTaken& taken,
    double widths, PictureNotes& notes)
{
    noteLostSamples(picture, taken, widths, notes);
    const QString note = picture.plot->GetNote();
    if (note.isEmpty()) {
        picture.plot->SaveImage(folder + picture.fileName, taken.pixels, widths, taken.paperPoints);
        return;
    }
    notes.push_back(
        { picture.fieldKey, note, picture.plot->pictureTracesArea(taken.pixels, widths, taken.paperPoints) });
    picture.plot->SetNote(QString());
    try {
        picture.plot->SaveImage(folder + picture.fileName, taken.pixels, widths, taken.paperPoints);
    } catch (...) {
        picture.plot->SetNote(note);
        throw;
    }
    picture.plot->SetNote(note);
}

void takePictures(
    const ReportFrameDescriptor& descriptor, const QString& folder, const IReportPtr& report, PictureNotes& notes)
{
    const ReportPictureSizes sizeOf = pictureSizes(descriptor, report);
    if (descriptor.takePictures) {
        descriptor.takePictures(folder, sizeOf);
        for (const ReportFramePicture& picture : descriptor.pictures)
            noteLostSamples(picture, sizeOf(picture.fileName), layoutWidths(descriptor, report, picture), notes);
    } else {
        for (const ReportFramePicture& picture : descriptor.pictures) {
            if (picture.showView)
                picture.showView();
            takePicture(picture, folder, sizeOf(picture.fileName), layoutWidths(descriptor, report, picture), notes);
        }
    }
    if (descriptor.afterPictures)
        descriptor.afterPictures();
}

// Each note centred on its picture's traces, as the picture prints in its
// field (scaled to fit, its shape kept, centred), one line high.
void putNotes(const ReportFrameFields& fields, const PictureNotes& notes)
{
    const ReportSectionDefinition* detail = fields.report()->definition().section(ReportFrameText::DetailSection);
    if (!detail)
        return;
    for (const PictureNote& note : notes) {
        const auto item = std::find_if(detail->items.begin(), detail->items.end(),
            [&note](const ReportItem& candidate) { return candidate.key == note.fieldKey; });
        if (item == detail->items.end() || item->picture.isNull())
            continue;
        QRectF printed(QPointF(), QSizeF(item->picture.size()).scaled(QSizeF(item->rect.size()), Qt::KeepAspectRatio));
        printed.moveCenter(QRectF(item->rect).center());
        const QRectF traces(printed.left() + note.traces.left() * printed.width(),
            printed.top() + note.traces.top() * printed.height(), note.traces.width() * printed.width(),
            note.traces.height() * printed.height());
        const double height = std::min(NoteHeight, traces.height());
        const double top = note.atTop ? traces.top() : traces.center().y() - height / 2.0;
        const IReportFieldPtr field
            = fields.report()
                  ->Sections()
                  ->Section(QVariant(ReportFrameText::DetailSection))
                  ->Fields()
                  ->AddField(QString(), note.text, std::round(traces.left()), std::round(top),
                      std::round(traces.width()), std::round(height));
        field->SetFieldAttribute(ReportField::CentredOnWhite);
    }
}

void putPictures(const ReportFrameFields& fields, const std::vector<ReportFramePicture>& pictures,
    const QString& folder, const PictureNotes& notes)
{
    for (const ReportFramePicture& picture : pictures)
        fields.setPicture(picture.fieldKey, folder + picture.fileName);
    putNotes(fields, notes);
}

// The report stays loaded in its page's report control until the page's
// next report; once it is saved and printed, on every way out, it keeps its
// pictures compressed rather than at print size.
class PicturesPackedAtEnd
{
public:
    explicit PicturesPackedAtEnd(const IReportPtr& report)
        : m_report(report)
    {
    }
    ~PicturesPackedAtEnd()
    {
        if (ReportControl* control = m_report.get())
            control->PackPictures();
    }
    PicturesPackedAtEnd(const PicturesPackedAtEnd&) = delete;
    PicturesPackedAtEnd& operator=(const PicturesPackedAtEnd&) = delete;

private:
    const IReportPtr& m_report;
};

QString text(const char* constant)
{
    return QString::fromUtf8(constant);
}

// The one reading of the local clock a report makes: the date line, when
// there is one, and the default name come from the same moment.
class ClockReading
{
public:
    const QDateTime& now()
    {
        if (!m_now)
            m_now = TimerService::instance().localNow();
        return *m_now;
    }

private:
    std::optional<QDateTime> m_now;
};

void fillReport(const ReportFrameDescriptor& descriptor, const CReportHeader& header, const ReportFrameFields& fields,
    const QString& pictureFolder, ClockReading& clock)
{
    using Place = ReportFrameDescriptor::PicturePlace;
    PictureNotes notes;
    if (descriptor.picturePlace == Place::BeforeFields)
        takePictures(descriptor, pictureFolder, fields.report(), notes);

    fields.setText(ReportFrameText::PageHeaderSection, text(descriptor.row.pageLineKey), ReportFrameText::PageLine);
    if (descriptor.runningHead)
        fields.setText(ReportFrameText::PageHeaderSection, ReportFrameText::RunningHeadKey, *descriptor.runningHead);
    else if (!header.m_bModelKnown)
        fields.setText(ReportFrameText::PageHeaderSection, ReportFrameText::RunningHeadKey,
            CompareNames::NoModelRunningHead);
    if (descriptor.row.titleKey)
        fields.setText(text(descriptor.row.titleKey), text(descriptor.row.titleText));
    if (descriptor.headerBlock) {
        fields.setText(QStringLiteral("DeviceLine"), ReportFrame::deviceLine(header));
        fields.setText(QStringLiteral("ActInfoLine"), ReportFrame::actuatorLine(header));
        fields.setText(QStringLiteral("BodInfoLine"), ReportFrame::bodyLine(header));
    }
    if (descriptor.fields)
        descriptor.fields(fields);
    if (descriptor.picturePlace == Place::AfterFields) {
        takePictures(descriptor, pictureFolder, fields.report(), notes);
        putPictures(fields, descriptor.pictures, pictureFolder, notes);
    }
    if (!descriptor.dateLabelKey.isEmpty())
        fields.setText(descriptor.dateLabelKey, descriptor.dateLabelText);
    if (!descriptor.dateValueKeys.isEmpty()) {
        const QString date = ReportFrame::dateLineText(clock.now());
        for (const QString& key : descriptor.dateValueKeys)
            fields.setText(key, date);
    }
    for (const auto& [key, date] : descriptor.resultDates)
        fields.setText(key, date);
    if (descriptor.picturePlace == Place::BeforeFields)
        putPictures(fields, descriptor.pictures, pictureFolder, notes);
}

// Why a report ended before it was offered, for the box that names its
// definition file: a failure of another file (a picture the report takes)
// names that file in the reason. Call it inside a catch block.
QString reportFailureReason(const QString& definitionPath)
{
    try {
        throw;
    } catch (const FileError& error) {
        if (error.path() != definitionPath)
            return error.path() + QStringLiteral(": ") + error.cause();
        return error.cause();
    } catch (...) {
        return CurrentFailureReason();
    }
}

} // namespace

namespace ReportFrame
{

void Generate(const ReportFrameDescriptor& descriptor, CReportHeader header, IReportPtr report, IPrinterPtr printer,
    AutoString definitionPath, QWidget* page)
{
    ModuleStateGuard moduleState;
    const QString path = definitionPath.toQString();
    try {
        report->LoadReport(path, QStringLiteral("New Report"));
        const PicturesPackedAtEnd packed(report);
        // The pictures go into a folder of this report's own, removed with
        // them once the report is saved and printed, on every way out.
        std::optional<ReportPictureFolder> pictures;
        if (!descriptor.pictures.empty()) {
            pictures.emplace();
            if (!pictures->isValid())
                throw ComError(ComError::Failure, QStringLiteral("No folder for the report's pictures"));
        }
        const QString pictureFolder = pictures ? pictures->path() : QString();
        const ReportFrameFields fields(report);
        ClockReading clock;
        // The plots are put in their first view and their strips hidden before
        // anything is filled, under this outer handler: a plot that cannot be
        // prepared ends the report with the one box. The strips come back on
        // every way out.
        ScreenBarsHidden hidden;
        if (!descriptor.pictures.empty()) {
            if (descriptor.pictures.front().showView)
                descriptor.pictures.front().showView();
            hidden.hide(descriptor.pictures);
        }

        if (descriptor.innerCatch) {
            try {
                fillReport(descriptor, header, fields, pictureFolder, clock);
            } catch (...) {
                // The report goes on with the fields filled so far; the box
                // and one log line say what stopped the rest.
                const QString reason = CurrentFailureReason();
                HandlerGuard::log(ReportFrameText::InnerFailure + QLatin1Char(' ') + reason);
                Prompts::show(
                    ReportFrameText::InnerFailure + QStringLiteral("\n\n") + reason, QString(), Prompts::Buttons::Ok);
            }
        } else {
            fillReport(descriptor, header, fields, pictureFolder, clock);
        }

        const QString tag = (descriptor.fileTag ? *descriptor.fileTag : header.m_strTag).toQString();
        Prompts::FileDialog dialog;
        dialog.save = true;
        dialog.title = text(descriptor.row.saveTitle);
        dialog.filter = ReportFrameText::PdfFilter;
        dialog.defaultExt = QStringLiteral("pdf");
        dialog.initialName = defaultPdfName(tag, text(descriptor.row.namePiece), clock.now());
        dialog.confirmOverwrite = true;
        bool pdfWritten = false;
        if (const std::optional<QString> chosen = Prompts::instance().file(dialog)) {
            // The definition served by now: a PDF that cannot be written (a
            // missing folder, a full disk) is a file that could not be saved.
            try {
                report->RenderToFile(*chosen, ReportControl::FormatPdf);
                pdfWritten = true;
            } catch (const ComError&) {
                ShowFileFailure(ExportFailureText::FileSave, *chosen, CurrentFailureReason(), QString());
            }
        }

        if (Prompts::show(ReportFrameText::PrintQuestion, ReportFrameText::PrintCaption, Prompts::Buttons::YesNo,
                Prompts::Icon::None, page)
            == Prompts::IdYes) {
            // The definition served by now: a print that fails (no printer, no
            // printer control) is told as such, with whether the PDF is there.
            try {
                report->Render(printer);
                printer->PrintDocument();
            } catch (...) {
                // The box says why, as its log line does.
                const QString reason = CurrentFailureReason();
                HandlerGuard::log(ReportFrameText::PrintFailure + QLatin1Char(' ') + reason);
                Prompts::show(ReportFrameText::PrintFailure + (pdfWritten ? ReportFrameText::PdfSaved : QString())
                        + QStringLiteral("\n\n") + reason,
                    text(descriptor.row.failureCaption), Prompts::Buttons::Ok);
            }
        }
    } catch (...) {
        ShowFileFailure(
            ExportFailureText::ReportDefinition, path, reportFailureReason(path), text(descriptor.row.failureCaption));
    }
}

QString deviceLine(const CReportHeader& header)
{
    // The tag as the user gave it: the blanks a device pads it with to its
    // eight characters are no part of it, here as in a saved file.
    // A header with no version (a loaded result's, whose file does not keep
    // it) prints the tag alone rather than a "DEVICE VERSION:" of nothing.
    const QString tagPart = QStringLiteral("DEVICE TAG ID:") + QStringLiteral(" ") + TrimmedTag(header.m_strTag.toQString());
    if (header.m_strDeviceVersion.toQString().isEmpty())
        return tagPart;
    return tagPart + QStringLiteral("           ") + QStringLiteral("DEVICE VERSION: ")
        + header.m_strDeviceVersion.toQString();
}

QString actuatorLine(const CReportHeader& header)
{
    // A header that holds nothing of the actuator (a loaded result's, whose
    // file does not keep it) prints no line rather than one of empty names.
    if (header.m_strActSize.toQString().isEmpty() && header.m_strActManufacturer.toQString().isEmpty()
        && header.m_strActType.toQString().isEmpty() && header.m_strSpringType.toQString().isEmpty())
        return QString();
    return QStringLiteral("ACTUATOR INFO --> Size: ") + header.m_strActSize.toQString()
        + QStringLiteral(", Manufacturer: ") + header.m_strActManufacturer.toQString() + QStringLiteral(", Type: ")
        + header.m_strActType.toQString() + QStringLiteral(", Spring Type: ") + header.m_strSpringType.toQString();
}

QString bodyLine(const CReportHeader& header)
{
    if (header.m_strBodyModel.toQString().isEmpty() && header.m_strBodySize.toQString().isEmpty()
        && header.m_strFlowDirection.toQString().isEmpty() && header.m_strFailPosition.toQString().isEmpty())
        return QString();
    return QStringLiteral("VALVE BODY INFO --> Model: ") + header.m_strBodyModel.toQString()
        + QStringLiteral(", Body Size: ") + header.m_strBodySize.toQString() + QStringLiteral(", Flow Direction: ")
        + header.m_strFlowDirection.toQString() + QStringLiteral(", Fail Position: ")
        + header.m_strFailPosition.toQString();
}

QString defaultPdfName(const QString& tag, const QString& namePiece, const QDateTime& now)
{
    const QDate date = now.date();
    const QTime time = now.time();
    // A tag begins the name as it begins a saved file's (a tag of separators
    // only gives "NO-TAG"); a report of no tag is named from its own piece on.
    const QString named = TrimmedTag(tag).isEmpty() ? QString() : ProposedNameTag(tag);
    return WithoutLeadingSeparators(named + namePiece
        + QStringLiteral("%1_%2_%3_%4h_%5m")
              .arg(date.year())
              .arg(date.month())
              .arg(date.day())
              .arg(time.hour())
              .arg(time.minute()));
}

QString dateLineText(const QDateTime& now)
{
    const QDate date = now.date();
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

} // namespace ReportFrame
