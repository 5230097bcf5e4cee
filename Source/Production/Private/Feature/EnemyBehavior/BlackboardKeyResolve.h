// Binds a node's key selectors to its tree's blackboard once the tree is known: a selector that
// names a key and is not bound yet is resolved; the others are left as they are.
#pragma once

#include "BehaviorTree/BTNode.h"
#include "BehaviorTree/BehaviorTreeTypes.h"
#include "BehaviorTree/BlackboardData.h"

#include <initializer_list>

namespace EnemyBehavior
{
inline void ResolveNamedKeys(const UBTNode& Node, std::initializer_list<FBlackboardKeySelector*> Keys)
{
    const UBlackboardData* Blackboard = Node.GetBlackboardAsset();
    if (!Blackboard)
    {
        return;
    }
    for (FBlackboardKeySelector* Key : Keys)
    {
        if (!Key->IsSet() && !Key->SelectedKeyName.IsNone())
        {
            Key->ResolveSelectedKey(*Blackboard);
        }
    }
}
} // namespace EnemyBehavior
