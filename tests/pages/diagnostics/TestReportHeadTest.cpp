// The report of a test page is of the result it shows: a run of the
// connected device prints under the device's head as read (its tag, version,
// actuator and valve lines); a loaded file prints under the file's own tag
// and model, whichever device is connected, with none of the connected
// device's lines. The running head is the result's model's, the proposed PDF
// name begins with the tag the head names. Each source is a file of its own,
// made from one recorded run by giving it another tag or model.
#include "TestPageResultTest.h"

#include "ReportPictures.h"
#include "ReportTestSupport.h"
#include "SimTestHooks.h"

#include "controls/PlotDataFile.h"
#include "diagnostics/ShownResult.h"
#include "report/ReportDocument.h"

#include <QFile>

#include <string>

namespace
{

const QString PrintQuestion = QStringLiteral("Do you want to print the Report?");

struct Family {
    const char* name;
    int code;
    const char* extension;
    const char* piece; // of the proposed PDF name
};

const Family Families[] = {
    { "ramp", 41, "rmp", "_RampReport_" },
    { "step", 42, "stp", "_StepTestReport_" },
    { "HDRL", 43, "hdr", "_HDRLTestReport_" },
    { "partial stroke", 46, "pst", "_PSTReport_" },
};

// Where a report's result comes from.
enum class Source { OwnRun, OwnRunTagLost, OwnFile, OtherModel, OtherTag, PaddedTag, NoTag, OwnFileTagLost };

class TestReportHeadTest : public TestPageResultTest
{
protected:
    // A copy of `recorded` saved under another tag and model: the same
    // result as another device would have recorded it. `tag` empty: saved
    // without a tag.
    QString fileOf(const QString& recorded, const QString& name, const QString& tag, uint8_t model)
    {
        std::vector<PlotChannelData> channels = PlotDataFile::load(recorded);
        for (PlotChannelData& channel : channels) {
            if (channel.name == QStringLiteral("TagName")) {
                channel.xs.clear();
                channel.ys.clear();
                channel.marked.clear();
                for (int k = 0; k < tag.size(); ++k) {
                    channel.xs.push_back(k);
                    channel.ys.push_back(tag[k].unicode());
                }
            }
            if (channel.name == ResultModelChannel::Name && !channel.ys.empty())
                channel.ys[0] = model;
        }
        std::vector<const PlotChannelData*> pointers;
        for (const PlotChannelData& channel : channels)
            pointers.push_back(&channel);
        const QString path = tempPath(name);
        QFile::remove(path);
        PlotDataFile::save(path, PlotDataFile::Kind::TimePlot, pointers);
        return path;
    }

    struct Printed {
        QString pdfName;
        QString deviceLine;
        QString actuatorLine;
        QString bodyLine;
        QString text;
    };
    Printed print(int pageCode)
    {
        const QString pdf = tempPath(QStringLiteral("head.pdf"));
        QFile::remove(pdf);
        prompts().clearRecords();
        prompts().answerFile(pdf);
        prompts().answerMessage(Prompts::IdNo, PrintQuestion);
        printTestReport(pageCode);
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        Printed printed;
        for (const ScriptedPrompts::Record& record : prompts().records())
            if (record.kind == ScriptedPrompts::Kind::File)
                printed.pdfName = record.dialog.initialName;
        const ReportDocument document = ReportPictures::reportOf(testPage(pageCode));
        const auto field = [&document](const char* key) {
            const ReportPageItem* item = document.find(QString::fromLatin1(key));
            return item ? item->text : QStringLiteral("<none>");
        };
        printed.deviceLine = field("DeviceLine");
        printed.actuatorLine = field("ActInfoLine");
        printed.bodyLine = field("BodInfoLine");
        printed.text = ReportTestSupport::pdfText(pdf).simplified();
        return printed;
    }
};

TEST_F(TestReportHeadTest, EachTestReportIsHeadedAndNamedByTheResultItPrints)
{
    const struct {
        const char* name;
        Source source;
        const char* tag; // the head's and the PDF name's; "" none
        bool otherModel; // the running head is the other model's
        bool deviceLines; // the connected device's version, actuator and valve lines
    } sources[] = {
        { "own run", Source::OwnRun, "<device>", false, true },
        { "own run, the tag read lost", Source::OwnRunTagLost, "", false, true },
        { "own file", Source::OwnFile, "<device>", false, false },
        { "a file of the other model", Source::OtherModel, "<device>", true, false },
        { "a file of another tag", Source::OtherTag, "FV-7", false, false },
        { "a file with its tag padded", Source::PaddedTag, "<device>", false, false },
        { "a file without a tag", Source::NoTag, "NO TAG", false, false },
        { "own file, the tag read lost", Source::OwnFileTagLost, "<device>", false, false },
    };
    const struct {
        const char* path;
        const char* tag;
        uint8_t model;
        const char* head;
        const char* otherHead;
    } devices[] = {
        { K90Path, "PV-101", 5, "K90 positioner", "K40 positioner" },
        { K40Path, "PV-102", 6, "K40 positioner", "K90 positioner" },
    };
    for (const auto& device : devices) {
        for (const Family& family : Families) {
            SCOPED_TRACE(std::string(device.path) + ", " + family.name);
            showOn(device.path, family.code);
            runResult(family.code);
            if (HasFatalFailure())
                return;
            const QString recorded = tempPath(QStringLiteral("recorded.") + QString::fromLatin1(family.extension));
            QFile::remove(recorded);
            saveResult(family.code, recorded);
            ASSERT_TRUE(QFile::exists(recorded));
            const uint8_t otherModel = device.model == 5 ? 6 : 5;
            for (const auto& source : sources) {
                SCOPED_TRACE(source.name);
                SimFaults& faults = SimTestHooks::faults(this->device(device.path));
                faults.clear();
                const QString ext = QString::fromLatin1(family.extension);
                const QString own = QString::fromLatin1(device.tag);
                switch (source.source) {
                case Source::OwnRun:
                    break;
                case Source::OwnRunTagLost:
                    faults.inject(SimFault::NoResponse, SimFaults::UntilCleared, 13);
                    break;
                case Source::OwnFile:
                    loadResult(family.code, fileOf(recorded, "own." + ext, own, device.model));
                    break;
                case Source::OtherModel:
                    loadResult(family.code, fileOf(recorded, "model." + ext, own, otherModel));
                    break;
                case Source::OtherTag:
                    loadResult(family.code, fileOf(recorded, "tag." + ext, QStringLiteral("FV-7"), device.model));
                    break;
                case Source::PaddedTag:
                    loadResult(family.code, fileOf(recorded, "padded." + ext, own + QStringLiteral("  "), device.model));
                    break;
                case Source::NoTag:
                    loadResult(family.code, fileOf(recorded, "none." + ext, QString(), device.model));
                    break;
                case Source::OwnFileTagLost:
                    loadResult(family.code, fileOf(recorded, "lost." + ext, own, device.model));
                    faults.inject(SimFault::NoResponse, SimFaults::UntilCleared, 13);
                    break;
                }
                const QString tag = QString::fromLatin1(source.tag) == QStringLiteral("<device>")
                    ? own
                    : QString::fromLatin1(source.tag);
                const Printed printed = print(family.code);
                faults.clear();
                EXPECT_TRUE(printed.deviceLine.startsWith(QStringLiteral("DEVICE TAG ID: ") + tag
                    + QStringLiteral("           DEVICE VERSION: ")))
                    << printed.deviceLine.toStdString();
                EXPECT_EQ(printed.deviceLine.contains(QStringLiteral("DEVICE VERSION: Rev ")), source.deviceLines)
                    << printed.deviceLine.toStdString();
                EXPECT_EQ(printed.actuatorLine.startsWith(QStringLiteral("ACTUATOR INFO --> Size: ")),
                    source.deviceLines)
                    << printed.actuatorLine.toStdString();
                EXPECT_EQ(printed.bodyLine.startsWith(QStringLiteral("VALVE BODY INFO --> Model: ")),
                    source.deviceLines)
                    << printed.bodyLine.toStdString();
                const char* head = source.otherModel ? device.otherHead : device.head;
                const char* notHead = source.otherModel ? device.head : device.otherHead;
                EXPECT_TRUE(printed.text.contains(QString::fromLatin1(head))) << printed.text.toStdString();
                EXPECT_FALSE(printed.text.contains(QString::fromLatin1(notHead))) << printed.text.toStdString();
                EXPECT_TRUE(printed.pdfName.startsWith(tag + QString::fromLatin1(family.piece)))
                    << printed.pdfName.toStdString();
            }
            m_app.reset();
            SimTestHooks::reset();
        }
    }
}

} // namespace
