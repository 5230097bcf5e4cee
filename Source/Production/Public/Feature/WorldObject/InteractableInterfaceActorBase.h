// AInteractableInterfaceActorBase: the base of the placed objects the player uses (switches, the
// sealed-path activator, the costume changer, the runs' stations and doors): a prop with a prompt
// and a highlight that walks the player onto its mark, plays the player's use animation and
// remembers under its UniqueID that it was used.
//
// Rules a caller must know:
// - UniqueID is given at construction when it is none ("<map>_<object>_<32 hex digits>", see
//   FGameCoreLibrary::MakeObjectUniqueID) and never replaced after; GenerateUniqueID replaces it
//   with 32 new hex digits alone.
// - Begin play: a save that holds the UniqueID (persistent identifiers with bUsePersistentSave,
//   else the running level's progression) restores the used state through OnLoadSave, with no
//   animation; bIsSave false never reads or writes the save.
// - A use (OnBeginInteract by the player) takes the player's input (bIsDisableAllInput), walks it
//   onto ArrowInterpComp over InterpTimePlayerLocation seconds (feet on the arrow, facing it; no
//   sweep), then plays PlayerAnimAnim on it through the forced-montage event. The end of that
//   montage (and of no other) finishes the use: the state is saved, the input given back,
//   OnFinishedInteractedAnim raised. Without a montage or an animation instance the use finishes
//   right after OnPerformInteract, the same way.
// - Used and not bIsRetriggerable: CanInteract refuses and the prompt and highlight stay hidden.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/Interactable/HighlightableInterface.h"
#include "Feature/Interactable/InteractableInterface.h"
#include "GameFramework/Actor.h"
#include "Math/Quat.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UAnimMontage;
class UArrowComponent;
class UCapsuleComponent;
class UUserWidget;
class UWidgetComponent;
class UWidgetInteractComponent;
class UWidgetInteractable;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnInteractableActorEvent);

class PRODUCTION_API AInteractableInterfaceActorBase : public AActor,
                                                       public IInteractableInterface,
                                                       public IHighlightableInterface
{
    DECLARE_CLASS(AInteractableInterfaceActorBase, AActor)
public:
    AInteractableInterfaceActorBase();

    FOnInteractableActorEvent OnLoadSaveEvent;
    FOnInteractableActorEvent OnInteractedEvent;
    FOnInteractableActorEvent OnFinishedInteractedAnim;
    UArrowComponent* ArrowInterpComp = nullptr;
    UCapsuleComponent* InteractCollision = nullptr;
    UWidgetInteractComponent* WidgetInteractComp = nullptr;
    UWidgetComponent* HighlightWidgetComp = nullptr;
    TSubclassOf<UUserWidget> WidgetInteractableTemplate;
    UWidgetInteractable* WidgetInteractable = nullptr;
    UAnimMontage* PlayerAnimAnim = nullptr;
    float InterpTimePlayerLocation = 1.0f;
    bool bIsDisableAllInput = true;
    bool bIsSave = true;
    FName UniqueID;
    bool bUsePersistentSave = false;
    bool bIsRetriggerable = false;
    bool bIsOverrideInteractSetup = false;
    bool bIsIgnoreInteractDegree = false;
    float OverrideInteractDegree = 0.0f;

    // ---- The use's steps (subclasses override) --------------------------------------------------
    // The object was found used in the save.
    virtual void OnLoadSave();
    // The use animation ended (Montage null when the use had none).
    virtual void OnInteractFinished(UAnimMontage* Montage, bool bInterrupted);
    // The player reached the mark.
    virtual void OnPerformInteract();

    void GenerateUniqueID();
    FName GetGeneratedUniqueID() const { return UniqueID; }
    bool IsInteracted() const { return bInteracted; }
    bool IsInteracting() const { return bInteracting; }
    bool IsInterpolating() const { return bInterpolating; }
    bool IsLoadSaveReady() const { return bLoadSaveReady; }
    // The player of the use in progress or the last one, or null.
    ACharacterPlayerBase* GetInteractingPlayer() const;
    // Bound to the player's animation instance while the use animation plays.
    void OnInteractedAnimEnd(UAnimMontage* Montage, bool bInterrupted);
    void OnInteractCompletedEvent();
    void OnLoadSaveCompletedEvent();

    void SetInteractWidgetVisibility(bool bVisible);
    void SetIsRetriggerable(bool bValue) { bIsRetriggerable = bValue; }
    void SetIsSave(bool bValue) { bIsSave = bValue; }
    void SetUsePersistentSave(bool bValue) { bUsePersistentSave = bValue; }
    // Adds (or, with bRemove, removes) UniqueID in the save; nothing without a game instance or
    // with bIsSave false.
    void SaveInteractedState(bool bRemove);
    // Whether UniqueID is saved (the persistent identifiers with bUsePersistentSave, else the
    // running level's progression); false without a game instance.
    bool IsSavedInteracted() const;

    // ---- Interfaces and actor hooks -------------------------------------------------------------
    bool CanInteract(AActor* Interactor, float ConeDegree) override;
    void OnHoverStopInteract(UInteractorComponent* Component, AActor* Interactor) override;
    void OnHoverStartInteract(UInteractorComponent* Component, AActor* Interactor) override;
    void OnEndInteract(AActor* Interactor) override;
    void OnBeginInteract(AActor* Interactor) override;
    void OnUnHighlight(UHighlightInteractComponent* Component, AActor* Interactor, bool bInstant) override;
    void OnHighlight(UHighlightInteractComponent* Component, AActor* Interactor) override;

    void OnConstruction(const FTransform& Transform) override;
    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

protected:
    // The walk onto the mark; at its end the use animation starts.
    void UpdateInteractInterp(float DeltaSeconds);
    // The end of a use: the animation's end binding removed, the state saved (bRemoveSave: the
    // identifier taken out), the input given back, the finished events raised, not interacting.
    void FinishInteract(bool bRemoveSave);
    // Raises OnFinishedInteractedAnim (subclasses add their own finished events after it).
    virtual void BroadcastInteractFinished();

    // An ACharacterPlayerBase.
    TWeakObjectPtr<AActor> InteractingPlayer;
    bool bLoadSaveReady = false;
    bool bInteracted = false;
    bool bInteracting = false;
    bool bInterpolating = false;
    float InterpElapsed = 0.0f;
    FVector InterpStartLocation = FVector::ZeroVector;
    FVector InterpTargetLocation = FVector::ZeroVector;
    FQuat InterpStartRotation = FQuat::Identity;
    FQuat InterpTargetRotation = FQuat::Identity;
};
