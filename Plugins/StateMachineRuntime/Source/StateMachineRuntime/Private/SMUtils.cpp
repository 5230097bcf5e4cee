#include "SMUtils.h"

#include "Instance/SMInstance.h"
#include "Instance/SMNodeInstance.h"
#include "Misc/SecureHash.h"
#include "Nodes/SMConduit.h"
#include "Nodes/SMState.h"
#include "Nodes/SMStateMachine.h"
#include "Nodes/SMTransition.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"

FGuid FSMUtils::StringToGuidHash(const FString& Text)
{
    return FMD5::HashStringToGuid(Text);
}

UObject* FSMUtils::FindTemplate(const UClass* Class, FName Name)
{
    if (Name.IsNone())
    {
        return nullptr;
    }
    for (const UClass* Current = Class; Current; Current = Current->GetSuperClass())
    {
        const UObject* Defaults = Current->GetDefaultObjectIfExists();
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

bool FSMUtils::IsNodeProperty(const FProperty* Property)
{
    const FStructProperty* StructProperty = CastField<FStructProperty>(Property);
    return StructProperty && StructProperty->Struct &&
           StructProperty->Struct->IsChildOf(FSMNode_Base::StaticStruct());
}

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
        if (!IsValid(Target) || Target->IsUnreachable() || (Owner && !Target->IsA(Owner)))
        {
            continue;
        }
        // A handler with parameters called without a block gets zeroed parameters.
        alignas(16) uint8 ZeroParams[64] = {};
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
