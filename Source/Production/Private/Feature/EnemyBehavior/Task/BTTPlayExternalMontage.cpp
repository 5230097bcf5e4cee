/*
 * Plays a chosen montage on the AI character as a behavior tree task, and defines a second task
 * that switches perception off while its parent task runs. The shared base decides when to call
 * StartMontage, which selects, announces and plays the montage. The end callback then requests the
 * finish, and OnTaskFinishedAI clears the looping key. UBTTDespawn only brackets its parent's run,
 * with perception off before it and the character reset after it.
 */
#include "Feature/EnemyBehavior/Task/BTTPlayExternalMontage.h"

#include "Animation/AnimMontage.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/FSM/FSMAIActionStates.h"
#include "Feature/EnemyAI/Command/CommandBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTPlayExternalMontage, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, StartSection, Edit);
    REFLECT_PROPERTY(Class, bIsLooping, Edit);
    REFLECT_PROPERTY(Class, BlackboardLoopingKey, Edit);
    REFLECT_FUNCTION(Class, OnMontageEnded, {"Montage", "bInterrupted"});
}

IMPLEMENT_CLASS(UBTTDespawn, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bResetAttackingTarget, CPF_Edit | CPF_BlueprintVisible);
}

UBTTPlayExternalMontage::UBTTPlayExternalMontage()
{
    BlackboardLoopingKey.AddBoolFilter();
}

FString UBTTPlayExternalMontage::GetStaticDescription() const
{
    return FString(TEXT("Play Anim Montage: ")) + (AnimMontage ? AnimMontage->GetName() : FString(TEXT("None")));
}

bool UBTTPlayExternalMontage::IsInMontageState() const
{
    const ACharacterAIBase* Enemy = GetOwnerCharacter();
    return Enemy && Enemy->IsCurrentStateOfClass(UFSMAIPlayExternalMontageState::StaticClass());
}

// A missing owner yields true, so this check alone does not prove that a character exists; the
// base's ExecuteTaskAI has already failed in that case.
bool UBTTPlayExternalMontage::CanStartMontage() const
{
    const ACharacterAIBase* Enemy = GetOwnerCharacter();
    return !Enemy || Enemy->CanPlayExternalMontage();
}

void UBTTPlayExternalMontage::WriteLooping(UBehaviorTreeComponent& OwnerComp, bool bValue) const
{
    UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    // With looping off or no key chosen, the blackboard is left as it was, both at the start and
    // at the finish.
    if (bIsLooping && Blackboard && !BlackboardLoopingKey.SelectedKeyName.IsNone())
    {
        Blackboard->SetValueAsBool(BlackboardLoopingKey.SelectedKeyName, bValue);
    }
}

void UBTTPlayExternalMontage::StartMontage(UBehaviorTreeComponent& OwnerComp, uint8*, AAIController*, APawn*)
{
    ACharacterAIBase* Enemy = GetOwnerCharacter();
    if (!Enemy)
    {
        return;
    }
    UAnimMontage* Montage = SelectMontage(true);
    // Permission is asked again because a wait for the previous animation may have passed since
    // ExecuteTaskAI called CanStartMontage.
    if (!Montage || !Enemy->CanPlayExternalMontage())
    {
        RequestFinish();
        return;
    }
    // Tracking must stop before the new montage plays, or the end of the one it replaces would
    // reach OnPreviousMontageEnded and request a finish.
    StopTrackingPreviousMontage();
    Enemy->OnExecuteCommand.Broadcast(NewObject<UCommandPlayExternalMontage>(this));

    PlayAndRecordMontage(Montage, StartSection, false,
                         FOnCharacterMontageEnded::CreateUObject(this, &UBTTPlayExternalMontage::OnMontageEnded));
    WriteLooping(OwnerComp, true);
}

void UBTTPlayExternalMontage::OnMontageEnded(UAnimMontage* Montage, bool bInterrupted)
{
    if (!bMontagePlaying || !Montage || Montage != PlayingMontage.Get())
    {
        return;
    }
    const ACharacterAIBase* Enemy = GetOwnerCharacter();
    // An interrupted end is ignored while the same montage is still playing, as after a restart; a
    // natural end, or an interruption that leaves it stopped, finishes the task.
    if (!bInterrupted || !Enemy || !Enemy->IsPlayingAnimMontage(Montage))
    {
        RequestFinish();
    }
}

void UBTTPlayExternalMontage::OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                               AAIController* OwnerController, APawn* ControlledPawn,
                                               EBTNodeResult::Type TaskResult)
{
    // TaskResult is not consulted, so the key returns to false after a failure as well as a
    // success.
    WriteLooping(OwnerComp, false);
    Super::OnTaskFinishedAI(OwnerComp, NodeMemory, OwnerController, ControlledPawn, TaskResult);
}

EBTNodeResult::Type UBTTDespawn::ExecuteTaskAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                               AAIController* OwnerController, APawn* ControlledPawn)
{
    if (ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn))
    {
        Enemy->SetActivePerception(false, false);
    }
    return Super::ExecuteTaskAI(OwnerComp, NodeMemory, OwnerController, ControlledPawn);
}

void UBTTDespawn::OnTaskFinishedAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,
                                   AAIController* OwnerController, APawn* ControlledPawn,
                                   EBTNodeResult::Type TaskResult)
{
    // The parent's clean-up runs before the character is moved back and perceives again, and this
    // happens whatever the result was.
    Super::OnTaskFinishedAI(OwnerComp, NodeMemory, OwnerController, ControlledPawn, TaskResult);
    if (ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn))
    {
        Enemy->ResetTransformToDefault();
        Enemy->SetActivePerception(true, true);
        if (bResetAttackingTarget)
        {
            Enemy->SetAttackingTarget(nullptr);
        }
    }
}
