// The crowd-ring console command: print every crowd ring of the world in one line (running or
// stopped, the seat count of its last solve, and each member's seat, target and three flags).
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/Crowd/CrowdPositioningComponent.h"
#include "Feature/Encounter/Crowd/CrowdPositioningHost.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "GameFramework/Actor.h"

namespace
{
using GameConsoleVariables::Answer;

// The seat and target come from the ring's own maps and the three flags from the member itself.
// The line thus shows both sides, and they can disagree.
FString DescribeMember(const UCrowdPositioningComponent& Ring, const ACharacterAIBase& Member)
{
    // Both maps are looked up with this one key, so the seat and the target belong to the same
    // member.
    const int32 Key = UCrowdPositioningComponent::KeyOf(&Member);
    // Find returns null for a missing entry, so the tests below check the pointer and not the
    // number: a remembered seat 0 prints "seat 0", not "no seat".
    const int32* Seat = Ring.RememberedSeats.Find(Key);
    const FVector* Target = Ring.LastPublishedTargets.Find(Key);
    const FString SeatText = Seat ? FString::Printf(TEXT("seat %d"), *Seat) : FString(TEXT("no seat"));
    // Coordinates are rounded to whole units, so an X of 149.6 prints as 150.
    const FString TargetText =
        Target ? FString::Printf(TEXT("target (%.0f, %.0f, %.0f)"), Target->X, Target->Y, Target->Z)
               : FString(TEXT("no target"));
    return FString::Printf(TEXT("%s %s, %s, seated %s, in position %s, at combat spot %s"), *Member.GetName(),
                           *SeatText, *TargetText, Member.IsCrowdSeated() ? TEXT("yes") : TEXT("no"),
                           Member.IsInCrowdPosition() ? TEXT("yes") : TEXT("no"),
                           Member.IsAtCombatSpot() ? TEXT("yes") : TEXT("no"));
}

FString DescribeRing(const UCrowdPositioningComponent& Ring)
{
    // A room's members, or those of another host of the ring (the endless arena's director).
    TArray<TWeakObjectPtr<ACharacterAIBase>> Source;
    // An owning combat room comes first, and the host interface is asked only without one. If
    // neither is found, Source stays empty and the ring is still printed, with "no members".
    if (const ACombatRoom* Room = Ring.GetOwningCombatRoom())
    {
        // This copies the weak pointers only, so the copy does not keep any enemy alive.
        Source = Room->SpawnedMembers;
    }
    else if (const ICrowdPositioningHost* Host = Cast<ICrowdPositioningHost>(Ring.GetOwner()))
    {
        Source = Host->GetCrowdMembers();
    }
    TArray<FString> Members;
    for (const TWeakObjectPtr<ACharacterAIBase>& Member : Source)
    {
        // A member that no longer exists is skipped, even if the ring still remembers a seat or
        // target under its key.
        if (const ACharacterAIBase* Character = Member.Get())
        {
            Members.Add(DescribeMember(Ring, *Character));
        }
    }
    const AActor* Owner = Ring.GetOwner();
    // A negative LastSeatCount is shown as 0, so -1 prints "0 seats". Running or stopped is read
    // from the component's tick being enabled.
    return FString::Printf(TEXT("%s %s, %d seats: %s"), Owner ? *Owner->GetName() : TEXT("(no owner)"),
                           Ring.IsComponentTickEnabled() ? TEXT("running") : TEXT("stopped"),
                           FMath::Max(Ring.LastSeatCount, 0),
                           Members.IsEmpty() ? TEXT("no members") : *FString::Join(Members, TEXT("; ")));
}

void DumpCommand(const TArray<FString>& Args, UWorld* World)
{
    (void)Args;
    constexpr const TCHAR* Name = TEXT("Crowd.Dump");
    TArray<FString> Rings;
    // Any actor may carry the ring component, not just a combat room, so the walk covers every
    // actor of the world.
    for (const AActor* Actor : TActorRange<AActor>(World))
    {
        // FindComponentByClass returns one component, so an actor adds at most one entry to the
        // answer.
        if (const UCrowdPositioningComponent* Ring =
                Actor->FindComponentByClass<UCrowdPositioningComponent>())
        {
            Rings.Add(DescribeRing(*Ring));
        }
    }
    Answer(Name, Rings.IsEmpty() ? FString(TEXT("this level has no crowd ring"))
                                 : FString::Join(Rings, TEXT(" | ")));
}

struct FCrowdCommands : GameConsoleVariables::FWorldCommandSet
{
    FCrowdCommands()
    {
        Add(TEXT("Crowd.Dump"),
            TEXT("Crowd.Dump - print each crowd ring: running or stopped, its seats, and each member's seat, "
                 "target and crowd flags"),
            &DumpCommand);
    }
};

// The constructor of this global registers the command at static initialisation; nothing else has
// to call it.
FCrowdCommands GCrowdCommands;
} // namespace
