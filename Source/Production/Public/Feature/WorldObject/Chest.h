// AChest: a placed chest the player opens once. The player is walked onto its mark and turned to
// face it, plays the opening montage, and when the montage ends the chest hands out its payloads in
// list order and is saved as opened.
//
// Rules a caller must know:
// - UniqueID is made at construction when it is none; a saved chest (level progression with
//   bUseLevelProgressionSave, else the playthrough's objects) starts open and never opens again.
// - Payloads are collected when the opening starts and applied when it ends. A chest without an
//   opening montage, or whose player has no animation instance, ends its opening right after the
//   walk, as the montage's end would.
// - The chest is saved only after its payloads were applied: a player without a controller at the
//   end gets its input back, nothing is applied or saved, and the chest can be opened again.
// - OnAnyChestOpened and OnAnyChestPayload tell listeners (the event log) of every chest.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/Interactable/HighlightableInterface.h"
#include "Feature/Interactable/InteractableInterface.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UAnimMontage;
class UArrowComponent;
class UChestInstancedBase;
class UUserWidget;
class UWidgetComponent;
class UWidgetInteractComponent;
class UWidgetInteractable;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnChestFinishedOpening);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnAnyChestOpened, const class AChest& /*Chest*/);
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnAnyChestPayload, const class AChest& /*Chest*/,
                                     const UChestInstancedBase& /*Payload*/);

class PRODUCTION_API AChest : public AActor, public IInteractableInterface, public IHighlightableInterface
{
    DECLARE_CLASS(AChest, AActor)
public:
    AChest();

    static FOnAnyChestOpened& OnAnyChestOpened();
    static FOnAnyChestPayload& OnAnyChestPayload();

    UArrowComponent* ArrowInterpComp = nullptr;
    TArray<UChestInstancedBase*> ChestInstancedTypes;
    bool bIsSave = true;
    FName UniqueID;
    bool bUseLevelProgressionSave = false;
    bool bSaveImmediately = true;
    UWidgetInteractComponent* WidgetInteractComp = nullptr;
    UWidgetComponent* HighlightWidgetComp = nullptr;
    TSubclassOf<UUserWidget> WidgetInteractableTemplate;
    UWidgetInteractable* WidgetInteractable = nullptr;
    bool bIsOpen = false;
    bool bIsOverrideOpenChestAnim = false;
    int32 InteractAnimIndex = 0;
    UAnimMontage* PlayerOpenChestAnim = nullptr;
    float InterpTimePlayerLocation = 1.0f;
    FOnChestFinishedOpening OnChestFinishedOpening;
    // The payloads collected at the start of the opening (not edited).
    TArray<UChestInstancedBase*> ApplyList;

    bool IsChestOpen() const { return bIsOpen; }
    void SetIsOpen(bool bValue);
    void OnOpenChestAnimEnd(UAnimMontage* Montage, bool bInterrupted);
    // The save of an opened chest (progression, then the chest's identifier).
    void OnSaveData();
    void OnEventChestIsOpening();
    void OnEventFinishedOpening();
    void OnEventLoadSave(bool bIsChestOpened);
    bool IsInterpolating() const { return bInterpolating; }
    const TArray<UChestInstancedBase*>& GetApplyList() const { return ApplyList; }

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
    // The end of an opening (the montage's end, or right after the walk without one).
    void FinishOpening();

    TWeakObjectPtr<ACharacterPlayerBase> OpeningPlayer;
    bool bLoadedOpen = false;
    bool bInterpolating = false;
    float InterpElapsed = 0.0f;
    FVector InterpStart = FVector::ZeroVector;
    FVector InterpTarget = FVector::ZeroVector;
};
