/*
 * Helpers that find things through reflection and call node functions. Node structs are recognised
 * by their struct type and turned from raw property memory into typed pointers. Graph properties
 * are found in two steps, first the fields of a class, which a cache can keep, then their values
 * in one container. State machine properties are looked up along the parent classes.
 * ExecuteHandlerList stands apart: it calls the functions of a handler list on the object each one
 * names.
 */
#include "SMUtils.h"

#include "Blueprint/SMBlueprintGeneratedClass.h"
#include "Instance/SMGraphPropertyCache.h"
#include "Instance/SMInstance.h"
#include "Instance/SMNodeInstance.h"
#include "Misc/SecureHash.h"
#include "Nodes/SMConduit.h"
#include "Nodes/SMState.h"
#include "Nodes/SMStateMachine.h"
#include "Nodes/SMTransition.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

FGuid FSMUtils::StringToGuidHash(const FString& Text)
{
    // The guid depends on the text alone, so equal text gives an equal guid in every run.
    return FMD5::HashStringToGuid(Text);
}

UObject* FSMUtils::FindTemplate(const UClass* Class, FName Name)
{
    if (Name.IsNone())
    {
        return nullptr;
    }
    // Goes from the class up through its parents, so a template of a derived class hides one of
    // the same name further up.
    for (const UClass* Current = Class; Current; Current = Current->GetSuperClass())
    {
        const UObject* Defaults = Current->GetDefaultObjectIfExists();
        // A class whose default object does not exist yet is passed over; the search does not
        // create it.
        if (!Defaults)
        {
            continue;
        }
        if (UObject* Found = StaticFindObjectFast(UObject::StaticClass(), Defaults, Name))
        {
            return Found;
        }
    }
    return nullptr;
}

// A null property gives false, as CastField passes null through.
bool FSMUtils::IsNodeProperty(const FProperty* Property)
{
    const FStructProperty* StructProperty = CastField<FStructProperty>(Property);
    return StructProperty && StructProperty->Struct &&
           StructProperty->Struct->IsChildOf(FSMNode_Base::StaticStruct());
}

// The memory is untyped, so it has to be cast to the struct it really holds before it becomes a
// base pointer. The tests therefore run from specific to general: with FSMState_Base first,
// conduits and state machines would match there too. Null means no container or not a node
// property.
FSMNode_Base* FSMUtils::NodeFromProperty(const FProperty* Property, void* Container)
{
    if (!Container || !IsNodeProperty(Property))
    {
        return nullptr;
    }
    const UScriptStruct* Struct = static_cast<const FStructProperty*>(Property)->Struct;
    void* Value = Property->ContainerPtrToValuePtr<void>(Container);
    if (Struct->IsChildOf(FSMTransition::StaticStruct()))
    {
        return static_cast<FSMTransition*>(Value);
    }
    if (Struct->IsChildOf(FSMStateMachine::StaticStruct()))
    {
        return static_cast<FSMStateMachine*>(Value);
    }
    if (Struct->IsChildOf(FSMConduit::StaticStruct()))
    {
        return static_cast<FSMConduit*>(Value);
    }
    if (Struct->IsChildOf(FSMState::StaticStruct()))
    {
        return static_cast<FSMState*>(Value);
    }
    if (Struct->IsChildOf(FSMState_Base::StaticStruct()))
    {
        return static_cast<FSMState_Base*>(Value);
    }
    return static_cast<FSMNode_Base*>(Value);
}

// Runs the handlers in list order. One that cannot run is skipped and the rest still go ahead.
void FSMUtils::ExecuteHandlerList(USMInstance* Instance, USMNodeInstance* NodeInstance,
                                  TArray<FSMExposedFunctionHandler>& Handlers, void* Params)
{
    for (FSMExposedFunctionHandler& Handler : Handlers)
    {
        if (!Handler.Function || Handler.ExecutionType == ESMExposedFunctionExecutionType::SM_None)
        {
            continue;
        }
        UObject* Target = Handler.ExecutionType == ESMExposedFunctionExecutionType::SM_NodeInstance
                              ? static_cast<UObject*>(NodeInstance)
                              : static_cast<UObject*>(Instance);
        const UClass* Owner = Handler.Function->GetOwnerClass();
        // ProcessEvent needs a live object of the class that owns the function; on another class
        // the function would read members that are not there.
        if (!IsValid(Target) || Target->IsUnreachable() || (Owner && !Target->IsA(Owner)))
        {
            continue;
        }
        // A handler with parameters called without a block gets zeroed parameters.
        alignas(16) uint8 ZeroParams[64] = {};
        // A block given by the caller is shared by all handlers, so later ones see what earlier
        // ones wrote. Without one, a function taking 24 bytes gets the zeroed buffer, one taking
        // 80 bytes exceeds its 64 and is skipped, and one without parameters gets null.
        void* Block = Params;
        if (!Block && Handler.Function->GetParmsSize() > 0)
        {
            if (Handler.Function->GetParmsSize() > static_cast<int32>(sizeof(ZeroParams)))
            {
                continue;
            }
            Block = ZeroParams;
        }
        Target->ProcessEvent(Handler.Function, Block);
    }
}

namespace
{
bool IsGraphPropertyStruct(const FProperty* Property)
{
    const FStructProperty* Struct = CastField<FStructProperty>(Property);
    return Struct && Struct->Struct &&
           Struct->Struct->IsChildOf(FSMGraphProperty_Base_Runtime::StaticStruct());
}
} // namespace

bool FSMUtils::FindGraphPropertyFields(const UClass* Class, TSet<FProperty*>& OutFields,
                                       FSMGraphPropertyCache* Cache)
{
    OutFields.Empty();
    if (!Class)
    {
        return false;
    }
    // A hit is final even if the set is empty, so a class without graph properties is not scanned
    // again.
    if (Cache && Cache->FindClassFields(Class, OutFields))
    {
        return OutFields.Num() > 0;
    }
    for (TFieldIterator<FProperty> It(Class); It; ++It)
    {
        FProperty* Property = *It;
        const FArrayProperty* Array = CastField<FArrayProperty>(Property);
        // Arrays count by their element type, so a field may stand for several graph properties.
        if (IsGraphPropertyStruct(Property) || (Array && IsGraphPropertyStruct(Array->Inner)))
        {
            OutFields.Add(Property);
        }
    }
    if (Cache)
    {
        Cache->StoreClassFields(Class, OutFields);
    }
    return OutFields.Num() > 0;
}

// Adds to OutProperties without emptying it. One single field and an array of three add four
// pointers. They point into the container, so they go stale when it is destroyed or an array in it
// is resized.
void FSMUtils::CollectGraphProperties(const UClass* Class, void* Container,
                                      TArray<FSMGraphProperty_Base_Runtime*>& OutProperties,
                                      FSMGraphPropertyCache* Cache)
{
    TSet<FProperty*> Fields;
    if (!Container || !FindGraphPropertyFields(Class, Fields, Cache))
    {
        return;
    }
    // Walks the class again rather than the set, so the results follow the order of the fields.
    for (TFieldIterator<FProperty> It(Class); It; ++It)
    {
        FProperty* Property = *It;
        if (!Fields.Contains(Property))
        {
            continue;
        }
        void* Value = Property->ContainerPtrToValuePtr<void>(Container);
        if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
        {
            for (int32 Index = 0; Index < Array->Num(Value); ++Index)
            {
                OutProperties.Add(
                    static_cast<FSMGraphProperty_Base_Runtime*>(Array->GetElementPtr(Value, Index)));
            }
        }
        else
        {
            OutProperties.Add(static_cast<FSMGraphProperty_Base_Runtime*>(Value));
        }
    }
}

// Stops at the first class that yields a state machine property. If Class has none and its parent
// P has one, P's property is returned and InOutRootGuid becomes P's; a find on Class itself leaves
// the guid as passed in. With bit 1 of Flags set, inherited fields already count in the first
// round, so the guid stays unchanged for them too.
bool FSMUtils::FindStateMachineProperties(const UClass* Class, TSet<FStructProperty*>& OutProperties,
                                          FGuid& InOutRootGuid, int32 Flags)
{
    OutProperties.Empty();
    const EFieldIteratorFlags::SuperClassFlags Super =
        (Flags & 1) ? EFieldIteratorFlags::IncludeSuper : EFieldIteratorFlags::ExcludeSuper;
    for (const UClass* Searched = Class; Searched;)
    {
        for (TFieldIterator<FProperty> It(Searched, Super); It; ++It)
        {
            FStructProperty* Struct = CastField<FStructProperty>(*It);
            if (Struct && Struct->Struct && Struct->Struct->IsChildOf(FSMStateMachine::StaticStruct()))
            {
                OutProperties.Add(Struct);
            }
        }
        if (OutProperties.Num() > 0)
        {
            return true;
        }
        const USMBlueprintGeneratedClass* Parent =
            Cast<USMBlueprintGeneratedClass>(Searched->GetSuperClass());
        // The climb ends at the first parent that is not a state machine blueprint class. The guid
        // then keeps the value of the last parent searched.
        if (!Parent)
        {
            return false;
        }
        InOutRootGuid = Parent->GetRootGuid();
        Searched = Parent;
    }
    return false;
}
