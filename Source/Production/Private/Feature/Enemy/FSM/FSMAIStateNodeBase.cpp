/*
 * Supplies the common base of the enemy state nodes, with montage playing and externally forced
 * montages built on it. Bindings have two lifetimes: command and force-play events are bound from
 * root machine start to stop, so they reach a node that is not active, while hits are bound only
 * from initialise to shutdown. Begin and end publish the state type on the enemy, which other code
 * can read there. A hit passes through one claiming node, which filters it, resolves it and
 * applies the outcome. Overrides rely on the base call for OwnerCharacter, so its place in each
 * method matters.
 */
#include "Feature/Enemy/FSM/FSMAIStateNodeBase.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/FSM/EnemyHitDecision.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogEnemyState, Log, All);

namespace
{
// These names have to match the functions registered by REFLECT_FUNCTION below, and the same name
// is needed to remove a binding again.
const FName OnReceiveCommandName(TEXT("OnReceiveCommand"));
const FName OnForcePlayAnimationMontageName(TEXT("OnForcePlayAnimationMontage"));
// Guard-down times at or below this count as not set.
constexpr float GuardDownEpsilon = 1.1920929e-7f;
} // namespace

IMPLEMENT_CLASS(UFSMAIStateMachineBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bShouldPauseMainStateMachine, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetAICharacter, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

IMPLEMENT_CLASS(UFSMAIStateNodeBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, AIStateType, Edit);
    REFLECT_PROPERTY(Class, bShouldReceiveCommands, Edit);
    REFLECT_PROPERTY(Class, RefusedCommandClasses, Edit);
    REFLECT_PROPERTY(Class, TemporaryGuardDownTime, Edit);
    REFLECT_PROPERTY(Class, bStunImmutable, Edit);
    REFLECT_PROPERTY(Class, OwnerCharacter, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, GetAIStateType, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, OnReceiveCommand, {"Command"}, FUNC_None);
    REFLECT_FUNCTION(Class, CanAcceptCommand, {"Command"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

IMPLEMENT_CLASS(UFSMAIAnimMontageState, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, AnimMontage, Edit);
    REFLECT_PROPERTY(Class, SectionName, Edit);
    REFLECT_PROPERTY(Class, PlayRate, Edit);
    REFLECT_PROPERTY(Class, bStartAnimationOnStart, Edit);
    REFLECT_PROPERTY(Class, AICharacterBase, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, PlayAnimMontage, {"Montage", "Section"}, FUNC_BlueprintCallable);
    // The animation-end transition finds its source state by casting to this interface.
    Class.Interface<IPlayAnimationState>();
}

IMPLEMENT_CLASS(UFSMAIForcePlayAnimMontage, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Params, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsFinished, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnForcePlayAnimationMontage, {"InParams"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, CompleteForcePlayAnimMontage, {}, FUNC_BlueprintCallable);
}

IMPLEMENT_CLASS(UFSMAITransitionBase, "/Script/Production") {}

// ---- UFSMAIStateMachineBase -----------------------------------------------------------------------

void UFSMAIStateMachineBase::OnStateMachineStart_Implementation()
{
    // Kept for the stop, so that the resume command goes out on the same enemy that received the
    // pause.
    AICharacter = Cast<ACharacterAIBase>(GetContext());
    if (ACharacterAIBase* Enemy = AICharacter.Get(); Enemy && bShouldPauseMainStateMachine)
    {
        Enemy->OnExecuteCommand.Broadcast(NewObject<UCommandPauseMainStateMachine>(Enemy));
    }
}

void UFSMAIStateMachineBase::OnStateMachineStop_Implementation()
{
    // Same condition as at the start, so each pause sent is matched by a resume while the enemy
    // still exists and the flag is unchanged.
    if (ACharacterAIBase* Enemy = AICharacter.Get(); Enemy && bShouldPauseMainStateMachine)
    {
        Enemy->OnExecuteCommand.Broadcast(NewObject<UCommandResumeMainStateMachine>(Enemy));
    }
}

// ---- UFSMAIStateNodeBase --------------------------------------------------------------------------

ACharacterAIBase* UFSMAIStateNodeBase::ContextEnemy() const
{
    return Cast<ACharacterAIBase>(GetContext());
}

// Asked by the receive-command transition before it opens. IsA also matches derived classes, so
// refusing a base command refuses the whole family under it. Null entries in the list are skipped,
// and a null command is accepted.
bool UFSMAIStateNodeBase::CanAcceptCommand(const UCommandBase* Command) const
{
    if (!Command)
    {
        return true;
    }
    for (const UClass* Refused : RefusedCommandClasses)
    {
        if (Refused && Command->IsA(Refused))
        {
            return false;
        }
    }
    return true;
}

// Lists the states that are reactions to being hit or overpowered. Shutdown uses it to decide
// whether the knockback level ends with the state, so a new reaction type missing here would leave
// its level standing.
bool UFSMAIStateNodeBase::IsKnockbackReactionType(EFSMAIStateType Type)
{
    switch (Type)
    {
    case EFSMAIStateType::Hurt:
    case EFSMAIStateType::Block:
    case EFSMAIStateType::GuardBreak:
    case EFSMAIStateType::PoiseBreak:
    case EFSMAIStateType::Stun:
    case EFSMAIStateType::Grab:
    case EFSMAIStateType::Falling:
    case EFSMAIStateType::Rebound:
    case EFSMAIStateType::GetDeflect:
    case EFSMAIStateType::GetStop:
    case EFSMAIStateType::GettingJumpOver:
    case EFSMAIStateType::WaitForExecution:
    case EFSMAIStateType::GetParry:
    case EFSMAIStateType::ShieldBreak:
        return true;
    default:
        return false;
    }
}

// Binding at root start rather than at state begin lets a node collect a command's parameters
// while it is still inactive; the reposition state depends on this. The unique add keeps a
// repeated start from delivering each command twice.
void UFSMAIStateNodeBase::OnRootStateMachineStart_Implementation()
{
    Super::OnRootStateMachineStart_Implementation();
    if (!bShouldReceiveCommands)
    {
        return;
    }
    if (ACharacterAIBase* Enemy = ContextEnemy())
    {
        // Set here as well as in initialise, because a command can arrive before the node is first
        // initialised.
        OwnerCharacter = Enemy;
        CommandEnemy = Enemy;
        Enemy->OnExecuteCommand.__Internal_AddUniqueDynamic(this, &UFSMAIStateNodeBase::OnReceiveCommand,
                                                            OnReceiveCommandName);
    }
}

void UFSMAIStateNodeBase::OnRootStateMachineStop_Implementation()
{
    // Uses the enemy remembered at binding time instead of asking the context again, so the
    // removal reaches the delegate that was bound.
    if (ACharacterAIBase* Enemy = CommandEnemy.Get())
    {
        Enemy->OnExecuteCommand.Remove(this, OnReceiveCommandName);
    }
    CommandEnemy.Reset();
    Super::OnRootStateMachineStop_Implementation();
}

void UFSMAIStateNodeBase::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    OwnerCharacter = ContextEnemy();
    if (ACharacterAIBase* Enemy = OwnerCharacter.Get())
    {
        // Drops the handle of an earlier initialise first; without this, a second initialise with
        // no shutdown between would leave two hit bindings and only one known handle.
        Enemy->OnGetHit.Remove(GetHitHandle);
        GetHitHandle = Enemy->OnGetHit.AddUObject(this, &UFSMAIStateNodeBase::OnAIGetHit);
    }
}

void UFSMAIStateNodeBase::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    ACharacterAIBase* Enemy = OwnerCharacter.Get();
    if (!Enemy)
    {
        return;
    }
    const EFSMAIStateType Type = GetAIStateType();
    // Written before the broadcast, so a listener that reads CurrentStateType already sees the new
    // state.
    Enemy->CurrentStateType = Type;
    Enemy->OnAIStateTypeChangedEvent.Broadcast(Type);

    float GuardDownTime = TemporaryGuardDownTime;
    // A usable entry in the enemy's own map wins over the node's value: with 0.5 on the node, a
    // map entry of 1.2 gives 1.2, while an entry of 0 leaves 0.5.
    if (const float* RowTime = Enemy->TemporaryGuardDownStateMap.Find(Type);
        RowTime && *RowTime > GuardDownEpsilon)
    {
        GuardDownTime = *RowTime;
    }
    if (GuardDownTime > GuardDownEpsilon)
    {
        Enemy->SetTemporaryGuardDownIfInactive(GuardDownTime);
    }
}

void UFSMAIStateNodeBase::OnStateEnd_Implementation()
{
    if (ACharacterAIBase* Enemy = OwnerCharacter.Get())
    {
        // CurrentStateType is left alone here and keeps the ended type until the next state
        // begins.
        Enemy->PreviousStateType = GetAIStateType();
    }
    Super::OnStateEnd_Implementation();
}

void UFSMAIStateNodeBase::OnStateShutdown_Implementation()
{
    if (ACharacterAIBase* Enemy = OwnerCharacter.Get())
    {
        Enemy->OnGetHit.Remove(GetHitHandle);
        // Other states leave the level untouched, so a plain action that shuts down does not wipe
        // a knockback set for the reaction that follows.
        if (IsKnockbackReactionType(GetAIStateType()))
        {
            Enemy->SetCurrentKnockbackLevel(EKnockbackLevel::None);
        }
    }
    GetHitHandle.Reset();
    Super::OnStateShutdown_Implementation();
}

// The resolving step of OnAIGetHit, run after the invulnerability and observer checks. This
// default adds nothing to the shared decision; without an owner Result stays as it came in.
void UFSMAIStateNodeBase::ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Prop,
                                        DamageResult& Result)
{
    ResolveHitDefault(HitResult, Prop, Result);
}

void UFSMAIStateNodeBase::ResolveHitDefault(const FHitResult& HitResult, const DamageProperty& Prop,
                                            DamageResult& Result)
{
    if (ACharacterAIBase* Enemy = OwnerCharacter.Get())
    {
        FEnemyHitDecision::ResolveHitDefault(*Enemy, HitResult, Prop, Result);
    }
}

// Takes a hit in fixed order: claim it, filter it, resolve it, apply the outcome. A return before
// the resolving step means that neither the decision nor its outcome touches the enemy.
void UFSMAIStateNodeBase::OnAIGetHit(const FHitResult& HitResult, const DamageProperty& Prop,
                                     DamageResult& Result)
{
    ACharacterAIBase* Enemy = OwnerCharacter.Get();
    // The innermost active state (bound last, asked first) resolves the hit; the others leave it.
    if (!Enemy || !Enemy->ClaimHitResolution())
    {
        return;
    }
    // Read before the outcome is applied, so it tells whether the enemy was dead before this hit.
    Result.bIsDeadAlready = Enemy->IsDead();
    // Pre-processing may change the hit, so it works on a copy. All later steps use that copy,
    // including the tags for the defend check.
    DamageProperty Copy = Prop;
    PreProcessGetHit(Copy);

    // An invulnerable enemy turns away a normal hit and flags it. Pure damage goes through to the
    // resolving step without asking observers. A hit that ignores i-frames takes the other branch,
    // where an observer may still consume it.
    if (Enemy->GetDefendState(Copy.HitTags) == ECharacterDefendFlag::Invulnerable && !Copy.bIsIgnoreIFrame)
    {
        if (!Copy.bIsPureDamage)
        {
            Result.bIsInvulnerable = true;
            return;
        }
    }
    else if (!Copy.bIsPureDamage && Enemy->OnEventObserveTakingDamage.IsBound())
    {
        // Listeners answer through this one flag, passed by reference; a true left in it ends the
        // handling.
        bool bIsObserved = false;
        Enemy->OnEventObserveTakingDamage.Broadcast(bIsObserved, HitResult, Copy);
        if (bIsObserved)
        {
            return;
        }
    }
    ProcessGetHit(HitResult, Copy, Result);
    FEnemyHitDecision::ApplyHitOutcome(*Enemy, HitResult, Copy, Result, bStunImmutable);
    UE_LOG(LogEnemyState, Log, TEXT("%s (%s): hit resolved as %s, %.0f hit points left%s"), *Enemy->GetName(),
           *GetName(), *StaticEnum<EDamageResolve>()->GetNameStringByValue(int64(Result.Resolve)),
           Enemy->HitPoint.Value, Result.bIsDead ? TEXT(", dead") : TEXT(""));
}

// ---- UFSMAIAnimMontageState -----------------------------------------------------------------------

void UFSMAIAnimMontageState::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    // The end flag of the previous run has to go, because the animation-end transition reads it
    // while initialising and would open at once.
    ClearAnimationEnded();
    // Set again on every initialise, so clearing it keeps the montage running past the exit of one
    // run only.
    bStopMontageOnExit = true;
    // A fresh id makes end callbacks from plays of an earlier run fail the comparison in
    // HandleMontageEnded.
    PlayID = FGuid::NewGuid();
    AICharacterBase = OwnerCharacter;
}

void UFSMAIAnimMontageState::OnStateBegin_Implementation()
{
    Super::OnStateBegin_Implementation();
    if (!bStartAnimationOnStart)
    {
        return;
    }
    if (AnimMontage)
    {
        PlayAnimMontage(AnimMontage, SectionName);
    }
    else if (!IsAnimationEnded())
    {
        // Nothing would ever end the animation: report the end now rather than hold the state.
        UE_LOG(LogEnemyState, Warning, TEXT("%s: no montage to play; the animation ends at once"),
               *GetName());
        NotifyAnimationEnded();
    }
}

// Starts a montage and ties its end to this one call through PlayID. If A is replaced by B, the
// end callback of A still carries the old id and is ignored, so only the end of B is reported.
void UFSMAIAnimMontageState::PlayAnimMontage(UAnimMontage* Montage, FName Section)
{
    ACharacterAIBase* Enemy = AICharacterBase.Get();
    UAnimInstance* AnimInstance = Enemy && Enemy->GetMesh() ? Enemy->GetMesh()->GetAnimInstance() : nullptr;
    if (!AnimInstance)
    {
        // Nothing would ever end the animation: report the end now rather than hold the state.
        UE_LOG(LogEnemyState, Warning, TEXT("%s: no anim instance to play %s on; the animation ends at once"),
               *GetName(), Montage ? *Montage->GetName() : TEXT("no montage"));
        NotifyAnimationEnded();
        return;
    }
    AnimMontage = Montage;
    SectionName = Section;
    // Renewed before Montage_Play, which stops other montages (last argument true) and can so
    // trigger their end callbacks.
    PlayID = FGuid::NewGuid();
    AnimInstance->Montage_Play(Montage, PlayRate, EMontagePlayReturnType::MontageLength, 0.0f, true);
    if (!Section.IsNone())
    {
        AnimInstance->Montage_JumpToSection(Section, Montage);
    }
    FOnMontageEnded Ended;
    const FGuid ThisPlay = PlayID;
    // The callback can come after this node is gone, so it holds a weak pointer and copies the id
    // by value.
    TWeakObjectPtr<UFSMAIAnimMontageState> WeakThis(this);
    Ended.BindLambda(
        [WeakThis, ThisPlay](UAnimMontage*, bool)
        {
            if (UFSMAIAnimMontageState* State = WeakThis.Get())
            {
                State->HandleMontageEnded(ThisPlay);
            }
        });
    // Has to follow Montage_Play, since the delegate is attached to the montage instance that is
    // already active.
    AnimInstance->Montage_SetEndDelegate(Ended, Montage);
}

// The interrupted flag is not passed on: a current play that is cut short counts as ended, just
// like one that runs out.
void UFSMAIAnimMontageState::HandleMontageEnded(const FGuid& InPlayID)
{
    if (InPlayID == PlayID)
    {
        NotifyAnimationEnded();
    }
}

void UFSMAIAnimMontageState::OnStateEnd_Implementation()
{
    Super::OnStateEnd_Implementation();
    ACharacterAIBase* Enemy = AICharacterBase.Get();
    if (Enemy && AnimMontage && bStopMontageOnExit && Enemy->GetMesh())
    {
        if (UAnimInstance* AnimInstance = Enemy->GetMesh()->GetAnimInstance())
        {
            AnimInstance->Montage_Stop(0.25f, AnimMontage);
        }
    }
}

// ---- UFSMAIForcePlayAnimMontage -------------------------------------------------------------------

UFSMAIForcePlayAnimMontage::UFSMAIForcePlayAnimMontage()
{
    AIStateType = EFSMAIStateType::ForcePlayAnimMontage;
}

void UFSMAIForcePlayAnimMontage::OnRootStateMachineStart_Implementation()
{
    Super::OnRootStateMachineStart_Implementation();
    // The base fills OwnerCharacter at root start only for nodes that receive commands, hence the
    // fallback to the context.
    ACharacterAIBase* Enemy = OwnerCharacter.IsValid() ? OwnerCharacter.Get() : ContextEnemy();
    if (Enemy)
    {
        ForceEnemy = Enemy;
        Enemy->OnForcePlayAnimMontageEvent.__Internal_AddUniqueDynamic(
            this, &UFSMAIForcePlayAnimMontage::OnForcePlayAnimationMontage, OnForcePlayAnimationMontageName);
    }
}

void UFSMAIForcePlayAnimMontage::OnRootStateMachineStop_Implementation()
{
    if (ACharacterAIBase* Enemy = ForceEnemy.Get())
    {
        Enemy->OnForcePlayAnimMontageEvent.Remove(this, OnForcePlayAnimationMontageName);
    }
    ForceEnemy.Reset();
    Super::OnRootStateMachineStop_Implementation();
}

// Only stores the request; the montage starts when the state begins. The flag marks that begin as
// a fresh play, and the -1 discards a position saved from the previous montage, which would
// otherwise be applied to the new one.
void UFSMAIForcePlayAnimMontage::OnForcePlayAnimationMontage(const ForcePlayAnimMontageParams& InParams)
{
    Params = InParams;
    AnimMontage = InParams.AnimMontage;
    SectionName = InParams.SectionName;
    bRequestReceived = true;
    ResumePosition = -1.0f;
    bIsFinished = false;
}

// Tells a new request from a return to an interrupted montage. A request plays from its section
// and may place the character; a begin without one continues at the saved position, if there is
// any.
void UFSMAIForcePlayAnimMontage::OnStateBegin_Implementation()
{
    // Both values are taken and cleared before the base begin, so each serves one begin and
    // nothing triggered by that call can change them here.
    const bool bRequest = bRequestReceived;
    const float Resume = ResumePosition;
    bRequestReceived = false;
    ResumePosition = -1.0f;
    Super::OnStateBegin_Implementation();

    ACharacterBase* Owner = Cast<ACharacterBase>(GetContext());
    Character = Owner;
    if (Owner && Owner->GetMesh())
    {
        // The forced montage runs while the character is not rendered.
        SavedTickOption = Owner->GetMesh()->VisibilityBasedAnimTickOption;
        bTickOptionSaved = true;
        Owner->GetMesh()->VisibilityBasedAnimTickOption =
            EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones;
        // Only for a request: applying it on a resume would throw the character back to the
        // starting transform.
        if (bRequest && Params.bSetTransform)
        {
            Owner->SetActorTransform(Params.Transform, false, nullptr, ETeleportType::None);
        }
    }
    if (bRequest)
    {
        return;
    }
    const ACharacterAIBase* Enemy = AICharacterBase.Get();
    UAnimInstance* AnimInstance = Enemy && Enemy->GetMesh() ? Enemy->GetMesh()->GetAnimInstance() : nullptr;
    // Comes after the base begin, which starts the montage anew; a position set earlier would be
    // lost. Left at 1.5 s, the montage continues at 1.5 s; the -1 fails the test and it plays from
    // the start.
    if (Resume >= 0.0f && AnimInstance && AnimMontage)
    {
        AnimInstance->Montage_SetPosition(AnimMontage, Resume);
    }
}

void UFSMAIForcePlayAnimMontage::OnStateEnd_Implementation()
{
    const ACharacterAIBase* Enemy = AICharacterBase.Get();
    UAnimInstance* AnimInstance = Enemy && Enemy->GetMesh() ? Enemy->GetMesh()->GetAnimInstance() : nullptr;
    // Read before the base end, which stops the montage. If it is no longer playing,
    // ResumePosition stays as it is and no new resume point is stored.
    if (AnimInstance && AnimMontage && AnimInstance->Montage_IsPlaying(AnimMontage))
    {
        ResumePosition = AnimInstance->Montage_GetPosition(AnimMontage);
    }
    // The flag guards against writing back an option that this run never saved, as when begin
    // found no mesh.
    if (ACharacterBase* Owner = Cast<ACharacterBase>(GetContext());
        Owner && Owner->GetMesh() && bTickOptionSaved)
    {
        Owner->GetMesh()->VisibilityBasedAnimTickOption = SavedTickOption;
    }
    bTickOptionSaved = false;
    Super::OnStateEnd_Implementation();
}

void UFSMAIForcePlayAnimMontage::CompleteForcePlayAnimMontage()
{
    // Set before the two broadcasts, so listeners that look at the flag already find the play
    // finished.
    bIsFinished = true;
    OnForcePlayAnimMontageFinished.Broadcast();
    if (ACharacterBase* Owner = Character.Get())
    {
        Owner->OnForcePlayAnimMontageCompleted.Broadcast();
    }
}

// ---- UFSMAITransitionBase -------------------------------------------------------------------------

void UFSMAITransitionBase::OnTransitionInitialized_Implementation()
{
    Super::OnTransitionInitialized_Implementation();
    // A valid enemy from an earlier initialise is kept; the context is asked only when there is
    // none.
    if (!AICharacter.IsValid())
    {
        AICharacter = Cast<ACharacterAIBase>(GetContext());
    }
}
