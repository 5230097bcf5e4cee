/*
 * Lets a branch run when the controlled enemy supplies a behavior subtree for SubtreeTag, and
 * shows that tag in the node's description.
 */
#include "Feature/EnemyBehavior/Decorator/BTDHasSubtreeFromDataAsset.h"

#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTDHasSubtreeFromDataAsset, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SubtreeTag, CPF_Edit);
}

UBTDHasSubtreeFromDataAsset::UBTDHasSubtreeFromDataAsset()
{
    bNotifyBecomeRelevant = true;
    bNotifyCeaseRelevant = true;
    bNotifyProcessed = true;
}

bool UBTDHasSubtreeFromDataAsset::OnPerformConditionCheckAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                            APawn* ControlledPawn) const
{
    const auto* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    // The order matters: a pawn that is no enemy, or an unset tag, fails before the subtree lookup
    // is made.
    return Enemy && SubtreeTag.IsValid() && Enemy->GetCommonBehaviorSubtree(SubtreeTag) != nullptr;
}

FString UBTDHasSubtreeFromDataAsset::GetStaticDescription() const
{
    return GetBaseStaticDescription() +
           FString::Printf(TEXT("Has Subtree From DA: %s"),
                           SubtreeTag.IsValid() ? *SubtreeTag.ToString() : TEXT("None"));
}
