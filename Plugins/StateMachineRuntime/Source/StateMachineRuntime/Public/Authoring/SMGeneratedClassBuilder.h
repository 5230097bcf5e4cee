// FSMGeneratedClassBuilder: authors a compiled state-machine class in code, the way the content
// compiler does: one node property per node, templates under the class default object, the root
// guid, and the handler records of the nodes' graph entry points. Tests and the host author
// their machines with it.
//
//   FSMGeneratedClassBuilder B(TEXT("BP_Door"));
//   const FSMNodeHandle Closed = B.AddState(TEXT("Closed"), B.Root(), LoggedClass);
//   const FSMNodeHandle Open = B.AddState(TEXT("Open"), B.Root());
//   B.Entry(Closed).Condition(B.AddTransition(Closed, Open, 1), [&](USMInstance&) { return bKeyUsed; });
//   USMInstance* Door = USMBlueprintUtils::CreateStateMachineInstance(B.Build(), Context, true);
//
// Rules a caller must know:
// - A node's Guid is StringToGuidHash(ClassName + "/" + owner path + "/" + NodeName + "#" +
//   ordinal), where the owner path is the owner machines' names from "Root" down and the ordinal
//   counts the nodes added (the root is 0); the same calls give the same guids on every run.
//   Transitions are named "<From>_to_<To>".
// - Node properties are named after the Guid a node got when added, so Edit may change a node's
//   fields, its Guid included, without renaming its property.
// - A transition belongs to the machine of its from-state. The builder accepts what content
//   could hold (a transition into another machine, a reference to the class itself) and leaves
//   the verdict to graph construction; it refuses (null and a log line) only handles it never
//   gave and owners that are not state machines.
// - A transition or conduit with a node class and neither Condition nor AlwaysTrue is decided by
//   its node instance (SM_NodeInstance); one without any stays false.
// - Build makes the class once; later calls answer the same class.
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "Instance/SMInstance.h"
#include "Instance/SMNodeInstance.h"
#include "Instance/SMStateInstance_Base.h"
#include "Instance/SMTransitionInstance.h"
#include "Misc/Guid.h"
#include "Templates/Function.h"
#include "Templates/UniquePtr.h"
#include "UObject/GeneratedClassBuilder.h"

class USMBlueprintGeneratedClass;

// A node of the class being built: its compiled Guid.
struct STATEMACHINERUNTIME_API FSMNodeHandle
{
    FGuid Guid;

    bool IsValid() const { return Guid.IsValid(); }
    friend bool operator==(const FSMNodeHandle& A, const FSMNodeHandle& B) { return A.Guid == B.Guid; }
};

// Where a graph body runs (a script function bound as an SM_Graph handler).
enum class ESMGraphHook : uint8
{
    Begin,        // state and state machine: BeginStateGraphEvaluator
    Update,       // state and state machine: UpdateStateGraphEvaluator, with the elapsed time
    End,          // state and state machine: EndStateGraphEvaluator
    Entered,      // transition: TransitionEnteredGraphEvaluator; conduit: ConduitEnteredGraphEvaluator
    Initialized,  // every node: NodeInitializedGraphEvaluators
    Shutdown,     // every node: NodeShutdownGraphEvaluators
    RootStart,    // every node: OnRootStateMachineStartedGraphEvaluator
    RootStop,     // every node: OnRootStateMachineStoppedGraphEvaluator
    PreEvaluate,  // transition: TransitionPreEvaluateGraphEvaluator
    PostEvaluate, // transition: TransitionPostEvaluateGraphEvaluator
};

class STATEMACHINERUNTIME_API FSMGeneratedClassBuilder
{
public:
    explicit FSMGeneratedClassBuilder(const TCHAR* ClassName, UClass* Parent = nullptr);
    ~FSMGeneratedClassBuilder();
    FSMGeneratedClassBuilder(const FSMGeneratedClassBuilder&) = delete;
    FSMGeneratedClassBuilder& operator=(const FSMGeneratedClassBuilder&) = delete;

    FSMNodeHandle Root() const { return RootHandle; }
    FSMNodeHandle AddState(const TCHAR* Name, FSMNodeHandle Owner, UClass* NodeClass = nullptr);
    FSMNodeHandle AddConduit(const TCHAR* Name, FSMNodeHandle Owner, UClass* NodeClass = nullptr);
    FSMNodeHandle AddStateMachine(const TCHAR* Name, FSMNodeHandle Owner, UClass* NodeClass = nullptr);
    FSMNodeHandle AddReference(const TCHAR* Name, FSMNodeHandle Owner, UClass* ReferencedClass);
    FSMNodeHandle AddTransition(FSMNodeHandle From, FSMNodeHandle To, int32 Priority = 0,
                                UClass* NodeClass = nullptr);

    // Marks a state as an entry state of its machine.
    FSMGeneratedClassBuilder& Entry(FSMNodeHandle State);
    // Edits the fields of a node (the root machine included) as TNode; a node of another kind is
    // left alone with a log line.
    template <class TNode>
    FSMGeneratedClassBuilder& Edit(FSMNodeHandle Handle, TFunction<void(TNode&)> EditNode)
    {
        if (TNode* Node = dynamic_cast<TNode*>(FindBuilderNode(Handle)))
        {
            EditNode(*Node);
        }
        else
        {
            ReportWrongKind(Handle);
        }
        return *this;
    }
    // Stacks a node instance of StackClass on the node (in call order).
    FSMGeneratedClassBuilder& AddStack(FSMNodeHandle Handle, UClass* StackClass);
    // Edits the node's template (made of its node class, or of the default class of its kind).
    FSMGeneratedClassBuilder& EditTemplate(FSMNodeHandle Handle,
                                           TFunction<void(USMNodeInstance&)> EditInstance);
    // Gives a reference node a template of its referenced class and edits it.
    FSMGeneratedClassBuilder& EditReferenceTemplate(FSMNodeHandle Handle,
                                                    TFunction<void(USMInstance&)> EditInstance);
    FSMGeneratedClassBuilder& OnGraph(FSMNodeHandle Handle, ESMGraphHook Hook,
                                      TFunction<void(USMInstance&, float)> Body);
    // The graph condition of a transition or conduit; the body's answer becomes the node's
    // bCanEnterTransition.
    FSMGeneratedClassBuilder& Condition(FSMNodeHandle TransitionOrConduit,
                                        TFunction<bool(USMInstance&)> Body);
    FSMGeneratedClassBuilder& AlwaysTrue(FSMNodeHandle TransitionOrConduit);
    FSMGeneratedClassBuilder& RootNodeClass(UClass* StateMachineInstanceClass);
    // Edits the class default object (instance settings).
    FSMGeneratedClassBuilder& EditDefaults(TFunction<void(USMInstance&)> EditInstance);
    // A new variable of the instance class with its default value.
    template <class T> FSMGeneratedClassBuilder& Variable(const TCHAR* Name, const T& Default)
    {
        const FString VariableName(Name);
        VariableAdders.Add([VariableName, Default](FGeneratedClassBuilder& Class)
                           { Class.AddProperty<T>(*VariableName, Default); });
        return *this;
    }

    USMBlueprintGeneratedClass* Build();

    // The node of an instance of a built class that a handle names (the root machine for Root).
    static FSMNode_Base* FindNode(USMInstance& Instance, FSMNodeHandle Handle);
    template <class TNode> static TNode* FindNode(USMInstance& Instance, FSMNodeHandle Handle)
    {
        return dynamic_cast<TNode*>(FindNode(Instance, Handle));
    }

private:
    struct FEntry;
    struct FHook;

    FSMNodeHandle AddNode(TUniquePtr<FSMNode_Base> Node, const TCHAR* Name, FSMNodeHandle Owner,
                          UClass* NodeClass);
    FEntry* FindEntry(FSMNodeHandle Handle) const;
    FSMNode_Base* FindBuilderNode(FSMNodeHandle Handle) const;
    FString OwnerPath(FSMNodeHandle Owner) const;
    void ReportWrongKind(FSMNodeHandle Handle) const;
    bool Validate() const;
    void PrepareEntry(FEntry& Entry);
    void AddNodeProperties(FGeneratedClassBuilder& Class);
    void AddGraphFunctions(FGeneratedClassBuilder& Class, TMap<FGuid, FSMExposedNodeFunctions>& Functions);
    void AddDefaultHandlers(const FEntry& Entry, FSMExposedNodeFunctions& Functions) const;
    // Moves the exposed functions into the defaults.
    void EditClassDefaults(USMInstance& Defaults, TMap<FGuid, FSMExposedNodeFunctions>& Functions);

    FString ClassName;
    UClass* Parent = nullptr;
    FSMNodeHandle RootHandle;
    TUniquePtr<FSMStateMachine> RootNode;
    TArray<TUniquePtr<FEntry>> Entries;
    // Where each node's entry is in Entries (the first one of a handle, as FindEntry answers).
    TMap<FGuid, int32> EntryIndices;
    TArray<TUniquePtr<FHook>> Hooks;
    TArray<TFunction<void(USMInstance&)>> DefaultEdits;
    TArray<TFunction<void(FGeneratedClassBuilder&)>> VariableAdders;
    UClass* RootNodeInstanceClass = nullptr;
    bool bMalformed = false;
    USMBlueprintGeneratedClass* Built = nullptr;
};
