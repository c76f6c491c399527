// Positioner Health shows the initial warnings the device holds and colours
// its counter zones by them. Only a full warning the user changes brings an
// initial warning of 90 % of it, on the page before Apply; Apply and the
// counter resets send every limit the user left alone exactly as the device
// gave it.
#include "PositionerHealthPageTest.h"

#include <QAbstractButton>

#include <functional>

namespace
{

QByteArray u32(uint32_t v)
{
    QByteArray out;
    for (int shift : { 24, 16, 8, 0 })
        out.append(char(v >> shift));
    return out;
}

std::string hex(const QByteArray& bytes)
{
    return bytes.toHex(' ').toStdString();
}

// What a counter group shows: its initial and full warning (edits and gauge
// markers) and the colour of its live value's pointer.
struct Group {
    const char* initial;
    const char* full;
    uint32_t zone;
};

} // namespace

class PositionerHealthInitialWarningsTest : public PositionerHealthPageTest
{
protected:
    // The valve stroked twice, so that both pilot relay counters count.
    void strokeValve(const char* path)
    {
        for (double command : { 80.0, 20.0, 80.0, 20.0 }) {
            device(path).setAnalogCommand(command);
            clock().advance(3000);
        }
    }
    void click(int button) { page().controlAs<QAbstractButton>(button)->click(); }
    void expectShown(const Group& cycles, const Group& travel, const std::string& step)
    {
        SCOPED_TRACE(step);
        const struct {
            const char* what;
            const Group& group;
            P::Gauge gauge;
            int initialEdit;
            int fullEdit;
        } rows[] = {
            { "cycles", cycles, P::Cycles, P::CyclesInitialWarningEdit, P::CyclesFullWarningEdit },
            { "travel", travel, P::Travel, P::TravelInitialWarningEdit, P::TravelFullWarningEdit },
        };
        for (const auto& row : rows) {
            EXPECT_EQ(text(row.initialEdit), QLatin1String(row.group.initial)) << row.what;
            EXPECT_EQ(text(row.fullEdit), QLatin1String(row.group.full)) << row.what;
            EXPECT_EQ(page().gauge(row.gauge)->pointerPosition(1), QByteArray(row.group.initial).toDouble())
                << row.what << " initial warning marker";
            EXPECT_EQ(page().gauge(row.gauge)->pointerPosition(2), QByteArray(row.group.full).toDouble())
                << row.what << " full warning marker";
            EXPECT_EQ(pointerColour(row.gauge), row.group.zone) << row.what << " zone";
        }
    }
};

TEST_F(PositionerHealthInitialWarningsTest, DeviceInitialWarningsAreShownAndSentBackUntilTheUserChangesTheirFullWarning)
{
    // The stroked valve's pilot relay has counted 10 cycles and 182 % of
    // travel (K90), 23 and 200 % (K40): above the initial warnings another
    // tool left (cycles 5, travel 100 %), below 90 % of their full warnings.
    const QByteArray otherTools = u32(5) + u32(1200000) + u32(100) + u32(45000000) + QByteArray(1, '\0');
    const struct {
        const char* what;
        QByteArray written; // by another tool before the page is shown; empty: the device's own
        int fullEdit; // the one full warning the user changes
        const char* typed;
        Group open[2]; // cycles, travel
        Group changed[2]; // typed, before Apply; after Apply the same
        const char* apply; // 180: command, count, cycle initial and full, travel initial and full, selector
        int reset; // the changed group's counter
        const char* reset180;
        Group afterReset[2];
    } cases[] = {
        { "the device's own limits, the count's full warning changed", {}, P::CyclesFullWarningEdit, "1900000",
            { { "1000000", "2000000", Green }, { "50000000", "100000000", Green } },
            { { "1710000", "1900000", Green }, { "50000000", "100000000", Green } },
            // 1 710 000, 1 900 000, 50 000 000, 100 000 000
            "b4 11 00 1a 17 b0 00 1c fd e0 02 fa f0 80 05 f5 e1 00 00", P::ResetCyclesButton,
            "b4 11 00 1a 17 b0 00 1c fd e0 02 fa f0 80 05 f5 e1 00 01",
            { { "1710000", "1900000", Green }, { "50000000", "100000000", Green } } },
        { "the device's own limits, the travel's full warning changed", {}, P::TravelFullWarningEdit, "95000000",
            { { "1000000", "2000000", Green }, { "50000000", "100000000", Green } },
            { { "1000000", "2000000", Green }, { "85500000", "95000000", Green } },
            // 1 000 000, 2 000 000, 85 500 000, 95 000 000
            "b4 11 00 0f 42 40 00 1e 84 80 05 18 a0 60 05 a9 95 c0 00", P::ResetTravelButton,
            "b4 11 00 0f 42 40 00 1e 84 80 05 18 a0 60 05 a9 95 c0 02",
            { { "1000000", "2000000", Green }, { "85500000", "95000000", Green } } },
        { "another tool's limits below the counts, the count's full warning changed", otherTools,
            P::CyclesFullWarningEdit, "1900000", { { "5", "1200000", Yellow }, { "100", "45000000", Yellow } },
            { { "1710000", "1900000", Green }, { "100", "45000000", Yellow } },
            // 1 710 000, 1 900 000, 100, 45 000 000
            "b4 11 00 1a 17 b0 00 1c fd e0 00 00 00 64 02 ae a5 40 00", P::ResetCyclesButton,
            "b4 11 00 1a 17 b0 00 1c fd e0 00 00 00 64 02 ae a5 40 01",
            { { "1710000", "1900000", Green }, { "100", "45000000", Yellow } } },
        { "another tool's limits below the counts, the travel's full warning changed", otherTools,
            P::TravelFullWarningEdit, "95000000", { { "5", "1200000", Yellow }, { "100", "45000000", Yellow } },
            { { "5", "1200000", Yellow }, { "85500000", "95000000", Green } },
            // 5, 1 200 000, 85 500 000, 95 000 000
            "b4 11 00 00 00 05 00 12 4f 80 05 18 a0 60 05 a9 95 c0 00", P::ResetTravelButton,
            "b4 11 00 00 00 05 00 12 4f 80 05 18 a0 60 05 a9 95 c0 02",
            { { "5", "1200000", Yellow }, { "85500000", "95000000", Green } } },
    };
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(path) + ", " + c.what);
            showPage(path, [&] {
                if (!c.written.isEmpty())
                    device(path).respond(180, c.written);
                strokeValve(path);
            });
            expectShown(c.open[0], c.open[1], "opened");

            type(c.fullEdit, c.typed);
            expectShown(c.changed[0], c.changed[1], "full warning typed");
            EXPECT_EQ(joined(sent(path)), "") << "nothing sent before Apply";

            click(P::ApplyButton);
            EXPECT_EQ(joined(sent(path)), "180, 228");
            EXPECT_EQ(hex(lastRequest(180, path)), c.apply);
            expectShown(c.changed[0], c.changed[1], "applied");

            device(path).clearRequests();
            click(c.reset);
            EXPECT_EQ(joined(sent(path)), "179, 180, 179");
            EXPECT_EQ(hex(lastRequest(180, path)), c.reset180);
            EXPECT_EQ(text(c.reset == P::ResetCyclesButton ? P::CyclesEdit : P::TravelEdit), QStringLiteral("0"));
            expectShown(c.afterReset[0], c.afterReset[1], "counter reset");
        }
    }
}

TEST_F(PositionerHealthInitialWarningsTest, AFullWarningSetBackToTheDevicesBringsBackTheDevicesInitialWarning)
{
    // The user changes a full warning, then sets it back to the one the
    // device holds, typed or dragged: its initial warning is the device's
    // again (1000000 and 50000000, not 90 % of the full warning), and Apply
    // sends all four limits as the device gave them.
    const Group device[2] = { { "1000000", "2000000", Green }, { "50000000", "100000000", Green } };
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<void()> setBack;
        Group changed[2];
    } cases[] = {
        { "the count's full warning typed", [this] { type(P::CyclesFullWarningEdit, "1900000"); },
            [this] { type(P::CyclesFullWarningEdit, "2000000"); }, { { "1710000", "1900000", Green }, device[1] } },
        { "the travel's full warning typed", [this] { type(P::TravelFullWarningEdit, "95000000"); },
            [this] { type(P::TravelFullWarningEdit, "100000000"); }, { device[0], { "85500000", "95000000", Green } } },
        { "the count's full warning dragged", [this] { drag(P::Cycles, 2, 1900000); },
            [this] { drag(P::Cycles, 2, 2000000); }, { { "1710000", "1900000", Green }, device[1] } },
        { "the travel's full warning dragged", [this] { drag(P::Travel, 2, 95000000); },
            [this] { drag(P::Travel, 2, 100000000); }, { device[0], { "85500000", "95000000", Green } } },
    };
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(path) + ", " + c.what);
            showPage(path);
            c.change();
            expectShown(c.changed[0], c.changed[1], "changed");
            c.setBack();
            expectShown(device[0], device[1], "set back");

            click(P::ApplyButton);
            // 1 000 000, 2 000 000, 50 000 000, 100 000 000: the device's own.
            EXPECT_EQ(hex(lastRequest(180, path)), "b4 11 00 0f 42 40 00 1e 84 80 02 fa f0 80 05 f5 e1 00 00");
            expectShown(device[0], device[1], "applied");
            m_app.reset();
        }
    }
}
