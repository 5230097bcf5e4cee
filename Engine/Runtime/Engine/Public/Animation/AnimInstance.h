// UAnimInstance: the animation logic of one skeletal mesh: its montage plays, their events, the
// per-frame hooks content overrides, and the root motion the montages give.
//
// Rules a caller must know:
// - Made by its USkeletalMeshComponent (outer) from the mesh's anim class; the mesh's tick calls
//   UpdateAnimation with the frame's delta (world delta x the owner's custom time dilation x the
//   mesh's global rate), then the post-evaluate hooks, then DispatchQueuedAnimEvents.
// - Notifies fire while montages advance, in time order. The started, blending-out and ended
//   events are queued as they happen and delivered by DispatchQueuedAnimEvents in that order, so a
//   montage stopped and played again in one frame reports the old play's end before the new play's
//   start, and a caller that plays a montage can set its delegates before any event arrives.
// - Functions taking a montage act on its active instance, and with a null montage on the first
//   active instance (Montage_Stop and Montage_Pause on all of them).
// - Montage_Play refuses (0, logged) a missing montage, one of length 0 and a play rate that is not
//   positive. It stops the other montages (bStopAllMontages) with the new montage's blend-in time.
// - Root motion is gathered from the first root-motion montage that plays (RootMotionFromMontagesOnly
//   or RootMotionFromEverything) and taken by ConsumeExtractedRootMotion; IgnoreRootMotion and
//   NoRootMotionExtraction gather none.
#pragma once

#include "Animation/AnimMontageInstance.h"
#include "Animation/AnimTypes.h"
#include "UObject/Object.h"
#include "UObject/ScriptDelegates.h"

class AActor;
class APawn;
class UAnimMontage;
class USkeletalMeshComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnMontageStartedMCDelegate, UAnimMontage*, Montage);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnMontageEndedMCDelegate, UAnimMontage*, Montage, bool,
                                             bInterrupted);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnMontageBlendingOutStartedMCDelegate, UAnimMontage*, Montage,
                                             bool, bInterrupted);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnAllMontageInstancesEndedMCDelegate);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FPlayMontageAnimNotifyDelegate, FName, NotifyName,
                                             const FBranchingPointNotifyPayload&, BranchingPointPayload);

namespace EMontagePlayReturnType
{
enum Type : uint8
{
    // The montage's length at rate 1.
    MontageLength,
    // Its length at the play rate (length / (rate x rate scale)).
    Duration,
};
}

class ENGINE_API UAnimInstance : public UObject
{
    DECLARE_CLASS(UAnimInstance, UObject)
public:
    UAnimInstance();
    ~UAnimInstance() override;

    FOnMontageStartedMCDelegate OnMontageStarted;
    FOnMontageEndedMCDelegate OnMontageEnded;
    FOnMontageBlendingOutStartedMCDelegate OnMontageBlendingOut;
    FOnAllMontageInstancesEndedMCDelegate OnAllMontageInstancesEnded;
    FPlayMontageAnimNotifyDelegate OnPlayMontageNotifyBegin;
    FPlayMontageAnimNotifyDelegate OnPlayMontageNotifyEnd;

    ERootMotionMode::Type RootMotionMode = ERootMotionMode::RootMotionFromMontagesOnly;
    void SetRootMotionMode(ERootMotionMode::Type Value) { RootMotionMode = Value; }

    // ---- Owner ---------------------------------------------------------------------------------
    USkeletalMeshComponent* GetOwningComponent() const;
    USkeletalMeshComponent* GetSkelMeshComponent() const { return GetOwningComponent(); }
    AActor* GetOwningActor() const;
    APawn* TryGetPawnOwner() const;
    UWorld* GetWorld() const override;

    // ---- Life and frame ------------------------------------------------------------------------
    void InitializeAnimation();
    void UpdateAnimation(float DeltaSeconds);
    void PostEvaluateAnimation();
    void DispatchQueuedAnimEvents();
    // Only the montages advance (a mesh that is not seen with a montages-only tick option).
    void UpdateMontagesOnly(float DeltaSeconds);
    void BeginPlay();

    virtual void NativeInitializeAnimation() {}
    virtual void NativeUpdateAnimation(float /*DeltaSeconds*/) {}
    virtual void NativeBeginPlay() {}
    virtual void NativePostEvaluateAnimation() {}
    // Scripted forms (bodies come from generated classes).
    void BlueprintInitializeAnimation();
    void BlueprintUpdateAnimation(float DeltaTimeX);
    void BlueprintBeginPlay();
    void BlueprintPostEvaluateAnimation();

    // ---- Montages ------------------------------------------------------------------------------
    float Montage_Play(UAnimMontage* MontageToPlay, float InPlayRate = 1.0f,
                       EMontagePlayReturnType::Type ReturnValueType = EMontagePlayReturnType::MontageLength,
                       float InTimeToStartMontageAt = 0.0f, bool bStopAllMontages = true);
    float Montage_PlayWithBlendSettings(
        UAnimMontage* MontageToPlay, const FMontageBlendSettings& BlendInSettings, float InPlayRate = 1.0f,
        EMontagePlayReturnType::Type ReturnValueType = EMontagePlayReturnType::MontageLength,
        float InTimeToStartMontageAt = 0.0f, bool bStopAllMontages = true);
    // Plays an animation on a slot through a montage made for the call. Null when it cannot play.
    UAnimMontage* PlaySlotAnimationAsDynamicMontage(UAnimSequenceBase* Asset, FName SlotNodeName,
                                                    float BlendInTime = 0.25f, float BlendOutTime = 0.25f,
                                                    float InPlayRate = 1.0f, int32 LoopCount = 1,
                                                    float BlendOutTriggerTime = -1.0f,
                                                    float InTimeToStartMontageAt = 0.0f);
    void Montage_Stop(float InBlendOutTime, const UAnimMontage* Montage = nullptr);
    void Montage_StopWithBlendOut(const FAlphaBlend& BlendOut, const UAnimMontage* Montage = nullptr);
    void Montage_StopWithBlendSettings(const FMontageBlendSettings& BlendOutSettings,
                                       const UAnimMontage* Montage = nullptr);
    void StopAllMontages(float BlendOut);
    void Montage_Pause(const UAnimMontage* Montage = nullptr);
    void Montage_Resume(const UAnimMontage* Montage);
    void Montage_JumpToSection(FName SectionName, const UAnimMontage* Montage = nullptr);
    void Montage_JumpToSectionsEnd(FName SectionName, const UAnimMontage* Montage = nullptr);
    void Montage_SetNextSection(FName SectionNameToChange, FName NextSection,
                                const UAnimMontage* Montage = nullptr);
    FName Montage_GetCurrentSection(const UAnimMontage* Montage = nullptr) const;
    void Montage_SetPlayRate(const UAnimMontage* Montage, float NewPlayRate = 1.0f);
    float Montage_GetPlayRate(const UAnimMontage* Montage) const;
    float Montage_GetPosition(const UAnimMontage* Montage) const;
    void Montage_SetPosition(const UAnimMontage* Montage, float NewPosition);
    float Montage_GetBlendTime(const UAnimMontage* Montage) const;
    bool Montage_IsActive(const UAnimMontage* Montage) const;
    bool Montage_IsPlaying(const UAnimMontage* Montage) const;
    bool Montage_GetIsStopped(const UAnimMontage* Montage) const;
    bool IsAnyMontagePlaying() const;
    UAnimMontage* GetCurrentActiveMontage() const;
    void Montage_SetEndDelegate(FOnMontageEnded& InOnMontageEnded, UAnimMontage* Montage = nullptr);
    void Montage_SetBlendingOutDelegate(FOnMontageBlendingOutStarted& InOnMontageBlendingOut,
                                        UAnimMontage* Montage = nullptr);
    FOnMontageEnded* Montage_GetEndedDelegate(UAnimMontage* Montage = nullptr);

    FAnimMontageInstance* GetActiveMontageInstance() const;
    FAnimMontageInstance* GetActiveInstanceForMontage(const UAnimMontage* Montage) const;
    FAnimMontageInstance* GetMontageInstanceForID(int32 MontageInstanceID) const;
    FAnimMontageInstance* GetRootMotionMontageInstance() const;
    // Every play that has not terminated, oldest first.
    const TArray<FAnimMontageInstance*>& GetMontageInstances() const { return MontageInstances; }

    // ---- Root motion ---------------------------------------------------------------------------
    // The root motion gathered since the last call (translation scaled by Alpha), then cleared.
    FRootMotionMovementParams ConsumeExtractedRootMotion(float Alpha = 1.0f);
    bool HasRootMotionToConsume() const { return ExtractedRootMotion.bHasRootMotion; }
    // Adds root motion from outside the montages (the mesh's single played animation).
    void AddExtractedRootMotion(const FTransform& RootMotion);

    void BeginDestroy() override;

private:
    friend struct FAnimMontageInstance;
    enum class EQueuedMontageEvent : uint8
    {
        Started,
        BlendingOut,
        Ended,
    };
    struct FQueuedMontageEvent
    {
        EQueuedMontageEvent Kind = EQueuedMontageEvent::Started;
        FAnimMontageInstance* Instance = nullptr;
        bool bInterrupted = false;
    };

    void QueueMontageEvent(EQueuedMontageEvent Kind, FAnimMontageInstance* Instance, bool bInterrupted);
    void UpdateMontage(float DeltaSeconds);
    void RemoveTerminatedInstances();
    void FreeDispatchedInstances();
    void StopMontagesForPlay(const FAlphaBlend& BlendOut);
    bool CanExtractRootMotion() const;

    TArray<FAnimMontageInstance*> MontageInstances;
    // Terminated instances whose ended event is not yet delivered.
    TArray<FAnimMontageInstance*> TerminatedInstances;
    TArray<FQueuedMontageEvent> QueuedMontageEvents;
    FRootMotionMovementParams ExtractedRootMotion;
    bool bDispatchingEvents = false;
    bool bInitialized = false;
};
