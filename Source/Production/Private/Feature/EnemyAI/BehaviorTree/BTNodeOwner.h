// The AI controller and pawn that the game's behaviour-tree node bases hand to their nodes.
#pragma once

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "GameFramework/Pawn.h"

namespace BTNodeOwner
{
inline AAIController* Controller(const UBehaviorTreeComponent& OwnerComp)
{
    return Cast<AAIController>(OwnerComp.GetOwner());
}

inline APawn* Pawn(const AAIController* Controller)
{
    return Controller ? Controller->GetPawn() : nullptr;
}
} // namespace BTNodeOwner
