// FSMNode_Base: every node of a compiled state-machine graph (states, conduits, state machines and
// transitions).
//
// Rules a caller must know:
// - Node structures live inside their instance object (one property per node, the root machine
//   embedded in USMInstance) and never move, so nodes link each other with raw pointers.
// - Inside a compiled class nodes refer to each other by Guid only; graph construction resolves
//   the links and computes PathGuid, the identity every lookup, record and transaction uses.
// - A node and its node instance point at each other: NodeInstance here, OwningNode there. Node
//   instances are objects owned by the instance (their outer); nodes never destroy them.
// - Copying a node keeps its reflected fields and its links to objects (owning instance, node
//   instance, stack instances, class) and copies its graph links empty (Nodes/SMGraphLinks.h).
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Math/Vector2D.h"
#include "Misc/Guid.h"
#include "Nodes/SMExposedFunctionHandler.h"
#include "Nodes/SMGraphLinks.h"
#include "Nodes/SMGraphProperty_Base_Runtime.h"
#include "Nodes/SMInfo_Base.h"
#include "Templates/SubclassOf.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

class UClass;
class UObject;
class USMInstance;
class USMNodeInstance;
struct FSMState_Base;
struct FSMState;
struct FSMConduit;
struct FSMStateMachine;
struct FSMTransition;

// What a node is. Each kind's constructor sets it; a copy keeps it (nodes are copied as their own
// type).
enum class ESMNodeKind : uint8
{
    Node,
    StateBase, // a state-like node of no further kind
    State,
    Conduit,
    StateMachine,
    Transition,
};

struct STATEMACHINERUNTIME_API FSMNode_Base
{
    DECLARE_STRUCT(FSMNode_Base)

    FSMNode_Base() = default;
    virtual ~FSMNode_Base() = default;

    // ---- Kind -------------------------------------------------------------------------------
    // The node as one of the kinds, or null. The kind is a field each kind's constructor sets, so
    // these are a compare, not a call (the templates only defer the cast to where the kind's type
    // is complete; call them as Node->AsStateMachine()).
    ESMNodeKind GetNodeKind() const { return NodeKind; }
    bool IsStateBase() const
    {
        return NodeKind >= ESMNodeKind::StateBase && NodeKind <= ESMNodeKind::StateMachine;
    }
    template <class T = FSMState_Base> T* AsStateBase()
    {
        return IsStateBase() ? static_cast<T*>(this) : nullptr;
    }
    template <class T = FSMState> T* AsState() { return As<T>(ESMNodeKind::State); }
    template <class T = FSMConduit> T* AsConduit() { return As<T>(ESMNodeKind::Conduit); }
    template <class T = FSMStateMachine> T* AsStateMachine() { return As<T>(ESMNodeKind::StateMachine); }
    template <class T = FSMTransition> T* AsTransition() { return As<T>(ESMNodeKind::Transition); }
    template <class T = FSMState_Base> const T* AsStateBase() const
    {
        return IsStateBase() ? static_cast<const T*>(this) : nullptr;
    }
    template <class T = FSMState> const T* AsState() const { return As<const T>(ESMNodeKind::State); }
    template <class T = FSMConduit> const T* AsConduit() const { return As<const T>(ESMNodeKind::Conduit); }
    template <class T = FSMStateMachine> const T* AsStateMachine() const
    {
        return As<const T>(ESMNodeKind::StateMachine);
    }
    template <class T = FSMTransition> const T* AsTransition() const
    {
        return As<const T>(ESMNodeKind::Transition);
    }

    // ---- Initialisation for an instance ----------------------------------------------------
    // Records the owning instance (only a USMInstance; anything else clears the link) and makes
    // the node instance when one is due. Kinds add their own set-up.
    virtual void Initialize(UObject* Instance);
    // Links the node's handler set (the record of its kind under its Guid in the owning
    // instance's NodeExposedFunctions) and marks the node prepared for running.
    virtual void InitializeFunctionHandlers();
    // The record of this node's kind among its exposed functions (the first of its array), or
    // null.
    virtual FSMNode_FunctionHandlers* SelectFunctionHandlers(FSMExposedNodeFunctions& Functions) const;

    // ---- Node instances ---------------------------------------------------------------------
    // The class a node of this kind uses when none is set, and the base every class must derive
    // from.
    virtual UClass* GetDefaultNodeInstanceClass() const;
    // NodeInstanceClass when it is compatible with the kind, else the default class (stored).
    UClass* ResolveNodeInstanceClass();
    // Whether this node has node instances at all (a referenced root speaks through its
    // referencing node instead).
    virtual bool CanHaveNodeInstance() const { return true; }
    // Makes the node instance (and the stack instances) when due at initialisation: a node of the
    // default class without stack templates or input events waits for the first request unless
    // the runtime settings preload default nodes. Off the game thread, a class that is not thread
    // safe is queued with the primary instance and made later on the game thread.
    virtual USMNodeInstance* CreateNodeInstance();
    // The node instance, made now when the node has none, may have one and is prepared.
    virtual USMNodeInstance* GetOrCreateNodeInstance();
    // The node instance as it is (never makes one).
    virtual USMNodeInstance* GetNodeInstance() const { return NodeInstance; }
    // Every handler list of the node's handler set resolves its function by name: on the owning
    // instance's class (SM_Graph) or the node-instance class (SM_NodeInstance), supers included.
    void ResolveFunctionHandlers();

    // ---- Activation ---------------------------------------------------------------------------
    // The initialise step of one activation: skipped while the node is initialised; runs the
    // initialised handlers and marks the node initialised. Kinds add their node-instance steps.
    virtual void ExecuteInitializeNodes();
    // The shut-down step after an activation (also when not initialised): shut-down handlers,
    // initialised mark cleared. Kinds add their node-instance steps.
    virtual void ExecuteShutdownNodes();
    // The root machine of Instance started (stopped); only the owning instance's nodes act.
    virtual void OnStartedByInstance(USMInstance* Instance);
    virtual void OnStoppedByInstance(USMInstance* Instance);
    // Runs a handler list with the owning instance and the node instance as targets.
    void ExecuteHandlers(TArray<FSMExposedFunctionHandler>& Handlers, void* Params = nullptr);

    // ---- Node variables and graph properties ---------------------------------------------
    // Resets the main and stacked node instances that have bResetVariablesOnInitialize.
    void TryResetVariables();
    // Evaluates the graph properties of the main node instance (and, for a plain state, of each
    // stacked state instance) for an evaluation event, when the instance allows the event:
    // 0 always, 1 start, 2 update, 3 end, 4 root start, 5 root stop, 100 conduit initialise,
    // 101 conduit transition evaluation. True when any instance evaluated.
    virtual bool TryExecuteGraphProperties(uint32 Event);
    // Whether the node has a node instance to reset or evaluate graph properties for: without one
    // (main or stacked) TryResetVariables and TryExecuteGraphProperties do nothing.
    bool HasAnyNodeInstance() const { return NodeInstance || !StackNodeInstances.IsEmpty(); }
    // Evaluates the graph properties registered for one node instance's template guid.
    void ExecuteGraphProperties(USMNodeInstance* ForInstance, const FGuid* ForTemplateGuid);
    // Fires ConstructionScript on the main and stacked node instances whose class has game
    // construction scripts.
    virtual void RunConstructionScripts();

    // ---- Queries ----------------------------------------------------------------------------
    USMInstance* GetOwningInstance() const { return OwningInstance; }
    FSMStateMachine* GetOwnerNode() const { return OwnerNode; }
    const FGuid& GetGuid() const { return Guid; }
    const FGuid& GetOwnerGuid() const { return OwnerGuid; }
    const FGuid& GetNodeGuid() const { return Guid; }
    const FGuid& GetPathGuid() const { return PathGuid; }
    const FString& GetNodeName() const { return NodeName; }
    bool IsActive() const { return bIsActive; }
    void SetActive(bool bValue) { bIsActive = bValue; }
    bool HaveHandlersBeenInitialized() const { return bHandlersInitialized; }
    bool IsNodeInitialized() const { return bIsNodeInitialized; }
    FSMNode_FunctionHandlers* GetFunctionHandlers() const { return FunctionHandlers; }

    // The server's time in state, or -1 when none is known.
    float GetServerTimeInState() const { return ServerTimeInState; }
    void SetServerTimeInState(float InTime) { ServerTimeInState = InTime; }

    // Refreshes the read-only values graph functions read (bIsInEndState, bHasUpdated).
    virtual void RefreshReadStates() {}
    // The same, only for a node prepared for running.
    void RefreshReadStatesIfBound()
    {
        if (bHandlersInitialized)
        {
            RefreshReadStates();
        }
    }

    // Path guids are computed for the whole primary instance by graph construction.
    void SetPathGuid(const FGuid& InPathGuid)
    {
        PathGuid = InPathGuid;
        NotificationRecordFilled.bValue = false;
    }

    // ---- Reflected fields (declaration order is the reflected order) -----------------------
    float TimeInState = 0.0f;
    bool bIsInEndState = false;
    bool bHasUpdated = false;
    int32 DuplicateId = 0;
    FVector2D NodePosition = FVector2D(0.0, 0.0);
    bool bHasInputEvents = false;
    FGuid Guid;
    FGuid OwnerGuid;
    FGuid PathGuid;
    FString NodeName;
    FName TemplateName;
    TArray<FName> StackTemplateNames;
    TArray<USMNodeInstance*> StackNodeInstances;
    TArray<TSubclassOf<USMNodeInstance>> NodeStackClasses;
    USMInstance* OwningInstance = nullptr;
    USMNodeInstance* NodeInstance = nullptr;
    TMap<FGuid, FSMGraphPropertyTemplateOwner> TemplateVariableGraphProperties;
    TSubclassOf<USMNodeInstance> NodeInstanceClass;

    // ---- Run-time members --------------------------------------------------------------------
    // The machine that contains this node; for the root of a referenced instance, the reference
    // node that references it.
    TSMGraphPtr<FSMStateMachine> OwnerNode;
    // The handler set (a record of the owning instance's NodeExposedFunctions), or null.
    TSMGraphPtr<FSMNode_FunctionHandlers> FunctionHandlers;
    // The graph properties bound to this node for the current initialisation.
    TSMGraphArray<FSMGraphProperty_Base_Runtime*> GraphProperties;
    float ServerTimeInState = -1.0f;
    // Prepared for running: handlers linked at the completion of initialisation.
    bool bHandlersInitialized = false;
    // The initialise step ran since the last shutdown.
    bool bIsNodeInitialized = false;
    bool bIsActive = false;

protected:
    template <class T> T* As(ESMNodeKind Kind) { return NodeKind == Kind ? static_cast<T*>(this) : nullptr; }
    template <class T> T* As(ESMNodeKind Kind) const
    {
        return NodeKind == Kind ? static_cast<T*>(this) : nullptr;
    }

    ESMNodeKind NodeKind = ESMNodeKind::Node;
    // The kind's notification record holds this node's name and guids (filled at its first use
    // after the node's initialisation or path guid).
    FSMNodeRecordFilled NotificationRecordFilled;

    // Fills the kind's record on its first use, else refreshes only the fields that change.
    template <class TRecord, class TNode> const TRecord& UseNotificationRecord(TRecord& Record, TNode* Node)
    {
        if (!NotificationRecordFilled.bValue)
        {
            Record.Assign(Node);
            NotificationRecordFilled.bValue = true;
        }
        else
        {
            Record.RefreshChanging(*Node);
        }
        return Record;
    }

    // The wall-clock time the node stamps a start or an end with (the owning instance's stamp
    // time of the update).
    FDateTime GetStampTime() const;

    // Gathers the graph-property members of a node instance made for this node into
    // GraphProperties, each linked to the owning instance's graph property of its OwnerGuid.
    void LinkGraphProperties(USMNodeInstance& Instance);
    // Makes one node instance of Class under the owning instance from Template (may be null).
    USMNodeInstance* MakeNodeInstanceObject(UClass* Class, UObject* Template);
};
