// A result file whose recorded signals hold no number is refused by every
// page that loads one, as any damaged file: "File open error." and the page
// exactly as it was, its plots, edits, lists and boxes.
#include "DiagnosticsHubPageTest.h"
#include "FileOpenFailureText.h"

#include "controls/PlotDataFile.h"
#include "controls/SpinEditBox.h"
#include "diagnostics/CDataLogger.h"
#include "diagnostics/CHDRLCompareView.h"
#include "diagnostics/CPSTCompare.h"
#include "diagnostics/CRampTestCompare.h"
#include "diagnostics/CStepCompareView.h"
#include "diagnostics/CTrends.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <functional>
#include <limits>

namespace
{

struct LoadingPage {
    const char* name;
    int pageCode;
    // The title is matched against the open dialog's own title, so a page asking with a different
    // title leaves the queued answer unused.
    const char* file; // a whole file of the family, as its page saved it
    const char* openTitle;
};

// The page codes here must match the cases in loadingPage and load; every test walks all six rows.
const LoadingPage Pages[] = {
    { "step", 42, "step_test.stp", "Open Step Test Results" },
    { "partial stroke", 46, "partial_stroke.pst", "Open Partial Stroke Test Results" },
    { "ramp", 41, "ramp_test.rmp", "Open Ramp Test Results" },
    { "HDRL", 43, "hdrl_test.hdrl", "Open HDRL Test Results" },
    { "data logger", 44, "datalogger_run.lgr", "Open DataLogger Results" },
    { "trends", 45, "trends_acquisition.trd", "Open Trends Results" },
};

// A fixture over the diagnostics hub that can reach each page that loads a saved result, load
// through it, and snapshot what it shows.
class DamagedResultFilesTest : public DiagnosticsHubPageTest
{
protected:
    // Codes 44 and 45 are fetched by their page type; every other code goes to testPage.
    FormPage& loadingPage(int pageCode)
    {
        switch (pageCode) {
        case 44:
            return page<CDataLogger>();
        case 45:
            return page<CTrends>();
        default:
            return testPage(pageCode);
        }
    }
    // Any code not matched below, 45 included, falls to the trends page's OnLoad, so a row added
    // to Pages needs its own case here.
    void load(int pageCode)
    {
        switch (pageCode) {
        case RampTestCode:
            return ramp().LoadRampResults();
        case StepTestCode:
            return step().OnLoadResults();
        case HDRLCode:
            return hdrl().OnLoad();
        case PstCode:
            return pst().OnLoad();
        case 44:
            return page<CDataLogger>().LoadLoggerResults();
        default:
            return page<CTrends>().OnLoad();
        }
    }

    // Everything the page shows that a load could change.
    static QStringList shown(const FormPage& page)
    {
        // The snapshot is an ordered list of text lines, so two snapshots compare equal only when
        // every widget holds the same value in the same child order.
        QStringList out;
        for (const QLineEdit* edit : page.findChildren<QLineEdit*>())
            out << QStringLiteral("edit ") + edit->text();
        for (const QComboBox* combo : page.findChildren<QComboBox*>())
            out << QStringLiteral("combo ") + combo->currentText();
        for (const SpinEditBox* spin : page.findChildren<SpinEditBox*>())
            out << QStringLiteral("spin %1").arg(spin->value());
        // The checked state is recorded as well as the text, so a toggled check box or radio
        // button counts as a change.
        for (const QAbstractButton* button : page.findChildren<QAbstractButton*>())
            out << QStringLiteral("button %1 %2").arg(button->text()).arg(button->isChecked());
        for (const Plot* plot : page.findChildren<Plot*>()) {
            // A compare page's hidden scratch plot only carries the file being read.
            if (plot->isHidden())
                continue;
            // Only visible plots get here; for each one its title, every axis and every channel
            // add lines.
            out << QStringLiteral("plot ") + plot->GetTitle();
            // A single index walks the x axes and then the y axes: with 1 x axis and 2 y axes, k =
            // 0 is x axis 0, k = 1 is y axis 0 and k = 2 is y axis 1.
            for (int k = 0; k < plot->XAxisCount() + plot->YAxisCount(); ++k) {
                const IPlotAxisPtr axis = k < plot->XAxisCount() ? plot->XAxis(k) : plot->YAxis(k - plot->XAxisCount());
                // Min, span and visibility are recorded, so a rescale or a hidden axis shows as a
                // change even when no data moved.
                out << QStringLiteral("axis %1 %2 %3 %4 %5")
                           .arg(axis->GetTitle())
                           .arg(axis->GetMin())
                           .arg(axis->GetSpan())
                           .arg(axis->GetVisible())
                           .arg(axis->GetTitleVisible());
            }
            // The point count per channel is what shows that a file's data reached a plot when
            // titles and axes stay the same.
            for (int k = 0; k < plot->ChannelCount(); ++k) {
                const IPlotChannelPtr channel = plot->Channel(k);
                out << QStringLiteral("channel %1 %2 points, %3")
                           .arg(channel->data().name)
                           .arg(channel->Count())
                           .arg(channel->GetVisible());
            }
        }
        return out;
    }

    // The family's file with every recorded point (the hidden channels of
    // settings, results, tag and trend span aside) not a number.
    QString damaged(const LoadingPage& c)
    {
        // The undamaged corpus file is read back into channels, so the damaged copy keeps the
        // family's structure and differs only in its values.
        std::vector<PlotChannelData> channels = PlotDataFile::load(corpus(c.file));
        for (PlotChannelData& channel : channels) {
            // These four channels keep their values, so the file still passes the settings checks
            // and only the signals holding no number can explain the refusal.
            if (channel.name == QStringLiteral("TestSettings") || channel.name == QStringLiteral("Results")
                || channel.name == QStringLiteral("TagName") || channel.name == QStringLiteral("ButtonSetting"))
                continue;
            // Only the y values are replaced; the x values and the point counts stay, so every
            // signal still has points, just none with a number.
            for (double& y : channel.ys)
                y = std::numeric_limits<double>::quiet_NaN();
        }
        // The damaged_ prefix keeps the written copy apart from the corpus file it came from.
        const QString path = tempPath(QStringLiteral("damaged_") + QString::fromLatin1(c.file));
        // save takes pointers into channels, so that vector must not be resized or destroyed
        // before the save call below.
        std::vector<const PlotChannelData*> written;
        for (const PlotChannelData& channel : channels)
            written.push_back(&channel);
        // Ramp files are written as XY plots and every other family as time plots.
        PlotDataFile::save(
            path, c.pageCode == RampTestCode ? PlotDataFile::Kind::XYPlot : PlotDataFile::Kind::TimePlot, written);
        return path;
    }
    // SW_TEST_SOURCE_DIR is joined by string-literal concatenation, so it must expand to a string
    // literal.
    static QString corpus(const char* name)
    {
        return QStringLiteral(SW_TEST_SOURCE_DIR "/../../../fuzz/corpus/fuzz_plot_data_file/")
            + QString::fromLatin1(name);
    }
};

TEST_F(DamagedResultFilesTest, AFileWhoseSignalsHoldNoNumberIsRefusedAndThePageStaysAsItWas)
{
    // The whole sequence runs once per device path; m_app.reset() at the end of each pass tears
    // the application down, so the next showHub starts from a fresh hub.
    for (const char* path : { K90Path, K40Path }) {
        showHub(path);
        for (const LoadingPage& c : Pages) {
            // Failures are tagged with the device path and the page name, since the same checks
            // repeat for twelve combinations.
            SCOPED_TRACE(std::string(path) + ", " + c.name);
            select(c.pageCode);
            // The page reference is taken after select, and the same page is snapshotted before
            // and after the load.
            FormPage& page = loadingPage(c.pageCode);
            const QStringList before = shown(page);
            // Clearing the records first means the checks below see only the prompts raised by
            // this load.
            prompts().clearRecords();
            // This path shadows the loop's device path until the end of the iteration; the trace
            // above has already captured the device path.
            const QString path = damaged(c);
            // Both answers are queued before the load: the file dialog must carry the page's
            // title, and the box must carry this exact failure text, answered Ok.
            prompts().answerFile(path, QString::fromLatin1(c.openTitle));
            prompts().answerMessage(Prompts::IdOk,
                FileOpenFailureText(path, QStringLiteral("It holds no point to draw in the signals this page shows.")));
            load(c.pageCode);
            // No pending answers means the load raised both the file dialog and the box and
            // consumed each answer.
            EXPECT_EQ(prompts().pendingAnswers(), 0);
            // An unchanged snapshot is the proof that the refusal touched nothing the page shows.
            EXPECT_EQ(shown(page), before);

            // The same file undamaged loads: the page shows it.
            prompts().answerFile(corpus(c.file), QString::fromLatin1(c.openTitle));
            load(c.pageCode);
            EXPECT_EQ(prompts().pendingAnswers(), 0);
            EXPECT_NE(shown(page), before);
        }
        // The application is dropped before switching device paths.
        m_app.reset();
    }
}

// Every family's file as its page saved it, what a refusal says it holds,
// the signals its page draws when it shows it, and those of its signals,
// drawn only in other views, that hold points in that file.
struct Family {
    // The corpus file's name; its extension is also the one copyAs gives to files offered to
    // loaders of this family.
    const char* file;
    // The phrase a refusal uses on both sides of "This file holds %1, not %2.", for the file
    // offered and for the family the loader takes.
    const char* holds;
    // The channel names the page draws; the undrawable cases empty these or fill them with NaN.
    std::vector<const char*> shown;
    // Signals that hold points but are drawn only in other views; the "no point" case runs only
    // for families that list some.
    std::vector<const char*> drawnElsewhere = {};
};

// The seventh row, the characterization curve, has no FamilyIndex and no loader, so it only ever
// appears as a foreign file to be refused.
const Family Families[] = {
    { "step_test.stp", "a step test result", { "Position", "Command", "Port1", "Port2", "ILCmd", "ILPOS" },
        { "PvPPort1", "PvPPort2" } },
    { "partial_stroke.pst", "a partial stroke test result",
        { "Position", "Command", "Port1", "Port2", "ILCmd", "ILPOS" } },
    { "ramp_test.rmp", "a ramp test result", { "Position", "Command", "Port1", "Port2", "ILCmd", "ILPOS" },
        { "PvPPort1", "PvPPort2", "PvPPort1_2", "PvPPort2_2", "PosnvCmdOpen", "PosnvCmdClose", "Port1vCmdOpen",
            "Port1vCmdClose", "Port2vCmdOpen", "Port2vCmdClose", "ILCmdvCmdOpen", "ILCmdvCmdClose", "ILPosnvCmdOpen",
            "ILPosnvCmdClose", "Friction", "ThrustOpen", "ThrustClose" } },
    { "hdrl_test.hdrl", "an HDRL test result", { "Position", "Command" },
        { "1stCycle-Incr", "1stCycle-Decr", "2ndCycle-Incr", "2ndCycle-Decr", "AverageError", "LeastSquareLine" } },
    { "datalogger_run.lgr", "a data logger run",
        { "Position", "Command", "AnalogCommand", "Temperature", "Port1", "Port2", "Spool_CMD", "Spool_Pos" } },
    { "trends_acquisition.trd", "a trends record",
        { "Position", "Command", "Deviation", "Friction", "Supply", "Temperature", "30Posn", "30Cmd", "30Dev", "30Fric",
            "30Supp", "30Temp", "12Posn", "12Cmd", "12Dev", "12Fric", "12Supp", "12Temp", "25Posn", "25Cmd", "25Dev",
            "25Fric", "25Supp", "25Temp" } },
    { "default_curve.curve", "a characterization curve", {} },
};
// The enumerators index Families by position, so they must stay in the same order as its first six
// rows.
enum FamilyIndex { StepFile, PstFile, RampFile, HdrlFile, LoggerFile, TrendsFile };

// A Load of a page: a test page's (slot 0) or a compare page's file 1 or 2.
struct Loader {
    // The label used in the failure trace.
    const char* name;
    // The family of files this load accepts; every other family must be refused.
    FamilyIndex takes;
    // The code passed to select and used to dispatch in loaderPage and open.
    int pageCode;
    // 0 for a test page's single load; 1 or 2 for a compare page's file 1 or file 2.
    int slot;
};

// Each compare code appears twice, once per slot, so both of a compare page's open buttons are
// tested.
const Loader Loaders[] = {
    { "step test", StepFile, 42, 0 },
    { "partial stroke test", PstFile, 46, 0 },
    { "ramp test", RampFile, 41, 0 },
    { "HDRL test", HdrlFile, 43, 0 },
    { "data logger", LoggerFile, 44, 0 },
    { "trends", TrendsFile, 45, 0 },
    { "step compare file 1", StepFile, 421, 1 },
    { "step compare file 2", StepFile, 421, 2 },
    { "partial stroke compare file 1", PstFile, 461, 1 },
    { "partial stroke compare file 2", PstFile, 461, 2 },
    { "ramp compare file 1", RampFile, 411, 1 },
    { "ramp compare file 2", RampFile, 411, 2 },
    { "HDRL compare file 1", HdrlFile, 431, 1 },
    { "HDRL compare file 2", HdrlFile, 431, 2 },
};

// A damaged file of the page's own family and the reason its refusal gives;
// a reason ending in "..." is the start of the reason (where the file is
// cut decides the rest).
struct Damage {
    // The label used in the failure trace.
    const char* what;
    // Gets the corpus file's bytes and a freshly loaded copy of its channels, either of which it
    // may use or edit, and returns the bytes to write.
    std::function<QByteArray(const QByteArray& bytes, std::vector<PlotChannelData>& channels)> damage;
    // The expected reason; an empty reason skips this damage for every family except trends.
    const char* reason;
    // nullptr means trends use reason too; an empty string skips this damage for trends only.
    const char* trendsReason; // where a trends record says otherwise
};

// The trailing "..." makes expectRefused check the box text only as a prefix.
const char* const Cut = "It ends too early...";

class ResultKindsTest : public DamagedResultFilesTest
{
protected:
    // Slot 1 opens file 1; any other slot opens file 2.
    template <class V> void openCompare(int slot)
    {
        if (slot == 1)
            page<V>().OnOpenFile1();
        else
            page<V>().OnOpenFile2();
    }
    // The four compare codes map to their compare views; any other code falls back to loadingPage.
    FormPage& loaderPage(const Loader& l)
    {
        switch (l.pageCode) {
        case 421:
            return page<CStepCompareView>();
        case 461:
            return page<CPSTCompare>();
        case 411:
            return page<CRampTestCompare>();
        case 431:
            return page<CHDRLCompareView>();
        default:
            return loadingPage(l.pageCode);
        }
    }
    // Test pages ignore the slot and go through load; compare pages open the file the slot names.
    void open(const Loader& l)
    {
        switch (l.pageCode) {
        case 421:
            return openCompare<CStepCompareView>(l.slot);
        case 461:
            return openCompare<CPSTCompare>(l.slot);
        case 411:
            return openCompare<CRampTestCompare>(l.slot);
        case 431:
            return openCompare<CHDRLCompareView>(l.slot);
        default:
            return load(l.pageCode);
        }
    }
    // The file under a name with the loader's own extension.
    QString copyAs(const QByteArray& bytes, const QString& stem, const Loader& l)
    {
        // The extension is whatever follows the family file's last dot, e.g. "step_test.stp" gives
        // "stp", so foreign contents arrive under the loader's own extension and must be refused
        // by content alone.
        const QString extension = QString::fromLatin1(Families[l.takes].file).section(QLatin1Char('.'), -1);
        const QString path = tempPath(stem + QLatin1Char('.') + extension);
        QFile file(path);
        // EXPECT rather than ASSERT lets the test carry on; the QFile closes when it goes out of
        // scope, so the bytes are on disk before the page reads them.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened yields an empty array, the same as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Saves the channels through PlotDataFile as a time plot, reads back the bytes and deletes the
    // file; used for damages that edit channels rather than bytes.
    static QByteArray written(const std::vector<PlotChannelData>& channels)
    {
        // The fixed file name means calls must not overlap.
        const QString path = QDir::temp().filePath(QStringLiteral("sw_written.bin"));
        std::vector<const PlotChannelData*> pointers;
        for (const PlotChannelData& channel : channels)
            pointers.push_back(&channel);
        PlotDataFile::save(path, PlotDataFile::Kind::TimePlot, pointers);
        const QByteArray bytes = bytesOf(path);
        QFile::remove(path);
        return bytes;
    }

    // What a compare page holds beyond what it shows: which files it took
    // and the model each was recorded on (file 1's heads the report).
    template <class V> QStringList compareHeld()
    {
        // Widgets alone don't show which files a compare page accepted or their models, so these
        // lines make a swapped or dropped file visible in the comparison.
        V& v = page<V>();
        return { QStringLiteral("file 1 %1 model %2").arg(v.file1Loaded()).arg(v.fileModel(1)),
            QStringLiteral("file 2 %1 model %2").arg(v.file2Loaded()).arg(v.fileModel(2)),
            QStringLiteral("report model %1").arg(v.reportModel()) };
    }
    // For compare pages the shown snapshot is extended with the held state; test pages compare
    // their shown state only.
    QStringList held(const Loader& l)
    {
        QStringList out = shown(loaderPage(l));
        switch (l.pageCode) {
        case 421:
            return out + compareHeld<CStepCompareView>();
        case 461:
            return out + compareHeld<CPSTCompare>();
        case 411:
            return out + compareHeld<CRampTestCompare>();
        case 431:
            return out + compareHeld<CHDRLCompareView>();
        default:
            return out;
        }
    }

    // Loads `path` through the loader, expects it refused with `reason`,
    // the box and the log naming the file, the page as it was and no
    // request to the device.
    void expectRefused(const Loader& l, const char* devicePath, const QString& path, const QString& reason)
    {
        const QStringList before = held(l);
        // The device's request count is taken before the load, so any request the refused load
        // sends is caught below.
        const size_t requests = device(devicePath).requests().size();
        prompts().clearRecords();
        // No title is given here, so these checks don't depend on the dialog's title; the box is
        // answered Ok and its text checked from the records afterwards.
        prompts().answerFile(path);
        prompts().answerMessage(Prompts::IdOk);
        open(l);
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        const std::vector<Prompts::Message> boxes = prompts().messages();
        // ASSERT inside a helper returns only from the helper, so the calling test carries on to
        // its next case.
        ASSERT_EQ(boxes.size(), 1u);
        // Example: Cut loses its three dots and becomes "It ends too early", and the box text must
        // then start with the failure text built from that prefix.
        const bool start = reason.endsWith(QStringLiteral("..."));
        const QString text = FileOpenFailureText(path, start ? reason.chopped(3) : reason);
        if (start)
            EXPECT_TRUE(boxes[0].text.startsWith(text)) << boxes[0].text.toStdString();
        else
            EXPECT_EQ(boxes[0].text, text);
        // A complete reason must end a log line, while a prefix only has to appear within one.
        const QString logged
            = QStringLiteral("File open error. ") + path + QStringLiteral(": ") + (start ? reason.chopped(3) : reason);
        const QStringList lines = logTexts();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            return start ? line.contains(logged) : line.endsWith(logged);
        })) << logged.toStdString();
        // Held state, not just shown state, must be unchanged, so a compare page may not silently
        // forget a file it had.
        EXPECT_EQ(held(l), before);
        EXPECT_EQ(device(devicePath).requests().size(), requests) << "nothing is sent to the device";
    }
};

TEST_F(ResultKindsTest, EveryLoadTakesOnlyItsOwnKindOfResultAndNamesTheFileAndWhyItRefusesOne)
{
    for (const char* devicePath : { K90Path, K40Path }) {
        showHub(devicePath);
        for (const Loader& l : Loaders) {
            SCOPED_TRACE(std::string(devicePath) + ", " + l.name);
            // select is issued before any load so that prompts and snapshots apply to this
            // loader's page.
            select(l.pageCode);
            const QByteArray own = bytesOf(corpus(Families[l.takes].file));
            // Before file 2 is tested, file 1 is loaded with the page's own file, so file 2's
            // refusals happen on a comparison that already has a file 1.
            if (l.slot == 2) {
                prompts().clearRecords();
                prompts().answerFile(copyAs(own, QStringLiteral("first"), l));
                // The same loader with slot 1 opens file 1.
                open(Loader { l.name, l.takes, l.pageCode, 1 });
                ASSERT_TRUE(prompts().messages().empty());
            }
            // Every other family is offered in turn, the characterization curve included.
            for (int k = 0; k < int(std::size(Families)); ++k) {
                if (k == l.takes)
                    continue;
                SCOPED_TRACE(Families[k].file);
                // Foreign bytes under this loader's extension, so only the contents can tell the
                // family apart.
                const QString path = copyAs(bytesOf(corpus(Families[k].file)), QStringLiteral("other"), l);
                expectRefused(l, devicePath, path,
                    QStringLiteral("This file holds %1, not %2.")
                        .arg(QString::fromLatin1(Families[k].holds), QString::fromLatin1(Families[l.takes].holds)));
            }

            // The page's own file loads: no box, and the page shows it.
            FormPage& shownPage = loaderPage(l);
            const QStringList before = shown(shownPage);
            prompts().clearRecords();
            prompts().answerFile(copyAs(own, QStringLiteral("own"), l));
            open(l);
            EXPECT_EQ(prompts().pendingAnswers(), 0);
            EXPECT_TRUE(prompts().messages().empty());
            // File 2 here holds the same bytes as file 1 loaded above, so only slot 0 and 1 loads
            // are required to change what is shown.
            if (l.slot != 2) {
                EXPECT_NE(shown(shownPage), before);
            }
        }
        m_app.reset();
    }
}

TEST_F(ResultKindsTest, EveryLoadRefusesADamagedFileOfItsOwnKindWithItsReason)
{
    // Builds a damage that drops every channel of the given name and writes the rest back out.
    const auto without = [](const char* name) {
        return [name](const QByteArray&, std::vector<PlotChannelData>& channels) {
            std::erase_if(channels, [name](const PlotChannelData& c) { return c.name == QLatin1String(name); });
            return written(channels);
        };
    };
    // Point 0 of the settings (a trends record's span) set to `value`.
    const auto setting = [](double value) {
        return [value](const QByteArray&, std::vector<PlotChannelData>& channels) {
            for (PlotChannelData& c : channels)
                if (c.name == QLatin1String("TestSettings") || c.name == QLatin1String("ButtonSetting"))
                    c.ys[0] = value;
            return written(channels);
        };
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Byte-level damages ignore the channels argument; channel-level damages ignore the bytes.
    const Damage damages[] = {
        { "empty", [](const QByteArray&, std::vector<PlotChannelData>&) { return QByteArray(); }, "It is empty.",
            nullptr },
        { "cut at 5 %", [](const QByteArray& b, std::vector<PlotChannelData>&) { return b.left(b.size() * 5 / 100); },
            Cut, nullptr },
        { "cut at 50 %", [](const QByteArray& b, std::vector<PlotChannelData>&) { return b.left(b.size() / 2); }, Cut,
            nullptr },
        { "cut at 99 %", [](const QByteArray& b, std::vector<PlotChannelData>&) { return b.left(b.size() * 99 / 100); },
            Cut, nullptr },
        { "one byte short", [](const QByteArray& b, std::vector<PlotChannelData>&) { return b.left(b.size() - 1); },
            "It ends too early.", nullptr },
        { "random bytes",
            [](const QByteArray& b, std::vector<PlotChannelData>&) {
                // A xorshift generator with a fixed seed fills the array, so the random bytes are
                // the same on every run and as long as the original.
                QByteArray bytes(b.size(), '\0');
                quint32 state = 2463534242u;
                for (char& c : bytes) {
                    state ^= state << 13;
                    state ^= state >> 17;
                    state ^= state << 5;
                    c = static_cast<char>(state);
                }
                return bytes;
            },
            "It is not a plot data file.", nullptr },
        { "without Position", without("Position"), "It has no channel \"Position\".", nullptr },
        { "without TagName", without("TagName"), "It has no channel \"TagName\".", "" },
        { "without TestSettings", without("TestSettings"), "It has no channel \"TestSettings\".", "" },
        { "without ButtonSetting", without("ButtonSetting"), "", "It has no channel \"ButtonSetting\"." },
        { "a setting not a number", setting(nan), "Its setting 0 is not a number.",
            "Point 0 of its channel \"ButtonSetting\" is not a number." },
        { "an infinite setting", setting(inf), "Its setting 0 is not a number.",
            "Point 0 of its channel \"ButtonSetting\" is not a number." },
        { "a setting of 1e300", setting(1e300), "Its setting 0 (1e+300) is beyond any value a page can hold.",
            "Point 0 of its channel \"ButtonSetting\" (1e+300) is beyond any value a page can hold." },
    };
    for (const char* devicePath : { K90Path, K40Path }) {
        showHub(devicePath);
        for (const Loader& l : Loaders) {
            SCOPED_TRACE(std::string(devicePath) + ", " + l.name);
            select(l.pageCode);
            const Family& family = Families[l.takes];
            const QByteArray own = bytesOf(corpus(family.file));
            if (l.slot == 2) {
                prompts().clearRecords();
                prompts().answerFile(copyAs(own, QStringLiteral("first"), l));
                open(Loader { l.name, l.takes, l.pageCode, 1 });
                ASSERT_TRUE(prompts().messages().empty());
            }
            for (const Damage& d : damages) {
                // Example: "without ButtonSetting" on a step loader picks "" and is skipped, while
                // on the trends loader it picks the trends reason.
                const char* reason = l.takes == TrendsFile && d.trendsReason ? d.trendsReason : d.reason;
                if (*reason == '\0')
                    continue;
                SCOPED_TRACE(d.what);
                // Channels are reloaded for each damage, so earlier edits never carry over into
                // later ones.
                std::vector<PlotChannelData> channels = PlotDataFile::load(corpus(family.file));
                const QString path = copyAs(d.damage(own, channels), QStringLiteral("damaged"), l);
                expectRefused(l, devicePath, path, QString::fromUtf8(reason));
            }
            // Nothing to draw where the page draws, though other channels hold
            // numbers: the shown signals' points no number, or, where the page
            // draws some signals only in its other views, no shown point at all.
            const struct {
                const char* what;
                bool emptied;
            } undrawable[] = { { "shown signals holding no number", false },
                { "shown signals holding no point, the others theirs", true } };
            for (const auto& u : undrawable) {
                // Only step, ramp and HDRL list drawnElsewhere signals, so the emptied case runs
                // just for their loaders.
                if (u.emptied && family.drawnElsewhere.empty())
                    continue;
                SCOPED_TRACE(u.what);
                std::vector<PlotChannelData> channels = PlotDataFile::load(corpus(family.file));
                size_t heldElsewhere = 0;
                // The shown and drawnElsewhere lists share no names, so the count of points held
                // elsewhere is not changed by the edits made to the shown signals.
                for (PlotChannelData& c : channels) {
                    for (const char* name : family.shown) {
                        if (c.name != QLatin1String(name))
                            continue;
                        if (u.emptied) {
                            c.xs.clear();
                            c.ys.clear();
                        } else {
                            std::fill(c.ys.begin(), c.ys.end(), std::numeric_limits<double>::quiet_NaN());
                        }
                    }
                    for (const char* name : family.drawnElsewhere)
                        if (c.name == QLatin1String(name))
                            heldElsewhere += c.ys.size();
                }
                if (u.emptied) {
                    // Without points in the other views, the emptied case would be the same as a
                    // file holding no signals at all.
                    ASSERT_GT(heldElsewhere, 0u) << "the other views' signals hold points";
                }
                expectRefused(l, devicePath, copyAs(written(channels), QStringLiteral("undrawable"), l),
                    QStringLiteral("It holds no point to draw in the signals this page shows."));
            }
        }
        m_app.reset();
    }
}

// A compare page showing two files keeps them both when file 1 or file 2
// is refused; only a cancelled file 1 starts the comparison afresh.
TEST_F(ResultKindsTest, ARefusedCompareFileLeavesBothFilesShownAndACancelledFileOneForgetsThem)
{
    const Loader Compares[] = {
        { "step compare", StepFile, 421, 1 },
        { "partial stroke compare", PstFile, 461, 1 },
        { "ramp compare", RampFile, 411, 1 },
        { "HDRL compare", HdrlFile, 431, 1 },
    };
    for (const char* devicePath : { K90Path, K40Path }) {
        showHub(devicePath);
        for (const Loader& c : Compares) {
            SCOPED_TRACE(std::string(devicePath) + ", " + c.name);
            select(c.pageCode);
            // Taken before any file is loaded, so it is the state a cancelled file 1 must return
            // to.
            const QStringList fresh = held(c);
            const QByteArray own = bytesOf(corpus(Families[c.takes].file));
            prompts().clearRecords();
            prompts().answerFile(copyAs(own, QStringLiteral("first"), c));
            open(c);
            prompts().answerFile(copyAs(own, QStringLiteral("second"), c));
            // File 2 is loaded as a separate copy of the same file, under a different name.
            open(Loader { c.name, c.takes, c.pageCode, 2 });
            ASSERT_EQ(prompts().pendingAnswers(), 0);
            ASSERT_TRUE(prompts().messages().empty());
            const QStringList comparison = held(c);
            // Loading both files must change the held state, or the unchanged checks below would
            // prove nothing.
            ASSERT_NE(comparison, fresh);

            // Step compare is offered a ramp file and every other compare a step file, so the file
            // always comes from another family.
            const int other = c.takes == StepFile ? RampFile : StepFile;
            const QString otherKind
                = QStringLiteral("This file holds %1, not %2.")
                      .arg(QString::fromLatin1(Families[other].holds), QString::fromLatin1(Families[c.takes].holds));
            const QString otherPath = copyAs(bytesOf(corpus(Families[other].file)), QStringLiteral("other"), c);
            // Half the page's own file, refused with the Cut prefix.
            const QString cutPath = copyAs(own.left(own.size() / 2), QStringLiteral("cut"), c);
            // Both slots get both refusals, and the comparison must still hold after each slot.
            for (int slot : { 1, 2 }) {
                SCOPED_TRACE(slot);
                const Loader l { c.name, c.takes, c.pageCode, slot };
                expectRefused(l, devicePath, otherPath, otherKind);
                expectRefused(l, devicePath, cutPath, QString::fromLatin1(Cut));
                EXPECT_EQ(held(c), comparison);
            }

            // Cancel at file 1's dialog: neither file is left.
            prompts().clearRecords();
            // An empty answer cancels the file dialog.
            prompts().answerFile(std::nullopt);
            open(c);
            EXPECT_EQ(prompts().pendingAnswers(), 0);
            EXPECT_TRUE(prompts().messages().empty());
            // (The axes keep the titles the last file gave them.)
            const auto withoutAxes = [](QStringList lines) {
                // Axis lines are dropped before comparing, since the axes keep the titles the last
                // file gave them.
                lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("axis ")); });
                return lines;
            };
            EXPECT_EQ(withoutAxes(held(c)), withoutAxes(fresh));
        }
        m_app.reset();
    }
}

} // namespace
