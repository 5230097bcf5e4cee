/*
 * Holds a behaviour tree branch until the character's animation may be cut short, then succeeds.
 * StartWaiting binds callbacks on the character according to the mode flags; these write
 * bCancelAllowed or bAnimationEnded, and TickTaskAI polls both, along with the conditions it can
 * read directly. StopWaiting undoes the bindings and runs before a new wait as well as at the end
 * of the task. Character must still point at the pawn of the previous wait when it runs, because
 * the bindings are removed through it.
 */
#include "Feature/EnemyBehavior/Task/BTTWaitForAnimationCancel.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/NotifyStateEventName.h"
#include "Feature/CombatNotify/Event/NotifyEventName.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyBehavior/Task/BTTPlayExternalMontageBase.h"
#include "TimerManager.h"

#include "../BlackboardKeyResolve.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTWaitForAnimationCancel, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, AnimationToCancel, Edit);
    REFLECT_PROPERTY(Class, AnimationCancelMode, Edit);
    REFLECT_PROPERTY(Class, CancelEventName, Edit);
    REFLECT_PROPERTY(Class, bIsCancelOnAnimationEnd, Edit);
    REFLECT_PROPERTY(Class, bCancelOnLoopAnimation, Edit);
    REFLECT_PROPERTY(Class, BlackboardLoopingKey, Edit);
    REFLECT_PROPERTY(Class, Timeout, Edit);
    // Dynamic delegates find their handlers by function name, so the methods bound with
    // AddUniqueDynamic have to be registered here.
    REFLECT_FUNCTION(Class, OnAnimationEnd, {"Montage", "bInterrupted"});
    REFLECT_FUNCTION(Class, OnAnimationRecovery, {});
    REFLECT_FUNCTION(Class, OnNotifyEventName, {"Notify"});
    REFLECT_FUNCTION(Class, OnNotifyStateAdded, {"NotifyState"});
    REFLECT_FUNCTION(Class, OnNotifyStateRemoved, {"NotifyState"});
}

UBTTWaitForAnimationCancel::UBTTWaitForAnimationCancel()
{
    bCreateNodeInstance = true;
    bNotifyTick = true;
}

void UBTTWaitForAnimationCancel::InitializeFromAsset(UBehaviorTree& Asset)
{
    Super::InitializeFromAsset(Asset);
    // The tick asks for the looping key by ID, so the selector has to be resolved beforehand.
    EnemyBehavior::ResolveNamedKeys(*this, {&BlackboardLoopingKey});
}

EBTNodeResult::Type UBTTWaitForAnimationCancel::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                              APawn* ControlledPawn)
{
    ACharacterBase* Enemy = Cast<ACharacterBase>(ControlledPawn);
    if (!Enemy)
    {
        return EBTNodeResult::Failed;
    }
    StartWaiting(Enemy);
    return EBTNodeResult::InProgress;
}

void UBTTWaitForAnimationCancel::TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*, AAIController*, APawn*,
                                            float DeltaSeconds)
{
    ElapsedTime += DeltaSeconds;
    // A Timeout no greater than NoDuration means no limit. Otherwise the limit is tested before
    // the cancel conditions and wins on a shared tick: with 2.0 and steps of 0.5, the fourth tick
    // ends the task as Aborted even if a cancel was allowed just before.
    if (Timeout > UBTTPlayExternalMontageBase::NoDuration && ElapsedTime >= Timeout)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Aborted);
        return;
    }
    const ACharacterBase* Enemy = Character.Get();
    bool bCancel = bCancelAllowed || bAnimationEnded;
    // In this mode the looping key is not read. With no AnimationToCancel set,
    // IsWatchedAnimationPlaying is true for a live character, so the condition already holds at
    // the first tick.
    if (HasMode(uint32(EAnimationCancelMode::CancelAnyTime)))
    {
        bCancel = bCancel || (Enemy && IsWatchedAnimationPlaying(*Enemy));
    }
    else if (bCancelOnLoopAnimation && Enemy && BlackboardLoopingKey.IsSet())
    {
        const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
        bCancel =
            bCancel || (Blackboard && Blackboard->GetValueAsBool(BlackboardLoopingKey.GetSelectedKeyID()));
    }
    if (bCancel)
    {
        FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
    }
}

void UBTTWaitForAnimationCancel::OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                                  AAIController* OwnerController, APawn* ControlledPawn,
                                                  EBTNodeResult::Type TaskResult)
{
    StopWaiting();
    Super::OnTaskFinishedAI(OwnerComp, NodeMemory, OwnerController, ControlledPawn, TaskResult);
}

void UBTTWaitForAnimationCancel::StartWaiting(ACharacterBase* Enemy)
{
    // Has to come before Character is replaced, or the callbacks would stay bound on the previous
    // pawn. The flags are cleared after it, so nothing from the last wait carries over.
    StopWaiting();
    bCancelAllowed = false;
    bAnimationEnded = false;
    ElapsedTime = 0.0f;
    Character = Enemy;
    // Each mode is tested on its own, so several sources can be bound at once and feed the same
    // flag.
    if (HasMode(uint32(EAnimationCancelMode::CancelOnNotify)))
    {
        WatchAnimationCancelWindow(Enemy);
    }
    if (Enemy && HasMode(uint32(EAnimationCancelMode::CancelOnRecovery)))
    {
        Enemy->OnEventAnimationRecovery.AddUniqueDynamic(this,
                                                         &UBTTWaitForAnimationCancel::OnAnimationRecovery);
    }
    if (Enemy && HasMode(uint32(EAnimationCancelMode::CancelOnNotifyEventName)))
    {
        Enemy->OnAnimNotifyTriggered.AddUniqueDynamic(this, &UBTTWaitForAnimationCancel::OnNotifyEventName);
    }
    if (Enemy && HasMode(uint32(EAnimationCancelMode::CancelOnNotifyStateEventName)))
    {
        Enemy->OnAnimNotifyStateAdded.AddUniqueDynamic(this, &UBTTWaitForAnimationCancel::OnNotifyStateAdded);
        Enemy->OnAnimNotifyStateRemoved.AddUniqueDynamic(this,
                                                         &UBTTWaitForAnimationCancel::OnNotifyStateRemoved);
    }
    UWorld* World = Enemy ? Enemy->GetWorld() : nullptr;
    if (!bIsCancelOnAnimationEnd || !World)
    {
        return;
    }
    // OnAnimationEnd is bound only after AnimationEndBindDelay, so a montage that ends before
    // then, such as one still blending out as the wait begins, does not count.
    World->GetTimerManager().SetTimer(
        AnimationEndBindTimer,
        FTimerDelegate::CreateUObject(this, &UBTTWaitForAnimationCancel::BindAnimationEnd),
        AnimationEndBindDelay, false);
}

void UBTTWaitForAnimationCancel::BindAnimationEnd()
{
    const ACharacterBase* Enemy = Character.Get();
    USkeletalMeshComponent* Mesh = Enemy ? Enemy->GetMesh() : nullptr;
    UAnimInstance* AnimInstance = Mesh ? Mesh->GetAnimInstance() : nullptr;
    if (AnimInstance)
    {
        AnimInstance->OnMontageEnded.AddUniqueDynamic(this, &UBTTWaitForAnimationCancel::OnAnimationEnd);
    }
}

void UBTTWaitForAnimationCancel::OnAnimationEnd(UAnimMontage* Montage, bool bInterrupted)
{
    (void)bInterrupted;
    // With no AnimationToCancel the end of any montage counts. An interrupted montage counts as
    // ended too.
    if (!AnimationToCancel || Montage == AnimationToCancel)
    {
        bAnimationEnded = true;
    }
}

void UBTTWaitForAnimationCancel::OnAnimationRecovery()
{
    const ACharacterBase* Enemy = Character.Get();
    if (Enemy && IsWatchedAnimationPlaying(*Enemy))
    {
        bCancelAllowed = true;
    }
}

void UBTTWaitForAnimationCancel::OnNotifyEventName(UAnimNotify* Notify)
{
    const ACharacterBase* Enemy = Character.Get();
    const auto* Named = Cast<UNotifyEventName>(Notify);
    if (Enemy && Named && IsWatchedAnimationPlaying(*Enemy))
    {
        // Assigned rather than only set: a named notify with a different name withdraws a
        // permission given earlier and not yet seen by the tick.
        bCancelAllowed = Named->GetEventName() == CancelEventName;
    }
}

void UBTTWaitForAnimationCancel::OnNotifyStateAdded(UAnimNotifyState* NotifyState)
{
    const ACharacterBase* Enemy = Character.Get();
    const auto* Named = Cast<UNotifyStateEventName>(NotifyState);
    if (Enemy && Named && IsWatchedAnimationPlaying(*Enemy))
    {
        bCancelAllowed = Named->GetEventName() == CancelEventName;
    }
}

void UBTTWaitForAnimationCancel::OnNotifyStateRemoved(UAnimNotifyState* NotifyState)
{
    const ACharacterBase* Enemy = Character.Get();
    const auto* Named = Cast<UNotifyStateEventName>(NotifyState);
    // Only the end of the matching state closes the window; another named state ending leaves it
    // open.
    if (bCancelAllowed && Enemy && Named && IsWatchedAnimationPlaying(*Enemy) &&
        Named->GetEventName() == CancelEventName)
    {
        bCancelAllowed = false;
    }
}

void UBTTWaitForAnimationCancel::StopWaiting()
{
    ACharacterBase* Enemy = Character.Get();
    if (Enemy)
    {
        // The callbacks are removed without looking at the modes, since removing one that was
        // never bound does nothing.
        Enemy->OnEventAnimationRecovery.RemoveDynamic(this, &UBTTWaitForAnimationCancel::OnAnimationRecovery);
        Enemy->OnAnimNotifyTriggered.RemoveDynamic(this, &UBTTWaitForAnimationCancel::OnNotifyEventName);
        Enemy->OnAnimNotifyStateAdded.RemoveDynamic(this, &UBTTWaitForAnimationCancel::OnNotifyStateAdded);
        Enemy->OnAnimNotifyStateRemoved.RemoveDynamic(this,
                                                      &UBTTWaitForAnimationCancel::OnNotifyStateRemoved);
    }
    // The timer can still be pending when the character is gone, so the node's own world is used
    // then; otherwise BindAnimationEnd could fire after the wait is over.
    if (UWorld* World = Enemy ? Enemy->GetWorld() : GetWorld())
    {
        World->GetTimerManager().ClearTimer(AnimationEndBindTimer);
    }
    USkeletalMeshComponent* Mesh = Enemy ? Enemy->GetMesh() : nullptr;
    if (UAnimInstance* AnimInstance = Mesh ? Mesh->GetAnimInstance() : nullptr)
    {
        AnimInstance->OnMontageEnded.RemoveDynamic(this, &UBTTWaitForAnimationCancel::OnAnimationEnd);
    }
    StopWatchingAnimationCancelWindow();
}

void UBTTWaitForAnimationCancel::WatchAnimationCancelWindow(ACharacterBase* Enemy)
{
    if (Character.Get() != Enemy)
    {
        StopWatchingAnimationCancelWindow();
        Character = Enemy;
    }
    // AddWeakLambda has no uniqueness check like that of AddUniqueDynamic, so the valid handle is
    // what prevents a second subscription.
    if (!Enemy || CancelWindowHandle.IsValid())
    {
        return;
    }
    CancelWindowHandle = Enemy->OnAnimationCancelWindowChanged.AddWeakLambda(
        this, [this](bool bOpen) { HandleAnimationCancelWindowChanged(bOpen); });
}

void UBTTWaitForAnimationCancel::StopWatchingAnimationCancelWindow()
{
    if (ACharacterBase* Enemy = Character.Get())
    {
        Enemy->OnAnimationCancelWindowChanged.Remove(CancelWindowHandle);
    }
    // An invalid handle is what lets the next WatchAnimationCancelWindow subscribe again.
    CancelWindowHandle.Reset();
}

void UBTTWaitForAnimationCancel::HandleAnimationCancelWindowChanged(bool bOpen)
{
    const ACharacterBase* Enemy = Character.Get();
    // Window changes are ignored while the watched montage is not playing, so another animation's
    // window does not grant the cancel.
    if (!Enemy || !IsWatchedAnimationPlaying(*Enemy))
    {
        return;
    }
    bCancelAllowed = bOpen;
}

bool UBTTWaitForAnimationCancel::IsWatchedAnimationPlaying(const ACharacterBase& Enemy) const
{
    // No chosen montage means no restriction: the answer is true even if nothing is playing.
    if (!AnimationToCancel)
    {
        return true;
    }
    const USkeletalMeshComponent* Mesh = Enemy.GetMesh();
    const UAnimInstance* AnimInstance = Mesh ? Mesh->GetAnimInstance() : nullptr;
    return AnimInstance && AnimInstance->Montage_IsPlaying(AnimationToCancel);
}
