// The host's observer of the physics plug-ins. The plug-ins know nothing of the game, and the game
// module nothing of them: the host links both, so it is here that their actors are watched and
// their lines written through the game's event log.
//
// Each new world is bound as it is made: the plug-in actors it spawns (placed by its map or
// spawned in play) are kept weakly, and after every tick of the world's actors their state is
// compared with what was last told: a chain or a rope built, a chain-gun shot fired, in contact,
// taken back, a constraint of a chain broken. The point chains' hits come from their own collision
// event, the first one of each point. Lines carry whole centimetres, so that a replay of the same
// map, script and fixed step writes the same bytes.
#include "PhysicsPluginLog.h"

#include "ChainComponent.h"
#include "ChainGun.h"
#include "ChainLink.h"
#include "Components/SphereComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Feature/GameplayLog/GameplayEventLog.h"
#include "HAL/IConsoleManager.h"
#include "Logging/LogMacros.h"
#include "Logging/LogSafeText.h"
#include "PhysicalRope_SC.h"
#include "PhysicsChain.h"
#include "PhysicsEngine/PhysicsConstraintComponent.h"
#include "PrismatiscapeManager.h"
#include "PrismatiscapeWorldSubsystem.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <memory>

DEFINE_LOG_CATEGORY_STATIC(LogPhysicsPlugins, Log, All);

// Hears one point chain's collisions and writes the first hit of each of its points.
class UPhysicsPointChainListener : public UObject
{
    DECLARE_CLASS(UPhysicsPointChainListener, UObject)
public:
    void HandleCollide(const TArray<FHitResult>& hits);

    // Weak, so that a listener does not keep its chain alive. Once it no longer resolves, Prune
    // lets the listener go.
    TWeakObjectPtr<UChainComponent> Chain;
    // One flag for each point, at the point's index in the chain. Flags are not cleared again,
    // which limits each point to one line.
    TArray<bool> PointsHit;
};

IMPLEMENT_CLASS(UPhysicsPointChainListener, "/Script/ProductionGame")
{
    // AddDynamic binds a handler by its name through reflection, so HandleCollide has to be
    // registered here for ListenToPointChains to bind it.
    REFLECT_FUNCTION(Class, HandleCollide, {"hits"});
}

namespace
{
using FJson = nlohmann::ordered_json;

// Rounds each axis to the nearest whole number: (12.4, -3.6, 100.2) becomes [12, -4, 100].
FJson ToCentimetres(const FVector& Position)
{
    return FJson::array(
        {FMath::RoundToInt(Position.X), FMath::RoundToInt(Position.Y), FMath::RoundToInt(Position.Z)});
}

// Uses the same rounding as ToCentimetres, so the printed line and the event show the same
// numbers.
FString DescribeCentimetres(const FVector& Position)
{
    return FString::Printf("(%d, %d, %d)", FMath::RoundToInt(Position.X), FMath::RoundToInt(Position.Y),
                           FMath::RoundToInt(Position.Z));
}

// One dump line: the count of links or points, and the first, last and lowest of them.
void DumpPositions(const AActor& Who, const char* Noun, const TArray<FVector>& Positions)
{
    // The JSON type keeps its fields in the order they are assigned, so moving these assignments
    // changes the order of the fields.
    FJson Fields;
    Fields[Noun] = Positions.Num();
    FString Text = FString::Printf("Physics.Dump: %s: %d %s", *Who.GetName(), Positions.Num(), Noun);
    // First, last and lowest need at least one position. Without one, only the count of 0 is told.
    if (!Positions.IsEmpty())
    {
        const FVector* Lowest = &Positions[0];
        for (const FVector& Position : Positions)
        {
            // Strictly less, so the first of several equally low positions stays: heights of 50,
            // 20 and 20 give the second one.
            Lowest = Position.Z < Lowest->Z ? &Position : Lowest;
        }
        Fields["first"] = ToCentimetres(Positions[0]);
        Fields["last"] = ToCentimetres(Positions.Last());
        Fields["lowest"] = ToCentimetres(*Lowest);
        Text += FString::Printf(", first %s, last %s, lowest %s", *DescribeCentimetres(Positions[0]),
                                *DescribeCentimetres(Positions.Last()), *DescribeCentimetres(*Lowest));
    }
    if (UGameplayEventLog* Log = UGameplayEventLog::Get())
    {
        Log->Write(&Who, "PhysicsDump", Fields);
    }
    UE_LOG(LogPhysicsPlugins, Display, TEXT("%s"), *Text);
}

// Links that are no longer valid are left out, so the count in a dump can be smaller than the
// length of the chain's own list.
TArray<FVector> LinkPositions(const TArray<AChainLink*>& Links)
{
    TArray<FVector> Positions;
    for (const AChainLink* Link : Links)
    {
        if (IsValid(Link))
        {
            Positions.Add(Link->GetActorLocation());
        }
    }
    return Positions;
}

// What was last told about one chain. Broken runs parallel to the chain's constraint list and
// holds the state seen at the previous comparison.
struct FChainWatch
{
    TWeakObjectPtr<APhysicsChain> Chain;
    bool bBuilt = false;
    TArray<bool> Broken;
};

// bBuilt is set once and not cleared, so a rope is announced a single time.
struct FRopeWatch
{
    TWeakObjectPtr<APhysicalRope_SC> Rope;
    bool bBuilt = false;
};

// The gun's state at the previous comparison. CompareGun writes an event where the gun now differs
// from it.
struct FGunWatch
{
    TWeakObjectPtr<AChainGun> Gun;
    bool bFiring = false;
    bool bContact = false;
    bool bRetracting = false;
    int32 LinksBeforeRetract = 0;
};

// Keeps one record per watched actor, for all worlds together. Bind hooks a new world's spawns,
// Watch adds a record for each plug-in actor, Compare updates the records after each actor tick,
// and Prune drops those whose objects are gone. The delegates hold lambdas that capture this
// observer's bare address, so it must stay where it is and must unhook them before it dies.
class FPhysicsPluginObserver
{
public:
    FPhysicsPluginObserver()
    {
        // Spawn handlers are added only as a world is initialised. The chains, ropes and guns of a
        // world made before the observer are therefore not watched, so the observer has to exist
        // before the first world of interest.
        WorldHandle =
            FWorldDelegates::OnPostWorldInitialization.AddLambda([this](UWorld* World) { Bind(World); });
        TickHandle = FWorldDelegates::OnWorldPostActorTick.AddLambda([this](UWorld* World, ELevelTick, float)
                                                                     { Compare(World); });
        CleanupHandle = FWorldDelegates::OnWorldCleanup.AddLambda([this](UWorld*, bool, bool) { Prune(); });
    }

    ~FPhysicsPluginObserver()
    {
        FWorldDelegates::OnPostWorldInitialization.Remove(WorldHandle);
        FWorldDelegates::OnWorldPostActorTick.Remove(TickHandle);
        FWorldDelegates::OnWorldCleanup.Remove(CleanupHandle);
        // The worlds are held weakly: one that is already gone has no handler left to remove and
        // is skipped.
        for (const TPair<TWeakObjectPtr<UWorld>, FDelegateHandle>& Entry : SpawnHandles)
        {
            if (UWorld* World = Entry.Key.Get())
            {
                World->RemoveOnActorSpawnedHandler(Entry.Value);
            }
        }
        // Gives back the root reference taken in ListenToPointChains, so that the garbage
        // collector can take the listeners. Those that Prune has released are no longer in the
        // list.
        for (UPhysicsPointChainListener* Listener : Listeners)
        {
            Listener->RemoveFromRoot();
        }
    }

    // A copy would hold the same delegate handles and remove them a second time, while the lambdas
    // would still point at the first observer.
    FPhysicsPluginObserver(const FPhysicsPluginObserver&) = delete;
    FPhysicsPluginObserver& operator=(const FPhysicsPluginObserver&) = delete;

    void Dump(UWorld* World) const;
    void Break(const TArray<FString>& Args, UWorld* World) const;

private:
    void Bind(UWorld* World)
    {
        if (!World)
        {
            return;
        }
        const FDelegateHandle Handle = World->AddOnActorSpawnedHandler(
            FOnActorSpawned::FDelegate::CreateLambda([this](AActor* Actor) { Watch(Actor); }));
        // The handle is kept with its world because the destructor needs both to unhook the
        // handler.
        SpawnHandles.Add({TWeakObjectPtr<UWorld>(World), Handle});
    }

    // A new record starts with every flag false, so whatever already holds at the first comparison
    // is told as a change: a gun that is firing by then gets its ChainGunFired line. Actors of
    // other classes are ignored.
    void Watch(AActor* Actor)
    {
        if (APhysicsChain* Chain = Cast<APhysicsChain>(Actor))
        {
            Chains.Add(FChainWatch{Chain, false, {}});
        }
        else if (APhysicalRope_SC* Rope = Cast<APhysicalRope_SC>(Actor))
        {
            Ropes.Add(FRopeWatch{Rope, false});
        }
        else if (AChainGun* Gun = Cast<AChainGun>(Actor))
        {
            Guns.Add(FGunWatch{Gun, false, false, false, 0});
        }
    }

    // The point chains are components that a map adds to its actors after spawning them: they are
    // looked for once, at the first tick of the world's actors.
    void ListenToPointChains(UWorld& World)
    {
        // Goes through the persistent level alone; a world without one gives an empty list.
        for (AActor* Actor : World.PersistentLevel ? World.PersistentLevel->Actors : TArray<AActor*>())
        {
            if (!IsValid(Actor))
            {
                continue;
            }
            TArray<UChainComponent*> PointChains;
            Actor->GetComponents<UChainComponent>(PointChains);
            for (UChainComponent* PointChain : PointChains)
            {
                UPhysicsPointChainListener* Listener = NewObject<UPhysicsPointChainListener>();
                // Listeners is a plain array that the garbage collector does not see, so without
                // the root reference a listener could be collected while its chain still reports
                // to it.
                Listener->AddToRoot();
                Listener->Chain = PointChain;
                PointChain->onCollide.AddDynamic(Listener, &UPhysicsPointChainListener::HandleCollide);
                Listeners.Add(Listener);
            }
        }
    }

    // Forgets what a world's cleanup took away.
    void Prune()
    {
        // Runs at the cleanup of any world and goes by the weak pointers, not by which world is
        // ending. An entry whose object still resolves at that moment stays until a later cleanup.
        SpawnHandles.RemoveAll([](const auto& Entry) { return !Entry.Key.IsValid(); });
        ScannedWorlds.RemoveAll([](const TWeakObjectPtr<UWorld>& World) { return !World.IsValid(); });
        Chains.RemoveAll([](const FChainWatch& Watch) { return !Watch.Chain.IsValid(); });
        Ropes.RemoveAll([](const FRopeWatch& Watch) { return !Watch.Rope.IsValid(); });
        Guns.RemoveAll([](const FGunWatch& Watch) { return !Watch.Gun.IsValid(); });
        Listeners.RemoveAll(
            [](UPhysicsPointChainListener* Listener)
            {
                if (Listener->Chain.IsValid())
                {
                    return false;
                }
                // Has to happen before the entry is dropped, because the list holds the last
                // pointer through which the listener can be unrooted.
                Listener->RemoveFromRoot();
                return true;
            });
    }

    void Compare(UWorld* World)
    {
        // Each world is scanned once, at its first actor tick. A point chain added to an actor
        // after that gets no listener.
        if (World && !ScannedWorlds.Contains(TWeakObjectPtr<UWorld>(World)))
        {
            ScannedWorlds.Add(TWeakObjectPtr<UWorld>(World));
            ListenToPointChains(*World);
        }
        for (FChainWatch& Watch : Chains)
        {
            APhysicsChain* Chain = Watch.Chain.Get();
            // The lists mix the actors of all worlds while each tick belongs to one world. Without
            // this test an actor would also be compared on the ticks of other worlds.
            if (Chain && Chain->GetWorld() == World)
            {
                CompareChain(*Chain, Watch);
            }
        }
        for (FRopeWatch& Watch : Ropes)
        {
            APhysicalRope_SC* Rope = Watch.Rope.Get();
            // The rope counts as built at the first tick on which it has sphere colliders; until
            // then it is looked at again every tick.
            if (Rope && Rope->GetWorld() == World && !Watch.bBuilt && !Rope->SphereColliders.IsEmpty())
            {
                Watch.bBuilt = true;
                if (UGameplayEventLog* Log = UGameplayEventLog::Get())
                {
                    // The triangle list has three entries for each triangle, so 36 entries are
                    // told as 12.
                    Log->Write(Rope, "RopeBuilt",
                               {{"colliders", Rope->SphereColliders.Num()},
                                {"constraints", Rope->PhyConstraints.Num()},
                                {"vertices", Rope->Vertices.Num()},
                                {"triangles", Rope->Triangles.Num() / 3}});
                }
            }
        }
        for (FGunWatch& Watch : Guns)
        {
            AChainGun* Gun = Watch.Gun.Get();
            if (Gun && Gun->GetWorld() == World)
            {
                CompareGun(*Gun, Watch);
            }
        }
    }

    // Announces the chain once it has links, then looks at every constraint for a change from
    // whole to broken. On the tick that announces the chain, a constraint that is already broken
    // is told right after it.
    static void CompareChain(APhysicsChain& Chain, FChainWatch& Watch)
    {
        const TArray<UPhysicsConstraintComponent*>& Constraints = Chain.allPhysicsConstraints;
        if (!Watch.bBuilt && !Chain.allLinks.IsEmpty())
        {
            Watch.bBuilt = true;
            int32 Breakable = 0;
            for (const UPhysicsConstraintComponent* Constraint : Constraints)
            {
                // An entry that is no longer valid still counts under "constraints" but not under
                // "breakable".
                Breakable += IsValid(Constraint) && Constraint->ConstraintInstance.IsBreakable() ? 1 : 0;
            }
            if (UGameplayEventLog* Log = UGameplayEventLog::Get())
            {
                Log->Write(&Chain, "PhysicsChainBuilt",
                           {{"links", Chain.allLinks.Num()},
                            {"constraints", Constraints.Num()},
                            {"breakable", Breakable}});
            }
        }
        // Follows the chain's list as it changes length. New entries start as false: growing from
        // 5 to 7 constraints makes numbers 5 and 6 count as whole until seen broken.
        Watch.Broken.SetNum(Constraints.Num());
        for (int32 Index = 0; Index < Constraints.Num(); ++Index)
        {
            const bool bBroken = IsValid(Constraints[Index]) && Constraints[Index]->IsBroken();
            if (bBroken && !Watch.Broken[Index])
            {
                if (UGameplayEventLog* Log = UGameplayEventLog::Get())
                {
                    Log->Write(&Chain, "ChainSnapped", {{"constraint", Index}});
                }
            }
            // Stored on every tick, not just when a line is written, so that a break is told on
            // the tick it appears and not again while it lasts.
            Watch.Broken[Index] = bBroken;
        }
    }

    // Compares the gun with the flags of the previous tick and writes one line per change, in the
    // order fired, contact, retracted. A state that both begins and ends between two ticks leaves
    // no line.
    static void CompareGun(AChainGun& Gun, FGunWatch& Watch)
    {
        const int32 Links = Gun.allLinks.Num();
        if (Gun.IsFiring() && !Watch.bFiring)
        {
            if (UGameplayEventLog* Log = UGameplayEventLog::Get())
            {
                Log->Write(&Gun, "ChainGunFired", FJson::object());
            }
        }
        if (Gun.hasContactedObject && !Watch.bContact)
        {
            // The last constraint anchors the chain to what it touched (none: the world).
            const UPhysicsConstraintComponent* Anchor =
                Gun.allPhysicsConstraints.IsEmpty() ? nullptr : Gun.allPhysicsConstraints.Last();
            // Without a valid anchor, or without a second component on it, there is no owner to
            // name and the hit is told as "world".
            const UPrimitiveComponent* Touched =
                IsValid(Anchor) ? Anchor->GetConstrainedComponent2() : nullptr;
            const AActor* Owner = Touched ? Touched->GetOwner() : nullptr;
            if (UGameplayEventLog* Log = UGameplayEventLog::Get())
            {
                Log->Write(&Gun, "ChainGunContact",
                           {{"links", Links},
                            {"hit", Owner ? std::string(*Owner->GetName()) : std::string("world")}});
            }
        }
        if (Gun.IsRetracting() && !Watch.bRetracting)
        {
            // The gun may have taken links back already by the tick on which the retraction is
            // first seen. With 12 links on the previous tick and 11 now, the maximum keeps 12;
            // with links added in between, the larger new count wins.
            Watch.LinksBeforeRetract = FMath::Max(Watch.LinksBeforeRetract, Links);
        }
        // The retraction has just ended. With 12 links before it and none now, the line says 12
        // removed and 0 left.
        if (!Gun.IsRetracting() && Watch.bRetracting)
        {
            if (UGameplayEventLog* Log = UGameplayEventLog::Get())
            {
                Log->Write(&Gun, "ChainGunRetracted",
                           {{"removed", Watch.LinksBeforeRetract - Links}, {"left", Links}});
            }
        }
        // The links a shot holds before a retraction takes them (counted before they go).
        if (!Gun.IsRetracting())
        {
            // The count stands still during a retraction. This update must come after the
            // ChainGunRetracted line, which would otherwise subtract Links from itself and always
            // tell 0 removed.
            Watch.LinksBeforeRetract = Links;
        }
        // The flags are saved last, because every comparison above needs the values of the
        // previous tick.
        Watch.bFiring = Gun.IsFiring();
        Watch.bContact = Gun.hasContactedObject;
        Watch.bRetracting = Gun.IsRetracting();
    }

    TArray<FChainWatch> Chains;
    TArray<FRopeWatch> Ropes;
    TArray<FGunWatch> Guns;
    TArray<UPhysicsPointChainListener*> Listeners;
    TArray<TPair<TWeakObjectPtr<UWorld>, FDelegateHandle>> SpawnHandles;
    TArray<TWeakObjectPtr<UWorld>> ScannedWorlds;
    FDelegateHandle WorldHandle;
    FDelegateHandle TickHandle;
    FDelegateHandle CleanupHandle;
};

// Null before Start and after Stop. The console commands below are registered independently of it,
// so each one tests it first and does nothing without it.
std::unique_ptr<FPhysicsPluginObserver> GObserver;

// Reads the watch lists without changing them, so a dump in the middle of a run does not alter
// which change events follow. Told counts the actors and components reported, to tell an empty
// world from a silent one.
void FPhysicsPluginObserver::Dump(UWorld* World) const
{
    int32 Told = 0;
    for (const FChainWatch& Watch : Chains)
    {
        if (const APhysicsChain* Chain = Watch.Chain.Get(); Chain && Chain->GetWorld() == World)
        {
            DumpPositions(*Chain, "links", LinkPositions(Chain->allLinks));
            ++Told;
        }
    }
    for (const FRopeWatch& Watch : Ropes)
    {
        if (const APhysicalRope_SC* Rope = Watch.Rope.Get(); Rope && Rope->GetWorld() == World)
        {
            TArray<FVector> Positions;
            for (const USphereComponent* Collider : Rope->SphereColliders)
            {
                // As with links, colliders that are no longer valid are left out of the count and
                // the positions.
                if (IsValid(Collider))
                {
                    Positions.Add(Collider->GetComponentLocation());
                }
            }
            DumpPositions(*Rope, "points", Positions);
            ++Told;
        }
    }
    // Point chains are reached through their listeners, so they appear in a dump only after the
    // world's first actor tick has scanned for them.
    for (const UPhysicsPointChainListener* Listener : Listeners)
    {
        const UChainComponent* PointChain = Listener->Chain.Get();
        // The line is written under the owner's name, so a chain without an owner is left out.
        if (PointChain && PointChain->GetWorld() == World && PointChain->GetOwner())
        {
            TArray<FVector> Positions;
            for (const ChainPoint& Point : PointChain->GetChainPoints())
            {
                Positions.Add(Point.position);
            }
            DumpPositions(*PointChain->GetOwner(), "points", Positions);
            ++Told;
        }
    }
    for (const FGunWatch& Watch : Guns)
    {
        if (const AChainGun* Gun = Watch.Gun.Get(); Gun && Gun->GetWorld() == World)
        {
            DumpPositions(*Gun, "links", LinkPositions(Gun->allLinks));
            ++Told;
        }
    }
    if (const APrismatiscapeManager* Manager = UPrismatiscapeWorldSubsystem::GetPrismatiscapeManager(World))
    {
        // Deform and wind sources are told as one number: 3 of the first and 2 of the second give
        // 5 capsules.
        const int32 Capsules = Manager->DeformComponents.Num() + Manager->WindComponents.Num();
        const int32 Bubbles = Manager->InteractionBubbleComponents.Num();
        if (UGameplayEventLog* Log = UGameplayEventLog::Get())
        {
            Log->Write(Manager, "PhysicsDump", {{"capsules", Capsules}, {"bubbles", Bubbles}});
        }
        UE_LOG(LogPhysicsPlugins, Display, TEXT("Physics.Dump: %s: capsule sources %d, bubbles %d"),
               *Manager->GetName(), Capsules, Bubbles);
        ++Told;
    }
    if (Told == 0)
    {
        UE_LOG(LogPhysicsPlugins, Display, TEXT("Physics.Dump: this world has no physics plug-in actor"));
    }
}

void FPhysicsPluginObserver::Break(const TArray<FString>& Args, UWorld* World) const
{
    int32 Index = -1;
    // The sign needs its own test, because "-3" is numeric and parses as a whole number.
    if (Args.Num() != 2 || !Args[1].IsNumeric() || !LexTryParseString(Index, *Args[1]) || Index < 0)
    {
        UE_LOG(LogPhysicsPlugins, Display,
               TEXT("Physics.Break: give a chain and a constraint number from 0, for example: Physics.Break "
                    "Chain 5"));
        return;
    }
    // The escaped form is for the messages; the search below compares actor names with the
    // argument as typed.
    const FString Name = LogSafeText::Escape(Args[0].View());
    APhysicsChain* Chain = nullptr;
    for (const FChainWatch& Watch : Chains)
    {
        APhysicsChain* Candidate = Watch.Chain.Get();
        // The search is limited to the world the command runs in, as a chain in another world may
        // have the same name.
        if (Candidate && Candidate->GetWorld() == World && Candidate->GetName() == Args[0])
        {
            Chain = Candidate;
        }
    }
    if (!Chain)
    {
        UE_LOG(LogPhysicsPlugins, Display, TEXT("Physics.Break: no physics chain is called %s"), *Name);
        return;
    }
    // Tested before breaking, so that a false result from BreakConstraint can be told as "broken
    // already" and not be mixed up with a wrong number.
    if (!Chain->GetConstraint(Index))
    {
        UE_LOG(LogPhysicsPlugins, Display, TEXT("Physics.Break: %s has no constraint %d (it has %d)"), *Name,
               Index, Chain->allPhysicsConstraints.Num());
        return;
    }
    if (!Chain->BreakConstraint(Index))
    {
        UE_LOG(LogPhysicsPlugins, Display, TEXT("Physics.Break: constraint %d of %s was broken already"),
               Index, *Name);
        return;
    }
    // This line answers the command. The ChainSnapped event comes from CompareChain, at the next
    // actor tick that finds the constraint broken.
    UE_LOG(LogPhysicsPlugins, Display, TEXT("Physics.Break: constraint %d of %s snapped"), Index, *Name);
}

FAutoConsoleCommandWithWorldAndArgs
    GPhysicsDumpCommand(TEXT("Physics.Dump"),
                        TEXT("Prints and logs each physics plug-in actor of the world: its links or points "
                             "(first, last and lowest, "
                             "in cm) and the foliage manager's shape sources."),
                        FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
                            [](const TArray<FString>&, UWorld* World)
                            {
                                if (GObserver)
                                {
                                    GObserver->Dump(World);
                                }
                            }));

FAutoConsoleCommandWithWorldAndArgs
    GPhysicsBreakCommand(TEXT("Physics.Break"),
                         TEXT("Breaks a constraint of a physics chain (Physics.Break <Actor> <Constraint>)."),
                         FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
                             [](const TArray<FString>& Args, UWorld* World)
                             {
                                 if (GObserver)
                                 {
                                     GObserver->Break(Args, World);
                                 }
                             }));
} // namespace

// The event does not say which point was hit, so the point is found by its place: with points at X
// 0, 50 and 100 on one line, a trace that starts at X 50 belongs to point 1. Only the first hit is
// used, and when no point matches nothing is written.
void UPhysicsPointChainListener::HandleCollide(const TArray<FHitResult>& hits)
{
    const UChainComponent* PointChain = Chain.Get();
    if (!PointChain || hits.IsEmpty() || !PointChain->GetOwner())
    {
        return;
    }
    // The hits are of the point whose sweep started where the point stands (it has not moved yet).
    const TArray<ChainPoint> Points = PointChain->GetChainPoints();
    // Sized on each call because the number of points can differ from the last one; flags already
    // set are kept.
    PointsHit.SetNum(Points.Num());
    for (int32 Index = 0; Index < Points.Num(); ++Index)
    {
        // Points told before are passed over, so a repeated hit on one normally finds no match and
        // ends without a line. The small tolerance allows for rounding between the trace start and
        // the stored position.
        if (!PointsHit[Index] && Points[Index].position.Equals(hits[0].TraceStart, 1.0e-3))
        {
            PointsHit[Index] = true;
            if (UGameplayEventLog* Log = UGameplayEventLog::Get())
            {
                Log->Write(PointChain->GetOwner(), "PointChainHit",
                           {{"point", Index}, {"z", FMath::RoundToInt(hits[0].Location.Z)}});
            }
            // One call accounts for one point, even if another stands at the same place.
            return;
        }
    }
}

namespace PhysicsPluginLog
{
void Start()
{
    // Must run before the worlds to be watched are made, since their spawns are hooked as they are
    // initialised. A second call starts again with empty records.
    GObserver = std::make_unique<FPhysicsPluginObserver>();
}

void Stop()
{
    // Destroying the observer touches worlds and listener objects, so this has to be called while
    // the engine's objects still exist, not left to the destruction of globals at exit.
    GObserver.reset();
}
} // namespace PhysicsPluginLog
