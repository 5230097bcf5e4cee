/*
 * Gates a branch on the controlled pawn being an ACharacterAIBase; a null pawn or one of another
 * class fails the check.
 */
#include "Feature/EnemyBehavior/Decorator/BTDAIGroupCanAttackEnemy.h"

#include "Feature/Enemy/CharacterAIBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTDAIGroupCanAttackEnemy, "/Script/Production") {}

bool UBTDAIGroupCanAttackEnemy::OnPerformConditionCheckAI(UBehaviorTreeComponent&, uint8*, AAIController*,
                                                          APawn* ControlledPawn) const
{
    return Cast<ACharacterAIBase>(ControlledPawn) != nullptr;
}
