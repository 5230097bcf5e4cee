// UBTTaskNodeBase: the base of the game's behaviour-tree tasks.
#pragma once

#include "BehaviorTree/BTTaskNode.h"
#include "CoreMinimal.h"

class UBTTaskNodeBase : public UBTTaskNode
{
    DECLARE_CLASS(UBTTaskNodeBase, UBTTaskNode)
};
