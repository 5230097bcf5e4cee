// UCrowdPositioningComponent: the crowd ring of a combat room or the arena. Every solve interval it
// sorts the living members of its host, seats the most important of them on a ring around the
// player, turns every seat and every waiting spot into a reachable point on the navigation mesh,
// spreads the points apart, writes each member's point into its blackboard ("EQSTargetLocation",
// "bAtCombatSpot") and sets the three crowd flags the attack tokens read. It also switches
// reciprocal velocity avoidance on for its members and, shared by every ring of the process, for
// the player's movement.
//
// Rules a caller must know:
// - The members are the owning combat room's SpawnedMembers; for another owner those of its
//   ICrowdPositioningHost; else none. Stale entries are skipped, dead members get their three
//   flags cleared. Avoidance a ring switched on for a member is never switched off by it.
// - Nothing happens until StartPositioning; then a solve runs on the first tick and every
//   SolveInterval after it, at most once per frame (leftover time is dropped). No player (player
//   character 0 of the world, a damageable character) or no member: no solve.
// - StopPositioning (also at end play) switches the tick off, gives back its hold on the player's
//   avoidance, clears the flags of every remaining member and forgets all it kept.
// - The player's avoidance override is one per process (FCrowdAvoidanceOverride): the first ring
//   to hold it saves the player's three avoidance values, the last to let go restores them.
// - Members are keyed by their object index, stable while they live.
// - The solve's steps are public so that each can be run on a state built by hand; the tick runs
//   them in order. Game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/ConfigGameTypes.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "UObject/WeakObjectPtr.h"

class ACharacter;
class ACharacterAIBase;
class ACombatRoom;
class UCharacterMovementComponent;
class UNavigationSystemV1;

// The player's avoidance values while at least one crowd ring holds it, shared by all rings.
struct PRODUCTION_API FCrowdAvoidanceOverride
{
    int32 RefCount = 0;
    TWeakObjectPtr<UCharacterMovementComponent> MovementComponent;
    bool bSavedUseRVOAvoidance = false;
    float SavedAvoidanceWeight = 0.5f;
    float SavedAvoidanceConsiderationRadius = 500.0f;

    static constexpr float PlayerAvoidanceWeight = 0.05f;

    static FCrowdAvoidanceOverride& Get();
    // Forgets every hold without touching any movement component (for tests that start afresh).
    static void Reset();
};

// What one solve reads, built at its start.
struct PRODUCTION_API FCrowdSolveContext
{
    FCrowdPositioningSetting Settings;
    TWeakObjectPtr<UNavigationSystemV1> NavigationSystem;
    TWeakObjectPtr<ACharacter> Player;
    FVector PlayerLocation = FVector::ZeroVector;
    FVector BiasedCentre = FVector::ZeroVector;
    bool bDrawDebug = false;
    float DebugDuration = 0.0f;
    double Now = 0.0;
    float SettleRadius = 0.0f;
    float StayRadius = 0.0f;
    float MaxRadius = 0.0f;
    float MinRingRadius = 0.0f;
    int32 PathTestBudget = 0;

    bool IsMaxRadiusLimited() const;
};

// The seats of one solve (not kept between solves). Per-member arrays follow Members.
struct PRODUCTION_API FCrowdSolveState
{
    TArray<TWeakObjectPtr<ACharacterAIBase>> Members;
    int32 MemberCount = 0;
    int32 SeatCount = 0;
    TArray<int32> Seats;
    TArray<FVector> Targets;
    TArray<bool> SeatTaken;
    int32 RangedSeats = 0;
    int32 MeleeSeats = 0;
    int32 RangedSeatsUsed = 0;
    int32 MeleeSeatsUsed = 0;
    int32 RangedOverMelee = 0;
    int32 HighRankSeatCap = 0;
    int32 HighRankSeatsUsed = 0;

    // What the solve read of each member at its start: its key (object index), root location,
    // ring radius before the least ring, rank and kind.
    TArray<int32> Keys;
    TArray<FVector> Locations;
    TArray<float> RingRadii;
    TArray<EEnemyRank> Ranks;
    TArray<bool> bRanged;

    bool IsHighRank(int32 Member) const { return Ranks[Member] != EEnemyRank::General; }
    bool IsSeated(int32 Member) const { return Seats[Member] >= 0; }
};

class PRODUCTION_API UCrowdPositioningComponent : public UActorComponent
{
    DECLARE_CLASS(UCrowdPositioningComponent, UActorComponent)
public:
    UCrowdPositioningComponent();
    explicit UCrowdPositioningComponent(const FObjectInitializer& ObjectInitializer);

    // Query extents (half sizes) of the seat and separation targets, the waiting spots, and the
    // fallback and respot projections.
    static const FVector SeatQueryExtent;
    static const FVector WaitingQueryExtent;
    static const FVector FallbackQueryExtent;

    TWeakObjectPtr<ACombatRoom> CachedOwner;
    TWeakObjectPtr<ACharacter> CrowdAvoidancePlayer;

    // ---- Kept between solves (by member key) --------------------------------------------------
    float SolveTimer = 0.0f;
    TMap<int32, int32> RememberedSeats;
    TMap<int32, FVector> WaitingSpots;
    TMap<int32, double> LastRespotTimes;
    TSet<int32> SettledMembers;
    TMap<int32, double> LastProgressTimes;
    TMap<int32, float> LastProgressDistances;
    TMap<int32, double> LastSeatHandoverTimes;
    int32 LastSeatCount = -1;
    TSet<int32> AvoidanceEnabledMembers;
    bool bPlayerAvoidanceApplied = false;
    FName AtCombatSpotKeyName = FName(TEXT("bAtCombatSpot"));
    FName TargetLocationKeyName = FName(TEXT("EQSTargetLocation"));

    // The target each member was given at the last solve (what the console's dump shows).
    TMap<int32, FVector> LastPublishedTargets;
    // The debug view's lines of the last solve (only while the context's bDrawDebug is set).
    TArray<FString> DebugLines;

    // ---- Interface ----------------------------------------------------------------------------
    void StartPositioning();
    void StopPositioning();
    void ForgetMember(int32 ObjectIndex);
    ACombatRoom* GetOwningCombatRoom() const;
    // The key a member is kept under.
    static int32 KeyOf(const ACharacterAIBase* Member);

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

    // ---- The solve ----------------------------------------------------------------------------
    // The player the ring works around: CrowdAvoidancePlayer while valid, else the world's.
    ACharacter* FindCrowdPlayer() const;
    void ApplyPlayerAvoidanceOverride(ACharacter& Player, const FCrowdPositioningSetting& Settings);
    void ReleasePlayerAvoidanceOverride();
    bool BuildSolveContext(ACharacter& Player, const FCrowdPositioningSetting& Settings,
                           FCrowdSolveContext& OutContext) const;
    // The living members in the source's order (see the rules above).
    TArray<ACharacterAIBase*> GatherMembers();
    // The whole solve on gathered members.
    void Solve(FCrowdSolveContext& Context, const TArray<ACharacterAIBase*>& Members);

    // Seats.
    void BuildSeatState(FCrowdSolveContext& Context, const TArray<ACharacterAIBase*>& Members,
                        FCrowdSolveState& State);
    // Sorts, counts and splits a state whose per-member arrays are filled (Keys, Locations, ...).
    void PrepareSeatState(FCrowdSolveContext& Context, FCrowdSolveState& State);
    void RestoreRememberedSeats(const FCrowdSolveContext& Context, FCrowdSolveState& State);
    void PreemptSeats(const FCrowdSolveContext& Context, FCrowdSolveState& State);
    void HandOverSeats(const FCrowdSolveContext& Context, FCrowdSolveState& State);
    void GiveFreeSeats(const FCrowdSolveContext& Context, FCrowdSolveState& State);
    // Targets and publishing.
    void ResolveSeatTargets(FCrowdSolveContext& Context, FCrowdSolveState& State);
    // Two passes in a solve; each moves the seated targets apart at once, in member order.
    void SeparateSeatTargets(FCrowdSolveContext& Context, FCrowdSolveState& State, int32 Passes = 2);
    void PlaceWaitingSpots(FCrowdSolveContext& Context, FCrowdSolveState& State);
    void PublishTargets(const FCrowdSolveContext& Context, FCrowdSolveState& State);

    // Geometry and placement.
    static float MemberRingRadius(const FCrowdSolveContext& Context, const FCrowdSolveState& State,
                                  int32 Member);
    static FVector RingCentre(const FCrowdSolveContext& Context, float Radius);
    static FVector SeatPosition(const FCrowdSolveContext& Context, const FCrowdSolveState& State, int32 Seat,
                                float Radius);
    static FVector PushOutsideClearance(const FCrowdSolveContext& Context, const FVector& Point);
    static bool IsNavigable(FCrowdSolveContext& Context, const FVector& Point, const FVector& Extent,
                            FVector& OutProjected);
    // The reachable point for Point (see the resolve rules in the source); bOutFailed when none
    // was found and the answer is the member's own (projected) spot.
    static FVector ResolveTarget(FCrowdSolveContext& Context, const FVector& Point, const FVector& Extent,
                                 bool bStrict, const FVector& MemberLocation, bool& bOutFailed);

    bool CanTakeSeat(const FCrowdSolveState& State, int32 Member) const;
    void TakeSeat(FCrowdSolveState& State, int32 Member, int32 Seat);
    void FreeSeat(FCrowdSolveState& State, int32 Member);
    void ForgetSeat(int32 Key);

private:
    bool Outranks(const FCrowdSolveState& State, int32 Member, int32 Other) const;
    TArray<TWeakObjectPtr<ACharacterAIBase>> MemberSource() const;
};
