// A step or ramp run's first point is read from the device as the run
// starts: the port pressures and the relay's command and position. A reading
// whose reply is lost gives its channels no first point, rather than the
// value an earlier read left (or 0 where there was none). The command starts
// at the start position the device took; the valve's position is never read
// there, so it and every channel against it start with the device's first
// recorded sample.
#include "TestPageResultTest.h"

#include "SimTestHooks.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

class FirstPointOfARunTest : public TestPageResultTest
{
protected:
    // A channel's number of points and the x of its first one.
    std::pair<int, double> channel(int pageCode, const char* name)
    {
        const QString n = QString::fromLatin1(name);
        const auto seen = [](const auto& c) {
            return c && c->Count() > 0 ? std::pair<int, double>(c->Count(), c->GetX(0))
                                       : std::pair<int, double>(0, -1.0);
        };
        return pageCode == RampTestCode ? seen(ramp().plot()->ChannelByName(n)) : seen(step().plot()->ChannelByName(n));
    }
    // The y of a channel's first point.
    double firstY(int pageCode, const char* name)
    {
        const QString n = QString::fromLatin1(name);
        const auto y = [](const auto& c) { return c && c->Count() > 0 ? c->GetY(0) : -1.0; };
        return pageCode == RampTestCode ? y(ramp().plot()->ChannelByName(n)) : y(step().plot()->ChannelByName(n));
    }
    // How many points of any channel of the page's plot are not a number.
    int pointsNotANumber(int pageCode)
    {
        const auto count = [](const auto& plot) {
            int found = 0;
            for (int c = 0; c < plot->ChannelCount(); ++c) {
                const auto channel = plot->Channel(c);
                for (int k = 0; k < channel->Count(); ++k)
                    found += std::isnan(channel->GetY(k)) ? 1 : 0;
            }
            return found;
        };
        return pageCode == RampTestCode ? count(ramp().plot()) : count(step().plot());
    }
};

} // namespace

TEST_F(FirstPointOfARunTest, AStartReadingWhoseReplyIsLostGivesItsChannelsNoFirstPoint)
{
    enum class Lost { Nothing, Pressures, PressuresCutShort, Port2CutOff, SupplyCutOff, RelayCommand, RelayPosition };
    // The channels against time that lose their first point, and the
    // channels against command (each direction's pair summed on the ramp)
    // that have one point fewer than the command against time.
    const struct {
        const char* name;
        Lost lost;
        std::vector<const char*> withoutFirst;
        std::vector<const char*> oneFewer;
    } rows[] = {
        { "all answered", Lost::Nothing, {}, {} },
        { "the pressures", Lost::Pressures, { "Port1", "Port2" }, { "Port1vCmd", "Port2vCmd" } },
        // A device that answers with an error and no data.
        { "the pressures, a reply of no data", Lost::PressuresCutShort, { "Port1", "Port2" },
            { "Port1vCmd", "Port2vCmd" } },
        // A reply cut short is no answer, even one that holds the port words:
        // neither port starts from it, nor from a pressure an earlier read left.
        { "the pressures, a reply of the port words alone", Lost::SupplyCutOff, { "Port1", "Port2" },
            { "Port1vCmd", "Port2vCmd" } },
        { "the pressures, a reply cut between the port words", Lost::Port2CutOff, { "Port1", "Port2" },
            { "Port1vCmd", "Port2vCmd" } },
        { "the relay's command (word 0x12)", Lost::RelayCommand, { "ILCmd" }, { "ILCmdvCmd" } },
        { "the relay's position (word 0x34)", Lost::RelayPosition, { "ILPOS" }, { "ILPosnvCmd" } },
    };
    const char* const timeChannels[] = { "Command", "Position", "Port1", "Port2", "ILCmd", "ILPOS" };
    const char* const derivedChannels[]
        = { "PvPPort1", "PvPPort2", "PosnvCmd", "Port1vCmd", "Port2vCmd", "ILCmdvCmd", "ILPosnvCmd" };
    // Never a first point: the position there is none, whatever was answered.
    const std::vector<const char*> withoutPosition = { "Position" };
    const std::vector<const char*> againstPosition = { "PvPPort1", "PvPPort2", "PosnvCmd" };
    const auto listed = [](const std::vector<const char*>& names, const char* name) {
        return std::find(names.begin(), names.end(), std::string_view(name)) != names.end();
    };
    for (const char* path : { K90Path, K40Path }) {
        for (const int page : { StepTestCode, RampTestCode }) {
            // A derived channel's points, both directions on the ramp; -1
            // where the page has none.
            const auto derived = [&](const char* name) {
                const std::string n(name);
                if (page == StepTestCode)
                    return n.rfind("PvP", 0) == 0 ? channel(page, name).first : -1;
                if (n.rfind("PvP", 0) == 0)
                    return channel(page, name).first + channel(page, (n + "_2").c_str()).first;
                return channel(page, (n + "Open").c_str()).first + channel(page, (n + "Close").c_str()).first;
            };
            for (const auto& row : rows) {
                SCOPED_TRACE(testing::Message() << path << (page == StepTestCode ? " step, " : " ramp, ") << row.name);
                showOn(path, page);
                runResult(page, [&](FormPage&) {
                    SimFaults& faults = SimTestHooks::faults(device(path));
                    switch (row.lost) {
                    case Lost::Nothing:
                        break;
                    case Lost::Pressures:
                        faults.inject(SimFault::NoResponse, 1, 204);
                        break;
                    case Lost::PressuresCutShort:
                        faults.inject(SimFault::ShortReply, 1, 204, 4);
                        break;
                    case Lost::Port2CutOff:
                        faults.inject(SimFault::ShortReply, 1, 204, 4 + 2);
                        break;
                    case Lost::SupplyCutOff:
                        faults.inject(SimFault::ShortReply, 1, 204, 4 + 4);
                        break;
                    case Lost::RelayCommand:
                        faults.injectOnMiscWord(SimFault::NoResponse, 1, 0x12);
                        break;
                    case Lost::RelayPosition:
                        faults.injectOnMiscWord(SimFault::NoResponse, 1, 0x34);
                        break;
                    }
                });
                if (HasFatalFailure())
                    return;
                EXPECT_TRUE(SimTestHooks::faults(device(path)).empty()) << "the fault was used";
                EXPECT_EQ(pointsNotANumber(page), 0);
                for (const char* name : timeChannels) {
                    const auto [points, firstX] = channel(page, name);
                    EXPECT_GT(points, 1) << name;
                    EXPECT_EQ(firstX == 0.0, !listed(row.withoutFirst, name) && !listed(withoutPosition, name))
                        << name << " starts at " << firstX;
                }
                // The command has its first point on every row: the start
                // position the run was given (70 on the step, 20 on the ramp).
                EXPECT_EQ(firstY(page, "Command"), page == StepTestCode ? 70.0 : 20.0);
                const int reference = channel(page, "Command").first;
                for (const char* name : derivedChannels) {
                    const int points = derived(name);
                    const bool fewer = listed(row.oneFewer, name) || listed(againstPosition, name);
                    if (points >= 0) {
                        EXPECT_EQ(points, reference - (fewer ? 1 : 0)) << name;
                    }
                }
                m_app.reset();
                SimTestHooks::reset();
            }
        }
    }
}
