// The player states whose animation is dictated from outside the player's own decisions.
//
// UFSMPlayerPairAnimation: the base of the paired states. Its begin asks the derived state for a
// partner and two montages and plays them through the player's pair animation component; the
// animation counts as ended once the pair finishes. UFSMPlayerExternalPairAnimation takes partner
// and montages from the player's OnPlayExternalPairAnimation event (the latest request wins).
// UFSMPlayerForcePlayAnimMontage plays the montage the character's OnForcePlayAnimMontageEvent
// last asked for.
//
// Rules a caller must know:
// - A pair state holds PreventDesiredMovement and PreventInputMovement one count each from begin
//   to end, also when it plays nothing. Without a partner, its anim instance, both montages or
//   the pair component nothing plays and the animation never ends by itself: the graph leaves by
//   another transition.
// - The forced montage applies the request's transform only on the first entry after that
//   request; entered again without a new request it replays the montage in place. While it runs
//   the player's mesh animates even when it is not seen; the mesh's tick option is restored at end.
#pragma once

#include "Components/SkeletalMeshComponent.h"
#include "CoreMinimal.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Character/Component/PairAnimationComponent.h"
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "Feature/StateMachine/PlayAnimationState.h"
#include "UObject/WeakObjectPtr.h"

class ACharacter;
class ACharacterBase;
class UAnimInstanceCharacterBase;

PRODUCTION_API DECLARE_LOG_CATEGORY_EXTERN(LogPlayerPair, Log, All);

class PRODUCTION_API UFSMPlayerPairAnimation : public UFSMPlayerStateNodeBase, public IPlayAnimationState
{
    DECLARE_CLASS(UFSMPlayerPairAnimation, UFSMPlayerStateNodeBase)
public:
    // Filled with the two montages right before the pair plays.
    ::PairAnimParams PairAnimParams;

    EFSMPlayerStateType GetPlayerStateType() const override { return EFSMPlayerStateType::PairAnimation; }
    // The partner of the pair; none here.
    virtual ACharacterBase* GetPairTarget() const { return nullptr; }
    // The montages of the player and of its partner; false (nothing to play) here.
    virtual bool GetPairMontages(UAnimInstanceCharacterBase* TargetAnimInstance,
                                 UAnimMontage*& OutSelfMontage, UAnimMontage*& OutTargetMontage) const;
    // The pair component reports the pair's end.
    void OnPairFinished(ACharacterBase* PairTarget);

protected:
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    void HoldMovement(ACharacterPlayerBase& Player, bool bHold);

    bool bHoldsMovement = false;
    TWeakObjectPtr<UPairAnimationComponent> BoundComponent;
};

class PRODUCTION_API UFSMPlayerExternalPairAnimation : public UFSMPlayerPairAnimation
{
    DECLARE_CLASS(UFSMPlayerExternalPairAnimation, UFSMPlayerPairAnimation)
public:
    TWeakObjectPtr<ACharacterBase> Partner;

    ACharacterBase* GetPairTarget() const override { return Partner.Get(); }
    bool GetPairMontages(UAnimInstanceCharacterBase* TargetAnimInstance, UAnimMontage*& OutSelfMontage,
                         UAnimMontage*& OutTargetMontage) const override;
    // Keeps the partner and the request for the next entry.
    void OnPlayExternalPairAnimation(ACharacterBase* InEnemyCharacter, const ::PairAnimParams& InParams);

protected:
    void OnRootStateMachineStart_Implementation() override;
    void OnRootStateMachineStop_Implementation() override;

private:
    TWeakObjectPtr<ACharacterPlayerBase> BoundPlayer;
};

class PRODUCTION_API UFSMPlayerForcePlayAnimMontage : public UFSMPlayerAnimMontageState
{
    DECLARE_CLASS(UFSMPlayerForcePlayAnimMontage, UFSMPlayerAnimMontageState)
public:
    // The last request received.
    ForcePlayAnimMontageParams Params;

    bool HasPendingRequest() const { return bParamsReceived; }
    // Keeps the request; the next begin plays its montage from its section.
    void OnForcePlayAnimationMontage(const ForcePlayAnimMontageParams& InParams);

protected:
    void OnRootStateMachineStart_Implementation() override;
    void OnRootStateMachineStop_Implementation() override;
    void OnStateBegin_Implementation() override;
    void OnStateEnd_Implementation() override;

private:
    bool bParamsReceived = false;
    bool bHoldsMovement = false;
    EVisibilityBasedAnimTickOption SavedTickOption = EVisibilityBasedAnimTickOption::AlwaysTickPose;
    TWeakObjectPtr<ACharacterBase> BoundCharacter;
};
