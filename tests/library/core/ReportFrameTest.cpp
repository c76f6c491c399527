// The printed report frame that every report generator runs, filled into real
// definitions, rendered to PDF and read back with poppler.
#include "core/ReportFrame.h"
#include "ClockThatMovesOnEveryReading.h"
#include "FileSizeLimit.h"
#include "ReportPictures.h"
#include "ReportTestSupport.h"
#include "RowName.h"
#include "core/GuardedExport.h"
#include "core/ModuleStateGuard.h"
#include "report/RecordingPrintBackend.h"
#include "ui/HandlerGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <limits>
#include <tuple>

using namespace ReportTestSupport;

namespace
{

// Definition fixture that lacks the TitleLbl field in its Detail section. The tests that use it
// expect the reason "No field "TitleLbl" in section "Detail"".
const QString NoTitleDefinition = QStringLiteral("FrameFixtureWithoutTitle.xml");

// Builds every string at run time, so that a string still shared with the
// frame afterwards shows as not detached.
AutoString owned(const char* text)
{
    // Each call allocates a new string from the UTF-8 bytes. Two header fields with the same text
    // therefore never share data, and isDetached() reflects only what the frame kept.
    return AutoString(QString::fromUtf8(text));
}

// The fixture runs ReportFrame::Generate against real report and printer controls and a recording
// print backend. Its header values are the ones the printed device, actuator and valve body lines
// are checked against.
class ReportFrameTest : public SwTest
{
protected:
    void SetUp() override
    {
        // The base setup runs first, so prompts(), clock() and the temp paths exist before
        // anything here uses them.
        SwTest::SetUp();
        // Every print of a report goes to m_printed, so no test reaches a real printer. Tests that
        // count prints in isolation install their own backend and restore this one.
        PrintBackend::install(&m_printed);
        // The smart pointers wrap members rather than owning new objects. Tests later expect
        // useCount() to be 1 again after Generate, which means the frame has let go of every
        // reference it took.
        m_report = IReportPtr(&m_reportControl);
        m_printer = IPrinterPtr(&m_printerControl);
        // The tag and device version feed the DEVICE line. Size, type and spring type feed the
        // ACTUATOR INFO line. Model, body size, flow direction and fail position feed the VALVE
        // BODY INFO line. The manufacturer is never set, so it prints empty.
        m_header.m_strTag = owned("FCV-7");
        m_header.m_strDeviceVersion = owned("3");
        m_header.m_strActSize = owned("12");
        m_header.m_strActType = owned("Piston");
        m_header.m_strSpringType = owned("Fail Close");
        m_header.m_strBodyModel = owned("GX");
        m_header.m_strBodySize = owned("2 in");
        m_header.m_strFlowDirection = owned("Up");
        m_header.m_strFailPosition = owned("Closed");
    }
    void TearDown() override
    {
        // The global backend is cleared before the base teardown, so it never points at this
        // fixture's member once the test is over.
        PrintBackend::install(nullptr);
        SwTest::TearDown();
    }

    // The frame test definition, copied where the pictures may be written.
    QString fixtureCopy(const QString& file = QStringLiteral("FrameFixture.xml"))
    {
        const QString copy = tempPath(file);
        // QFile::copy does not overwrite an existing file. The old copy is removed first so each
        // call starts from the fixture as shipped.
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(fixtureDefinition(file), copy));
        return copy;
    }

    ReportFrameDescriptor fixtureDescriptor() const
    {
        // The Trends row gives the "Save Trend Report As" dialog title and the "_TrendReport_"
        // piece of the proposed file name.
        ReportFrameDescriptor descriptor { ReportFrameRows::Trends };
        // The OwnValue text shows whether the descriptor's fields callback ran. The inner-catch
        // test expects it to be missing from the PDF.
        descriptor.fields = [](const ReportFrameFields& fields) {
            fields.setText(QStringLiteral("OwnValue"), QStringLiteral("own value 42"));
        };
        return descriptor;
    }

    void generate(const ReportFrameDescriptor& descriptor, const QString& definition)
    {
        // m_page is passed as the owner. The print question is expected to name it as its owner,
        // while the file dialog and the error boxes have none.
        ReportFrame::Generate(descriptor, m_header, m_report, m_printer, AutoString(definition), &m_page);
    }

    // Keeps only the file dialog records, in the order they were opened. Message boxes are left
    // out.
    std::vector<ScriptedPrompts::Record> fileDialogs() const
    {
        std::vector<ScriptedPrompts::Record> dialogs;
        for (const auto& record : prompts().records())
            if (record.kind == ScriptedPrompts::Kind::File)
                dialogs.push_back(record);
        return dialogs;
    }
    // "box:<text>" and "file:<title>" in the order the user met them.
    QStringList promptSequence() const
    {
        QStringList sequence;
        // The records come back in the order the frame raised them, so a test can check the order
        // of dialogs and boxes as a single list.
        for (const auto& record : const_cast<ReportFrameTest*>(this)->prompts().records()) {
            if (record.kind == ScriptedPrompts::Kind::File)
                sequence << QStringLiteral("file:") + record.dialog.title;
            else if (record.kind == ScriptedPrompts::Kind::Message)
                sequence << QStringLiteral("box:") + record.message.text;
        }
        return sequence;
    }
    QString fieldText(const QString& key) const
    {
        // The laid-out document is a value: the item found lives only as long as it.
        const auto document = m_report->layoutDocument();
        // find returns a pointer into document, so the text is copied out before document goes out
        // of scope.
        const ReportPageItem* item = document.find(key);
        // A missing key yields a visible sentinel rather than an empty string. An empty result
        // therefore means the field exists but was left blank.
        return item ? item->text : QStringLiteral("<no such field>");
    }

    // Lets const helpers reach the base's non-const prompts() without each casting on its own.
    ScriptedPrompts& prompts() const { return const_cast<ReportFrameTest*>(this)->SwTest::prompts(); }

    // The box of a report that ended before anything was offered.
    static QString definitionBox(const QString& definition, const QString& reason)
    {
        // The box text is the fixed sentence, a blank line, the definition path, a newline and the
        // reason. The matching log line joins the same parts with ". " and ": " on one line
        // instead.
        return QStringLiteral("Report Definition file could not be found/matched.\n\n") + definition + QLatin1Char('\n')
            + reason;
    }

    RecordingPrintBackend m_printed;
    ReportControl m_reportControl;
    PrinterControl m_printerControl;
    QWidget m_page;
    // The pointers are declared after the controls they wrap, so they are destroyed before them.
    IReportPtr m_report;
    IPrinterPtr m_printer;
    // Filled in SetUp. Tests change single fields, such as the tag, before calling generate.
    CReportHeader m_header;
};

} // namespace

TEST_F(ReportFrameTest, TrendReportOnItsShippedDefinitionProposesTheTaggedNameAndPrintsTheHeaderBlock)
{
    // The clock's start feeds the proposed name as year_month_day_<hour>h_<minute>m. Month, day
    // and minute are not zero-padded, so minute 8 shows as 8m.
    clock().setLocalStart(QDateTime(QDate(2028, 2, 29), QTime(14, 8)));
    const QString pdf = tempPath(QStringLiteral("chosen/Trend.pdf"));
    QDir().mkpath(QFileInfo(pdf).path());
    // The file answer is tied to the dialog title, so a dialog with another title would not
    // receive it.
    prompts().answerFile(pdf, QStringLiteral("Save Trend Report As"));
    // Answering No to the print question means nothing reaches m_printed, which the last check
    // relies on.
    prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);

    generate(ReportFrameDescriptor { ReportFrameRows::Trends }, shippedDefinition(QStringLiteral("TrendRept.xml")));

    const auto dialogs = fileDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].dialog.save);
    EXPECT_EQ(dialogs[0].dialog.initialName, QStringLiteral("FCV-7_TrendReport_2028_2_29_14h_8m"));
    EXPECT_EQ(dialogs[0].dialog.defaultExt, QStringLiteral("pdf"));
    // The filter uses the description|pattern| form, ending with a separator.
    EXPECT_EQ(dialogs[0].dialog.filter, QStringLiteral("(*.pdf)|*.pdf|"));
    EXPECT_TRUE(dialogs[0].dialog.confirmOverwrite);
    EXPECT_EQ(dialogs[0].dialog.owner, nullptr);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    // The laid-out field keeps the exact run of blanks between the tag and DEVICE VERSION. That
    // spacing is lost in the PDF text, so it is checked here.
    EXPECT_EQ(
        fieldText(QStringLiteral("DeviceLine")), QStringLiteral("DEVICE TAG ID: FCV-7           DEVICE VERSION: 3"));
    // pdftotext spaces words by their place on the page, so the blanks are
    // counted in the laid-out field and the PDF is read with blanks folded.
    const QString text = pdfText(pdf).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("DEVICE TAG ID: FCV-7 DEVICE VERSION: 3"))) << text.toStdString();
    // "Manufacturer: ," is expected because the header's manufacturer was never filled.
    EXPECT_TRUE(text.contains(
        QStringLiteral("ACTUATOR INFO --> Size: 12, Manufacturer: , Type: Piston, Spring Type: Fail Close")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(
        QStringLiteral("VALVE BODY INFO --> Model: GX, Body Size: 2 in, Flow Direction: Up, Fail Position: Closed")))
        << text.toStdString();
    // The page line fills in both the current page and the page count.
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1/1"))) << text.toStdString();
    EXPECT_TRUE(m_printed.printed().empty());
}

TEST_F(ReportFrameTest, ATagThatLooksLikeAnExpressionPrintsLiterallyAndNamesTheFileSafely)
{
    // Brackets, an ampersand, quotes, a slash and dots must print as typed and must not be
    // expanded by the report as an expression.
    m_header.m_strTag = owned("[Page] & \"x\"/..");
    const QString pdf = tempPath(QStringLiteral("Literal.pdf"));
    prompts().answerFile(pdf);
    prompts().answerMessage(Prompts::IdNo);

    generate(fixtureDescriptor(), fixtureCopy());

    ASSERT_EQ(fileDialogs().size(), 1u);
    // The expected prefix traces as follows. The leading "[" becomes a separator and is dropped,
    // "]" and each blank become "-", "&", the quotes and ".." stay, and "/" becomes "_". The
    // result is "Page--&-"x"_..".
    EXPECT_TRUE(fileDialogs()[0].dialog.initialName.startsWith(QStringLiteral("Page--&-\"x\"_.._TrendReport_")))
        << fileDialogs()[0].dialog.initialName.toStdString();
    // The PDF shows the tag exactly as set, with its brackets and slash intact.
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("DEVICE TAG ID: [Page] & \"x\"/..")));
}

TEST_F(ReportFrameTest, TheHeadPrintsTheTagUnpaddedAndTheNameHasNoBlankNoBracketNorALeadingSeparator)
{
    clock().setLocalStart(QDateTime(QDate(2028, 2, 29), QTime(14, 8)));
    // Each row gives the raw tag, the text the device line should show, and the proposed file
    // name.
    const struct {
        const char* tag;
        const char* head; // the tag as the head's line prints it
        const char* name;
    } cases[] = {
        { "FCV-7   ", "FCV-7", "FCV-7_TrendReport_2028_2_29_14h_8m" },
        { "NO TAG", "NO TAG", "NO-TAG_TrendReport_2028_2_29_14h_8m" },
        // The tag read lost, or a device that holds only blanks.
        { "", "", "TrendReport_2028_2_29_14h_8m" },
        { "        ", "", "TrendReport_2028_2_29_14h_8m" },
        { "A B(2)", "A B(2)", "A-B-2-_TrendReport_2028_2_29_14h_8m" },
        { "/LV-3", "/LV-3", "LV-3_TrendReport_2028_2_29_14h_8m" },
    };
    // The trace pairs tag to name as follows. Trailing blanks are dropped ("FCV-7   " gives
    // "FCV-7"). Blanks and brackets become "-" ("A B(2)" gives "A-B-2-"). A leading "/" is
    // dropped. An empty or all-blank tag leaves the name starting at the report piece with no "_"
    // before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        m_header.m_strTag = owned(c.tag);
        prompts().clearRecords();
        // Cancelling the save keeps each pass fast and leaves no PDF. The print question is still
        // asked and answered No.
        prompts().answerFile(std::nullopt);
        prompts().answerMessage(Prompts::IdNo);

        generate(ReportFrameDescriptor { ReportFrameRows::Trends }, shippedDefinition(QStringLiteral("TrendRept.xml")));

        ASSERT_EQ(fileDialogs().size(), 1u);
        EXPECT_EQ(fileDialogs()[0].dialog.initialName, QString::fromLatin1(c.name));
        // The device line keeps the same fixed blanks even when the printed tag is empty.
        EXPECT_EQ(fieldText(QStringLiteral("DeviceLine")),
            QStringLiteral("DEVICE TAG ID: ") + QString::fromLatin1(c.head)
                + QStringLiteral("           DEVICE VERSION: 3"));
    }
}

TEST_F(ReportFrameTest, SingleTestDateLineAndFileNameComeFromTheOneClockReading)
{
    // This clock advances on each reading and counts its readings. If the frame read it twice, the
    // date line and the file name could show different times.
    ClockThatMovesOnEveryReading movingClock(QDateTime(QDate(2028, 2, 29), QTime(23, 59)));
    // Installed only for this call. The fixture's clock is put back right after generate, before
    // any ASSERT can return and leave a destroyed local installed.
    TimerService::install(&movingClock);
    ReportFrameDescriptor descriptor = fixtureDescriptor();
    // Naming the date label and value keys turns on the test date line for this report.
    descriptor.dateLabelKey = QStringLiteral("lblTestDate");
    descriptor.dateValueKeys = { QStringLiteral("lblTestDateResult") };
    prompts().answerFile(std::nullopt);
    prompts().answerMessage(Prompts::IdNo);

    generate(descriptor, fixtureCopy());
    TimerService::install(&clock());

    // Without dateLabelText the label gets the frame's own "TestDate:" text.
    EXPECT_EQ(fieldText(QStringLiteral("lblTestDate")), QStringLiteral("TestDate:"));
    // The date value is written as month/day/year without zero padding.
    EXPECT_EQ(fieldText(QStringLiteral("lblTestDateResult")), QStringLiteral("2/29/2028"));
    ASSERT_EQ(fileDialogs().size(), 1u);
    EXPECT_EQ(fileDialogs()[0].dialog.initialName, QStringLiteral("FCV-7_TrendReport_2028_2_29_23h_59m"));
    // A single reading of the clock must serve both the date line and the proposed name.
    EXPECT_EQ(movingClock.m_readings, 1);
}

TEST_F(ReportFrameTest, CompareReportWritesNoHeaderBlockNorDateLineAndTakesFileOnesTag)
{
    ReportFrameDescriptor descriptor = fixtureDescriptor();
    // With the header block off, the device lines and the date line are left blank rather than
    // filled.
    descriptor.headerBlock = false;
    // fileTag takes the place of the header's tag in the proposed name only.
    descriptor.fileTag = owned("CMP-1");
    prompts().answerFile(std::nullopt);
    prompts().answerMessage(Prompts::IdNo);

    generate(descriptor, fixtureCopy());

    // The result is an empty string and not the sentinel, so these fields still exist in the
    // fixture and were only left empty.
    for (const char* key : { "DeviceLine", "ActInfoLine", "BodInfoLine", "lblTestDate", "lblTestDateResult" })
        EXPECT_EQ(fieldText(QString::fromUtf8(key)), QString()) << key;
    EXPECT_EQ(fieldText(QStringLiteral("OwnValue")), QStringLiteral("own value 42"));
    ASSERT_EQ(fileDialogs().size(), 1u);
    // The name starts with the file tag, not the header's FCV-7.
    EXPECT_TRUE(fileDialogs()[0].dialog.initialName.startsWith(QStringLiteral("CMP-1_TrendReport_")));
}

TEST_F(ReportFrameTest, SaveAndPrintAnswersDecideWhatIsWrittenAndPrintedAndAFailedPrintIsToldAsSuchWithWhy)
{
    // Each row sets whether the save dialog is answered, the answer to the print question, and
    // whether the printer pointer is null or the backend fails. It also gives the expected PDF,
    // print count and failure box.
    struct Case {
        const char* name;
        bool save;
        int printAnswer;
        bool nullPrinter;
        bool failingPrinter;
        bool pdfWritten;
        size_t printed;
        const char* failure; // the box after the print question; none: no box
    };
    // Cancelling the save still allows printing. When no PDF was written, the failure box leaves
    // out "The PDF file was saved.". A null printer pointer reports "Invalid pointer" instead of
    // the backend's reason.
    const Case cases[] = {
        { "Cancel then Yes", false, Prompts::IdYes, false, false, false, 1, nullptr },
        { "OK then No", true, Prompts::IdNo, false, false, true, 0, nullptr },
        { "OK then Yes without a printer control", true, Prompts::IdYes, true, false, true, 0,
            "The report could not be printed. The PDF file was saved.\n\nInvalid pointer" },
        { "OK then Yes with no printer", true, Prompts::IdYes, false, true, true, 0,
            "The report could not be printed. The PDF file was saved.\n\nNo printer is available" },
        { "Cancel then Yes with no printer", false, Prompts::IdYes, false, true, false, 0,
            "The report could not be printed.\n\nNo printer is available" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh backend per row makes each print count start at zero.
        RecordingPrintBackend backend;
        PrintBackend::install(&backend);
        if (c.failingPrinter)
            backend.failWith(ComError(ComError::Failure, QStringLiteral("No printer is available")));
        const QString pdf = tempPath(QString::fromUtf8(c.name) + QStringLiteral(".pdf"));
        prompts().clearRecords();
        // std::nullopt answers the file dialog as cancelled.
        prompts().answerFile(c.save ? std::optional<QString>(pdf) : std::nullopt);
        prompts().answerMessage(c.printAnswer, ReportFrameText::PrintQuestion);
        if (c.failure)
            prompts().answerMessage(Prompts::IdOk, QString::fromUtf8(c.failure));

        // Called directly so the printer pointer can be null for one row.
        ReportFrame::Generate(fixtureDescriptor(), m_header, m_report, c.nullPrinter ? IPrinterPtr() : m_printer,
            AutoString(fixtureCopy()), &m_page);

        EXPECT_EQ(QFileInfo::exists(pdf), c.pdfWritten);
        if (c.pdfWritten) {
            QFile file(pdf);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.read(4), QByteArray("%PDF"));
        }
        EXPECT_EQ(backend.printed().size(), c.printed);
        const auto messages = prompts().messages();
        // The print question is always asked. A failed print adds one box after it.
        ASSERT_EQ(messages.size(), c.failure ? 2u : 1u);
        EXPECT_EQ(messages[0].caption.value_or(QStringLiteral("<default>")), QStringLiteral("Print Report"));
        EXPECT_EQ(messages[0].buttons, Prompts::Buttons::YesNo);
        // The print question belongs to the page, while the failure box has no owner.
        EXPECT_EQ(messages[0].owner, &m_page);
        if (c.failure) {
            EXPECT_EQ(messages[1].text, QString::fromUtf8(c.failure));
            EXPECT_EQ(messages[1].buttons, Prompts::Buttons::Ok);
            // value_or distinguishes a caption that was never given from one given as empty. The
            // failure box is expected to carry an empty caption.
            EXPECT_EQ(messages[1].caption.value_or(QStringLiteral("<default>")), QString());
            EXPECT_EQ(messages[1].owner, nullptr);
        }
        // The fixture's backend is restored before the local one is destroyed at the end of the
        // pass.
        PrintBackend::install(&m_printed);
    }
}

TEST_F(ReportFrameTest, APdfThatCannotBeWrittenNamesItsFileAndWhyInOneLogLineKeepsTheOldPdfAndStillOffersThePrint)
{
    // This is the content of an earlier report already at the target path. It must survive a write
    // that fails.
    const QByteArray earlier("%PDF-1.4 the earlier report");
    const struct {
        const char* where;
        const char* name;
        const char* reason;
        bool fullDisk;
    } cases[] = {
        { "a folder that is not there", "no such folder/FCV-7.pdf",
            "The file could not be written: No such file or directory.", false },
        { "a disk that fills up", "FCV-7.pdf", "The file could not be written: File too large.", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        QStringList logged;
        HandlerGuard::setLogHook([&logged](const QString& line) { logged << line; });
        const QString pdf = tempPath(QString::fromLatin1(c.name));
        // Only the full-disk row has a file already at the path. In the other row the folder
        // itself does not exist.
        if (c.fullDisk) {
            QFile old(pdf);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(earlier);
        }
        // Copied before the snapshot, so the fixture copy is not counted as a file left behind.
        const QString definition = fixtureCopy();
        // The state folder's entries are recorded so the test can show the failed write left no
        // temporary file there.
        const QStringList filesBefore = QDir(stateDir()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        // The box is "File save error.", a blank line, the path, a newline and the reason.
        const QString box
            = QStringLiteral("File save error.\n\n") + pdf + QLatin1Char('\n') + QString::fromLatin1(c.reason);
        prompts().clearRecords();
        prompts().answerFile(pdf);
        prompts().answerMessage(Prompts::IdOk, box);
        // After the error box the print question is still asked. Answering Yes must still print
        // the report.
        prompts().answerMessage(Prompts::IdYes, ReportFrameText::PrintQuestion);
        const size_t printedBefore = m_printed.printed().size();

        {
            // The limit is created only for the full-disk row and lives only inside this block. It
            // is lifted before the file is read back.
            std::optional<FileSizeLimit> limit;
            if (c.fullDisk)
                limit.emplace(64);
            generate(fixtureDescriptor(), definition);
        }

        EXPECT_EQ(promptSequence(),
            (QStringList { QStringLiteral("file:Save Trend Report As"), QStringLiteral("box:") + box,
                QStringLiteral("box:Do you want to print the Report?") }));
        // The save error box carries an explicitly empty caption.
        EXPECT_EQ(prompts().messages().at(0).caption.value_or(QStringLiteral("<default>")), QString());
        // A failed write must leave the earlier file byte for byte. Where there was none, no file
        // may appear.
        if (c.fullDisk) {
            QFile old(pdf);
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), earlier);
        } else {
            EXPECT_FALSE(QFileInfo::exists(pdf));
        }
        EXPECT_EQ(QDir(stateDir()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), filesBefore)
            << "a temporary file is left";
        EXPECT_EQ(m_printed.printed().size(), printedBefore + 1) << "the report itself was made";
        // Exactly one log line per failure, naming the path and the reason.
        EXPECT_EQ(logged,
            QStringList {
                QStringLiteral("File save error. ") + pdf + QStringLiteral(": ") + QString::fromLatin1(c.reason) });
        // The hook captures a local list, so it is cleared before the list goes out of scope.
        HandlerGuard::setLogHook(nullptr);
    }
}

TEST_F(ReportFrameTest, ADefinitionWithoutTheTitleFieldShowsOneBoxAndOffersNothing)
{
    // This is an alias of m_report, not a copy, so checking its use count does not add a
    // reference.
    const IReportPtr& callersReport = m_report;
    const QString definition = fixtureCopy(NoTitleDefinition);
    const QString box = definitionBox(definition, QStringLiteral("No field \"TitleLbl\" in section \"Detail\""));
    prompts().answerMessage(Prompts::IdOk, box);

    generate(fixtureDescriptor(), definition);

    EXPECT_EQ(promptSequence(), QStringList { QStringLiteral("box:") + box });
    const auto message = prompts().messages().at(0);
    EXPECT_EQ(message.caption.value_or(QStringLiteral("<default>")), QString());
    EXPECT_EQ(message.buttons, Prompts::Buttons::Ok);
    EXPECT_EQ(message.owner, nullptr);
    // Even when the frame gives up before offering anything, it must drop every reference it took
    // to the report and the printer.
    EXPECT_EQ(callersReport.useCount(), 1);
    EXPECT_EQ(m_printer.useCount(), 1);
    // Detached means the frame kept no copy of these header strings after returning.
    EXPECT_TRUE(m_header.m_strTag.toQString().isDetached());
    EXPECT_TRUE(m_header.m_strDeviceVersion.toQString().isDetached());
    EXPECT_TRUE(m_header.m_strFailPosition.toQString().isDetached());
    // The frame must leave the module state as Program on its way out of a failure.
    EXPECT_EQ(ModuleStateGuard::current(), ModuleStateGuard::Module::Program);
}

TEST_F(ReportFrameTest, WithTheInnerCatchAFailedFieldSaysWhyAndStillOffersThePdfWithTheEarlierFields)
{
    ReportFrameDescriptor descriptor = fixtureDescriptor();
    // With the inner catch on, a failed field shows its own box, and the report still goes on to
    // be saved and offered for printing.
    descriptor.innerCatch = true;
    const QString pdf = tempPath(QStringLiteral("Partial.pdf"));
    // The reason is the same as in the no-title case. Only the first sentence differs from the
    // definition box.
    const QString inner = QStringLiteral(
        "Report may not be generated due to some error.\n\nNo field \"TitleLbl\" in section \"Detail\"");
    prompts().answerMessage(Prompts::IdOk, inner);
    prompts().answerFile(pdf);
    prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);

    QStringList logged;
    HandlerGuard::setLogHook([&logged](const QString& line) { logged << line; });
    generate(descriptor, fixtureCopy(NoTitleDefinition));
    HandlerGuard::setLogHook(nullptr);

    // The inner failure is logged once, with the box's blank line folded into a space.
    EXPECT_EQ(logged,
        QStringList { QStringLiteral(
            "Report may not be generated due to some error. No field \"TitleLbl\" in section \"Detail\"") });
    // The error box comes before the save dialog, so the failure happens while fields are filled,
    // ahead of any saving.
    EXPECT_EQ(promptSequence(),
        (QStringList { QStringLiteral("box:") + inner, QStringLiteral("file:Save Trend Report As"),
            QStringLiteral("box:") + ReportFrameText::PrintQuestion }));
    EXPECT_EQ(prompts().messages().at(0).caption.value_or(QStringLiteral("<default>")), QString());
    EXPECT_EQ(prompts().messages().at(0).owner, nullptr);
    // The partial report still gets its page line.
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Page 1/1")));
    // The fields callback did not run after the failure, so OwnValue was never set.
    EXPECT_FALSE(pdfText(pdf).contains(QStringLiteral("own value 42")));
    EXPECT_EQ(m_report.useCount(), 1);
    EXPECT_EQ(m_printer.useCount(), 1);
    EXPECT_TRUE(m_header.m_strTag.toQString().isDetached());
}

TEST_F(ReportFrameTest, AMissingOrUnreadableDefinitionNamesTheFileItLookedForAndWhyInOneLogLine)
{
    // A folder named like a definition file, for the "a folder" row.
    QDir().mkpath(tempPath(QStringLiteral("Folder.xml")));
    {
        // Written in its own block so the file is closed and flushed before generate reads it.
        QFile foreign(tempPath(QStringLiteral("Foreign.xml")));
        ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
        foreign.write("<notes>\n<note/>\n</notes>\n");
    }
    const struct {
        const char* where;
        QString definition;
        const char* reason;
        // This is a reference to one of the static rows, so each case names the row whose failure
        // caption it checks.
        const ReportFrameRow& row;
        // Only the MultiTest row has its own caption for the failure box. The other rows are
        // expected to show an empty one.
        const char* caption;
    } cases[] = {
        { "no such file", tempPath(QStringLiteral("Missing.xml")), "There is no such file.", ReportFrameRows::MultiTest,
            "MULTI-TEST REPORT" },
        { "a folder", tempPath(QStringLiteral("Folder.xml")), "It is a folder, not a file.", ReportFrameRows::Trends,
            "" },
        { "another kind of file", tempPath(QStringLiteral("Foreign.xml")),
            "Line 1: not a report definition (root element \"notes\").", ReportFrameRows::AlarmStatus, "" },
        { "no file named", QString(), "No report definition file was given.", ReportFrameRows::DataLogger, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        QStringList logged;
        HandlerGuard::setLogHook([&logged](const QString& line) { logged << line; });
        const QString box = definitionBox(c.definition, QString::fromLatin1(c.reason));
        prompts().clearRecords();
        prompts().answerMessage(Prompts::IdOk, box);

        generate(ReportFrameDescriptor { c.row }, c.definition);

        ASSERT_EQ(prompts().messages().size(), 1u);
        EXPECT_EQ(prompts().messages()[0].text, box);
        // The caption comes from the row, whichever way the definition failed.
        EXPECT_EQ(
            prompts().messages()[0].caption.value_or(QStringLiteral("<default>")), QString::fromLatin1(c.caption));
        // A definition that cannot be read ends the report before any save dialog.
        EXPECT_TRUE(fileDialogs().empty());
        // One log line per failure: the sentence, the path, ": " and the reason.
        EXPECT_EQ(logged,
            QStringList { QStringLiteral("Report Definition file could not be found/matched. ") + c.definition
                + QStringLiteral(": ") + QString::fromLatin1(c.reason) });
        HandlerGuard::setLogHook(nullptr);
    }
}

TEST_F(ReportFrameTest, PicturesOfTwoViewsAreTakenAtFullSizeAndLeaveNoFileBehind)
{
    // Paired with leftInTemporaryFolder() at the end, which must then report nothing.
    ownTemporaryFolder();
    Plot plot;
    plot.resize(300, 200);
    plot.AddChannel();
    // The y values are (k * 37) % 100, a zigzag between 0 and 99. For example, k = 3 gives 11. The
    // lines give the picture enough dark pixels to count.
    for (int k = 0; k < 200; ++k)
        plot.Channel(0)->AddXY(k, (k * 37) % 100);
    const IPlotPtr plotPtr(&plot);
    // Records the first strip's visibility each time a view callback runs.
    std::vector<bool> barShownWhileTaken;
    ReportFrameDescriptor descriptor = fixtureDescriptor();
    for (int view = 1; view <= 2; ++view) {
        // Each entry gives the plot, a callback that sets the view before the picture is taken,
        // the picture file name and the report field that receives it.
        descriptor.pictures.push_back({ plotPtr,
            [&plot, &barShownWhileTaken, view] {
                plot.SetTitle(QStringLiteral("view %1").arg(view));
                barShownWhileTaken.push_back(plot.ScreenBar(0)->GetVisible());
            },
            QStringLiteral("Fx%1.bmp").arg(view), QStringLiteral("Fx%1Grph").arg(view) });
    }
    const QString definition = fixtureCopy();
    const QString pdf = tempPath(QStringLiteral("Pictures.pdf"));
    prompts().answerFile(pdf);
    prompts().answerMessage(Prompts::IdNo);

    generate(descriptor, definition);

    const ReportDocument laidOut = m_report->layoutDocument();
    for (const char* key : { "Fx1Grph", "Fx2Grph" }) {
        const ReportPageItem* picture = laidOut.find(QString::fromLatin1(key));
        ASSERT_NE(picture, nullptr) << key;
        // The picture is 2000 by 1060 pixels whatever the widget size, here 300 by 200.
        EXPECT_EQ(picture->picture.size(), QSize(2000, 1060)) << key;
    }
    // The pictures went into the report's own folder, which is gone again;
    // nothing was written beside the definition.
    EXPECT_EQ(leftInTemporaryFolder(), QStringList());
    for (const char* name : { "Fx1.bmp", "Fx2.bmp" })
        EXPECT_FALSE(QFileInfo::exists(tempPath(QString::fromLatin1(name)))) << name;
    // The first view is set while the strip still shows, then the strip is
    // hidden and each view set again as its picture is taken.
    EXPECT_EQ(barShownWhileTaken, (std::vector<bool> { true, false, false }));
    // The plot is left showing the last view set.
    EXPECT_EQ(plot.GetTitle(), QStringLiteral("view 2"));
    // The strip hidden while the pictures were taken is shown again afterwards.
    EXPECT_TRUE(plot.ScreenBar(0)->GetVisible());
    // The lower half of the page holds only the two picture fields.
    const QImage page = pdfFirstPageImage(pdf, artifactPath(QStringLiteral("frame_pictures.png")), 50);
    ASSERT_FALSE(page.isNull());
    int dark = 0;
    // Pixels darker than mid-gray in the lower half are counted. More than 200 shows the pictures
    // were drawn there.
    for (int y = page.height() / 2; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(dark, 200);
}

TEST_F(ReportFrameTest, TwoReportsPrintingAtOnceEachPrintTheirOwnPicturesAndLeaveNoneBehind)
{
    // Two instances of the program print the same report at the same moment:
    // the second runs whole while the first is between its two pictures,
    // with the same definition and the same picture names.
    ownTemporaryFolder();
    // A positive slope draws a rising line and a negative one a falling line, so the two reports'
    // pictures are easy to tell apart.
    const auto plotOf = [](Plot& plot, int slope) {
        plot.resize(300, 200);
        plot.AddChannel();
        for (int k = 0; k < 100; ++k)
            plot.Channel(0)->AddXY(k, slope > 0 ? k : 100 - k);
    };
    Plot firstPlot;
    Plot secondPlot;
    plotOf(firstPlot, 1);
    plotOf(secondPlot, -1);
    firstPlot.SetTitle(QStringLiteral("first instance"));
    secondPlot.SetTitle(QStringLiteral("second instance"));
    const QString definition = fixtureCopy();
    ReportControl secondReport;
    PrinterControl secondPrinter;
    // Both reports use the same picture file names and fields. Only the plot and the
    // between-pictures callback differ.
    const auto descriptorOf = [this](Plot& plot, const std::function<void()>& betweenPictures) {
        ReportFrameDescriptor descriptor = fixtureDescriptor();
        descriptor.pictures = { { IPlotPtr(&plot), {}, QStringLiteral("Fx1.bmp"), QStringLiteral("Fx1Grph") },
            { IPlotPtr(&plot), betweenPictures, QStringLiteral("Fx2.bmp"), QStringLiteral("Fx2Grph") } };
        return descriptor;
    };
    // The guard runs the second report once even if the callback is called again.
    bool secondRan = false;
    const ReportFrameDescriptor second = descriptorOf(secondPlot, {});
    // The second report runs whole inside the first report's callback for its second picture,
    // after the first picture is taken.
    const ReportFrameDescriptor first = descriptorOf(firstPlot, [&] {
        if (secondRan)
            return;
        secondRan = true;
        ReportFrame::Generate(
            second, m_header, IReportPtr(&secondReport), IPrinterPtr(&secondPrinter), AutoString(definition), &m_page);
    });
    // The second report's questions come while the first one takes its pictures.
    prompts().answerFile(std::nullopt);
    prompts().answerMessage(Prompts::IdNo);
    prompts().answerFile(std::nullopt);
    prompts().answerMessage(Prompts::IdNo);

    generate(first, definition);

    ASSERT_TRUE(secondRan);
    const ReportDocument firstDocument = m_report->layoutDocument();
    const ReportDocument secondDocument = secondReport.layoutDocument();
    for (const char* key : { "Fx1Grph", "Fx2Grph" }) {
        const ReportPageItem* own = firstDocument.find(QString::fromLatin1(key));
        const ReportPageItem* other = secondDocument.find(QString::fromLatin1(key));
        ASSERT_TRUE(own && !own->picture.isNull()) << key;
        ASSERT_TRUE(other && !other->picture.isNull()) << key;
        // The pictures are compared as images taken from what each report laid out.
        const QImage ownPicture = own->picture.image();
        const QImage otherPicture = other->picture.image();
        // The fresh views of the two plots are made at the size of the first report's picture and
        // serve both comparisons.
        const QImage firstView = ReportPictures::viewOf(firstPlot, ownPicture);
        const QImage secondView = ReportPictures::viewOf(secondPlot, ownPicture);
        // Each picture must be closer to its own plot's view than to the other plot's. Otherwise
        // the reports swapped files through the shared names.
        EXPECT_LT(ReportPictures::distance(ownPicture, firstView), ReportPictures::distance(ownPicture, secondView))
            << key << ": the first report holds the second one's picture";
        EXPECT_LT(ReportPictures::distance(otherPicture, secondView), ReportPictures::distance(otherPicture, firstView))
            << key << ": the second report holds the first one's picture";
    }
    // Neither report may leave a picture in the temporary folder.
    EXPECT_EQ(leftInTemporaryFolder(), QStringList());
    // Nor may either write a .bmp beside the shared definition.
    EXPECT_EQ(QDir(QFileInfo(definition).absolutePath()).entryList({ QStringLiteral("*.bmp") }), QStringList());
}

TEST_F(ReportFrameTest, APictureThatCannotBeTakenFailsTheReportTheStripComesBackAndNoPictureStays)
{
    ownTemporaryFolder();
    Plot plot;
    const IPlotPtr plotPtr(&plot);
    ReportFrameDescriptor descriptor = fixtureDescriptor();
    // The first picture is taken normally, then the second picture's callback throws.
    descriptor.pictures = { { plotPtr, {}, QStringLiteral("Fx1.bmp"), QStringLiteral("Fx1Grph") },
        { plotPtr, [] { throw ComError(ComError::Failure, QStringLiteral("no view")); }, QStringLiteral("Fx2.bmp"),
            QStringLiteral("Fx2Grph") } };
    const QString definition = fixtureCopy();
    // The callback's reason appears in the same box that a bad definition would show.
    const QString box = definitionBox(definition, QStringLiteral("no view"));
    prompts().answerMessage(Prompts::IdOk, box);

    generate(descriptor, definition);

    EXPECT_EQ(promptSequence(), QStringList { QStringLiteral("box:") + box });
    // The strip must be shown again even though the report failed partway through its pictures.
    EXPECT_TRUE(plot.ScreenBar(0)->GetVisible());
    EXPECT_EQ(leftInTemporaryFolder(), QStringList());
}

TEST_F(ReportFrameTest, AddedFieldsFlowOntoThreePagesWithTheirPageLines)
{
    ReportFrameDescriptor descriptor = fixtureDescriptor();
    // This replaces the fixture's fields callback, so OwnValue is not set in this report.
    descriptor.fields = [](const ReportFrameFields& fields) {
        const IReportFieldsPtr detail
            = fields.report()->Sections()->Section(QVariant(QStringLiteral("Detail")))->Fields();
        // 110 fields, each 300 units below the one before, starting at 2400. The last one starts
        // at 2400 + 109 × 300 = 35100. The test expects this to spill onto three pages.
        for (int k = 0; k < 110; ++k)
            detail->AddField(QString(), QStringLiteral("log line %1").arg(k), 150, 2400 + k * 300, 11000, 285);
    };
    const QString pdf = tempPath(QStringLiteral("ThreePages.pdf"));
    prompts().answerFile(pdf);
    prompts().answerMessage(Prompts::IdNo);

    generate(descriptor, fixtureCopy());

    // Each page's line must carry its own number and the total of 3.
    ASSERT_EQ(pdfPages(pdf), 3);
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(pdfText(pdf, page).contains(QStringLiteral("Page %1/3").arg(page))) << page;
}

TEST_F(ReportFrameTest, EveryReportFillsItsDefinitionThroughTheFrame)
{
    clock().setLocalStart(QDateTime(QDate(2031, 12, 1), QTime(7, 0)));
    // The AO calibration definition is taken from the platform's definitions folder rather than
    // through shippedDefinition.
    const QString aoFixture
        = QStringLiteral(SW_TEST_SOURCE_DIR "/../../platform/report/definitions/AnaOutputCalRept.xml");
    const struct {
        ReportFrameRow row;
        QString definition;
        const char* title; // printed, set by the frame or the definition's own
        const char* saveTitle;
        const char* namePiece;
        const char* failureCaption;
    } cases[] = {
        { ReportFrameRows::ActuatorCalibration, shippedDefinition(QStringLiteral("ActStrokeFricCalRept.xml")),
            "Actuator / Stroke / Friction Calibration Report", "Save Actuator Calibration ReportAs",
            "_ActCalibrationReport_", "" },
        { ReportFrameRows::StrokeCalibration, shippedDefinition(QStringLiteral("StrokeCalRept_K40.xml")),
            "Stroke Calibration Report", "Save Stroke Calibration ReportAs", "_StrokeCalibrationReport_", "" },
        { ReportFrameRows::AICalibration, shippedDefinition(QStringLiteral("AnaInputCalRept.xml")),
            "Analog Input Calibration Report", "Save AI Calibration ReportAs", "_AICalibrationReport_", "" },
        { ReportFrameRows::AOCalibration, aoFixture, "Analog Output Calibration Report", "Save AO Calibration ReportAs",
            "_AOCalibrationReport_", "" },
        { ReportFrameRows::Trends, shippedDefinition(QStringLiteral("TrendRept_K40.xml")), "Trend Report",
            "Save Trend Report As", "_TrendReport_", "" },
        { ReportFrameRows::DataLogger, shippedDefinition(QStringLiteral("DataLogRept.xml")), "Data Logger Report",
            "Save Data Logger Report As", "_DataLoggerReport_", "" },
        { ReportFrameRows::MultiTest, shippedDefinition(QStringLiteral("AllTestReport.xml")), "MULTI-TEST REPORT",
            "Save MultiTest Report As", "_MultiTestReport_", "MULTI-TEST REPORT" },
        { ReportFrameRows::AlarmStatus, shippedDefinition(QStringLiteral("AlarmStatReport-K90.xml")),
            "Alarm Status Report", "Save Alarm Status Report As", "_AlarmStatusReport_", "" },
        { ReportFrameRows::AlarmAnnunciator, shippedDefinition(QStringLiteral("AlarmReport_K40.xml")),
            "Alarm / Alerts Report", "Save Alarm Annunce Report As", "_AlarmAnnuncReport_", "" },
    };
    // The table must list every row and in the same order, because rows are matched to
    // ReportFrameRows::All by index.
    ASSERT_EQ(std::size(ReportFrameRows::All), std::size(cases));
    for (size_t k = 0; k < std::size(cases); ++k) {
        const auto& c = cases[k];
        SCOPED_TRACE(c.saveTitle);
        // Matching save titles shows the table's row sits at the same place in All.
        EXPECT_STREQ(ReportFrameRows::All[k].saveTitle, c.row.saveTitle);
        // The title text is checked only for rows that name a title key. The other rows print
        // their definition's own title.
        if (c.row.titleKey) {
            EXPECT_STREQ(c.row.titleText, c.title);
        }
        // Only the MultiTest row is expected to have its own failure caption.
        EXPECT_STREQ(c.row.failureCaption, c.failureCaption);
        // Removing the underscores from the name piece, for example "_TrendReport_" becomes
        // "TrendReport", names this row's kept PDF and text.
        const QString stem = QString::fromUtf8(c.namePiece).remove(QLatin1Char('_'));
        // Written under the artifact path, so each report's PDF is kept after the run.
        const QString pdf = artifactPath(QStringLiteral("frame_") + stem + QStringLiteral(".pdf"));
        prompts().clearRecords();
        prompts().answerFile(pdf, QString::fromUtf8(c.saveTitle));
        prompts().answerMessage(Prompts::IdNo, ReportFrameText::PrintQuestion);

        generate(ReportFrameDescriptor { c.row }, c.definition);

        ASSERT_EQ(fileDialogs().size(), 1u);
        EXPECT_EQ(fileDialogs()[0].dialog.initialName,
            QStringLiteral("FCV-7") + QString::fromUtf8(c.namePiece) + QStringLiteral("2031_12_1_7h_0m"));
        const QString text = pdfText(pdf);
        // The extracted text is kept beside the PDF, so a failed check can be compared with what
        // was printed.
        QFile kept(artifactPath(QStringLiteral("frame_") + stem + QStringLiteral(".txt")));
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write(text.toUtf8());
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.title))) << text.toStdString();
        EXPECT_TRUE(text.simplified().contains(QStringLiteral("DEVICE TAG ID: FCV-7 DEVICE VERSION: 3")))
            << text.toStdString();
        EXPECT_EQ(fieldText(QStringLiteral("DeviceLine")),
            QStringLiteral("DEVICE TAG ID: FCV-7           DEVICE VERSION: 3"));
        EXPECT_TRUE(text.contains(QStringLiteral("Page 1/"))) << text.toStdString();
        // Each row names its own page line field. The field text may be padded, so it is trimmed
        // first.
        const QString pageLine = fieldText(QString::fromUtf8(c.row.pageLineKey));
        EXPECT_TRUE(pageLine.trimmed().startsWith(QStringLiteral("Page 1/"))) << pageLine.toStdString();
    }
}

// The pictures are taken before the fields callback runs. The date line is set before any of them.
TEST_F(ReportFrameTest, PicturesTakenBeforeTheFieldsArePutInAfterTheDateLine)
{
    Plot plot;
    plot.resize(300, 200);
    plot.AddChannel();
    plot.Channel(0)->AddXY(0, 10);
    plot.Channel(0)->AddXY(1, 90);
    const IPlotPtr plotPtr(&plot);
    QStringList steps;
    ReportFrameDescriptor descriptor { ReportFrameRows::Trends };
    // Chooses to take the pictures before the fields callback rather than after it.
    descriptor.picturePlace = ReportFrameDescriptor::PicturePlace::BeforeFields;
    descriptor.dateLabelKey = QStringLiteral("lblTestDate");
    // Overrides the frame's default label text.
    descriptor.dateLabelText = QStringLiteral("Test Date:");
    descriptor.dateValueKeys = { QStringLiteral("lblTestDateResult") };
    // Each view callback only records its name, so the order of the steps can be checked.
    for (int view = 1; view <= 2; ++view) {
        descriptor.pictures.push_back({ plotPtr, [&steps, view] { steps << QStringLiteral("view %1").arg(view); },
            QStringLiteral("Fx%1.bmp").arg(view), QStringLiteral("Fx%1Grph").arg(view) });
    }
    // Runs once, after the last picture and before the fields.
    descriptor.afterPictures = [&steps] { steps << QStringLiteral("back to the page's view"); };
    descriptor.fields = [&steps](const ReportFrameFields& fields) {
        steps << QStringLiteral("fields");
        fields.setText(QStringLiteral("OwnValue"), QStringLiteral("own value 42"));
    };
    const QString definition = fixtureCopy();
    prompts().answerFile(std::nullopt);
    prompts().answerMessage(Prompts::IdNo);

    generate(descriptor, definition);

    // The first view is set twice, once before the strip is hidden and once for its picture. The
    // second view is set once, then afterPictures runs, then the fields.
    EXPECT_EQ(steps, QStringList({ "view 1", "view 1", "view 2", "back to the page's view", "fields" }));
    EXPECT_EQ(fieldText(QStringLiteral("lblTestDate")), QStringLiteral("Test Date:"));
    const ReportDocument laidOut = m_report->layoutDocument();
    for (const char* key : { "Fx1Grph", "Fx2Grph" }) {
        const ReportPageItem* picture = laidOut.find(QString::fromLatin1(key));
        ASSERT_NE(picture, nullptr) << key;
        EXPECT_EQ(picture->picture.size(), QSize(2000, 1060)) << key;
    }
    // The strip is shown again after the pictures.
    EXPECT_TRUE(plot.ScreenBar(0)->GetVisible());
}

TEST_F(ReportFrameTest, APlotThatCannotBePreparedEndsTheReportAndEveryStripComesBack)
{
    // The first plot's strip is hidden before the second plot fails; with or
    // without the inner catch the report ends with the one box.
    for (const bool innerCatch : { false, true }) {
        // A new plot on each pass starts with its strip shown.
        Plot plot;
        const IPlotPtr plotPtr(&plot);
        ReportFrameDescriptor descriptor = fixtureDescriptor();
        descriptor.innerCatch = innerCatch;
        // The second entry has a null plot pointer. Preparing it fails after the first plot's
        // strip is already hidden.
        descriptor.pictures = { { plotPtr, {}, QStringLiteral("Fx1.bmp"), QStringLiteral("Fx1Grph") },
            { IPlotPtr(), {}, QStringLiteral("Fx2.bmp"), QStringLiteral("Fx2Grph") } };
        prompts().clearRecords();
        const QString definition = fixtureCopy();
        // A null plot is reported as "Invalid pointer" in the definition box, whether or not the
        // inner catch is on.
        const QString box = definitionBox(definition, QStringLiteral("Invalid pointer"));
        prompts().answerMessage(Prompts::IdOk, box);

        generate(descriptor, definition);

        EXPECT_EQ(promptSequence(), QStringList { QStringLiteral("box:") + box }) << "inner catch " << innerCatch;
        EXPECT_TRUE(plot.ScreenBar(0)->GetVisible()) << "inner catch " << innerCatch;
    }
}

// Each way a report ends: saved, printed or both.
struct DoneCase {
    // Used both as the trace text and, through rowName, as the test name.
    const char* what;
    bool save;
    int printAnswer;
};
// Three of the four ways a report can end. Cancelling the save and declining to print writes and
// prints nothing, so it has nothing to hold.
const DoneCase DoneCases[] = {
    { "saved and printed", true, Prompts::IdYes },
    { "saved only", true, Prompts::IdNo },
    { "printed only", false, Prompts::IdYes },
};

// Runs the fixture's tests once for each DoneCase.
class ReportFrameDoneEachWay : public ReportFrameTest, public ::testing::WithParamInterface<DoneCase>
{
};

// The limit below is 2000 × 1060 × 4 / 20 = 424000 bytes. That is one twentieth of a 2000 by 1060
// picture held at four bytes a pixel, or 8480000 bytes.
TEST_P(ReportFrameDoneEachWay, AReportDoneHoldsItsPicturesCompressedAndItsPrinterNoDocument)
{
    // A page keeps its report control and printer control until its next
    // report: what they hold of a report once it is saved and printed must
    // not be its pictures at print size (8 MB each), whichever way it ended.
    ownTemporaryFolder();
    Plot plot;
    plot.resize(300, 200);
    plot.AddChannel();
    for (int k = 0; k < 200; ++k)
        plot.Channel(0)->AddXY(k, (k * 37) % 100);
    const IPlotPtr plotPtr(&plot);
    ReportFrameDescriptor descriptor = fixtureDescriptor();
    for (int view = 1; view <= 2; ++view)
        descriptor.pictures.push_back({ plotPtr, [&plot, view] { plot.SetTitle(QStringLiteral("view %1").arg(view)); },
            QStringLiteral("Fx%1.bmp").arg(view), QStringLiteral("Fx%1Grph").arg(view) });
    // The parameter decides whether the save dialog is answered and whether the print question is
    // answered Yes.
    const DoneCase& c = GetParam();
    SCOPED_TRACE(c.what);
    RecordingPrintBackend backend;
    PrintBackend::install(&backend);
    prompts().answerFile(c.save ? std::optional<QString>(tempPath(QStringLiteral("done.pdf"))) : std::nullopt);
    prompts().answerMessage(c.printAnswer, ReportFrameText::PrintQuestion);
    generate(descriptor, fixtureCopy());

    // The pictures are found through the report's definition, which holds them after the report is
    // done.
    int pictures = 0;
    for (const ReportItem& item : m_report->definition().section(QStringLiteral("Detail"))->items) {
        if (item.picture.isNull())
            continue;
        ++pictures;
        EXPECT_TRUE(item.picture.isPacked()) << item.key.toStdString();
        EXPECT_LT(item.picture.heldBytes(), 2000 * 1060 * 4 / 20) << item.key.toStdString();
    }
    EXPECT_EQ(pictures, 2);
    // Once the report is done, the printer control must hold no document.
    EXPECT_FALSE(m_printer->hasDocument());
    // What the report lays out afterwards is what it printed.
    if (c.printAnswer == Prompts::IdYes) {
        ASSERT_EQ(backend.printed().size(), 1u);
        const ReportDocument after = m_report->layoutDocument();
        for (const char* key : { "Fx1Grph", "Fx2Grph" }) {
            // The compressed picture kept by the report must lay out to the same image that was
            // printed at full size.
            const ReportPageItem* printed = backend.printed()[0].find(QString::fromLatin1(key));
            const ReportPageItem* laidOut = after.find(QString::fromLatin1(key));
            ASSERT_TRUE(printed && laidOut) << key;
            EXPECT_EQ(printed->picture.size(), QSize(2000, 1060)) << key;
            EXPECT_TRUE(printed->picture.image() == laidOut->picture.image()) << key;
        }
    }
    // Every queued answer must have been used. For "printed only", that includes the cancelled
    // save.
    EXPECT_EQ(prompts().pendingAnswers(), 0);
    // The fixture's backend is restored before the local backend is destroyed.
    PrintBackend::install(&m_printed);
}

// rowName turns each case's text into the test's name.
INSTANTIATE_TEST_SUITE_P(SavedOrPrinted, ReportFrameDoneEachWay, ::testing::ValuesIn(DoneCases),
    [](const ::testing::TestParamInfo<DoneCase>& info) { return rowName(info.param.what); });

namespace
{

// One plot's readings and what every picture of it says of those lost.
struct LostSamplesCase {
    // Used to build the test name.
    const char* what;
    // Each channel: its name and its values, NaN where a reading was lost;
    // a point at NaN time is a break drawn on purpose.
    std::vector<std::pair<const char*, std::vector<std::pair<double, double>>>> channels;
    // An empty note means the PDF must not contain the word "lost" anywhere.
    const char* note; // empty: nothing said
};

// A quiet NaN marks a lost reading. A NaN x value marks a break drawn on purpose.
constexpr double Lost = std::numeric_limits<double>::quiet_NaN();

// The expected notes follow a pattern. Per channel, the count is the points with a real time and a
// NaN value. The channel that lost most sets the count. Channels ending in "_2" or "2" count as
// the second file of a compare. A "Diff" channel is not counted. One sample takes the singular
// wording. A compare names only the files that lost samples.
const LostSamplesCase LostSamplesCases[] = {
    { "none lost", { { "Position", { { 0, 10 }, { 1, 20 }, { 2, 30 } } } }, "" },
    { "one lost", { { "Position", { { 0, 10 }, { 1, Lost }, { 2, 30 } } } },
        "1 sample lost: the gap in the plot is a missing reading, not valve movement." },
    { "the channel that lost most counts",
        { { "Position", { { 0, 10 }, { 1, Lost }, { 2, Lost }, { 3, 30 } } },
            { "Command", { { 0, 10 }, { 1, Lost }, { 2, 20 }, { 3, 30 } } } },
        "2 samples lost: the gaps in the plot are missing readings, not valve movement." },
    { "a break drawn on purpose is no sample", { { "Position", { { 0, 10 }, { Lost, Lost }, { 2, 30 } } } }, "" },
    { "a compare's difference is no sample",
        { { "Position", { { 0, 10 }, { 1, 20 } } }, { "Position_2", { { 0, 10 }, { 1, 20 } } },
            { "PositionDiff", { { 0, Lost }, { 1, Lost } } } },
        "" },
    { "a compare says each file's",
        { { "Position", { { 0, 10 }, { 1, Lost }, { 2, 30 } } },
            { "Position_2", { { 0, 10 }, { 1, Lost }, { 2, Lost }, { 3, Lost } } } },
        "File 1: 1 sample lost. File 2: 3 samples lost. The gaps in the plot are missing readings, not valve "
        "movement." },
    { "a compare whose second file lost them",
        { { "Pressure", { { 0, 10 }, { 1, 20 } } }, { "Pressure2", { { 0, 10 }, { 1, Lost } } } },
        "File 2: 1 sample lost. The gaps in the plot are missing readings, not valve movement." },
};

// Each lost-samples case is run twice, once with the frame taking the pictures and once with the
// report taking them.
class ReportFrameLostSamples : public ReportFrameTest,
                               public ::testing::WithParamInterface<std::tuple<LostSamplesCase, bool>>
{
};

} // namespace

// What a run lost is said over every picture of it, whether the frame takes
// the pictures or the report takes them itself (as the hub's does): a
// reader of the paper alone would take a gap for the valve.
TEST_P(ReportFrameLostSamples, EveryPictureOfAPlotThatLostSamplesSaysHowMany)
{
    // ownPictures chooses whether the descriptor supplies its own takePictures.
    const auto& [c, ownPictures] = GetParam();
    Plot plot;
    plot.resize(300, 200);
    for (const auto& [name, points] : c.channels) {
        // AddChannel returns the new channel's index, which is used to name and fill it.
        const int k = plot.AddChannel();
        plot.Channel(k)->SetName(QString::fromLatin1(name));
        for (const auto& [x, y] : points)
            plot.Channel(k)->AddXY(x, y);
    }
    const IPlotPtr plotPtr(&plot);
    ReportFrameDescriptor descriptor = fixtureDescriptor();
    for (int view = 1; view <= 2; ++view)
        descriptor.pictures.push_back(
            { plotPtr, nullptr, QStringLiteral("Fx%1.bmp").arg(view), QStringLiteral("Fx%1Grph").arg(view) });
    if (ownPictures) {
        // The report writes each picture itself into the folder the frame gives it. It uses the
        // pixel and paper sizes the frame reports for that file name.
        descriptor.takePictures = [&plot](const QString& folder, const ReportPictureSizes& sizeOf) {
            for (const char* file : { "Fx1.bmp", "Fx2.bmp" }) {
                const ReportPictureTaken taken = sizeOf(QString::fromLatin1(file));
                plot.SaveImage(folder + QString::fromLatin1(file), taken.pixels, 1.0, taken.paperPoints);
            }
        };
    }
    const QString pdf = tempPath(QStringLiteral("Lost.pdf"));
    prompts().answerFile(pdf);
    prompts().answerMessage(Prompts::IdNo);

    generate(descriptor, fixtureCopy());

    const QString text = pdfText(pdf).simplified();
    const QString note = QString::fromLatin1(c.note);
    // The word "lost" is searched in the folded text, so no note may appear in any form.
    if (note.isEmpty()) {
        EXPECT_FALSE(text.contains(QStringLiteral("lost"))) << text.toStdString();
    } else {
        // The note appears once over each of the two pictures.
        EXPECT_EQ(text.count(note), 2) << text.toStdString();
    }
}

// Combine pairs every case with both values of the flag, giving 7 × 2 = 14 tests.
INSTANTIATE_TEST_SUITE_P(EachPlot, ReportFrameLostSamples,
    ::testing::Combine(::testing::ValuesIn(LostSamplesCases), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<LostSamplesCase, bool>>& info) {
        // The test name joins the case's text with who took the pictures.
        return rowName(std::string(std::get<0>(info.param).what)
            + (std::get<1>(info.param) ? " pictures taken by the report" : " pictures taken by the frame"));
    });
