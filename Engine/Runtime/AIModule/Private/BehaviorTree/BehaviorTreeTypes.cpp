/*
 * Registers the behaviour tree enums and the key selector for reflection, turns enum values into
 * text and binds a selector to a key of a blackboard asset. The filter methods collect the
 * accepted key types first; ResolveSelectedKey then looks the name up, checks the key against
 * those filters and stores its ID and class. A filter added after a resolve does not touch the
 * stored result until the selector is resolved again.
 */
#include "BehaviorTree/BehaviorTreeTypes.h"

#include "BehaviorTree/Blackboard/BlackboardKeyType.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Bool.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Class.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Enum.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Float.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Int.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Name.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Object.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Rotator.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_String.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Vector.h"
#include "BehaviorTree/BlackboardData.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EBTNodeResultType, "/Script/AIModule")
{
    Enum.Value(EBTNodeResult::Succeeded, "Succeeded");
    Enum.Value(EBTNodeResult::Failed, "Failed");
    Enum.Value(EBTNodeResult::Aborted, "Aborted");
    Enum.Value(EBTNodeResult::InProgress, "InProgress");
}

IMPLEMENT_ENUM(EBTFlowAbortModeType, "/Script/AIModule")
{
    Enum.Value(EBTFlowAbortMode::None, "None");
    Enum.Value(EBTFlowAbortMode::LowerPriority, "LowerPriority");
    Enum.Value(EBTFlowAbortMode::Self, "Self");
    Enum.Value(EBTFlowAbortMode::Both, "Both");
}

// Registers only the name here; the key ID and type are derived from it by ResolveSelectedKey, and
// the filters are set up in code.
IMPLEMENT_STRUCT(FBlackboardKeySelector, "/Script/AIModule")
{
    REFLECT_PROPERTY(Struct, SelectedKeyName);
}

FString UBehaviorTreeTypes::DescribeNodeResult(EBTNodeResult::Type NodeResult)
{
    switch (NodeResult)
    {
    case EBTNodeResult::Succeeded:
        return TEXT("Succeeded");
    case EBTNodeResult::Failed:
        return TEXT("Failed");
    case EBTNodeResult::Aborted:
        return TEXT("Aborted");
    case EBTNodeResult::InProgress:
        return TEXT("InProgress");
    }
    // Reached only for a value outside the four named results, which gives an empty string.
    return FString();
}

FString UBehaviorTreeTypes::DescribeFlowAbortMode(EBTFlowAbortMode::Type FlowAbortMode)
{
    switch (FlowAbortMode)
    {
    case EBTFlowAbortMode::None:
        return TEXT("None");
    case EBTFlowAbortMode::LowerPriority:
        // Display text with a space, unlike the reflected name "LowerPriority", so it cannot stand
        // in for that name.
        return TEXT("Lower Priority");
    case EBTFlowAbortMode::Self:
        return TEXT("Self");
    case EBTFlowAbortMode::Both:
        return TEXT("Both");
    }
    return FString();
}

bool FBlackboardKeySelector::ResolveSelectedKey(const UBlackboardData& BlackboardAsset)
{
    // Drop the previous binding first, so that each failing return below leaves the selector
    // unresolved instead of pointing at an old key.
    SelectedKeyID = InvalidKey;
    SelectedKeyType = nullptr;
    const int32 KeyID = BlackboardAsset.GetKeyID(SelectedKeyName);
    const UBlackboardKeyType* KeyType = BlackboardAsset.GetKeyType(KeyID);
    if (!KeyType)
    {
        return false;
    }
    // With no filters the loop does not run and every key type is accepted.
    bool bAllowed = AllowedTypes.IsEmpty();
    for (UClass* Allowed : AllowedTypes)
    {
        if (!Allowed || !KeyType->IsA(Allowed))
        {
            continue;
        }
        const auto* ObjectKey = Cast<UBlackboardKeyType_Object>(KeyType);
        // The base class filter applies to object keys only. With a filter of AActor, a key whose
        // BaseClass is APawn passes, while one whose BaseClass is UObject fails and the loop tries
        // the next allowed type.
        bAllowed = !ObjectKey || !ObjectFilterBase ||
                   (ObjectKey->BaseClass && ObjectKey->BaseClass->IsChildOf(ObjectFilterBase));
        if (bAllowed)
        {
            break;
        }
    }
    if (!bAllowed)
    {
        return false;
    }
    SelectedKeyID = KeyID;
    SelectedKeyType = KeyType->GetClass();
    return true;
}

// Keeps a single base class for all object keys: a second call replaces the first one's class,
// while AddUnique keeps the type listed once. A null class accepts any object key.
void FBlackboardKeySelector::AddObjectFilter(UClass* AllowedClass)
{
    AllowedTypes.AddUnique(UBlackboardKeyType_Object::StaticClass());
    ObjectFilterBase = AllowedClass;
}
// Filters add up, so a key needs to match just one of the listed types.
void FBlackboardKeySelector::AddClassFilter()
{
    AllowedTypes.AddUnique(UBlackboardKeyType_Class::StaticClass());
}
void FBlackboardKeySelector::AddVectorFilter()
{
    AllowedTypes.AddUnique(UBlackboardKeyType_Vector::StaticClass());
}
void FBlackboardKeySelector::AddRotatorFilter()
{
    AllowedTypes.AddUnique(UBlackboardKeyType_Rotator::StaticClass());
}
void FBlackboardKeySelector::AddBoolFilter()
{
    AllowedTypes.AddUnique(UBlackboardKeyType_Bool::StaticClass());
}
void FBlackboardKeySelector::AddIntFilter()
{
    AllowedTypes.AddUnique(UBlackboardKeyType_Int::StaticClass());
}
void FBlackboardKeySelector::AddFloatFilter()
{
    AllowedTypes.AddUnique(UBlackboardKeyType_Float::StaticClass());
}
void FBlackboardKeySelector::AddEnumFilter()
{
    AllowedTypes.AddUnique(UBlackboardKeyType_Enum::StaticClass());
}
void FBlackboardKeySelector::AddNameFilter()
{
    AllowedTypes.AddUnique(UBlackboardKeyType_Name::StaticClass());
}
void FBlackboardKeySelector::AddStringFilter()
{
    AllowedTypes.AddUnique(UBlackboardKeyType_String::StaticClass());
}
