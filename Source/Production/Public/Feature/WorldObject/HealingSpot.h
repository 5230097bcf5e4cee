// AHealingSpot: a placed spot where the player rests: walked onto the mark and turned to face the
// spot, it kneels, gets its hit points and qi back, may change skills in the skill switcher, gets
// a checkpoint at the spot and gets up again.
//
// Rules a caller must know:
// - UniqueID is given at construction when it is none and never replaced; a used spot that is
//   not bInfiniteRestore is saved under it and refuses CanInteract, also after a reload.
// - A use: input off, the walk (InterpTimePlayerLocation; it ends on the first frame the elapsed
//   time is above the duration), the kneel montage through the player's forced-montage event, the
//   restore when the montage reaches its "Loop" section, the switcher (bShowSkillSwitcherWidget)
//   or the get-up at once, then FinishInteraction. A kneel montage that ends or blends out before
//   "Loop" (content without the section) restores then, with a log line; missing montages,
//   animation instance or controller shorten the sequence, never leave it waiting.
// - SaveCheckPoint answers true when the checkpoint was written, false otherwise (no world, no
//   game instance, a failed write); RestoreAtSpot answers the same.
// - OnAnyHealingSpotRestored tells listeners (the event log) of every restore.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/Interactable/HighlightableInterface.h"
#include "Feature/Interactable/InteractableInterface.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class AControllerPlayerBase;
class UAnimInstance;
class UAnimMontage;
class UArrowComponent;
class UUserWidget;
class UWidgetInteractComponent;
class UWidgetInteractable;

DECLARE_MULTICAST_DELEGATE_TwoParams(FOnAnyHealingSpotRestored, const class AHealingSpot&,
                                     const ACharacterPlayerBase&);

class PRODUCTION_API AHealingSpot : public AActor,
                                    public IInteractableInterface,
                                    public IHighlightableInterface
{
    DECLARE_CLASS(AHealingSpot, AActor)
public:
    AHealingSpot();

    static const FName LoopSectionName;

    UArrowComponent* ArrowInterpComp = nullptr;
    UWidgetInteractComponent* WidgetInteractComp = nullptr;
    UWidgetInteractComponent* HighlightWidgetComp = nullptr;
    TSubclassOf<UUserWidget> WidgetInteractableTemplate;
    UWidgetInteractable* WidgetInteractable = nullptr;
    bool bHPRestore = true;
    bool bQiRestore = true;
    bool bIsMakeQiMax = true;
    bool bInfiniteRestore = false;
    bool bIsInteracted = false;
    bool bShowSkillSwitcherWidget = false;
    TSoftObjectPtr<UAnimMontage> FirstInteractMontage;
    TSoftObjectPtr<UAnimMontage> FirstInteractEndMontage;
    TSoftObjectPtr<UAnimMontage> InteractMontage;
    TSoftObjectPtr<UAnimMontage> InteractEndMontage;
    float InterpTimePlayerLocation = 1.0f;
    FName UniqueID;

    static FOnAnyHealingSpotRestored& OnAnyHealingSpotRestored();

    // ---- The use's steps (subclasses override) --------------------------------------------------
    // Hit points and qi back, the switcher or the get-up, the checkpoint; answers SaveCheckPoint.
    virtual bool RestoreAtSpot();
    // The end of a use: montages forgotten, game input, the prompt again for a reusable spot the
    // player still hovers.
    virtual void FinishInteraction();

    // Bound to the player's animation instance while the get-up montage plays.
    void OnEndMontageEnded(UAnimMontage* Montage, bool bInterrupted);
    // Bound to the player's animation instance while the kneel montage waits for "Loop".
    void OnKneelMontageStopped(UAnimMontage* Montage, bool bInterrupted);
    // The player is done resting (the switcher closed, or at once without it).
    void OnSkillSwitcherWidgetClosed();
    void SkillSwitcherWidgetClosedEvent();

    // A checkpoint at the arrow, raised by the player's capsule half-height (see the rules).
    bool SaveCheckPoint();
    // Menu input (mouse on, game running) or game input on the player's controller.
    void SetPlayerMenuInputMode(bool bMenu);

    ACharacterPlayerBase* GetInteractingPlayer() const;
    bool IsHPRestore() const { return bHPRestore; }
    bool IsQiRestore() const { return bQiRestore; }
    bool IsShowSkillSwitcherWidget() const { return bShowSkillSwitcherWidget; }
    void SetIsInteracted(bool bValue) { bIsInteracted = bValue; }
    void SetInteractWidgetVisibility(bool bVisible);
    bool IsInterpolating() const { return bInterpolating; }
    bool IsWaitingForLoop() const { return bWaitingForLoop; }
    UAnimMontage* GetActiveInteractMontage() const;
    UAnimMontage* GetActiveEndMontage() const;

    // ---- Interfaces and actor hooks -------------------------------------------------------------
    bool CanInteract(AActor* Interactor, float ConeDegree) override;
    void OnHoverStopInteract(UInteractorComponent* Component, AActor* Interactor) override;
    void OnHoverStartInteract(UInteractorComponent* Component, AActor* Interactor) override;
    void OnBeginInteract(AActor* Interactor) override;
    void OnUnHighlight(UHighlightInteractComponent* Component, AActor* Interactor, bool bInstant) override;
    void OnHighlight(UHighlightInteractComponent* Component, AActor* Interactor) override;

    void OnConstruction(const FTransform& Transform) override;
    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

protected:
    virtual void SkillSwitcherWidgetClosedEvent_Implementation() {}
    // Hit points and qi back as configured; tells OnAnyHealingSpotRestored.
    void RestorePlayer(ACharacterPlayerBase& Player);
    // After the restore: the skill switcher (bShowSkillSwitcherWidget) or the get-up at once.
    void OpenSwitcherOrFinish();
    AControllerPlayerBase* GetInteractingController() const;

    TWeakObjectPtr<ACharacterPlayerBase> InteractingPlayer;
    bool bCanInteract = true;
    TWeakObjectPtr<UAnimMontage> ActiveInteractMontage;
    TWeakObjectPtr<UAnimMontage> ActiveEndMontage;
    bool bInterpolating = false;
    bool bWaitingForLoop = false;
    float InterpElapsed = 0.0f;
    FVector InterpStart = FVector::ZeroVector;
    FVector InterpTarget = FVector::ZeroVector;

private:
    void UpdateWalk(ACharacterPlayerBase& Player, float DeltaSeconds);
    void StartKneel(ACharacterPlayerBase& Player);
    // The kneel is over ("Loop" reached, or the montage stopped before it): input back, restore.
    void EndKneel(ACharacterPlayerBase& Player);
    void UnbindKneel(ACharacterPlayerBase& Player);
    static void PlayMontage(ACharacterPlayerBase& Player, UAnimMontage* Montage);
    // The montage, or null (logged with its path when it is set but does not load).
    UAnimMontage* LoadMontage(const TSoftObjectPtr<UAnimMontage>& Montage) const;
};
