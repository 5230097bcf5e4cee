// AInteractableDialogueActor: a placeable thing the player talks to by interacting with it (a
// sign, a voice, a figure without a character): a box the interactor finds, a prompt with the
// speaker's name, and a dialogue component that runs its conversation.
//
// Rules a caller must know:
// - It refuses interaction while an NPC talk blocker is active in the world or while its own
//   conversation runs (from initialisation to the end event), and otherwise asks whether the
//   interactor faces it.
// - A conversation starts only from a settled player: idle, not jumping, not sprinting, on the
//   ground. It starts its machine from the component's initialised event.
// - Voices attach to its box (no socket).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Interactable/InteractableInterface.h"
#include "Feature/Narrative/Dialogue/DialogueInterface.h"
#include "Feature/Narrative/SpeakableActorInterface.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"

class UBoxComponent;
class UDialogueComponent;
class UWidgetInteractComponent;
class UWidgetInteractableNPC;

class PRODUCTION_API AInteractableDialogueActor : public AActor,
                                                  public IInteractableInterface,
                                                  public ISpeakableActorInterface,
                                                  public IDialogueInterface
{
    DECLARE_CLASS(AInteractableDialogueActor, AActor)
public:
    AInteractableDialogueActor();
    explicit AInteractableDialogueActor(const FObjectInitializer& ObjectInitializer);

    static constexpr const TCHAR* InteractProfile = TEXT("Interactor");

    UBoxComponent* InteractBoxComponent = nullptr;
    UWidgetInteractComponent* InteractWidgetComponent = nullptr;
    TSubclassOf<UWidgetInteractableNPC> InteractWidgetClass;
    // Made at begin play from InteractWidgetClass; shows the component's character name.
    UWidgetInteractableNPC* InteractWidget = nullptr;
    UDialogueComponent* DialogueComponent = nullptr;

    bool IsInDialogue() const { return bIsInDialogue; }

    // ---- Interactable ------------------------------------------------------------------------
    bool CanInteract(AActor* Interactor, float ConeDegree) override;
    void OnHoverStopInteract(UInteractorComponent* Component, AActor* Interactor) override;
    void OnHoverStartInteract(UInteractorComponent* Component, AActor* Interactor) override;
    void OnEndInteract(AActor* Interactor) override;
    void OnBeginInteract(AActor* Interactor) override;

    // ---- Speaker and dialogue ----------------------------------------------------------------
    bool GetSpeakSlotNameAttached(FName& OutSlotName,
                                  USceneComponent*& OutAttachedToComponent) const override;
    UDialogueComponent* GetDialogueComponent() const override { return DialogueComponent; }

    // Bound to the component's events.
    void OnDialogueSessionInitialized();
    void OnDialogueSessionStarted();
    void OnDialogueSessionEnded();

protected:
    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    bool bIsInDialogue = false;
};
