/*
 * Holds float tracks, each a widget name and a property name with a curve, and maps the property
 * names to the real properties of a widget. The sequence player reads values through
 * GetAnimatedProperty before playing and writes them through SetAnimatedProperty, while
 * EvaluateFloatTrack samples a curve without touching a widget. A new animated property needs a
 * name in FAnimatedNames and a branch in both the getter and the setter.
 */
#include "Animation/WidgetAnimation.h"

#include "Components/Widget.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(FWidgetAnimationFloatTrack, "/Script/UMG")
{
    REFLECT_PROPERTY(Struct, WidgetName);
    REFLECT_PROPERTY(Struct, PropertyName);
    REFLECT_PROPERTY(Struct, Curve);
}

IMPLEMENT_CLASS(UWidgetAnimation, "/Script/UMG")
{
    REFLECT_PROPERTY(Class, StartTime);
    REFLECT_PROPERTY(Class, EndTime);
    REFLECT_PROPERTY(Class, DisplayLabel);
    REFLECT_PROPERTY(Class, TickResolution);
    REFLECT_PROPERTY(Class, FloatTracks);
    REFLECT_FUNCTION(Class, GetStartTime);
    REFLECT_FUNCTION(Class, GetEndTime);
}

namespace
{
// The names of the animated properties, made once.
struct FAnimatedNames
{
    FName RenderOpacity{TEXT("RenderOpacity")};
    FName TranslationX{TEXT("RenderTransform.Translation.X")};
    FName TranslationY{TEXT("RenderTransform.Translation.Y")};
};
const FAnimatedNames& Names()
{
    static const FAnimatedNames Made;
    return Made;
}
} // namespace

// The first track with the property wins, whichever widget it names.
const FWidgetAnimationFloatTrack* UWidgetAnimation::FindFloatTrack(FName PropertyName) const
{
    for (const FWidgetAnimationFloatTrack& Track : FloatTracks)
    {
        if (Track.PropertyName == PropertyName)
        {
            return &Track;
        }
    }
    return nullptr;
}

// OutValue is left untouched when the result is false. Time counts ticks of TickResolution and the
// curve is sampled in seconds: at 24000 ticks per second, tick 12000 samples the curve at 0.5.
bool UWidgetAnimation::EvaluateFloatTrack(FName PropertyName, const FFrameTime& Time, float& OutValue) const
{
    const FWidgetAnimationFloatTrack* Track = FindFloatTrack(PropertyName);
    if (!Track || Track->Curve.Keys.IsEmpty() || !TickResolution.IsValid())
    {
        return false;
    }
    OutValue = Track->Curve.Eval(static_cast<float>(TickResolution.AsSeconds(Time)));
    return true;
}

// The reference points into FloatTracks, so adding another track may invalidate it; fill in the
// curve first.
FWidgetAnimationFloatTrack& UWidgetAnimation::AddFloatTrack(FName WidgetName, FName PropertyName)
{
    FWidgetAnimationFloatTrack& Track = FloatTracks.AddDefaulted_GetRef();
    Track.WidgetName = WidgetName;
    Track.PropertyName = PropertyName;
    return Track;
}

bool UWidgetAnimation::GetAnimatedProperty(const UWidget& Widget, FName PropertyName, float& OutValue)
{
    if (PropertyName == Names().RenderOpacity)
    {
        OutValue = Widget.GetRenderOpacity();
    }
    else if (PropertyName == Names().TranslationX)
    {
        OutValue = static_cast<float>(Widget.RenderTransform.Translation.X);
    }
    else if (PropertyName == Names().TranslationY)
    {
        OutValue = static_cast<float>(Widget.RenderTransform.Translation.Y);
    }
    else
    {
        // The player leaves a track unbound on this answer, so a name not listed here is never
        // animated.
        return false;
    }
    return true;
}

bool UWidgetAnimation::SetAnimatedProperty(UWidget& Widget, FName PropertyName, float Value)
{
    if (PropertyName == Names().RenderOpacity)
    {
        Widget.SetRenderOpacity(Value);
    }
    else if (PropertyName == Names().TranslationX)
    {
        // The setter takes both axes, so the other one is read back; tracks for X and Y on one
        // widget can then run together.
        Widget.SetRenderTranslation(FVector2D(Value, Widget.RenderTransform.Translation.Y));
    }
    else if (PropertyName == Names().TranslationY)
    {
        Widget.SetRenderTranslation(FVector2D(Widget.RenderTransform.Translation.X, Value));
    }
    else
    {
        return false;
    }
    return true;
}
