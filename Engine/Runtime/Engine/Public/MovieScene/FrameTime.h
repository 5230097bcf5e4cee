// Frame rates and frame times as sequences count them. A frame rate is Numerator frames per
// Denominator seconds; a frame time is a whole frame number and a fraction of the next frame; a
// qualified frame time carries the rate it counts in.
//
// Rules a caller must know:
// - A rate is valid when both its numerator and its denominator are above 0. AsSeconds of a rate
//   whose numerator is 0 or below gives 0 (no such rate times anything); AsFrameTime of an
//   invalid rate gives frame 0.
// - A frame time's SubFrame is kept in [0, 1): FromDecimal(-0.25) is frame -1 and sub-frame 0.75.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

struct ENGINE_API FFrameTime
{
    DECLARE_STRUCT(FFrameTime)

    FFrameTime() = default;
    FFrameTime(int32 InFrameNumber) : FrameNumber(InFrameNumber) {}
    FFrameTime(int32 InFrameNumber, float InSubFrame);

    // Frame and fraction as one number.
    double AsDecimal() const { return static_cast<double>(FrameNumber) + static_cast<double>(SubFrame); }
    static FFrameTime FromDecimal(double InDecimalFrame);
    int32 GetFrame() const { return FrameNumber; }
    float GetSubFrame() const { return SubFrame; }
    bool operator==(const FFrameTime& Other) const = default;

    int32 FrameNumber = 0;
    float SubFrame = 0.0f;
};

struct ENGINE_API FFrameRate
{
    DECLARE_STRUCT(FFrameRate)

    FFrameRate() = default;
    FFrameRate(int32 InNumerator, int32 InDenominator) : Numerator(InNumerator), Denominator(InDenominator) {}

    int32 Numerator = 30;
    int32 Denominator = 1;

    bool IsValid() const { return Numerator > 0 && Denominator > 0; }
    // Frames per second; 0 for an invalid rate.
    double AsDecimal() const;
    // Seconds that Frames frames last at this rate; 0 when the numerator is 0 or below.
    double AsSeconds(int32 Frames) const;
    double AsSeconds(const FFrameTime& Time) const;
    // The frame time that Seconds seconds reach at this rate.
    FFrameTime AsFrameTime(double Seconds) const;
    bool operator==(const FFrameRate& Other) const = default;
};

struct ENGINE_API FQualifiedFrameTime
{
    DECLARE_STRUCT(FQualifiedFrameTime)

    FQualifiedFrameTime() = default;
    FQualifiedFrameTime(const FFrameTime& InTime, const FFrameRate& InRate) : Time(InTime), Rate(InRate) {}

    double AsSeconds() const { return Rate.AsSeconds(Time); }

    FFrameTime Time;
    FFrameRate Rate;
};
