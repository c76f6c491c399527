#pragma once

#include <QString>

#include <cstdint>

struct DeviceData;
class CommandDispatch;
class CReportHeader;

// Refreshes the report header from the device: reads 13, 230, 234 and 246
// and turns their catalogue code bytes into the texts printed at the head of
// every report. A read the device did not answer leaves its fields empty,
// never at another read's values; the tag is then "TAG NOT READ", which a
// device with a blank tag never prints. The device version is the device's own revisions, asked of it
// after the tag by its identity command (0), raw (not decoded or counted, logged
// as every request is); empty when no whole reply came.
void FillReportHeader(CReportHeader& header, DeviceData& data, CommandDispatch& dispatch);

// The head of a loaded result's report: the file's tag, and none of the
// connected device's version, actuator and valve body texts, which the file
// does not hold (the actuator and valve body lines are left out).
void ShowLoadedResultHeader(CReportHeader& header, const QString& fileTag);

// The device version as the report header prints it: "Rev 1, Software 3,
// Hardware 1" for the device's command set, software and hardware revisions.
QString DeviceVersionText(uint8_t device, uint8_t software, uint8_t hardware);

// The catalogue tables: code 99 gives "Other", a listed code its text, any
// other code the text of code 0.
namespace ReportCatalogue
{
QString ActuatorMaker(uint8_t code);
QString ActuatorKind(uint8_t code);
QString ActuatorModelSize(uint8_t code);
QString SpringType(uint8_t code);
QString ValveType(uint8_t code);
QString ValveSize(uint8_t code);
QString FlowDirection(uint8_t code); // 1 "Flow Under", else "Flow Over"
QString FailPosition(uint8_t code); // 2 "Open", else "Closed"
} // namespace ReportCatalogue
