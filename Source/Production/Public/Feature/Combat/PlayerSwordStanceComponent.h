// UPlayerSwordStanceComponent: whether the player's sword is in its hand or sheathed, and the
// stance machine between the two (Sheathed, Drawing, Drawn, Sheathing).
//
// Rules a caller must know:
// - Each player state type has a rule (StateRules; a type missing from the map needs nothing):
//   the stance it requires and whether it snaps there or plays the draw / sheath animation. A new
//   state type with a snapping rule changes the stance at once (OnPlayerStateTypeChanged); a state
//   asks StartStateRuleTransition before it plays its montage and plays it from the callback.
// - Every callback handed in runs once: true when the stance was reached (at once, at the
//   transition's commit time or at its end), false when the transition montage was cut by another;
//   one still pending at end play is dropped.
// - A transition montage is tracked under a serial: an ended callback of an older play, or one
//   after end play, does nothing.
// - The visual state is (sword out = Drawn or Sheathing, hidden). OnSwordStanceChanged is told
//   only when it changes; the "WeaponShow" material parameter follows the hidden flag.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Templates/Function.h"
#include "UObject/WeakObjectPtr.h"

class UAnimInstance;
class UAnimMontage;
class UAnimSequenceBase;
class USkeletalMeshComponent;

enum class ESwordStance : uint8
{
    Sheathed = 0,
    Drawing = 1,
    Drawn = 2,
    Sheathing = 3,
};
DECLARE_ENUM(ESwordStance)

enum class ESwordRequirement : uint8
{
    Any = 0,
    Drawn = 1,
    Sheathed = 2,
};
DECLARE_ENUM(ESwordRequirement)

enum class ESwordTransition : uint8
{
    Snap = 0,
    PlayAnimation = 1,
};
DECLARE_ENUM(ESwordTransition)

struct PRODUCTION_API SwordStanceRule
{
    DECLARE_STRUCT(SwordStanceRule)
    ESwordRequirement Requirement = ESwordRequirement::Any;
    ESwordTransition Transition = ESwordTransition::Snap;
    bool bSwordFollowsMontage = false;
};

// The draw or sheath animation: a montage, or a sequence played on Slot.
struct PRODUCTION_API SwordTransitionAnim
{
    DECLARE_STRUCT(SwordTransitionAnim)
    UAnimSequenceBase* Animation = nullptr;
    FName Slot = FName(TEXT("UpperBodySlot"));
    float PlayRate = 1.0f;
    // Montage seconds at which the stance is reached; negative: at the end.
    float CommitTime = -1.0f;
    // Montage seconds at which the transition stops; 0 or less: the montage's own end.
    float EndTime = 0.0f;
    float BlendIn = 0.05f;
    float BlendOut = 0.1f;
};

// The stance as the animation reads it, once per frame.
struct PRODUCTION_API SwordStanceSummary
{
    DECLARE_STRUCT(SwordStanceSummary)
    // Drawn or Sheathing.
    bool bInHand = false;
    bool bSwordHidden = false;
    // A montage other than the transition plays under a rule whose sword follows the montage.
    bool bSwordFollowsMontage = false;
};

// The visual state changed: sword out, hidden.
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnSwordStanceChanged, bool, bool);

class PRODUCTION_API UPlayerSwordStanceComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerSwordStanceComponent, UActorComponent)
public:
    using FStanceCallback = TFunction<void(bool bSuccess)>;

    UPlayerSwordStanceComponent();
    explicit UPlayerSwordStanceComponent(const FObjectInitializer& ObjectInitializer);

    TMap<EFSMPlayerStateType, SwordStanceRule> StateRules;
    SwordStanceRule QuickShotRule;
    SwordTransitionAnim DrawTransition;
    SwordTransitionAnim SheathTransition;
    // A montage whose sword-follows window starts within these seconds needs no draw of its own.
    float FollowWindowStartTolerance = 0.05f;
    FName WeaponShowParameter = FName(TEXT("WeaponShow"));

    FOnSwordStanceChanged OnSwordStanceChanged;

    // The rule of the new state type becomes current; a snapping rule changes the stance at once.
    void OnPlayerStateTypeChanged(EFSMPlayerStateType NewType);
    // Brings the stance the current rule needs before Montage plays; Callback runs once.
    void StartStateRuleTransition(UAnimMontage* Montage, FStanceCallback Callback);
    void ApplyQuickShotRule();
    // Drawn for Drawing or Drawn, Sheathed otherwise, at once and without animation.
    void ForceStance(ESwordStance Stance);
    // Sheathes, animated only when asked, the sword is shown and an animation owner is there.
    void RequestSheath(bool bPlayAnimation);
    void SetHidden(bool bHidden);
    // Any montage starting on the owner: one that needs the sword drawn draws it at once.
    void HandleMontageStarted(UAnimMontage* Montage);
    // The commit notify on Animation fired.
    void CommitFromNotify(const UAnimSequenceBase* Animation);

    ESwordStance GetCurrentStance() const { return Stance; }
    bool IsSwordOut() const { return Stance == ESwordStance::Drawn || Stance == ESwordStance::Sheathing; }
    bool IsSwordHidden() const { return bSwordHidden; }
    const SwordStanceRule& GetCurrentRule() const { return CurrentRule; }
    bool IsTransitionPlaying() const { return TransitionMontage.IsValid(); }
    // Computed on the first call of a frame, then reused within it.
    const SwordStanceSummary& GetStanceSummary() const;
    // The rule of a state type ({Any, Snap, false} for a type without one).
    SwordStanceRule GetRuleForStateType(EFSMPlayerStateType StateType) const;

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    // What a request did: 0 nothing to do, 1 changed at once, 2 start the draw, 3 start the
    // sheath, 4 a running transition was cut; and the callbacks to run with their answers.
    struct FRequestResult
    {
        int32 Code = 0;
        TArray<TPair<FStanceCallback, bool>> Callbacks;
    };

    FRequestResult RequestStance(ESwordStance Target, bool bAnimate, FStanceCallback Callback);
    void ApplyResult(FRequestResult Result);
    // Raises the stance the requirement names (nothing for Any).
    void RequestRequirement(ESwordRequirement Requirement, bool bAnimate, FStanceCallback Callback);
    bool CanAnimate(ESwordStance Target) const;
    bool MontageFollows(const UAnimMontage* Montage) const;
    bool PlayTransition(const SwordTransitionAnim& Transition);
    void StopTransitionMontage();
    void StopTracking();
    // Drawing -> Drawn, Sheathing -> Sheathed (success); Revert goes back (failure).
    void CommitTransition();
    void RevertTransition();
    void FinishTransition(ESwordStance NewStance, bool bSuccess);
    void HandleTransitionEnded(UAnimMontage* Montage, bool bInterrupted, int32 Serial);
    void RefreshVisuals();
    USkeletalMeshComponent* GetOwnerMesh() const;
    UAnimInstance* GetOwnerAnimInstance() const;

    SwordStanceRule CurrentRule;
    ESwordStance Stance = ESwordStance::Sheathed;
    bool bSwordHidden = false;
    FStanceCallback PendingCallback;
    bool bStartingTransition = false;

    // The playing transition.
    TWeakObjectPtr<UAnimMontage> TransitionMontage;
    int32 TransitionInstanceID = INDEX_NONE;
    float TransitionPlayRate = 1.0f;
    float TransitionCommitTime = -1.0f;
    float TransitionEndTime = 0.0f;
    float TransitionBlendIn = 0.0f;
    float TransitionBlendOut = 0.0f;
    int32 TransitionSerial = 0;

    bool bLastSwordOut = false;
    bool bLastHidden = false;
    TWeakObjectPtr<UAnimInstance> BoundAnimInstance;

    mutable SwordStanceSummary CachedSummary;
    mutable uint64 CachedSummaryFrame = ~uint64(0);
};
