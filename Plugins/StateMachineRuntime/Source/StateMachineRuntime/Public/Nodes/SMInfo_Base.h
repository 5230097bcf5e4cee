// Info records: value copies that describe a node to callers and to the instance's events.
// Changing a record changes nothing in the machine; later changes of the node do not reach it.
//
// Rules a caller must know:
// - Guid is the node's PathGuid and OwnerGuid the owner machine's PathGuid (zero without an
//   owner); NodeGuid and OwnerNodeGuid are the compiled Guid and OwnerGuid.
// - NodeInstance is the node instance the node has when the record is made (none is made for
//   it); the root of a referenced instance answers its referencing node's instance.
// - Each record keeps a back link to its node (not reflected) for as long as the node lives.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Misc/DateTime.h"
#include "Misc/Guid.h"
#include "Templates/UniquePtr.h"
#include "UObject/ObjectMacros.h"

class USMNodeInstance;
struct FSMNode_Base;
struct FSMState_Base;
struct FSMTransition;

// Whether a node's notification record is filled. A copied node starts unfilled (the copied
// record would still name the source node).
struct FSMNodeRecordFilled
{
    bool bValue = false;
    FSMNodeRecordFilled() = default;
    FSMNodeRecordFilled(const FSMNodeRecordFilled&) {}
    FSMNodeRecordFilled& operator=(const FSMNodeRecordFilled&)
    {
        bValue = false;
        return *this;
    }
};

// Where a node keeps its notification record: made at the record's first use, so that a node
// whose changes nobody hears holds a pointer instead of a record. A copy holds none of its own
// yet (the copied node's record is refilled from it at its first use, see FSMNodeRecordFilled);
// assigning keeps the record made, to be refilled.
template <class TRecord> class TSMNodeRecordSlot
{
public:
    TSMNodeRecordSlot() = default;
    TSMNodeRecordSlot(const TSMNodeRecordSlot&) {}
    TSMNodeRecordSlot& operator=(const TSMNodeRecordSlot&) { return *this; }

    TRecord& GetOrMake()
    {
        if (!Record)
        {
            Record = MakeUnique<TRecord>();
        }
        return *Record;
    }

private:
    TUniquePtr<TRecord> Record;
};

struct STATEMACHINERUNTIME_API FSMInfo_Base
{
    DECLARE_STRUCT(FSMInfo_Base)

    FSMInfo_Base() = default;
    explicit FSMInfo_Base(const FSMNode_Base& Node);
    virtual ~FSMInfo_Base() = default;

    // The node's name.
    // "(NodeName)", or "(null)" for a record of no node (zero Guid).
    virtual FString ToString() const;
    // Refills the record from Node (or empties it for null) in its own storage.
    void AssignNode(const FSMNode_Base* Node);
    const FSMNode_Base* GetOwnerNode() const { return NodeOwner; }

    FString NodeName;
    FGuid Guid;
    FGuid OwnerGuid;
    FGuid NodeGuid;
    FGuid OwnerNodeGuid;
    USMNodeInstance* NodeInstance = nullptr;

protected:
    const FSMNode_Base* NodeOwner = nullptr;
};

struct STATEMACHINERUNTIME_API FSMTransitionInfo : public FSMInfo_Base
{
    DECLARE_STRUCT(FSMTransitionInfo, FSMInfo_Base)

    FSMTransitionInfo() = default;
    explicit FSMTransitionInfo(const FSMTransition& Transition);
    // Refills the record in its own storage (no allocation once warm).
    void Assign(const FSMTransition* Transition);
    // Refreshes only what changes while the record's node lives (its node instance, priority and
    // network time stamp), for a record Assign filled from Transition.
    void RefreshChanging(const FSMTransition& Transition);

    // "from <state> to <state> by transition <name> with priority <n>."
    FString ToString() const override;
    const FSMTransition* GetOwnerTransition() const;

    FGuid FromStateGuid;
    FGuid ToStateGuid;
    int32 Priority = 0;
    FDateTime LastNetworkTimestamp;
};

struct STATEMACHINERUNTIME_API FSMStateInfo : public FSMInfo_Base
{
    DECLARE_STRUCT(FSMStateInfo, FSMInfo_Base)

    FSMStateInfo() = default;
    explicit FSMStateInfo(const FSMState_Base& State);
    // Refills the record in its own storage (no allocation once warm); null empties it.
    void Assign(const FSMState_Base* State);
    // Refreshes only what changes while the record's node lives (node instances, the end-state
    // answer, the outgoing transitions' changing fields), for a record Assign filled from State.
    void RefreshChanging(const FSMState_Base& State);

    const FSMState_Base* GetOwnerState() const;

    TArray<FSMTransitionInfo> OutgoingTransitions;
    bool bIsEndState = false;
};
