// UQiDrainTrackComponent: a capsule on the player that finds the enemy the player may drain qi
// from, and keeps that enemy's drain prompt open while it is the tracked target. Every 0.1 s it
// picks, among the enemies overlapping it that are open for a drain, the player's lock target, else
// the one best aligned with the camera; a candidate must stand in the height band, within the
// radius, in sight (no world-static body or tower between), on screen (unless relaxed) and with a
// clear rush path. The drain states ask it for the rush stop distance and path.
#pragma once

#include "Components/CapsuleComponent.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterAIBase;
class ACharacterPlayerBase;

class PRODUCTION_API UQiDrainTrackComponent : public UCapsuleComponent
{
    DECLARE_CLASS(UQiDrainTrackComponent, UCapsuleComponent)
public:
    // The passive that widens the capsule by its value (1 + v times the base radius).
    static constexpr const TCHAR* WiderTrackPassive = TEXT("Passive_PSV_B_1_2");
    // Search mode bit that skips the on-screen test.
    static constexpr int32 RelaxedSearchMode = 1;

    UQiDrainTrackComponent();

    // Object types of the line-of-sight trace.
    TArray<ECollisionChannel> ObstacleLineTraceQuery;
    // Object types that block the rush path.
    TArray<ECollisionChannel> RushObstacleObjectTypes;
    // How much the player's capsule radius shrinks for the rush path query.
    float RushPathRadiusTolerance = 5.0f;
    // Gap added to both capsule radii for the stop distance.
    float RushContactMargin = 25.0f;
    bool bDebug = false;

    // The player's initial configuration shapes the capsule: it reaches HeightUp above and
    // HeightDown below the player's origin, plus the radius at both ends.
    void SetTrackShape(float Radius, float HeightUp, float HeightDown);
    float GetBaseRadius() const { return BaseRadius; }
    float GetCurrentRadius() const { return CurrentRadius; }
    float GetHeightUp() const { return HeightUp; }
    float GetHeightDown() const { return HeightDown; }

    // The tracked target while it exists and is open for a drain, else none.
    ACharacterAIBase* GetQiDrainTarget() const;
    // The best target now (mode 0 as the tick searches; RelaxedSearchMode skips the screen test).
    ACharacterAIBase* FindQiDrainTarget(int32 Mode) const;
    // Where the rush stops before Target: its drain distance, at least both capsules apart.
    float GetRushStopDistance(const ACharacterAIBase* Target) const;
    // Nothing but pawns, walkable floor and low steps lies on the rush path to the stop point.
    bool IsRushPathClear(const ACharacterAIBase* Target) const;

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    ACharacterPlayerBase* GetLivingOwnerPlayer() const;
    bool IsValidCandidate(const ACharacterPlayerBase& Player, const ACharacterAIBase& Target,
                          int32 Mode) const;
    bool HasLineOfSight(const ACharacterPlayerBase& Player, const ACharacterAIBase& Target) const;
    void ApplyCapsuleRadius();
    void Track(ACharacterAIBase* Best);

    TWeakObjectPtr<ACharacterPlayerBase> OwnerPlayer;
    TWeakObjectPtr<ACharacterAIBase> TrackedTarget;
    float BaseRadius = 0.0f;
    float CurrentRadius = 0.0f;
    float HeightUp = 0.0f;
    float HeightDown = 0.0f;
};

// The follow-up target of a drain: among the actors within AimTargetMaxDistance of the player (by the
// object types, the player and the drain target left out), those in the cone of AimTargetMaxAngle degrees
// before the player, else those in the cone behind it (bOutBehind then true); of them the nearest
// living attackable prop that allows it, else the nearest living enemy. None when nothing fits.
PRODUCTION_API AActor* FindQiDrainFollowUpTarget(const ACharacterPlayerBase* Player,
                                                 const AActor* DrainTarget,
                                                 const TArray<ECollisionChannel>& ObjectTypes,
                                                 float AimTargetMaxDistance, float AimTargetMaxAngle,
                                                 bool& bOutBehind);
