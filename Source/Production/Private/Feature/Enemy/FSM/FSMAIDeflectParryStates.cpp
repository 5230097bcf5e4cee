/*
 * Decides how an enemy answers hits while deflecting or parrying, and plays its reaction when its
 * own attack is deflected or parried. In the defensive states a command supplies the tags,
 * ProcessGetHit answers one matching attack, and other hits go to the default resolution. The
 * reaction states choose a montage at initialization and, when it comes from a chooser entry, play
 * it at begin. The waiting and reaction states report completion through NotifyAnimationEnded,
 * even where only a timer ran.
 */
#include "Feature/Enemy/FSM/FSMAIDeflectParryStates.h"

#include "Animation/AnimMontage.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/Notify/NotifyAIParryWindow.h"
#include "Feature/EnemyAI/Command/CommandDeflectParry.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

namespace
{
const FName OnMontageOverrideName(TEXT("OnMontageOverride"));

// The attack type and a tag must both fit: another type is not answered even with an accepted tag,
// and an empty tag set matches nothing.
bool IsAnswerableAttack(const DamageProperty& Prop, const FGameplayTagContainer& AcceptedTags)
{
    return (Prop.AttackType == EAttackType::Normal || Prop.AttackType == EAttackType::Heavy) &&
           Prop.HitTags.HasAny(AcceptedTags);
}

bool HasExactParryWindow(const ACharacterAIBase& Enemy)
{
    for (const TWeakObjectPtr<UAnimNotifyState>& Entry : Enemy.Notifies)
    {
        const UAnimNotifyState* NotifyState = Entry.Get();
        // The class is compared exactly, so a notify state derived from the window class does not
        // open it. Entries are weak and may have gone null.
        if (NotifyState && NotifyState->GetClass() == UNotifyAIParryWindow::StaticClass())
        {
            return true;
        }
    }
    return false;
}

// The default resolution of a hit the state does not answer; a block marks the try.
void ResolveUnanswered(UFSMAIStateNodeBase& State, const FHitResult& HitResult, const DamageProperty& Prop,
                       DamageResult& Result)
{
    State.ResolveHitDefault(HitResult, Prop, Result);
    // Only a block is marked; other default outcomes pass through as they are.
    if (Result.Resolve == EDamageResolve::Blocked)
    {
        Result.bIsTryingToDeflectOrParry = true;
    }
}
} // namespace

IMPLEMENT_CLASS(UFSMAIDeflectState, "/Script/Production") {}
IMPLEMENT_CLASS(UFSMAIParryState, "/Script/Production") {}

IMPLEMENT_CLASS(UFSMAIWaitForParryCounterState, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnWaitEnded, {}, FUNC_None);
    Class.Interface<IPlayAnimationState>();
}

IMPLEMENT_CLASS(UFSMAIGetDeflect, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnMontageEnd, {}, FUNC_None);
    REFLECT_FUNCTION(Class, OnMontageOverride, {"Montage"}, FUNC_None);
}

IMPLEMENT_CLASS(UFSMAIGetParry, "/Script/Production")
{
    REFLECT_FUNCTION(Class, OnMontageEnd, {"Montage", "bInterrupted"}, FUNC_None);
}

// ---- Deflect ------------------------------------------------------------------------------------------

UFSMAIDeflectState::UFSMAIDeflectState()
{
    AIStateType = EFSMAIStateType::Deflect;
    bShouldReceiveCommands = true;
}

void UFSMAIDeflectState::OnReceiveCommand(UCommandBase* Command)
{
    if (const UCommandDeflect* Deflect = Cast<UCommandDeflect>(Command))
    {
        // The accepted set is the union of both lists, replaced with each command, while the parry
        // tags are also kept apart to choose the answer.
        AcceptedTags = Deflect->DeflectHitTags;
        AcceptedTags.AppendTags(Deflect->ParryHitTags);
        ParryTags = Deflect->ParryHitTags;
    }
    // One command allows one answer, so the next command makes the state ready again.
    bReacted = false;
}

void UFSMAIDeflectState::ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Prop,
                                       DamageResult& Result)
{
    if (!bReacted && IsAnswerableAttack(Prop, AcceptedTags))
    {
        // Parry tags take precedence: an attack that carries both a deflect and a parry tag is
        // Parried. The answered hit returns without passing through the default resolution.
        Result.Resolve = Prop.HitTags.HasAny(ParryTags) ? EDamageResolve::Parried : EDamageResolve::Deflected;
        bReacted = true;
        return;
    }
    ResolveUnanswered(*this, HitResult, Prop, Result);
}

// ---- Parry --------------------------------------------------------------------------------------------

UFSMAIParryState::UFSMAIParryState()
{
    AIStateType = EFSMAIStateType::Deflect;
    bShouldReceiveCommands = true;
}

void UFSMAIParryState::OnReceiveCommand(UCommandBase* Command)
{
    if (const UCommandParry* Parry = Cast<UCommandParry>(Command))
    {
        AcceptedTags = Parry->DeflectHitTags;
        AcceptedTags.AppendTags(Parry->ParryHitTags);
        // The deflect tags are kept apart here, the reverse of the deflect state, because in this
        // state they are the exception.
        DeflectTags = Parry->DeflectHitTags;
        bParryWindowRequired = Parry->bUseParryWindow;
    }
    bReacted = false;
}

void UFSMAIParryState::ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Prop,
                                     DamageResult& Result)
{
    const ACharacterAIBase* Enemy = OwnerCharacter.Get();
    // If the command asks for a window, the hit is answered only while the enemy has a parry
    // window notify active. A refused hit does not use up the answer, so a later one can still be
    // parried.
    if (!bReacted && IsAnswerableAttack(Prop, AcceptedTags) &&
        (!bParryWindowRequired || (Enemy && HasExactParryWindow(*Enemy))))
    {
        // Deflect tags take precedence: an attack with both kinds of tag is Deflected here, where
        // the deflect state would give Parried.
        Result.Resolve =
            Prop.HitTags.HasAny(DeflectTags) ? EDamageResolve::Deflected : EDamageResolve::Parried;
        bReacted = true;
        return;
    }
    ResolveUnanswered(*this, HitResult, Prop, Result);
}

// ---- Wait for the parry counter -----------------------------------------------------------------------

void UFSMAIWaitForParryCounterState::OnReceiveCommand(UCommandBase* Command)
{
    if (const UCommandWaitForParryCounter* Wait = Cast<UCommandWaitForParryCounter>(Command))
    {
        WaitTime = Wait->WaitTime;
    }
}

void UFSMAIWaitForParryCounterState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    // The end of the wait is reported as an animation end, so a mark left by an earlier visit
    // would make this one look finished.
    ClearAnimationEnded();
}

void UFSMAIWaitForParryCounterState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    UWorld* World = GetWorld();
    // With a time of zero or less no timer is set, and the state does not report an end by itself.
    if (World && WaitTime > 0.0f)
    {
        World->GetTimerManager().SetTimer(WaitTimer, this, &UFSMAIWaitForParryCounterState::OnWaitEnded,
                                          WaitTime, false);
    }
}

void UFSMAIWaitForParryCounterState::OnWaitEnded()
{
    NotifyAnimationEnded();
}

void UFSMAIWaitForParryCounterState::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    if (UWorld* World = GetWorld())
    {
        // Leaving early must stop the timer, or it could end a later visit too soon.
        World->GetTimerManager().ClearTimer(WaitTimer);
    }
}

// ---- Get deflected ------------------------------------------------------------------------------------

UFSMAIGetDeflect::UFSMAIGetDeflect()
{
    AIStateType = EFSMAIStateType::GetDeflect;
}

void UFSMAIGetDeflect::OnRootStateMachineStart_Implementation()
{
    Super::OnRootStateMachineStart_Implementation();
    if (ACharacterAIBase* Enemy = ContextEnemy())
    {
        // Bound for the whole run of the root state machine rather than for this state, so an
        // override can arrive before the state is entered. The enemy is remembered so that the
        // stop unbinds from the same one.
        OverrideEnemy = Enemy;
        Enemy->OnGetDeflectMontageOverrideEvent.__Internal_AddUniqueDynamic(
            this, &UFSMAIGetDeflect::OnMontageOverride, OnMontageOverrideName);
    }
}

void UFSMAIGetDeflect::OnRootStateMachineStop_Implementation()
{
    if (ACharacterAIBase* Enemy = OverrideEnemy.Get())
    {
        Enemy->OnGetDeflectMontageOverrideEvent.Remove(this, OnMontageOverrideName);
    }
    OverrideEnemy.Reset();
    Super::OnRootStateMachineStop_Implementation();
}

void UFSMAIGetDeflect::OnMontageOverride(UAnimMontage* Montage)
{
    // Kept until the next initialization uses it; a second override before then replaces the
    // first.
    OverrideMontage = Montage;
}

void UFSMAIGetDeflect::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    ChooserData = nullptr;
    bStartAnimationOnStart = true;
    ACharacterAIBase* Enemy = OwnerCharacter.Get();
    if (!Enemy)
    {
        return;
    }
    // An override goes before any lookup and is used once: clearing it lets the next deflection
    // choose normally again.
    if (OverrideMontage)
    {
        AnimMontage = OverrideMontage;
        OverrideMontage = nullptr;
        Enemy->bGetDeflectAlways = false;
        return;
    }
    if (const ACharacterBase* Target = Cast<ACharacterBase>(Enemy->GetAttackingTarget()))
    {
        // The deflected attack is read from the target's side, as the last damage the target took.
        const DamageProperty Deflected = Target->GetLastTakenDamage();
        if (UAnimMontageInfo* Info = Enemy->GetGetDeflectedMontageInfo(Deflected))
        {
            ChooserData = Info;
            // OnStateBegin plays a chooser entry itself, so the automatic start is switched off
            // for it.
            bStartAnimationOnStart = false;
        }
        else
        {
            AnimMontage = Enemy->GetGetDeflectAnimMontage(Deflected.HitTags);
        }
    }
}

void UFSMAIGetDeflect::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterAIBase* Enemy = OwnerCharacter.Get();
    if (!Enemy || bStartAnimationOnStart || !ChooserData)
    {
        return;
    }
    CharacterPlayMontageInfo PlayInfo;
    PlayInfo.MontageInfo = ChooserData;
    // Numbers each play so that a late end callback is ignored: if play 1 reports its end after
    // play 2 has started, 1 no longer equals PlaySerial and the new reaction is not cut short.
    const uint32 ThisPlay = ++PlaySerial;
    TWeakObjectPtr<UFSMAIGetDeflect> WeakThis(this);
    PlayInfo.OnEnded.BindLambda(
        [WeakThis, ThisPlay](UAnimMontage*, bool)
        {
            if (UFSMAIGetDeflect* State = WeakThis.Get(); State && State->PlaySerial == ThisPlay)
            {
                State->OnMontageEnd();
            }
        });
    // A montage that did not start is reported as ended at once, so the state does not wait for a
    // callback.
    if (Enemy->PlayMontage(PlayInfo, FVector::ZeroVector) <= 0.0f)
    {
        NotifyAnimationEnded();
    }
}

void UFSMAIGetDeflect::OnMontageEnd()
{
    NotifyAnimationEnded();
}

// ---- Get parried --------------------------------------------------------------------------------------

UFSMAIGetParry::UFSMAIGetParry()
{
    AIStateType = EFSMAIStateType::GetParry;
}

ESimpleDirection UFSMAIGetParry::ParryDirection(EHitDirection HitDirection)
{
    // Diagonally opposite hits share a side: FrontLeft and BackRight both give Left. The remaining
    // directions give None.
    switch (HitDirection)
    {
    case EHitDirection::FrontRight:
    case EHitDirection::BackLeft:
        return ESimpleDirection::Right;
    case EHitDirection::FrontLeft:
    case EHitDirection::BackRight:
        return ESimpleDirection::Left;
    default:
        return ESimpleDirection::None;
    }
}

void UFSMAIGetParry::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    Enemy = OwnerCharacter;
    bStartAnimationOnStart = true;
    AnimMontage = nullptr;
    ChooserData = nullptr;
    const ACharacterAIBase* Owner = Enemy.Get();
    const ACharacterBase* Target = Owner ? Cast<ACharacterBase>(Owner->GetAttackingTarget()) : nullptr;
    if (!Target)
    {
        return;
    }
    const DamageProperty Parried = Target->GetLastTakenDamage();
    const ESimpleDirection Direction = ParryDirection(Parried.HitDirection);
    UAnimMontageInfo* Info = Owner->GetGetParryMontageInfo(Parried.HitTags, Direction);
    // The entry must also hold a montage, because OnMontageEnd compares the ended montage with it.
    // Otherwise the plain lookup by direction is used and the automatic start stays on.
    if (Info && Info->Montage)
    {
        ChooserData = Info;
        AnimMontage = Info->Montage;
        bStartAnimationOnStart = false;
        return;
    }
    AnimMontage = Owner->GetGetParryAnimMontage(Direction);
}

void UFSMAIGetParry::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterAIBase* Owner = Enemy.Get();
    if (!Owner || bStartAnimationOnStart || !ChooserData)
    {
        return;
    }
    CharacterPlayMontageInfo PlayInfo;
    PlayInfo.MontageInfo = ChooserData;
    PlayInfo.PlayRate = 1.0f;
    TWeakObjectPtr<UFSMAIGetParry> WeakThis(this);
    PlayInfo.OnEnded.BindLambda(
        [WeakThis](UAnimMontage* Montage, bool bInterrupted)
        {
            if (UFSMAIGetParry* State = WeakThis.Get())
            {
                State->OnMontageEnd(Montage, bInterrupted);
            }
        });
    // The push points straight back from the enemy's facing. As with a deflection, a failed start
    // reports the end immediately.
    if (Owner->PlayMontage(PlayInfo, -Owner->GetActorForwardVector()) <= 0.0f)
    {
        NotifyAnimationEnded();
    }
}

void UFSMAIGetParry::OnMontageEnd(UAnimMontage* Montage, bool)
{
    // The end of a montage other than the chosen one is ignored, so it does not finish this
    // reaction.
    if (ChooserData && ChooserData->Montage != Montage)
    {
        return;
    }
    NotifyAnimationEnded();
}
