/*
 * Arranges a crowd of enemies around the player: some hold seats on a ring, the rest wait at spots
 * outside it. At each solve interval TickComponent builds a context, gathers the living members
 * and runs Solve, whose stages share one state of parallel arrays and must keep their order: seats
 * are settled first, then targets, then the results go to the blackboards and characters. Seats,
 * waiting spots and progress are remembered between solves by member key, so the ring does not
 * reshuffle each time. The player's avoidance settings are changed through one record shared by
 * all components, counted so that the last release restores them.
 */
#include "Feature/Encounter/Crowd/CrowdPositioningComponent.h"

#include "AI/Navigation/AvoidanceManager.h"
#include "AIController.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/Crowd/CrowdPositioningHost.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Token/TokenComponent.h"
#include "Feature/EnemyAI/Token/TokenInterface.h"
#include "Feature/EnemyAI/Token/TokenManagerSubsystem.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameplayTagContainer.h"
#include "Kismet/GameplayStatics.h"
#include "NavigationSystem.h"
#include "UObject/Reflection.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

DEFINE_LOG_CATEGORY_STATIC(LogCrowdPositioning, Log, All);

namespace
{
constexpr const TCHAR* RangedTypeTag = TEXT("Character.Type.Ranged");
constexpr const TCHAR* MeleeTypeTag = TEXT("Character.Type.Melee");
// Lengths up to this count as zero, which keeps directions from being computed out of a near-zero
// distance.
constexpr double Tiny = 0.0001;
constexpr int32 FallbackLineSteps = 6;
constexpr float RangedInPositionReach = 1.25f;

double Horizontal(const FVector& A, const FVector& B)
{
    return FVector::Dist2D(A, B);
}

// The horizontal unit direction from From to To; the world X axis when they stand on one spot.
FVector HorizontalDirection(const FVector& From, const FVector& To)
{
    const FVector Delta(To.X - From.X, To.Y - From.Y, 0.0);
    const double Length = Delta.Size2D();
    return Length > Tiny ? Delta / Length : FVector(1.0, 0.0, 0.0);
}

// The request does not insist that the tag exists. If it is not registered, the result is invalid
// and every member counts as melee.
bool IsRangedCharacter(const ACharacterAIBase& Member)
{
    const FGameplayTag Ranged = FGameplayTag::RequestGameplayTag(FName(RangedTypeTag), false);
    return Ranged.IsValid() && Member.CharacterTypes.HasTag(Ranged);
}

FVector RootLocation(const AActor* Actor)
{
    const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
    return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
}

UBlackboardComponent* BlackboardOf(const ACharacterAIBase& Member)
{
    const AAIController* Controller = Cast<AAIController>(Member.GetController());
    return Controller ? Controller->GetBlackboardComponent() : nullptr;
}

bool HasActiveToken(const ACharacterAIBase& Member)
{
    const ITokenInterface* Token = Cast<ITokenInterface>(&Member);
    const UTokenComponent* Component = Token ? Token->GetTokenComponent() : nullptr;
    return Component && Component->HasActiveToken();
}

// OutPoint is written only on success, so a caller may keep its old value after a false result. A
// missing navigation system counts as a failed projection.
bool Project(const FCrowdSolveContext& Context, const FVector& Point, const FVector& Extent,
             FVector& OutPoint)
{
    const UNavigationSystemV1* Navigation = Context.NavigationSystem.Get();
    FNavLocation Location;
    if (!Navigation || !Navigation->ProjectPointToNavigation(Point, Location, Extent))
    {
        return false;
    }
    OutPoint = Location.Location;
    return true;
}
} // namespace

IMPLEMENT_CLASS(UCrowdPositioningHost, "/Script/Production") {}

IMPLEMENT_CLASS(UCrowdPositioningComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CachedOwner, CPF_Transient);
    REFLECT_PROPERTY(Class, CrowdAvoidancePlayer, CPF_Transient);
}

// Seats search the widest box for navigable ground and waiting spots a smaller one. The smallest
// serves the short respot moves and the fallback to a member's own location, where the result
// should stay close to the start.
const FVector UCrowdPositioningComponent::SeatQueryExtent(800.0, 800.0, 600.0);
const FVector UCrowdPositioningComponent::WaitingQueryExtent(400.0, 400.0, 600.0);
const FVector UCrowdPositioningComponent::FallbackQueryExtent(200.0, 200.0, 400.0);

// ---- The avoidance override --------------------------------------------------------------------

FCrowdAvoidanceOverride& FCrowdAvoidanceOverride::Get()
{
    // One record for the whole process, because several components can act on the same player's
    // movement component at once.
    static FCrowdAvoidanceOverride Override;
    return Override;
}

// Drops the record and its count without writing the saved values back to the movement component.
void FCrowdAvoidanceOverride::Reset()
{
    Get() = FCrowdAvoidanceOverride();
}

namespace
{
// Does nothing if the movement component is gone or none was recorded. The count and the recorded
// component are left for the caller to update.
void RestoreSavedAvoidance(FCrowdAvoidanceOverride& Override)
{
    if (UCharacterMovementComponent* Movement = Override.MovementComponent.Get())
    {
        Movement->SetRVOAvoidanceWeight(Override.SavedAvoidanceWeight);
        Movement->AvoidanceConsiderationRadius = Override.SavedAvoidanceConsiderationRadius;
        Movement->SetAvoidanceEnabled(Override.bSavedUseRVOAvoidance);
    }
}
} // namespace

// BuildSolveContext stores FLT_MAX when no maximum radius is set, so anything smaller is a real
// limit.
bool FCrowdSolveContext::IsMaxRadiusLimited() const
{
    return MaxRadius < FLT_MAX;
}

// ---- Component ---------------------------------------------------------------------------------

UCrowdPositioningComponent::UCrowdPositioningComponent()
    : UCrowdPositioningComponent(FObjectInitializer::Get())
{
}

UCrowdPositioningComponent::UCrowdPositioningComponent(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    // The component can tick but starts switched off; StartPositioning and StopPositioning turn
    // the tick on and off.
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

// The remembered state is stored under this index rather than a pointer, so an entry does not keep
// a character alive. PrepareSeatState removes keys that no longer belong to a member of the solve.
int32 UCrowdPositioningComponent::KeyOf(const ACharacterAIBase* Member)
{
    return Member ? Member->GetInternalIndex() : INDEX_NONE;
}

void UCrowdPositioningComponent::BeginPlay()
{
    Super::BeginPlay();
    CachedOwner = GetOwningCombatRoom();
}

void UCrowdPositioningComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Positioning has to stop while the owner and members can still be reached, so that the
    // player's avoidance is released and the members' seat state cleared.
    StopPositioning();
    Super::EndPlay(EndPlayReason);
}

ACombatRoom* UCrowdPositioningComponent::GetOwningCombatRoom() const
{
    if (ACombatRoom* Room = CachedOwner.Get())
    {
        return Room;
    }
    return Cast<ACombatRoom>(GetOwner());
}

void UCrowdPositioningComponent::StartPositioning()
{
    SetComponentTickEnabled(true);
}

// Undoes what the solves left behind: the player's avoidance override, the seat state on each
// member and everything remembered. Members' own avoidance stays enabled; only the record of
// having enabled it is dropped, so a restart enables it again.
void UCrowdPositioningComponent::StopPositioning()
{
    SetComponentTickEnabled(false);
    // Only a component that applied the override may release it. A release without its own apply
    // would use up the count of another component that still needs the override.
    if (bPlayerAvoidanceApplied)
    {
        ReleasePlayerAvoidanceOverride();
        bPlayerAvoidanceApplied = false;
        CrowdAvoidancePlayer.Reset();
    }
    for (const TWeakObjectPtr<ACharacterAIBase>& Member : MemberSource())
    {
        if (ACharacterAIBase* Character = Member.Get())
        {
            Character->SetCrowdSeatState(false, false, false);
        }
    }
    RememberedSeats.Reset();
    WaitingSpots.Reset();
    LastRespotTimes.Reset();
    SettledMembers.Reset();
    LastProgressTimes.Reset();
    LastProgressDistances.Reset();
    LastSeatHandoverTimes.Reset();
    AvoidanceEnabledMembers.Reset();
    LastPublishedTargets.Reset();
    DebugLines.Reset();
    // No seat count is ever -1, so the next solve sees a change and starts with clean seat memory.
    LastSeatCount = -1;
    // A ring started again solves on its first tick.
    SolveTimer = 0.0f;
}

// LastSeatHandoverTimes is left alone because its keys are seat numbers, not member keys. Removing
// a member's key there would erase the cooldown of an unrelated seat.
void UCrowdPositioningComponent::ForgetMember(int32 ObjectIndex)
{
    RememberedSeats.Remove(ObjectIndex);
    WaitingSpots.Remove(ObjectIndex);
    LastRespotTimes.Remove(ObjectIndex);
    LastProgressTimes.Remove(ObjectIndex);
    LastProgressDistances.Remove(ObjectIndex);
    SettledMembers.Remove(ObjectIndex);
    AvoidanceEnabledMembers.Remove(ObjectIndex);
    LastPublishedTargets.Remove(ObjectIndex);
}

// Progress is measured toward one particular seat, so it loses its meaning together with the seat.
// The waiting spot and the settled mark do not depend on the seat and stay.
void UCrowdPositioningComponent::ForgetSeat(int32 Key)
{
    RememberedSeats.Remove(Key);
    LastProgressTimes.Remove(Key);
    LastProgressDistances.Remove(Key);
}

// A combat room is asked first, then an owner that implements the host interface. With neither,
// the list is empty and TickComponent ends before solving.
TArray<TWeakObjectPtr<ACharacterAIBase>> UCrowdPositioningComponent::MemberSource() const
{
    if (const ACombatRoom* Room = GetOwningCombatRoom())
    {
        return Room->SpawnedMembers;
    }
    if (const ICrowdPositioningHost* Host = Cast<ICrowdPositioningHost>(GetOwner()))
    {
        return Host->GetCrowdMembers();
    }
    return {};
}

TArray<ACharacterAIBase*> UCrowdPositioningComponent::GatherMembers()
{
    TArray<ACharacterAIBase*> Members;
    for (const TWeakObjectPtr<ACharacterAIBase>& Entry : MemberSource())
    {
        ACharacterAIBase* Member = Entry.Get();
        if (!Member)
        {
            continue;
        }
        // A dead member may have held a seat in the last solve, so its state is cleared here
        // before it drops out. Its seat memory is pruned in PrepareSeatState.
        if (Member->IsDead())
        {
            Member->SetCrowdSeatState(false, false, false);
            continue;
        }
        const int32 Key = KeyOf(Member);
        // Avoidance is switched on once per remembered member, not at every solve. A member
        // without a movement component is not recorded and is tried again next time.
        if (!AvoidanceEnabledMembers.Contains(Key))
        {
            if (UCharacterMovementComponent* Movement = Member->GetCharacterMovement())
            {
                Movement->SetAvoidanceEnabled(true);
                AvoidanceEnabledMembers.Add(Key);
            }
        }
        Members.Add(Member);
    }
    return Members;
}

// The player found earlier is kept for as long as it exists; the search runs again only after that
// reference has gone or been reset.
ACharacter* UCrowdPositioningComponent::FindCrowdPlayer() const
{
    if (ACharacter* Player = CrowdAvoidancePlayer.Get())
    {
        return Player;
    }
    return UTokenManagerSubsystem::FindPlayer(this);
}

// Raises the player's avoidance so that the crowd steers around it. The first component to act on
// a movement component saves its original values; later ones only raise the count. With two
// components on one player the count is 2, and the originals return after the second release.
void UCrowdPositioningComponent::ApplyPlayerAvoidanceOverride(ACharacter& Player,
                                                              const FCrowdPositioningSetting& Settings)
{
    UCharacterMovementComponent* Movement = Player.GetCharacterMovement();
    if (!Movement)
    {
        return;
    }
    // Reapplying must first give back this component's earlier claim, or the count would grow by
    // one without a matching release.
    if (bPlayerAvoidanceApplied)
    {
        ReleasePlayerAvoidanceOverride();
    }
    FCrowdAvoidanceOverride& Override = FCrowdAvoidanceOverride::Get();
    // Saving happens only for a component not yet on record. Saving again for the same one would
    // store the override values as if they were the originals, and the player would keep them
    // after the last release. A different component that was on record gets its values back first.
    if (Override.MovementComponent.Get() != Movement)
    {
        RestoreSavedAvoidance(Override);
        Override.bSavedUseRVOAvoidance = Movement->bUseRVOAvoidance;
        Override.SavedAvoidanceWeight = Movement->GetRVOAvoidanceWeight();
        Override.SavedAvoidanceConsiderationRadius = Movement->GetRVOAvoidanceConsiderationRadius();
        Override.MovementComponent = Movement;
    }
    Override.RefCount += 1;
    Movement->SetRVOAvoidanceWeight(FCrowdAvoidanceOverride::PlayerAvoidanceWeight);
    // The radius is built from the saved value, not the current one, so repeated calls give the
    // same result, and it is not set below what the player had.
    Movement->AvoidanceConsiderationRadius =
        FMath::Max(Settings.PlayerClearance, Override.SavedAvoidanceConsiderationRadius);
    Movement->SetAvoidanceEnabled(true);
    bPlayerAvoidanceApplied = true;
    CrowdAvoidancePlayer = &Player;
}

void UCrowdPositioningComponent::ReleasePlayerAvoidanceOverride()
{
    FCrowdAvoidanceOverride& Override = FCrowdAvoidanceOverride::Get();
    // The count may already be zero, for instance after Reset. It must not go negative, or a later
    // apply would not bring it back to a positive number.
    if (Override.RefCount < 1)
    {
        return;
    }
    Override.RefCount -= 1;
    if (Override.RefCount == 0)
    {
        RestoreSavedAvoidance(Override);
        Override.MovementComponent.Reset();
    }
}

// Collects what a solve needs so that each stage works from the same player location, time and
// settings. It fails only without a world, and OutContext is then untouched.
bool UCrowdPositioningComponent::BuildSolveContext(ACharacter& Player,
                                                   const FCrowdPositioningSetting& Settings,
                                                   FCrowdSolveContext& OutContext) const
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return false;
    }
    FCrowdSolveContext Context;
    Context.Settings = Settings;
    // A navigation system without a mesh projects nothing: the targets are used unprojected, as
    // without one.
    UNavigationSystemV1* Navigation = UNavigationSystemV1::GetCurrent(World);
    Context.NavigationSystem = Navigation && Navigation->HasNavigationData() ? Navigation : nullptr;
    Context.Player = &Player;
    Context.PlayerLocation = RootLocation(&Player);
    Context.BiasedCentre = Context.PlayerLocation;
    // Shifts the ring centre along the camera's view, flattened to the ground. A bias of 200 with
    // the camera facing world X moves the centre 200 along X. A camera looking straight down has
    // no horizontal direction, and the centre stays on the player. RingCentre later limits the
    // shift for each radius.
    if (Settings.CameraBias > 0.0f)
    {
        if (const APlayerCameraManager* Camera = UGameplayStatics::GetPlayerCameraManager(this, 0))
        {
            FVector Forward = Camera->GetCameraRotation().Vector();
            Forward.Z = 0.0;
            if (Forward.SizeSquared() > 1e-8)
            {
                Context.BiasedCentre += Forward.GetSafeNormal() * double(Settings.CameraBias);
            }
        }
    }
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    Context.bDrawDebug = Settings.bDrawDebug && GameInstance && GameInstance->IsDebugViewEnabled();
    Context.DebugDuration = Settings.SolveInterval + 0.05f;
    Context.Now = World->GetTimeSeconds();
    Context.SettleRadius = Settings.SettleRadius;
    // Leaving the settled state takes a greater distance than entering it, so a member near the
    // edge does not flicker. With a settle radius of 80 and an unsettle radius of 150, a member
    // settles below 80 and stays settled below 150. The larger value is used in case the settings
    // are the other way round.
    Context.StayRadius = FMath::Max(Settings.SettleRadius, Settings.UnsettleRadius);
    // The limit is kept at or above the clearance, otherwise pulling a target in to the maximum
    // would put it back too close to the player. A setting of zero or less means no limit.
    Context.MaxRadius = Settings.MaxCrowdRadius > Tiny
                            ? FMath::Max(Settings.MaxCrowdRadius, Settings.PlayerClearance)
                            : FLT_MAX;
    OutContext = Context;
    return true;
}

void UCrowdPositioningComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                               FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    const UConfigGame* Config = UConfigGame::Get();
    if (!Config)
    {
        return;
    }
    const FCrowdPositioningSetting& Settings = Config->GetCrowdPositioningSetting();
    // The timer is reloaded before the checks below, so a tick that finds no player or members
    // also waits a full interval before the next try.
    SolveTimer -= DeltaTime;
    if (SolveTimer > 0.0f)
    {
        return;
    }
    SolveTimer = Settings.SolveInterval;

    ACharacter* Player = FindCrowdPlayer();
    if (!Player)
    {
        return;
    }
    // The override is applied on the first solve and again when the player changes. A player
    // without a movement component is left alone, and the solve still runs.
    if ((!bPlayerAvoidanceApplied || Player != CrowdAvoidancePlayer.Get()) && Player->GetCharacterMovement())
    {
        ApplyPlayerAvoidanceOverride(*Player, Settings);
    }
    FCrowdSolveContext Context;
    if (!BuildSolveContext(*Player, Settings, Context))
    {
        return;
    }
    const TArray<ACharacterAIBase*> Members = GatherMembers();
    if (Members.IsEmpty())
    {
        return;
    }
    Solve(Context, Members);
}

// Each stage depends on the ones before it. Preemption only frees seats, which GiveFreeSeats then
// fills. ResolveSeatTargets can take a seat away again, so waiting spots are placed after it, when
// it is certain who has no seat. Publishing comes last, because later stages read and move the
// targets of earlier ones.
void UCrowdPositioningComponent::Solve(FCrowdSolveContext& Context, const TArray<ACharacterAIBase*>& Members)
{
    DebugLines.Reset();
    FCrowdSolveState State;
    BuildSeatState(Context, Members, State);
    RestoreRememberedSeats(Context, State);
    PreemptSeats(Context, State);
    HandOverSeats(Context, State);
    GiveFreeSeats(Context, State);
    ResolveSeatTargets(Context, State);
    SeparateSeatTargets(Context, State);
    PlaceWaitingSpots(Context, State);
    PublishTargets(Context, State);
    for (const FString& Line : DebugLines)
    {
        UE_LOG(LogCrowdPositioning, Log, TEXT("%s"), *Line);
    }
}

// ---- Seats -------------------------------------------------------------------------------------

void UCrowdPositioningComponent::BuildSeatState(FCrowdSolveContext& Context,
                                                const TArray<ACharacterAIBase*>& Members,
                                                FCrowdSolveState& State)
{
    State = FCrowdSolveState();
    for (ACharacterAIBase* Member : Members)
    {
        State.Members.Add(Member);
        State.Keys.Add(KeyOf(Member));
        State.Locations.Add(RootLocation(Member));
        State.RingRadii.Add(Member ? Context.Settings.GetRingRadius(Member->CharacterTypes)
                                   : Context.Settings.DefaultRingRadius);
        State.Ranks.Add(Member ? Member->GetEnemyRank() : EEnemyRank::General);
        State.bRanged.Add(Member && IsRangedCharacter(*Member));
    }
    PrepareSeatState(Context, State);
}

// Puts the members in priority order, fixes the number of seats and how they are shared out, and
// drops memory that no longer applies. Later stages walk the members by index, so a lower index is
// served first.
void UCrowdPositioningComponent::PrepareSeatState(FCrowdSolveContext& Context, FCrowdSolveState& State)
{
    const FCrowdPositioningSetting& Settings = Context.Settings;
    const int32 N = State.Members.Num();

    // Valid first, higher rank first, melee before ranged, nearer first.
    TArray<int32> Order;
    for (int32 Index = 0; Index < N; ++Index)
    {
        Order.Add(Index);
    }
    // Indices are sorted instead of members, so that one order can be applied to all the parallel
    // arrays. Members that compare equal keep the order in which they were gathered.
    std::stable_sort(Order.GetData(), Order.GetData() + N,
                     [&State, &Context](int32 A, int32 B)
                     {
                         const bool bValidA = State.Members[A].IsValid();
                         const bool bValidB = State.Members[B].IsValid();
                         if (bValidA != bValidB)
                         {
                             return bValidA;
                         }
                         if (State.Ranks[A] != State.Ranks[B])
                         {
                             return State.Ranks[A] > State.Ranks[B];
                         }
                         if (State.bRanged[A] != State.bRanged[B])
                         {
                             return !State.bRanged[A];
                         }
                         return FVector::Dist(Context.PlayerLocation, State.Locations[A]) <
                                FVector::Dist(Context.PlayerLocation, State.Locations[B]);
                     });
    FCrowdSolveState Sorted;
    for (int32 Index : Order)
    {
        Sorted.Members.Add(State.Members[Index]);
        Sorted.Keys.Add(State.Keys[Index]);
        Sorted.Locations.Add(State.Locations[Index]);
        Sorted.RingRadii.Add(State.RingRadii[Index]);
        Sorted.Ranks.Add(State.Ranks[Index]);
        Sorted.bRanged.Add(State.bRanged[Index]);
    }
    State = MoveTemp(Sorted);

    State.MemberCount = N;
    // A slot setting below 1 means no limit, so every member gets a seat. Five members with three
    // slots give three seats.
    State.SeatCount = Settings.MaxRingSlots < 1 ? N : FMath::Min(N, Settings.MaxRingSlots);
    const int32 S = State.SeatCount;
    State.Seats.Init(-1, N);
    State.Targets.Init(FVector::ZeroVector, N);
    State.SeatTaken.Init(false, S);

    // A seat number stands for an angle that depends on the count: seat 1 is at 90 degrees out of
    // 4 seats but at 60 degrees out of 6. When the count changes, remembered numbers would point
    // to other places, so they are dropped along with progress and handover times.
    if (S != LastSeatCount)
    {
        RememberedSeats.Reset();
        LastProgressTimes.Reset();
        LastProgressDistances.Reset();
        LastSeatHandoverTimes.Reset();
        LastSeatCount = S;
    }

    // Neighbouring seats on a circle of radius r are 2 * r * sin(pi / S) apart. Solving for r
    // gives the smallest ring that keeps them PersonalRadius apart: with 6 seats and a personal
    // radius of 100 it is 100 / (2 * 0.5) = 100. A single seat has no neighbour, and its sine
    // would be about zero, so only the clearance counts there.
    Context.MinRingRadius =
        S >= 2 ? FMath::Max(Settings.PlayerClearance,
                            float(Settings.PersonalRadius / (2.0 * std::sin(UE_DOUBLE_PI / double(S)))))
               : Settings.PlayerClearance;
    // Limits the path searches of one solve. One member gives 22, raised to 24; ten give 76;
    // thirty would give 196 and are held at 160.
    Context.PathTestBudget = FMath::Clamp(6 * N + 16, 24, 160);

    TSet<int32> Present;
    for (int32 Key : State.Keys)
    {
        Present.Add(Key);
    }
    // Works for sets of keys and for maps keyed by member. Keys are collected first and removed
    // afterwards, because the container must not change while it is being walked.
    const auto Prune = [&Present](auto& Container)
    {
        TArray<int32> Gone;
        for (const auto& Entry : Container)
        {
            if constexpr (std::is_same_v<std::decay_t<decltype(Entry)>, int32>)
            {
                if (!Present.Contains(Entry))
                {
                    Gone.Add(Entry);
                }
            }
            else
            {
                if (!Present.Contains(Entry.Key))
                {
                    Gone.Add(Entry.Key);
                }
            }
        }
        for (int32 Key : Gone)
        {
            Container.Remove(Key);
        }
    };
    Prune(RememberedSeats);
    Prune(WaitingSpots);
    Prune(LastRespotTimes);
    Prune(LastProgressTimes);
    Prune(LastProgressDistances);
    Prune(SettledMembers);
    Prune(AvoidanceEnabledMembers);
    Prune(LastPublishedTargets);

    // Stale references count as melee.
    int32 Ranged = 0;
    for (int32 Index = 0; Index < N; ++Index)
    {
        if (State.Members[Index].IsValid() && State.bRanged[Index])
        {
            ++Ranged;
        }
    }
    // In a mixed crowd the ranged members may not take every seat, so at least one is left for
    // melee. With a single seat this leaves none for ranged members.
    const int32 Limit = Ranged == N ? S : FMath::Max(S - 1, 0);
    // Seats are shared in proportion to the numbers, rounded to the nearest. Two ranged out of six
    // with four seats gives 1.33, so 1 ranged and 3 melee seats. One ranged out of ten gives 0.4,
    // which rounds to 0 and is raised to 1, so that a few ranged members are not shut out, as long
    // as the limit above allows it.
    const int32 Proportional = N > 0 ? int32(std::floor(double(Ranged) / double(N) * double(S) + 0.5)) : 0;
    State.RangedSeats =
        Ranged == 0 ? 0 : FMath::Max(0, FMath::Min(FMath::Min(FMath::Max(Proportional, 1), Ranged), Limit));
    State.MeleeSeats = S - State.RangedSeats;
    State.RangedSeatsUsed = 0;
    State.MeleeSeatsUsed = 0;
    State.RangedOverMelee = 0;
    // A cap of zero means high rank members are not limited, as the checks on it require it to be
    // above zero.
    State.HighRankSeatCap = FMath::Max(Settings.MaxHighRankRingSlots, 0);
    State.HighRankSeatsUsed = 0;
}

// Answers whether the member's group still has room: the high rank cap first, then the ranged or
// melee share. Whether a particular seat is free is up to the caller.
bool UCrowdPositioningComponent::CanTakeSeat(const FCrowdSolveState& State, int32 Member) const
{
    if (State.IsHighRank(Member) && State.HighRankSeatCap > 0 &&
        State.HighRankSeatsUsed >= State.HighRankSeatCap)
    {
        return false;
    }
    return State.bRanged[Member] ? State.RangedSeatsUsed < State.RangedSeats
                                 : State.MeleeSeatsUsed < State.MeleeSeats;
}

// The seat must be free, the member unseated and CanTakeSeat true; nothing is checked here. The
// used counts have to change together with the seat, because all later quota decisions read them.
// RememberedSeats is not written, so the caller has to see to that.
void UCrowdPositioningComponent::TakeSeat(FCrowdSolveState& State, int32 Member, int32 Seat)
{
    State.Seats[Member] = Seat;
    State.SeatTaken[Seat] = true;
    (State.bRanged[Member] ? State.RangedSeatsUsed : State.MeleeSeatsUsed) += 1;
    if (State.IsHighRank(Member))
    {
        State.HighRankSeatsUsed += 1;
    }
}

// The exact reverse of TakeSeat, with the member's memory of the seat dropped too, so the next
// solve does not restore it. A member without a seat is left as it is, which keeps the counts from
// dropping twice.
void UCrowdPositioningComponent::FreeSeat(FCrowdSolveState& State, int32 Member)
{
    const int32 Seat = State.Seats[Member];
    if (Seat < 0)
    {
        return;
    }
    State.SeatTaken[Seat] = false;
    State.Seats[Member] = -1;
    (State.bRanged[Member] ? State.RangedSeatsUsed : State.MeleeSeatsUsed) -= 1;
    if (State.IsHighRank(Member))
    {
        State.HighRankSeatsUsed -= 1;
    }
    ForgetSeat(State.Keys[Member]);
}

void UCrowdPositioningComponent::RestoreRememberedSeats(const FCrowdSolveContext& Context,
                                                        FCrowdSolveState& State)
{
    (void)Context;
    // Members are taken in priority order, so when a quota has shrunk the later ones lose out. If
    // the ranged share falls from 2 to 1, the first of two ranged members keeps its seat and the
    // second one's is forgotten.
    for (int32 Member = 0; Member < State.MemberCount; ++Member)
    {
        const int32* Remembered = RememberedSeats.Find(State.Keys[Member]);
        if (!Remembered)
        {
            continue;
        }
        const int32 Seat = *Remembered;
        if (Seat >= 0 && Seat < State.SeatCount && !State.SeatTaken[Seat] && CanTakeSeat(State, Member))
        {
            TakeSeat(State, Member, Seat);
        }
        else
        {
            ForgetSeat(State.Keys[Member]);
        }
    }
}

// Decides whether Member may push Other off its seat. A higher rank always may and a lower rank
// never. At equal rank the ranged and melee shares decide, and two members of the same kind leave
// each other alone.
bool UCrowdPositioningComponent::Outranks(const FCrowdSolveState& State, int32 Member, int32 Other) const
{
    if (State.Ranks[Member] != State.Ranks[Other])
    {
        return State.Ranks[Member] > State.Ranks[Other];
    }
    if (State.bRanged[Member] && !State.bRanged[Other])
    {
        // RangedOverMelee counts the ranged members already promised a melee member's seat in this
        // solve, who do not show in RangedSeatsUsed yet. With a share of 2 and 1 used, the first
        // challenge gives 0 + 1 < 2 and passes; the next gives 1 + 1 < 2 and fails.
        return State.RangedOverMelee + State.RangedSeatsUsed < State.RangedSeats;
    }
    if (!State.bRanged[Member] && State.bRanged[Other])
    {
        return State.RangedSeatsUsed > State.RangedSeats;
    }
    return false;
}

// Frees one seat for each unseated member that outranks somebody seated. The member is not seated
// here: GiveFreeSeats does that in priority order, so the seat it finally gets may be another one.
void UCrowdPositioningComponent::PreemptSeats(const FCrowdSolveContext& Context, FCrowdSolveState& State)
{
    for (int32 Member = 0; Member < State.MemberCount; ++Member)
    {
        if (State.IsSeated(Member))
        {
            continue;
        }
        // When the high rank cap is full, pushing out a lower rank would not help, as CanTakeSeat
        // would still refuse this member. Only a seated high rank member is then worth removing.
        const bool bOnlyHighRank = State.IsHighRank(Member) && State.HighRankSeatCap > 0 &&
                                   State.HighRankSeatsUsed >= State.HighRankSeatCap;
        int32 Victim = INDEX_NONE;
        double VictimDistance = 0.0;
        for (int32 Other = 0; Other < State.MemberCount; ++Other)
        {
            if (Other == Member || !State.IsSeated(Other) || !Outranks(State, Member, Other) ||
                (bOnlyHighRank && !State.IsHighRank(Other)))
            {
                continue;
            }
            const double Distance = FVector::Dist(Context.PlayerLocation, State.Locations[Other]);
            // The victim is the lowest ranked seated member that qualifies and, among equals, the
            // one farthest from the player.
            if (Victim == INDEX_NONE || State.Ranks[Other] < State.Ranks[Victim] ||
                (State.Ranks[Other] == State.Ranks[Victim] && Distance > VictimDistance))
            {
                Victim = Other;
                VictimDistance = Distance;
            }
        }
        if (Victim == INDEX_NONE)
        {
            continue;
        }
        if (State.bRanged[Member] && !State.bRanged[Victim])
        {
            State.RangedOverMelee += 1;
        }
        FreeSeat(State, Victim);
    }
}

// Passes a seat from an owner that is not getting closer to an unseated member that is clearly
// nearer. Both must be of the same kind and the same high rank status, so the quotas are
// unaffected. The counters record why each seat was kept and only feed the debug lines.
void UCrowdPositioningComponent::HandOverSeats(const FCrowdSolveContext& Context, FCrowdSolveState& State)
{
    const FCrowdPositioningSetting& Settings = Context.Settings;
    int32 Examined = 0, SeatDone = 0, Settled = 0, Token = 0, Progressing = 0, Patience = 0, Cooldown = 0,
          NoTaker = 0, Margin = 0, Taken = 0;
    int32 Slotless = 0;
    for (int32 Member = 0; Member < State.MemberCount; ++Member)
    {
        Slotless += State.IsSeated(Member) ? 0 : 1;
    }
    TArray<bool> HandedOver;
    HandedOver.Init(false, State.SeatCount);
    TSet<int32> LostThisPass;
    TArray<FString> SeatLines;

    for (int32 Owner = 0; Owner < State.MemberCount; ++Owner)
    {
        ACharacterAIBase* OwnerCharacter = State.Members[Owner].Get();
        if (!State.IsSeated(Owner) || !OwnerCharacter)
        {
            continue;
        }
        ++Examined;
        const int32 Seat = State.Seats[Owner];
        const int32 OwnerKey = State.Keys[Owner];
        // The seat is taken at the owner's ring radius, and challengers are measured to that same
        // point, so the two distances can be compared.
        const FVector P = SeatPosition(Context, State, Seat, MemberRingRadius(Context, State, Owner));
        const float D = float(Horizontal(State.Locations[Owner], P));

        bool bSettled = false;
        bool bProgressing = false;
        if (SettledMembers.Contains(OwnerKey))
        {
            bSettled = true;
            LastProgressTimes.Remove(OwnerKey);
            LastProgressDistances.Remove(OwnerKey);
        }
        else if (const float* Previous = LastProgressDistances.Find(OwnerKey))
        {
            // Progress is counted from the last recorded distance, not from the last solve, so
            // slow steady movement adds up. With a required progress of 50 and a record of 400, a
            // distance of 380 changes nothing, but 345 counts and becomes the new record.
            if (*Previous - D >= Settings.SeatHandoverProgress)
            {
                bProgressing = true;
                LastProgressTimes.Add(OwnerKey, Context.Now);
                LastProgressDistances.Add(OwnerKey, D);
            }
        }
        else
        {
            // On the first look at an owner there is nothing to compare with, so its distance and
            // the time become the starting point for the patience test.
            LastProgressTimes.Add(OwnerKey, Context.Now);
            LastProgressDistances.Add(OwnerKey, D);
        }

        // The new owner of a seat may come later in this same loop, and it must not lose the seat
        // again in this pass. The progress update above has still run for it.
        if (HandedOver[Seat])
        {
            ++SeatDone;
            continue;
        }
        if (bSettled)
        {
            ++Settled;
            continue;
        }
        // An owner holding an active token keeps its seat, however long it has been stuck.
        if (HasActiveToken(*OwnerCharacter))
        {
            ++Token;
            continue;
        }
        if (bProgressing)
        {
            ++Progressing;
            continue;
        }
        const double* ProgressTime = LastProgressTimes.Find(OwnerKey);
        if (!ProgressTime || Context.Now - *ProgressTime < Settings.SeatHandoverPatience)
        {
            ++Patience;
            continue;
        }
        // The same patience value also serves as a cooldown on the seat itself, so a seat that is
        // hard to reach is not passed around at every solve.
        const double* SeatTime = LastSeatHandoverTimes.Find(Seat);
        if (SeatTime && Context.Now - *SeatTime < Settings.SeatHandoverPatience)
        {
            ++Cooldown;
            continue;
        }
        const double StuckTime = Context.Now - *ProgressTime;

        int32 Taker = INDEX_NONE;
        double T = 0.0;
        for (int32 Other = 0; Other < State.MemberCount; ++Other)
        {
            // An owner that lost its seat in this pass may not take another one from a later
            // owner, which would only make members trade places.
            if (State.IsSeated(Other) || LostThisPass.Contains(Other) ||
                State.bRanged[Other] != State.bRanged[Owner] ||
                State.IsHighRank(Other) != State.IsHighRank(Owner))
            {
                continue;
            }
            const double Distance = Horizontal(State.Locations[Other], P);
            if (Taker == INDEX_NONE || Distance < T)
            {
                Taker = Other;
                T = Distance;
            }
        }
        if (Taker == INDEX_NONE)
        {
            ++NoTaker;
            continue;
        }
        // Being a little nearer is not enough. With a personal radius of 100 and a challenger 250
        // from the seat, the owner has to be more than 350 away to lose it. This keeps two members
        // at similar distances from swapping back and forth.
        if (D <= Settings.PersonalRadius + T)
        {
            ++Margin;
            continue;
        }

        const int32 TakerKey = State.Keys[Taker];
        // The seat changes hands directly instead of through FreeSeat and TakeSeat: it stays
        // taken, and since both members belong to the same groups the used counts remain right.
        // Progress is cleared for both, so the new owner starts with a fresh baseline and its full
        // patience.
        State.Seats[Owner] = -1;
        RememberedSeats.Remove(OwnerKey);
        LastProgressTimes.Remove(OwnerKey);
        LostThisPass.Add(Owner);
        State.Seats[Taker] = Seat;
        RememberedSeats.Add(TakerKey, Seat);
        LastProgressTimes.Remove(TakerKey);
        LastProgressDistances.Remove(OwnerKey);
        LastProgressDistances.Remove(TakerKey);
        LastSeatHandoverTimes.Add(Seat, Context.Now);
        HandedOver[Seat] = true;
        ++Taken;
        if (Context.bDrawDebug)
        {
            const ACharacterAIBase* TakerCharacter = State.Members[Taker].Get();
            SeatLines.Add(
                FString::Printf(TEXT("\n   seat %d: %s -> %s (owner stuck %.1fs at %.0fuu, taker %.0fuu)"),
                                Seat, *OwnerCharacter->GetName(),
                                TakerCharacter ? *TakerCharacter->GetName() : TEXT("none"), StuckTime, D, T));
            DebugLines.Add(OwnerCharacter->GetName() + TEXT(": ") +
                           FString::Printf(TEXT("SEAT %d STOLEN"), Seat));
        }
    }

    if (Context.bDrawDebug)
    {
        DebugLines.Add(FString::Printf(
            TEXT("Seat handover: %d taken | %d seats examined | %d slotless challengers%s"), Taken, Examined,
            Slotless, Slotless == 0 ? TEXT("  <-- NO CANDIDATES: nothing can ever steal") : TEXT("")));
        DebugLines.Add(FString::Printf(TEXT("  blocked by: seat-done %d | settled %d | token %d | "
                                            "progressing %d | patience %d | cooldown %d | "
                                            "no-taker %d | margin %d%s"),
                                       SeatDone, Settled, Token, Progressing, Patience, Cooldown, NoTaker,
                                       Margin, *FString::Join(SeatLines, TEXT(""))));
    }
}

// Walks the unseated members in priority order and gives each the nearest free seat that its quota
// allows. A refused member is passed over and the next one is tried, so a seat can stay empty when
// the high rank cap shuts out everyone left.
void UCrowdPositioningComponent::GiveFreeSeats(const FCrowdSolveContext& Context, FCrowdSolveState& State)
{
    int32 Held = 0;
    for (bool bTaken : State.SeatTaken)
    {
        Held += bTaken ? 1 : 0;
    }
    for (int32 Member = 0; Member < State.MemberCount && Held < State.SeatCount; ++Member)
    {
        if (State.IsSeated(Member) || !CanTakeSeat(State, Member))
        {
            continue;
        }
        const float Radius = MemberRingRadius(Context, State, Member);
        int32 Best = INDEX_NONE;
        double BestDistance = 0.0;
        for (int32 Seat = 0; Seat < State.SeatCount; ++Seat)
        {
            if (State.SeatTaken[Seat])
            {
                continue;
            }
            const double Distance =
                FVector::Dist(State.Locations[Member], SeatPosition(Context, State, Seat, Radius));
            if (Best == INDEX_NONE || Distance < BestDistance)
            {
                Best = Seat;
                BestDistance = Distance;
            }
        }
        if (Best == INDEX_NONE)
        {
            return;
        }
        TakeSeat(State, Member, Best);
        // Remembering the seat lets RestoreRememberedSeats hand it back at the next solve. Old
        // progress belonged to another seat and has to go.
        RememberedSeats.Add(State.Keys[Member], Best);
        LastProgressTimes.Remove(State.Keys[Member]);
        LastProgressDistances.Remove(State.Keys[Member]);
        ++Held;
    }
}

// ---- Geometry ----------------------------------------------------------------------------------

float UCrowdPositioningComponent::MemberRingRadius(const FCrowdSolveContext& Context,
                                                   const FCrowdSolveState& State, int32 Member)
{
    // A member keeps its own preferred radius unless that ring would be too tight for the number
    // of seats.
    return FMath::Max(State.RingRadii[Member], Context.MinRingRadius);
}

// Gives the centre of a ring with this radius: the camera-biased centre, pulled back toward the
// player as far as the clearance demands.
FVector UCrowdPositioningComponent::RingCentre(const FCrowdSolveContext& Context, float Radius)
{
    // The centre may move off the player by no more than the radius exceeds the clearance. With a
    // radius of 500 and a clearance of 300, a shift of 250 is cut to 200, and the nearest point of
    // the ring is still 300 from the player. With no slack the ring is centred on the player.
    const double Slack = FMath::Max(double(Radius) - double(Context.Settings.PlayerClearance), 0.0);
    FVector Offset(Context.BiasedCentre.X - Context.PlayerLocation.X,
                   Context.BiasedCentre.Y - Context.PlayerLocation.Y, 0.0);
    if (Slack < Tiny)
    {
        Offset = FVector::ZeroVector;
    }
    else if (Offset.Size2D() > Slack)
    {
        Offset = Offset.GetSafeNormal2D() * Slack;
    }
    return FVector(Context.PlayerLocation.X + Offset.X, Context.PlayerLocation.Y + Offset.Y,
                   Context.BiasedCentre.Z);
}

// Seats are spread evenly, starting from the world X axis, so they follow the player's position
// but do not turn with the player or the camera. With four seats, seat 1 is at 90 degrees, which
// is straight along Y from the centre. The count is raised to at least 1 to avoid dividing by
// zero.
FVector UCrowdPositioningComponent::SeatPosition(const FCrowdSolveContext& Context,
                                                 const FCrowdSolveState& State, int32 Seat, float Radius)
{
    const FVector Centre = RingCentre(Context, Radius);
    const int32 S = FMath::Max(State.SeatCount, 1);
    const double Angle = 2.0 * UE_DOUBLE_PI * double(Seat) / double(S);
    return FVector(Centre.X + std::cos(Angle) * Radius, Centre.Y + std::sin(Angle) * Radius, Centre.Z);
}

// Moves a point that is too close out to the clearance circle, in its own direction and at its own
// height. A point exactly on the player has no direction and goes out along world X.
FVector UCrowdPositioningComponent::PushOutsideClearance(const FCrowdSolveContext& Context,
                                                         const FVector& Point)
{
    const double Clearance = Context.Settings.PlayerClearance;
    if (Horizontal(Context.PlayerLocation, Point) >= Clearance)
    {
        return Point;
    }
    const FVector Direction = HorizontalDirection(Context.PlayerLocation, Point);
    return FVector(Context.PlayerLocation.X + Direction.X * Clearance,
                   Context.PlayerLocation.Y + Direction.Y * Clearance, Point.Z);
}

// A point is usable if it projects onto the navigation mesh and a path from the player reaches it.
// The path test rules out ground that is near but cut off.
bool UCrowdPositioningComponent::IsNavigable(FCrowdSolveContext& Context, const FVector& Point,
                                             const FVector& Extent, FVector& OutProjected)
{
    FVector Projected;
    if (!Project(Context, Point, Extent, Projected))
    {
        return false;
    }
    // Only a point that projected costs a path search. Once the budget is used up, projection
    // alone decides, which bounds the work of one solve at the price of a weaker test.
    if (Context.PathTestBudget > 0)
    {
        Context.PathTestBudget -= 1;
        float Length = 0.0f;
        const UNavigationSystemV1* Navigation = Context.NavigationSystem.Get();
        if (!Navigation || !Navigation->FindPathLength(Context.PlayerLocation, Projected, Length))
        {
            return false;
        }
    }
    OutProjected = Projected;
    return true;
}

// Turns a wished point into one that a member can use: outside the clearance, within the maximum
// radius and on the navigation mesh. On failure it still returns a position near the member and
// sets bOutFailed, and the caller decides whether to use it.
FVector UCrowdPositioningComponent::ResolveTarget(FCrowdSolveContext& Context, const FVector& Point,
                                                  const FVector& Extent, bool bStrict,
                                                  const FVector& MemberLocation, bool& bOutFailed)
{
    bOutFailed = false;
    const FVector& Player = Context.PlayerLocation;
    const double Clearance = Context.Settings.PlayerClearance;

    FVector Q = PushOutsideClearance(Context, Point);
    if (Context.IsMaxRadiusLimited())
    {
        const double Distance = Horizontal(Player, Q);
        if (Distance > Context.MaxRadius && Distance > Tiny)
        {
            // Strict targets stop at the maximum radius, while others keep half of the excess.
            // With a maximum of 1000 and a point at 1400, a seat is moved to 1000 and a waiting
            // spot to 1200, so waiting members farther out stay spread instead of lining up on one
            // circle.
            const double Reach = bStrict ? double(Context.MaxRadius)
                                         : Context.MaxRadius + (Distance - Context.MaxRadius) / 2.0;
            const FVector Direction = HorizontalDirection(Player, Q);
            Q = FVector(Player.X + Direction.X * Reach, Player.Y + Direction.Y * Reach, Q.Z);
        }
    }
    // Without navigation data there is nothing to test against, and the limited point counts as a
    // success.
    if (!Context.NavigationSystem.IsValid())
    {
        return Q;
    }

    bool bFound = false;
    FVector N;
    if (IsNavigable(Context, Q, Extent, N))
    {
        bFound = true;
    }
    else
    {
        // Walk the line from the point back toward the clearance ring, at the player's height.
        const double D0 = Horizontal(Player, Q);
        const FVector Direction = HorizontalDirection(Player, Q);
        for (int32 Step = 1; Step <= FallbackLineSteps && !bFound; ++Step)
        {
            // Six even steps lead from the point to the clearance circle, which is the last one.
            // From 900 with a clearance of 300 the candidates are at 800, 700, 600, 500, 400 and
            // 300, and the first that works is taken.
            const double Distance = D0 + double(Step) / double(FallbackLineSteps) * (Clearance - D0);
            const FVector Candidate(Player.X + Direction.X * Distance, Player.Y + Direction.Y * Distance,
                                    Player.Z);
            bFound = IsNavigable(Context, Candidate, Extent, N);
        }
    }
    if (bFound)
    {
        // Projection can slide a point sideways into the clearance. If pushing it out again moves
        // it by no more than one unit, it is accepted. Otherwise the pushed point is projected
        // once more and has to end up outside the clearance.
        const FVector R = PushOutsideClearance(Context, N);
        if (R.Equals(N, 1.0))
        {
            return R;
        }
        FVector Projected;
        if (Project(Context, R, Extent, Projected) && Horizontal(Projected, Player) >= Clearance)
        {
            return Projected;
        }
    }
    bOutFailed = true;
    FVector Fallback;
    if (Project(Context, MemberLocation, FallbackQueryExtent, Fallback))
    {
        return Fallback;
    }
    return MemberLocation;
}

// ---- Targets -----------------------------------------------------------------------------------

void UCrowdPositioningComponent::ResolveSeatTargets(FCrowdSolveContext& Context, FCrowdSolveState& State)
{
    for (int32 Member = 0; Member < State.MemberCount; ++Member)
    {
        if (!State.IsSeated(Member))
        {
            continue;
        }
        const FVector P =
            SeatPosition(Context, State, State.Seats[Member], MemberRingRadius(Context, State, Member));
        bool bFailed = false;
        // Seats are resolved strictly, so no seat lies beyond the maximum radius.
        State.Targets[Member] =
            ResolveTarget(Context, P, SeatQueryExtent, true, State.Locations[Member], bFailed);
        if (bFailed)
        {
            // A seat that cannot be reached is given up and forgotten for this solve, and
            // PlaceWaitingSpots then overwrites this target with a waiting spot. The seat is free
            // to be handed out again next time.
            FreeSeat(State, Member);
        }
    }
}

// Projection can bring two seat targets close together, and this pushes them apart again. Targets
// are updated in place, so later members in a pass react to moves already made, and further passes
// reduce the overlap that remains.
void UCrowdPositioningComponent::SeparateSeatTargets(FCrowdSolveContext& Context, FCrowdSolveState& State,
                                                     int32 Passes)
{
    const double Personal = Context.Settings.PersonalRadius;
    for (int32 Pass = 0; Pass < Passes; ++Pass)
    {
        for (int32 Member = 0; Member < State.MemberCount; ++Member)
        {
            if (!State.IsSeated(Member))
            {
                continue;
            }
            FVector Push = FVector::ZeroVector;
            for (int32 Other = 0; Other < State.MemberCount; ++Other)
            {
                if (Other == Member || !State.IsSeated(Other))
                {
                    continue;
                }
                const double R = Horizontal(State.Targets[Other], State.Targets[Member]);
                if (R > Tiny && R < Personal)
                {
                    // Each neighbour contributes half of the overlap, since the other member is
                    // pushed as well. With a personal radius of 100 and targets 60 apart, the
                    // first moves by 20; the second then sees 80 and moves by 10.
                    Push += HorizontalDirection(State.Targets[Other], State.Targets[Member]) *
                            ((Personal - R) * 0.5);
                }
            }
            if (FMath::Abs(Push.X) > Tiny || FMath::Abs(Push.Y) > Tiny || FMath::Abs(Push.Z) > Tiny)
            {
                bool bFailed = false;
                const FVector Moved = ResolveTarget(Context, State.Targets[Member] + Push, SeatQueryExtent,
                                                    true, State.Locations[Member], bFailed);
                // A push that leads nowhere usable is ignored, and the member keeps its earlier
                // valid target. The fallback position returned with the failure must not replace a
                // seat target.
                if (!bFailed)
                {
                    State.Targets[Member] = Moved;
                }
            }
        }
    }
}

// Gives every member without a seat a place to stand. A spot starts at the member's location, is
// remembered between solves and drifts from there through respot moves and pushes.
void UCrowdPositioningComponent::PlaceWaitingSpots(FCrowdSolveContext& Context, FCrowdSolveState& State)
{
    const FCrowdPositioningSetting& Settings = Context.Settings;
    const double Personal = Settings.PersonalRadius;
    const double Clearance = Settings.PlayerClearance;
    for (int32 Member = 0; Member < State.MemberCount; ++Member)
    {
        if (State.IsSeated(Member))
        {
            continue;
        }
        const int32 Key = State.Keys[Member];
        FVector Spot = WaitingSpots.FindOrAdd(Key, State.Locations[Member]);

        if (Settings.RespotInterval > 0.0f)
        {
            const int32 Index = FMath::Abs(Key);
            // The first respot time is set into the past by an amount that depends on the key, so
            // members do not all move at once. With key 1250 and an interval of 4 seconds the
            // shift is 50 * 0.01 * 4 = 2 seconds, and the first move comes 2 seconds from now.
            double& LastRespot = LastRespotTimes.FindOrAdd(Key, Context.Now - double(Index % 100) * 0.01 *
                                                                                  Settings.RespotInterval);
            if (Context.Now - LastRespot >= Settings.RespotInterval)
            {
                LastRespot = Context.Now;
                // The key gives each member its own starting angle, up to about one full turn, and
                // time turns it by 0.7 radians per second. Key 1250 starts at 622 * 0.01 = 6.22
                // radians. Successive moves therefore go in different directions without a random
                // generator.
                const double Angle = double(Index % 628) * 0.01 + Context.Now * 0.7;
                const FVector Candidate =
                    Spot + FVector(std::cos(Angle), std::sin(Angle), 0.0) * double(Settings.RespotDistance);
                if (Context.NavigationSystem.IsValid())
                {
                    FVector Projected;
                    // If the candidate does not project, the member keeps its old spot until the
                    // next respot interval.
                    if (Project(Context, Candidate, FallbackQueryExtent, Projected))
                    {
                        Spot = Projected;
                    }
                }
                else
                {
                    Spot = Candidate;
                }
            }
        }

        FVector Push = FVector::ZeroVector;
        const double FromPlayer = Horizontal(Context.PlayerLocation, Spot);
        if (FromPlayer > Tiny && FromPlayer < Clearance)
        {
            // The push away from the player covers the whole shortfall, because the player does
            // not give way. Between members it is split in half.
            Push = HorizontalDirection(Context.PlayerLocation, Spot) * (Clearance - FromPlayer);
        }
        for (int32 Other = 0; Other < State.MemberCount; ++Other)
        {
            if (Other == Member)
            {
                continue;
            }
            // Others are avoided where they are going to be, not where they stand: the seat target
            // if seated, otherwise the waiting spot. The location is used only for a waiting
            // member that has no spot yet.
            FVector Reference = State.Locations[Other];
            if (State.IsSeated(Other))
            {
                Reference = State.Targets[Other];
            }
            else if (const FVector* OtherSpot = WaitingSpots.Find(State.Keys[Other]))
            {
                Reference = *OtherSpot;
            }
            const double R = Horizontal(Reference, Spot);
            if (R > Tiny && R < Personal)
            {
                Push += HorizontalDirection(Reference, Spot) * ((Personal - R) * 0.5);
            }
        }
        bool bFailed = false;
        // The failure flag is not used here, as the fallback near the member's own location is an
        // acceptable place to wait.
        Spot =
            ResolveTarget(Context, Spot + Push, WaitingQueryExtent, false, State.Locations[Member], bFailed);
        WaitingSpots.Add(Key, Spot);
        State.Targets[Member] = Spot;
    }
}

// Hands the final targets to the characters and their blackboards, holding back small changes. It
// also decides who counts as settled, which HandOverSeats reads at the next solve.
void UCrowdPositioningComponent::PublishTargets(const FCrowdSolveContext& Context, FCrowdSolveState& State)
{
    const FCrowdPositioningSetting& Settings = Context.Settings;
    int32 SettledCount = 0;
    int32 AvoidingCount = 0;
    for (int32 Member = 0; Member < State.MemberCount; ++Member)
    {
        ACharacterAIBase* Character = State.Members[Member].Get();
        if (!Character)
        {
            continue;
        }
        const int32 Key = State.Keys[Member];
        const FVector& Location = State.Locations[Member];
        const FVector& Target = State.Targets[Member];
        UBlackboardComponent* Blackboard = BlackboardOf(*Character);

        // This is measured against the new target, so a member that was settled loses the state
        // once its target has moved too far from where it stands.
        const bool bStaySettled =
            SettledMembers.Contains(Key) && Horizontal(Location, Target) < Context.StayRadius;
        FVector Final = Target;
        if (Blackboard)
        {
            const FVector Current = Blackboard->GetValueAsVector(TargetLocationKeyName);
            // A zero value counts as not set yet and is always replaced. Otherwise the blackboard
            // changes only if the target moved by more than the threshold and the member is not
            // staying settled. With a threshold of 100, a target that shifts by 60 leaves the old
            // value in place, and Final follows that value, since it is the one the member was
            // given.
            if (Current.IsNearlyZero(Tiny) ||
                (FVector::Dist(Target, Current) > Settings.MoveThreshold && !bStaySettled))
            {
                Blackboard->SetValueAsVector(TargetLocationKeyName, Target);
            }
            else
            {
                Final = Current;
            }
        }
        State.Targets[Member] = Final;
        LastPublishedTargets.Add(Key, Final);

        const bool bSettled = bStaySettled || Horizontal(Location, Final) < Context.SettleRadius;
        if (bSettled)
        {
            SettledMembers.Add(Key);
            ++SettledCount;
        }
        else
        {
            SettledMembers.Remove(Key);
        }

        // A seated member counts as in position even while it is still moving to its seat. Without
        // a seat only a settled ranged member can, and only within 1.25 times its ring radius of
        // the player: with a radius of 800 that is 1000.
        bool bInPosition = true;
        if (!State.IsSeated(Member))
        {
            bInPosition = State.bRanged[Member] && bSettled &&
                          Horizontal(Location, Context.PlayerLocation) <=
                              RangedInPositionReach * MemberRingRadius(Context, State, Member);
        }
        Character->SetCrowdSeatState(true, bInPosition, bSettled);
        if (Blackboard)
        {
            Blackboard->SetValueAsBool(AtCombatSpotKeyName, bSettled);
        }

        if (Context.bDrawDebug)
        {
            const UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
            // Counted only while debug drawing is on, as is everything that feeds the summary
            // lines below.
            AvoidingCount += Movement && Movement->bUseRVOAvoidance ? 1 : 0;
            const FString Label = State.IsSeated(Member)
                                      ? FString::Printf(TEXT("COMBAT RING #%d%s"), State.Seats[Member],
                                                        bSettled ? TEXT(" (in place)") : TEXT(" (moving in)"))
                                      : FString(TEXT("waiting - no ring seat"));
            DebugLines.Add(Character->GetName() + TEXT(": ") + Label);
        }
    }

    if (Context.bDrawDebug)
    {
        FGameplayTagContainer MeleeTypes;
        const FGameplayTag Melee = FGameplayTag::RequestGameplayTag(FName(MeleeTypeTag), false);
        if (Melee.IsValid())
        {
            MeleeTypes.AddTag(Melee);
        }
        // The melee radius goes through the same minimum as the seats do, so the line shows the
        // ring in use and not just the setting.
        DebugLines.Add(FString::Printf(TEXT("Crowd ring: melee radius %.0f around (%.0f, %.0f)"),
                                       FMath::Max(Settings.GetRingRadius(MeleeTypes), Context.MinRingRadius),
                                       Context.BiasedCentre.X, Context.BiasedCentre.Y));
        DebugLines.Add(FString::Printf(TEXT("Crowd: settled %d / %d"), SettledCount, State.MemberCount));
        const ACharacter* Player = Context.Player.Get();
        const UCharacterMovementComponent* PlayerMovement = Player ? Player->GetCharacterMovement() : nullptr;
        const UWorld* World = GetWorld();
        DebugLines.Add(FString::Printf(
            TEXT("Crowd RVO: enemies %d/%d | player %s (w %.2f r %.0f) | AvoidanceManager %s"), AvoidingCount,
            State.MemberCount, PlayerMovement && PlayerMovement->bUseRVOAvoidance ? TEXT("ON") : TEXT("OFF"),
            PlayerMovement ? PlayerMovement->GetRVOAvoidanceWeight() : 0.0f,
            PlayerMovement ? PlayerMovement->GetRVOAvoidanceConsiderationRadius() : 0.0f,
            World && World->GetAvoidanceManager() ? TEXT("PRESENT") : TEXT("MISSING")));
    }
}
