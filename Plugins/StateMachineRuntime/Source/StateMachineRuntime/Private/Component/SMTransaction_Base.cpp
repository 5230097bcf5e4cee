#include "Component/SMTransaction_Base.h"

#include "SMReflectionHelpers.h"

IMPLEMENT_STRUCT(FSMTransaction_Base, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("TransactionType"), &FSMTransaction_Base::TransactionType);
    Struct.Property(TEXT("bOriginatedFromServer"), &FSMTransaction_Base::bOriginatedFromServer);
}

IMPLEMENT_STRUCT(FSMInitializeTransaction, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("Context"), &FSMInitializeTransaction::Context);
}

IMPLEMENT_STRUCT(FSMTransitionTransaction, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("BaseGuid"), &FSMTransitionTransaction::BaseGuid);
    Struct.Property(TEXT("AdditionalGuids"), &FSMTransitionTransaction::AdditionalGuids);
    Struct.Property(TEXT("Timestamp"), &FSMTransitionTransaction::Timestamp);
    Struct.Property(TEXT("ActiveTime"), &FSMTransitionTransaction::ActiveTime);
}

IMPLEMENT_STRUCT(FSMActivateStateTransaction, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("BaseGuid"), &FSMActivateStateTransaction::BaseGuid);
    Struct.Property(TEXT("TimeInState"), &FSMActivateStateTransaction::TimeInState);
    Struct.Property(TEXT("bIsActive"), &FSMActivateStateTransaction::bIsActive);
    Struct.Property(TEXT("bSetAllParents"), &FSMActivateStateTransaction::bSetAllParents);
}

IMPLEMENT_STRUCT(FSMFullSyncStateTransaction, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("BaseGuid"), &FSMFullSyncStateTransaction::BaseGuid);
    Struct.Property(TEXT("TimeInState"), &FSMFullSyncStateTransaction::TimeInState);
}

IMPLEMENT_STRUCT(FSMFullSyncTransaction, "/Script/StateMachineRuntime")
{
    Struct.Property(TEXT("ActiveStates"), &FSMFullSyncTransaction::ActiveStates);
    Struct.Property(TEXT("bHasStarted"), &FSMFullSyncTransaction::bHasStarted);
    Struct.Property(TEXT("bFromUserLoad"), &FSMFullSyncTransaction::bFromUserLoad);
    Struct.Property(TEXT("bForceFullRefresh"), &FSMFullSyncTransaction::bForceFullRefresh);
}
