/*
 * Runs the light attack on top of the combo base and adds a charge that builds up while the attack
 * input is held. When a suitable montage starts, the phase becomes Holding, then Charging, which
 * swaps in a loop montage, and then Leap, which plays a new combo step with the charge attack.
 * OnStateUpdate drives these changes. On exit the state records whether a held charge was cut
 * short; the next light attack asks its previous state for such a pending repeat and, if there is
 * one, starts directly in Leap.
 */
#include "Feature/PlayerFSM/Attack/FSMPlayerLightAttack.h"

#include "Animation/AnimMontage.h"
#include "Animation/AnimNotifies/AnimNotify.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/CombatNotify/Event/NotifyEventName.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Notify/NotifyExecutionHold.h"
#include "Instance/SMStateInstance_Base.h"
#include "UObject/Class.h"
#include "UObject/Reflection.h"

// None stands for a plain light attack and for a charge that was given up or couldn't play its
// loop. Holding waits for MinChargeThreshold, Charging for MaxChargeThreshold.
IMPLEMENT_ENUM(ELightAttackChargePhase, "/Script/Production")
{
    Enum.Value(ELightAttackChargePhase::None, "None");
    Enum.Value(ELightAttackChargePhase::Holding, "Holding");
    Enum.Value(ELightAttackChargePhase::Charging, "Charging");
    Enum.Value(ELightAttackChargePhase::Leap, "Leap");
}

IMPLEMENT_CLASS(UFSMPlayerLightAttack, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, MinChargeThreshold, Edit);
    REFLECT_PROPERTY(Class, MaxChargeThreshold, Edit);
    REFLECT_PROPERTY(Class, CharacterPlayer, CPF_Transient);
    REFLECT_PROPERTY(Class, ChargePhase, CPF_Transient);
    REFLECT_PROPERTY(Class, ChargeTime, CPF_Transient);
    REFLECT_PROPERTY(Class, bCanCharge, CPF_Transient);
    REFLECT_PROPERTY(Class, bRepeatAttackPending, CPF_Transient);
    REFLECT_PROPERTY(Class, RepeatAttackDelay, CPF_Transient);
    REFLECT_FUNCTION(Class, OnAnimNotifyTriggered, {"Notify"});
}

namespace
{
// A montage that holds for an execution is never charged.
bool CarriesExecutionHold(const UAnimMontage* Montage)
{
    const UClass* HoldClass = UNotifyExecutionHold::StaticClass();
    if (!Montage)
    {
        return false;
    }
    for (const FAnimNotifyEvent& Event : Montage->Notifies)
    {
        // An event keeps point notifies and notify states in separate pointers, so the hold is
        // looked for in whichever one is set, with the point notify first.
        const UObject* Notify = Event.Notify ? static_cast<const UObject*>(Event.Notify)
                                             : static_cast<const UObject*>(Event.NotifyStateClass);
        if (Notify && Notify->IsA(HoldClass))
        {
            return true;
        }
    }
    return false;
}
} // namespace

void UFSMPlayerLightAttack::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    CharacterPlayer = Player;
    if (Player)
    {
        // The unique add keeps a single binding if initialise runs more than once for the same
        // player.
        Player->OnAnimNotifyTriggered.AddUniqueDynamic(this, &UFSMPlayerLightAttack::OnAnimNotifyTriggered);
    }
}

void UFSMPlayerLightAttack::OnStateShutdown_Implementation()
{
    if (ACharacterPlayerBase* Player = CharacterPlayer.Get())
    {
        Player->OnAnimNotifyTriggered.RemoveDynamic(this, &UFSMPlayerLightAttack::OnAnimNotifyTriggered);
    }
    Super::OnStateShutdown_Implementation();
}

void UFSMPlayerLightAttack::OnStateBegin_Implementation()
{
    const UFSMPlayerStateNodeBase* Previous = Cast<UFSMPlayerStateNodeBase>(GetPreviousActiveState());
    ChargePhase = Previous && Previous->IsRepeatAttackPending() ? ELightAttackChargePhase::Leap
                                                                : ELightAttackChargePhase::None;
    ChargeTime = 0.0f;
    bRepeatAttackPending = false;
    const ACharacterPlayerBase* Player = CharacterPlayer.Get();
    bCanCharge = Player && !Player->IsSprinting();
    // Must come last: the base's begin plays the combo step, which calls GetAnimMontage, and that
    // reads ChargePhase to choose between the light and the charge attack.
    Super::OnStateBegin_Implementation();
}

UAnimMontageInfo* UFSMPlayerLightAttack::GetAnimMontage() const
{
    const ACharacterPlayerBase* Player = CharacterPlayer.Get();
    if (!Player)
    {
        return nullptr;
    }
    return Player->NextLightAttackAnimation(ChargePhase == ELightAttackChargePhase::Leap
                                                ? ELightAttackType::ChargeAttack
                                                : ELightAttackType::LightAttack);
}

void UFSMPlayerLightAttack::OnComboMontageStarted(UAnimMontageInfo* Info)
{
    // The charge attack can't be charged again, so the phase stays at Leap until the state ends.
    if (ChargePhase == ELightAttackChargePhase::Leap)
    {
        return;
    }
    const ACharacterPlayerBase* Player = CharacterPlayer.Get();
    // The input has to be still held when the montage starts, which may be some time after the
    // state began because of the stance transition. A sprinting start, a move-to-target step and a
    // montage with an execution hold rule the charge out.
    const bool bHolds = bCanCharge && Player && Player->IsInputActionHeld(EPlayerInputAction::Attack) &&
                        Info && !Info->IsA<UAnimMontageMoveToTarget>() && Info->Montage &&
                        !CarriesExecutionHold(Info->Montage);
    ChargePhase = bHolds ? ELightAttackChargePhase::Holding : ELightAttackChargePhase::None;
    ChargeTime = 0.0f;
}

// ChargeTime runs on from Holding into Charging, so both thresholds count from the start of the
// montage. With thresholds of 0.3 and 1.0, for example, the loop starts at 0.3 and the leap
// follows 0.7 later.
ELightAttackChargePhase UFSMPlayerLightAttack::NextChargePhase(bool bHeld) const
{
    if (ChargePhase == ELightAttackChargePhase::Holding)
    {
        if (!bHeld)
        {
            return ELightAttackChargePhase::None;
        }
        return ChargeTime >= MinChargeThreshold ? ELightAttackChargePhase::Charging
                                                : ELightAttackChargePhase::Holding;
    }
    // The input isn't read in this phase: once the loop has started, releasing the button doesn't
    // cancel the leap.
    return ChargeTime >= MaxChargeThreshold ? ELightAttackChargePhase::Leap
                                            : ELightAttackChargePhase::Charging;
}

void UFSMPlayerLightAttack::OnStateUpdate_Implementation(float DeltaSeconds)
{
    Super::OnStateUpdate_Implementation(DeltaSeconds);
    if (ChargePhase != ELightAttackChargePhase::Holding && ChargePhase != ELightAttackChargePhase::Charging)
    {
        return;
    }
    ChargeTime += DeltaSeconds;
    const ACharacterPlayerBase* Player = CharacterPlayer.Get();
    const bool bHeld = Player && Player->IsInputActionHeld(EPlayerInputAction::Attack);
    // At most one phase is taken per update. A long frame that passes both thresholds enters
    // Charging now and Leap on the next update.
    const ELightAttackChargePhase Next = NextChargePhase(bHeld);
    if (Next != ChargePhase)
    {
        EnterChargePhase(Next);
    }
}

void UFSMPlayerLightAttack::EnterChargePhase(ELightAttackChargePhase Phase)
{
    ChargePhase = Phase;
    // When the loop can't be played, the charge is dropped and the light attack's montage simply
    // runs to its end.
    if (Phase == ELightAttackChargePhase::Charging && !PlayChargeLoop())
    {
        ChargePhase = ELightAttackChargePhase::None;
    }
    else if (Phase == ELightAttackChargePhase::Leap)
    {
        PlayComboStep();
    }
}

bool UFSMPlayerLightAttack::PlayChargeLoop()
{
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    UAnimMontageInfo* Loop =
        Player ? Player->NextLightAttackAnimation(ELightAttackType::LightChargeLoop) : nullptr;
    // Returning before PlaySerial is raised matters: the light montage's serial stays current, so
    // its end still ends the state.
    if (!Loop || !Loop->IsMontageInfoValid())
    {
        return false;
    }
    // Raised before the play, so that if the loop interrupts the light montage, that end carries
    // an old serial and doesn't end the state.
    const int32 Serial = ++PlaySerial;
    CharacterPlayMontageInfo Play;
    Play.MontageInfo = Loop;
    Play.PlayRate = 1.0f;
    TWeakObjectPtr<UFSMPlayerLightAttack> WeakThis(this);
    Play.OnEnded.BindWeakLambda(this,
                                [WeakThis, Serial](UAnimMontage* Montage, bool bInterrupted)
                                {
                                    (void)Montage;
                                    (void)bInterrupted;
                                    if (UFSMPlayerLightAttack* State = WeakThis.Get())
                                    {
                                        State->NotifyAnimationEndedFor(Serial);
                                    }
                                });
    Player->PlayMontage(Play, FVector::ZeroVector);
    return true;
}

void UFSMPlayerLightAttack::OnStateEnd_Implementation()
{
    const ACharacterPlayerBase* Player = CharacterPlayer.Get();
    // Read before ChargePhase is reset below, since the pending repeat depends on the phase the
    // state was left in.
    const bool bCharging =
        ChargePhase == ELightAttackChargePhase::Holding || ChargePhase == ELightAttackChargePhase::Charging;
    bRepeatAttackPending = Player && Player->IsInputActionHeld(EPlayerInputAction::Attack) && bCharging;
    // The part of the minimum hold that was still to come: a threshold of 0.3 left at 0.1 gives
    // 0.2, and a hold beyond the threshold gives 0 instead of a negative delay.
    RepeatAttackDelay = FMath::Max(0.0f, MinChargeThreshold - ChargeTime);
    ChargePhase = ELightAttackChargePhase::None;
    Super::OnStateEnd_Implementation();
}

// Attack inputs are blocked only while the loop charges; in Holding and Leap they get through.
bool UFSMPlayerLightAttack::IsInputActionBlocked(EPlayerInputAction Action) const
{
    return ChargePhase == ELightAttackChargePhase::Charging &&
           (Action == EPlayerInputAction::Attack || Action == EPlayerInputAction::HeavyAttack);
}

void UFSMPlayerLightAttack::OnAnimNotifyTriggered(UAnimNotify* Notify)
{
    const UNotifyEventName* Event = Cast<UNotifyEventName>(Notify);
    ACharacterPlayerBase* Player = CharacterPlayer.Get();
    // The binding also receives unrelated notifies, so both the notify's type and its event name
    // have to match before the light attack is announced.
    if (Player && Event && Event->GetEventName() == FName(LightAttackBurstStrikeEventName))
    {
        Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::LightAttack);
    }
}
