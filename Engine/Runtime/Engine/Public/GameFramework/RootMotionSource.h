// Root motion for character movement: FRootMotionMovementParams (a root-motion transform handed
// to the movement component for one tick, the hook the animation runtime feeds from montages),
// FRootMotionSource (a timed source the movement component owns, e.g. a constant force or a
// move to a point) and FRootMotionSourceGroup (the sources a component runs).
//
// Rules a caller must know:
// - A source's PrepareRootMotion fills its RootMotionParams with a velocity (the translation of
//   the transform, units per second) for the coming tick; the movement component then advances
//   the source's time by the tick. A source with a duration of 0 or less runs until removed;
//   one with a positive duration finishes when its time reaches the duration.
// - Override sources replace the character's velocity (the highest priority wins; equal
//   priorities: the first applied); additive sources add to it.
// - Local IDs are 16-bit, never 0, unique among the component's running sources.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

class ACharacter;
class UCharacterMovementComponent;

enum class ERootMotionAccumulateMode : uint8
{
    Override = 0,
    Additive = 1,
};

namespace ERootMotionSourceStatusFlags
{
enum Type : uint8
{
    Prepared = 0x01,
    Finished = 0x02,
    MarkedForRemoval = 0x04,
};
}

// What the character's velocity becomes when a source finishes (not when it is removed).
enum class ERootMotionFinishVelocityMode : uint8
{
    MaintainLastRootMotionVelocity = 0,
    SetVelocity,
    ClampVelocity,
};

struct ENGINE_API FRootMotionFinishVelocitySettings
{
    ERootMotionFinishVelocityMode Mode = ERootMotionFinishVelocityMode::MaintainLastRootMotionVelocity;
    FVector SetVelocity = FVector::ZeroVector;
    float ClampVelocity = 0.0f;
};

// One tick of root motion: the transform and how much of it to use.
struct ENGINE_API FRootMotionMovementParams
{
    bool bHasRootMotion = false;
    float BlendWeight = 0.0f;
    FTransform RootMotionTransform = FTransform::Identity;

    void Set(const FTransform& InTransform)
    {
        bHasRootMotion = true;
        RootMotionTransform = InTransform;
        BlendWeight = 1.0f;
    }
    // Adds a transform to what the tick already holds (translation and rotation compose).
    void Accumulate(const FTransform& InTransform);
    void Clear()
    {
        bHasRootMotion = false;
        BlendWeight = 0.0f;
        RootMotionTransform = FTransform::Identity;
    }
    FVector GetTranslation() const { return RootMotionTransform.GetTranslation(); }
};

struct ENGINE_API FRootMotionSource
{
    FRootMotionSource() = default;
    virtual ~FRootMotionSource() = default;

    virtual float GetTime() const { return CurrentTime; }
    virtual float GetDuration() const { return Duration; }
    virtual bool IsTimeOutEnabled() const { return Duration > 0.0f; }
    virtual void SetTime(float NewTime);
    virtual void CheckTimeOut();
    // Fills RootMotionParams for a tick of MovementTickTime (SimulationTime of source time).
    virtual void PrepareRootMotion(float SimulationTime, float MovementTickTime, const ACharacter& Character,
                                   const UCharacterMovementComponent& MoveComponent);
    // Same kind, priority, accumulate mode, instance name and duration.
    virtual bool Matches(const FRootMotionSource* Other) const;
    virtual bool MatchesAndHasSameState(const FRootMotionSource* Other) const;
    virtual FString ToSimpleString() const;
    // A name for the kind of source (used by Matches).
    virtual const TCHAR* GetTypeName() const { return TEXT("FRootMotionSource"); }

    bool IsFinished() const { return (Status & ERootMotionSourceStatusFlags::Finished) != 0; }

    FName InstanceName;
    uint16 Priority = 0;
    uint16 LocalID = 0;
    ERootMotionAccumulateMode AccumulateMode = ERootMotionAccumulateMode::Override;
    bool bInLocalSpace = false;
    // Override sources: leave gravity to the movement when false (only the horizontal part is set).
    bool bApplyToVertical = true;
    float Duration = -1.0f;
    float CurrentTime = 0.0f;
    uint8 Status = 0;
    FRootMotionFinishVelocitySettings FinishVelocityParams;
    FRootMotionMovementParams RootMotionParams;
};

// A constant velocity for its duration.
struct ENGINE_API FRootMotionSource_ConstantForce : public FRootMotionSource
{
    FVector Force = FVector::ZeroVector;

    void PrepareRootMotion(float SimulationTime, float MovementTickTime, const ACharacter& Character,
                           const UCharacterMovementComponent& MoveComponent) override;
    const TCHAR* GetTypeName() const override { return TEXT("FRootMotionSource_ConstantForce"); }
};

// A straight move from StartLocation to TargetLocation over the duration.
struct ENGINE_API FRootMotionSource_MoveToForce : public FRootMotionSource
{
    FVector StartLocation = FVector::ZeroVector;
    FVector TargetLocation = FVector::ZeroVector;

    void PrepareRootMotion(float SimulationTime, float MovementTickTime, const ACharacter& Character,
                           const UCharacterMovementComponent& MoveComponent) override;
    const TCHAR* GetTypeName() const override { return TEXT("FRootMotionSource_MoveToForce"); }
};

// The running sources of one movement component, in the order applied.
struct ENGINE_API FRootMotionSourceGroup
{
    TArray<TSharedPtr<FRootMotionSource>> RootMotionSources;
    uint16 LastLocalID = 0;

    bool HasActiveRootMotionSources() const { return !RootMotionSources.IsEmpty(); }
    // Adds the source with a fresh local ID; 0 for a null source.
    uint16 ApplyRootMotionSource(TSharedPtr<FRootMotionSource> Source);
    TSharedPtr<FRootMotionSource> GetRootMotionSource(FName InstanceName) const;
    TSharedPtr<FRootMotionSource> GetRootMotionSourceByID(uint16 RootMotionSourceID) const;
    void RemoveRootMotionSource(FName InstanceName);
    void RemoveRootMotionSourceByID(uint16 RootMotionSourceID);
    void Clear() { RootMotionSources.Reset(); }
};
