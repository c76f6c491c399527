/*
 * Tests the actuator calibration start page against simulated K90 and K40 positioners: what it
 * reads when shown, how it maps the device's actuator record and pressure unit onto its combos and
 * area field, what Apply writes, what Retrieve reads back, and where Next leads. The fixture
 * drives the page as a user would, through combo activations, typing and button clicks. Each test
 * checks the device's request record through the base helpers `sent` and `hexOf`, along with log
 * lines, prompts and other pages. Most tests walk a table of cases and reset the application at
 * the end of each one, and often the simulator hooks too, so every case starts again from
 * start-up. Unit changes are checked against worked full-scale numbers, held in hundredths of the
 * unit.
 */
#include "ActuatorCalibrationPageTest.h"
#include "PageTexts.h"
#include "RefusedNumberTip.h"

#include "ReportHeaderFill.h"
#include "SimTestHooks.h"
#include "calibration/CCalib_Actuator.h"
#include "calibration/CCalibrationActuatorIntro.h"
#include "calibration/CPressureDisablePage.h"
#include "health/CActuatorHealth.h"
#include "health/CAdvDashboard.h"
#include "ui/Pictures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <array>

namespace
{
using Intro = CCalibrationActuatorIntro;

// The helpers are public so that the lambdas in the case tables, which take an
// `ActuatorIntroTest&`, can call them; `device` is pulled up from the frame base for the same
// reason.
class ActuatorIntroTest : public ActuatorCalibrationPageTest
{
public: // for the case tables' steps
    using AppFrameTest::device;
    Intro& intro() { return page<Intro>(); }
    QComboBox* combo(int id) { return intro().combo(id); }
    // The area as the edit shows it, which is text and not a number. A device area of 100 tenths
    // reads "10", not "10.0".
    QString area() { return intro().windowText(Intro::AreaEdit); }
    // Typable needs both conditions: a listed model leaves the edit fixed, while "Other" enables
    // it and makes it writable.
    bool areaTypable()
    {
        auto* edit = intro().controlAs<QLineEdit>(Intro::AreaEdit);
        return edit->isEnabled() && !edit->isReadOnly();
    }
    bool nextEnabled() { return intro().control(Intro::NextButton)->isEnabled(); }
    // The items of a combo in order, so whole lists can be compared, as with the four pressure
    // units.
    QStringList items(int id)
    {
        QStringList out;
        for (int k = 0; k < combo(id)->count(); ++k)
            out << combo(id)->itemText(k);
        return out;
    }
    // The device's actuator, as another tool would have written it.
    void deviceActuator(uint8_t maker, uint8_t kind, uint8_t model, uint8_t spring, uint16_t area)
    {
        // The same six-byte layout as the page's 231 write: maker, kind, model, spring, then the
        // area in tenths, high byte first. An area of 456 goes out as 0x01, 0xC8 and is shown as
        // "45.6".
        const char bytes[6]
            = { char(maker), char(kind), char(model), char(spring), char(area >> 8), char(area & 0xFF) };
        // Sent straight to the simulated device as a 231 write, so the device holds this actuator
        // without the page being involved. The page learns of it only when its 230 read runs at
        // the next showing.
        device().respond(231, QByteArray(bytes, 6));
    }
    void deviceUnits(uint8_t pressureUnit)
    {
        // The first two bytes stay the same in every test that uses this; only the third, the
        // pressure unit, changes.
        const char bytes[3] = { 0x39, 0x20, char(pressureUnit) };
        // Written by a 221 sent straight to the device, so the page only sees it at its next 220
        // read.
        device().respond(221, QByteArray(bytes, 3));
    }
    // Start-up, past the start-up reads, with the page shown and an empty record.
    void showPage()
    {
        // The 2000 ms let the start-up reads finish before the page is selected.
        startK90();
        clock().advance(2000);
        select(ActuatorIntroCode);
        // The 1000 ms carry the page past its first strip read, a 202 due 1000 ms after
        // activation. The record cleared next then holds only what the test does.
        clock().advance(1000);
        device().clearRequests();
    }
    // What the user does: picks an item of a combo.
    void pick(int comboId, int index)
    {
        // `setCurrentIndex` does not emit `activated`, which Qt emits only for user interaction.
        // It is emitted by hand so the page's handler runs as it would for a real pick.
        combo(comboId)->setCurrentIndex(index);
        emit combo(comboId)->activated(index);
    }
    // Sets the whole text in one step. The area test types key by key where edit-time checking
    // matters.
    void typeArea(const char* text) { intro().setWindowText(Intro::AreaEdit, QString::fromLatin1(text)); }
    int makerItem(const QString& maker) { return combo(Intro::ManufacturerCombo)->findText(maker); }
    // "Other" is the last manufacturer item: the table test counts eight items, seven makers and
    // "Other".
    void pickOther() { pick(Intro::ManufacturerCombo, combo(Intro::ManufacturerCombo)->count() - 1); }
    bool areaMarked()
    {
        // The mark shows picture 138 or 139; the EXPECT fails on any other picture. True, meaning
        // refused, is 138, which is what the page shows for an invalid area.
        const QImage shown = intro().controlAs<QLabel>(Intro::AreaMark)->pixmap().toImage();
        EXPECT_TRUE(shown == Pictures::load(138).toImage() || shown == Pictures::load(139).toImage());
        return shown == Pictures::load(138).toImage();
    }
};
}

// Showing the page sends exactly three reads: actuator 230, units 220 and the sensor flag in byte
// 0x82. Nothing more goes out until the first strip read.
TEST_F(ActuatorIntroTest, ActivationReadsTheActuatorTheUnitsAndTheSensorFlagThenNothingUntilTheStripRead)
{
    startK90();
    clock().advance(2000);
    device().clearRequests();
    select(ActuatorIntroCode);
    EXPECT_EQ(joined(sent()), "230, 220, 200 byte 0x82");
    // In `hex` form: count 5, command 0xC8 (200), byte count 3, then the byte, word and long
    // slots. `describe` names a byte read because the byte slot 0x82 is not 238.
    EXPECT_EQ(hexOf(200), std::vector<std::string>({ "05 C8 03 82 F6 FE" }));
    EXPECT_TRUE(nextEnabled());
    // Checks the boundary: at 999 ms nothing has gone out, and at 1000 ms the 202 goes out.
    clock().advance(999);
    EXPECT_EQ(joined(sent()), "230, 220, 200 byte 0x82");
    clock().advance(1);
    EXPECT_EQ(joined(sent()), "230, 220, 200 byte 0x82, 202");
    device().clearRequests();
    // Over the next 20 s the record holds a single 202 and none of the three showing reads: they
    // are not repeated while the page stays shown.
    clock().advance(20000);
    EXPECT_EQ(joined(sent()), "202");
}

TEST_F(ActuatorIntroTest, PageShowsTheDevicesActuatorFromTheTable)
{
    startK90();
    struct Case {
        uint8_t maker;
        uint8_t model;
        uint16_t area;
        const char* makerText;
        QString modelText;
        const char* areaText;
        bool other;
    };
    // For listed makers the combo index equals the maker code, which is checked below. The area is
    // shown in tenths: 13854 gives "1385.4" and 65535 gives "6553.5". Maker codes 9 and 99 are not
    // among the seven makers, so they show "Other": the area becomes typable and the model combo
    // is disabled.
    const Case cases[] = {
        { 4, 66, 456, "Tevo", ReportCatalogue::ActuatorModelSize(66), "45.6", false },
        { 0, 12, 13854, "Drelvik (Piston)", ReportCatalogue::ActuatorModelSize(12), "1385.4", false },
        // A code the table does not hold selects the maker's last model; the device's area stays.
        { 1, 200, 238, "Ostelm", ReportCatalogue::ActuatorModelSize(53), "23.8", false },
        { 9, 10, 100, "Other", QStringLiteral("Other"), "10", true },
        { 99, 255, 65535, "Other", QStringLiteral("Other"), "6553.5", true },
    };
    for (const Case& c : cases) {
        deviceActuator(c.maker, 0, c.model, 1, c.area);
        // Going to Calibration and back reactivates the page, so it reads 230 again and shows the
        // actuator just written.
        select(CalibrationCode);
        select(ActuatorIntroCode);
        EXPECT_EQ(combo(Intro::ManufacturerCombo)->currentText(), QString::fromLatin1(c.makerText)) << int(c.maker);
        if (!c.other) {
            EXPECT_EQ(combo(Intro::ManufacturerCombo)->currentIndex(), c.maker);
        }
        EXPECT_EQ(combo(Intro::ModelCombo)->currentText(), c.modelText) << int(c.maker);
        EXPECT_EQ(area(), QString::fromLatin1(c.areaText)) << int(c.maker);
        EXPECT_EQ(areaTypable(), c.other) << int(c.maker);
        EXPECT_EQ(combo(Intro::ModelCombo)->isEnabled(), !c.other) << int(c.maker);
    }
    EXPECT_EQ(combo(Intro::ManufacturerCombo)->count(), 8) << "seven makers and \"Other\"";
    // Items 0 to 3 are psi, bar, kg/cm² and kPa. The indices picked throughout the file follow
    // this order.
    EXPECT_EQ(items(Intro::PressureUnitCombo),
        QStringList({ "lbs/in\u00b2 (psi)", "100 kPa (bar)", "kg/cm\u00b2", "kiloPascals (kPa)" }));
}

TEST_F(ActuatorIntroTest, PressureUnitOfTheDeviceSelectsItsItemAndPercentNone)
{
    startK90();
    // Device unit codes and the items they select: 6 psi to 0, 7 bar to 1, 10 kg/cm² to 2, 12 kPa
    // to 3. Code 57 selects no item (-1), and code 33 selects item 0.
    const std::pair<uint8_t, int> cases[] = { { 6, 0 }, { 7, 1 }, { 10, 2 }, { 12, 3 }, { 57, -1 }, { 33, 0 } };
    for (const auto& [unit, item] : cases) {
        deviceUnits(unit);
        select(CalibrationCode);
        select(ActuatorIntroCode);
        EXPECT_EQ(combo(Intro::PressureUnitCombo)->currentIndex(), item) << int(unit);
        // `currentUnit` keeps the device's code even when no item matches, as the 57 case shows.
        EXPECT_EQ(intro().currentUnit(), unit);
    }
}

TEST_F(ActuatorIntroTest, ChoosingAManufacturerOrAModelShowsTheTableArea)
{
    showPage();
    // Quirrel has eleven models. Picking it selects the first model, "16", and shows that model's
    // table area, 16, fixed and not typable.
    pick(Intro::ManufacturerCombo, makerItem(QStringLiteral("Quirrel")));
    EXPECT_EQ(items(Intro::ModelCombo).first(), QStringLiteral("16"));
    EXPECT_EQ(items(Intro::ModelCombo).size(), 11);
    EXPECT_EQ(combo(Intro::ModelCombo)->currentIndex(), 0);
    EXPECT_EQ(area(), QStringLiteral("16"));
    EXPECT_FALSE(areaTypable());
    EXPECT_TRUE(combo(Intro::ModelCombo)->isEnabled());
    // The third model has the table area 23. The area follows each model pick at once, with
    // nothing sent.
    pick(Intro::ModelCombo, 2);
    EXPECT_EQ(area(), QStringLiteral("23"));
    EXPECT_TRUE(nextEnabled()) << "a manufacturer or model leaves Next as it is";

    // After "Other" the area reads 23.8 rather than the listed 23, and it becomes typable.
    pick(Intro::ManufacturerCombo, combo(Intro::ManufacturerCombo)->count() - 1);
    EXPECT_EQ(items(Intro::ModelCombo), QStringList({ "Other" }));
    EXPECT_EQ(area(), QStringLiteral("23.8"));
    EXPECT_TRUE(areaTypable());
    EXPECT_FALSE(combo(Intro::ModelCombo)->isEnabled());

    // Picking a unit disables Next until Apply has run. Manufacturer and model picks do not
    // disable it.
    pick(Intro::PressureUnitCombo, 2);
    EXPECT_FALSE(nextEnabled()) << "a unit choice waits for Apply";
    EXPECT_EQ(joined(sent()), "") << "choices send nothing";
}

TEST_F(ActuatorIntroTest, ApplyWritesTheActuatorOnlyWhenItChanged)
{
    struct Case {
        const char* what;
        std::function<void(ActuatorIntroTest&)> choose;
        std::vector<std::string> writes; // 231 requests
    };
    // Worked bytes after E7 06: maker 99 (0x63) and model 255 (0xFF) for "Other", kind 0, spring
    // 1, then the area in tenths. 12.3 is 123 (00 7B) and 6553.5 is 65535 (FF FF), the top of the
    // word. Maker 5 brings its first model: 05 00 0D 01 00 FA, that is model 13 and 25.0 in². With
    // nothing chosen, no 231 is written.
    const Case cases[] = {
        { "Other with 6553.5 in\u00b2, the word's end",
            [](ActuatorIntroTest& t) {
                t.pick(Intro::ManufacturerCombo, t.combo(Intro::ManufacturerCombo)->count() - 1);
                t.typeArea("6553.5");
            },
            { "08 E7 06 63 00 FF 01 FF FF" } },
        { "Other with 12.3 in\u00b2",
            [](ActuatorIntroTest& t) {
                t.pick(Intro::ManufacturerCombo, t.combo(Intro::ManufacturerCombo)->count() - 1);
                t.typeArea("12.3");
            },
            { "08 E7 06 63 00 FF 01 00 7B" } },
        { "a listed model", [](ActuatorIntroTest& t) { t.pick(Intro::ManufacturerCombo, 5); },
            { "08 E7 06 05 00 0D 01 00 FA" } },
        { "as the device holds it", [](ActuatorIntroTest&) {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showPage();
        c.choose(*this);
        click(intro(), Intro::ApplyButton);
        EXPECT_EQ(hexOf(231), c.writes);
        EXPECT_TRUE(nextEnabled());
        // `PressureUnitChanged` is set to 1 on every Apply, even when nothing is written.
        EXPECT_EQ(data().PressureUnitChanged, 1);
        // Drops the application so the next case's `showPage` starts it again from start-up.
        m_app.reset();
    }
}

TEST_F(ActuatorIntroTest, ActuatorAppliedIsTheDevicesActuatorFromThenOn)
{
    showPage();
    // The rest of the test relies on the default simulated device holding a Tevo actuator.
    ASSERT_EQ(combo(Intro::ManufacturerCombo)->currentText(), QStringLiteral("Tevo"));
    const QString deviceModel = combo(Intro::ModelCombo)->currentText();
    const int deviceMaker = combo(Intro::ManufacturerCombo)->currentIndex();
    const int deviceModelItem = combo(Intro::ModelCombo)->currentIndex();
    const QString deviceArea = area();
    struct Step {
        const char* what;
        std::function<void(ActuatorIntroTest&)> choose;
        std::vector<std::string> writes;
    };
    // Each Apply is compared with the actuator last applied, not the one first read. Repeating
    // 12.3 sends nothing; 20 sends 200 (00 C8); going back to the first actuator sends it again,
    // because the device now holds "Other". Its area of 100.0 goes out as 03 E8.
    const Step steps[] = {
        { "Other with 12.3 in\u00b2",
            [](ActuatorIntroTest& t) {
                t.pickOther();
                t.typeArea("12.3");
            },
            { "08 E7 06 63 00 FF 01 00 7B" } },
        { "the same again", [](ActuatorIntroTest&) {}, {} },
        { "Other with 20 in\u00b2", [](ActuatorIntroTest& t) { t.typeArea("20"); }, { "08 E7 06 63 00 FF 01 00 C8" } },
        { "back to the actuator the device had at first",
            [&](ActuatorIntroTest& t) {
                t.pick(Intro::ManufacturerCombo, deviceMaker);
                t.pick(Intro::ModelCombo, deviceModelItem);
                t.typeArea(deviceArea.toLatin1().constData());
            },
            { "08 E7 06 04 00 41 01 03 E8" } },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        device().clearRequests();
        step.choose(*this);
        click(intro(), Intro::ApplyButton);
        EXPECT_EQ(hexOf(231), step.writes);
    }
    // Retrieve reads the device again and shows the first actuator, proving the last write reached
    // it.
    click(intro(), Intro::RetrieveButton);
    EXPECT_EQ(combo(Intro::ModelCombo)->currentText(), deviceModel);
    EXPECT_EQ(area(), deviceArea);

    // A write the device did not answer leaves the last known actuator as it was.
    pickOther();
    typeArea("30");
    // One 231 goes unanswered. The queued prompt is answered OK, and the page keeps "Other" with
    // 30 chosen.
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 231);
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("The device did not answer the Apply of the actuator, so it may not have taken it. It holds the "
                       "actuator it had: the page keeps the one chosen, and Apply sends it again."));
    click(intro(), Intro::ApplyButton);
    // Cleared after the failed Apply, so the record holds only the second attempt. That attempt
    // counts as a change because the last known actuator is still the first one; 30 goes out as
    // 300, 01 2C.
    device().clearRequests();
    click(intro(), Intro::ApplyButton);
    EXPECT_EQ(hexOf(231), std::vector<std::string>({ "08 E7 06 63 00 FF 01 01 2C" }));
}

TEST_F(ActuatorIntroTest, AreaThatIsNoNumberNotAboveZeroOrBeyondTheDeviceWordIsMarkedAndNotWritten)
{
    struct Case {
        const char* typed;
        bool valid;
        const char* written; // the 231 request when valid
    };
    // Refused: text that is not a plain decimal number, comma decimals, nan, values too large to
    // be finite, negatives, zero and empty. 0.04 rounds to zero tenths; 99999 and 6553.6 pass
    // 65535 tenths. Accepted, in tenths: 0.1 is 1, 2.5 is 25 (0x19), 5.5 is 55 (0x37).
    const Case cases[] = {
        { "abc", false, nullptr },
        { "12abc", false, nullptr },
        { "0x20", false, nullptr },
        { "1,5", false, nullptr },
        { "nan", false, nullptr },
        { "1e300", false, nullptr },
        { "-5", false, nullptr },
        { "0", false, nullptr },
        { "", false, nullptr },
        { "0.04", false, nullptr }, // a tenth rounded down to nothing
        { "99999", false, nullptr },
        { "6553.6", false, nullptr },
        { "-1", false, nullptr },
        // The device keeps tenths of a square inch: what would be rounded into
        // the range, or to another tenth, is refused as typed.
        { "0.05", false, nullptr },
        { "6553.54", false, nullptr },
        { "12.34", false, nullptr },
        { "0.1", true, "08 E7 06 63 00 FF 01 00 01" },
        { "2.5", true, "08 E7 06 63 00 FF 01 00 19" },
        { "5.5", true, "08 E7 06 63 00 FF 01 00 37" },
        { "12.3", true, "08 E7 06 63 00 FF 01 00 7B" },
        { "6553.5", true, "08 E7 06 63 00 FF 01 FF FF" },
    };
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        start({ QStringLiteral("/d") + QString::fromLatin1(path) });
        clock().advance(2000);
        select(ActuatorIntroCode);
        clock().advance(1000);
        EXPECT_FALSE(areaMarked()) << "the device's area";
        // "Other" makes the area typable. kPa is picked as well, so a valid Apply also starts the
        // unit change. A refused Apply therefore also proves the unit is held back.
        pickOther();
        pick(Intro::PressureUnitCombo, 3);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            // Key by key, as the user types.
            auto* edit = intro().controlAs<QLineEdit>(Intro::AreaEdit);
            // Each character is inserted on its own so the page checks the area after every key.
            // The text must stay exactly as typed, with nothing stripped or reformatted.
            edit->clear();
            for (const char* key = c.typed; *key; ++key)
                edit->insert(QString(QLatin1Char(*key)));
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed)) << "shown as typed";
            EXPECT_EQ(areaMarked(), !c.valid);
            EXPECT_EQ(intro().areaValid(), c.valid);
            device(path).clearRequests();
            // Kept so the test can check that a refused Apply leaves Next as it found it.
            const bool nextBefore = nextEnabled();
            click(intro(), Intro::ApplyButton);
            if (c.valid) {
                EXPECT_EQ(hexOf(231, path), std::vector<std::string>({ c.written }));
                // A valid Apply with a new unit also reads the full scale at long 0x69, the first
                // step of the conversion.
                EXPECT_TRUE(sent(path).contains(QStringLiteral("200 long 0x69")));
                EXPECT_TRUE(nextEnabled());
            } else {
                EXPECT_EQ(joined(sent(path)), "") << "nothing is written, the unit neither";
                EXPECT_EQ(nextEnabled(), nextBefore);
                // The expected tip and log line are built from the typed text by the
                // `RefusedNumberTip` helpers, with the range and step wording the page uses.
                EXPECT_EQ(intro().control(Intro::AreaMark)->toolTip(),
                    refusedTip(c.typed, "Please enter values between 0.1 and 6553.5 in steps of 0.1"));
                EXPECT_TRUE(logTexts().contains(QStringLiteral("Write_Actuator_cmd not sent: the area ")
                    + refusedBecause(c.typed, "values between 0.1 and 6553.5 in steps of 0.1")));
            }
        }
        m_app.reset();
    }
}

TEST_F(ActuatorIntroTest, AnAreaShownFromTheDeviceIsCheckedBeforeAnythingIsTyped)
{
    // A device whose actuator was never set holds an area of 0; the page
    // shows it at every visit, the same text at the second.
    startK90();
    // Maker 99, model 255 and area 0: "Other" showing a zero area.
    deviceActuator(99, 0, 255, 1, 0);
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        select(CalibrationCode);
        select(ActuatorIntroCode);
        // Both visits must show "0" and be marked, so the check runs when the page shows a value,
        // not only when the user edits.
        ASSERT_EQ(area(), QStringLiteral("0"));
        EXPECT_TRUE(areaMarked());
        device().clearRequests();
        click(intro(), Intro::ApplyButton);
        EXPECT_EQ(joined(sent()), "") << "nothing is written, the unit neither";
    }
    typeArea("12.3");
    EXPECT_FALSE(areaMarked());
    click(intro(), Intro::ApplyButton);
    EXPECT_EQ(hexOf(231), std::vector<std::string>({ "08 E7 06 63 00 FF 01 00 7B" }));

    // A listed maker's area cannot be typed, yet an area of 0 still holds
    // Apply back: the mark says why, though the field is not to be reached.
    deviceActuator(4, 0, 66, 1, 0);
    select(CalibrationCode);
    select(ActuatorIntroCode);
    ASSERT_EQ(area(), QStringLiteral("0"));
    ASSERT_FALSE(intro().control(Intro::AreaEdit)->isEnabled());
    EXPECT_TRUE(areaMarked());
    device().clearRequests();
    click(intro(), Intro::ApplyButton);
    EXPECT_EQ(joined(sent()), "");
}

TEST_F(ActuatorIntroTest, ApplyConvertsTheFullScaleAndWritesTheNewUnit)
{
    startK90();
    // A full scale of 80 psi in hundredths, beside the default 60 psi supply.
    device().setMiscLong(0x69, 8000);
    clock().advance(2000);
    select(ActuatorIntroCode);
    device().clearRequests();
    pick(Intro::PressureUnitCombo, 3);
    click(intro(), Intro::ApplyButton);
    // The full scale of 80 psi is not the supply of 60 psi: it is converted itself.
    EXPECT_EQ(joined(sent()), "200 long 0x69, 200 long 0x63, 201 long 0x69, 221");
    // The byte slot 0xEE (238) and word slot 0xF6 (246) make `describe` name the long slot, 0x69
    // or 0x63.
    EXPECT_EQ(hexOf(200), std::vector<std::string>({ "05 C8 03 EE F6 69", "05 C8 03 EE F6 63" }));
    // 8000 × 6.895 = 55160, which is 0x0000D778 in the last four bytes.
    EXPECT_EQ(hexOf(201), std::vector<std::string>({ "0C C9 0A EE 00 F6 00 00 69 00 00 D7 78" }));
    EXPECT_EQ(hexOf(221), std::vector<std::string>({ "05 DD 03 2F 20 0C" })); // travel in inches, °C kept
    EXPECT_EQ(device().miscLong(0x69), 55160u);
    EXPECT_EQ(intro().currentUnit(), 12);
    EXPECT_EQ(data().PressureUnitChanged, 1);

    // The same unit again: the full scale is read, nothing is written, the flag is set.
    data().PressureUnitChanged = 0;
    device().clearRequests();
    click(intro(), Intro::ApplyButton);
    EXPECT_EQ(joined(sent()), "200 long 0x69");
    EXPECT_EQ(data().PressureUnitChanged, 1);
}

TEST_F(ActuatorIntroTest, ApplyWithoutAUsableUnitOrWithoutTheReadsItNeedsWritesNoUnit)
{
    struct Case {
        const char* what;
        std::function<void(ActuatorIntroTest&)> before; // before the page is shown
        std::function<void(ActuatorIntroTest&)> choose; // then, on the page
        const char* sent;
        const char* logLine;
    };
    // In each case no unit is written and only the 0x69 read goes out. Unit 57 has no item to
    // convert from. A lost 0x69 reply, or one for another slot, gives no value to convert. Units
    // or actuator unread at activation leave the page without the device's value, and the log line
    // names the read that is missing.
    const Case cases[] = {
        { "device unit percent", [](ActuatorIntroTest& t) { t.deviceUnits(57); },
            [](ActuatorIntroTest& t) { t.pick(Intro::PressureUnitCombo, 3); }, "200 long 0x69", nullptr },
        { "device unit percent, nothing selected", [](ActuatorIntroTest& t) { t.deviceUnits(57); },
            [](ActuatorIntroTest&) {}, "200 long 0x69", nullptr },
        { "the full scale's reply lost", [](ActuatorIntroTest&) {},
            [](ActuatorIntroTest& t) {
                t.pick(Intro::PressureUnitCombo, 1);
                SimTestHooks::faults(t.device()).inject(SimFault::NoResponse, 1, 200);
            },
            "200 long 0x69", "Write_Misc_cmd not sent: no Read_Misc_cmd reply" },
        { "the full scale's reply for another variable", [](ActuatorIntroTest&) {},
            [](ActuatorIntroTest& t) {
                t.pick(Intro::PressureUnitCombo, 1);
                // A reply naming another Misc slot is treated as no reply at all.
                SimTestHooks::faults(t.device()).inject(SimFault::MiscOtherAddress, 1, 200);
            },
            "200 long 0x69", "Write_Misc_cmd not sent: no Read_Misc_cmd reply" },
        { "the units' reply lost at activation",
            [](ActuatorIntroTest& t) { SimTestHooks::faults(t.device()).inject(SimFault::NoResponse, 1, 220); },
            [](ActuatorIntroTest& t) { t.pick(Intro::PressureUnitCombo, 1); }, "200 long 0x69",
            "Write_Units not sent: no Read_Units reply" },
        { "the actuator's reply lost at activation",
            [](ActuatorIntroTest& t) { SimTestHooks::faults(t.device()).inject(SimFault::NoResponse, 1, 230); },
            [](ActuatorIntroTest& t) { t.pick(Intro::ManufacturerCombo, 5); }, "200 long 0x69",
            "Write_Actuator_cmd not sent: no Read_Actuator_cmd reply" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startK90();
        clock().advance(2000);
        c.before(*this);
        select(ActuatorIntroCode);
        c.choose(*this);
        device().clearRequests();
        click(intro(), Intro::ApplyButton);
        EXPECT_EQ(joined(sent()), c.sent);
        EXPECT_EQ(data().PressureUnitChanged, 1);
        if (c.logLine) {
            EXPECT_TRUE(logTexts().contains(QString::fromLatin1(c.logLine))) << logTexts().join('\n').toStdString();
        }
        m_app.reset();
    }
}

TEST_F(ActuatorIntroTest, FourUnitChangesInARowComeBackToTheFullScaleTheyLeftAndASecondTripEndsWhereTheFirstDid)
{
    // The trip psi -> bar -> kPa -> kg/cm2 -> psi, twice, with the device's
    // full scale (long 0x69, hundredths of its unit) after each Apply. Factors
    // from psi: 0.06895 to bar, 6.895 to kPa, 0.07031 to kg/cm2.
    struct Case {
        const char* what;
        bool k40;
        uint32_t supplyPsi; // long 0x63; 0: as the device comes
        uint32_t fullScale; // long 0x69 in psi; 0: as the device comes
        bool supplyUnanswered; // the device gives no reply to the read of long 0x63
        std::array<uint32_t, 4> trip;
    };
    // The trips still equal the starting psi times the factor from psi. 6000 gives 413.7, so 414;
    // 6000 × 6.895 = 41370, not 414 × 100 = 41400; 6000 × 0.07031 = 421.86, so 422; then back to
    // 6000. For 150 psi: 1034.25 to 1034, 103425, 1054.65 to 1055.
    const Case cases[] = {
        { "K90 as it comes, 60 psi", false, 0, 0, false, { 414, 41370, 422, 6000 } },
        { "K40 as it comes, 30 psi", true, 0, 0, false, { 207, 20685, 211, 3000 } },
        { "K90, 80 psi", false, 8000, 8000, false, { 552, 55160, 562, 8000 } },
        { "K40, 150 psi", true, 15000, 15000, false, { 1034, 103425, 1055, 15000 } },
        // A full scale that is not the device's supply goes through the units
        // as the psi it was: 20 psi is 1.38 bar, 137.90 kPa, 1.41 kg/cm2; from
        // the hundredths written it would come back as 20.05 psi.
        { "K90, a full scale of 60 psi beside a supply of 80", false, 8000, 6000, false, { 414, 41370, 422, 6000 } },
        { "K40, a full scale of 60 psi beside a supply of 80", true, 8000, 6000, false, { 414, 41370, 422, 6000 } },
        { "K90, a full scale of 20 psi beside a supply of 60", false, 6000, 2000, false, { 138, 13790, 141, 2000 } },
        { "K40, a full scale of 20 psi beside a supply of 60", true, 6000, 2000, false, { 138, 13790, 141, 2000 } },
        { "K90, a full scale of 45.5 psi", false, 0, 4550, false, { 314, 31372, 320, 4550 } },
        { "K40, a full scale of 45.5 psi", true, 0, 4550, false, { 314, 31372, 320, 4550 } },
        { "K90 as it comes, the supply unanswered", false, 0, 0, true, { 414, 41370, 422, 6000 } },
        { "K40 as it comes, the supply unanswered", true, 0, 0, true, { 207, 20685, 211, 3000 } },
        { "K90, 20 psi, the supply unanswered", false, 6000, 2000, true, { 138, 13790, 141, 2000 } },
        { "K40, 45.5 psi, the supply unanswered", true, 0, 4550, true, { 314, 31372, 320, 4550 } },
    };
    // The items picked, and the factor and target unit each change leaves in
    // the application object: the factor from the unit it left.
    const int items[4] = { 1, 3, 2, 0 };
    // Each factor runs from the unit being left: psi to bar 0.06895, bar to kPa 100, kPa to kg/cm²
    // 0.0101972, kg/cm² to psi 14.22. Targets 7, 12, 10 and 6 are the device codes for bar, kPa,
    // kg/cm² and psi.
    const double factors[4] = { 0.06895, 100.0, 0.0101972, 14.22 };
    const int targets[4] = { 7, 12, 10, 6 };
    // Builds the expected 201 write to long 0x69, with the word high byte first; 414 becomes 00 00
    // 01 9E.
    const auto fullScaleWrite = [](uint32_t word) {
        return QString::asprintf("0C C9 0A EE 00 F6 00 00 69 %02X %02X %02X %02X", (word >> 24) & 0xFF,
            (word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF)
            .toStdString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const char* path = c.k40 ? K40Path : K90Path;
        if (c.k40)
            startK40();
        else
            startK90();
        if (c.supplyPsi)
            device(path).setMiscLong(0x63, c.supplyPsi);
        if (c.fullScale)
            device(path).setMiscLong(0x69, c.fullScale);
        if (c.supplyUnanswered)
            SimTestHooks::faults(device(path)).injectOnMiscLong(SimFault::NoResponse, SimFaults::UntilCleared, 0x63);
        // Captured before any Apply so that the end of each trip can be compared with it.
        const uint32_t start = device(path).miscLong(0x69);
        clock().advance(2000);
        select(ActuatorIntroCode);
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            std::array<uint32_t, 4> written {};
            for (size_t k = 0; k < 4; ++k) {
                SCOPED_TRACE(k);
                pick(Intro::PressureUnitCombo, items[k]);
                device(path).clearRequests();
                click(intro(), Intro::ApplyButton);
                // Each Apply still sends the 0x63 read, answered or not, before it writes.
                EXPECT_EQ(joined(sent(path)), "200 long 0x69, 200 long 0x63, 201 long 0x69, 221");
                EXPECT_EQ(hexOf(201, path), std::vector<std::string>({ fullScaleWrite(c.trip[k]) }));
                EXPECT_EQ(app().helpers().m_PressureConversionFactor, factors[k]);
                EXPECT_EQ(app().helpers().m_TargetPressureUnit, targets[k]);
                written[k] = device(path).miscLong(0x69);
            }
            EXPECT_EQ(written, c.trip);
            // The tolerance is 0.05 % of the start, three hundredths for 6000. Each trip listed
            // ends exactly on the start.
            EXPECT_NEAR(double(written[3]), double(start), start * 0.0005) << "within 0.05 % of where it started";
            // The last pick of each round is psi, so the device's units read psi (6) again.
            EXPECT_EQ(data().Units.value().PressureUnit, 6);
        }
        m_app.reset();
    }
}

TEST_F(ActuatorIntroTest, AUnitChangeTheDeviceDoesNotTakeLeavesItsFullScaleAndItsUnitTogether)
{
    // psi -> bar with the full scale's write or the unit's write unanswered:
    // the device never reads its full scale in the other unit, and the next
    // Apply converts from what it holds.
    struct Case {
        const char* what;
        bool k40;
        // Each of these is unanswered once only, so the second Apply goes through.
        int lost; // the command the device does not answer once: 201 the full scale, 221 the unit
        const char* sentFirst;
        uint32_t bar; // the full scale in hundredths of a bar once a change goes through
    };
    // If the full scale write is lost, the page reads 0x69 again and sends no 221. If the unit
    // write is lost, the page reads the units back with 220, finds psi, and writes the psi full
    // scale back over the bar value.
    const Case cases[] = {
        { "K90, the full scale unanswered", false, 201, "200 long 0x69, 200 long 0x63, 201 long 0x69, 200 long 0x69",
            414 },
        { "K40, the full scale unanswered", true, 201, "200 long 0x69, 200 long 0x63, 201 long 0x69, 200 long 0x69",
            207 },
        // The device says it still holds psi (220 read back): the full scale goes back.
        { "K90, the unit unanswered", false, 221,
            "200 long 0x69, 200 long 0x63, 201 long 0x69, 221, 220, 201 long 0x69", 414 },
        { "K40, the unit unanswered", true, 221, "200 long 0x69, 200 long 0x63, 201 long 0x69, 221, 220, 201 long 0x69",
            207 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const char* path = c.k40 ? K40Path : K90Path;
        if (c.k40)
            startK40();
        else
            startK90();
        // The default full scales, in hundredths of a psi: 60 on the K90 and 30 on the K40.
        const uint32_t psiWord = c.k40 ? 3000u : 6000u;
        ASSERT_EQ(device(path).miscLong(0x69), psiWord);
        clock().advance(2000);
        select(ActuatorIntroCode);
        pick(Intro::PressureUnitCombo, 1);
        device(path).clearRequests();
        SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, 1, c.lost);
        // A unit the device said it did not take is told; the item picked
        // stays for Apply to send again.
        if (c.lost == 221)
            prompts().answerMessage(Prompts::IdOk,
                QStringLiteral("The device did not take the pressure unit 100 kPa (bar): it keeps its unit and its "
                               "full scale. Apply sends 100 kPa (bar) again."));
        else
            prompts().answerMessage(Prompts::IdOk,
                QStringLiteral("The device did not answer the full scale for the pressure unit 100 kPa (bar), so it "
                               "may not have taken it. Its pressure unit was not changed: Apply sends 100 kPa (bar) "
                               "again."));
        click(intro(), Intro::ApplyButton);
        EXPECT_EQ(joined(sent(path)), c.sentFirst);
        EXPECT_EQ(device(path).miscLong(0x69), psiWord);
        // The page's unit stays psi (6) while the combo keeps the bar pick, so Apply can send it
        // again.
        EXPECT_EQ(intro().currentUnit(), 6);
        EXPECT_EQ(combo(Intro::PressureUnitCombo)->currentIndex(), 1);
        // The units unanswered are none of the device's; answered, still psi.
        EXPECT_TRUE(!data().Units || data().Units->PressureUnit == 6);

        device(path).clearRequests();
        click(intro(), Intro::ApplyButton);
        EXPECT_EQ(joined(sent(path)), "200 long 0x69, 200 long 0x63, 201 long 0x69, 221");
        // The retry converts from the psi the device kept: 6000 × 0.06895 = 413.7 gives 414, and
        // 3000 gives 206.85, so 207.
        EXPECT_EQ(device(path).miscLong(0x69), c.bar);
        EXPECT_EQ(intro().currentUnit(), 7);
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(ActuatorIntroTest, AUnitTakenWithItsReplyLostIsReadBackAndKeepsTheFullScaleItGoesWith)
{
    // psi -> bar with the unit's reply garbled, cut short or for another
    // command: the device took the unit, as the units read back say, so the
    // full scale written with it stays, and the page is in bar.
    for (SimFault fault : { SimFault::CorruptChecksum, SimFault::ShortReply, SimFault::WrongEcho }) {
        SCOPED_TRACE(int(fault));
        startK90();
        clock().advance(2000);
        select(ActuatorIntroCode);
        pick(Intro::PressureUnitCombo, 1);
        device().clearRequests();
        SimTestHooks::faults(device()).inject(fault, 1, 221);
        click(intro(), Intro::ApplyButton);
        // A damaged 221 reply is followed by a 220 read-back. It reports bar, so the 414 written
        // for bar stays and nothing is put back.
        EXPECT_EQ(joined(sent(K90Path)), "200 long 0x69, 200 long 0x63, 201 long 0x69, 221, 220");
        EXPECT_EQ(device().miscLong(0x69), 414u);
        EXPECT_EQ(intro().currentUnit(), 7);
        EXPECT_TRUE(logTexts().contains(QStringLiteral("Write_Units not answered: the device holds the unit written")));
        // Applied again, nothing is left to change.
        device().clearRequests();
        click(intro(), Intro::ApplyButton);
        // The unit now matches what the device holds, so Apply only reads 0x69.
        EXPECT_EQ(joined(sent(K90Path)), "200 long 0x69");
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(ActuatorIntroTest, AUnitWriteAndItsReadBackUnansweredGoOnceMoreThenLeaveTheUnitNotKnown)
{
    // psi -> bar on the K90, the unit's write and the units read back after
    // it unanswered: the write goes once more. Answered then, the device is
    // in bar with the full scale written for it. Unanswered again with its
    // read-back, what the device holds is not known: no full scale is put
    // back over a unit it may have taken, the combo shows no unit, and Apply
    // writes no unit until the units are read again.
    const struct {
        const char* what;
        int lost; // each of 221 and 220, in turn
        const char* sent;
        int item; // the combo's item after
        uint8_t unit; // the page's unit after
        const char* told;
    } cases[] = {
        { "answered the second time", 1, "200 long 0x69, 200 long 0x63, 201 long 0x69, 221, 220, 221", 1, 7, nullptr },
        { "never answered", 2, "200 long 0x69, 200 long 0x63, 201 long 0x69, 221, 220, 221, 220", -1, 6,
            "The device did not answer the pressure unit 100 kPa (bar), and its units could not be read back: the unit "
            "it holds is not known, and its full scale was written in 100 kPa (bar). Retrieve reads the unit again." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startK90();
        clock().advance(2000);
        select(ActuatorIntroCode);
        pick(Intro::PressureUnitCombo, 1);
        device().clearRequests();
        // Both faults apply `c.lost` times. With 1, the first 221 and its 220 are lost and the
        // retried 221 is answered. With 2, the retry and its read-back are lost as well.
        SimTestHooks::faults(device()).inject(SimFault::NoResponse, c.lost, 221);
        SimTestHooks::faults(device()).inject(SimFault::NoResponse, c.lost, 220);
        if (c.told)
            prompts().answerMessage(Prompts::IdOk, QString::fromLatin1(c.told));
        click(intro(), Intro::ApplyButton);
        EXPECT_EQ(joined(sent(K90Path)), c.sent);
        // The bar full scale stays in both cases: nothing is written back over a unit the device
        // may have taken.
        EXPECT_EQ(device().miscLong(0x69), 414u) << "the full scale written for bar stays";
        EXPECT_EQ(combo(Intro::PressureUnitCombo)->currentIndex(), c.item);
        EXPECT_EQ(intro().currentUnit(), c.unit);
        if (c.told) {
            EXPECT_TRUE(logTexts().contains(QStringLiteral(
                "Write_Units not answered, the units not read back: the pressure unit the device holds is not known")));
            // Picked again, Apply writes no unit: the page has none of the device's to convert from.
            pick(Intro::PressureUnitCombo, 1);
            device().clearRequests();
            click(intro(), Intro::ApplyButton);
            EXPECT_EQ(joined(sent(K90Path)), "200 long 0x69");
            // Retrieve reads the unit the device holds.
            click(intro(), Intro::RetrieveButton);
            // Retrieve reads the units again. The device never took any 221, so it still holds psi
            // and item 0 is selected.
            EXPECT_EQ(combo(Intro::PressureUnitCombo)->currentIndex(), 0) << "the device never heard the unit: psi";
        }
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(ActuatorIntroTest, AfterAChangeToBarTheHealthPageShowsTheSupplyAtItsNominalOnBothModels)
{
    // The simulated supply stands at the device's nominal, 60 psi on the K90
    // and 30 psi on the K40: 4.14 and 2.07 bar, its share of the full scale
    // 100 %. A full scale cut to 4.13 or 2.06 bar would show it below.
    struct Case {
        bool k40;
        const char* nominal;
        const char* current;
    };
    // 6000 × 0.06895 = 413.7 gives 414, shown as 4.14; 3000 gives 206.85, so 207, shown as 2.07.
    // The current supply text carries a leading space.
    const Case cases[] = { { false, "4.14", " 4.14" }, { true, "2.07", " 2.07" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k40 ? "K40" : "K90");
        if (c.k40)
            startK40();
        else
            startK90();
        clock().advance(2000);
        select(ActuatorIntroCode);
        pick(Intro::PressureUnitCombo, 1);
        click(intro(), Intro::ApplyButton);
        select(33); // Actuator Health
        auto& health = page<CActuatorHealth>();
        EXPECT_EQ(health.windowText(CActuatorHealth::NominalSupplyEdit).toStdString(), c.nominal);
        EXPECT_EQ(health.windowText(CActuatorHealth::SupplyEdit).toStdString(), c.current);
        m_app.reset();
    }
}

TEST_F(ActuatorIntroTest, RetrieveReadsBackWhatApplyWrote)
{
    showPage();
    pick(Intro::ManufacturerCombo, makerItem(QStringLiteral("Plenmark")));
    pick(Intro::ModelCombo, 4);
    pick(Intro::PressureUnitCombo, 1);
    // Plenmark's fifth model and bar are applied. Then the page is changed to another maker and
    // psi without applying, so Retrieve has something to overwrite.
    click(intro(), Intro::ApplyButton);
    const QString model = combo(Intro::ModelCombo)->currentText();
    const QString shownArea = area();

    pick(Intro::ManufacturerCombo, 0);
    pick(Intro::PressureUnitCombo, 0);
    device().clearRequests();
    click(intro(), Intro::RetrieveButton);
    // Retrieve sends the same three reads as a showing and puts back everything Apply wrote.
    EXPECT_EQ(joined(sent()), "230, 220, 200 byte 0x82");
    EXPECT_EQ(combo(Intro::ManufacturerCombo)->currentText(), QStringLiteral("Plenmark"));
    EXPECT_EQ(combo(Intro::ModelCombo)->currentText(), model);
    EXPECT_EQ(area(), shownArea);
    EXPECT_EQ(combo(Intro::PressureUnitCombo)->currentIndex(), 1);
    EXPECT_TRUE(nextEnabled());
}

TEST_F(ActuatorIntroTest, AfterAUnitChangeTheHealthPageAndTheDashboardShowTheSupplyInTheNewUnit)
{
    startK90();
    const double supplyPsi = device().physics().supplyPsi;
    clock().advance(2000);
    select(ActuatorIntroCode);
    pick(Intro::PressureUnitCombo, 3);
    click(intro(), Intro::ApplyButton);
    ASSERT_EQ(data().PressureUnitChanged, 1);

    select(33); // Actuator Health
    // The health page clears the flag when it takes the unit change.
    EXPECT_EQ(data().PressureUnitChanged, 0) << "the health page took the change";
    auto& health = page<CActuatorHealth>();
    // The supply is shown in kPa, about psi × 6.895, to within 0.1.
    EXPECT_NEAR(health.windowText(CActuatorHealth::SupplyEdit).toDouble(), supplyPsi * 6.895, 0.1);

    select(1);
    // Five seconds give the dashboard time to poll and show the supply dial in kPa.
    clock().advance(5000);
    EXPECT_NEAR(page<CAdvDashboard>().supplyDial()->value(), supplyPsi * 6.895, 0.1);
}

TEST_F(ActuatorIntroTest, NextLeadsToTheCalibrationOrWithoutASensorToThePageThatSaysSo)
{
    // Bit 0 of byte 0x82 decides the way: 0x01 and 0x03 lead to the calibration page, 0x00 to the
    // page without a sensor.
    for (uint8_t boards : { 0x00, 0x01, 0x03 }) {
        SCOPED_TRACE(int(boards));
        startK90();
        device().setMiscByte(0x82, boards);
        clock().advance(2000);
        select(ActuatorIntroCode);
        device().clearRequests();
        click(intro(), Intro::NextButton);
        // Leaving the page stops its strip timer, whichever page comes next.
        EXPECT_FALSE(intro().timerArmed(StripPage::StripTimerId));
        FormPage& calibration = page("CCalib_Actuator");
        if (boards & 0x01) {
            EXPECT_EQ(app().shownPage(), &calibration);
            EXPECT_TRUE(calibration.timerArmed(StripPage::StripTimerId)) << "activated";
        } else {
            auto& disabled = page<CPressureDisablePage>();
            EXPECT_EQ(app().shownPage(), &disabled);
            EXPECT_FALSE(disabled.timerArmed(StripPage::StripTimerId)) << "shown, not activated";
            // The page without a sensor is shown but not activated: over 30 s neither page sends
            // anything.
            clock().advance(30000);
            EXPECT_EQ(joined(sent()), "") << "nothing sent by either page";
        }
        m_app.reset();
    }
}

TEST_F(ActuatorIntroTest, NextGoesByTheSensorFlagTheDeviceAnsweredAndNowhereWithoutOne)
{
    const QString stays = QStringLiteral(
        "CCalibrationActuatorIntro OnNext: the pressure sensor flag (byte 0x82) was not answered, the page stays");
    struct Case {
        const char* what;
        uint8_t boards;
        int lost; // flag replies lost from the page's showing on
        const char* shown; // the page Next leads to; none: the intro stays
    };
    // The start-up read saw no sensor. Next reads the flag again, losing `c.lost` replies from the
    // showing on, and goes by what is answered. If the flag goes unanswered at Next as well, the
    // page stays and logs why, and does not fall back on the earlier read.
    const Case cases[] = {
        { "sensor, lost when shown, answered at Next", 0x01, 1, "CCalib_Actuator" },
        { "no sensor, lost when shown, answered at Next", 0x00, 1, "CPressureDisablePage" },
        { "sensor, lost when shown and at Next", 0x01, 2, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startK90();
        // An earlier read found no sensor; the device has one now.
        device().setMiscByte(0x82, 0x00);
        clock().advance(2000);
        device().setMiscByte(0x82, c.boards);
        SimTestHooks::faults(device()).injectOnMiscByte(SimFault::NoResponse, c.lost, 0x82);
        select(ActuatorIntroCode);
        // Only the log lines written after this point are checked.
        const qsizetype before = logTexts().size();
        click(intro(), Intro::NextButton);
        if (c.shown) {
            EXPECT_EQ(app().shownPage(), &page(c.shown));
            EXPECT_FALSE(logTexts().mid(before).contains(stays));
        } else {
            EXPECT_EQ(app().shownPage(), &intro());
            EXPECT_TRUE(intro().timerArmed(StripPage::StripTimerId)) << "the page goes on";
            EXPECT_TRUE(logTexts().mid(before).contains(stays)) << logTexts().mid(before).join('\n').toStdString();
        }
        m_app.reset();
        SimTestHooks::reset();
    }
}

TEST_F(ActuatorIntroTest, MissingTableIsReportedOnceAtStartUpAndLeavesOnlyOther)
{
    QTemporaryDir emptyHome;
    // An empty home directory leaves the actuator list missing. It is read only at start-up, so
    // the variable is removed straight after.
    qputenv("STROKEWISE_HOME", emptyHome.path().toLocal8Bit());
    prompts().answerMessage(Prompts::IdOk, QStringLiteral("Error reading Actuator list file."));
    startK90();
    qunsetenv("STROKEWISE_HOME");
    ASSERT_EQ(prompts().messages().size(), 1u);
    const Prompts::Message box = prompts().messages().front();
    EXPECT_EQ(Prompts::captionOf(box), Prompts::defaultCaption()) << "the platform's default caption";
    EXPECT_EQ(box.buttons, Prompts::Buttons::Ok);
    // The message is owned by the intro page, with the platform's default caption and a single OK
    // button.
    EXPECT_EQ(box.owner, &intro());

    // Two visits and two Nexts add no message: the list is not read again.
    for (int round = 0; round < 2; ++round) {
        select(ActuatorIntroCode);
        EXPECT_EQ(items(Intro::ManufacturerCombo), QStringList({ "Other" }));
        EXPECT_EQ(items(Intro::ModelCombo), QStringList({ "Other" }));
        click(intro(), Intro::NextButton); // the page without a sensor, or the calibration
        select(CalibrationCode);
    }
    EXPECT_EQ(prompts().messages().size(), 1u) << "read once, at start-up";
    // The error definitions are missing there too: read once per run, whatever is shown.
    EXPECT_EQ(logTexts().count(QStringLiteral("error definitions not found: ") + emptyHome.path()
                  + QStringLiteral("/SerratK90Errors.dlm")),
        1);

    // Apply with "Other": maker 99, model 255 and the typed area.
    select(ActuatorIntroCode);
    typeArea("12.3");
    device().clearRequests();
    click(intro(), Intro::ApplyButton);
    // With no list, "Other" gives maker 99 and model 255, and the typed 12.3 goes out as 00 7B.
    EXPECT_EQ(hexOf(231), std::vector<std::string>({ "08 E7 06 63 00 FF 01 00 7B" }));
}

TEST_F(ActuatorIntroTest, ControlsCarryTheirTooltips)
{
    startK90();
    // The area marker carries a tip only while the area is refused.
    expectToolTips(intro(),
        {
            { StripPage::LedId, "LED status" },
            { StripPage::ActiveId,
                "Active Indicator displays the highest priority active status indicator and its respective number." },
            { StripPage::SourceId,
                "Command Source shows if the positioner command is an analog (4-20) or digital (HART) signal." },
            { Intro::ManufacturerCombo, "Information about the actuator manufacturer." },
            { Intro::ModelCombo, "Information about the actuator size." },
            { Intro::AreaEdit, "Enter approximate actuator area in in\u00b2." },
            { Intro::PressureUnitCombo, "Select actuator pressure units." },
            { Intro::ApplyButton, "Saves your changes to device." },
            { Intro::RetrieveButton, "Retrieve information from the device." },
            { Intro::NextButton, "Continue to next part of calibration." },
        },
        { Intro::AreaMark });
}

TEST_F(ActuatorIntroTest, PageShowsItsLabelsInstructionAndButtons)
{
    startK90();
    const QStringList texts = shownTexts(intro());
    for (const char* text : { "Select actuator manufacturer and model.  Select the pressure units to be used for the "
                              "supply pressure.  Click Next to continue this calibration.",
             "Actuator", "Manufacturer:", "Model:", "Size:", "in\u00b2", "Pressure UOM:", "Apply", "Retrieve", "Next" })
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    const std::pair<int, const char*> buttons[]
        = { { Intro::ApplyButton, "Apply" }, { Intro::RetrieveButton, "Retrieve" }, { Intro::NextButton, "Next" } };
    for (const auto& [id, caption] : buttons)
        EXPECT_EQ(intro().windowText(id), QString::fromLatin1(caption)) << id;
    // Before the page is first shown the area is fixed: disabled, read-only and right-aligned.
    auto* edit = intro().controlAs<QLineEdit>(Intro::AreaEdit);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(edit->isReadOnly());
    // Before its first showing the area edit is disabled, read-only and right-aligned.
    EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(ActuatorIntroTest, TheCalibrationStateStandsWithoutABorderBesideFramedEdits)
{
    startK90();
    auto& calibration = page<CCalib_Actuator>();
    ASSERT_NE(calibration.controlAs<QLineEdit>(CCalib_Actuator::StateEdit), nullptr);
    // The state edit has no frame, while the port count edits beside it keep theirs.
    EXPECT_FALSE(calibration.controlAs<QLineEdit>(CCalib_Actuator::StateEdit)->hasFrame());
    EXPECT_TRUE(calibration.controlAs<QLineEdit>(CCalib_Actuator::Port1CountEdit)->hasFrame());
}

TEST_F(ActuatorIntroTest, AGroupTheDeviceDidNotAnswerShowsNoValueWritesNothingAndIsShownAgainOnTheNextShowing)
{
    // The first showing is answered and leaves its values in the device data;
    // the second's read of one group, at the next showing or at Retrieve,
    // goes unanswered. Apply then changes the other group too: that one is
    // still written.
    enum class Group { Actuator, Units };
    const Group groups[] = { Group::Actuator, Group::Units };
    const std::pair<SimFault, const char*> faults[] = { { SimFault::NoResponse, "no reply" },
        { SimFault::ShortReply, "a reply cut short" }, { SimFault::WrongEcho, "a reply for another command" } };
    const QString model = ReportCatalogue::ActuatorModelSize(66);
    // 2 models × 2 groups × 3 reply faults × 2 ways of reading, showing or Retrieve: 24 cases,
    // each from a fresh start.
    for (const bool k40 : { false, true }) {
        const char* path = k40 ? K40Path : K90Path;
        for (const Group group : groups) {
            for (const auto& [fault, what] : faults)
                for (const bool retrieve : { false, true }) {
                    SCOPED_TRACE(std::string(k40 ? "K40, " : "K90, ") + (group == Group::Actuator ? "230, " : "220, ")
                        + what + (retrieve ? ", at Retrieve" : ", at the showing"));
                    if (k40)
                        startK40();
                    else
                        startK90();
                    // Tevo, model 66, 45.6 in²; the pressure in kPa.
                    const char actuator[6] = { 4, 0, 66, 1, 0x01, char(0xC8) };
                    device(path).respond(231, QByteArray(actuator, 6));
                    const char units[3] = { 0x39, 0x20, 12 };
                    device(path).respond(221, QByteArray(units, 3));
                    clock().advance(2000);
                    select(ActuatorIntroCode);
                    ASSERT_EQ(combo(Intro::ManufacturerCombo)->currentText(), QStringLiteral("Tevo"));
                    ASSERT_EQ(area(), QStringLiteral("45.6"));
                    ASSERT_EQ(combo(Intro::PressureUnitCombo)->currentIndex(), 3);

                    const int read = group == Group::Actuator ? 230 : 220;
                    if (retrieve) {
                        SimTestHooks::faults(device(path)).inject(fault, 1, read);
                        click(intro(), Intro::RetrieveButton);
                    } else {
                        select(CalibrationCode);
                        SimTestHooks::faults(device(path)).inject(fault, 1, read);
                        select(ActuatorIntroCode);
                    }
                    // Cleared after the unanswered read, so the record holds only what Apply
                    // sends.
                    device(path).clearRequests();
                    // With the actuator unread, the combos and area are empty and unmarked. The
                    // unit change still goes through in full, but no 231 is sent, because the
                    // device's actuator is unknown.
                    if (group == Group::Actuator) {
                        EXPECT_EQ(combo(Intro::ManufacturerCombo)->currentIndex(), -1);
                        EXPECT_EQ(combo(Intro::ModelCombo)->currentIndex(), -1);
                        EXPECT_EQ(combo(Intro::ModelCombo)->currentText(), QString());
                        EXPECT_EQ(area(), QString());
                        EXPECT_FALSE(areaMarked()) << "no value is no refused value";
                        EXPECT_EQ(combo(Intro::PressureUnitCombo)->currentIndex(), 3);
                        pick(Intro::PressureUnitCombo, 1);
                        click(intro(), Intro::ApplyButton);
                        EXPECT_EQ(joined(sent(path)), "200 long 0x69, 200 long 0x63, 201 long 0x69, 221");
                        EXPECT_EQ(hexOf(231, path), std::vector<std::string>());
                        EXPECT_TRUE(logTexts().contains(
                            QStringLiteral("Write_Actuator_cmd not sent: no Read_Actuator_cmd reply")));
                    } else {
                        // With the units unread, the actuator is written, then only 0x69 is read.
                        // The unit is held back, and the order shows the actuator step comes
                        // first.
                        EXPECT_EQ(combo(Intro::PressureUnitCombo)->currentIndex(), -1);
                        EXPECT_EQ(combo(Intro::ManufacturerCombo)->currentText(), QStringLiteral("Tevo"));
                        EXPECT_EQ(area(), QStringLiteral("45.6"));
                        pickOther();
                        typeArea("12.3");
                        pick(Intro::PressureUnitCombo, 1);
                        click(intro(), Intro::ApplyButton);
                        EXPECT_EQ(hexOf(231, path), std::vector<std::string>({ "08 E7 06 63 00 FF 01 00 7B" }));
                        EXPECT_EQ(joined(sent(path)), "231, 200 long 0x69");
                        EXPECT_TRUE(logTexts().contains(QStringLiteral("Write_Units not sent: no Read_Units reply")));
                    }
                    EXPECT_TRUE(nextEnabled());

                    // The next showing reads both groups again. The actuator case shows the
                    // device's untouched Tevo with the bar Apply wrote; the units case shows the
                    // written "Other" at 12.3, still in kPa.
                    select(CalibrationCode);
                    select(ActuatorIntroCode);
                    if (group == Group::Actuator) {
                        EXPECT_EQ(combo(Intro::ManufacturerCombo)->currentText(), QStringLiteral("Tevo"));
                        EXPECT_EQ(combo(Intro::ModelCombo)->currentText(), model);
                        EXPECT_EQ(area(), QStringLiteral("45.6"));
                        EXPECT_EQ(combo(Intro::PressureUnitCombo)->currentIndex(), 1) << "the unit Apply wrote";
                    } else {
                        EXPECT_EQ(combo(Intro::ManufacturerCombo)->currentText(), QStringLiteral("Other"));
                        EXPECT_EQ(area(), QStringLiteral("12.3"));
                        EXPECT_EQ(combo(Intro::PressureUnitCombo)->currentIndex(), 3)
                            << "kPa, as the device still holds";
                    }
                    m_app.reset();
                    SimTestHooks::reset();
                }
        }
    }
}

TEST_F(ActuatorIntroTest, AGroupNotAnsweredOnShowingComesBackOnTheStripsTickUnlessTheUserChoseInIt)
{
    // The page is shown while the device does not answer one group; the
    // user may then choose in that group. Answered again, the strip's next
    // tick reads the group and shows it as a showing does, but never over
    // what the user chose: that group is not read at all.
    enum class Choice { None, OtherAndArea, Unit };
    struct Case {
        const char* name;
        int command;
        Choice choice;
        const char* sentOnTick;
        const char* maker;
        const char* area;
        int unitItem;
        bool nextEnabled;
    };
    // A group unread at showing is read on the strip's next tick, before the 202, and shown. If
    // the user chose in that group, it is not read at all. After a unit pick Next stays disabled
    // until Apply.
    const Case cases[] = {
        { "actuator back", 230, Choice::None, "230, 202", "Tevo", "45.6", 3, true },
        { "actuator chosen", 230, Choice::OtherAndArea, "202", "Other", "12.3", 3, true },
        { "unit back", 220, Choice::None, "220, 202", "Tevo", "45.6", 3, true },
        { "unit chosen", 220, Choice::Unit, "202", "Tevo", "45.6", 1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startK90();
        // Tevo, model 66, 45.6 in²; the pressure in kPa.
        deviceActuator(4, 0, 66, 1, 456);
        deviceUnits(12);
        clock().advance(2000);
        // The fault stays until cleared, so the group goes unanswered at the showing.
        SimTestHooks::faults(device()).inject(SimFault::NoResponse, SimFaults::UntilCleared, c.command);
        select(ActuatorIntroCode);
        if (c.command == 230) {
            ASSERT_EQ(combo(Intro::ManufacturerCombo)->currentIndex(), -1);
            ASSERT_EQ(area(), QString());
        } else {
            ASSERT_EQ(combo(Intro::PressureUnitCombo)->currentIndex(), -1);
        }
        if (c.choice == Choice::OtherAndArea) {
            pickOther();
            typeArea("12.3");
        } else if (c.choice == Choice::Unit) {
            pick(Intro::PressureUnitCombo, 1);
        }
        // Faults are cleared and the record emptied before the tick, so only the tick's reads are
        // checked.
        SimTestHooks::faults(device()).clear();
        device().clearRequests();
        // `FirstReadMs` carries the clock to the strip's next tick.
        clock().advance(Intro::FirstReadMs);
        EXPECT_EQ(joined(sent()), c.sentOnTick);
        EXPECT_EQ(combo(Intro::ManufacturerCombo)->currentText(), QString::fromLatin1(c.maker));
        EXPECT_EQ(area(), QString::fromLatin1(c.area));
        EXPECT_EQ(combo(Intro::PressureUnitCombo)->currentIndex(), c.unitItem);
        EXPECT_EQ(nextEnabled(), c.nextEnabled);
        m_app.reset();
        SimTestHooks::reset();
    }
}
