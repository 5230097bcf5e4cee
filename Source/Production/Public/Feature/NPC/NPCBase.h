// ANPCBase: a simple interactable character: a prompt widget, an interaction that happens once
// (or every time, when repeatable) and raises the content event OnEventInteracting, choice-dialogue
// data and a montage slot. It derives from the engine character, not from the game's character base.
//
// Rules a caller must know:
// - An interaction counts only in a world that has its cutscene manager: it then marks the NPC
//   interacted and raises OnEventInteracting twice in a row (content relies on both calls). A
//   non-repeatable NPC takes one interaction and never shows its prompt again.
// - CanInteract is false while the world has an NPC-talk blocker; otherwise the interactor must face
//   the NPC within the cone.
// - SetUpNCPContent runs again whenever the subtitle language changes (bound at begin play).
#pragma once

#include "CoreMinimal.h"
#include "Feature/Interactable/InteractableInterface.h"
#include "GameFramework/Character.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UAnimMontage;
class UDataTable;
class UWidgetInteractComponent;
class UWidgetInteractableNPC;

class PRODUCTION_API ANPCBase : public ACharacter, public IInteractableInterface
{
    DECLARE_CLASS(ANPCBase, ACharacter)
public:
    ANPCBase();
    explicit ANPCBase(const FObjectInitializer& ObjectInitializer);

    UWidgetInteractComponent* WidgetInteractComp = nullptr;
    TSubclassOf<UWidgetInteractableNPC> WidgetInteractableTemplate;
    // Made at begin play from WidgetInteractableTemplate.
    UWidgetInteractableNPC* WidgetInteractableNPC = nullptr;
    bool bIsRepeatable = false;
    bool bIsInteracted = false;
    int32 UniqueID = 0;
    UDataTable* ChoiceDialogDataTable = nullptr;
    TArray<FName> ChoiceDialogID;
    UAnimMontage* CurrentAnimMontage = nullptr;

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

    bool CanInteract(AActor* Interactor, float ConeDegree) override;
    void OnHoverStopInteract(UInteractorComponent* Component, AActor* Interactor) override;
    void OnHoverStartInteract(UInteractorComponent* Component, AActor* Interactor) override;
    void OnEndInteract(AActor* Interactor) override;
    void OnBeginInteract(AActor* Interactor) override;

    // Content event of an interaction.
    void OnEventInteracting();
    // Plays Montage at rate 1 and keeps it as the current montage.
    void PlayNPCAnimMontage(UAnimMontage* Montage);
    void SetCurrentAnimMontage(UAnimMontage* Montage) { CurrentAnimMontage = Montage; }
    UAnimMontage* GetCurrentAnimMontage() const { return CurrentAnimMontage; }
    bool IsInteracted() const { return bIsInteracted; }
    // Setting true raises OnEventInteracting.
    void SetbIsInteracted(bool bValue);
    // Content fills the NPC's texts here; the native body does nothing.
    void SetUpNCPContent();
    ACharacterPlayerBase* GetLastInteractor() const;

private:
    TWeakObjectPtr<ACharacterPlayerBase> LastInteractor;
};
