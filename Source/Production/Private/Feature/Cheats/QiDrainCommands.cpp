// The qi-drain and qi-bar console commands: place an enemy open for a drain before the player,
// print what the drain tracking sees, set the player's qi and show the HUD's qi bar with the state
// of each element. Each answers with one line.
#include "Components/SceneComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Enemy/AnimInstanceAIBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/DACharacterFSM.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/QiDrainTrackComponent.h"
#include "Feature/Player/Controller/Widget/WidgetPlayerQiBar.h"
#include "Feature/Player/Controller/Widget/WidgetQiElement.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Templates/UniquePtr.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogQiDrainCommands, Log, All);

namespace
{
using GameConsoleVariables::Answer;

// How far before the player the drain target stands (cm).
constexpr double TargetDistance = 300.0;
// The montage data of the placed target: the pair animation a drain plays on it.
constexpr const TCHAR* TargetMontageData = TEXT("/Game/Characters/Enemy/DA_QiDrainTarget.DA_QiDrainTarget");
// The order of the arguments is the order of the Values array in SetQiCommand, where each argument
// is stored under its own index.
constexpr const TCHAR* SetQiUsage = TEXT("Player.SetQi <Qi> [MaxQi] [Cracked] [CriticallyCracked]");

// Insists on the track component because its callers use it unchecked. SetQiCommand looks the
// player up by itself, as it needs no track and should work without one.
ACharacterPlayerBase* FindPlayer(UWorld* World, const TCHAR* Command)
{
    auto* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    if (!Player || !Player->QiDrainTrackComponent)
    {
        Answer(Command, TEXT("there is no player with a qi-drain track"));
        return nullptr;
    }
    return Player;
}

// Accepts null, so a missing target can be printed like any other.
FString NameOf(const AActor* Actor)
{
    return Actor ? Actor->GetName() : FString(TEXT("none"));
}

// Spawns the plain C++ class, which is why hit points, animation class and montage data are filled
// in here step by step.
void SpawnTargetCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("QiDrain.SpawnTarget");
    (void)Args;
    ACharacterPlayerBase* Player = FindPlayer(World, Name);
    if (!Player)
    {
        return;
    }
    // With the player at (0, 0, 90) facing +X the target lands at (300, 0, 90). It also takes the
    // player's rotation, so it looks the same way and turns its back to the player.
    const FVector Location = Player->GetActorLocation() + Player->GetActorForwardVector() * TargetDistance;
    FActorSpawnParameters Parameters;
    // Without this, a wall or another character at that spot could shift the target or cancel the
    // spawn. The null test below is still needed for other failures.
    Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    auto* Enemy = World->SpawnActor<ACharacterAIBase>(Location, Player->GetActorRotation(), Parameters);
    if (!Enemy)
    {
        Answer(Name, TEXT("the target could not be placed"));
        return;
    }
    // The maximum goes first, so that the current hit points are set against the new maximum.
    Enemy->SetMaxHitPoint(100.0f);
    Enemy->SetHitPoint(100.0f);
    // The drain's pair animation plays a montage on the target: it needs an animation instance.
    if (USkeletalMeshComponent* Mesh = Enemy->GetMesh(); Mesh && !Mesh->GetAnimInstance())
    {
        // Reached only when the mesh has no instance, so an animation class that is already
        // running is kept.
        Mesh->SetAnimInstanceClass(UAnimInstanceAIBase::StaticClass());
    }
    // Loads on the calling thread and waits for the asset, so the result can be tested right away;
    // it is null when the asset cannot be loaded.
    Enemy->ConfigAIAnimMontages =
        TSoftObjectPtr<UDACharacterFSM>(FSoftObjectPath(TargetMontageData)).LoadSynchronous();
    // Missing data is no reason to stop: the target is still opened and can be tracked, and the
    // log tells why its animation does not play.
    if (!Enemy->ConfigAIAnimMontages)
    {
        UE_LOG(LogQiDrainCommands, Warning,
               TEXT("%s: no montage data %s; a drain on the target finds no pair animation"), Name,
               TargetMontageData);
    }
    // When the enemy declines to open by its own rules, the flag is set directly, so the target
    // ends up open either way.
    if (!Enemy->ForceOpenQiDrain())
    {
        Enemy->bIsOpenForQiDrain = true;
    }
    // The host's content names no sight types: the track sees through the usual bodies.
    UQiDrainTrackComponent* Track = Player->QiDrainTrackComponent;
    // Only an empty list is filled, so configured types are kept. The list stays on the player's
    // component after the command ends.
    if (Track->ObstacleLineTraceQuery.IsEmpty())
    {
        Track->ObstacleLineTraceQuery = {ECC_WorldStatic, ECC_WorldDynamic, ECC_Pawn, ECC_GameTraceChannel5};
    }
    Answer(Name, FString::Printf(TEXT("%s stands %.0f cm before the player, open for a drain"),
                                 *Enemy->GetName(), TargetDistance));
}

void DumpCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("QiDrain.Dump");
    (void)Args;
    const ACharacterPlayerBase* Player = FindPlayer(World, Name);
    if (!Player)
    {
        return;
    }
    const UQiDrainTrackComponent* Track = Player->QiDrainTrackComponent;
    ACharacterAIBase* Tracked = Track->GetQiDrainTarget();
    // Puts the tracked target beside the results of a normal search (mode 0) and a relaxed one, so
    // a difference between them shows in one line. Tracked is tested before its flag is read, so
    // no target prints as "closed". The strings from NameOf are temporaries that live until the
    // end of this statement, so their characters must not be kept longer.
    Answer(Name, FString::Printf(
                     TEXT("tracked %s (can drain: %s, prompt: %s), best now %s, relaxed %s, radius %.0f"),
                     *NameOf(Tracked), Player->CanQiDrainTarget(Tracked) ? TEXT("yes") : TEXT("no"),
                     Tracked && Tracked->bIsMainQiDrainTarget ? TEXT("open") : TEXT("closed"),
                     *NameOf(Track->FindQiDrainTarget(0)),
                     *NameOf(Track->FindQiDrainTarget(UQiDrainTrackComponent::RelaxedSearchMode)),
                     Track->GetCurrentRadius()));
}

void SetQiCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Player.SetQi");
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    if (!Player)
    {
        Answer(Name, TEXT("there is no player"));
        return;
    }
    // The values used for omitted arguments: the maximum stays as it is, while both crack counts
    // fall back to 0. "Player.SetQi 3" therefore also clears the cracks.
    int32 Values[4] = {0, Player->GetMaxQiValue(), 0, 0};
    // More than four arguments must be refused here, since the loop below writes into the
    // four-element array by argument index.
    if (Args.IsEmpty() || Args.Num() > 4)
    {
        Answer(Name, FString::Printf(TEXT("usage: %s"), SetQiUsage));
        return;
    }
    // Every argument is parsed before the player is changed, so a bad third argument does not
    // leave a new maximum behind.
    for (int32 Index = 0; Index < Args.Num(); ++Index)
    {
        int32 Value = 0;
        if (!LexTryParseString(Value, *Args[Index]) || Value < 0 || Value > 100)
        {
            Answer(Name, FString::Printf(TEXT("'%s' is not a count in [0, 100]; usage: %s"), *Args[Index],
                                         SetQiUsage));
            return;
        }
        Values[Index] = Value;
    }
    // The maximum is set before the qi, so that the new amount is measured against the new limit.
    Player->SetMaxQi(Values[1], false);
    // Together the cracks cannot exceed the requested qi, and plain cracks take their share first.
    // "Player.SetQi 5 10 3 4" gives min(3, 5) = 3 cracked and min(4, 5 - 3) = 2 critically
    // cracked.
    Player->CrackAmount = FMath::Min(Values[2], Values[0]);
    Player->CriticalCrackAmount = FMath::Min(Values[3], Values[0] - Player->CrackAmount);
    // Comes after the cracks, so whatever reacts to the new qi finds matching crack counts.
    Player->SetQiValue(Values[0]);
    // Prints what the player now holds, not what was typed, so any adjustment made by the setters
    // is visible.
    Answer(Name, FString::Printf(TEXT("qi %d of %d, %d cracked, %d critically cracked"), Player->GetQiValue(),
                                 Player->GetMaxQiValue(), Player->GetCrackAmount(),
                                 Player->GetCriticalCrackAmount()));
}

// Lists the states in the order of the bar's elements, with a star after each one that is in a
// cost preview. The entries are dereferenced directly, so the list must hold no null.
FString ElementStates(const UWidgetPlayerQiBar& Bar)
{
    TArray<FString> States;
    for (const UWidgetQiElement* Element : Bar.QiElements)
    {
        States.Add(UEnum::GetValueAsString(Element->GetQiState()) +
                   (Element->IsInCostPreview() ? TEXT("*") : TEXT("")));
    }
    return States.IsEmpty() ? FString(TEXT("no elements")) : FString::Join(States, TEXT(" "));
}

void QiBarCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("UI.QiBar");
    (void)Args;
    APlayerController* Controller = UGameplayStatics::GetPlayerController(World, 0);
    // Goes through the controller because it will own the widget, and requires that it possesses a
    // player character for the bar to show.
    if (!Controller || !Cast<ACharacterPlayerBase>(Controller->GetPawn()))
    {
        Answer(Name, TEXT("there is no player controller with a player"));
        return;
    }
    // The host's HUD content has no qi bar of its own: the command keeps one on screen.
    static TWeakObjectPtr<UWidgetPlayerQiBar> HostBar;
    // The static weak pointer lets repeated commands find the same bar but does not keep it alive.
    // A bar that was destroyed, or belongs to another controller, is replaced by a new one.
    UWidgetPlayerQiBar* Bar = HostBar.Get();
    if (!Bar || Bar->GetOwningPlayerController() != Controller)
    {
        Bar = CreateWidget<UWidgetPlayerQiBar>(Controller, UWidgetPlayerQiBar::StaticClass(),
                                               FName(TEXT("QiBar")));
        if (!Bar)
        {
            Answer(Name, TEXT("the qi bar could not be made"));
            return;
        }
        // Set before the bar goes on screen and is refreshed, so both steps already know which
        // class to use for the elements.
        Bar->QiElementClass = UWidgetQiElement::StaticClass();
        Bar->AddToViewport();
        // Remembered only after it was made, so a failed attempt is simply repeated by the next
        // command.
        HostBar = Bar;
    }
    // Runs for a reused bar too, so the states printed next are brought up to date first.
    Bar->Refresh(false);
    Answer(Name, FString::Printf(TEXT("%s shows %s (low qi: %s)"), *NameOf(Bar->GetPlayer()),
                                 *ElementStates(*Bar), Bar->IsLowQi() ? TEXT("yes") : TEXT("no")));
}

struct FQiDrainCommands : GameConsoleVariables::FWorldCommandSet
{
    FQiDrainCommands()
    {
        Add(TEXT("QiDrain.SpawnTarget"),
            TEXT("QiDrain.SpawnTarget - place an enemy open for a qi drain 300 cm before the player"),
            &SpawnTargetCommand);
        Add(TEXT("QiDrain.Dump"), TEXT("QiDrain.Dump - print the player's tracked and best qi-drain targets"),
            &DumpCommand);
        Add(TEXT("Player.SetQi"),
            TEXT("Player.SetQi <Qi> [MaxQi] [Cracked] [CriticallyCracked] - set the player's qi and its "
                 "cracks"),
            &SetQiCommand);
        Add(TEXT("UI.QiBar"),
            TEXT("UI.QiBar - show the qi bar of the possessed player and print its elements"), &QiBarCommand);
    }
};

// Its construction at static initialization registers the commands; nothing else refers to this
// object.
FQiDrainCommands GQiDrainCommands;
} // namespace
