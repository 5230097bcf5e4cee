#include "Nodes/SMGraphProperty_Base_Runtime.h"

#include "SMReflectionHelpers.h"

IMPLEMENT_STRUCT(FEdGraphPinType, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, PinCategory);
    REFLECT_PROPERTY(Struct, PinSubCategory);
    REFLECT_PROPERTY(Struct, PinSubCategoryObject);
    REFLECT_PROPERTY(Struct, bIsReference);
    REFLECT_PROPERTY(Struct, bIsConst);
}

IMPLEMENT_STRUCT(FMemberReference, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, MemberParent);
    REFLECT_PROPERTY(Struct, MemberName);
    REFLECT_PROPERTY(Struct, MemberGuid);
    REFLECT_PROPERTY(Struct, bSelfContext);
}

IMPLEMENT_STRUCT(FSMGraphProperty_Base_Runtime, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, Guid);
    REFLECT_PROPERTY(Struct, OwnerGuid);
    REFLECT_PROPERTY(Struct, bIsDefaultValueOnly);
}

IMPLEMENT_STRUCT(FSMGraphProperty_Runtime, "/Script/StateMachineRuntime") {}

IMPLEMENT_STRUCT(FSMGraphProperty_Base, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, VariableName);
    REFLECT_PROPERTY(Struct, VariableType);
    REFLECT_PROPERTY(Struct, MemberReference);
    REFLECT_PROPERTY(Struct, bIsInArray);
    REFLECT_PROPERTY(Struct, bReadOnly);
    REFLECT_PROPERTY(Struct, bHidden);
    REFLECT_PROPERTY(Struct, GuidUnmodified);
    REFLECT_PROPERTY(Struct, TemplateGuid);
    REFLECT_PROPERTY(Struct, GuidIndex);
}

IMPLEMENT_STRUCT(FSMGraphProperty, "/Script/StateMachineRuntime") {}

IMPLEMENT_STRUCT(FSMGraphPropertyTemplateOwner, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, VariableGraphProperties);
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
