// UWidgetAnimation: a timeline of a user widget (an opening fade, a pulse), from StartTime to
// EndTime seconds, with float tracks that animate properties of the widget's tree. A player
// (UUMGSequencePlayer) evaluates the tracks at its time and sets the properties; the game may also
// sample a track itself, at a frame time of the animation's tick resolution.
//
// Rules a caller must know:
// - A track names its widget (none: the user widget itself) and its property: "RenderOpacity",
//   "RenderTransform.Translation.X" or "RenderTransform.Translation.Y". A track of another
//   property, or of a widget the tree does not have, animates nothing.
// - A track's curve is keyed in seconds of the timeline (FRichCurve: linear, constant or cubic
//   keys, clamped outside them).
#pragma once

#include "CoreMinimal.h"
#include "Data/RichCurve.h"
#include "MovieScene/FrameTime.h"
#include "UObject/Object.h"

class UWidget;

struct UMG_API FWidgetAnimationFloatTrack
{
    DECLARE_STRUCT(FWidgetAnimationFloatTrack)

    FName WidgetName;
    FName PropertyName;
    FRichCurve Curve;
};

class UMG_API UWidgetAnimation : public UObject
{
    DECLARE_CLASS(UWidgetAnimation, UObject)
public:
    float StartTime = 0.0f;
    float EndTime = 1.0f;
    FText DisplayLabel;
    // Frames per second of the frame times that sample the tracks.
    FFrameRate TickResolution = FFrameRate(60000, 1);
    TArray<FWidgetAnimationFloatTrack> FloatTracks;

    float GetStartTime() const { return StartTime; }
    float GetEndTime() const { return EndTime; }
    float GetLength() const { return EndTime - StartTime; }
    FFrameRate GetTickResolution() const { return TickResolution; }

    // The first track of the property (of any widget), or null.
    const FWidgetAnimationFloatTrack* FindFloatTrack(FName PropertyName) const;
    // The value of the property's first track at Time (frames of the tick resolution); false
    // without such a track, without keys or with an invalid resolution.
    bool EvaluateFloatTrack(FName PropertyName, const FFrameTime& Time, float& OutValue) const;
    // Adds an empty track of the widget's property (key its Curve); returns it.
    FWidgetAnimationFloatTrack& AddFloatTrack(FName WidgetName, FName PropertyName);

    // The properties a track can animate, read and written on a widget; false for another name.
    static bool GetAnimatedProperty(const UWidget& Widget, FName PropertyName, float& OutValue);
    static bool SetAnimatedProperty(UWidget& Widget, FName PropertyName, float Value);
};
