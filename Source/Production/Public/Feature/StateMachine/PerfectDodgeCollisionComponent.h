// UPerfectDodgeCollisionComponent: the sphere around the player that a dodge opens for a moment;
// an enemy attack trace that touches it while the window is open was dodged perfectly.
//
// Rules a caller must know:
// - Only on the player (checked at begin play); elsewhere the window never opens.
// - It answers only the fourth game trace channel, on which enemy attack traces sweep, and only
//   while a window is open (query only); closed, it has no collision at all.
#pragma once

#include "Components/SphereComponent.h"
#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "Feature/GameCore/Types/DirectionTypes.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UPerfectDodgeCollisionComponent : public USphereComponent
{
    DECLARE_CLASS(UPerfectDodgeCollisionComponent, USphereComponent)
public:
    static constexpr float DefaultRadius = 100.0f;

    UPerfectDodgeCollisionComponent();
    explicit UPerfectDodgeCollisionComponent(const FObjectInitializer& ObjectInitializer);

    bool bEnableDebug = false;

    // Keeps the dodge's direction and switches the sphere's collision on.
    void OpenWindow(ESimpleDirection Type);
    void CloseWindow();
    bool IsWindowOpen() const { return bWindowOpen; }
    ESimpleDirection GetWindowType() const { return WindowType; }
    // Moving more than this far away from the attacker-to-owner direction is moving into the attack.
    static constexpr double MaxPerfectDodgeAngle = 135.0;
    // Whether the owner avoided the hit perfectly: only on the first step of a dodge chain
    // (DodgeStep 1), never for an undodgeable hit or a projectile, and only while the window is
    // open. Moving into the attacker passes only a Forward window with bShadow (and sets
    // bOutDodgedIntoAttack when the velocity points against the attack); a Forward window always
    // needs bShadow. OutWindowType is the window type, None reported as Backward.
    bool CanPerfectDodge(const DamageProperty& Damage, uint8 DodgeStep, bool bShadow,
                         ESimpleDirection& OutWindowType, bool& bOutDodgedIntoAttack) const;
    // Whether the hit struck this sphere.
    bool IsHitOnSphere(const FHitResult& HitResult) const { return HitResult.GetComponent() == this; }

    void BeginPlay() override;

private:
    void SetUpClosedCollision();

    TWeakObjectPtr<AActor> Player;
    bool bWindowOpen = false;
    ESimpleDirection WindowType = ESimpleDirection::None;
};
