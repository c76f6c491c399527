#pragma once

#include "AppLog.h"
#include "CompareBoxGrid.h"
#include "ComparePageControls.h"
#include "ComparePageKit.h"
#include "DeviceData.h"
#include "PageHelpers.h"
#include "ReportHeaderFill.h"
#include "ReportRecords.h"
#include "ShownResult.h"
#include "StripPage.h"

#include "core/CompareNames.h"
#include "core/ResultFile.h"

#include "report/PrinterControl.h"
#include "report/ReportControl.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

// What the step, partial stroke, ramp and HDRL compare pages do alike. Each
// page is built from its template with its column captions "1" and "2" in
// bold, holds a plot of type `PlotPtr` (the ramp page's is an XY plot), a
// scratch plot that only receives each opened file, and a hidden report and
// printer. "1..." and "2..." open the files in one order: file 1 taken or
// not, both flags follow it, a cancelled file 1 puts the page back as before
// any file, a refused one leaves the page as it was; a file 2 cancelled,
// refused or not accepted at the settings question
// (which the library loaders ask) leaves the file 2 shown before, if any.
// Back shows the page's test page. The page sends nothing to the device by
// itself; activation repaints the status strip from what is known.
//
// A page gives what differs: how it loads and shows file 1 or 2, its own view
// before any file, its print and its further handlers. Its control ids name
// the shared ones (ComparePageKit) in its own enum, so that every id of the
// page is of one type.
template <class PlotPtr> class ComparePage : public StripPage
{
public:
    void OnOpenFile1()
    {
        const unsigned refusedBefore = CompareFilesRefused();
        const bool ok = loadFile(1);
        // A refused file 1 (damaged, or of another kind) leaves the page as
        // it was: both files, their boxes, plot and models, and what Print
        // prints. The loader changed nothing before it read the file whole.
        if (!ok && CompareFilesRefused() != refusedBefore)
            return;
        // A cancelled file 1 forgets both files.
        m_File1Loaded = ok;
        m_File2Loaded = false;
        m_File2Model = 0;
        // The model file 1 was recorded on, read before file 2 takes the
        // scratch plot: file 1 heads the report as its own device.
        m_File1Model = ok && m_pScratchPlot.get() ? ResultModelChannel::read(m_pScratchPlot.template query<Plot>()) : 0;
        m_FileTags = {};
        if (!ok) {
            showNoFile();
            return;
        }
        m_FileTags[0] = loadedFileTag();
        showFile(1);
        showFileDevices();
    }

    void OnOpenFile2()
    {
        if (!loadFile(2))
            return;
        m_File2Loaded = true;
        m_File2Model = m_pScratchPlot.get() ? ResultModelChannel::read(m_pScratchPlot.template query<Plot>()) : 0;
        m_FileTags[1] = loadedFileTag();
        showFile(2);
        showFileDevices();
    }

    virtual void OnPrintReport() = 0;

    void OnBack() { context().SelectPageCode(m_Kind.backCode); }

    const PlotPtr& plot() const { return m_pPlot; }
    const PlotPtr& scratchPlot() const { return m_pScratchPlot; }
    bool file1Loaded() const { return m_File1Loaded; }
    bool file2Loaded() const { return m_File2Loaded; }
    // The model file `file` (1 or 2) was recorded on; the connected one for
    // a file that does not say.
    uint8_t fileModel(int file) const
    {
        const uint8_t model = file == 1 ? m_File1Model : m_File2Model;
        return model != 0 ? model : data().DeviceType;
    }
    // Port 2 of a file can be shown when its actuator was double acting, it
    // was recorded on the larger model (the smaller has no port 2) and the
    // page, on the larger model, has the row for it.
    bool port2Possible(int file, uint8_t singleActing) const
    {
        return singleActing == 0 && fileModel(file) == 5 && data().DeviceType == 5;
    }
    // The model a report of the page is printed for: file 1's.
    uint8_t reportModel() const { return fileModel(1); }
    // The head of the page's report: file 1 heads it as the device it was
    // recorded on, with its tag, its model and none of the connected
    // device's actuator and valve lines, which the file does not hold.
    CReportHeader reportHeader(const AutoString& file1Tag) const
    {
        CReportHeader header = context().records().m_ReportHeader;
        if (m_File1Loaded)
            ShowLoadedResultHeader(header, file1Tag.toQString());
        header.m_byModel = reportModel();
        return header;
    }

    // What sets one compare page apart from the others, a table of its own.
    struct Kind {
        const char* className;
        int dialogId;
        // The page Back shows.
        int backCode;
        const PageTemplate* pageTemplate;
        const ToolTipTable* toolTips;
        // The column captions "1" and "2", which stand out in bold.
        std::vector<int> boldCaptions;
        // The page carries the 18-box grid.
        bool boxGrid;
        // Whether the reset to the no-file state also enables the boxes.
        ComparePageKit::NoFileBoxes noFileBoxes;
        // The log lines of the initial update (null: none): on entry, once
        // the status strip is made, and on leaving.
        const char* enterLine = nullptr;
        const char* stripLine = nullptr;
        const char* exitLine = nullptr;
    };

    // The strip, the page's own set-up, then the smaller model's grid closed
    // up, the tooltips and the handlers.
    void OnInitialUpdate() override
    {
        writeLog(m_Kind.enterLine);
        StripPage::OnInitialUpdate();
        writeLog(m_Kind.stripLine);
        setUpPage();
        if (m_Kind.boxGrid && data().IsK40())
            CompareBoxGrid::RemovePort2Row(this);
        setToolTips(StripToolTips);
        setToolTips(*m_Kind.toolTips);
        ConnectCompareHandlers(*this,
            { [this] { OnOpenFile1(); }, [this] { OnOpenFile2(); }, [this] { OnPrintReport(); },
                [this] { OnBack(); } });
        connectPageHandlers();
        writeLog(m_Kind.exitLine);
    }

protected:
    ComparePage(PageContext& context, const Kind& kind, QWidget* parent)
        : StripPage(context, QString::fromLatin1(kind.className), kind.dialogId, StripTimer::None, parent)
        , m_Kind(kind)
    {
        buildPage(*kind.pageTemplate);
        ComparePageKit::boldCaptions(*this, kind.boldCaptions);
    }

    // The page's own controls, boxes and view as the initial update leaves them.
    virtual void setUpPage() = 0;
    // The library loader of file `file` (1 or 2) into the page's plots.
    virtual bool loadFile(int file) = 0;
    // The page once file `file` (1 or 2) is taken.
    virtual void showFile(int file) = 0;
    // The page's own view before any file, after its fields and boxes are reset.
    virtual void showEmptyView() = 0;
    // The page's own handlers, besides the four buttons every compare page has.
    virtual void connectPageHandlers() = 0;

    // The report, the printer and both plots, made over their placeholders
    // and prepared as CreateCompareControls says.
    template <class PlotFactory, class Configure>
    void createControls(const CompareControlIds& ids, PlotFactory* plotFactory, Configure* configure,
        const std::function<void()>& setUpPlot, const std::function<void()>& setUpScratch,
        const std::function<void()>& afterSetUp = {}, CompareControlOrder order = CompareControlOrder::ReportFirst)
    {
        CreateCompareControls(this, context().imports(), ids, m_pReport, m_pPrinter, m_pPlot, m_pScratchPlot,
            plotFactory, configure, setUpPlot, setUpScratch, afterSetUp, order);
    }

    // The page as before any file: every field empty, the boxes clear, an
    // empty plot in the page's own view, and neither file 2 nor Print to be had.
    void showNoFile()
    {
        m_pPlot->ClearAllData();
        const std::vector<int> boxes = m_Kind.boxGrid ? CompareBoxGrid::allBoxes() : std::vector<int>();
        ComparePageKit::showNoFile(*this, ComparePageKit::editIds(*m_Kind.pageTemplate), boxes, m_Kind.noFileBoxes,
            [this] { showEmptyView(); });
    }

    // The files compared as the page and its report name them, by the one
    // rule of every compare: file 1's tag and model, file 2's beside them
    // where they differ, never the connected device's.
    CompareNames compareNames() const
    {
        std::optional<ComparedFile> second;
        if (m_File2Loaded)
            second = ComparedFile { m_FileTags[1], m_File2Model };
        return NameCompare(ComparedFile { m_FileTags[0], m_File1Model }, second);
    }
    // Files of two models each show their model beside their tag, so that a
    // K40 file beside a K90 file is never taken for the same device's; files
    // of one model show their tags as the device holds them.
    // A file 2 of file 1's model, opened after one of another, takes file
    // 1's model off again.
    void showFileDevices()
    {
        const CompareNames names = compareNames();
        if (m_File1Loaded)
            setWindowText(ComparePageKit::Tag1Edit, names.tag1);
        if (m_File2Loaded)
            setWindowText(ComparePageKit::Tag2Edit, names.tag2);
    }
    // The record as Print hands it to the report: each file's tag as the file
    // keeps it goes back into the page's record (the page read back what it
    // shows); the report names the files by compareNames().
    template <class Record> Record printedRecord(Record& record) const
    {
        if (m_File1Loaded)
            record.m_strTag1 = AutoString(ShownFileTag(m_FileTags[0]));
        if (m_File2Loaded)
            record.m_strTag2 = AutoString(ShownFileTag(m_FileTags[1]));
        return record;
    }

    bool checked(int boxId) const { return ComparePageKit::isChecked(*this, boxId); }
    void setChecked(int boxId, bool on) { ComparePageKit::setChecked(*this, boxId, on); }
    // A box usable and ticked, or greyed and clear.
    void enableAndCheck(int boxId, bool on)
    {
        enableControl(boxId, on);
        setChecked(boxId, on);
    }
    void setAllBoxes(bool on)
    {
        for (int box : CompareBoxGrid::allBoxes())
            setChecked(box, on);
    }
    // Shows channel `channel` of the plot as its box `boxId` stands.
    void sync(const char* channel, int boxId) { SyncChannel(*this, m_pPlot, channel, boxId); }

    PlotPtr m_pPlot;
    PlotPtr m_pScratchPlot;
    IReportPtr m_pReport;
    IPrinterPtr m_pPrinter;
    bool m_File1Loaded = false;
    bool m_File2Loaded = false;
    uint8_t m_File1Model = 0;
    uint8_t m_File2Model = 0;
    // Each file's tag as the file keeps it, empty for a file saved without
    // one: the tag edit shows that as "NO TAG", which a device may be tagged.
    std::array<QString, 2> m_FileTags;
    // The tag of the file just loaded into the scratch plot.
    QString loadedFileTag() const
    {
        const IPlotPtr scratch = m_pScratchPlot.get() ? m_pScratchPlot.template query<Plot>() : IPlotPtr();
        const IPlotChannelPtr tag = scratch ? scratch->ChannelByName(ResultChannelName::TagName) : IPlotChannelPtr();
        return tag ? ResultFileTag(tag->data().ys).toQString() : QString();
    }

private:
    void writeLog(const char* line)
    {
        if (line)
            context().log().WriteLog(QString::fromLatin1(line));
    }

    const Kind& m_Kind;
};
