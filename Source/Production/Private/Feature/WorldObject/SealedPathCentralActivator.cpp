/*
 * Guards a central device that can be used only after a set of activators has been completed.
 * BeginPlay collects their IDs and listens for the end of their animations; UpdateActivator then
 * moves IDs found in the save from pending to done and plays a sequence for the progress. After
 * BeginPlay, the done count plus the pending IDs equals ActivatorNum. Once nothing is pending,
 * CanInteract opens up, and using the device plays its own sequence.
 */
#include "Feature/WorldObject/SealedPathCentralActivator.h"

#include "Animation/AnimMontage.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Logging/LogMacros.h"
#include "MovieScene/MovieScene.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

DEFINE_LOG_CATEGORY_STATIC(LogSealedPath, Log, All);

IMPLEMENT_CLASS(ASealedPathCentralActivator, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, Activators, Edit);
    REFLECT_PROPERTY(Class, DefaultActivateLevelSequence, Edit);
    REFLECT_PROPERTY(Class, DefaultActivateLSSettings, Edit);
    REFLECT_PROPERTY(Class, LastActivateLevelSequence, Edit);
    REFLECT_PROPERTY(Class, LastActivateLSSettings, Edit);
    REFLECT_PROPERTY(Class, CentralActivateLevelSequence, Edit);
    REFLECT_PROPERTY(Class, CentralActivateLSSettings, Edit);
    REFLECT_FUNCTION(Class, GetActivatorConditionNum, {}, Pure);
    REFLECT_FUNCTION(Class, GetActivatorInteractedNum, {}, Pure);
    REFLECT_FUNCTION(Class, UpdateActivator, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, UpdateActivatorFromSave, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnUpdateActivatorEvent, {"bAnyChanged", "bCompleted"}, Event);
    REFLECT_FUNCTION(Class, OnUpdateActivatorEventFromSave, {"bCompleted"}, Event);
}

void ASealedPathCentralActivator::BeginPlay()
{
    Super::BeginPlay();
    for (AInteractableInterfaceActorBase* Activator : Activators)
    {
        if (Activator)
        {
            // Empty slots are skipped and not counted, so they cannot block completion. An
            // activator listed twice is counted twice, but both entries leave the pending list in
            // the same pass.
            PendingActivatorIDs.Add(Activator->GetGeneratedUniqueID());
            ++ActivatorNum;
            Activator->OnFinishedInteractedAnim.AddUniqueDynamic(
                this, &ASealedPathCentralActivator::UpdateActivator);
        }
    }
    OnUpdateActivatorEventFromSave(IsInteracted());
}

void ASealedPathCentralActivator::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    for (AInteractableInterfaceActorBase* Activator : Activators)
    {
        // An activator may be destroyed before this actor, so its validity is checked before
        // unbinding.
        if (IsValid(Activator))
        {
            Activator->OnFinishedInteractedAnim.RemoveDynamic(this,
                                                              &ASealedPathCentralActivator::UpdateActivator);
        }
    }
    Super::EndPlay(EndPlayReason);
}

bool ASealedPathCentralActivator::CanInteract(AActor* Interactor, float ConeDegree)
{
    // The base check runs first, so whatever it does also happens while activators are still
    // missing.
    return Super::CanInteract(Interactor, ConeDegree) && bAllActivated;
}

// Moves saved activators from pending to done and tells whether there were any. With three pending
// and two of them saved, one stays pending and the done count rises by 2. The game instance is
// used unchecked, so callers must make sure it exists.
bool ASealedPathCentralActivator::TakeSavedActivators()
{
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    bool bChanged = false;
    // Runs backwards because RemoveAt shifts the later entries down; going forwards, the entry
    // after a removed one would be skipped.
    for (int32 Index = PendingActivatorIDs.Num() - 1; Index >= 0; --Index)
    {
        const FName ID = PendingActivatorIDs[Index];
        if (GameInstance->HasObjectUniqueID(ID) ||
            GameInstance->HasObjectInCurrentLevelProgressionSaveData(ID))
        {
            PendingActivatorIDs.RemoveAt(Index);
            ++ActivatorInteractedNum;
            bChanged = true;
        }
    }
    if (PendingActivatorIDs.IsEmpty())
    {
        bAllActivated = true;
    }
    return bChanged;
}

void ASealedPathCentralActivator::UpdateActivator()
{
    // Nothing is left to wait for, which is also the case when no activators were set. Completion
    // is reported without a change and no sequence is played.
    if (PendingActivatorIDs.IsEmpty())
    {
        bAllActivated = true;
        OnUpdateActivatorEvent(false, true);
        return;
    }
    if (!IProductionGameInstance::Get())
    {
        return;
    }
    const bool bChanged = TakeSavedActivators();
    if (bChanged)
    {
        // With three activators finished one by one, the first two play the default sequence and
        // the third plays the last one. If several are found in one pass, only a single sequence
        // plays.
        const bool bLast = ActivatorInteractedNum == ActivatorNum;
        PlaySequence(bLast ? LastActivateLevelSequence : DefaultActivateLevelSequence,
                     bLast ? LastActivateLSSettings : DefaultActivateLSSettings);
    }
    OnUpdateActivatorEvent(bChanged, bAllActivated);
}

// Does the same bookkeeping as UpdateActivator but plays no sequence, so progress restored from a
// save does not replay its cutscenes.
void ASealedPathCentralActivator::UpdateActivatorFromSave()
{
    if (PendingActivatorIDs.IsEmpty())
    {
        bAllActivated = true;
        OnUpdateActivatorEvent(false, true);
        return;
    }
    if (!IProductionGameInstance::Get())
    {
        return;
    }
    const bool bChanged = TakeSavedActivators();
    OnUpdateActivatorEvent(bChanged, bAllActivated);
}

void ASealedPathCentralActivator::OnInteractFinished(UAnimMontage* Montage, bool bInterrupted)
{
    Super::OnInteractFinished(Montage, bInterrupted);
    PlaySequence(CentralActivateLevelSequence, CentralActivateLSSettings);
}

void ASealedPathCentralActivator::PlaySequence(const TSoftObjectPtr<ULevelSequence>& Sequence,
                                               const FMovieSceneSequencePlaybackSettings& Settings)
{
    UCutSceneManager* Manager = UCutSceneManager::Get(this);
    // An unset sequence is a normal choice and is passed over silently, whereas one that is set
    // but fails to load is logged below.
    if (Sequence.IsNull() || !Manager)
    {
        return;
    }
    // Uses the asset if it is already in memory; otherwise the game waits here while it loads.
    ULevelSequence* Loaded = Sequence.Get() ? Sequence.Get() : Sequence.LoadSynchronous();
    if (!Loaded)
    {
        UE_LOG(LogSealedPath, Warning, TEXT("%s: the level sequence %s could not be loaded"), *GetName(),
               *Sequence.ToString());
        return;
    }
    InstanceCutsceneContext Context;
    Context.LSSettings = Settings;
    Context.bIsSkipOtherCutSceneInBuffer = true;
    Manager->PlayInstantLevelSequence(Loaded, Context);
}

void ASealedPathCentralActivator::OnUpdateActivatorEvent(bool bAnyChanged, bool bCompleted)
{
    // The native implementation is only a fallback for when the dispatch reports that no script
    // handled the event.
    if (!DispatchScriptEvent(this, TEXT("OnUpdateActivatorEvent"), bool(bAnyChanged), bool(bCompleted)))
    {
        OnUpdateActivatorEvent_Implementation(bAnyChanged, bCompleted);
    }
}

void ASealedPathCentralActivator::OnUpdateActivatorEvent_Implementation(bool bAnyChanged, bool bCompleted)
{
    (void)bAnyChanged;
    (void)bCompleted;
}

void ASealedPathCentralActivator::OnUpdateActivatorEventFromSave(bool bCompleted)
{
    if (!DispatchScriptEvent(this, TEXT("OnUpdateActivatorEventFromSave"), bool(bCompleted)))
    {
        OnUpdateActivatorEventFromSave_Implementation(bCompleted);
    }
}

void ASealedPathCentralActivator::OnUpdateActivatorEventFromSave_Implementation(bool bCompleted)
{
    (void)bCompleted;
}
