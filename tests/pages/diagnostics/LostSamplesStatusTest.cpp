// What the status edit of the step, ramp and partial stroke test pages says
// of a run that lost samples: how many samples, that the plot shows them as
// gaps, and the stage the run is at in its shortest words.
#include "diagnostics/DiagnosticTestRules.h"

#include "RowName.h"

#include <gtest/gtest.h>

namespace
{

struct LostSamplesCase {
    const char* stage; // what the page shows without a loss
    int lost;
    const char* shown;
};

void PrintTo(const LostSamplesCase& c, std::ostream* os)
{
    *os << c.stage << ", " << c.lost << " lost";
}

class LostSamplesStatus : public ::testing::TestWithParam<LostSamplesCase>
{
};

TEST_P(LostSamplesStatus, NamesTheSamplesAndTheGapsTheyLeave)
{
    const LostSamplesCase& c = GetParam();
    EXPECT_EQ(DiagnosticTestRules::lostSamplesStatus(QString::fromLatin1(c.stage), c.lost), QLatin1String(c.shown));
}

INSTANTIATE_TEST_SUITE_P(EveryStage, LostSamplesStatus,
    ::testing::Values(LostSamplesCase { "Retrieving signature", 2, "Retrieving: 2 samples lost (gaps)" },
        LostSamplesCase { "Test completed", 1, "Completed: 1 sample lost (gaps)" },
        LostSamplesCase { "Test completed", 208, "Completed: 208 samples lost (gaps)" },
        LostSamplesCase { "Signature retrieved", 6, "Retrieved: 6 samples lost (gaps)" },
        LostSamplesCase { "Signature not retrieved", 208, "Not retrieved: 208 samples lost" },
        LostSamplesCase { "Stopped", 416, "Stopped: 416 samples lost (gaps)" },
        // The ramp's way back never started: the way there is the run.
        LostSamplesCase { "Reverse not answered", 208, "Reverse unanswered: 208 lost" },
        // The stop not answered comes first; a box has said it whole.
        LostSamplesCase { "Stop not answered", 208, "Stop unanswered: 208 samples lost" },
        LostSamplesCase { "Stop not answered", 1, "Stop unanswered: 1 sample lost" }),
    [](const ::testing::TestParamInfo<LostSamplesCase>& info) {
        return rowName(std::string(info.param.stage) + " " + std::to_string(info.param.lost));
    });

} // namespace
