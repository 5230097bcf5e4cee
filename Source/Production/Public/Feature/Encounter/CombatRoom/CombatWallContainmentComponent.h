// UCombatWallContainmentComponent: keeps a combat room's members on the player's side of the
// room's raised walls (its block zones). While containing, it checks every CheckInterval seconds:
// a member that neither the player (the anchor) nor the room's centre can reach in a straight line
// without crossing a wall is cut off; once it has been cut off for CorrectionDelay seconds it is
// placed on the anchor's side of the wall it stands behind and its agent is reset.
//
// Rules a caller must know:
// - StartContainment makes one forced pass at once (cut-off members move without the delay).
// - Members falling, grabbed, spawning, waiting for their execution, dying, dead or without a
//   capsule are never moved.
// - Only wall components whose collision answers queries and blocks the member's object type
//   count; the traces are tagged "CombatWallContainment".
// - The member list is the host's own array, read on every pass: the host keeps it alive while
//   containing (StopContainment or end play forgets it).
#pragma once

#include "Components/ActorComponent.h"
#include "Containers/Map.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;

class PRODUCTION_API UCombatWallContainmentComponent : public UActorComponent
{
    DECLARE_CLASS(UCombatWallContainmentComponent, UActorComponent)
public:
    UCombatWallContainmentComponent();
    explicit UCombatWallContainmentComponent(const FObjectInitializer& ObjectInitializer);

    static constexpr const TCHAR* TraceTagName = TEXT("CombatWallContainment");

    float CheckInterval = 0.25f;
    float CorrectionDelay = 0.5f;
    float WallOffset = 30.0f;
    TArray<TWeakObjectPtr<AActor>> Walls;
    const TArray<TWeakObjectPtr<ACharacterAIBase>>* Members = nullptr;
    TWeakObjectPtr<AActor> Anchor;
    TMap<TWeakObjectPtr<ACharacterAIBase>, double> OutsideSince;

    // Starts containing InMembers against the non-null InWalls for InAnchor; without a wall or a
    // valid anchor it stops instead.
    void StartContainment(const TArray<AActor*>& InWalls, const TArray<TWeakObjectPtr<ACharacterAIBase>>& InMembers,
                          AActor* InAnchor);
    void StopContainment();
    bool IsContaining() const { return Members != nullptr; }
    // One pass; with bForce a cut-off member is moved at once.
    void Contain(bool bForce);
    // The nearest hit of a line from Start to End against the walls' components that block
    // Channel; whether there was one.
    bool TraceAgainstWalls(ECollisionChannel Channel, const FVector& Start, const FVector& End,
                           FHitResult* OutHit) const;
    // Places Member Radius + WallOffset from the wall's impact point towards AnchorLocation (on
    // the navigation mesh when one is there and the point is clear of walls); whether it moved.
    bool PushBackInside(ACharacterAIBase* Member, const FHitResult& WallHit, const FVector& AnchorLocation);

    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
    void EndPlay(EEndPlayReason::Type EndPlayReason) override;
};
