/*
 * Runs a subtree chosen per enemy instead of one fixed in the node: the controlled
 * ACharacterAIBase is asked for the subtree that belongs to SubtreeTag. The lookup happens when
 * the node instance is created and again on each execution, before the base class starts the
 * asset.
 */
#include "Feature/EnemyBehavior/Task/BTTRunBehaviorFromDataAsset.h"

#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Controller/ControllerAIBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTRunBehaviorFromDataAsset, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SubtreeTag, CPF_Edit);
}

UBTTRunBehaviorFromDataAsset::UBTTRunBehaviorFromDataAsset()
{
    NodeName = TEXT("Run Behavior From DA");
    // SetBehaviorAsset writes to the node, so a shared one would hand one enemy's subtree to
    // another.
    bCreateNodeInstance = true;
}

void UBTTRunBehaviorFromDataAsset::OnInstanceCreated(UBehaviorTreeComponent& OwnerComp)
{
    Super::OnInstanceCreated(OwnerComp);
    RefreshSubtree(OwnerComp);
}

EBTNodeResult::Type UBTTRunBehaviorFromDataAsset::ExecuteTask(UBehaviorTreeComponent& OwnerComp,
                                                              uint8* NodeMemory)
{
    RefreshSubtree(OwnerComp);
    return Super::ExecuteTask(OwnerComp, NodeMemory);
}

void UBTTRunBehaviorFromDataAsset::RefreshSubtree(const UBehaviorTreeComponent& OwnerComp)
{
    const auto* Controller = Cast<AControllerAIBase>(OwnerComp.GetOwner());
    const auto* Enemy = Controller ? Cast<ACharacterAIBase>(Controller->GetPawn()) : nullptr;
    // When no enemy pawn is found, the asset set earlier stays in place.
    if (Enemy)
    {
        SetBehaviorAsset(Enemy->GetCommonBehaviorSubtree(SubtreeTag));
    }
}

FString UBTTRunBehaviorFromDataAsset::GetStaticDescription() const
{
    return FString::Printf(TEXT("RunBehaviorFromDA: %s"), *SubtreeTag.ToString());
}
