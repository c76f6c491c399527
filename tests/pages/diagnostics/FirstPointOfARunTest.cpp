// A step or ramp run's first point is read from the device as the run
// starts: the port pressures and the relay's command and position. A reading
// whose reply is lost gives its channels no first point, rather than the
// value an earlier read left (or 0 where there was none).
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
    void showOn(const char* path, int pageCode)
    {
        start({ QStringLiteral("/d") + QString::fromLatin1(path) });
        clock().advance(2000);
        select(pageCode);
        clock().advance(1000);
    }
    // A channel's number of points and the x of its first one.
    std::pair<int, double> channel(int pageCode, const char* name)
    {
        const QString n = QString::fromLatin1(name);
        const auto seen = [](const auto& c) {
            return c && c->Count() > 0 ? std::pair<int, double>(c->Count(), c->GetX(0)) : std::pair<int, double>(0, -1.0);
        };
        return pageCode == RampTestCode ? seen(ramp().plot()->ChannelByName(n)) : seen(step().plot()->ChannelByName(n));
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
    enum class Lost { Nothing, Pressures, RelayCommand, RelayPosition };
    const struct {
        const char* name;
        Lost lost;
        std::vector<const char*> withoutFirst;
    } rows[] = {
        { "all answered", Lost::Nothing, {} },
        { "the pressures", Lost::Pressures, { "Port1", "Port2" } },
        { "the relay's command (word 0x12)", Lost::RelayCommand, { "ILCmd" } },
        { "the relay's position (word 0x34)", Lost::RelayPosition, { "ILPOS" } },
    };
    const char* const timeChannels[] = { "Command", "Position", "Port1", "Port2", "ILCmd", "ILPOS" };
    for (const char* path : { K90Path, K40Path }) {
        for (const int page : { StepTestCode, RampTestCode }) {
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
                    const bool lost = std::find(row.withoutFirst.begin(), row.withoutFirst.end(), std::string_view(name))
                        != row.withoutFirst.end();
                    const auto [points, firstX] = channel(page, name);
                    EXPECT_GT(points, 1) << name;
                    EXPECT_EQ(firstX == 0.0, !lost) << name << " starts at " << firstX;
                }
                m_app.reset();
                SimTestHooks::reset();
            }
        }
    }
}
