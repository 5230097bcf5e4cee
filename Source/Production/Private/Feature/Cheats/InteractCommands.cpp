// The interaction console command: what the player's interactor sphere holds now, in entry order,
// with whether each entry may be used (hovered), and the state of the world objects among them.
#include "Engine/World.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Interactable/HighlightInteractComponent.h"
#include "Feature/Interactable/InteractableInterface.h"
#include "Feature/Interactable/InteractorComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/WorldObject/InteractableInterfaceActorBase.h"
#include "Feature/WorldObject/InteractableSwitchActor.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"

namespace
{
using GameConsoleVariables::Answer;

// Builds one entry's text by appending parts in a fixed order: name, hover or the reason there is
// none, highlight, then state. A usable switch might read "Door (hover, highlighted, on)".
FString DescribeEntry(const OverlappedActor& Entry, const UInteractorComponent& Interactor,
                      const UHighlightInteractComponent* Highlight)
{
    AActor* Actor = Entry.Actor.Get();
    // An entry whose actor no longer resolves still yields a text, so the count that DumpCommand
    // prints matches the number of overlap entries.
    if (!Actor)
    {
        return TEXT("(gone)");
    }
    FString Text =
        FString::Printf(TEXT("%s (%s"), *Actor->GetName(), Entry.bHover ? TEXT("hover") : TEXT("no hover"));
    if (!Entry.bHover)
    {
        // Why not: the object's own test refuses, or the trace does not reach it.
        const bool bUsable =
            IInteractableInterface::Execute_CanInteract(Actor, Interactor.GetOwner(), Interactor.ConeDegree);
        Text += bUsable ? TEXT(": out of sight") : TEXT(": refused");
    }
    // The highlight component keeps its own hover flag for the actor, so this can differ from the
    // interactor's flag above. Highlight may be null, and then the part is left out.
    if (Highlight && Highlight->GetOverlapActorInfo(Actor).bHover)
    {
        Text += TEXT(", highlighted");
    }
    // The switch test comes first so that an actor matching both types reports on or off. An actor
    // of neither type gets no state part.
    if (const AInteractableSwitchActor* Switch = Cast<AInteractableSwitchActor>(Actor))
    {
        Text += Switch->IsSwitchedOn() ? TEXT(", on") : TEXT(", off");
    }
    else if (const AInteractableInterfaceActorBase* Object = Cast<AInteractableInterfaceActorBase>(Actor))
    {
        Text += Object->IsInteracted() ? TEXT(", used") : TEXT(", unused");
    }
    return Text + TEXT(")");
}

void DumpCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Interact.Dump");
    (void)Args;
    const ACharacterPlayerBase* Player =
        Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    // One null test below covers both a missing player and a player without the component.
    const UInteractorComponent* Interactor = Player ? Player->InteractorComp : nullptr;
    if (!Interactor)
    {
        Answer(Name, TEXT("there is no player with an interactor"));
        return;
    }
    if (Interactor->OverlappedActors.IsEmpty())
    {
        Answer(Name, TEXT("nothing in reach"));
        return;
    }
    // Holds one text per entry in the array's own order, which is what makes the list read in
    // entry order.
    TArray<FString> Entries;
    for (const OverlappedActor& Entry : Interactor->OverlappedActors)
    {
        Entries.Add(DescribeEntry(Entry, *Interactor, Player->HighlightInteractComp));
    }
    const FVector At = Player->GetActorLocation();
    Answer(Name, FString::Printf(TEXT("%d in reach: %s; the player at X=%.0f Y=%.0f Z=%.0f, facing yaw %.0f"),
                                 Entries.Num(), *FString::Join(Entries, TEXT(", ")), At.X, At.Y, At.Z,
                                 Player->GetActorRotation().Yaw));
}

struct FInteractCommands : GameConsoleVariables::FWorldCommandSet
{
    FInteractCommands()
    {
        Add(TEXT("Interact.Dump"),
            TEXT("Interact.Dump - list the interactables in the player's reach in the order they came, "
                 "whether "
                 "each may be used now (hover) and is highlighted, and the state of switches and used "
                 "objects"),
            &DumpCommand);
    }
};

// Constructing this global runs the Add call during static initialization, so no other code has to
// register the command.
FInteractCommands GInteractCommands;
} // namespace
