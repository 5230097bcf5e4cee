// APickableWeapon: a weapon lying in the world that the player can pick up and throw. An enemy
// that dies may drop one: LaunchDroppedWeapon flings it up out of the enemy's hand.
//
// Rules a caller must know:
// - It is an interactable: it refuses interaction while floating or while its interaction is
//   blocked; hovering shows its prompt, the end of hovering hides it (each only on a change);
//   interacting plays InteractAnimation on the player as a scripted move.
// - Begin play makes the prompt widget once (from WidgetInteractableTemplate) and binds the first
//   player's pre-respawn event: a respawning player takes every weapon lying around away. End play
//   unbinds it.
// - The members that act on the player (begin play, end play, interaction) are built with the
//   bullets, which sit above the player.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "Feature/Interactable/InteractableInterface.h"
#include "GameplayTagContainer.h"
#include "PooledActor.h"
#include "Templates/SubclassOf.h"

class UAnimMontage;
class UCapsuleComponent;
class UStaticMeshComponent;
class UWidgetInteractComponent;
class UWidgetInteractable;

class PRODUCTION_API APickableWeapon : public APooledActor, public IInteractableInterface
{
    DECLARE_CLASS(APickableWeapon, APooledActor)
public:
    APickableWeapon();

    UStaticMeshComponent* StaticMeshComponent = nullptr;
    // The root.
    UCapsuleComponent* CapsuleComponent = nullptr;
    EAIWeaponType WeaponType = EAIWeaponType::Hand;
    FGameplayTag WeaponTag;
    // Upward speed of a dropped weapon's launch.
    float FloatSpeed = 0.0f;
    // Largest horizontal speed, on each of X and Y, of a dropped weapon's launch.
    float LinearMaxRandomSpeed = 0.0f;
    // The volume in which the player's interactor finds the weapon.
    UCapsuleComponent* InteractCapsuleComponent = nullptr;
    // Carries the prompt widget.
    UWidgetInteractComponent* WidgetInteractComp = nullptr;
    TSubclassOf<UWidgetInteractable> WidgetInteractableTemplate;
    // Made at begin play from the template.
    UWidgetInteractable* WidgetInteractable = nullptr;
    // What the player plays when it interacts with the weapon.
    UAnimMontage* InteractAnimation = nullptr;

    bool IsFloating() const { return bFloating; }
    void SetFloating(bool bInFloating) { bFloating = bInFloating; }
    bool IsInteractionBlocked() const { return bInteractionBlocked; }
    void SetInteractionBlocked(bool bBlocked) { bInteractionBlocked = bBlocked; }
    bool IsDropped() const { return bDropped; }
    // An enemy picked it up: it keeps out of play from then on.
    bool IsPicked() const { return bPicked; }
    // Switched off: no one may pick it up.
    bool IsDisabled() const { return bDisabled; }
    void SetDisabled(bool bInDisabled) { bDisabled = bInDisabled; }
    // An enemy took the weapon: marks it picked and hides it.
    void OnPickedByEnemy();

    // Marks the weapon dropped, turns it blade down (pitch 180, yaw and roll each at random within
    // 25 degrees) and lets its root fly with a random horizontal speed and FloatSpeed upward.
    void LaunchDroppedWeapon();

    // The player is about to respawn: the weapon is destroyed.
    void OnPlayerRespawn();

    // ---- Interaction ----------------------------------------------------------------------------
    bool CanInteract(AActor* Interactor, float ConeDegree) override;
    void OnHoverStartInteract(UInteractorComponent* Component, AActor* Interactor) override;
    void OnHoverStopInteract(UInteractorComponent* Component, AActor* Interactor) override;
    void OnBeginInteract(AActor* Interactor) override;
    void OnEndInteract(AActor* Interactor) override { (void)Interactor; }

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

    // Largest yaw and roll, in degrees, of a dropped weapon.
    static constexpr float DroppedRotationSpread = 25.0f;

private:
    // Builds the components once the pooled actor's scene root has been turned down.
    APickableWeapon(const FObjectInitializer& ObjectInitializer, int32);
    // Shows or hides the prompt (with what hangs under it) only when it is not so already.
    void SetPromptVisible(bool bVisible);

    bool bInteractionBlocked = false;
    bool bFloating = false;
    bool bDropped = false;
    bool bPicked = false;
    bool bDisabled = false;
};
