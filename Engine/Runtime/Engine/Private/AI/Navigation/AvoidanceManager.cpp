/*
 * Keeps one slot per registered movement component and answers which velocity lets an agent miss
 * its neighbours within a short prediction time. Components register for a UID, then refresh
 * position, velocity, radii and weight in their slot through UpdateRVO. The first query of a frame
 * expires old slots and hashes the rest into a 2D grid; later queries in that frame share it
 * unless a removal marks it stale. A query gathers nearby agents into the shared Neighbours list,
 * then scores turned and slowed variants of the wanted velocity against it. Because the slots,
 * grid and list are plain members without locks, calls must not overlap.
 */
#include "AI/Navigation/AvoidanceManager.h"

#include "Engine/World.h"
#include "EngineGlobals.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/Reflection.h"

#include <cmath>

IMPLEMENT_STRUCT(FNavAvoidanceMask, "/Script/Engine")
{
    REFLECT_PROPERTY(Struct, Packed);
}

IMPLEMENT_CLASS(UAvoidanceManager, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, DefaultTimeToLive);
    REFLECT_PROPERTY(Class, LockTimeAfterAvoid);
    REFLECT_PROPERTY(Class, LockTimeAfterClean);
    REFLECT_PROPERTY(Class, DeltaTimeToPredict);
    REFLECT_PROPERTY(Class, ArtificialRadiusExpansion);
    REFLECT_PROPERTY(Class, HeightCheckMargin);
    REFLECT_FUNCTION(Class, GetObjectCount);
}

namespace
{
// Agents move a little between the grid's rebuild and a query in the same frame.
constexpr double GridMargin = 100.0;
// Cells are never smaller than this, however short the consideration radii.
constexpr double MinCellSize = 100.0;
// Below this share of a pair's avoidance an agent leaves the pair to the other.
constexpr double MinShare = 0.01;
// Candidate turns of 15 degrees up to half a circle, each way.
constexpr int32 NumTurns = 12;

FVector Flat(const FVector& V)
{
    return FVector(V.X, V.Y, 0.0);
}

// Rotates in the XY plane and drops Z; a positive angle turns +X towards +Y, so (100, 0) turned by
// 90 degrees becomes (0, 100).
FVector Turned(const FVector& V, double Radians)
{
    const double Cos = std::cos(Radians);
    const double Sin = std::sin(Radians);
    return FVector(V.X * Cos - V.Y * Sin, V.X * Sin + V.Y * Cos, 0.0);
}

// Negative coordinates wrap in the unsigned cast, which is well defined. Different cells may share
// a hash, so both lookups also compare X and Y.
uint64 CellHash(int64 X, int64 Y)
{
    return static_cast<uint64>(X) * 73856093ull ^ static_cast<uint64>(Y) * 19349663ull;
}
} // namespace

double UAvoidanceManager::GetNow() const
{
    const UWorld* World = GetWorld();
    return World ? World->GetTimeSeconds() : 0.0;
}

FNavAvoidanceData* UAvoidanceManager::FindObject(int32 AvoidanceUID)
{
    // UIDs are the slot index plus one. 0 therefore means unregistered: it gives index -1, which
    // fails the range check.
    const int32 Index = AvoidanceUID - 1;
    return Objects.IsValidIndex(Index) && Objects[Index].bInUse ? &Objects[Index] : nullptr;
}

const FNavAvoidanceData* UAvoidanceManager::FindAvoidanceObject(int32 AvoidanceUID) const
{
    return const_cast<UAvoidanceManager*>(this)->FindObject(AvoidanceUID);
}

// Counts slots in use, including those past DefaultTimeToLive that no rebuild has released yet.
int32 UAvoidanceManager::GetObjectCount() const
{
    int32 Count = 0;
    for (const FNavAvoidanceData& Object : Objects)
    {
        Count += Object.bInUse ? 1 : 0;
    }
    return Count;
}

// Calling it again for a registered component keeps its slot and just refreshes the weight and
// data. Only a null component makes it fail.
bool UAvoidanceManager::RegisterMovementComponent(UCharacterMovementComponent* MovementComp,
                                                  float AvoidanceWeight)
{
    if (!MovementComp)
    {
        return false;
    }
    const FNavAvoidanceData* Existing = FindObject(MovementComp->GetRVOAvoidanceUID());
    // A UID alone does not prove ownership, since freed numbers are handed out again; the slot
    // must also point back at this component.
    if (!Existing || Existing->Component.Get() != MovementComp)
    {
        int32 UID = 0;
        if (!FreeUIDs.IsEmpty())
        {
            UID = FreeUIDs.Pop(false);
        }
        else
        {
            Objects.AddDefaulted();
            UID = Objects.Num();
        }
        // Taken after AddDefaulted, which can move the array. The reset below clears leftovers of
        // an earlier owner, such as a running weight override.
        FNavAvoidanceData& Object = Objects[UID - 1];
        Object = FNavAvoidanceData();
        Object.bInUse = true;
        Object.Component = MovementComp;
        MovementComp->SetRVOAvoidanceUID(UID);
    }
    // UpdateRVO finds the slot through the component's UID and reads the weight from the
    // component, so both must be set before it is called.
    MovementComp->SetRVOAvoidanceWeight(AvoidanceWeight);
    UpdateRVO(MovementComp);
    return true;
}

void UAvoidanceManager::UpdateRVO(UCharacterMovementComponent* MovementComp)
{
    FNavAvoidanceData* Object = MovementComp ? FindObject(MovementComp->GetRVOAvoidanceUID()) : nullptr;
    if (!Object || Object->Component.Get() != MovementComp)
    {
        return;
    }
    Object->Center = MovementComp->GetRVOAvoidanceOrigin();
    Object->Velocity = MovementComp->GetVelocityForRVOConsideration();
    Object->Radius = MovementComp->GetRVOAvoidanceRadius();
    Object->HalfHeight = MovementComp->GetRVOAvoidanceHeight();
    Object->TestRadius2D = MovementComp->GetRVOAvoidanceConsiderationRadius();
    // The 0 to 1 range is what the share formula in GatherNeighbours expects.
    Object->Weight = FMath::Clamp(MovementComp->GetRVOAvoidanceWeight(), 0.0f, 1.0f);
    Object->GroupMask = MovementComp->GetAvoidanceGroupMask();
    Object->GroupsToAvoid = MovementComp->GetGroupsToAvoidMask();
    Object->GroupsToIgnore = MovementComp->GetGroupsToIgnoreMask();
    // This stamp keeps the slot alive: a rebuild releases slots whose last update is older than
    // DefaultTimeToLive.
    Object->LastUpdateTime = GetNow();
}

void UAvoidanceManager::RemoveAvoidanceObject(int32 AvoidanceUID)
{
    FNavAvoidanceData* Object = FindObject(AvoidanceUID);
    if (!Object)
    {
        return;
    }
    *Object = FNavAvoidanceData();
    // Released numbers are reused by later registrations. A second removal of the same UID finds
    // no slot in use and returns above, so the number is not listed twice.
    FreeUIDs.Add(AvoidanceUID);
    // The grid may still list it: the next query's frame rebuilds it.
    GridFrame = ~0ull;
}

// Leaves the stored weight alone, so UpdateRVO does not cancel the override. A new call replaces
// the end time, even with an earlier one. Until then other agents treat this one as weight 1: an
// agent of weight 0.5 takes a share of (1 + 0.5) * 0.5 = 0.75.
void UAvoidanceManager::OverrideToMaxWeight(int32 AvoidanceUID, float Duration)
{
    if (FNavAvoidanceData* Object = FindObject(AvoidanceUID))
    {
        Object->OverrideWeightUntil = GetNow() + Duration;
    }
}

// ---- Grid ----------------------------------------------------------------------------------------

int32 UAvoidanceManager::FindCell(int64 CellX, int64 CellY) const
{
    if (Cells.IsEmpty())
    {
        return INDEX_NONE;
    }
    // The table size is a power of two, so Num - 1 works as a bit mask. Probing walks to the next
    // slot and ends at an empty one, which exists because the table is at least twice the number
    // of agents.
    const uint64 Mask = static_cast<uint64>(Cells.Num() - 1);
    for (uint64 Slot = CellHash(CellX, CellY) & Mask;; Slot = (Slot + 1) & Mask)
    {
        const FCell& Cell = Cells[static_cast<int32>(Slot)];
        if (Cell.Head == INDEX_NONE)
        {
            return INDEX_NONE;
        }
        if (Cell.X == CellX && Cell.Y == CellY)
        {
            return static_cast<int32>(Slot);
        }
    }
}

// Needs a sized table. A new cell still counts as empty until the caller sets its Head, so that
// must happen before the next lookup.
int32 UAvoidanceManager::FindOrAddCell(int64 CellX, int64 CellY)
{
    const uint64 Mask = static_cast<uint64>(Cells.Num() - 1);
    for (uint64 Slot = CellHash(CellX, CellY) & Mask;; Slot = (Slot + 1) & Mask)
    {
        FCell& Cell = Cells[static_cast<int32>(Slot)];
        if (Cell.Head == INDEX_NONE)
        {
            Cell.X = CellX;
            Cell.Y = CellY;
            return static_cast<int32>(Slot);
        }
        if (Cell.X == CellX && Cell.Y == CellY)
        {
            return static_cast<int32>(Slot);
        }
    }
}

void UAvoidanceManager::RebuildGridIfStale()
{
    if (GridFrame == GFrameCounter)
    {
        return;
    }
    GridFrame = GFrameCounter;
    const double Now = GetNow();
    int32 NumActive = 0;
    LargestRadius = 0.0;
    double LargestTestRadius = MinCellSize;
    for (int32 Index = 0; Index < Objects.Num(); ++Index)
    {
        FNavAvoidanceData& Object = Objects[Index];
        if (!Object.bInUse)
        {
            continue;
        }
        UCharacterMovementComponent* Component = Object.Component.Get();
        if (!Component || Now - Object.LastUpdateTime > DefaultTimeToLive)
        {
            // Gone, or no longer reporting: it registers again when it next ticks with avoidance on.
            if (Component && Component->GetRVOAvoidanceUID() == Index + 1)
            {
                // Cleared only if the component still carries this slot's number; otherwise a
                // newer registration would be lost.
                Component->SetRVOAvoidanceUID(0);
            }
            Object = FNavAvoidanceData();
            FreeUIDs.Add(Index + 1);
            continue;
        }
        ++NumActive;
        LargestRadius = FMath::Max(LargestRadius, static_cast<double>(Object.Radius));
        LargestTestRadius = FMath::Max(LargestTestRadius, static_cast<double>(Object.TestRadius2D));
    }
    // Cells as wide as the largest consideration radius keep queries to a few cells. With
    // consideration radii of 500 and agent radii of 50, the reach is 650 and a query spans three
    // or four cells per axis.
    CellSize = LargestTestRadius;
    // At most half the slots get filled: 20 agents need 40, so the size goes 16, 32, 64.
    int32 TableSize = 16;
    while (TableSize < NumActive * 2)
    {
        TableSize *= 2;
    }
    Cells.SetNum(TableSize);
    for (FCell& Cell : Cells)
    {
        // Head alone marks a cell as empty, so old X and Y values can stay.
        Cell.Head = INDEX_NONE;
    }
    NextInCell.SetNum(Objects.Num());
    // A query meets at most every agent: its list never grows past this in the frame.
    Neighbours.Reserve(NumActive);
    for (int32 Index = 0; Index < Objects.Num(); ++Index)
    {
        NextInCell[Index] = INDEX_NONE;
        const FNavAvoidanceData& Object = Objects[Index];
        if (!Object.bInUse)
        {
            continue;
        }
        // Floor, because a plain cast rounds towards zero and would merge the cells on both sides
        // of it: with cells of 500, X = -30 belongs to cell -1, not 0.
        const int32 Slot = FindOrAddCell(static_cast<int64>(std::floor(Object.Center.X / CellSize)),
                                         static_cast<int64>(std::floor(Object.Center.Y / CellSize)));
        // Pushes the agent onto the front of its cell's list, which is chained by slot index
        // through NextInCell.
        NextInCell[Index] = Cells[Slot].Head;
        Cells[Slot].Head = Index;
    }
}

void UAvoidanceManager::GatherNeighbours(const FNavAvoidanceData& Self, int32 SelfIndex)
{
    Neighbours.Reset();
    const double Now = GetNow();
    // Cells list agents by centre, so the reach includes the largest radius: a big agent can
    // matter while its centre lies outside the consideration radius.
    const double Reach = Self.TestRadius2D + LargestRadius + GridMargin;
    const int64 MinX = static_cast<int64>(std::floor((Self.Center.X - Reach) / CellSize));
    const int64 MaxX = static_cast<int64>(std::floor((Self.Center.X + Reach) / CellSize));
    const int64 MinY = static_cast<int64>(std::floor((Self.Center.Y - Reach) / CellSize));
    const int64 MaxY = static_cast<int64>(std::floor((Self.Center.Y + Reach) / CellSize));
    for (int64 CellX = MinX; CellX <= MaxX; ++CellX)
    {
        for (int64 CellY = MinY; CellY <= MaxY; ++CellY)
        {
            const int32 Slot = FindCell(CellX, CellY);
            for (int32 Index = Slot == INDEX_NONE ? INDEX_NONE : Cells[Slot].Head; Index != INDEX_NONE;
                 Index = NextInCell[Index])
            {
                const FNavAvoidanceData& Other = Objects[Index];
                if (Index == SelfIndex || !Other.bInUse || !Self.ShouldAvoidGroup(Other.GroupMask))
                {
                    continue;
                }
                const FVector Offset = Other.Center - Self.Center;
                const double Reachable = Self.TestRadius2D + Other.Radius;
                if (Flat(Offset).SizeSquared() > Reachable * Reachable ||
                    FMath::Abs(Offset.Z) > Self.HalfHeight + Other.HalfHeight + HeightCheckMargin)
                {
                    continue;
                }
                const double OtherWeight = Other.OverrideWeightUntil > Now ? 1.0 : Other.Weight;
                // The part of the avoidance this agent takes on. Equal weights give 0.5; weight 1
                // against 0 gives 0 and the pair is skipped; weight 0 against 1 gives 1. The skip
                // also keeps SoonestCollision from dividing by a share near zero.
                const double Share = FMath::Clamp((OtherWeight + (1.0 - Self.Weight)) * 0.5, 0.0, 1.0);
                if (Share < MinShare)
                {
                    continue;
                }
                FNeighbour& Neighbour = Neighbours.AddDefaulted_GetRef();
                Neighbour.RelativePosition = Flat(Offset);
                // The candidate at which the pair's closing velocity is zero. With share 0.5 and
                // velocities of 100 and -100 on X it is 0, so keeping 100 gives (100 - 0) / 0.5 =
                // 200, the real closing speed.
                Neighbour.Apex = Flat(Self.Velocity * (1.0 - Share) + Other.Velocity * Share);
                Neighbour.CombinedRadius = (Self.Radius + Other.Radius) * ArtificialRadiusExpansion;
                Neighbour.Share = Share;
            }
        }
    }
}

// Returns the seconds until the first contact within DeltaTimeToPredict, or -1 if there is none; 0
// means already overlapping and closing in.
double UAvoidanceManager::SoonestCollision(const FVector& Candidate) const
{
    double Soonest = -1.0;
    for (const FNeighbour& Neighbour : Neighbours)
    {
        // The closing velocity this agent's share of the pair's avoidance leaves.
        const FVector Closing = (Candidate - Neighbour.Apex) / Neighbour.Share;
        const FVector& Position = Neighbour.RelativePosition;
        const double RadiusSq = Neighbour.CombinedRadius * Neighbour.CombinedRadius;
        const double Approach = Closing | Position;
        double Time = -1.0;
        if (Position.SizeSquared() < RadiusSq)
        {
            // Too close already: only closing in counts, and at once.
            Time = Approach > 0.0 ? 0.0 : -1.0;
        }
        else
        {
            const double SpeedSq = Closing.SizeSquared();
            const double Discriminant = Approach * Approach - SpeedSq * (Position.SizeSquared() - RadiusSq);
            if (SpeedSq > 0.0 && Approach > 0.0 && Discriminant >= 0.0)
            {
                // The smaller root is the moment the circles first touch. For a neighbour 300
                // away, a combined radius of 100 and a closing speed of 200: (60000 - 20000) /
                // 40000 = 1 second, the gap of 200 at speed 200.
                Time = (Approach - std::sqrt(Discriminant)) / SpeedSq;
            }
        }
        if (Time >= 0.0 && Time <= DeltaTimeToPredict && (Soonest < 0.0 || Time < Soonest))
        {
            Soonest = Time;
        }
    }
    return Soonest;
}

// ---- Queries -------------------------------------------------------------------------------------

FVector UAvoidanceManager::GetAvoidanceVelocityForComponent(UCharacterMovementComponent* MovementComp)
{
    if (!MovementComp)
    {
        return FVector::ZeroVector;
    }
    const FVector Wanted = MovementComp->GetVelocityForRVOConsideration();
    const int32 UID = MovementComp->GetRVOAvoidanceUID();
    const FVector WantedFlat = Flat(Wanted);
    const double Speed = WantedFlat.Size();
    if (!FindObject(UID) || Speed <= UE_KINDA_SMALL_NUMBER || DeltaTimeToPredict <= 0.0f)
    {
        return Wanted;
    }
    // Refreshing before the rebuild renews this agent's time stamp, so its own query does not
    // expire it. The slot is looked up again afterwards because a rebuild can release slots.
    UpdateRVO(MovementComp);
    RebuildGridIfStale();
    const FNavAvoidanceData* Self = FindObject(UID);
    if (!Self)
    {
        return Wanted;
    }
    GatherNeighbours(*Self, UID - 1);
    if (Neighbours.IsEmpty() || SoonestCollision(WantedFlat) < 0.0)
    {
        return Wanted;
    }
    // Any velocity free for the whole prediction costs less than one that collides.
    const double CollisionWeight = 2.0 * Speed * DeltaTimeToPredict;
    FVector Best = FVector::ZeroVector;
    double BestPenalty = -1.0;
    const auto Consider = [&](const FVector& Candidate)
    {
        const double Collision = SoonestCollision(Candidate);
        const double Deviation = (Candidate - WantedFlat).Size();
        // No candidate is faster than Speed, so deviation is at most 2 * Speed, while a collision
        // adds at least that much. At speed 100 and a prediction of 0.5 s the weight is 100, and a
        // hit at 0.5 s adds 200. The floor on the time avoids dividing by zero.
        const double Penalty =
            Collision < 0.0 ? Deviation : Deviation + CollisionWeight / FMath::Max(Collision, 1.0e-3);
        // Strictly less, so on a tie the earlier candidate stays: a positive turn wins over its
        // mirror image.
        if (BestPenalty < 0.0 || Penalty < BestPenalty)
        {
            BestPenalty = Penalty;
            Best = Candidate;
        }
    };
    const double Step = FMath::DegreesToRadians(static_cast<double>(CandidateAngleStepDegrees));
    for (const double SpeedFactor : {1.0, 0.5})
    {
        const FVector Base = WantedFlat * SpeedFactor;
        // The unturned velocity at full speed is left out, as it is already known to collide.
        if (SpeedFactor < 1.0)
        {
            Consider(Base);
        }
        for (int32 Turn = 1; Turn <= NumTurns; ++Turn)
        {
            Consider(Turned(Base, Step * Turn));
            // Half a circle is the same either way, so the last turn is tried once.
            if (Turn < NumTurns)
            {
                Consider(Turned(Base, -Step * Turn));
            }
        }
    }
    // Stopping deviates by exactly Speed, as much as a 60 degree turn at full speed; if stopping
    // is free, sharper full-speed turns lose to it.
    Consider(FVector::ZeroVector);
    // Avoidance is planar, so the wanted vertical speed passes through unchanged.
    return FVector(Best.X, Best.Y, Wanted.Z);
}
