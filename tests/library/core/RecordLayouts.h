/*
 * Lists each record type's members in declaration order, each as a Field that can reach the member
 * in any instance, with the member's name, its kind (text or byte) and its starting value. A Field
 * reaches its member through a stored accessor, and offsetIn turns that accessor into a byte
 * offset from the record's start. textField and byteField build one Field from a pointer to
 * member. addTextArray and addByteArray expand an array member into one Field per element. The SW_
 * macros rely on an alias R declared inside each recordFields specialization, and they are
 * undefined at the end so they stay inside this header.
 */
#pragma once

#include "core/Tellbox.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Every record's members as the record tables give them: in declaration order,
// each with its type and its default. A text default of nullopt means the
// member starts null (missing), not as an empty text.
template <typename R> struct Field {
    // The member's name as written, taken from #member, with "[i]" added for each array element.
    std::string name;
    // The text helpers set only this accessor and the byte helpers set only byte, so which one is
    // set tells the member's kind.
    std::function<AutoString*(R&)> text; // set for a text member
    std::function<uint8_t*(R&)> byte; // set for a byte member
    // Only text members use this value; byte fields built here leave it nullopt.
    std::optional<const char*> defaultText;
    // Text fields built here leave this at 0.
    uint8_t defaultByte = 0;

    bool isText() const { return static_cast<bool>(text); }
    // The record must be an instance of R, because the result is the distance in bytes from the
    // record's address to the member's address. For example, a member that starts 24 bytes into
    // the record gives 24.
    std::size_t offsetIn(R& record) const
    {
        const char* at
            = isText() ? reinterpret_cast<const char*>(text(record)) : reinterpret_cast<const char*>(byte(record));
        return static_cast<std::size_t>(at - reinterpret_cast<const char*>(&record));
    }
};

// The lambda keeps the pointer to member by value, so the Field works on any R instance.
template <typename R> Field<R> textField(AutoString R::*member, const char* name, std::optional<const char*> value)
{
    return { name, [member](R& r) { return &(r.*member); }, {}, value, 0 };
}

template <typename R> Field<R> byteField(uint8_t R::*member, const char* name, uint8_t value)
{
    return { name, {}, [member](R& r) { return &(r.*member); }, std::nullopt, value };
}

// Adds N fields in element order, named "m_strTexts[0]", "m_strTexts[1]" and so on, all with the
// same default. Because value is a plain const char*, no array element can start null.
template <typename R, std::size_t N>
void addTextArray(std::vector<Field<R>>& fields, AutoString (R::*member)[N], const char* name, const char* value)
{
    for (std::size_t i = 0; i < N; ++i)
        fields.push_back({ std::string(name) + "[" + std::to_string(i) + "]",
            [member, i](R& r) { return &(r.*member)[i]; }, {}, value, 0 });
}

// Works like addTextArray for byte arrays; N comes from the member's array type.
template <typename R, std::size_t N>
void addByteArray(std::vector<Field<R>>& fields, uint8_t (R::*member)[N], const char* name, uint8_t value)
{
    for (std::size_t i = 0; i < N; ++i)
        fields.push_back({ std::string(name) + "[" + std::to_string(i) + "]", {},
            [member, i](R& r) { return &(r.*member)[i]; }, std::nullopt, value });
}

// Needs an alias named R in scope. #member makes the Field's name the member's own identifier.
#define SW_TEXT(member, value) textField<R>(&R::member, #member, value)
// The only way to mark a text member that starts null rather than empty.
#define SW_NULL_TEXT(member) textField<R>(&R::member, #member, std::nullopt)
#define SW_BYTE(member, value) byteField<R>(&R::member, #member, value)

// Declared but never defined in general. A record type without its own specialization below
// compiles but fails to link.
template <typename R> std::vector<Field<R>> recordFields();

// The model byte comes first, defaulting to 5, followed by ten text members that all start empty.
template <> inline std::vector<Field<CReportHeader>> recordFields()
{
    using R = CReportHeader;
    return { SW_BYTE(m_byModel, 5), SW_TEXT(m_strTag, ""), SW_TEXT(m_strDeviceVersion, ""), SW_TEXT(m_strActSize, ""),
        SW_TEXT(m_strActManufacturer, ""), SW_TEXT(m_strActType, ""), SW_TEXT(m_strSpringType, ""),
        SW_TEXT(m_strBodyModel, ""), SW_TEXT(m_strBodySize, ""), SW_TEXT(m_strFlowDirection, ""),
        SW_TEXT(m_strFailPosition, "") };
}

// Unlike most text members, the tag starts as "TAG" and the spare as a single blank.
template <> inline std::vector<Field<CPSTReport>> recordFields()
{
    using R = CPSTReport;
    return { SW_TEXT(m_strStartPosition, ""), SW_TEXT(m_strStopPosition, ""), SW_TEXT(m_strTimeToTarget, ""),
        SW_TEXT(m_strTestDuration, ""), SW_TEXT(m_strBreakAwayTime, ""), SW_TEXT(m_strBreakAwayPressure, ""),
        SW_TEXT(m_strBreakAwayUnit, ""), SW_TEXT(m_strTimeToTargetResult, ""), SW_TEXT(m_strResult, ""),
        SW_TEXT(m_strTag, "TAG"), SW_TEXT(m_strTestDate, ""), SW_TEXT(m_strSpare, " "), SW_BYTE(m_nPressureUnit, 6), SW_BYTE(m_nResult, 1),
        SW_BYTE(m_bSingleActing, 0), SW_BYTE(m_bPressureSensor, 1) };
}

// Each measured value appears twice, for file 1 then file 2, and some are followed by a Diff
// member; the spare comes first.
template <> inline std::vector<Field<CPSTCompareReport>> recordFields()
{
    using R = CPSTCompareReport;
    return { SW_TEXT(m_strSpare, ""), SW_TEXT(m_strTag1, ""), SW_TEXT(m_strTag2, ""), SW_TEXT(m_strTestDate1, ""),
        SW_TEXT(m_strTestDate2, ""), SW_TEXT(m_strFileName1, ""), SW_TEXT(m_strFileName2, ""),
        SW_TEXT(m_strStartPosition1, ""), SW_TEXT(m_strStartPosition2, ""), SW_TEXT(m_strStopPosition1, ""),
        SW_TEXT(m_strStopPosition2, ""), SW_TEXT(m_strTimeToTarget1, ""), SW_TEXT(m_strTimeToTarget2, ""),
        SW_TEXT(m_strTestDuration1, ""), SW_TEXT(m_strTestDuration2, ""), SW_TEXT(m_strBreakAwayTime1, ""),
        SW_TEXT(m_strBreakAwayTime2, ""), SW_TEXT(m_strBreakAwayTimeDiff, ""), SW_TEXT(m_strTimeToTargetResult1, ""),
        SW_TEXT(m_strTimeToTargetResult2, ""), SW_TEXT(m_strTimeToTargetResultDiff, ""),
        SW_TEXT(m_strBreakAwayPressure1, ""), SW_TEXT(m_strBreakAwayPressure2, ""),
        SW_TEXT(m_strBreakAwayPressureDiff, ""), SW_TEXT(m_strBreakAwayUnit1, ""), SW_TEXT(m_strBreakAwayUnit2, ""),
        SW_TEXT(m_strResult1, ""), SW_TEXT(m_strResult2, ""), SW_BYTE(m_bSingleActing1, 0),
        SW_BYTE(m_bPressureSensor1, 1), SW_BYTE(m_bSingleActing2, 0), SW_BYTE(m_bPressureSensor2, 1) };
}

// The pressure axis title is the one member here that starts null instead of empty.
template <> inline std::vector<Field<CStepTestReport>> recordFields()
{
    using R = CStepTestReport;
    return { SW_TEXT(m_strStartPosition, ""), SW_TEXT(m_strStopPosition, ""), SW_TEXT(m_strHoldTime, ""),
        SW_NULL_TEXT(m_strPressureAxisTitle), SW_TEXT(m_strTag, "TAG"), SW_TEXT(m_strTestDate, ""), SW_TEXT(m_strSpare, " "),
        SW_BYTE(m_nPressureUnit, 6), SW_BYTE(m_bSingleActing, 0), SW_BYTE(m_bPressureSensor, 0),
        SW_BYTE(m_bPressureData, 0) };
}

// Both hold times start null; every other text in this record starts empty.
template <> inline std::vector<Field<CStepTestCompareReport>> recordFields()
{
    using R = CStepTestCompareReport;
    return { SW_TEXT(m_strSpare, ""), SW_TEXT(m_strTag1, ""), SW_TEXT(m_strTag2, ""), SW_TEXT(m_strTestDate1, ""),
        SW_TEXT(m_strTestDate2, ""), SW_TEXT(m_strFile1, ""), SW_TEXT(m_strFile2, ""), SW_TEXT(m_strStartPosition1, ""),
        SW_TEXT(m_strStartPosition2, ""), SW_TEXT(m_strStopPosition1, ""), SW_TEXT(m_strStopPosition2, ""),
        SW_NULL_TEXT(m_strHoldTime1), SW_NULL_TEXT(m_strHoldTime2), SW_TEXT(m_strPressureUnit1, ""),
        SW_TEXT(m_strPressureUnit2, ""), SW_BYTE(m_bSingleActing1, 0), SW_BYTE(m_bPressureSensor1, 0),
        SW_BYTE(m_bSingleActing2, 0), SW_BYTE(m_bPressureSensor2, 0), SW_BYTE(m_bSpareFlag5, 0),
        SW_BYTE(m_bSpareFlag6, 0) };
}

// Byte members are mixed in among the texts. The list follows declaration order, so a new member
// must go in at its own place, not at the end.
template <> inline std::vector<Field<CRampReport>> recordFields()
{
    using R = CRampReport;
    return { SW_TEXT(m_strTag, ""), SW_TEXT(m_strTestDate, ""), SW_TEXT(m_strStartPosition, ""), SW_TEXT(m_strStopPosition, ""),
        SW_TEXT(m_strHoldTime, ""), SW_TEXT(m_strTestDuration, ""), SW_TEXT(m_strSpare, ""),
        SW_TEXT(m_strSpringRate, ""), SW_TEXT(m_strSpringInitial, ""), SW_TEXT(m_strSpringFinal, ""),
        SW_TEXT(m_strStrokeLength, ""), SW_TEXT(m_strActuatorSize, ""), SW_TEXT(m_strActuatorSizeUnit, ""),
        SW_TEXT(m_strStrokeLengthUnit, ""), SW_BYTE(m_nPressureUnit, 6), SW_BYTE(m_nLengthUnit, 47),
        SW_TEXT(m_strSpringRateUnit, ""), SW_TEXT(m_strSpringPressureUnit, ""), SW_BYTE(m_bBiDirectional, 1),
        SW_BYTE(m_bSingleActing, 0), SW_BYTE(m_bPressureSensor, 1), SW_BYTE(m_bPressureData, 0) };
}

// The unit bytes here default to 0, while the single ramp record starts its pressure and length
// units at 6 and 47.
template <> inline std::vector<Field<CRampCompareReport>> recordFields()
{
    using R = CRampCompareReport;
    return { SW_TEXT(m_strSpare, ""), SW_TEXT(m_strTag1, ""), SW_TEXT(m_strTag2, ""), SW_TEXT(m_strTestDate1, ""),
        SW_TEXT(m_strTestDate2, ""), SW_TEXT(m_strFileName1, ""), SW_TEXT(m_strFileName2, ""),
        SW_TEXT(m_strStartPosition1, ""), SW_TEXT(m_strStartPosition2, ""), SW_TEXT(m_strStopPosition1, ""),
        SW_TEXT(m_strStopPosition2, ""), SW_TEXT(m_strHoldTime1, ""), SW_TEXT(m_strHoldTime2, ""),
        SW_TEXT(m_strTestDuration1, ""), SW_TEXT(m_strTestDuration2, ""), SW_TEXT(m_strActuatorSize1, ""),
        SW_TEXT(m_strActuatorSize2, ""), SW_TEXT(m_strActuatorSizeUnit, ""), SW_TEXT(m_strStrokeLength1, ""),
        SW_TEXT(m_strStrokeLength2, ""), SW_TEXT(m_strStrokeLengthUnit, ""), SW_TEXT(m_strSpringRate1, ""),
        SW_TEXT(m_strSpringRate2, ""), SW_TEXT(m_strSpringRateUnit, ""), SW_TEXT(m_strSpringInitial1, ""),
        SW_TEXT(m_strSpringInitial2, ""), SW_TEXT(m_strSpringPressureUnit, ""), SW_TEXT(m_strSpringFinal1, ""),
        SW_TEXT(m_strSpringFinal2, ""), SW_BYTE(m_bSingleActing1, 0), SW_BYTE(m_bSingleActing2, 0),
        SW_BYTE(m_bBiDirectional1, 1), SW_BYTE(m_bBiDirectional2, 1), SW_BYTE(m_bPressureSensor1, 1),
        SW_BYTE(m_bPressureSensor2, 1), SW_BYTE(m_bShowPressure1, 1), SW_BYTE(m_bShowPressure2, 1),
        SW_BYTE(m_nPressureUnit, 0), SW_BYTE(m_nLengthUnit, 0), SW_TEXT(m_strActuatorSizeUnit2, ""),
        SW_TEXT(m_strStrokeLengthUnit2, ""), SW_TEXT(m_strSpringRateUnit2, ""), SW_TEXT(m_strSpringPressureUnit2, ""),
        SW_BYTE(m_nPressureUnit2, 0), SW_BYTE(m_nLengthUnit2, 0) };
}

// The settling time is the only member that starts non-empty, as "3".
template <> inline std::vector<Field<CHDRLReport>> recordFields()
{
    using R = CHDRLReport;
    return { SW_TEXT(m_strTag, ""), SW_TEXT(m_strTestDate, ""), SW_TEXT(m_strSpare, ""), SW_TEXT(m_strPosSettlingTime, "3"),
        SW_TEXT(m_strRepeatAverage, ""), SW_TEXT(m_strRepeatMaximum, ""), SW_TEXT(m_strHysDeadAverage, ""),
        SW_TEXT(m_strHysDeadMaximum, ""), SW_TEXT(m_strLinearError, "") };
}

// Follows the same pairing as the other compare records: value 1, value 2, then a Diff where there
// is one.
template <> inline std::vector<Field<CHDRLCompareReport>> recordFields()
{
    using R = CHDRLCompareReport;
    return { SW_TEXT(m_strSpare, ""), SW_TEXT(m_strTag1, ""), SW_TEXT(m_strTag2, ""), SW_TEXT(m_strTestDate1, ""),
        SW_TEXT(m_strTestDate2, ""), SW_TEXT(m_strFileName1, ""), SW_TEXT(m_strFileName2, ""),
        SW_TEXT(m_strPosSettlingTime1, ""), SW_TEXT(m_strPosSettlingTime2, ""), SW_TEXT(m_strRepeatAverage1, ""),
        SW_TEXT(m_strRepeatAverage2, ""), SW_TEXT(m_strRepeatAverageDiff, ""), SW_TEXT(m_strRepeatMaximum1, ""),
        SW_TEXT(m_strRepeatMaximum2, ""), SW_TEXT(m_strRepeatMaximumDiff, ""), SW_TEXT(m_strHysDeadAverage1, ""),
        SW_TEXT(m_strHysDeadAverage2, ""), SW_TEXT(m_strHysDeadAverageDiff, ""), SW_TEXT(m_strHysDeadMaximum1, ""),
        SW_TEXT(m_strHysDeadMaximum2, ""), SW_TEXT(m_strHysDeadMaximumDiff, ""), SW_TEXT(m_strLinearError1, ""),
        SW_TEXT(m_strLinearError2, ""), SW_TEXT(m_strLinearErrorDiff, "") };
}

// Each supply label is followed directly by its byte flag, matching the record's declaration
// order.
template <> inline std::vector<Field<CActuatorCalibReport>> recordFields()
{
    using R = CActuatorCalibReport;
    return { SW_TEXT(m_strLastCalDate, ""), SW_TEXT(m_strNewCalBy, ""), SW_TEXT(m_strPressure, ""),
        SW_TEXT(m_strPressureUnit, ""), SW_TEXT(m_strCalActSize, ""), SW_TEXT(m_strState, ""),
        SW_TEXT(m_strFricValue, ""), SW_TEXT(m_strILO, ""), SW_TEXT(m_strLoADVal, ""), SW_TEXT(m_strHiADVal, ""),
        SW_TEXT(m_strADRange, ""), SW_TEXT(m_strPort1Lo, ""), SW_TEXT(m_strPort1Hi, ""), SW_TEXT(m_strPort1Range, ""),
        SW_TEXT(m_strPort2Lo, ""), SW_TEXT(m_strPort2Hi, ""), SW_TEXT(m_strPort2Range, ""), SW_TEXT(m_strSuppLoLbl, ""),
        SW_BYTE(m_bSuppLo, 0), SW_TEXT(m_strSuppP1Lbl, ""), SW_BYTE(m_bSuppP1, 0), SW_TEXT(m_strSuppP2Lbl, ""),
        SW_BYTE(m_bSuppP2, 0), SW_BYTE(m_b0PosOut, 0), SW_BYTE(m_b100PosOut, 0), SW_BYTE(m_bFdbkSmall, 0),
        SW_BYTE(m_bILOTO, 0), SW_BYTE(m_bNoMoTO, 0), SW_BYTE(m_bNoSetTimeOut, 0), SW_TEXT(m_strAttempt, "") };
}

// The same layout as the actuator calibration without the pressure, port and supply members.
template <> inline std::vector<Field<CStrokeCalibReport>> recordFields()
{
    using R = CStrokeCalibReport;
    return { SW_TEXT(m_strLastCalDate, ""), SW_TEXT(m_strNewCalBy, ""), SW_TEXT(m_strState, ""), SW_TEXT(m_strILO, ""),
        SW_TEXT(m_strLoADVal, ""), SW_TEXT(m_strHiADVal, ""), SW_TEXT(m_strADRange, ""), SW_BYTE(m_b0PosOut, 0),
        SW_BYTE(m_b100PosOut, 0), SW_BYTE(m_bFdbkSmall, 0), SW_BYTE(m_bILOTO, 0), SW_BYTE(m_bNoMoTO, 0),
        SW_BYTE(m_bNoSetTimeOut, 0), SW_TEXT(m_strAttempt, "") };
}

// Three state texts, then four A/D texts, then three byte flags.
template <> inline std::vector<Field<CAICalibReport>> recordFields()
{
    using R = CAICalibReport;
    return { SW_TEXT(m_strLastCalDate, ""), SW_TEXT(m_strNewCalBy, ""), SW_TEXT(m_strState, ""),
        SW_TEXT(m_strAD4mA, ""), SW_TEXT(m_strAD0, ""), SW_TEXT(m_strAD100, ""), SW_TEXT(m_strADRange, ""),
        SW_BYTE(m_b0SignalOut, 0), SW_BYTE(m_b100SignalOut, 0), SW_BYTE(m_bCommSmall, 0) };
}

// Has text members only, six in all.
template <> inline std::vector<Field<CAOCalibReport>> recordFields()
{
    using R = CAOCalibReport;
    return { SW_TEXT(m_strLastCalDate, ""), SW_TEXT(m_strNewCalBy, ""), SW_TEXT(m_strState, ""),
        SW_TEXT(m_strDA4mA, ""), SW_TEXT(m_strDA20mA, ""), SW_TEXT(m_strDARange, "") };
}

// These members have no m_ prefix, and names are recorded exactly as written.
template <> inline std::vector<Field<CTrendsReport>> recordFields()
{
    using R = CTrendsReport;
    return { SW_TEXT(Tag, ""), SW_TEXT(PressureUnitText, ""), SW_TEXT(TemperatureUnitText, ""),
        SW_BYTE(PressureUnitCode, 6), SW_BYTE(TemperatureUnitCode, 32) };
}

// All error code elements come before all description elements, because each call appends one
// whole array.
template <> inline std::vector<Field<CAlarmStatusReport>> recordFields()
{
    using R = CAlarmStatusReport;
    std::vector<Field<R>> fields;
    addTextArray(fields, &R::m_strErrorCode, "m_strErrorCode", "");
    addTextArray(fields, &R::m_strDescription, "m_strDescription", "");
    return fields;
}

// Every flag comes before every text, in the order the two calls run.
template <> inline std::vector<Field<CAlarmAnnunciatorReport>> recordFields()
{
    using R = CAlarmAnnunciatorReport;
    std::vector<Field<R>> fields;
    addByteArray(fields, &R::m_bFlags, "m_bFlags", 0);
    addTextArray(fields, &R::m_strTexts, "m_strTexts", "");
    return fields;
}

// Texts first, then five bytes; the pressure and temperature unit codes start at 6 and 32.
template <> inline std::vector<Field<CDataLoggerReport>> recordFields()
{
    using R = CDataLoggerReport;
    return { SW_TEXT(m_strTag, ""), SW_TEXT(m_strTestDate, ""), SW_TEXT(m_strInterval, ""), SW_TEXT(m_strDuration, ""),
        SW_TEXT(m_strDurationUnit, ""), SW_BYTE(m_bSingleActing, 0), SW_BYTE(m_bPressureSensor, 0),
        SW_BYTE(m_nPressureUnit, 6), SW_BYTE(m_nTemperatureUnit, 32), SW_BYTE(m_nDeviceCode, 0) };
}

// The tag is this record's only listed member.
template <> inline std::vector<Field<CStrokeCharacterizationReport>> recordFields()
{
    using R = CStrokeCharacterizationReport;
    return { SW_TEXT(m_strTag, "") };
}

#undef SW_TEXT
#undef SW_NULL_TEXT
#undef SW_BYTE
