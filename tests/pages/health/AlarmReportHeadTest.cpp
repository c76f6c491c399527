// The alarm reports are of the connected device as it answers while they
// are made: its tag without the blanks the device pads it with, in the head
// and the PDF name alike, its model's running head. With the tag read lost
// the head says "TAG NOT READ" and the name begins "TAG-NOT-READ_", never
// the blank of a device that has no tag, whose report is named from the
// report's own word on.
#include "AlarmPageTest.h"

#include "SimTestHooks.h"

#include <QAbstractButton>
#include <QFile>

#include <string>

namespace
{

class AlarmReportHeadTest : public AlarmPageTest
{
};

enum class Tag { Given, Lost, Blank };
const struct TagRow {
    const char* name;
    Tag tag;
} TagRows[] = {
    { "the tag given", Tag::Given },
    { "the tag read lost", Tag::Lost },
    { "a device without a tag", Tag::Blank },
};

TEST_F(AlarmReportHeadTest, EachAlarmReportIsHeadedAndNamedByTheConnectedDevice)
{
    const struct {
        const char* name;
        int code;
        const char* className;
        const char* saveTitle;
        const char* piece;
    } reports[] = {
        { "alarm status", StatusCode, "CAlarmStatus", "Save Alarm Status Report As", "_AlarmStatusReport_" },
        { "alarm annunciator", AnnunciatorCode, "CAlarmAnnunciator", "Save Alarm Annunce Report As",
            "_AlarmAnnuncReport_" },
    };
    const struct {
        const char* path;
        const char* tag;
        const char* head;
        const char* otherHead;
    } devices[] = {
        { K90Path, "PV-101", "K90 positioner", "K40 positioner" },
        { K40Path, "PV-102", "K40 positioner", "K90 positioner" },
    };
    for (const auto& device : devices) {
        for (const auto& report : reports) {
            for (const TagRow& row : TagRows) {
                SCOPED_TRACE(std::string(device.path) + ", " + report.name + ", " + row.name);
                const bool tagRead = row.tag != Tag::Lost;
                startOn(device.path);
                // The device pads its tag to its eight characters.
                this->device(device.path)
                    .setTag(row.tag == Tag::Blank ? QByteArray(8, ' ') : QByteArray(device.tag).leftJustified(8, ' '));
                select(report.code);
                clock().advance(1000);
                if (!tagRead)
                    SimTestHooks::faults(this->device(device.path))
                        .inject(SimFault::NoResponse, SimFaults::UntilCleared, 13);
                FormPage& shown = page(report.className);
                const QString pdf = tempPath(QStringLiteral("alarm.pdf"));
                QFile::remove(pdf);
                prompts().clearRecords();
                expectReport(pdf, QString::fromLatin1(report.saveTitle));
                const int print
                    = report.code == StatusCode ? int(CAlarmStatus::PrintButton) : int(CAlarmAnnunciator::PrintButton);
                shown.controlAs<QAbstractButton>(print)->click();
                SimTestHooks::faults(this->device(device.path)).clear();
                EXPECT_EQ(prompts().pendingAnswers(), 0);
                QString proposed;
                for (const ScriptedPrompts::Record& record : prompts().records())
                    if (record.kind == ScriptedPrompts::Kind::File)
                        proposed = record.dialog.initialName;
                const QString tag = row.tag == Tag::Given ? QString::fromLatin1(device.tag)
                    : row.tag == Tag::Lost                ? QStringLiteral("TAG NOT READ")
                                                          : QString();
                const QString piece = QString::fromLatin1(report.piece);
                const QString named = row.tag == Tag::Given ? tag + piece
                    : row.tag == Tag::Lost                  ? QStringLiteral("TAG-NOT-READ") + piece
                                                            : piece.mid(1);
                EXPECT_TRUE(proposed.startsWith(named)) << proposed.toStdString();
                const QString line = reportField(shown, QStringLiteral("DeviceLine"));
                // The head names the tag as the user gave it, not padded.
                EXPECT_TRUE(line.startsWith(
                    QStringLiteral("DEVICE TAG ID: ") + tag + QStringLiteral("           DEVICE VERSION: Rev ")))
                    << line.toStdString();
                const QString text = pdfText(pdf);
                EXPECT_TRUE(text.contains(QString::fromLatin1(device.head))) << text.toStdString();
                EXPECT_FALSE(text.contains(QString::fromLatin1(device.otherHead))) << text.toStdString();
                m_app.reset();
                SimTestHooks::reset();
            }
        }
    }
}

} // namespace
