// UCharacterAgentComponent: checks once a second whether the character that owns it stands in a
// legal spot: its capsule overlaps nothing of CollisionChannels and the spot projects onto the
// navigation mesh. Each successful check records the valid agent location (the navigation point
// raised by the capsule half height). The enemy moves itself there when it stays invalid too long.
//
// Rules a caller must know:
// - Only a pawn with a controller can be valid: the navigation projection needs one.
// - A failed check never moves ValidAgentLocation; a free capsule off the mesh updates only the
//   LastFree... values.
// - Reset (also run at begin play) clears both flags and the LastFree... values and keeps
//   ValidAgentLocation.
// - Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Math/Vector.h"
#include "Templates/SubclassOf.h"

class UNavigationQueryFilter;
template <class T> class TClassBuilder;

class PRODUCTION_API UCharacterAgentComponent : public UActorComponent
{
    DECLARE_CLASS(UCharacterAgentComponent, UActorComponent)
public:
    // Ticks from the start, after physics, once a second.
    UCharacterAgentComponent();
    explicit UCharacterAgentComponent(const FObjectInitializer& ObjectInitializer);

    // The object types that make a spot illegal (empty: the navigation mesh alone decides).
    TArray<ECollisionChannel> CollisionChannels;
    // Edited with the rest; the checks pass no filter.
    TSubclassOf<UNavigationQueryFilter> NavigationQueryFilter;
    // Added to the query point before it is projected onto the navigation mesh.
    FVector NavigationRaycastOffset = FVector::ZeroVector;
    // Added to the query extent of the navigation projection.
    FVector NavigationExtent = FVector::ZeroVector;

    bool WasTriggered() const { return bAgentCheckTriggered; }
    bool IsValid() const { return bAgentValid; }
    FVector GetValidAgentLocation() const { return ValidAgentLocation; }
    void Reset();

    // What the last check recorded, set directly (tools and the enemy's own tests); the next
    // check overwrites it.
    void SetAgentState(bool bInTriggered, bool bInValid, const FVector& InValidAgentLocation);

    FVector GetLastFreeLocation() const { return LastFreeLocation; }
    float GetLastFreeRadius() const { return LastFreeRadius; }
    float GetLastFreeHalfHeight() const { return LastFreeHalfHeight; }

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

    static void RegisterReflection(TClassBuilder<UCharacterAgentComponent>& Class);

protected:
    // False unless the owner is a character with a capsule; else the capsule's world location,
    // its radius scaled by the smaller of its X and Y scale and its half height by its Z scale.
    bool GetCharacterCollisionInfo(FVector& OutLocation, float& OutAgentRadius, float& OutAgentHalfHeight) const;
    // True when a capsule of this size at Location touches nothing of CollisionChannels (the owner
    // ignored).
    bool ValidateCollision(const FVector& Location, float Radius, float HalfHeight) const;
    // Projects Location (plus NavigationRaycastOffset) onto the navigation mesh within
    // NavigationExtent + (radius, radius, half height); only for a pawn with a controller.
    bool ValidateNavigationMesh(const FVector& Location, float AgentRadius, float AgentHalfHeight,
                                FVector& OutHitLocation) const;

private:
    bool bAgentCheckTriggered = false;
    bool bAgentValid = false;
    FVector LastFreeLocation = FVector::ZeroVector;
    float LastFreeRadius = 0.0f;
    float LastFreeHalfHeight = 0.0f;
    FVector ValidAgentLocation = FVector::ZeroVector;
};
