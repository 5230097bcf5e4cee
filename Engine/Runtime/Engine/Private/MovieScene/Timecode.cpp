/*
 * Turns a timecode into a frame number, seconds or text; ToSeconds builds on ToFrameNumber, which
 * corrects for skipped numbers in drop-frame format.
 */
#include "MovieScene/Timecode.h"

#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

#include <cmath>

IMPLEMENT_STRUCT(FTimecode, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, Hours, CPF_Edit);
    REFLECT_PROPERTY(Struct, Minutes, CPF_Edit);
    REFLECT_PROPERTY(Struct, Seconds, CPF_Edit);
    REFLECT_PROPERTY(Struct, Frames, CPF_Edit);
    REFLECT_PROPERTY(Struct, bDropFrameFormat, CPF_Edit);
}

bool FTimecode::IsDropFormatTimecodeSupported(const FFrameRate& Rate)
{
    return Rate == FFrameRate(30000, 1001) || Rate == FFrameRate(60000, 1001);
}

int32 FTimecode::ToFrameNumber(const FFrameRate& Rate) const
{
    if (!Rate.IsValid())
    {
        return 0;
    }
    // Timecode counts whole frame numbers per second, so 30000/1001 is rounded up to 30.
    const int64 FramesInSecond = static_cast<int64>(std::ceil(Rate.AsDecimal()));
    const int64 TotalMinutes = static_cast<int64>(Hours) * 60 + Minutes;
    const int64 Counted =
        TotalMinutes * 60 * FramesInSecond + static_cast<int64>(Seconds) * FramesInSecond + Frames;
    // The drop flag is ignored at rates that do not support it.
    if (!bDropFrameFormat || !IsDropFormatTimecodeSupported(Rate))
    {
        return static_cast<int32>(Counted);
    }
    // Two frame numbers (four at 59.94) are skipped each minute but every tenth.
    const int64 DroppedPerMinute = FramesInSecond <= 30 ? 2 : 4;
    // At 30000/1001, 00:01:00;02 counts 1802 and loses 2, giving frame 1800. At 00:10:00;00, 18000
    // loses 2 * (10 - 1), giving 17982.
    return static_cast<int32>(Counted - DroppedPerMinute * (TotalMinutes - TotalMinutes / 10));
}

double FTimecode::ToSeconds(const FFrameRate& Rate) const
{
    return Rate.IsValid() ? Rate.AsSeconds(ToFrameNumber(Rate)) : 0.0;
}

FString FTimecode::ToString() const
{
    return FString::Printf(TEXT("%02d:%02d:%02d%s%02d"), Hours, Minutes, Seconds,
                           bDropFrameFormat ? TEXT(";") : TEXT(":"), Frames);
}
