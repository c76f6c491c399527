// Every instrument that shows a device word shows none one way, and that way
// takes back all it drew from the earlier value: two instruments given
// different values (and the colours, texts and faces that go with them) look
// alike once each shows none, and unlike either value. No value stays behind
// the empty instrument, and the next value is shown whole.
#include "Mouse.h"
#include "SwTest.h"

#include "controls/AnalogDisplay.h"
#include "controls/AnalogOutput.h"
#include "controls/AngularGauge.h"
#include "controls/LedRound.h"
#include "controls/LinearGauge.h"
#include "controls/NumEdit.h"
#include "controls/SwitchToggle.h"
#include "controls/Thermometer.h"

#include <QImage>

#include <cmath>
#include <functional>
#include <memory>

namespace
{

struct NoneCase {
    const char* name;
    QSize size;
    std::function<std::unique_ptr<InstrumentWidget>()> make;
    // Two values the device could have given, each with what the page draws
    // with it.
    std::function<void(InstrumentWidget&)> giveA;
    std::function<void(InstrumentWidget&)> giveB;
    // The value a page could read back (a switch: 1 on, 0 off).
    std::function<double(InstrumentWidget&)> valueOf;
    // What valueOf gives while the instrument shows none: NaN, or a switch's off.
    bool noneIsOff = false;
};

void PrintTo(const NoneCase& c, std::ostream* os)
{
    *os << c.name;
}

template <class T> T& as(InstrumentWidget& w)
{
    return static_cast<T&>(w);
}

template <class T> std::function<std::unique_ptr<InstrumentWidget>()> maker(std::function<void(T&)> setUp = {})
{
    return [setUp] {
        auto widget = std::make_unique<T>();
        if (setUp)
            setUp(*widget);
        return std::unique_ptr<InstrumentWidget>(std::move(widget));
    };
}

std::vector<NoneCase> everyInstrument()
{
    const auto gaugeValue = [](InstrumentWidget& w) { return as<LinearGauge>(w).value(); };
    const auto barGauge = [](LinearGauge::Style style) {
        return maker<LinearGauge>([style](LinearGauge& g) {
            g.setStyle(style);
            g.setScaleMin(0.0);
            g.setScaleMax(100.0);
        });
    };
    return {
        { "readout", { 90, 22 }, maker<AnalogDisplay>([](AnalogDisplay& r) { r.setUnitText(QStringLiteral("%")); }),
            [](InstrumentWidget& w) {
                as<AnalogDisplay>(w).setValue(37.5);
                as<AnalogDisplay>(w).setValueColor(0x0A0AFF);
            },
            [](InstrumentWidget& w) { as<AnalogDisplay>(w).setValue(-4.25); },
            [](InstrumentWidget& w) { return as<AnalogDisplay>(w).value(); } },
        { "command readout", { 90, 22 }, maker<AnalogOutput>(),
            [](InstrumentWidget& w) { as<AnalogOutput>(w).setValue(42.34); },
            [](InstrumentWidget& w) { as<AnalogOutput>(w).setValue(105.0); },
            [](InstrumentWidget& w) { return as<AnalogOutput>(w).value(); } },
        { "gauge bar and pointer", { 200, 40 }, barGauge(LinearGauge::Style::Bar),
            [](InstrumentWidget& w) {
                as<LinearGauge>(w).setValue(30.0);
                as<LinearGauge>(w).setIndicatorColor(0x00FF00);
                as<LinearGauge>(w).setPointerColor(0, 0x000000);
            },
            [](InstrumentWidget& w) {
                as<LinearGauge>(w).setValue(80.0);
                as<LinearGauge>(w).setIndicatorColor(0x00FFFF);
                as<LinearGauge>(w).setPointerColor(0, 0x0A0AFF);
            },
            gaugeValue },
        { "health lamp", { 30, 16 }, barGauge(LinearGauge::Style::Lamp),
            [](InstrumentWidget& w) {
                as<LinearGauge>(w).setValue(100.0);
                as<LinearGauge>(w).setIndicatorColor(0x00FF00);
            },
            [](InstrumentWidget& w) {
                as<LinearGauge>(w).setValue(0.0);
                as<LinearGauge>(w).setIndicatorColor(0x0A0AFF);
            },
            gaugeValue },
        { "filled bar", { 20, 80 }, barGauge(LinearGauge::Style::Fill),
            [](InstrumentWidget& w) {
                as<LinearGauge>(w).setValue(70.0);
                as<LinearGauge>(w).setIndicatorColor(0x00FF00);
            },
            [](InstrumentWidget& w) { as<LinearGauge>(w).setValue(0.0); }, gaugeValue },
        { "dial, its text and its face", { 120, 120 }, maker<AngularGauge>(),
            [](InstrumentWidget& w) {
                as<AngularGauge>(w).setValue(40.0);
                as<AngularGauge>(w).setValueText(QStringLiteral("40.00"));
            },
            [](InstrumentWidget& w) {
                // The switched-off dial of a device word saying "no port 2".
                as<AngularGauge>(w).setValueText(QStringLiteral("Disabled"));
                as<AngularGauge>(w).setValue(0.0);
                as<AngularGauge>(w).setActive(false);
            },
            [](InstrumentWidget& w) { return as<AngularGauge>(w).value(); } },
        { "thermometer", { 40, 120 }, maker<Thermometer>(),
            [](InstrumentWidget& w) { as<Thermometer>(w).setValue(24.0); },
            [](InstrumentWidget& w) { as<Thermometer>(w).setValue(71.0); },
            [](InstrumentWidget& w) { return as<Thermometer>(w).value(); } },
        { "switch", { 40, 20 }, maker<SwitchToggle>(), [](InstrumentWidget& w) { as<SwitchToggle>(w).setValue(true); },
            [](InstrumentWidget& w) { as<SwitchToggle>(w).setValue(false); },
            [](InstrumentWidget& w) { return as<SwitchToggle>(w).value() ? 1.0 : 0.0; }, true },
        // A text box (the strip's status, an annunciator box, a flag): its
        // text and colour, or its error text on the error colour.
        { "text box", { 120, 20 }, maker<NumEdit>(),
            [](InstrumentWidget& w) {
                as<NumEdit>(w).setValue(QStringLiteral("System Nominal"));
                as<NumEdit>(w).setColor(0x00FF00);
            },
            [](InstrumentWidget& w) {
                as<NumEdit>(w).setErrorText(QStringLiteral("Loss of Communication"));
                as<NumEdit>(w).setErrorBackGroundColor(0x0000FF);
                as<NumEdit>(w).setErrorActive(true);
            },
            // No number: NaN while it shows no text at all.
            [](InstrumentWidget& w) {
                return as<NumEdit>(w).shownText().isEmpty() && as<NumEdit>(w).value().isEmpty() ? NAN : 1.0;
            } },
        { "lamp", { 20, 20 }, maker<LedRound>(),
            [](InstrumentWidget& w) {
                as<LedRound>(w).setLitColor(0x00FF00);
                as<LedRound>(w).setLit(true);
            },
            [](InstrumentWidget& w) {
                as<LedRound>(w).setUnlitColor(0x0A0AFF);
                as<LedRound>(w).setLit(false);
            },
            [](InstrumentWidget& w) { return as<LedRound>(w).lit() ? 1.0 : 0.0; }, true },
    };
}

class ShownNone : public SwTest, public ::testing::WithParamInterface<NoneCase>
{
protected:
    std::unique_ptr<InstrumentWidget> made()
    {
        auto widget = GetParam().make();
        widget->resize(GetParam().size);
        return widget;
    }
    static QImage image(QWidget& widget) { return widget.grab().toImage(); }
};

TEST_P(ShownNone, TakesBackAllTheEarlierValueDrewAndKeepsNoneOfIt)
{
    const NoneCase& c = GetParam();
    auto a = made();
    auto b = made();
    c.giveA(*a);
    c.giveB(*b);
    const QImage valueA = image(*a);
    const QImage valueB = image(*b);
    ASSERT_NE(valueA, valueB) << "the two values look different";

    a->showNoValue();
    b->showNoValue();
    EXPECT_TRUE(a->showsNoValue());
    EXPECT_EQ(image(*a), image(*b)) << "nothing of either earlier value stays";
    EXPECT_NE(image(*a), valueA);
    EXPECT_NE(image(*a), valueB);
    if (c.noneIsOff)
        EXPECT_EQ(c.valueOf(*a), 0.0);
    else
        EXPECT_TRUE(std::isnan(c.valueOf(*a))) << "no value held behind it: " << c.valueOf(*a);

    // The next value is shown whole, as on an instrument that never showed none.
    c.giveA(*b);
    EXPECT_FALSE(b->showsNoValue());
    auto fresh = made();
    c.giveA(*fresh);
    EXPECT_EQ(image(*b), image(*fresh));
}

INSTANTIATE_TEST_SUITE_P(EveryInstrument, ShownNone, ::testing::ValuesIn(everyInstrument()),
    [](const ::testing::TestParamInfo<NoneCase>& info) {
        std::string name;
        for (const char* ch = info.param.name; *ch; ++ch)
            name += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
        return name;
    });

// A gauge showing none keeps none while its limits move, by the program or
// dragged: only the value's own pointer set somewhere is a value again.
TEST(ShownNoneGauge, MovingALimitIsNoValue)
{
    LinearGauge gauge;
    gauge.resize(200, 40);
    gauge.setScaleMin(0.0);
    gauge.setScaleMax(100.0);
    gauge.setValue(30.0);
    const int low = gauge.addPointer();
    const int high = gauge.addPointer();
    gauge.setPointerPosition(low, 50.0);
    gauge.showNoValue();
    gauge.setPointerPosition(low, 60.0);
    gauge.setPointerPositionSilent(high, 70.0);
    EXPECT_TRUE(gauge.showsNoValue());
    EXPECT_TRUE(std::isnan(gauge.value()));
    gauge.setPointerPosition(0, 40.0);
    EXPECT_FALSE(gauge.showsNoValue());
    EXPECT_EQ(gauge.value(), 40.0);
}

// A switch that shows neither position goes where the user clicks it: the
// side of On, or of Off; the key goes to On.
TEST(ShownNoneSwitch, AUsersClickFromNeitherPositionGoesToTheSideClicked)
{
    for (const bool onAtStart : { false, true }) {
        SCOPED_TRACE(onAtStart ? "On at its start" : "On at its end");
        SwitchToggle toggle;
        toggle.resize(40, 20);
        toggle.setOnAtStart(onAtStart);
        int changes = 0;
        QObject::connect(&toggle, &SwitchToggle::changed, [&] { ++changes; });
        toggle.showNoValue();
        Mouse::click(toggle, { 34, 10 });
        EXPECT_EQ(toggle.value(), !onAtStart) << "the right-hand side";
        EXPECT_FALSE(toggle.showsNoValue());
        toggle.showNoValue();
        Mouse::click(toggle, { 6, 10 });
        EXPECT_EQ(toggle.value(), onAtStart) << "the left-hand side";
        toggle.showNoValue();
        Mouse::key(toggle, Qt::Key_Space);
        EXPECT_TRUE(toggle.value());
        EXPECT_EQ(changes, 3) << "each a user's change";
    }
}

} // namespace
