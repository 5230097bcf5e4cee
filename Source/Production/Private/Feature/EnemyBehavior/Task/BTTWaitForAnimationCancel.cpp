#include "Feature/EnemyBehavior/Task/BTTWaitForAnimationCancel.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTWaitForAnimationCancel, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, AnimationToCancel, Edit);
    REFLECT_PROPERTY(Class, AnimationCancelMode, Edit);
    REFLECT_PROPERTY(Class, CancelEventName, Edit);
    REFLECT_PROPERTY(Class, bIsCancelOnAnimationEnd, Edit);
    REFLECT_PROPERTY(Class, bCancelOnLoopAnimation, Edit);
    REFLECT_PROPERTY(Class, Timeout, Edit);
    REFLECT_FUNCTION(Class, OnAnimationEnd, {"Montage", "bInterrupted"});
}

UBTTWaitForAnimationCancel::UBTTWaitForAnimationCancel()
{
    bCreateNodeInstance = true;
    bNotifyTick = true;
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
                                            float)
{
    if (bCancelAllowed || bAnimationEnded)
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
    StopWaiting();
    bCancelAllowed = false;
    bAnimationEnded = false;
    WatchAnimationCancelWindow(Enemy);
    UWorld* World = Enemy ? Enemy->GetWorld() : nullptr;
    if (!bIsCancelOnAnimationEnd || !World)
    {
        return;
    }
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
    if (!AnimationToCancel || Montage == AnimationToCancel)
    {
        bAnimationEnded = true;
    }
}

void UBTTWaitForAnimationCancel::StopWaiting()
{
    const ACharacterBase* Enemy = Character.Get();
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
    CancelWindowHandle.Reset();
}

void UBTTWaitForAnimationCancel::HandleAnimationCancelWindowChanged(bool bOpen)
{
    const ACharacterBase* Enemy = Character.Get();
    if (!Enemy || !IsWatchedAnimationPlaying(*Enemy))
    {
        return;
    }
    bCancelAllowed = bOpen;
}

bool UBTTWaitForAnimationCancel::IsWatchedAnimationPlaying(const ACharacterBase& Enemy) const
{
    if (!AnimationToCancel)
    {
        return true;
    }
    const USkeletalMeshComponent* Mesh = Enemy.GetMesh();
    const UAnimInstance* AnimInstance = Mesh ? Mesh->GetAnimInstance() : nullptr;
    return AnimInstance && AnimInstance->Montage_IsPlaying(AnimationToCancel);
}
