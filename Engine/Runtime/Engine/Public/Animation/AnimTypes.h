// The animation runtime's shared vocabulary: notify events as assets hold them, the reference a
// notify receives when it fires, the payload of branching-point notifies, blend settings and the
// root-motion modes (root motion itself is FRootMotionMovementParams of GameFramework/RootMotionSource.h).
//
// Rules a caller must know:
// - Times are seconds on the timeline of the asset that holds the notify (the montage for montage
//   notifies). A notify state covers [TriggerTime, TriggerTime + Duration].
// - Notify objects are instanced into their asset: one object per placement, shared by every mesh
//   that plays the asset, so a notify keeps no per-caster state.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/RootMotionSource.h"
#include "Logging/LogMacros.h"
#include "UObject/ObjectMacros.h"

#include <type_traits>

class UObject;
class UAnimNotify;
class UAnimNotifyState;
class UAnimSequenceBase;
class UCurveFloat;
class USkeletalMeshComponent;

ENGINE_API DECLARE_LOG_CATEGORY_EXTERN(LogAnimation, Log, All);

// Where an anim instance takes root motion from.
namespace ERootMotionMode
{
enum Type : uint8
{
    // Root motion stays in the animation; nothing is extracted.
    NoRootMotionExtraction,
    // Extracted and thrown away: the animation does not move its owner.
    IgnoreRootMotion,
    // From every playing animation (montages and the single played animation).
    RootMotionFromEverything,
    // From the root-motion montage only (the default).
    RootMotionFromMontagesOnly,
};
}
using ERootMotionModeType = ERootMotionMode::Type;
DECLARE_ENUM(ERootMotionModeType)

// How a montage notify is delivered. Both kinds fire at their time on the timeline here; a
// branching point is delivered through BranchingPointNotify with a payload.
namespace EMontageNotifyTickType
{
enum Type : uint8
{
    Queued,
    BranchingPoint,
};
}
using EMontageNotifyTickTypeType = EMontageNotifyTickType::Type;
DECLARE_ENUM(EMontageNotifyTickTypeType)

enum class EAlphaBlendOption : uint8
{
    Linear,
    Cubic,
    HermiteCubic,
    Sinusoidal,
    QuadraticInOut,
    CubicInOut,
    QuarticInOut,
    QuinticInOut,
    CircularIn,
    CircularOut,
    CircularInOut,
    ExpIn,
    ExpOut,
    ExpInOut,
    Custom,
};
DECLARE_ENUM(EAlphaBlendOption)

// A blend's duration and curve (montage blend in and blend out).
struct ENGINE_API FAlphaBlend
{
    DECLARE_STRUCT(FAlphaBlend)

    FAlphaBlend() = default;
    explicit FAlphaBlend(float InBlendTime) : BlendTime(InBlendTime) {}

    float BlendTime = 0.25f;
    EAlphaBlendOption BlendOption = EAlphaBlendOption::Linear;

    float GetBlendTime() const { return BlendTime; }
    void SetBlendTime(float InBlendTime) { BlendTime = InBlendTime; }
    EAlphaBlendOption GetBlendOption() const { return BlendOption; }

    // The blended alpha of InAlpha (clamped to 0..1) under a blend option; Custom reads the curve
    // (the alpha itself without one).
    static float AlphaToBlendOption(float InAlpha, EAlphaBlendOption InBlendOption,
                                    const UCurveFloat* InCustomCurve = nullptr);
};

// Blend settings handed to a play or a stop call.
struct ENGINE_API FMontageBlendSettings
{
    DECLARE_STRUCT(FMontageBlendSettings)

    FMontageBlendSettings() = default;
    explicit FMontageBlendSettings(float BlendTime) : Blend(BlendTime) {}
    explicit FMontageBlendSettings(const FAlphaBlend& InBlend) : Blend(InBlend) {}

    FAlphaBlend Blend;
    FName BlendProfile;
};

// One notify or notify state placed on an asset's timeline.
struct ENGINE_API FAnimNotifyEvent
{
    DECLARE_STRUCT(FAnimNotifyEvent)

    FName NotifyName;
    float TriggerTime = 0.0f;
    // Length of a notify state's window; 0 for a plain notify.
    float Duration = 0.0f;
    UAnimNotify* Notify = nullptr;
    UAnimNotifyState* NotifyStateClass = nullptr;
    EMontageNotifyTickType::Type MontageTickType = EMontageNotifyTickType::Queued;
    int32 TrackIndex = 0;

    float GetTriggerTime() const { return TriggerTime; }
    float GetEndTriggerTime() const { return TriggerTime + Duration; }
    float GetDuration() const { return NotifyStateClass ? Duration : 0.0f; }
    bool IsBranchingPoint() const;
    // The name shown for the event: the notify object's name, else NotifyName.
    FName GetNotifyEventName() const;
};

// Context data of a notify fired by a montage instance.
struct ENGINE_API FAnimNotifyMontageInstanceContext
{
    int32 MontageInstanceID = INDEX_NONE;
};

// What a notify hook receives about the event that fired it.
struct ENGINE_API FAnimNotifyEventReference
{
    DECLARE_STRUCT(FAnimNotifyEventReference)

    FAnimNotifyEventReference() = default;
    FAnimNotifyEventReference(const FAnimNotifyEvent* InNotify, const UObject* InSource,
                              int32 InMontageInstanceID = INDEX_NONE)
        : Notify(InNotify), NotifySource(InSource)
    {
        MontageContext.MontageInstanceID = InMontageInstanceID;
        bHasMontageContext = InMontageInstanceID != INDEX_NONE;
    }

    const FAnimNotifyEvent* GetNotify() const { return Notify; }
    const UObject* GetSourceObject() const { return NotifySource; }

    // The context entry of kind T, or null. The one kind this runtime attaches is
    // FAnimNotifyMontageInstanceContext, on notifies fired by a montage instance.
    template <class T> const T* GetContextData() const
    {
        if constexpr (std::is_same_v<T, FAnimNotifyMontageInstanceContext>)
        {
            return bHasMontageContext ? &MontageContext : nullptr;
        }
        else
        {
            return nullptr;
        }
    }

private:
    const FAnimNotifyEvent* Notify = nullptr;
    NOT_OWNED const UObject* NotifySource = nullptr;
    FAnimNotifyMontageInstanceContext MontageContext;
    bool bHasMontageContext = false;
};

// Handed to branching-point notifies and to the anim instance's montage-notify delegates.
struct ENGINE_API FBranchingPointNotifyPayload
{
    DECLARE_STRUCT(FBranchingPointNotifyPayload)

    FBranchingPointNotifyPayload() = default;
    FBranchingPointNotifyPayload(USkeletalMeshComponent* InMesh, UAnimSequenceBase* InSequence,
                                 const FAnimNotifyEvent* InNotifyEvent, int32 InMontageInstanceID,
                                 bool bInReachedEnd = false)
        : SkelMeshComponent(InMesh), SequenceAsset(InSequence), NotifyEvent(InNotifyEvent),
          MontageInstanceID(InMontageInstanceID), bReachedEnd(bInReachedEnd)
    {
    }

    USkeletalMeshComponent* SkelMeshComponent = nullptr;
    UAnimSequenceBase* SequenceAsset = nullptr;
    const FAnimNotifyEvent* NotifyEvent = nullptr;
    int32 MontageInstanceID = INDEX_NONE;
    bool bReachedEnd = false;
};
