/*
 * Keeps pending latent actions grouped by the object they belong to, updates them in passes, and
 * calls the functions they ask for on their targets. AddNewAction takes ownership of an action;
 * ProcessLatentActions hands it the shared Response, and the links recorded there go on to
 * TriggerLinks. Removing a single action empties its slot but leaves the array element in place,
 * so that the indices of a running pass stay valid. CompactEmpty drops the empty slots once
 * ProcessingDepth is back to zero, which is why lookups and counts skip null actions.
 */
#include "Engine/LatentActionManager.h"

#include "EngineLogs.h"
#include "UObject/Class.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(FLatentActionInfo, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, Linkage);
    REFLECT_PROPERTY(Struct, UUID);
    REFLECT_PROPERTY(Struct, ExecutionFunction);
    REFLECT_PROPERTY(Struct, CallbackTarget);
}

// ---- FLatentResponse --------------------------------------------------------------------------------

FLatentResponse& FLatentResponse::TriggerLink(FName ExecutionFunction, int32 LinkID,
                                              const FWeakObjectPtr& InCallbackTarget)
{
    // A link without a function name or with INDEX_NONE has nothing to resume, so it is dropped
    // and the chained call goes on unchanged.
    if (ExecutionFunction.IsNone() || LinkID == INDEX_NONE)
    {
        return *this;
    }
    FExecutionInfo Info;
    Info.ExecutionFunction = ExecutionFunction;
    Info.LinkID = LinkID;
    Info.CallbackTarget = InCallbackTarget;
    LinksToExecute.Add(Info);
    return *this;
}

FLatentResponse& FLatentResponse::FinishAndTriggerIf(bool Condition, FName ExecutionFunction, int32 LinkID,
                                                     const FWeakObjectPtr& InCallbackTarget)
{
    if (Condition)
    {
        // Set apart from the link: an action that finishes with no function to call is still
        // removed, although TriggerLink then records nothing.
        bRemoveAction = true;
        TriggerLink(ExecutionFunction, LinkID, InCallbackTarget);
    }
    return *this;
}

// One response serves all the actions of a pass. Links or a remove flag left over from the
// previous action would otherwise be acted on for the next one.
void FLatentResponse::Reset(float InDeltaTime)
{
    LinksToExecute.Reset();
    DeltaTime = InDeltaTime;
    bRemoveAction = false;
}

// ---- FLatentActionManager ---------------------------------------------------------------------------

FLatentActionManager::FLatentActionManager() : Response(0.0f) {}

FLatentActionManager::~FLatentActionManager()
{
    Clear();
}

// Owns NewAction from the call on, even when it is refused: without a callback object the action
// is deleted here, so the caller must not touch it afterwards.
void FLatentActionManager::AddNewAction(UObject* InActionObject, int32 UUID, FPendingLatentAction* NewAction)
{
    if (!NewAction)
    {
        return;
    }
    if (!InActionObject)
    {
        UE_LOG(LogLatentActions, Warning, TEXT("AddNewAction: no callback target for %s"),
               *NewAction->GetDescription());
        delete NewAction;
        return;
    }
    const FWeakObjectPtr Key(InActionObject);
    FObjectActions* Entry = nullptr;
    for (FObjectActions& Candidate : ObjectActions)
    {
        if (Candidate.Object == Key)
        {
            Entry = &Candidate;
            break;
        }
    }
    if (!Entry)
    {
        FObjectActions NewEntry;
        NewEntry.Object = Key;
        // The pointer is taken after Add has returned, because growing the array may move its
        // elements.
        Entry = &ObjectActions[ObjectActions.Add(static_cast<FObjectActions&&>(NewEntry))];
    }
    FActionEntry Action;
    Action.UUID = UUID;
    Action.Action.Reset(NewAction);
    // The serial tells a pass whether the action was there when it began. A pass that started with
    // NextSerial at 7 skips an action stamped 7; a pass started after that has a limit of at least
    // 8 and updates it.
    Action.AddedSerial = NextSerial++;
    Entry->Actions.Add(static_cast<FActionEntry&&>(Action));
}

FPendingLatentAction* FLatentActionManager::FindExistingActionInternal(UObject* InActionObject,
                                                                       int32 UUID) const
{
    const FWeakObjectPtr Key(InActionObject);
    for (const FObjectActions& Entry : ObjectActions)
    {
        if (Entry.Object != Key)
        {
            continue;
        }
        for (const FActionEntry& Action : Entry.Actions)
        {
            // A slot keeps its UUID after its action has been moved out, so the pointer is tested
            // too. A finished action is therefore not found, and its UUID can be used again at
            // once.
            if (Action.UUID == UUID && Action.Action)
            {
                return Action.Action.Get();
            }
        }
    }
    return nullptr;
}

void FLatentActionManager::RemoveActionsForObject(const FWeakObjectPtr& InObject)
{
    for (FObjectActions& Entry : ObjectActions)
    {
        if (Entry.Object != InObject)
        {
            continue;
        }
        for (FActionEntry& Action : Entry.Actions)
        {
            if (Action.Action)
            {
                // Moving the pointer out empties the slot before the notification runs, so code
                // called from there no longer finds this action. The action itself is deleted when
                // Removed goes out of scope.
                TUniquePtr<FPendingLatentAction> Removed =
                    static_cast<TUniquePtr<FPendingLatentAction>&&>(Action.Action);
                Removed->NotifyActionAborted();
            }
        }
    }
    // A pass further up the call stack may still be walking these arrays by index, so the empty
    // slots are left for it to clear.
    if (ProcessingDepth == 0)
    {
        CompactEmpty();
    }
}

int32 FLatentActionManager::GetNumActionsForObject(const FWeakObjectPtr& InObject) const
{
    int32 Count = 0;
    for (const FObjectActions& Entry : ObjectActions)
    {
        if (Entry.Object != InObject)
        {
            continue;
        }
        for (const FActionEntry& Action : Entry.Actions)
        {
            Count += Action.Action ? 1 : 0;
        }
    }
    return Count;
}

int32 FLatentActionManager::GetNumActions() const
{
    int32 Count = 0;
    for (const FObjectActions& Entry : ObjectActions)
    {
        for (const FActionEntry& Action : Entry.Actions)
        {
            Count += Action.Action ? 1 : 0;
        }
    }
    return Count;
}

void FLatentActionManager::Clear()
{
    for (FObjectActions& Entry : ObjectActions)
    {
        for (FActionEntry& Action : Entry.Actions)
        {
            if (Action.Action)
            {
                TUniquePtr<FPendingLatentAction> Removed =
                    static_cast<TUniquePtr<FPendingLatentAction>&&>(Action.Action);
                Removed->NotifyActionAborted();
            }
        }
    }
    ObjectActions.Reset();
}

// Both loops run backwards, so RemoveAt shifts only elements that were already visited. Must run
// only when no pass is active.
void FLatentActionManager::CompactEmpty()
{
    for (int32 EntryIndex = ObjectActions.Num() - 1; EntryIndex >= 0; --EntryIndex)
    {
        TArray<FActionEntry>& Actions = ObjectActions[EntryIndex].Actions;
        for (int32 Index = Actions.Num() - 1; Index >= 0; --Index)
        {
            if (!Actions[Index].Action)
            {
                Actions.RemoveAt(Index, 1, false);
            }
        }
        if (Actions.IsEmpty())
        {
            ObjectActions.RemoveAt(EntryIndex, 1, false);
        }
    }
}

void FLatentActionManager::TriggerLinks(const TArray<FLatentResponse::FExecutionInfo>& Links)
{
    for (const FLatentResponse::FExecutionInfo& Link : Links)
    {
        // The target may have gone since the link was recorded; such a link is dropped without a
        // warning.
        UObject* Target = Link.CallbackTarget.Get();
        if (!Target)
        {
            continue;
        }
        UFunction* Function = Target->FindFunction(Link.ExecutionFunction);
        if (!Function)
        {
            UE_LOG(LogLatentActions, Warning, TEXT("Latent action: %s has no function %s"),
                   *Target->GetPathName(), *Link.ExecutionFunction.ToString());
            continue;
        }
        // A function that takes no parameters is called plainly. Otherwise it receives LinkID,
        // which lets one function tell which of its latent calls has completed.
        if (Function->NumParms == 0)
        {
            Target->ProcessEvent(Function, nullptr);
            continue;
        }
        int32 Linkage = Link.LinkID;
        CallFunctionWithArgs(Target, Function, Linkage);
    }
}

// Updates the actions of InObject, or those of all objects when InObject is null.
void FLatentActionManager::ProcessLatentActions(UObject* InObject, float DeltaTime)
{
    // Fixed before the loops start, so an action that adds another one on each update cannot keep
    // the pass running forever.
    const uint64 SerialLimit = NextSerial;
    ++ProcessingDepth;
    const FWeakObjectPtr Only(InObject);
    // Entries may be added while actions update: walk by index and look the entry up again.
    for (int32 EntryIndex = 0; EntryIndex < ObjectActions.Num(); ++EntryIndex)
    {
        if (InObject && ObjectActions[EntryIndex].Object != Only)
        {
            continue;
        }
        // The owner no longer exists, so its actions are told so and dropped without an update,
        // and none of their links run.
        if (!ObjectActions[EntryIndex].Object.Get())
        {
            for (FActionEntry& Action : ObjectActions[EntryIndex].Actions)
            {
                if (Action.Action)
                {
                    TUniquePtr<FPendingLatentAction> Removed =
                        static_cast<TUniquePtr<FPendingLatentAction>&&>(Action.Action);
                    Removed->NotifyObjectDestroyed();
                }
            }
            continue;
        }
        for (int32 Index = 0; Index < ObjectActions[EntryIndex].Actions.Num(); ++Index)
        {
            FActionEntry& Action = ObjectActions[EntryIndex].Actions[Index];
            if (!Action.Action || Action.AddedSerial >= SerialLimit)
            {
                continue;
            }
            FPendingLatentAction* Pending = Action.Action.Get();
            Response.Reset(DeltaTime);
            Pending->UpdateOperation(Response);
            if (!Response.bRemoveAction && Response.LinksToExecute.IsEmpty())
            {
                continue;
            }
            // The response is shared: keep this update's links before anything runs.
            LinksScratch.Reset();
            LinksScratch.Append(Response.LinksToExecute);
            if (Response.bRemoveAction)
            {
                // Fetched again because UpdateOperation may have added actions and so moved the
                // array that the earlier reference points into.
                FActionEntry& Again = ObjectActions[EntryIndex].Actions[Index];
                // Finished is destroyed at the end of this block, so the action is gone before its
                // links run and a linked function can start a new one with the same UUID.
                TUniquePtr<FPendingLatentAction> Finished =
                    static_cast<TUniquePtr<FPendingLatentAction>&&>(Again.Action);
            }
            // A linked function may start a nested pass that overwrites LinksScratch, so the links
            // being walked need a copy of their own.
            const TArray<FLatentResponse::FExecutionInfo> Links = LinksScratch;
            TriggerLinks(Links);
        }
    }
    --ProcessingDepth;
    if (ProcessingDepth == 0)
    {
        CompactEmpty();
    }
}
