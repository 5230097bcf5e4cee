#include "Nodes/SMGraphProperty_Base_Runtime.h"

#include "SMReflectionHelpers.h"

IMPLEMENT_STRUCT(FEdGraphPinType, "/Script/Engine")
{
    Struct.Property(TEXT("PinCategory"), &FEdGraphPinType::PinCategory);
    Struct.Property(TEXT("PinSubCategory"), &FEdGraphPinType::PinSubCategory);
    Struct.Property(TEXT("PinSubCategoryObject"), &FEdGraphPinType::PinSubCategoryObject);
    Struct.Property(TEXT("bIsReference"), &FEdGraphPinType::bIsReference);
    Struct.Property(TEXT("bIsConst"), &FEdGraphPinType::bIsConst);
}

IMPLEMENT_STRUCT(FMemberReference, "/Script/Engine")
{
    Struct.Property(TEXT("MemberParent"), &FMemberReference::MemberParent);
    Struct.Property(TEXT("MemberName"), &FMemberReference::MemberName);
    Struct.Property(TEXT("MemberGuid"), &FMemberReference::MemberGuid);
    Struct.Property(TEXT("bSelfContext"), &FMemberReference::bSelfContext);
}

IMPLEMENT_STRUCT(FSMGraphProperty_Base_Runtime, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("Guid"), &FSMGraphProperty_Base_Runtime::Guid);
    Struct.Property(TEXT("OwnerGuid"), &FSMGraphProperty_Base_Runtime::OwnerGuid);
    Struct.Property(TEXT("bIsDefaultValueOnly"), &FSMGraphProperty_Base_Runtime::bIsDefaultValueOnly);
}

IMPLEMENT_STRUCT(FSMGraphProperty_Runtime, "/Script/StateMachineRuntime") {}

IMPLEMENT_STRUCT(FSMGraphProperty_Base, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("VariableName"), &FSMGraphProperty_Base::VariableName);
    Struct.Property(TEXT("VariableType"), &FSMGraphProperty_Base::VariableType);
    Struct.Property(TEXT("MemberReference"), &FSMGraphProperty_Base::MemberReference);
    Struct.Property(TEXT("bIsInArray"), &FSMGraphProperty_Base::bIsInArray);
    Struct.Property(TEXT("bReadOnly"), &FSMGraphProperty_Base::bReadOnly);
    Struct.Property(TEXT("bHidden"), &FSMGraphProperty_Base::bHidden);
    Struct.Property(TEXT("GuidUnmodified"), &FSMGraphProperty_Base::GuidUnmodified);
    Struct.Property(TEXT("TemplateGuid"), &FSMGraphProperty_Base::TemplateGuid);
    Struct.Property(TEXT("GuidIndex"), &FSMGraphProperty_Base::GuidIndex);
}

IMPLEMENT_STRUCT(FSMGraphProperty, "/Script/StateMachineRuntime") {}

IMPLEMENT_STRUCT(FSMGraphPropertyTemplateOwner, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("VariableGraphProperties"), &FSMGraphPropertyTemplateOwner::VariableGraphProperties);
}

bool FSMGraphProperty_Base::IsVariableReadOnly() const
{
    if (bReadOnly)
    {
        return true;
    }
    const UClass* Owner = Cast<UClass>(MemberReference.MemberParent);
    const FProperty* Variable =
        Owner && !VariableName.IsNone() ? Owner->FindPropertyByName(VariableName) : nullptr;
    return Variable && Variable->HasAnyPropertyFlags(CPF_BlueprintReadOnly);
}
