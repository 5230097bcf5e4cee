/*
 * Builds a state-machine class in code from nodes, transitions, conditions and graph bodies that
 * callers record and address by handle. The Add and edit methods only collect; Build validates the
 * records, completes the node structs, adds a struct property for each node and functions for
 * conditions and graph bodies, and fills the class defaults with handler records and templates. A
 * node's guid ties the stages together: it is the handle, the property name and the key of the
 * handler records. Methods here that refuse a handle log it and set bMalformed, which makes Build
 * return null.
 */
#include "Authoring/SMGeneratedClassBuilder.h"

#include "Blueprint/SMBlueprintGeneratedClass.h"
#include "Instance/SMConduitInstance.h"
#include "Instance/SMStateInstance.h"
#include "Instance/SMStateMachineInstance.h"
#include "SMUtils.h"
#include "StateMachineRuntimeLog.h"

namespace
{
// Kept beside the node struct because StateMachine and Reference both use FSMStateMachine yet
// follow different rules: a StateMachine entry can own other nodes, while a Reference cannot and
// may have a template of the referenced class instead.
enum class ENodeKind : uint8
{
    State,
    Conduit,
    StateMachine,
    Reference,
    Transition,
};

// The text goes into generated function names as well as log messages, so changing a string here
// renames functions of the built classes.
const TCHAR* HookName(ESMGraphHook Hook)
{
    switch (Hook)
    {
    case ESMGraphHook::Begin:
        return TEXT("Begin");
    case ESMGraphHook::Update:
        return TEXT("Update");
    case ESMGraphHook::End:
        return TEXT("End");
    case ESMGraphHook::Entered:
        return TEXT("Entered");
    case ESMGraphHook::Initialized:
        return TEXT("Initialized");
    case ESMGraphHook::Shutdown:
        return TEXT("Shutdown");
    case ESMGraphHook::RootStart:
        return TEXT("RootStart");
    case ESMGraphHook::RootStop:
        return TEXT("RootStop");
    case ESMGraphHook::PreEvaluate:
        return TEXT("PreEvaluate");
    case ESMGraphHook::PostEvaluate:
        return TEXT("PostEvaluate");
    }
    return TEXT("Hook");
}

// Creates the single record on first use, so that default handlers, conditions and graph bodies of
// one node all end up in the same record. The reference points into the array and must not be kept
// across a change to it.
template <class TRecord> TRecord& FirstRecord(TArray<TRecord>& Records)
{
    if (Records.IsEmpty())
    {
        Records.AddDefaulted();
    }
    return Records[0];
}

// The handler record of a node kind inside its exposed functions.
FSMNode_FunctionHandlers& KindRecord(FSMExposedNodeFunctions& Functions, ENodeKind Kind)
{
    switch (Kind)
    {
    case ENodeKind::Conduit:
        return FirstRecord(Functions.FSMConduit_FunctionHandlers);
    case ENodeKind::Transition:
        return FirstRecord(Functions.FSMTransition_FunctionHandlers);
    // States, nested machines and references share the state record, as does the root.
    default:
        return FirstRecord(Functions.FSMState_FunctionHandlers);
    }
}

// The handler list a hook of a node kind runs from, or null when the kind has no such hook.
TArray<FSMExposedFunctionHandler>* HookList(FSMExposedNodeFunctions& Functions, ENodeKind Kind,
                                            ESMGraphHook Hook)
{
    // The record is created before the hook is examined, so even a null result leaves an empty
    // record behind for the node.
    FSMNode_FunctionHandlers& Record = KindRecord(Functions, Kind);
    // These four lists are reached through the common base record, so every kind has them and no
    // cast is needed.
    switch (Hook)
    {
    case ESMGraphHook::Initialized:
        return &Record.NodeInitializedGraphEvaluators;
    case ESMGraphHook::Shutdown:
        return &Record.NodeShutdownGraphEvaluators;
    case ESMGraphHook::RootStart:
        return &Record.OnRootStateMachineStartedGraphEvaluator;
    case ESMGraphHook::RootStop:
        return &Record.OnRootStateMachineStoppedGraphEvaluator;
    default:
        break;
    }
    const bool bStateLike =
        Kind == ENodeKind::State || Kind == ENodeKind::StateMachine || Kind == ENodeKind::Reference;
    if (bStateLike)
    {
        // This cast and those below hold because KindRecord picked the record by the same kind; a
        // new kind must be added in both places.
        FSMState_FunctionHandlers& State = static_cast<FSMState_FunctionHandlers&>(Record);
        switch (Hook)
        {
        case ESMGraphHook::Begin:
            return &State.BeginStateGraphEvaluator;
        case ESMGraphHook::Update:
            return &State.UpdateStateGraphEvaluator;
        case ESMGraphHook::End:
            return &State.EndStateGraphEvaluator;
        default:
            return nullptr;
        }
    }
    if (Kind == ENodeKind::Conduit)
    {
        return Hook == ESMGraphHook::Entered
                   ? &static_cast<FSMConduit_FunctionHandlers&>(Record).ConduitEnteredGraphEvaluator
                   : nullptr;
    }
    // Transitions are the one kind left here, the others having returned above.
    FSMTransition_FunctionHandlers& Transition = static_cast<FSMTransition_FunctionHandlers&>(Record);
    switch (Hook)
    {
    case ESMGraphHook::Entered:
        return &Transition.TransitionEnteredGraphEvaluator;
    case ESMGraphHook::PreEvaluate:
        return &Transition.TransitionPreEvaluateGraphEvaluator;
    case ESMGraphHook::PostEvaluate:
        return &Transition.TransitionPostEvaluateGraphEvaluator;
    default:
        return nullptr;
    }
}

void AddHandler(TArray<FSMExposedFunctionHandler>& List, FName Function, ESMExposedFunctionExecutionType Type)
{
    List.Add(FSMExposedFunctionHandler(Function, Type));
}

void AddHandler(TArray<FSMExposedFunctionHandler>& List, const TCHAR* Function,
                ESMExposedFunctionExecutionType Type)
{
    AddHandler(List, FName(Function), Type);
}
} // namespace

// A recorded node, with what its struct cannot hold until the class is made: edits to run on
// templates, the condition body and the choices that PrepareEntry turns into node settings. The
// root machine has no entry and is kept in RootNode.
struct FSMGeneratedClassBuilder::FEntry
{
    ENodeKind Kind = ENodeKind::State;
    TUniquePtr<FSMNode_Base> Node;
    FSMNodeHandle Handle;
    FSMNodeHandle Owner;
    // Position among the entries, counted from 1. It is part of the guid text and of template
    // names, which keeps two nodes of the same name apart.
    int32 Ordinal = 0;
    UClass* NodeClass = nullptr;
    // Set for references alone; the reference template is created from this class.
    UClass* ReferencedClass = nullptr;
    TArray<UClass*> StackClasses;
    TArray<TFunction<void(USMNodeInstance&)>> TemplateEdits;
    TArray<TFunction<void(USMInstance&)>> ReferenceTemplateEdits;
    TFunction<bool(USMInstance&)> ConditionBody;
    bool bHasCondition = false;
    bool bAlwaysTrue = false;
    // Null until AddNodeProperties runs. Condition functions capture it to reach the node inside
    // the instance that calls them.
    FProperty* Property = nullptr;
};

// A graph body waiting to become a class function. It is stored apart from the entries because the
// root, which has no entry, can have graph bodies too.
struct FSMGeneratedClassBuilder::FHook
{
    FSMNodeHandle Handle;
    ESMGraphHook Hook = ESMGraphHook::Begin;
    TFunction<void(USMInstance&, float)> Body;
};

FSMGeneratedClassBuilder::FSMGeneratedClassBuilder(const TCHAR* InClassName, UClass* InParent)
    : ClassName(InClassName), Parent(InParent ? InParent : USMInstance::StaticClass()),
      RootNode(MakeUnique<FSMStateMachine>())
{
    // A wrong parent is reported and replaced instead of marking the graph malformed, so Build can
    // still succeed. The replacement matters because the generated functions and default edits all
    // work on a USMInstance.
    if (!Parent->IsChildOf(USMInstance::StaticClass()))
    {
        UE_LOG(LogStateMachineRuntime, Error,
               TEXT("%s: a state-machine class derives from USMInstance, not %s."), *ClassName,
               *Parent->GetName());
        Parent = USMInstance::StaticClass();
    }
    // The root uses ordinal 0 while added nodes start at 1. For a class Foo the text is
    // Foo/Root#0, and a first state Idle in the root gets Foo/Root/Idle#1.
    RootHandle.Guid = FSMUtils::StringToGuidHash(ClassName + TEXT("/Root#0"));
    RootNode->Guid = RootHandle.Guid;
    RootNode->NodeName = TEXT("Root");
}

// Defined here because FEntry and FHook are complete only in this source, and deleting them
// through their unique pointers needs the full types.
FSMGeneratedClassBuilder::~FSMGeneratedClassBuilder() = default;

// Gives null for an unknown handle and also for the root. The pointer stays valid while more nodes
// are added, since each entry is a separate allocation and only the pointers to them move.
FSMGeneratedClassBuilder::FEntry* FSMGeneratedClassBuilder::FindEntry(FSMNodeHandle Handle) const
{
    const int32* Index = EntryIndices.Find(Handle.Guid);
    return Index ? Entries[*Index].Get() : nullptr;
}

// Unlike FindEntry this also resolves the root. It returns the builder's own node, whereas
// FindNode returns the node inside an instance.
FSMNode_Base* FSMGeneratedClassBuilder::FindBuilderNode(FSMNodeHandle Handle) const
{
    if (Handle == RootHandle)
    {
        return RootNode.Get();
    }
    FEntry* Entry = FindEntry(Handle);
    return Entry ? Entry->Node.Get() : nullptr;
}

void FSMGeneratedClassBuilder::ReportWrongKind(FSMNodeHandle Handle) const
{
    UE_LOG(LogStateMachineRuntime, Error, TEXT("%s: node %s is not of the kind that was edited."), *ClassName,
           *Handle.Guid.ToString());
}

FString FSMGeneratedClassBuilder::OwnerPath(FSMNodeHandle Owner) const
{
    if (Owner == RootHandle)
    {
        // The owner of most nodes: no walk.
        return TEXT("Root");
    }
    // Names are inserted at the front while walking outwards, so the path reads from the outside
    // in: a node in B, itself in A, gets Root/A/B.
    TArray<FString> Names;
    // The count limits the walk to every entry plus the root, so it ends whatever the owner links
    // hold. An unknown owner also ends it, leaving a shorter path; Validate rejects such a node
    // later.
    for (FSMNodeHandle Current = Owner; Current.IsValid() && Names.Num() <= Entries.Num();)
    {
        if (Current == RootHandle)
        {
            Names.Insert(TEXT("Root"), 0);
            break;
        }
        const FEntry* Entry = FindEntry(Current);
        if (!Entry)
        {
            break;
        }
        Names.Insert(Entry->Node->NodeName, 0);
        Current = Entry->Owner;
    }
    return FString::Join(Names, "/");
}

// Shared by all the Add methods. The owner is accepted unchecked, and the entry keeps the default
// kind State until the calling method sets the real one.
FSMNodeHandle FSMGeneratedClassBuilder::AddNode(TUniquePtr<FSMNode_Base> Node, const TCHAR* Name,
                                                FSMNodeHandle Owner, UClass* NodeClass)
{
    const int32 Ordinal = Entries.Num() + 1;
    Node->NodeName = Name;
    Node->OwnerGuid = Owner.Guid;
    // The guid depends on the class name, owner path, node name and ordinal, so repeating the same
    // calls in the same order gives the same guids. Inserting a node before others raises their
    // ordinals and thereby changes their guids and property names.
    FString GuidText = ClassName;
    GuidText += TEXT("/");
    GuidText += OwnerPath(Owner);
    GuidText += TEXT("/");
    GuidText += Name;
    GuidText += TEXT("#");
    GuidText += FString::FromInt(Ordinal);
    Node->Guid = FSMUtils::StringToGuidHash(GuidText);
    TUniquePtr<FEntry> Entry = MakeUnique<FEntry>();
    Entry->Handle.Guid = Node->Guid;
    Entry->Owner = Owner;
    Entry->Ordinal = Ordinal;
    Entry->NodeClass = NodeClass;
    Entry->Node = std::move(Node);
    // Copied out now because Entry is moved into the array before the return.
    const FSMNodeHandle Handle = Entry->Handle;
    if (!EntryIndices.Contains(Handle.Guid))
    {
        EntryIndices.Add(Handle.Guid, Entries.Num());
    }
    Entries.Add(std::move(Entry));
    return Handle;
}

// NodeClass may be null. The state then gets no default handlers, and a template only if
// EditTemplate is called for it.
FSMNodeHandle FSMGeneratedClassBuilder::AddState(const TCHAR* Name, FSMNodeHandle Owner, UClass* NodeClass)
{
    const FSMNodeHandle Handle = AddNode(MakeUnique<FSMState>(), Name, Owner, NodeClass);
    FindEntry(Handle)->Kind = ENodeKind::State;
    return Handle;
}

FSMNodeHandle FSMGeneratedClassBuilder::AddConduit(const TCHAR* Name, FSMNodeHandle Owner, UClass* NodeClass)
{
    const FSMNodeHandle Handle = AddNode(MakeUnique<FSMConduit>(), Name, Owner, NodeClass);
    FindEntry(Handle)->Kind = ENodeKind::Conduit;
    return Handle;
}

// The returned handle can be passed as the owner of further nodes, which puts them inside this
// machine.
FSMNodeHandle FSMGeneratedClassBuilder::AddStateMachine(const TCHAR* Name, FSMNodeHandle Owner,
                                                        UClass* NodeClass)
{
    const FSMNodeHandle Handle = AddNode(MakeUnique<FSMStateMachine>(), Name, Owner, NodeClass);
    FindEntry(Handle)->Kind = ENodeKind::StateMachine;
    return Handle;
}

FSMNodeHandle FSMGeneratedClassBuilder::AddReference(const TCHAR* Name, FSMNodeHandle Owner,
                                                     UClass* ReferencedClass)
{
    // The referenced class is stored twice: on the node for use in the built class, and on the
    // entry for creating the reference template. Passing no node class below means a reference
    // gets neither default handlers nor a node template.
    TUniquePtr<FSMStateMachine> Machine = MakeUnique<FSMStateMachine>();
    Machine->ReferencedStateMachineClass = ReferencedClass;
    const FSMNodeHandle Handle = AddNode(std::move(Machine), Name, Owner, nullptr);
    FEntry* Entry = FindEntry(Handle);
    Entry->Kind = ENodeKind::Reference;
    Entry->ReferencedClass = ReferencedClass;
    return Handle;
}

FSMNodeHandle FSMGeneratedClassBuilder::AddTransition(FSMNodeHandle From, FSMNodeHandle To, int32 Priority,
                                                      UClass* NodeClass)
{
    // Both ends need entries, so the root cannot be an end. On failure the caller gets a default
    // handle, and the malformed flag stops Build even if that handle is ignored.
    const FEntry* FromEntry = FindEntry(From);
    const FEntry* ToEntry = FindEntry(To);
    if (!FromEntry || !ToEntry)
    {
        bMalformed = true;
        UE_LOG(LogStateMachineRuntime, Error, TEXT("%s: a transition needs two states of this class."),
               *ClassName);
        return FSMNodeHandle();
    }
    TUniquePtr<FSMTransition> Transition = MakeUnique<FSMTransition>();
    Transition->Priority = Priority;
    Transition->FromGuid = From.Guid;
    Transition->ToGuid = To.Guid;
    // States Idle and Run give the name Idle_to_Run. The transition is placed in the machine that
    // owns its From node.
    const FString Name = FromEntry->Node->NodeName + TEXT("_to_") + ToEntry->Node->NodeName;
    const FSMNodeHandle Handle = AddNode(std::move(Transition), *Name, FromEntry->Owner, NodeClass);
    FindEntry(Handle)->Kind = ENodeKind::Transition;
    return Handle;
}

FSMGeneratedClassBuilder& FSMGeneratedClassBuilder::Entry(FSMNodeHandle State)
{
    // Sets the flag on this node and clears it on no other, so marking a second node leaves the
    // first marked as well.
    return Edit<FSMState_Base>(State, [](FSMState_Base& Node) { Node.bIsRootNode = true; });
}

FSMGeneratedClassBuilder& FSMGeneratedClassBuilder::AddStack(FSMNodeHandle Handle, UClass* StackClass)
{
    FEntry* Found = FindEntry(Handle);
    if (!Found || !StackClass || !StackClass->IsChildOf(USMNodeInstance::StaticClass()))
    {
        bMalformed = true;
        UE_LOG(LogStateMachineRuntime, Error,
               TEXT("%s: a stack needs a node of this class and a node-instance class."), *ClassName);
        return *this;
    }
    // Call order is kept and becomes the index in the stack template names. Adding the same class
    // twice gives two separate stack templates.
    Found->StackClasses.Add(StackClass);
    return *this;
}

FSMGeneratedClassBuilder&
FSMGeneratedClassBuilder::EditTemplate(FSMNodeHandle Handle, TFunction<void(USMNodeInstance&)> EditInstance)
{
    FEntry* Found = FindEntry(Handle);
    // References are refused because PrepareEntry never names a node template for them; their
    // settings go through EditReferenceTemplate.
    if (!Found || Found->Kind == ENodeKind::Reference)
    {
        bMalformed = true;
        UE_LOG(LogStateMachineRuntime, Error,
               TEXT("%s: only nodes of this class other than references have templates."), *ClassName);
        return *this;
    }
    // The edit runs during Build, once the template exists, in the order added. A single edit is
    // enough to give a node without a node class a template, made from the node's default instance
    // class.
    Found->TemplateEdits.Add(std::move(EditInstance));
    return *this;
}

FSMGeneratedClassBuilder&
FSMGeneratedClassBuilder::EditReferenceTemplate(FSMNodeHandle Handle,
                                                TFunction<void(USMInstance&)> EditInstance)
{
    FEntry* Found = FindEntry(Handle);
    // The referenced class is required because the template is an object of that class. Without
    // any edit no reference template is made at all.
    if (!Found || Found->Kind != ENodeKind::Reference || !Found->ReferencedClass)
    {
        bMalformed = true;
        UE_LOG(LogStateMachineRuntime, Error, TEXT("%s: a reference template needs a reference node."),
               *ClassName);
        return *this;
    }
    Found->ReferenceTemplateEdits.Add(std::move(EditInstance));
    return *this;
}

FSMGeneratedClassBuilder& FSMGeneratedClassBuilder::OnGraph(FSMNodeHandle Handle, ESMGraphHook Hook,
                                                            TFunction<void(USMInstance&, float)> Body)
{
    // Only the node is checked here. Whether its kind has the hook is settled in
    // AddGraphFunctions, which drops an unsuitable body with a warning and lets the build go on.
    if (!FindBuilderNode(Handle))
    {
        bMalformed = true;
        UE_LOG(LogStateMachineRuntime, Error, TEXT("%s: a graph body needs a node of this class."),
               *ClassName);
        return *this;
    }
    TUniquePtr<FHook> NewHook = MakeUnique<FHook>();
    NewHook->Handle = Handle;
    NewHook->Hook = Hook;
    NewHook->Body = std::move(Body);
    // Several bodies for the same node and hook are all kept; they become separate functions,
    // listed in the order added.
    Hooks.Add(std::move(NewHook));
    return *this;
}

FSMGeneratedClassBuilder& FSMGeneratedClassBuilder::Condition(FSMNodeHandle TransitionOrConduit,
                                                              TFunction<bool(USMInstance&)> Body)
{
    FEntry* Found = FindEntry(TransitionOrConduit);
    if (!Found || (Found->Kind != ENodeKind::Transition && Found->Kind != ENodeKind::Conduit))
    {
        bMalformed = true;
        UE_LOG(LogStateMachineRuntime, Error, TEXT("%s: a condition belongs to a transition or a conduit."),
               *ClassName);
        return *this;
    }
    // A second call replaces the earlier body, unlike graph bodies, which add up.
    Found->ConditionBody = std::move(Body);
    Found->bHasCondition = true;
    return *this;
}

FSMGeneratedClassBuilder& FSMGeneratedClassBuilder::AlwaysTrue(FSMNodeHandle TransitionOrConduit)
{
    FEntry* Found = FindEntry(TransitionOrConduit);
    if (!Found || (Found->Kind != ENodeKind::Transition && Found->Kind != ENodeKind::Conduit))
    {
        bMalformed = true;
        UE_LOG(LogStateMachineRuntime, Error, TEXT("%s: only transitions and conduits are always true."),
               *ClassName);
        return *this;
    }
    // This takes precedence over a condition body whichever was set first, because PrepareEntry
    // tests this flag before the others.
    Found->bAlwaysTrue = true;
    return *this;
}

FSMGeneratedClassBuilder& FSMGeneratedClassBuilder::RootNodeClass(UClass* StateMachineInstanceClass)
{
    // Null leaves the state machine class that the new class's defaults already have.
    RootNodeInstanceClass = StateMachineInstanceClass;
    return *this;
}

FSMGeneratedClassBuilder& FSMGeneratedClassBuilder::EditDefaults(TFunction<void(USMInstance&)> EditInstance)
{
    // These edits run after everything else EditClassDefaults does, so they see the finished root,
    // handlers and templates and can override them.
    DefaultEdits.Add(std::move(EditInstance));
    return *this;
}

// Owners are checked here because AddNode takes them unchecked. Only the root or a nested
// StateMachine may own nodes; a state, conduit, transition or reference may not. The first bad
// owner ends the check, and bMalformed brings in the refusals from earlier calls.
bool FSMGeneratedClassBuilder::Validate() const
{
    for (const TUniquePtr<FEntry>& Entry : Entries)
    {
        const FEntry* Owner = FindEntry(Entry->Owner);
        const bool bOwnerIsMachine =
            Entry->Owner == RootHandle || (Owner && Owner->Kind == ENodeKind::StateMachine);
        if (!bOwnerIsMachine)
        {
            UE_LOG(LogStateMachineRuntime, Error,
                   TEXT("%s: the owner of %s is not a state machine of this class."), *ClassName,
                   *Entry->Node->NodeName);
            return false;
        }
    }
    return !bMalformed;
}

// Turns the recorded choices into settings on the node struct. It has to run before
// AddNodeProperties hands that struct to the class, and only once for an entry, since the stack
// names and classes are appended.
void FSMGeneratedClassBuilder::PrepareEntry(FEntry& Entry)
{
    FSMNode_Base& Node = *Entry.Node;
    if (Entry.NodeClass)
    {
        Node.NodeInstanceClass = Entry.NodeClass;
    }
    const bool bHasTemplate =
        Entry.Kind != ENodeKind::Reference && (Entry.NodeClass || !Entry.TemplateEdits.IsEmpty());
    // The name doubles as the signal for EditClassDefaults to create a template. State Idle with
    // ordinal 3 gets Idle_Template_3; a node with neither a class nor edits stays unnamed and gets
    // none.
    if (bHasTemplate)
    {
        FString TemplateName = Node.NodeName;
        TemplateName += TEXT("_Template_");
        TemplateName += FString::FromInt(Entry.Ordinal);
        Node.TemplateName = FName(*TemplateName);
    }
    for (int32 Index = 0; Index < Entry.StackClasses.Num(); ++Index)
    {
        // Idle with ordinal 3 and two stacks gets Idle_Stack0_3 and Idle_Stack1_3. Names and
        // classes are appended together, so one index serves both arrays and the entry's
        // StackClasses.
        Node.StackTemplateNames.Add(
            FName(*FString::Printf(TEXT("%s_Stack%d_%d"), *Node.NodeName, Index, Entry.Ordinal)));
        Node.NodeStackClasses.Add(Entry.StackClasses[Index]);
    }
    if (Entry.Kind == ENodeKind::Reference && !Entry.ReferenceTemplateEdits.IsEmpty())
    {
        static_cast<FSMStateMachine&>(Node).ReferencedTemplateName =
            FName(*FString::Printf(TEXT("%s_Reference_%d"), *Node.NodeName, Entry.Ordinal));
    }
    if (Entry.Kind != ENodeKind::Transition && Entry.Kind != ENodeKind::Conduit)
    {
        return;
    }
    // The order of precedence is always true, then a condition body, then the node class. A
    // transition with a class and a body is evaluated by its graph, one with only a class by its
    // node instance, and one with neither keeps SM_Graph.
    ESMConditionalEvaluationType Type = ESMConditionalEvaluationType::SM_Graph;
    if (Entry.bAlwaysTrue)
    {
        Type = ESMConditionalEvaluationType::SM_AlwaysTrue;
    }
    else if (!Entry.bHasCondition && Entry.NodeClass)
    {
        Type = ESMConditionalEvaluationType::SM_NodeInstance;
    }
    if (FSMTransition* Transition = Node.AsTransition())
    {
        Transition->ConditionalEvaluationType = Type;
    }
    else if (FSMConduit* Conduit = Node.AsConduit())
    {
        Conduit->ConditionalEvaluationType = Type;
    }
}

// Adds one struct property per entry, named after the node's guid so that FindNode can look it up
// from a handle. It must run before AddGraphFunctions, whose condition functions capture
// Entry->Property.
void FSMGeneratedClassBuilder::AddNodeProperties(FGeneratedClassBuilder& Class)
{
    for (const TUniquePtr<FEntry>& Entry : Entries)
    {
        const FString PropertyName = Entry->Handle.Guid.ToString();
        // The property type is fixed at compile time by the template argument, so each kind names
        // its own struct. The casts rely on the Add methods having paired kind and struct
        // correctly.
        switch (Entry->Kind)
        {
        case ENodeKind::State:
            Entry->Property =
                Class.AddStructProperty<FSMState>(*PropertyName, static_cast<FSMState&>(*Entry->Node));
            break;
        case ENodeKind::Conduit:
            Entry->Property =
                Class.AddStructProperty<FSMConduit>(*PropertyName, static_cast<FSMConduit&>(*Entry->Node));
            break;
        case ENodeKind::StateMachine:
        case ENodeKind::Reference:
            Entry->Property = Class.AddStructProperty<FSMStateMachine>(
                *PropertyName, static_cast<FSMStateMachine&>(*Entry->Node));
            break;
        case ENodeKind::Transition:
            Entry->Property = Class.AddStructProperty<FSMTransition>(
                *PropertyName, static_cast<FSMTransition&>(*Entry->Node));
            break;
        }
    }
}

// Lists the event functions of a node's instance class in the handler record for its kind. They
// are marked SM_NodeInstance, which sets them apart from the generated functions, marked SM_Graph.
// The caller passes only states, transitions and conduits that have a node class.
void FSMGeneratedClassBuilder::AddDefaultHandlers(const FEntry& Entry,
                                                  FSMExposedNodeFunctions& Functions) const
{
    const ESMExposedFunctionExecutionType OnInstance = ESMExposedFunctionExecutionType::SM_NodeInstance;
    // Every node of a graph gets these: the names are made once.
    static const FName RootStart(TEXT("OnRootStateMachineStart"));
    static const FName RootStop(TEXT("OnRootStateMachineStop"));
    static const FName StateBegin(TEXT("OnStateBegin"));
    static const FName StateUpdate(TEXT("OnStateUpdate"));
    static const FName StateEnd(TEXT("OnStateEnd"));
    static const FName StateInitialized(TEXT("OnStateInitialized"));
    static const FName StateShutdown(TEXT("OnStateShutdown"));
    static const FName TransitionEntered(TEXT("OnTransitionEntered"));
    static const FName TransitionInitialized(TEXT("OnTransitionInitialized"));
    static const FName TransitionShutdown(TEXT("OnTransitionShutdown"));
    static const FName ConduitEntered(TEXT("OnConduitEntered"));
    static const FName ConduitInitialized(TEXT("OnConduitInitialized"));
    static const FName ConduitShutdown(TEXT("OnConduitShutdown"));
    FSMNode_FunctionHandlers& Record = KindRecord(Functions, Entry.Kind);
    // Root start and stop belong to the base record, so they are added once for all kinds before
    // the branches.
    AddHandler(Record.OnRootStateMachineStartedGraphEvaluator, RootStart, OnInstance);
    AddHandler(Record.OnRootStateMachineStoppedGraphEvaluator, RootStop, OnInstance);
    if (Entry.Kind == ENodeKind::State)
    {
        FSMState_FunctionHandlers& State = static_cast<FSMState_FunctionHandlers&>(Record);
        AddHandler(State.BeginStateGraphEvaluator, StateBegin, OnInstance);
        AddHandler(State.UpdateStateGraphEvaluator, StateUpdate, OnInstance);
        AddHandler(State.EndStateGraphEvaluator, StateEnd, OnInstance);
        AddHandler(State.NodeInitializedGraphEvaluators, StateInitialized, OnInstance);
        AddHandler(State.NodeShutdownGraphEvaluators, StateShutdown, OnInstance);
    }
    else if (Entry.Kind == ENodeKind::Transition)
    {
        FSMTransition_FunctionHandlers& Transition = static_cast<FSMTransition_FunctionHandlers&>(Record);
        AddHandler(Transition.TransitionEnteredGraphEvaluator, TransitionEntered, OnInstance);
        AddHandler(Transition.NodeInitializedGraphEvaluators, TransitionInitialized, OnInstance);
        AddHandler(Transition.NodeShutdownGraphEvaluators, TransitionShutdown, OnInstance);
    }
    else if (Entry.Kind == ENodeKind::Conduit)
    {
        FSMConduit_FunctionHandlers& Conduit = static_cast<FSMConduit_FunctionHandlers&>(Record);
        AddHandler(Conduit.ConduitEnteredGraphEvaluator, ConduitEntered, OnInstance);
        AddHandler(Conduit.NodeInitializedGraphEvaluators, ConduitInitialized, OnInstance);
        AddHandler(Conduit.NodeShutdownGraphEvaluators, ConduitShutdown, OnInstance);
    }
}

// Makes a class function for each condition and each usable graph body, and records under the
// node's guid which handler list runs it. Default handlers are added in the first loop, so in a
// shared list they come before the graph bodies of the second.
void FSMGeneratedClassBuilder::AddGraphFunctions(FGeneratedClassBuilder& Class,
                                                 TMap<FGuid, FSMExposedNodeFunctions>& Functions)
{
    // Counts on through both loops, so no two generated names end in the same number:
    // Idle_to_Run_Condition_1 may be followed by Idle_Begin_2.
    int32 FunctionOrdinal = 0;
    for (const TUniquePtr<FEntry>& Entry : Entries)
    {
        // A nested machine gets no default handlers even when it has a node class; graph bodies
        // set on it with OnGraph are still added below.
        const bool bGetsDefaults = Entry->NodeClass && Entry->Kind != ENodeKind::StateMachine;
        if (bGetsDefaults)
        {
            AddDefaultHandlers(*Entry, Functions.FindOrAdd(Entry->Handle.Guid));
        }
        if (!Entry->bHasCondition)
        {
            continue;
        }
        const FString Name =
            FString::Printf(TEXT("%s_Condition_%d"), *Entry->Node->NodeName, ++FunctionOrdinal);
        // Property and body are copied into the function, which belongs to the class and can be
        // called after the builder and its entries are gone.
        const FProperty* Property = Entry->Property;
        TFunction<bool(USMInstance&)> Body = Entry->ConditionBody;
        Class.AddFunction(*Name,
                          [Property, Body](USMInstance* Self)
                          {
                              // The node is looked up on the calling instance each time, because
                              // one class function serves all instances and each has its own
                              // nodes. The condition's answer is left in bCanEnterTransition on
                              // that node, not returned.
                              FSMNode_Base* Node = FSMUtils::NodeFromProperty(Property, Self);
                              if (FSMTransition* Transition = Node ? Node->AsTransition() : nullptr)
                              {
                                  Transition->bCanEnterTransition = Body(*Self);
                              }
                              else if (FSMConduit* Conduit = Node ? Node->AsConduit() : nullptr)
                              {
                                  Conduit->bCanEnterTransition = Body(*Self);
                              }
                          });
        FSMExposedNodeFunctions& NodeFunctions = Functions.FindOrAdd(Entry->Handle.Guid);
        TArray<FSMExposedFunctionHandler>& List =
            Entry->Kind == ENodeKind::Transition
                ? FirstRecord(NodeFunctions.FSMTransition_FunctionHandlers).CanEnterTransitionGraphEvaluator
                : FirstRecord(NodeFunctions.FSMConduit_FunctionHandlers).CanEnterConduitGraphEvaluator;
        AddHandler(List, *Name, ESMExposedFunctionExecutionType::SM_Graph);
    }

    for (const TUniquePtr<FHook>& Hook : Hooks)
    {
        const FEntry* Entry = FindEntry(Hook->Handle);
        // The root has no entry; treating it as a state machine gives it the state record with its
        // Begin, Update and End lists.
        const ENodeKind Kind = Entry ? Entry->Kind : ENodeKind::StateMachine;
        const FSMNode_Base* Node = FindBuilderNode(Hook->Handle);
        TArray<FSMExposedFunctionHandler>* List =
            HookList(Functions.FindOrAdd(Hook->Handle.Guid), Kind, Hook->Hook);
        // Reached for example by Entered on a state or Update on a conduit. Only this body is
        // skipped; the class is still built.
        if (!List)
        {
            UE_LOG(LogStateMachineRuntime, Warning,
                   TEXT("%s: node %s has no %s graph; the body is left out."), *ClassName, *Node->NodeName,
                   HookName(Hook->Hook));
            continue;
        }
        const FString Name =
            FString::Printf(TEXT("%s_%s_%d"), *Node->NodeName, HookName(Hook->Hook), ++FunctionOrdinal);
        TFunction<void(USMInstance&, float)> Body = Hook->Body;
        // Only Update has a time step, so only its function declares a parameter. The other bodies
        // share the same signature and receive 0 for it.
        if (Hook->Hook == ESMGraphHook::Update)
        {
            Class.AddFunction(*Name,
                              [Body](USMInstance* Self, float DeltaSeconds) { Body(*Self, DeltaSeconds); },
                              {TEXT("DeltaSeconds")});
        }
        else
        {
            Class.AddFunction(*Name, [Body](USMInstance* Self) { Body(*Self, 0.0f); });
        }
        AddHandler(*List, *Name, ESMExposedFunctionExecutionType::SM_Graph);
    }
}

// Fills the default object of the new class. The root and handler records come first, templates
// next and the caller's own edits last, so those edits have the final word.
void FSMGeneratedClassBuilder::EditClassDefaults(USMInstance& Defaults,
                                                 TMap<FGuid, FSMExposedNodeFunctions>& Functions)
{
    // The root is a plain member of USMInstance, not a generated property, so its node is copied
    // straight into the defaults here.
    Defaults.RootStateMachineGuid = RootHandle.Guid;
    Defaults.RootStateMachine = *RootNode;
    if (RootNodeInstanceClass)
    {
        Defaults.StateMachineClass = RootNodeInstanceClass;
    }
    // The records were made for the class defaults alone: they move there.
    for (TPair<FGuid, FSMExposedNodeFunctions>& Pair : Functions)
    {
        Defaults.NodeExposedFunctions.Add(Pair.Key, MoveTemp(Pair.Value));
    }
    Functions.Empty();
    for (const TUniquePtr<FEntry>& Entry : Entries)
    {
        const FSMNode_Base& Node = *Entry->Node;
        // Templates are created inside the defaults object under the exact names PrepareEntry
        // stored on the nodes; the two must stay in step.
        if (!Node.TemplateName.IsNone())
        {
            UClass* TemplateClass = Entry->NodeClass ? Entry->NodeClass : Node.GetDefaultNodeInstanceClass();
            USMNodeInstance* Template = NewObject<USMNodeInstance>(
                &Defaults, TemplateClass, Node.TemplateName, RF_Public | RF_ArchetypeObject);
            if (Template)
            {
                // Derived from the class and template names, so it is the same on each build as
                // long as the names are. It is set before the edits run, so an edit can still
                // change it.
                Template->TemplateGuid =
                    FSMUtils::StringToGuidHash(ClassName + TEXT("/") + Node.TemplateName.ToString());
                for (const TFunction<void(USMNodeInstance&)>& EditInstance : Entry->TemplateEdits)
                {
                    EditInstance(*Template);
                }
            }
        }
        // Stack templates receive a guid but no edits, as edits recorded with EditTemplate go to
        // the node's main template only.
        for (int32 Index = 0; Index < Node.StackTemplateNames.Num(); ++Index)
        {
            USMNodeInstance* Stack =
                NewObject<USMNodeInstance>(&Defaults, Entry->StackClasses[Index],
                                           Node.StackTemplateNames[Index], RF_Public | RF_ArchetypeObject);
            if (Stack)
            {
                Stack->TemplateGuid = FSMUtils::StringToGuidHash(ClassName + TEXT("/") +
                                                                 Node.StackTemplateNames[Index].ToString());
            }
        }
        const FSMStateMachine* Reference = Node.AsStateMachine();
        // Nested machines also convert to FSMStateMachine, but only a reference with edits was
        // given a template name, so the name decides.
        if (Reference && !Reference->ReferencedTemplateName.IsNone())
        {
            USMInstance* Template =
                NewObject<USMInstance>(&Defaults, Entry->ReferencedClass, Reference->ReferencedTemplateName,
                                       RF_Public | RF_ArchetypeObject);
            for (const TFunction<void(USMInstance&)>& EditInstance : Entry->ReferenceTemplateEdits)
            {
                if (Template)
                {
                    EditInstance(*Template);
                }
            }
        }
    }
    for (const TFunction<void(USMInstance&)>& EditInstance : DefaultEdits)
    {
        EditInstance(Defaults);
    }
}

USMBlueprintGeneratedClass* FSMGeneratedClassBuilder::Build()
{
    // After a successful build the same class is returned every time, and nodes or edits recorded
    // later have no effect on it.
    if (Built)
    {
        return Built;
    }
    // Checked before anything is created, so a malformed graph leaves no half-made class behind.
    if (!Validate())
    {
        UE_LOG(LogStateMachineRuntime, Error, TEXT("%s: the graph is malformed; no class was made."),
               *ClassName);
        return nullptr;
    }
    for (const TUniquePtr<FEntry>& Entry : Entries)
    {
        PrepareEntry(*Entry);
    }
    FGeneratedClassBuilder Class(Parent, *ClassName, USMBlueprintGeneratedClass::StaticClass());
    Class.AddClassFlags(CLASS_ThreadSafe);
    // Variables recorded by the caller are added ahead of the node properties.
    for (const TFunction<void(FGeneratedClassBuilder&)>& AddVariable : VariableAdders)
    {
        AddVariable(Class);
    }
    AddNodeProperties(Class);
    TMap<FGuid, FSMExposedNodeFunctions> Functions;
    AddGraphFunctions(Class, Functions);
    // The handler records move into the callback, which is mutable so that EditClassDefaults can
    // move them on into the defaults. It also captures this and reads the entries, so it has to
    // run while the builder is alive.
    Class.EditDefaultObject(
        [this, Functions = std::move(Functions)](UObject* Defaults) mutable
        {
            if (USMInstance* Instance = Cast<USMInstance>(Defaults))
            {
                EditClassDefaults(*Instance, Functions);
            }
        });
    Built = Cast<USMBlueprintGeneratedClass>(Class.Finish());
    // If the class could not be finished, Built stays null and the caller gets null.
    if (Built)
    {
        // The same guid as the defaults' RootStateMachineGuid, so the class and its instances
        // agree on the root.
        Built->RootGuid = RootHandle.Guid;
    }
    return Built;
}

// Turns a handle from the builder into the matching node of one instance, so changes made through
// the pointer affect that instance only.
FSMNode_Base* FSMGeneratedClassBuilder::FindNode(USMInstance& Instance, FSMNodeHandle Handle)
{
    if (!Handle.IsValid())
    {
        return nullptr;
    }
    // The root has no guid-named property and must be caught before the lookup. Either the guid
    // stored on the instance or the one on the root node itself may match.
    if (Handle.Guid == Instance.RootStateMachineGuid || Handle.Guid == Instance.RootStateMachine.Guid)
    {
        return &Instance.RootStateMachine;
    }
    // The name must be formed exactly as in AddNodeProperties, from the guid's default text, or no
    // node is found.
    const FProperty* Property = Instance.GetClass()->FindPropertyByName(FName(*Handle.Guid.ToString()));
    return FSMUtils::NodeFromProperty(Property, &Instance);
}
