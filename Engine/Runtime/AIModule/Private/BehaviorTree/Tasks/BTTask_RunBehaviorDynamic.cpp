/*
 * Chooses a subtree that can be replaced at run time for each running tree. The choice lives in a
 * node instance, which starts from the default asset, while the template node looks up that
 * instance through the component.
 */
#include "BehaviorTree/Tasks/BTTask_RunBehaviorDynamic.h"

#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UBTTask_RunBehaviorDynamic, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, InjectionTag);
    REFLECT_PROPERTY(Class, DefaultBehaviorAsset);
}

UBTTask_RunBehaviorDynamic::UBTTask_RunBehaviorDynamic()
{
    // InjectedAsset is per-tree state, so it needs an instance rather than the shared template.
    bCreateNodeInstance = true;
}

void UBTTask_RunBehaviorDynamic::OnInstanceCreated(UBehaviorTreeComponent&)
{
    InjectedAsset = DefaultBehaviorAsset;
}

bool UBTTask_RunBehaviorDynamic::SetBehaviorAsset(UBehaviorTree* NewBehaviorAsset)
{
    if (InjectedAsset == NewBehaviorAsset)
    {
        return false;
    }
    InjectedAsset = NewBehaviorAsset;
    return true;
}

UBehaviorTree* UBTTask_RunBehaviorDynamic::GetSubtreeAsset(const UBehaviorTreeComponent& OwnerComp) const
{
    if (IsInstanced())
    {
        return InjectedAsset;
    }
    const auto* Instance = Cast<UBTTask_RunBehaviorDynamic>(OwnerComp.FindNodeInstance(this));
    // Called on the template. Before an instance exists, the default asset is used.
    return Instance ? Instance->InjectedAsset : DefaultBehaviorAsset;
}
