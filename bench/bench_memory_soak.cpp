// Memory over a long session: the whole program against the simulated
// positioner of each model, offscreen on the test clock, the user visiting
// every page of the tree in turn (the clock moving 1.5 s a visit, so that the
// shown page's timers tick as they do while the user reads it), then
// retrieving the trends and printing the trend report to a PDF, again and
// again. After a warm-up (two laps of the tree, or one retrieval and print:
// fonts, first paints, the report machinery) memory must stay where it is.
//
// Reported per model: the resident size (VmRSS) and the heap in use
// (mallinfo2: the bytes the allocator handed out and not taken back) after
// the warm-up and at the end, and the growth per visit (per retrieval and
// print) fitted through a sample taken after every lap. The samples are
// written to stdout as they are taken, so a growth shows as a line.
//
// Each model's user visits the pages the tree offers that model: the K90's
// whole tree, and on the K40 as it ships (without the option of its
// configuration byte) the tree without Health, Trends and Partial Stroke
// Test, so the per-visit figure covers only pages such a user reaches. The
// trends retrieval runs on a K40 that has the option.
//
// The run is short by default (280 visits and 3 retrievals a model); for a
// soak, BENCH_SOAK_VISITS and BENCH_SOAK_PRINTS give the numbers per model
// (for example BENCH_SOAK_VISITS=5000 BENCH_SOAK_PRINTS=20). The run fails
// when the heap in use grows by more than 256 bytes a visit or 128 kB a
// retrieval and print after the warm-up, or when the first retrieval and
// print keep more than 8 MB (the trends and the report they last printed,
// which the page holds until its next one, are far less).
#include "CMainFrame.h"
#include "CNavigationView.h"
#include "CSerratK90ClipwellApp.h"

#include "BuiltInServer.h"
#include "DeviceData.h"
#include "SimTestHooks.h"
#include "SimulatedPositioner.h"

#include "diagnostics/CTrends.h"
#include "ui/FormPage.h"
#include "ui/Prompts.h"
#include "ui/TestClock.h"

#include "BenchApplication.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int VisitMs = 1500;
constexpr int WarmUpLaps = 2;
constexpr double AllowedHeapGrowthPerVisit = 256; // bytes
constexpr double AllowedHeapGrowthPerPrint = 128 * 1024; // bytes
constexpr double AllowedHeapKeptByTheFirstPrint = 8 * 1024 * 1024; // bytes
constexpr int TrendsCode = 45;
// The pages of the smaller model's tree without its option.
constexpr size_t OfferedWithoutOption = 19;

int fromEnvironment(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// A size of /proc/self/status in bytes: "VmRSS:" resident, "RssAnon:" the
// resident part that is the program's own (heap and stacks, not files).
double statusBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() * 1024;
    }
    return 0;
}

// The bytes the allocator handed out and has not had back, in every arena
// and in blocks of their own.
double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

struct Sample {
    double at; // visits or retrievals so far
    double resident;
    double anonymous;
    double heap;
};

// The slope of a least-squares line through the samples, per unit of `at`.
double slope(const std::vector<Sample>& samples, double Sample::*value)
{
    const double n = double(samples.size());
    if (n < 2)
        return 0;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const Sample& s : samples) {
        sx += s.at;
        sy += s.*value;
        sxx += s.at * s.at;
        sxy += s.at * s.*value;
    }
    const double d = n * sxx - sx * sx;
    return d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

Sample sample(double at)
{
    return { at, statusBytes("VmRSS:"), statusBytes("RssAnon:"), heapInUse() };
}

void print(const char* what, const Sample& s)
{
    std::printf("%-28s %8.0f  RSS %9.1f kB (anonymous %9.1f kB)  heap in use %9.1f kB\n", what, s.at,
        s.resident / 1024, s.anonymous / 1024, s.heap / 1024);
    std::fflush(stdout);
}

// Every question answered No or Cancel (no run starts, nothing on the
// device changes, a report goes to its PDF only); every file dialog chooses
// the file of the moment.
class SoakPrompts : public Prompts
{
public:
    QString path;
    int boxes = 0;
    QStringList texts; // of the boxes shown, to tell why a step did not happen
    int message(const Message& m) override
    {
        ++boxes;
        if (texts.size() < 20)
            texts << m.text;
        return m.buttons == Buttons::Ok ? IdOk : m.buttons == Buttons::OkCancel ? IdCancel : IdNo;
    }
    std::optional<QString> file(const FileDialog&) override
    {
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }
    void openHelp(const QUrl&) override { }
    bool choosePrinter(QPrinter&, QWidget*) override { return false; }
};

// Bit 5 of the configuration byte: on the smaller model, the option that
// offers Health, Trends and Partial Stroke Test.
constexpr uint8_t ConfigurationByte = 0x28;
constexpr uint8_t OptionBit = 0x20;

// The program started against one simulated positioner, on the test clock;
// `withOption` false: a smaller model without its option, whose tree offers
// none of the optional pages.
struct Session {
    explicit Session(const QString& devicePath, bool withOption = true)
    {
        BenchApplication::ensure("bench_memory_soak");
        registerBuiltInOpcServer();
        SimTestHooks::reset();
        TimerService::install(&clock);
        Prompts::install(&prompts);
        app = std::make_unique<CSerratK90ClipwellApp>();
        started = app->InitInstance({ QStringLiteral("/d") + devicePath });
        device = SimTestHooks::device(devicePath);
        if (device && !withOption) {
            device->setMiscByte(ConfigurationByte, uint8_t(device->miscByte(ConfigurationByte) & ~OptionBit));
            tree().OnInitialUpdate();
        }
        clock.advance(2000);
    }
    ~Session()
    {
        app.reset();
        SimTestHooks::reset();
        Prompts::install(nullptr);
        TimerService::install(nullptr);
    }

    CNavigationView& tree() { return *app->mainFrame()->navigationView(); }
    // The codes of every page the tree offers, in tree order.
    std::vector<int> pageCodes()
    {
        std::vector<int> codes;
        for (QTreeWidgetItem* item : app->treeItemHandles()) {
            if (item && item->data(0, Qt::UserRole).toInt() != 0)
                codes.push_back(item->data(0, Qt::UserRole).toInt());
        }
        return codes;
    }
    void visit(int code)
    {
        tree().SelectItem(tree().itemForCode(code));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        clock.advance(VisitMs);
        // The simulated device keeps what it received for tests to look at;
        // that record is not the program's memory.
        if (device)
            device->clearRequests();
    }

    TestClock clock;
    SoakPrompts prompts;
    std::unique_ptr<CSerratK90ClipwellApp> app;
    SimulatedPositioner* device = nullptr;
    bool started = false;
};

QString devicePathOf(int model)
{
    return model == 5 ? QStringLiteral("Sim/K90/PV-101") : QStringLiteral("Sim/K40/PV-102");
}

void BM_PageVisits(benchmark::State& state)
{
    const int model = int(state.range(0));
    const int visits = fromEnvironment("BENCH_SOAK_VISITS", 280);
    for (auto _ : state) {
        // The smaller model as its users have it: without the option.
        Session session(devicePathOf(model), model == 5);
        if (!session.started || session.app->deviceData().DeviceType != model) {
            state.SkipWithError("the simulated positioner cannot be reached");
            break;
        }
        const std::vector<int> codes = session.pageCodes();
        if (model == 6 && (session.tree().itemForCode(TrendsCode) || codes.size() != OfferedWithoutOption)) {
            state.SkipWithError("the smaller model's tree offers pages its users do not reach");
            break;
        }
        for (int lap = 0; lap < WarmUpLaps; ++lap)
            for (int code : codes)
                session.visit(code);
        std::vector<Sample> samples { sample(0) };
        print(model == 5 ? "K90 visits, after warm-up" : "K40 visits, after warm-up", samples.back());
        for (int n = 1; n <= visits; ++n) {
            session.visit(codes[size_t(n - 1) % codes.size()]);
            if (n % int(codes.size()) == 0 || n == visits) {
                samples.push_back(sample(n));
                print("  visits", samples.back());
            }
        }
        const double heapPerVisit = slope(samples, &Sample::heap);
        state.counters["Pages"] = double(codes.size());
        state.counters["Visits"] = visits;
        state.counters["RssAfterWarmUpKB"] = samples.front().resident / 1024;
        state.counters["RssEndKB"] = samples.back().resident / 1024;
        state.counters["RssPerVisitB"] = slope(samples, &Sample::resident);
        state.counters["HeapAfterWarmUpKB"] = samples.front().heap / 1024;
        state.counters["HeapEndKB"] = samples.back().heap / 1024;
        state.counters["HeapPerVisitB"] = heapPerVisit;
        state.counters["Boxes"] = session.prompts.boxes;
        if (heapPerVisit > AllowedHeapGrowthPerVisit) {
            static std::string message;
            message = "the heap in use grows by " + std::to_string(int(heapPerVisit)) + " bytes a visit";
            state.SkipWithError(message.c_str());
        }
    }
}
BENCHMARK(BM_PageVisits)->Arg(5)->Arg(6)->Iterations(1)->Unit(benchmark::kSecond);

void BM_TrendsRetrievalAndPrint(benchmark::State& state)
{
    const int model = int(state.range(0));
    const int rounds = fromEnvironment("BENCH_SOAK_PRINTS", 3);
    QTemporaryDir folder;
    for (auto _ : state) {
        Session session(devicePathOf(model));
        if (!session.started || session.app->deviceData().DeviceType != model) {
            state.SkipWithError("the simulated positioner cannot be reached");
            break;
        }
        if (!session.tree().itemForCode(TrendsCode)) {
            state.SkipWithError("the tree offers no trends page");
            break;
        }
        CTrends* trends = nullptr;
        for (FormPage* page : session.app->pageTable())
            if (auto* found = qobject_cast<CTrends*>(page))
                trends = found;
        const auto click = [trends](int id) { trends->controlAs<QAbstractButton>(id)->click(); };
        int pdfs = 0;
        // One retrieval of the whole table and one report to a PDF, then
        // the dashboard and back, as a user who prints the trends now and then.
        const auto round = [&](int n) {
            session.visit(TrendsCode);
            click(CTrends::RetrieveButton);
            session.clock.advance((TrendsRules::RowCount + 2) * CTrends::RowMs);
            const QString pdf = QDir(folder.path()).filePath(QStringLiteral("trends%1.pdf").arg(n));
            session.prompts.path = pdf;
            click(CTrends::PrintReportButton);
            session.prompts.path.clear();
            pdfs += QFile::exists(pdf) ? 1 : 0;
            QFile::remove(pdf);
            session.visit(1);
        };
        const Sample before = sample(0);
        print(model == 5 ? "K90 trends, before" : "K40 trends, before", before);
        round(0);
        std::vector<Sample> samples { sample(0) };
        print("  after the first", samples.back());
        for (int n = 1; n <= rounds; ++n) {
            round(n);
            samples.push_back(sample(n));
            print("  retrieval and print", samples.back());
        }
        const double heapPerRound = slope(samples, &Sample::heap);
        state.counters["Rounds"] = rounds;
        state.counters["Pdfs"] = pdfs;
        state.counters["RssBeforeKB"] = before.resident / 1024;
        state.counters["RssAfterFirstKB"] = samples.front().resident / 1024;
        state.counters["RssEndKB"] = samples.back().resident / 1024;
        state.counters["RssPerRoundKB"] = slope(samples, &Sample::resident) / 1024;
        state.counters["HeapBeforeKB"] = before.heap / 1024;
        state.counters["HeapAfterFirstKB"] = samples.front().heap / 1024;
        state.counters["HeapEndKB"] = samples.back().heap / 1024;
        state.counters["HeapPerRoundKB"] = heapPerRound / 1024;
        if (pdfs != rounds + 1) {
            static std::string message;
            message = "a trend report was not written; boxes: "
                + session.prompts.texts.join(QStringLiteral(" | ")).toStdString();
            state.SkipWithError(message.c_str());
        } else if (samples.front().heap - before.heap > AllowedHeapKeptByTheFirstPrint) {
            static std::string message;
            message = "the first retrieval and print keep "
                + std::to_string(int((samples.front().heap - before.heap) / 1024)) + " kB of heap";
            state.SkipWithError(message.c_str());
        } else if (heapPerRound > AllowedHeapGrowthPerPrint) {
            static std::string message;
            message = "the heap in use grows by " + std::to_string(int(heapPerRound / 1024))
                + " kB a retrieval and print";
            state.SkipWithError(message.c_str());
        }
    }
}
BENCHMARK(BM_TrendsRetrievalAndPrint)->Arg(5)->Arg(6)->Iterations(1)->Unit(benchmark::kSecond);
}
