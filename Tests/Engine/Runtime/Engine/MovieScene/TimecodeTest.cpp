// Time codes as seconds at a frame rate: plain counting, and the drop-frame count of 29.97 and
// 59.94, which skips frame numbers each minute but every tenth.
#include "MovieScene/Timecode.h"

#include <gtest/gtest.h>

TEST(Timecode, CountsFramesAndSecondsAtItsRate)
{
    const FFrameRate Film(24, 1);
    const FFrameRate NTSC(30000, 1001);
    const FFrameRate NTSCDouble(60000, 1001);
    struct Case
    {
        FTimecode Timecode;
        FFrameRate Rate;
        int32 Frame;
        double Seconds;
    };
    const Case Cases[] = {
        {FTimecode(0, 0, 1, 0, false), Film, 24, 1.0},
        {FTimecode(0, 0, 3, 12, false), Film, 84, 3.5},
        {FTimecode(1, 2, 3, 4, false), Film, ((62 * 60) + 3) * 24 + 4, (((62 * 60) + 3) * 24 + 4) / 24.0},
        // A drop-frame flag at a rate without a drop-frame count is ignored.
        {FTimecode(0, 1, 0, 0, true), FFrameRate(25, 1), 1500, 60.0},
        // 29.97 counts 30 frame numbers a second and skips ;00 and ;01 of each minute but every tenth.
        {FTimecode(0, 0, 59, 29, true), NTSC, 1799, 1799 * 1001 / 30000.0},
        {FTimecode(0, 1, 0, 2, true), NTSC, 1800, 1800 * 1001 / 30000.0},
        {FTimecode(0, 10, 0, 0, true), NTSC, 17982, 17982 * 1001 / 30000.0},
        {FTimecode(1, 0, 0, 0, true), NTSC, 107892, 107892 * 1001 / 30000.0},
        {FTimecode(0, 1, 0, 2, false), NTSC, 1802, 1802 * 1001 / 30000.0},
        // 59.94 skips four.
        {FTimecode(0, 1, 0, 4, true), NTSCDouble, 3600, 3600 * 1001 / 60000.0},
        {FTimecode(0, 0, 1, 0, false), FFrameRate(0, 1), 0, 0.0},
    };
    for (const Case& Case : Cases)
    {
        SCOPED_TRACE(*Case.Timecode.ToString());
        EXPECT_EQ(Case.Timecode.ToFrameNumber(Case.Rate), Case.Frame);
        EXPECT_DOUBLE_EQ(Case.Timecode.ToSeconds(Case.Rate), Case.Seconds);
    }
    EXPECT_EQ(FTimecode(0, 1, 0, 2, true).ToString(), TEXT("00:01:00;02"));
}
