/*
 * Registers the transaction structs and their fields with the reflection system under the
 * StateMachineRuntime script package, so that each listed field can be found by name at run time.
 */
#include "Component/SMTransaction_Base.h"

#include "SMReflectionHelpers.h"

IMPLEMENT_STRUCT(FSMTransaction_Base, "/Script/StateMachineRuntime")
{
    // The macro takes the member's own identifier, so a field renamed in its struct has to be
    // renamed here as well, and a new field stays unlisted until it gets a line.
    REFLECT_PROPERTY(Struct, TransactionType);
    REFLECT_PROPERTY(Struct, bOriginatedFromServer);
}

IMPLEMENT_STRUCT(FSMInitializeTransaction, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, Context);
}

IMPLEMENT_STRUCT(FSMTransitionTransaction, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, BaseGuid);
    REFLECT_PROPERTY(Struct, AdditionalGuids);
    REFLECT_PROPERTY(Struct, Timestamp);
    REFLECT_PROPERTY(Struct, ActiveTime);
}

IMPLEMENT_STRUCT(FSMActivateStateTransaction, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, BaseGuid);
    REFLECT_PROPERTY(Struct, TimeInState);
    REFLECT_PROPERTY(Struct, bIsActive);
    REFLECT_PROPERTY(Struct, bSetAllParents);
}

IMPLEMENT_STRUCT(FSMFullSyncStateTransaction, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, BaseGuid);
    REFLECT_PROPERTY(Struct, TimeInState);
}

IMPLEMENT_STRUCT(FSMFullSyncTransaction, "/Script/StateMachineRuntime")
{
    REFLECT_PROPERTY(Struct, ActiveStates);
    REFLECT_PROPERTY(Struct, bHasStarted);
    REFLECT_PROPERTY(Struct, bFromUserLoad);
    REFLECT_PROPERTY(Struct, bForceFullRefresh);
}
