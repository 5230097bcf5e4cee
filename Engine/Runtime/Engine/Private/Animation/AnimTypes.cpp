/*
 * Registers the shared animation enums and structs with reflection, and implements the small
 * queries on notify events and the blend curves. The two event queries look at the attached notify
 * object first or as well as the event's own fields, so an event's behaviour can come from either.
 * AlphaToBlendOption is a pure function that turns linear progress into eased progress.
 */
#include "Animation/AnimTypes.h"

#include "Animation/AnimNotifies/AnimNotify.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Animation/AnimSequenceBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "Data/CurveFloat.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

// The category needs exactly one definition; USkeleton logs to it as well.
DEFINE_LOG_CATEGORY(LogAnimation);

IMPLEMENT_ENUM(ERootMotionModeType, "/Script/Engine")
{
    Enum.Value(ERootMotionMode::NoRootMotionExtraction, "NoRootMotionExtraction",
               "No Root Motion Extraction");
    Enum.Value(ERootMotionMode::IgnoreRootMotion, "IgnoreRootMotion", "Ignore Root Motion");
    Enum.Value(ERootMotionMode::RootMotionFromEverything, "RootMotionFromEverything",
               "Root Motion From Everything");
    Enum.Value(ERootMotionMode::RootMotionFromMontagesOnly, "RootMotionFromMontagesOnly",
               "Root Motion From Montages Only");
}

IMPLEMENT_ENUM(EMontageNotifyTickTypeType, "/Script/Engine")
{
    Enum.Value(EMontageNotifyTickType::Queued, "Queued", "Queued");
    Enum.Value(EMontageNotifyTickType::BranchingPoint, "BranchingPoint", "Branching Point");
}

// These options match the cases in AlphaToBlendOption. A value added here without a case there
// blends linearly through the default.
IMPLEMENT_ENUM(EAlphaBlendOption, "/Script/Engine")
{
    Enum.Value(EAlphaBlendOption::Linear, "Linear", "Linear");
    Enum.Value(EAlphaBlendOption::Cubic, "Cubic", "Cubic");
    Enum.Value(EAlphaBlendOption::HermiteCubic, "HermiteCubic", "Hermite Cubic");
    Enum.Value(EAlphaBlendOption::Sinusoidal, "Sinusoidal", "Sinusoidal");
    Enum.Value(EAlphaBlendOption::QuadraticInOut, "QuadraticInOut", "Quadratic In Out");
    Enum.Value(EAlphaBlendOption::CubicInOut, "CubicInOut", "Cubic In Out");
    Enum.Value(EAlphaBlendOption::QuarticInOut, "QuarticInOut", "Quartic In Out");
    Enum.Value(EAlphaBlendOption::QuinticInOut, "QuinticInOut", "Quintic In Out");
    Enum.Value(EAlphaBlendOption::CircularIn, "CircularIn", "Circular In");
    Enum.Value(EAlphaBlendOption::CircularOut, "CircularOut", "Circular Out");
    Enum.Value(EAlphaBlendOption::CircularInOut, "CircularInOut", "Circular In Out");
    Enum.Value(EAlphaBlendOption::ExpIn, "ExpIn", "Exp In");
    Enum.Value(EAlphaBlendOption::ExpOut, "ExpOut", "Exp Out");
    Enum.Value(EAlphaBlendOption::ExpInOut, "ExpInOut", "Exp In Out");
    Enum.Value(EAlphaBlendOption::Custom, "Custom", "Custom");
}

// The custom curve is not reflected here; AlphaToBlendOption takes it as an argument.
IMPLEMENT_STRUCT(FAlphaBlend, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, BlendTime);
    REFLECT_PROPERTY(Struct, BlendOption);
}

IMPLEMENT_STRUCT(FMontageBlendSettings, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, Blend);
    REFLECT_PROPERTY(Struct, BlendProfile);
}

IMPLEMENT_STRUCT(FAnimNotifyEvent, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, NotifyName);
    REFLECT_PROPERTY(Struct, TriggerTime);
    REFLECT_PROPERTY(Struct, Duration);
    // Both object references are instanced, meaning the event's owner holds its own configured
    // object instead of pointing at a shared one.
    REFLECT_PROPERTY(Struct, Notify, CPF_InstancedReference);
    REFLECT_PROPERTY(Struct, NotifyStateClass, CPF_InstancedReference);
    REFLECT_PROPERTY(Struct, MontageTickType);
    REFLECT_PROPERTY(Struct, TrackIndex);
}

// Registered without properties, so reflection knows the type but sees no fields in it.
IMPLEMENT_STRUCT(FAnimNotifyEventReference, "/Script/Engine") {}

IMPLEMENT_STRUCT(FBranchingPointNotifyPayload, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, SkelMeshComponent);
    REFLECT_PROPERTY(Struct, SequenceAsset);
    REFLECT_PROPERTY(Struct, MontageInstanceID);
    REFLECT_PROPERTY(Struct, bReachedEnd);
}

// Any one of three sources is enough: the event's own tick type, or the native flag on the notify
// or on the state. Setting MontageTickType to Queued therefore does not turn off a native
// branching point.
bool FAnimNotifyEvent::IsBranchingPoint() const
{
    return MontageTickType == EMontageNotifyTickType::BranchingPoint ||
           (Notify && Notify->bIsNativeBranchingPoint) ||
           (NotifyStateClass && NotifyStateClass->bIsNativeBranchingPoint);
}

// The attached object's name wins, and the stored NotifyName is used when there is no object. An
// event with both a name and an object thus reports the object's name.
FName FAnimNotifyEvent::GetNotifyEventName() const
{
    if (Notify)
    {
        return FName(*Notify->GetNotifyName());
    }
    if (NotifyStateClass)
    {
        return FName(*NotifyStateClass->GetNotifyName());
    }
    return NotifyName;
}

float FAlphaBlend::AlphaToBlendOption(float InAlpha, EAlphaBlendOption InBlendOption,
                                      const UCurveFloat* InCustomCurve)
{
    // Progress outside 0 to 1 is held at the ends, so overshooting a blend's time gives the
    // finished value.
    const float Alpha = FMath::Clamp(InAlpha, 0.0f, 1.0f);
    switch (InBlendOption)
    {
    case EAlphaBlendOption::Sinusoidal:
        // Maps half a sine wave, from -90 to 90 degrees, onto 0 to 1. Alpha 0.25 gives (sin(-45°)
        // + 1) / 2, about 0.146, and 0.5 gives 0.5. The outer clamp absorbs rounding.
        return FMath::Clamp((std::sin(Alpha * UE_PI - UE_HALF_PI) + 1.0f) / 2.0f, 0.0f, 1.0f);
    case EAlphaBlendOption::Cubic:
        // Both tangents are zero, so the curve leaves 0 and reaches 1 with no slope: 0.25 gives
        // about 0.156.
        return FMath::Clamp(FMath::CubicInterp(0.0f, 0.0f, 1.0f, 0.0f, Alpha), 0.0f, 1.0f);
    case EAlphaBlendOption::HermiteCubic:
        return FMath::SmoothStep(0.0f, 1.0f, Alpha);
    case EAlphaBlendOption::QuadraticInOut:
        // The last argument is the exponent, and a higher one makes the middle steeper. At Alpha
        // 0.25, exponent 2 gives 0.5 * 0.5^2 = 0.125 and exponent 4 gives 0.03125.
        return FMath::InterpEaseInOut(0.0f, 1.0f, Alpha, 2.0f);
    case EAlphaBlendOption::CubicInOut:
        return FMath::InterpEaseInOut(0.0f, 1.0f, Alpha, 3.0f);
    case EAlphaBlendOption::QuarticInOut:
        return FMath::InterpEaseInOut(0.0f, 1.0f, Alpha, 4.0f);
    case EAlphaBlendOption::QuinticInOut:
        return FMath::InterpEaseInOut(0.0f, 1.0f, Alpha, 5.0f);
    // In shapes start slowly, Out shapes finish slowly, and InOut shapes do both.
    case EAlphaBlendOption::CircularIn:
        return FMath::InterpCircularIn(0.0f, 1.0f, Alpha);
    case EAlphaBlendOption::CircularOut:
        return FMath::InterpCircularOut(0.0f, 1.0f, Alpha);
    case EAlphaBlendOption::CircularInOut:
        return FMath::InterpCircularInOut(0.0f, 1.0f, Alpha);
    case EAlphaBlendOption::ExpIn:
        return FMath::InterpExpoIn(0.0f, 1.0f, Alpha);
    case EAlphaBlendOption::ExpOut:
        return FMath::InterpExpoOut(0.0f, 1.0f, Alpha);
    case EAlphaBlendOption::ExpInOut:
        return FMath::InterpExpoInOut(0.0f, 1.0f, Alpha);
    case EAlphaBlendOption::Custom:
        // The curve's result is not clamped, so a custom blend may leave 0 to 1. Without a curve
        // it is linear.
        return InCustomCurve ? InCustomCurve->GetFloatValue(Alpha) : Alpha;
    case EAlphaBlendOption::Linear:
    default:
        return Alpha;
    }
}
