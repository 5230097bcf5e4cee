// The network transactions of a state machine: every change a networked machine sends between
// server and clients is one of these records. Each constructor sets TransactionType.
//
// Rules a caller must know:
// - OriginalNetRole, bIsReplayed and bFromOwningClient are bookkeeping of the transaction queue
//   (not reflected, so they never travel).
// - A transition transaction's ActiveTime of -1 means that no active time was sent.
// - Start, stop and shutdown travel as a bare FSMTransaction_Base of that type.
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Misc/DateTime.h"
#include "Misc/Guid.h"
#include "SMRuntimeTypes.h"
#include "UObject/ObjectMacros.h"

class UObject;

struct STATEMACHINERUNTIME_API FSMTransaction_Base
{
    DECLARE_STRUCT(FSMTransaction_Base)

    FSMTransaction_Base() = default;
    explicit FSMTransaction_Base(ESMTransactionType InType) : TransactionType(InType) {}
    virtual ~FSMTransaction_Base() = default;

    // The owner's network role when the transaction was queued.
    uint8 OriginalNetRole = 0;
    ESMTransactionType TransactionType = ESMTransactionType::SM_Unknown;
    bool bOriginatedFromServer = false;
    bool bIsReplayed = false;
    bool bFromOwningClient = false;
};

struct STATEMACHINERUNTIME_API FSMInitializeTransaction : public FSMTransaction_Base
{
    DECLARE_STRUCT(FSMInitializeTransaction, FSMTransaction_Base)

    FSMInitializeTransaction() : FSMTransaction_Base(ESMTransactionType::SM_Initialize) {}
    explicit FSMInitializeTransaction(UObject* InContext) : FSMInitializeTransaction()
    {
        Context = InContext;
    }

    UObject* Context = nullptr;
};

struct STATEMACHINERUNTIME_API FSMTransitionTransaction : public FSMTransaction_Base
{
    DECLARE_STRUCT(FSMTransitionTransaction, FSMTransaction_Base)

    FSMTransitionTransaction() : FSMTransaction_Base(ESMTransactionType::SM_Transition) {}

    // PathGuid of the transition taken.
    FGuid BaseGuid;
    // Empty, or the path guids of the state actually left and of the state actually entered.
    TArray<FGuid> AdditionalGuids;
    FDateTime Timestamp;
    // How long the left state had been active; -1 when none is sent.
    float ActiveTime = -1.0f;
    // The taking side keeps its own server time in state instead of ActiveTime.
    bool bSuppressServerTimeInState = false;
};

struct STATEMACHINERUNTIME_API FSMActivateStateTransaction : public FSMTransaction_Base
{
    DECLARE_STRUCT(FSMActivateStateTransaction, FSMTransaction_Base)

    FSMActivateStateTransaction() : FSMTransaction_Base(ESMTransactionType::SM_State) {}

    FGuid BaseGuid;
    float TimeInState = 0.0f;
    bool bIsActive = false;
    bool bSetAllParents = false;
};

struct STATEMACHINERUNTIME_API FSMFullSyncStateTransaction : public FSMTransaction_Base
{
    DECLARE_STRUCT(FSMFullSyncStateTransaction, FSMTransaction_Base)

    FSMFullSyncStateTransaction() : FSMTransaction_Base(ESMTransactionType::SM_FullSync) {}

    FGuid BaseGuid;
    float TimeInState = 0.0f;
};

struct STATEMACHINERUNTIME_API FSMFullSyncTransaction : public FSMTransaction_Base
{
    DECLARE_STRUCT(FSMFullSyncTransaction, FSMTransaction_Base)

    FSMFullSyncTransaction() : FSMTransaction_Base(ESMTransactionType::SM_FullSync) {}

    TArray<FSMFullSyncStateTransaction> ActiveStates;
    bool bHasStarted = false;
    bool bFromUserLoad = false;
    bool bForceFullRefresh = false;
};
