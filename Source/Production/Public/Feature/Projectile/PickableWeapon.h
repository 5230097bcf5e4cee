// APickableWeapon: a weapon lying in the world that the player can pick up and throw. An enemy
// that dies may drop one: LaunchDroppedWeapon flings it up out of the enemy's hand.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "GameplayTagContainer.h"
#include "PooledActor.h"

class UCapsuleComponent;
class UStaticMeshComponent;

class PRODUCTION_API APickableWeapon : public APooledActor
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

    bool IsFloating() const { return bFloating; }
    void SetFloating(bool bInFloating) { bFloating = bInFloating; }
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

    // Largest yaw and roll, in degrees, of a dropped weapon.
    static constexpr float DroppedRotationSpread = 25.0f;

private:
    // Builds the components once the pooled actor's scene root has been turned down.
    APickableWeapon(const FObjectInitializer& ObjectInitializer, int32);

    bool bFloating = false;
    bool bDropped = false;
    bool bPicked = false;
    bool bDisabled = false;
};
