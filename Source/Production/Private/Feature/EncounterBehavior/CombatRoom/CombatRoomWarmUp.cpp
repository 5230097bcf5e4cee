// The combat room's part in the level's loading screen: it places its members when the player
// starts inside one of its load boxes, and the room nearest to the player preloads its music and
// intro sequences.
#include "Feature/Encounter/CombatRoom/CombatRoom.h"

#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTriggerBox.h"
#include "Feature/Encounter/CombatRoom/InvaderInterface.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Loading/LoadingCheckerSubsystem.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"
#include "TimerManager.h"
#include "UObject/StreamableManager.h"

namespace
{
constexpr float PawnRetryInterval = 0.1f;

FVector PawnLocation(const APawn& Pawn)
{
    // A pawn without a root component counts as standing at the world origin.
    const USceneComponent* Root = Pawn.GetRootComponent();
    return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
}
} // namespace

// The request is noted first, because Initialize runs WarmUp itself when it sees the flag. If
// there is neither a pool nor a finished initialisation yet, the flag waits for TryInitialize to
// act on it.
void ACombatRoom::BeginLevelWarmUp()
{
    bWarmUpRequested = true;
    if (!bInitStarted && ResolvePoolCharacter())
    {
        Initialize();
    }
    else if (bInitialized)
    {
        WarmUp();
    }
}

// Not finished while the room waits for its pool or for a player pawn. No handle means nothing was
// requested, which counts as finished; so does a cancelled load, which would otherwise never
// complete.
bool ACombatRoom::IsLevelWarmUpFinished() const
{
    if (!bInitialized || bWarmUpRetryPending)
    {
        return false;
    }
    return !WarmUpPreloadHandle || WarmUpPreloadHandle->HasLoadCompleted() || WarmUpPreloadHandle->WasCanceled();
}

void ACombatRoom::WarmUp()
{
    if (bWarmUpStarted)
    {
        return;
    }
    bWarmUpRetryPending = false;
    UWorld* World = GetWorld();
    const ULoadingCheckerSubsystem* Gate = ULoadingCheckerSubsystem::Get(this);
    // With the room passed, or the gate missing or finished, there is nothing to prepare. Marking
    // the warm-up as started turns later calls away.
    if (bIsPassed || !Gate || Gate->IsFinished())
    {
        bWarmUpStarted = true;
        return;
    }
    // bWarmUpStarted stays false here, so the timer's next call gets past the guard at the top.
    // The pending flag keeps the loading screen waiting meanwhile.
    if (!UGameplayStatics::GetPlayerPawn(this, 0))
    {
        bWarmUpRetryPending = true;
        if (World)
        {
            World->GetTimerManager().SetTimer(WarmUpRetryTimer, this, &ACombatRoom::WarmUp, PawnRetryInterval, false);
        }
        return;
    }
    bWarmUpStarted = true;
    for (AActor* Box : CombatRoomData.LoadCombatRoomBoxes)
    {
        if (!Box || bLoaded)
        {
            break;
        }
        TArray<AActor*> Overlapping;
        // Asks for the present overlaps, so an invader who was inside the box from the start loads
        // the room without a new entry event. bLoaded ends both loops after the first hit.
        Box->GetOverlappingActors(Overlapping);
        for (AActor* Actor : Overlapping)
        {
            if (bLoaded)
            {
                break;
            }
            if (Cast<IInvaderInterface>(Actor))
            {
                LoadCombatRoom();
                bLoaded = true;
            }
        }
    }
    bPreloadOnWarmUp = IsNearestRoomToPlayer();
    if (bPreloadOnWarmUp)
    {
        PreloadWarmUpAssets();
    }
}

// Compares squared distances, which keep the same order: boxes 300 and 500 units away give 90000
// and 250000, and the first wins. A pawn inside a box has distance 0. On a tie the room met first
// stays, since only a smaller distance replaces it.
bool ACombatRoom::IsNearestRoomToPlayer() const
{
    UWorld* World = GetWorld();
    const APawn* Pawn = World ? UGameplayStatics::GetPlayerPawn(this, 0) : nullptr;
    if (!Pawn)
    {
        return false;
    }
    const FVector Location = PawnLocation(*Pawn);
    const ACombatRoom* Best = nullptr;
    double BestDistanceSquared = 0.0;
    for (ACombatRoom* Room : TActorRange<ACombatRoom>(World))
    {
        const ActivationBounds Bounds = Room->GetActivationBounds();
        if (Bounds.bPassed)
        {
            continue;
        }
        for (const FBox& Box : Bounds.Boxes)
        {
            if (!Box.bIsValid)
            {
                continue;
            }
            const double DistanceSquared = Box.ComputeSquaredDistanceToPoint(Location);
            if (!Best || DistanceSquared < BestDistanceSquared)
            {
                Best = Room;
                BestDistanceSquared = DistanceSquared;
            }
        }
    }
    return Best == this;
}

ActivationBounds ACombatRoom::GetActivationBounds() const
{
    ActivationBounds Bounds;
    Bounds.bPassed = bIsPassed;
    if (!Bounds.bPassed)
    {
        // bIsPassed is filled from the save only during initialisation. Another room may ask
        // before that, so the save is read directly; otherwise a passed room could win as the
        // nearest and no open room would preload.
        if (IProductionGameInstance* GameInstance = IProductionGameInstance::Get())
        {
            const ::CombatRoomSaveData* Record =
                GameInstance->GetCurrentLevelProgressionSaveData().CombatZoneData.Find(UniqueID);
            Bounds.bPassed = Record && Record->bIsPass;
        }
    }
    for (ACombatRoomTriggerBox* Box : CombatRoomData.ActivationBoxes)
    {
        if (Box && IsValid(Box) && !Box->IsActorBeingDestroyed())
        {
            Bounds.Boxes.Add(Box->GetComponentsBoundingBox(true));
        }
    }
    // Rooms without a usable activation box fall back on their area. On an axis with centre 100
    // and extent 50 the box runs from 50 to 150.
    if (Bounds.Boxes.IsEmpty() && CombatRoomArea)
    {
        const FVector Origin = CombatRoomArea->GetComponentLocation();
        const FVector Extent = CombatRoomArea->GetScaledBoxExtent();
        Bounds.Boxes.Add(FBox(Origin - Extent, Origin + Extent));
    }
    return Bounds;
}

void ACombatRoom::PreloadWarmUpAssets()
{
    TArray<FSoftObjectPath> Paths;
    const auto AddPath = [&Paths](const FSoftObjectPath& Path)
    {
        if (Path.IsValid())
        {
            Paths.AddUnique(Path);
        }
    };
    AddPath(BackgroundMusic.ToSoftObjectPath());
    TArray<FSoftObjectPath> WavePaths;
    // Only the sequences of wave 0 are gathered here; intros of later waves are not part of this
    // preload.
    GatherWaveIntroSequences(0, WavePaths);
    for (const FSoftObjectPath& Path : WavePaths)
    {
        AddPath(Path);
    }
    for (const ::SpawnParameter& Entry : CombatMemberInWorld)
    {
        AddPath(Entry.IntroLevelSequence.ToSoftObjectPath());
    }
    for (const TWeakObjectPtr<ACharacterAIBase>& Member : SpawnedMembers)
    {
        ::MemberIntroCutscene Intro;
        if (ACharacterAIBase* Alive = Member.Get(); Alive && GetMemberIntroCutscene(Alive, ::SpawnParameter(), Intro))
        {
            AddPath(Intro.LevelSequence.ToSoftObjectPath());
        }
    }
    if (!Paths.IsEmpty())
    {
        // The handle is kept because IsLevelWarmUpFinished polls it. When no valid path was
        // collected it stays null and the room does not hold up the loading.
        WarmUpPreloadHandle = FStreamableManager::Get().RequestAsyncLoad(Paths);
    }
}
