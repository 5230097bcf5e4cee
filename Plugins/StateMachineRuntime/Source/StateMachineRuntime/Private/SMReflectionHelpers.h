// What the reflection blocks of this module's sources include.
//
// The dynamic delegate signatures of SMDelegates.h are made in every source that registers
// reflected types, so their parameter classes are complete here. Members whose classes this
// module only forward-declares (engine classes it stores but never calls into) are registered as
// object references of a named base class, with the member's own offset and name, so that they
// serialize and are cleared by collection like any other object reference.
#pragma once

#include "Component/SMStateMachineComponent.h"
#include "Components/InputComponent.h"
#include "Instance/SMInstance.h"
#include "Instance/SMStateInstance_Base.h"
#include "Instance/SMTransitionInstance.h"
#include "UObject/Reflection.h"

namespace SMReflection
{
template <class TOwner, class M, class B>
FProperty* AddObjectReferenceAs(TPropertyBuilder<TOwner>& Builder, const TCHAR* Name, M B::*Member,
                                UClass* PropertyClass, EPropertyFlags Flags = CPF_None)
{
    static_assert(std::is_pointer_v<M>, "an object reference member");
    M TOwner::*DerivedMember = Member;
    FProperty* Property = new FObjectProperty(EPropertyKind::Object, FName(Name),
                                              UE::CoreUObject::Private::MemberOffset(DerivedMember), Flags,
                                              GetPropertyTypeOps<UObject*>(), PropertyClass);
    Builder.GetStruct()->AddProperty(Property);
    return Property;
}
} // namespace SMReflection
