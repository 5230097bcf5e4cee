// The interaction console command: what the player's interactor sphere holds now, in entry order,
// with whether each entry may be used (hovered), and the state of the world objects among them.
#include "Engine/World.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Interactable/HighlightInteractComponent.h"
#include "Feature/Interactable/InteractorComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/WorldObject/InteractableInterfaceActorBase.h"
#include "Feature/WorldObject/InteractableSwitchActor.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"

namespace
{
using GameConsoleVariables::Answer;

FString DescribeEntry(const OverlappedActor& Entry, const UHighlightInteractComponent* Highlight)
{
    AActor* Actor = Entry.Actor.Get();
    if (!Actor)
    {
        return TEXT("(gone)");
    }
    FString Text = FString::Printf(TEXT("%s (%s"), *Actor->GetName(), Entry.bHover ? TEXT("hover") : TEXT("no hover"));
    if (Highlight && Highlight->GetOverlapActorInfo(Actor).bHover)
    {
        Text += TEXT(", highlighted");
    }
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
    const ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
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
    TArray<FString> Entries;
    for (const OverlappedActor& Entry : Interactor->OverlappedActors)
    {
        Entries.Add(DescribeEntry(Entry, Player->HighlightInteractComp));
    }
    Answer(Name, FString::Printf(TEXT("%d in reach: %s"), Entries.Num(), *FString::Join(Entries, TEXT(", "))));
}

struct FInteractCommands : GameConsoleVariables::FWorldCommandSet
{
    FInteractCommands()
    {
        Add(TEXT("Interact.Dump"),
            TEXT("Interact.Dump - list the interactables in the player's reach in the order they came, whether "
                 "each may be used now (hover) and is highlighted, and the state of switches and used objects"),
            &DumpCommand);
    }
};

FInteractCommands GInteractCommands;
} // namespace
