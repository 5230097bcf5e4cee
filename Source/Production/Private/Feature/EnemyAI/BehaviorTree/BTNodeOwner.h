// The AI controller and pawn that the game's behaviour-tree node bases hand to their nodes.
#pragma once

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "GameFramework/Pawn.h"

namespace BTNodeOwner
{
// The component's owner as an AI controller.
inline AAIController* Controller(const UBehaviorTreeComponent& OwnerComp)
{
    return Cast<AAIController>(OwnerComp.GetOwner());
}

// The AI controller the component registered with (its AI owner).
inline AAIController* AIOwner(const UBehaviorTreeComponent& OwnerComp)
{
    return OwnerComp.GetAIOwner();
}

inline APawn* Pawn(const AAIController* Controller)
{
    return Controller ? Controller->GetPawn() : nullptr;
}
} // namespace BTNodeOwner
