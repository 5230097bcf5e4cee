/*
 * Runs three player states that put the character under montage control: a paired animation with a
 * partner, the same pairing fed from outside, and a single forced montage. The latter two listen
 * to a character event from root machine start to stop; the event handler merely stores the
 * request, and OnStateBegin consumes it once the state is entered. While a state is active it
 * holds the two movement-blocking notify types, and OnStateEnd gives them back. The external state
 * reuses the base pair flow and supplies the montages through GetPairMontages.
 */
#include "Feature/PlayerFSM/Pair/FSMPlayerPairAnimationStates.h"

#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY(LogPlayerPair);

IMPLEMENT_CLASS(UFSMPlayerPairAnimation, "/Script/Production")
{
    // Transient because the parameters are filled in at run time and have no place in saved
    // assets.
    REFLECT_PROPERTY(Class, PairAnimParams, CPF_BlueprintVisible | CPF_Transient);
    // Dynamic delegates find their handler by its reflected name, so the AddUniqueDynamic binding
    // in OnStateBegin depends on this entry.
    REFLECT_FUNCTION(Class, OnPairFinished, {"PairTarget"});
    Class.Interface<IPlayAnimationState>();
}

IMPLEMENT_CLASS(UFSMPlayerExternalPairAnimation, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Partner, CPF_Transient);
    REFLECT_FUNCTION(Class, OnPlayExternalPairAnimation, {"InEnemyCharacter", "InParams"});
}

IMPLEMENT_CLASS(UFSMPlayerForcePlayAnimMontage, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Params, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, OnForcePlayAnimationMontage, {"InParams"}, FUNC_BlueprintCallable);
}

namespace
{
// Raises or lowers both movement-blocking types together. Nothing here remembers earlier calls, so
// each raise needs one matching lower; the callers see to that with their bHoldsMovement flags.
void HoldMovementCounters(ACharacterBase& Character, bool bHold)
{
    for (const EPlayerNotifyType Type :
         {EPlayerNotifyType::PreventDesiredMovement, EPlayerNotifyType::PreventInputMovement})
    {
        if (bHold)
        {
            Character.RaiseNotifyCharacter(static_cast<int32>(Type));
        }
        else
        {
            Character.LowerNotifyCharacter(static_cast<int32>(Type));
        }
    }
}
} // namespace

// ---- UFSMPlayerPairAnimation --------------------------------------------------------------------

bool UFSMPlayerPairAnimation::GetPairMontages(UAnimInstanceCharacterBase* TargetAnimInstance,
                                              UAnimMontage*& OutSelfMontage,
                                              UAnimMontage*& OutTargetMontage) const
{
    (void)TargetAnimInstance;
    (void)OutSelfMontage;
    (void)OutTargetMontage;
    // The base state has no montages of its own. Without an override, OnStateBegin logs a warning
    // and plays nothing.
    return false;
}

// Acts on a change of bHold alone: two calls with true raise the types once, so the single release
// in OnStateEnd balances them.
void UFSMPlayerPairAnimation::HoldMovement(ACharacterPlayerBase& Player, bool bHold)
{
    if (bHoldsMovement == bHold)
    {
        return;
    }
    bHoldsMovement = bHold;
    HoldMovementCounters(Player, bHold);
}

void UFSMPlayerPairAnimation::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    // Taken before the partner and montage checks, so the early returns below leave movement held
    // until OnStateEnd releases it.
    HoldMovement(*Player, true);
    ACharacterBase* Target = GetPairTarget();
    UAnimInstanceCharacterBase* TargetAnimInstance = Target ? Target->GetAnimInstanceCharacter() : nullptr;
    if (!TargetAnimInstance)
    {
        UE_LOG(LogPlayerPair, Warning, TEXT("%s: no pair partner with an anim instance, nothing plays"),
               *GetName());
        return;
    }
    UAnimMontage* SelfMontage = nullptr;
    UAnimMontage* TargetMontage = nullptr;
    UPairAnimationComponent* Pair = Player->GetPairAnimationComponent();
    if (!GetPairMontages(TargetAnimInstance, SelfMontage, TargetMontage) || !Pair)
    {
        UE_LOG(LogPlayerPair, Warning, TEXT("%s: no pair montages or pair component, nothing plays"),
               *GetName());
        return;
    }
    // A subclass may have read these montages out of PairAnimParams itself, in which case this
    // writes the same values back. The other fields of the parameters pass through untouched.
    PairAnimParams.SelfMontage = SelfMontage;
    PairAnimParams.TargetMontage = TargetMontage;
    Pair->PlayPairingAnimation(Target, PairAnimParams);
    Pair->OnFinishPairAnimation.AddUniqueDynamic(this, &UFSMPlayerPairAnimation::OnPairFinished);
    // Remembered so that OnStateEnd unbinds from the component that was bound, whatever the player
    // returns by then.
    BoundComponent = Pair;
}

void UFSMPlayerPairAnimation::OnPairFinished(ACharacterBase* PairTarget)
{
    (void)PairTarget;
    // The end is signalled once: a finish that arrives after the animation has already been marked
    // as ended is ignored.
    if (!IsAnimationEnded())
    {
        NotifyAnimationEnded();
    }
}

void UFSMPlayerPairAnimation::OnStateEnd_Implementation()
{
    if (UPairAnimationComponent* Pair = BoundComponent.Get())
    {
        Pair->OnFinishPairAnimation.RemoveDynamic(this, &UFSMPlayerPairAnimation::OnPairFinished);
    }
    BoundComponent.Reset();
    if (ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        HoldMovement(*Player, false);
    }
    // Clears the ended mark for the next entry; left set, it would make OnPairFinished skip its
    // notification then.
    ClearAnimationEnded();
    Super::OnStateEnd_Implementation();
}

// ---- UFSMPlayerExternalPairAnimation ------------------------------------------------------------

bool UFSMPlayerExternalPairAnimation::GetPairMontages(UAnimInstanceCharacterBase* TargetAnimInstance,
                                                      UAnimMontage*& OutSelfMontage,
                                                      UAnimMontage*& OutTargetMontage) const
{
    (void)TargetAnimInstance;
    OutSelfMontage = PairAnimParams.SelfMontage;
    OutTargetMontage = PairAnimParams.TargetMontage;
    // Both montages are required. With one of them null the base state treats the request as
    // unplayable and logs it.
    return OutSelfMontage && OutTargetMontage;
}

// Stores the request without playing anything. OnStateBegin later reads the montages back through
// GetPairMontages, so the event has to come before the state is entered.
void UFSMPlayerExternalPairAnimation::OnPlayExternalPairAnimation(ACharacterBase* InEnemyCharacter,
                                                                  const ::PairAnimParams& InParams)
{
    Partner = InEnemyCharacter;
    PairAnimParams = InParams;
}

void UFSMPlayerExternalPairAnimation::OnRootStateMachineStart_Implementation()
{
    Super::OnRootStateMachineStart_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    BoundPlayer = Player;
    if (Player)
    {
        // Bound for the whole run of the root machine rather than for the state's active time,
        // because the request arrives while another state may still be running.
        Player->OnPlayExternalPairAnimation.AddUniqueDynamic(
            this, &UFSMPlayerExternalPairAnimation::OnPlayExternalPairAnimation);
    }
}

void UFSMPlayerExternalPairAnimation::OnRootStateMachineStop_Implementation()
{
    // Uses the remembered player, not a new GetPlayerCharacter call, so the handler is removed
    // from the object it was added to.
    if (ACharacterPlayerBase* Player = BoundPlayer.Get())
    {
        Player->OnPlayExternalPairAnimation.RemoveDynamic(
            this, &UFSMPlayerExternalPairAnimation::OnPlayExternalPairAnimation);
    }
    BoundPlayer.Reset();
    Super::OnRootStateMachineStop_Implementation();
}

// ---- UFSMPlayerForcePlayAnimMontage -------------------------------------------------------------

void UFSMPlayerForcePlayAnimMontage::OnRootStateMachineStart_Implementation()
{
    Super::OnRootStateMachineStart_Implementation();
    ACharacterBase* Character = GetCharacter();
    BoundCharacter = Character;
    if (Character)
    {
        Character->OnForcePlayAnimMontageEvent.AddUniqueDynamic(
            this, &UFSMPlayerForcePlayAnimMontage::OnForcePlayAnimationMontage);
    }
}

void UFSMPlayerForcePlayAnimMontage::OnRootStateMachineStop_Implementation()
{
    if (ACharacterBase* Character = BoundCharacter.Get())
    {
        Character->OnForcePlayAnimMontageEvent.RemoveDynamic(
            this, &UFSMPlayerForcePlayAnimMontage::OnForcePlayAnimationMontage);
    }
    BoundCharacter.Reset();
    Super::OnRootStateMachineStop_Implementation();
}

void UFSMPlayerForcePlayAnimMontage::OnForcePlayAnimationMontage(const ForcePlayAnimMontageParams& InParams)
{
    Params = InParams;
    // Marks the stored parameters as new; the next OnStateBegin uses this mark up.
    bParamsReceived = true;
    AnimMontage = InParams.AnimMontage;
    SectionName = InParams.SectionName;
}

void UFSMPlayerForcePlayAnimMontage::OnStateBegin_Implementation()
{
    // Read and cleared at once, so one request counts for one entry. If the state is entered again
    // without a new event, bFreshRequest is false and the old transform does not move the player a
    // second time.
    const bool bFreshRequest = bParamsReceived;
    bParamsReceived = false;
    Super::OnStateBegin_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    if (!Player)
    {
        return;
    }
    if (USkeletalMeshComponent* Mesh = Player->GetMesh())
    {
        // The forced montage must run while the camera does not see the player.
        SavedTickOption = Mesh->VisibilityBasedAnimTickOption;
        Mesh->VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones;
    }
    if (bFreshRequest && Params.bSetTransform)
    {
        // Moves without a sweep, so geometry in between does not stop the player, and as a physics
        // teleport, so the jump is not turned into velocity.
        Player->SetActorTransform(Params.Transform, false, nullptr, ETeleportType::TeleportPhysics);
    }
    Player->ForceDesiredMovementToForward();
    if (!bHoldsMovement)
    {
        bHoldsMovement = true;
        HoldMovementCounters(*Player, true);
    }
}

void UFSMPlayerForcePlayAnimMontage::OnStateEnd_Implementation()
{
    if (ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        if (USkeletalMeshComponent* Mesh = Player->GetMesh())
        {
            Mesh->VisibilityBasedAnimTickOption = SavedTickOption;
        }
        if (bHoldsMovement)
        {
            // Lowers the types just when OnStateBegin raised them; an entry that returned early
            // for want of a player has nothing to give back.
            bHoldsMovement = false;
            HoldMovementCounters(*Player, false);
        }
    }
    Super::OnStateEnd_Implementation();
}
