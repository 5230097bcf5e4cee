// AInteractableActorBase: an attackable prop the player can also use (the mobile interactable): on
// use it may turn the player toward itself and play the player's use animation; nothing is marked
// or saved by the use.
//
// Rules a caller must know:
// - CanInteract ignores the interactor's cone: bIsIgnoreInteractDegree accepts from anywhere, else
//   the interactor must face it within OverrideInteractDegree (FGameCoreLibrary::IsFacingWithin).
// - A use needs the player, and a qi-drain target unless bIgnoreSoftTarget; while a hovered one
//   ignores the soft target, the player's qi-drain input gives way.
// - Begin play runs the attackable base's, then makes the prompt widget from
//   WidgetInteractableTemplate (only a UWidgetInteractable class, only with WidgetInteractComp).
// - The behaviour acts on the player and lives with the world objects; this header is what the
//   player reads.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Attackable/AttackableActorBase.h"
#include "Feature/Interactable/InteractableInterface.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"

class UAnimMontage;
class UUserWidget;
class UWidgetInteractComponent;
class UWidgetInteractable;

class PRODUCTION_API AInteractableActorBase : public AAttackableActorBase, public IInteractableInterface
{
    DECLARE_CLASS(AInteractableActorBase, AAttackableActorBase)
public:
    AInteractableActorBase();

    UWidgetInteractComponent* WidgetInteractComp = nullptr;
    TSubclassOf<UUserWidget> WidgetInteractableTemplate;
    UWidgetInteractable* WidgetInteractable = nullptr;
    bool bIsForcePlayerRotateToActor = false;
    bool bIsIgnoreInteractDegree = false;
    UAnimMontage* InteractAnimation = nullptr;
    float OverrideInteractDegree = 0.0f;
    bool bIgnoreSoftTarget = false;

    bool IsIgnoreSoftTarget() const { return bIgnoreSoftTarget; }
    // The player that used it last (an ACharacterPlayerBase), or null.
    AActor* GetInteractingPlayer() const { return InteractingPlayer.Get(); }

    void BeginPlay() override;
    bool CanInteract(AActor* Interactor, float ConeDegree) override;
    void OnBeginInteract(AActor* Interactor) override;

private:
    TWeakObjectPtr<AActor> InteractingPlayer;
};
