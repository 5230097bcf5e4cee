/*
 * Passes or blocks a branch depending on whether a blackboard key is set. EvaluateOnBlackboard
 * does the test for both the regular condition check and the change notification. The notification
 * asks the tree component for a new execution only when the result disagrees with whether the
 * branch is running.
 */
#include "BehaviorTree/Decorators/BTDecorator_Blackboard.h"

#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(EBasicKeyOperationType, "/Script/AIModule")
{
    Enum.Value(EBasicKeyOperation::Set, "Set");
    Enum.Value(EBasicKeyOperation::NotSet, "NotSet");
}

IMPLEMENT_CLASS(UBTDecorator_Blackboard, "/Script/AIModule")
{
    REFLECT_PROPERTY(Class, BasicOperation);
}

bool UBTDecorator_Blackboard::EvaluateOnBlackboard(const UBlackboardComponent& Blackboard) const
{
    const FBlackboard::FKey Key = BlackboardKey.GetSelectedKeyID();
    bool bSet = false;
    const UBlackboardData* Asset = Blackboard.GetBlackboardAsset();
    const UClass* KeyClass = Asset ? Blackboard.GetKeyType(Key) : nullptr;
    // The blackboard gives only the key's class, so its default object is used to ask for the
    // value kind.
    const auto* KeyType = KeyClass ? Cast<UBlackboardKeyType>(KeyClass->GetDefaultObject()) : nullptr;
    // An unknown key is treated as Bool, which reads false: Set then fails and NotSet passes.
    switch (KeyType ? KeyType->GetValueKind() : EBlackboardValueKind::Bool)
    {
    case EBlackboardValueKind::Object:
        bSet = Blackboard.GetValueAsObject(Key) != nullptr;
        break;
    case EBlackboardValueKind::Class:
        bSet = Blackboard.GetValueAsClass(Key) != nullptr;
        break;
    case EBlackboardValueKind::Vector:
        bSet = Blackboard.IsVectorValueSet(Key);
        break;
    case EBlackboardValueKind::Rotator:
        bSet = Blackboard.GetValueAsRotator(Key) != FAISystem::InvalidRotation;
        break;
    case EBlackboardValueKind::Bool:
        bSet = Blackboard.GetValueAsBool(Key);
        break;
    case EBlackboardValueKind::Int:
        // Zero counts as unset for numbers and enums, so a key deliberately set to 0 fails the Set
        // test.
        bSet = Blackboard.GetValueAsInt(Key) != 0;
        break;
    case EBlackboardValueKind::Float:
        bSet = Blackboard.GetValueAsFloat(Key) != 0.0f;
        break;
    case EBlackboardValueKind::Enum:
        bSet = Blackboard.GetValueAsEnum(Key) != 0;
        break;
    case EBlackboardValueKind::Name:
        bSet = !Blackboard.GetValueAsName(Key).IsNone();
        break;
    case EBlackboardValueKind::String:
        bSet = !Blackboard.GetValueAsString(Key).IsEmpty();
        break;
    }
    return BasicOperation == EBasicKeyOperation::Set ? bSet : !bSet;
}

bool UBTDecorator_Blackboard::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8*) const
{
    const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    // Without a blackboard the result is false, even for NotSet. Inversion is not applied to this
    // raw value.
    return Blackboard && EvaluateOnBlackboard(*Blackboard);
}

EBlackboardNotificationResult::Type
UBTDecorator_Blackboard::OnBlackboardKeyValueChange(const UBlackboardComponent& Blackboard,
                                                    FBlackboard::FKey ChangedKeyID)
{
    auto* OwnerComp = Cast<UBehaviorTreeComponent>(Blackboard.GetBrainComponent());
    if (!OwnerComp)
    {
        // With no behaviour tree component to drive, returning this makes the blackboard drop the
        // registration.
        return EBlackboardNotificationResult::RemoveObserver;
    }
    if (ChangedKeyID == BlackboardKey.GetSelectedKeyID())
    {
        // Comparing with IsInversed flips the result for an inverted decorator: true becomes false
        // and false becomes true.
        const bool bPass = EvaluateOnBlackboard(Blackboard) != IsInversed();
        const bool bExecuting = OwnerComp->IsExecutingBranch(this, GetChildIndex());
        // If the key is cleared while a Set branch runs, bPass is false and bExecuting true, so a
        // request is made. When both agree, nothing needs to change.
        if (bExecuting != bPass)
        {
            OwnerComp->RequestExecution(this);
        }
    }
    return EBlackboardNotificationResult::ContinueObserving;
}

FString UBTDecorator_Blackboard::GetStaticDescription() const
{
    // The temporary strings live until the end of this full expression, so the pointers passed to
    // Printf stay valid during the call.
    return FString::Printf(TEXT("%s: %s is %s"), *Super::GetStaticDescription(),
                           *BlackboardKey.SelectedKeyName.ToString(),
                           BasicOperation == EBasicKeyOperation::Set ? TEXT("Set") : TEXT("Not Set"));
}
