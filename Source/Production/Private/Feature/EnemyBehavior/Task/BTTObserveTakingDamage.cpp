/*
 * Plays a random montage on an enemy and watches for the first hit taken meanwhile, testing it
 * against a configurable condition. The montage and damage callbacks only set flags; TickTaskAI
 * turns the flags into the task's result, so the tree is not advanced from inside a damage or
 * montage broadcast. ExecuteTaskAI clears the flags and subscribes, and OnTaskFinishedAI
 * unsubscribes. RunSerial ties each montage callback to the run that started it, since the node
 * instance is reused from run to run.
 */
#include "Feature/EnemyBehavior/Task/BTTObserveTakingDamage.h"

#include "AIController.h"
#include "Animation/AnimMontage.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "Feature/EnemyAI/Observation/ObserveTakingDamageConditions.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

IMPLEMENT_CLASS(UBTTObserveTakingDamage, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bShouldTaskFailedOnAnimMontageFinished, Edit);
    REFLECT_PROPERTY(Class, bShouldTaskFailedOnConditionFailed, Edit);
    REFLECT_PROPERTY(Class, AnimMontages, Edit);
    REFLECT_PROPERTY(Class, AnimMontageStartSectionName, Edit);
    REFLECT_PROPERTY(Class, Condition, Edit | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, CharacterAI, CPF_BlueprintVisible);
    // The names stand in the parameter order of OnObserveTakingDamage and must change along with
    // it.
    REFLECT_FUNCTION(Class, OnObserveTakingDamage, {"bIsObserved", "HitResult", "Damage"});
}

UBTTObserveTakingDamage::UBTTObserveTakingDamage()
{
    // The flags, the handle and the serial are members, so each tree component needs its own copy
    // of the node; a shared one would mix the state of several enemies.
    bCreateNodeInstance = true;
    bNotifyTick = true;
    bNotifyTaskFinished = true;
}

void UBTTObserveTakingDamage::OnInstanceCreated(UBehaviorTreeComponent& OwnerComp)
{
    Super::OnInstanceCreated(OwnerComp);
    const auto* Controller = Cast<AAIController>(OwnerComp.GetOwner());
    CharacterAI = Controller ? Cast<ACharacterAIBase>(Controller->GetPawn()) : nullptr;
}

EBTNodeResult::Type UBTTObserveTakingDamage::ExecuteTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                           APawn* ControlledPawn)
{
    if (!CharacterAI.IsValid())
    {
        // The pawn may have been possessed after the instance was made.
        CharacterAI = Cast<ACharacterAIBase>(ControlledPawn);
    }
    ACharacterAIBase* Enemy = CharacterAI.Get();
    if (!Enemy || !Enemy->CanPlayExternalMontage())
    {
        return EBTNodeResult::Failed;
    }
    // The flags and the serial are renewed before anything is played or subscribed, so a callback
    // raised during the start already counts for this run and is not wiped afterwards.
    bObservationEnded = false;
    bMontageEnded = false;
    bConditionPassed = false;
    ++RunSerial;

    // RandRange includes both ends, hence Num() - 1: three montages give index 0, 1 or 2. With an
    // empty array or an empty entry nothing is played, and the run then lasts until a hit arrives
    // or the task is aborted.
    UAnimMontage* Montage =
        AnimMontages.IsEmpty() ? nullptr : AnimMontages[FMath::RandRange(0, AnimMontages.Num() - 1)];
    CharacterPlayMontageInfo PlayInfo(Montage, AnimMontageStartSectionName, 1.0f, true);
    // The serial travels with the delegate as its extra argument. If this run has serial 5,
    // finishing makes it 6 and the next run 7, so a late end carrying 5 is ignored in both states.
    PlayInfo.OnEnded =
        FOnCharacterMontageEnded::CreateUObject(this, &UBTTObserveTakingDamage::OnMontageEnded, RunSerial);
    if (Montage)
    {
        Enemy->PlayMontage(PlayInfo, FVector::ZeroVector);
    }
    Enemy->OnExecuteCommand.Broadcast(NewObject<UCommandPlayExternalMontage>(this));
    if (!ObserveHandle.IsValid())
    {
        ObserveHandle = Enemy->OnEventObserveTakingDamage.AddUObject(
            this, &UBTTObserveTakingDamage::OnObserveTakingDamage);
    }
    return EBTNodeResult::InProgress;
}

void UBTTObserveTakingDamage::OnMontageEnded(UAnimMontage*, bool, uint32 Run)
{
    if (Run != RunSerial)
    {
        return; // a montage of an earlier run
    }
    bObservationEnded = true;
    bMontageEnded = true;
}

void UBTTObserveTakingDamage::OnObserveTakingDamage(bool& bIsObserved, const FHitResult& HitResult,
                                                    const DamageProperty& Damage)
{
    if (bIsObserved || bConditionPassed || bObservationEnded)
    {
        // Another listener caught it first, or this run's watch is already over (a hit let
        // through, or the montage ended): a later hit of the same frame is not caught.
        return;
    }
    // The first hit that gets here ends the watch, whether it passes or not; with no Condition it
    // counts as not passed. bIsObserved is shared by reference with the other listeners, so it is
    // set only for a hit that is really caught.
    if (Condition && Condition->Evaluate(HitResult, Damage))
    {
        bConditionPassed = true;
        bIsObserved = true;
    }
    bObservationEnded = true;
}

void UBTTObserveTakingDamage::TickTaskAI(UBehaviorTreeComponent& OwnerComp, uint8*, AAIController*, APawn*,
                                         float)
{
    if (!CharacterAI.IsValid() || !bObservationEnded)
    {
        return;
    }
    // The montage's end takes precedence and is judged by its own switch alone. Otherwise a caught
    // hit succeeds, and a hit let through fails only if bShouldTaskFailedOnConditionFailed is on.
    const bool bFailed = bMontageEnded ? bShouldTaskFailedOnAnimMontageFinished
                                       : (!bConditionPassed && bShouldTaskFailedOnConditionFailed);
    SendStopCommand();
    FinishLatentTask(OwnerComp, bFailed ? EBTNodeResult::Failed : EBTNodeResult::Succeeded);
}

EBTNodeResult::Type UBTTObserveTakingDamage::AbortTaskAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                         APawn*)
{
    if (CharacterAI.IsValid())
    {
        bMontageEnded = true;
        SendStopCommand();
    }
    return EBTNodeResult::Aborted;
}

void UBTTObserveTakingDamage::OnTaskFinishedAI(UBehaviorTreeComponent&, uint8*, AAIController*, APawn*,
                                               EBTNodeResult::Type)
{
    if (ACharacterAIBase* Enemy = CharacterAI.Get())
    {
        Enemy->OnEventObserveTakingDamage.Remove(ObserveHandle);
    }
    // An empty handle is what lets ExecuteTaskAI subscribe again on the next run; a stale one
    // would make it skip the subscription.
    ObserveHandle.Reset();
    ++RunSerial; // a montage ending after the run no longer counts
}

void UBTTObserveTakingDamage::SendStopCommand()
{
    if (ACharacterAIBase* Enemy = CharacterAI.Get())
    {
        Enemy->OnExecuteCommand.Broadcast(NewObject<UCommandStopExternalMontage>(this));
    }
}

FString UBTTObserveTakingDamage::GetStaticDescription() const
{
    FString Montages;
    for (const UAnimMontage* Montage : AnimMontages)
    {
        if (!Montages.IsEmpty())
        {
            Montages += TEXT(", ");
        }
        Montages += Montage ? Montage->GetName() : FString(TEXT("None"));
    }
    return FString::Printf(
        TEXT("Task Failed On Anim Montage End: %s\nTask Failed On Condition Failed: %s\nPlayer Anim Montage: "
             "%s\nObserve Taking Damage: %s"),
        bShouldTaskFailedOnAnimMontageFinished ? TEXT("True") : TEXT("False"),
        bShouldTaskFailedOnConditionFailed ? TEXT("True") : TEXT("False"),
        Montages.IsEmpty() ? TEXT("None") : *Montages,
        Condition ? *Condition->GetDescription() : TEXT("None"));
}
