// AItemBase: a pickup in the level. Using it shows the inspect popup (the item table's row for its
// tag unless the item overrides its texts) and, when saved, remembers in the playthrough's object
// identifiers that it was taken.
//
// Rules a caller must know:
// - With bSave and no UniqueID the identifier is made at construction and never replaced.
// - A non-repeatable item found in the save starts taken (OnLoadSaveEvent) and refuses a second
//   use; a repeatable one keeps its prompt and is never marked taken.
// - A use stops without a player interactor or when the inspect popup cannot open.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Interactable/InteractableInterface.h"
#include "GameFramework/Actor.h"
#include "GameplayTagContainer.h"
#include "Internationalization/Text.h"
#include "Math/Vector2D.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UUserWidget;
class UWidgetInteractComponent;
class UWidgetInteractable;

class PRODUCTION_API AItemBase : public AActor, public IInteractableInterface
{
    DECLARE_CLASS(AItemBase, AActor)
public:
    AItemBase();

    UWidgetInteractComponent* WidgetInteractComp = nullptr;
    TSubclassOf<UUserWidget> WidgetInteractableTemplate;
    UWidgetInteractable* WidgetInteractable = nullptr;
    bool bIsInteracted = false;
    bool bCanBeRepeatInteract = true;
    bool bIsShowInfo = true;
    bool bOverrideItemData = false;
    FGameplayTag ItemTag;
    FText ItemName;
    FText Description;
    UObject* ItemImage = nullptr;
    FVector2D ImageSize = FVector2D(250.0, 250.0);
    float InteractRadius = 200.0f;
    bool bSave = false;
    FName UniqueID;

    FName GetItemUniqueID() const { return UniqueID; }
    bool IsInteracted() const { return bIsInteracted; }
    // Fires OnLoadSaveEvent.
    void OnLoadSave();
    // The identifier among the playthrough's objects, written at once.
    void OnSaveData();
    void SetIsInteracted(bool bValue);
    void OnEventItemBaseIsInteracting();
    void OnLoadSaveEvent();
    // The popup; true when there is nothing to show or it was asked for.
    bool ShowItemInspect();
    ACharacterPlayerBase* GetInteractingPlayer() const { return InteractingPlayer.Get(); }

    bool CanInteract(AActor* Interactor, float ConeDegree) override;
    void OnHoverStopInteract(UInteractorComponent* Component, AActor* Interactor) override;
    void OnHoverStartInteract(UInteractorComponent* Component, AActor* Interactor) override;
    void OnEndInteract(AActor* Interactor) override;
    void OnBeginInteract(AActor* Interactor) override;

    void OnConstruction(const FTransform& Transform) override;
    void BeginPlay() override;

protected:
    // The steps of a use; false when it stopped before the item was taken.
    bool RunItemInteract(AActor* Interactor);

    TWeakObjectPtr<ACharacterPlayerBase> InteractingPlayer;
};
