// UPlayerIgniteSkillComponent: the player's ignite skills: the stacks that releasing an ignite
// skill spends. Stacks are kept inside [0, maximum]; every change is announced through the
// stacks variable's update event.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/Character/IntegerVariable.h"

class UPlayerIgniteSkillComponent : public UActorComponent
{
    DECLARE_CLASS(UPlayerIgniteSkillComponent, UActorComponent)
public:
    UPlayerIgniteSkillComponent();
    explicit UPlayerIgniteSkillComponent(const FObjectInitializer& ObjectInitializer);

    IntegerVariable StacksCount;

    // Adds Count stacks (a count below 1 adds nothing), clamped to the maximum.
    void AddStacks(int32 Count);
};
