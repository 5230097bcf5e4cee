// ASealedPathCentralActivator: the switch that opens a sealed path. It becomes usable once every
// one of its Activators (other interactables) is found used in the save; each walk that finds new
// ones plays a sequence (the last one's when all are found), and its own use plays the central
// sequence.
//
// Rules a caller must know:
// - At begin play every set activator's UniqueID is pending and UpdateActivator is bound to its
//   OnFinishedInteractedAnim (removed at end play). An activator that is not saved never counts;
//   the last sequence plays when the count reaches the number of set activators (empty entries
//   of Activators do not count).
// - With no activators, the first UpdateActivator call makes it usable.
// - Sequences play through the cutscene manager's PlayInstantLevelSequence, skipping the other
//   cutscenes waiting in its buffer; without a manager or a sequence nothing plays.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Narrative/Cutscene/CutsceneContext.h"
#include "Feature/WorldObject/InteractableSwitchActor.h"
#include "UObject/SoftObjectPtr.h"

class ULevelSequence;

class PRODUCTION_API ASealedPathCentralActivator : public AInteractableSwitchActor
{
    DECLARE_CLASS(ASealedPathCentralActivator, AInteractableSwitchActor)
public:
    TArray<AInteractableInterfaceActorBase*> Activators;
    TSoftObjectPtr<ULevelSequence> DefaultActivateLevelSequence;
    FMovieSceneSequencePlaybackSettings DefaultActivateLSSettings;
    TSoftObjectPtr<ULevelSequence> LastActivateLevelSequence;
    FMovieSceneSequencePlaybackSettings LastActivateLSSettings;
    TSoftObjectPtr<ULevelSequence> CentralActivateLevelSequence;
    FMovieSceneSequencePlaybackSettings CentralActivateLSSettings;

    int32 GetActivatorConditionNum() const { return PendingActivatorIDs.Num(); }
    int32 GetActivatorInteractedNum() const { return ActivatorInteractedNum; }
    bool IsAllActivated() const { return bAllActivated; }
    // Takes the pending identifiers now found saved off the list and plays the matching sequence.
    void UpdateActivator();
    // The same walk without any sequence (content calls it after a load).
    void UpdateActivatorFromSave();
    void OnUpdateActivatorEvent(bool bAnyChanged, bool bCompleted);
    virtual void OnUpdateActivatorEvent_Implementation(bool bAnyChanged, bool bCompleted);
    void OnUpdateActivatorEventFromSave(bool bCompleted);
    virtual void OnUpdateActivatorEventFromSave_Implementation(bool bCompleted);

    bool CanInteract(AActor* Interactor, float ConeDegree) override;
    void OnInteractFinished(UAnimMontage* Montage, bool bInterrupted) override;
    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    // Removes the saved pending identifiers (last to first); answers whether any was.
    bool TakeSavedActivators();
    void PlaySequence(const TSoftObjectPtr<ULevelSequence>& Sequence,
                      const FMovieSceneSequencePlaybackSettings& Settings);

    TArray<FName> PendingActivatorIDs;
    // The activators set at begin play (empty entries of Activators left out).
    int32 ActivatorNum = 0;
    bool bAllActivated = false;
    int32 ActivatorInteractedNum = 0;
};
