#include "Feature/EnemyAI/BehaviorTree/CommonBehaviorData.h"

#include "BehaviorTree/BehaviorTree.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCommonBehaviorData, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Subtrees, CPF_Edit);
}

UBehaviorTree* UCommonBehaviorData::GetBehaviorSubtree(const FGameplayTag& Tag, EAIWeaponType LeftHanded,
                                                       EAIWeaponType RightHanded) const
{
    (void)LeftHanded;
    (void)RightHanded;
    UBehaviorTree* const* Found = Subtrees.Find(Tag);
    return Found ? *Found : nullptr;
}
