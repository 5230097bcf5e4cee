#include "Feature/Skill/PlayerIgniteSkillComponent.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerIgniteSkillComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, StacksCount, CPF_BlueprintVisible);
}

UPlayerIgniteSkillComponent::UPlayerIgniteSkillComponent()
{
    // One stack until the player's configuration says otherwise.
    StacksCount.MaxValue = 1;
}

UPlayerIgniteSkillComponent::UPlayerIgniteSkillComponent(const FObjectInitializer& ObjectInitializer)
    : UPlayerIgniteSkillComponent()
{
    (void)ObjectInitializer;
}

void UPlayerIgniteSkillComponent::AddStacks(int32 Count)
{
    StacksCount.AddValue(Count);
}
