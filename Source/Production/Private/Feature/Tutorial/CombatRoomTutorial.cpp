/*
 * Turns combat room events into one-time tips on the first player's controller. Event handlers
 * call ShowOneTimeEventTip, which looks the type up in OneTimeEventTutorialTips, starts its
 * cooldown and then decides whether it may take the screen; other handlers close a tip once its
 * moment has passed. TipCooldowns holds the types that may not be shown yet, and is emptied when
 * the room ends or play stops.
 */
#include "Feature/Tutorial/CombatRoomTutorial.h"

#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

#include <limits>

IMPLEMENT_ENUM(EOneTimeEventTutorialTip, "/Script/Production")
{
    Enum.Value(EOneTimeEventTutorialTip::None, "None");
    Enum.Value(EOneTimeEventTutorialTip::IgniteGaugeFull, "IgniteGaugeFull");
    Enum.Value(EOneTimeEventTutorialTip::QiDrain, "QiDrain");
    Enum.Value(EOneTimeEventTutorialTip::QiDrainOnLowHp, "QiDrainOnLowHp");
    Enum.Value(EOneTimeEventTutorialTip::PlayerOverheat, "PlayerOverheat");
}

IMPLEMENT_STRUCT(OneTimeEventTutorialTip, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, TutorialFlag);
    REFLECT_PROPERTY(Struct, TextData);
    REFLECT_PROPERTY(Struct, DisplayDuration);
    REFLECT_PROPERTY(Struct, CooldownTime);
    REFLECT_PROPERTY(Struct, bIgnoreTutorialSetting);
}

IMPLEMENT_CLASS(ACombatRoomTutorial, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, HpPercentThatConsideredAsLow, Edit);
    REFLECT_PROPERTY(Class, OneTimeEventTutorialTips, Edit);
    REFLECT_FUNCTION(Class, ShowOneTimeEventTip, {"Type", "bReplaceShown"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ClearTipCooldowns, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, CloseCurrentOneTimeTip, {}, FUNC_BlueprintCallable);
}

ACombatRoomTutorial::ACombatRoomTutorial() : ACombatRoomTutorial(FObjectInitializer::Get()) {}

ACombatRoomTutorial::ACombatRoomTutorial(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

AControllerPlayerBase* ACombatRoomTutorial::GetTipController() const
{
    const UWorld* World = GetWorld();
    // Null without a world, or when the first controller is of another class; callers then do
    // nothing.
    return World ? Cast<AControllerPlayerBase>(World->GetFirstPlayerController()) : nullptr;
}

void ACombatRoomTutorial::ShowOneTimeEventTip(EOneTimeEventTutorialTip Type, bool bReplaceShown)
{
    const OneTimeEventTutorialTip* Tip = OneTimeEventTutorialTips.Find(Type);
    // A type without configured data, or one still cooling down, is ignored without restarting its
    // timer.
    if (!Tip || TipCooldowns.Contains(Type))
    {
        return;
    }
    AControllerPlayerBase* Controller = GetTipController();
    if (!Controller || Tip->TutorialFlag.IsNone())
    {
        return;
    }
    UWorld* World = GetWorld();
    // A cooldown of zero arms nothing, so that tip can appear on every event.
    if (Tip->CooldownTime > std::numeric_limits<float>::epsilon() && World)
    {
        // Armed before the on-screen check, so a tip held back by another still waits its cooldown.
        FTimerHandle Handle;
        // The weak lambda does not run once this actor is gone. The entry added below blocks the
        // type until OnTipCooldownEnded removes it, so a type has at most one timer.
        World->GetTimerManager().SetTimer(
            Handle, FTimerDelegate::CreateWeakLambda(this, [this, Type] { OnTipCooldownEnded(Type); }),
            Tip->CooldownTime, false);
        TipCooldowns.Add(Type, Handle);
    }
    const FName Current = Controller->GetOneTimeEventTipFlag();
    // With no tip up, or this same one, control goes straight to the open call. Another tip wins
    // unless bReplaceShown is set: a QiDrain request during the IgniteGaugeFull tip is dropped,
    // not queued, while PlayerOverheat closes that tip and takes its place.
    if (!Current.IsNone() && Current != Tip->TutorialFlag)
    {
        if (!bReplaceShown)
        {
            return;
        }
        Controller->CloseOneTimeEventTutorialTip(Current, false);
    }
    Controller->OpenOneTimeEventTutorialTip(Tip->TutorialFlag, Tip->TextData, Tip->DisplayDuration,
                                            Tip->bIgnoreTutorialSetting);
}

void ACombatRoomTutorial::OnTipCooldownEnded(EOneTimeEventTutorialTip Type)
{
    TipCooldowns.Remove(Type);
}

void ACombatRoomTutorial::ClearTipCooldowns()
{
    if (UWorld* World = GetWorld())
    {
        // The timers have to go along with the entries. One left running would later remove the
        // entry of a newer cooldown for the same type and end it early.
        for (TPair<EOneTimeEventTutorialTip, FTimerHandle>& Entry : TipCooldowns)
        {
            World->GetTimerManager().ClearTimer(Entry.Value);
        }
    }
    TipCooldowns.Reset();
}

void ACombatRoomTutorial::CloseCurrentOneTimeTip()
{
    AControllerPlayerBase* Controller = GetTipController();
    if (!Controller)
    {
        return;
    }
    const FName Current = Controller->GetOneTimeEventTipFlag();
    if (!Current.IsNone())
    {
        Controller->CloseOneTimeEventTutorialTip(Current, false);
    }
}

void ACombatRoomTutorial::CloseTip(EOneTimeEventTutorialTip Type)
{
    const OneTimeEventTutorialTip* Tip = OneTimeEventTutorialTips.Find(Type);
    AControllerPlayerBase* Controller = Tip ? GetTipController() : nullptr;
    if (Controller)
    {
        // Passes the type's own flag, not the one on screen, and leaves the cooldown running.
        Controller->CloseOneTimeEventTutorialTip(Tip->TutorialFlag, false);
    }
}

void ACombatRoomTutorial::OnPlayerTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                                             const DamageResult& Result)
{
    Super::OnPlayerTakeDamage(HitResult, Damage, Result);
    // A killing blow shows no low-health tip; closing what is on screen is left to OnPlayerDeath.
    if (Result.bIsDead)
    {
        return;
    }
    const ACharacterBase* Player = AttackingCharacter.Get();
    // The threshold itself counts as low. Every further hit below it asks again, and the tip's
    // cooldown limits the repeats.
    if (Player && Player->GetHitPointPercentage() <= HpPercentThatConsideredAsLow)
    {
        ShowOneTimeEventTip(EOneTimeEventTutorialTip::QiDrainOnLowHp, false);
    }
}

void ACombatRoomTutorial::OnPlayerDeath()
{
    Super::OnPlayerDeath();
    CloseCurrentOneTimeTip();
}

void ACombatRoomTutorial::OnPlayerIgnitableHit()
{
    Super::OnPlayerIgnitableHit();
    // The hit ends the situation this tip describes, so it need not stay for its full duration.
    CloseTip(EOneTimeEventTutorialTip::IgniteGaugeFull);
}

void ACombatRoomTutorial::OnQiOrbSpawned(const QiDrainData& QiDrain)
{
    Super::OnQiOrbSpawned(QiDrain);
    ShowOneTimeEventTip(EOneTimeEventTutorialTip::QiDrain, false);
}

void ACombatRoomTutorial::OnPlayerIgniteGaugeDecreasedFromFull()
{
    Super::OnPlayerIgniteGaugeDecreasedFromFull();
    CloseTip(EOneTimeEventTutorialTip::PlayerOverheat);
}

void ACombatRoomTutorial::OnPlayerIgniteGaugeFull()
{
    Super::OnPlayerIgniteGaugeFull();
    ShowOneTimeEventTip(EOneTimeEventTutorialTip::IgniteGaugeFull, false);
}

void ACombatRoomTutorial::OnPlayerOverheated(float OverheatDamage)
{
    Super::OnPlayerOverheated(OverheatDamage);
    // The one event that may replace a tip already on screen; the others pass false.
    ShowOneTimeEventTip(EOneTimeEventTutorialTip::PlayerOverheat, true);
}

void ACombatRoomTutorial::OnEnterCombatRoomState(ECombatRoomState State, int32 Wave)
{
    Super::OnEnterCombatRoomState(State, Wave);
    if (State == ECombatRoomState::EndCombatRoom)
    {
        // Ends the room with no tip up and every type ready to show again.
        CloseCurrentOneTimeTip();
        ClearTipCooldowns();
    }
}

void ACombatRoomTutorial::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    ClearTipCooldowns();
    Super::EndPlay(EndPlayReason);
}
