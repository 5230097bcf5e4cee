/*
 * Exercises UGameLibrarySystem in running test worlds: drawing actors from pools, finding the
 * level's managers, deferred spawning, and spawning and refreshing Niagara effects. Each test
 * chooses a registered map through OptionsFor, builds an engine fixture on it and passes that
 * fixture's world to the library. The maps differ only in script actor class and world settings,
 * so when the same call answers differently on two maps, that difference is the cause. Where a
 * test needs two maps in turn, the first fixture lives in an inner block and is destroyed before
 * the second is built.
 */
#include "Feature/Encounter/Pool/LoadingSharedObjectPool.h"
#include "Feature/Encounter/StalkerManager.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/TimeEffect/CustomNiagaraComponent.h"
#include "Feature/TimeEffect/WitchTimeSubsystem.h"
#include "Feature/Tutorial/TutorialLevelManager.h"

#include "Components/SceneComponent.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "PooledActor.h"
#include "SharedObjectPool.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// A map whose script actor is the game's (a tutorial manager), with witch time; a plain map with
// the engine's script actor and world settings; the game map with witch time switched off.
constexpr const TCHAR* GameMap = TEXT("/Game/Maps/LibrarySpawnTest_Game");
constexpr const TCHAR* PlainMap = TEXT("/Game/Maps/LibrarySpawnTest_Plain");
// The game's world settings with witch time switched off.
constexpr const TCHAR* NoWitchTimeMap = TEXT("/Game/Maps/LibrarySpawnTest_NoWitchTime");

void RegisterMaps()
{
    // Registered for every test: the per-test scope may reset the map registry.
    {
        FMapDescription Game;
        Game.PackageName = GameMap;
        Game.WorldSettingsClass = AGameWorldSettings::StaticClass();
        Game.LevelScriptClass = ATutorialLevelManager::StaticClass();
        FMapRegistry::Get().Register(Game);
        // Names neither a world settings class nor a script actor class, so the level gets the
        // defaults and lookups for the game's own types find nothing on it.
        FMapDescription Plain;
        Plain.PackageName = PlainMap;
        FMapRegistry::Get().Register(Plain);
        // Copied from Game after its classes are filled in, so the two maps keep the same script
        // actor and settings class and differ in a single flag.
        FMapDescription NoWitchTime = Game;
        NoWitchTime.PackageName = NoWitchTimeMap;
        // The cast result is used directly; it relies on WorldSettingsClass, copied from Game,
        // being AGameWorldSettings.
        NoWitchTime.WorldSettingsSetup = [](AWorldSettings* Settings)
        { Cast<AGameWorldSettings>(Settings)->bEnableWitchTimeManager = false; };
        FMapRegistry::Get().Register(NoWitchTime);
    }
}

// Registers the maps before handing out the options, because the fixture is constructed straight
// from them and looks its map up by name.
FEngineTestOptions OptionsFor(const TCHAR* Map)
{
    RegisterMaps();
    FEngineTestOptions Options;
    Options.Map = Map;
    return Options;
}

// Sets the level's loading pool (content sets it on the script actor).
void SetLevelPool(ALevelScriptActorBase* LevelScript, AActor* Pool)
{
    *LevelScript->GetClass()
         ->FindPropertyByName(TEXT("LoadingSharedObjectPool"))
         ->ContainerPtrToValuePtr<AActor*>(LevelScript) = Pool;
}

// The actor is the pool's outer and therefore its owner, so looking for a USharedObjectPool
// component on the returned actor finds this one.
AActor* SpawnWithPool(UWorld* World)
{
    AActor* Owner = World->SpawnActor<AActor>();
    USharedObjectPool* Pool = NewObject<USharedObjectPool>(Owner);
    Pool->RegisterComponent();
    return Owner;
}
} // namespace

// The owner's own pool component comes first, then the pool named on the level's script actor, and
// with neither the result is null. A returned actor rests in the pool that lent it, so the resting
// counts show which pool served each call.
TEST(GameLibrarySpawn, PoolsFallBackFromTheOwnerToTheLevel)
{
    FEngineTestFixture Game(OptionsFor(GameMap));
    ASSERT_TRUE(Game.IsReady());
    UWorld* World = Game.World();
    ALevelScriptActorBase* LevelScript = UGameLibrarySystem::GetLevelScriptActor(World);
    ASSERT_NE(LevelScript, nullptr);
    ALoadingSharedObjectPool* LevelPool = World->SpawnActor<ALoadingSharedObjectPool>();
    // Set before the first spawn, so both pools are available there and the owner's pool has to
    // win over the level's.
    SetLevelPool(LevelScript, LevelPool);

    AActor* OwnerWithPool = SpawnWithPool(World);
    AActor* OwnerWithout = World->SpawnActor<AActor>();
    const FTransform Transform(FVector(10.0, 0.0, 0.0));

    APooledActor* FromOwner = UGameLibrarySystem::SpawnActorFromPool(World, APooledActor::StaticClass(),
                                                                     Transform, OwnerWithPool, false, false);
    ASSERT_NE(FromOwner, nullptr);
    EXPECT_EQ(FromOwner->GetOwner(), OwnerWithPool);
    EXPECT_TRUE(FromOwner->GetActorLocation().Equals(FVector(10.0, 0.0, 0.0)));
    // Returning the actor is what makes the source visible: the owner's pool goes from nothing
    // resting to exactly one.
    FromOwner->ReturnToPool();
    EXPECT_EQ(
        OwnerWithPool->FindComponentByClass<USharedObjectPool>()->GetNumResting(APooledActor::StaticClass()),
        1);

    // This owner has no pool component, so the lookup has to go on to the level. LevelPool then
    // holds one resting actor, which also shows that the first spawn did not draw from it.
    APooledActor* FromLevel = UGameLibrarySystem::SpawnActorFromPool(World, APooledActor::StaticClass(),
                                                                     Transform, OwnerWithout, true, false);
    ASSERT_NE(FromLevel, nullptr);
    FromLevel->ReturnToPool();
    EXPECT_EQ(LevelPool->GetSharedObjectPoolComponent()->GetNumResting(APooledActor::StaticClass()), 1);

    // No level pool named and no pool of the owner's own: nothing to draw from.
    SetLevelPool(LevelScript, nullptr);
    EXPECT_EQ(UGameLibrarySystem::SpawnActorFromPool(World, APooledActor::StaticClass(), Transform,
                                                     OwnerWithout, true, false),
              nullptr);
    // Without a world the answer is null, even though this owner has a pool of its own that could
    // have served.
    EXPECT_EQ(UGameLibrarySystem::SpawnActorFromPool(nullptr, APooledActor::StaticClass(), Transform,
                                                     OwnerWithPool, true, false),
              nullptr);
}

// The same lookups are made on the game map, where the script actor is a tutorial manager, and on
// the plain map, where it is the engine's class.
TEST(GameLibrarySpawn, LevelManagersAndDeferredSpawns)
{
    {
        FEngineTestFixture Game(OptionsFor(GameMap));
        ASSERT_TRUE(Game.IsReady());
        EXPECT_NE(UGameLibrarySystem::GetTutorialLevelManager(Game.World()), nullptr);
        // No stalker manager is placed by the map, so the lookup is null until the test spawns
        // one.
        EXPECT_EQ(UGameLibrarySystem::GetStalkerManager(Game.World()), nullptr);
        AStalkerManager* Stalkers = Game.World()->SpawnActor<AStalkerManager>();
        // A second manager is spawned on purpose: with two in the world, the lookup must still
        // give the one spawned first.
        Game.World()->SpawnActor<AStalkerManager>();
        EXPECT_EQ(UGameLibrarySystem::GetStalkerManager(Game.World()), Stalkers);
        EXPECT_EQ(UGameLibrarySystem::GetCurrentWorld(Stalkers), Game.World());

        // The transform is already in effect on the actor that comes back; the test makes no
        // finishing call before reading the location.
        AActor* Spawned = UGameLibrarySystem::SpawnActorDeferred(Game.World(), APooledActor::StaticClass(),
                                                                 FTransform(FVector(0.0, 5.0, 0.0)));
        ASSERT_NE(Spawned, nullptr);
        EXPECT_TRUE(Spawned->GetActorLocation().Equals(FVector(0.0, 5.0, 0.0)));
        // A null class and a null world each yield null, so callers can test the result alone.
        EXPECT_EQ(UGameLibrarySystem::SpawnActorDeferred(Game.World(), nullptr, FTransform()), nullptr);
        EXPECT_EQ(UGameLibrarySystem::SpawnActorDeferred(nullptr, AActor::StaticClass(), FTransform()),
                  nullptr);
    }
    FEngineTestFixture Plain(OptionsFor(PlainMap));
    ASSERT_TRUE(Plain.IsReady());
    // The level does have a script actor. The library still reports null because it gives out only
    // the game's script actor type, and the tutorial manager lookup follows suit.
    EXPECT_NE(Plain.World()->GetLevelScriptActor(), nullptr);
    EXPECT_EQ(UGameLibrarySystem::GetLevelScriptActor(Plain.World()), nullptr);
    EXPECT_EQ(UGameLibrarySystem::GetTutorialLevelManager(Plain.World()), nullptr);
    // The plain script actor is no game script actor, so there is no level pool either.
    EXPECT_EQ(UGameLibrarySystem::SpawnActorFromPool(Plain.World(), APooledActor::StaticClass(), FTransform(),
                                                     Plain.World()->SpawnActor<AActor>(), true, false),
              nullptr);
}

// Effects spawned or registered with the exemption are recorded in the witch time subsystem's
// NiagaraComponents. In a world without that subsystem the same calls must still produce working
// components.
TEST(GameLibrarySpawn, EffectsOptOutOfWitchTimeOnlyWhereItExists)
{
    // Created outside both fixtures and without an outer of theirs, so one system serves both
    // worlds in turn.
    UNiagaraSystem* System = NewObject<UNiagaraSystem>();
    {
        FEngineTestFixture Game(OptionsFor(GameMap));
        ASSERT_TRUE(Game.IsReady());
        UWitchTimeSubsystem* WitchTime = UWitchTimeSubsystem::Get(Game.World());
        ASSERT_NE(WitchTime, nullptr);
        // The last argument is the witch time exemption. It is false here, so the effect exists
        // but the subsystem's list stays empty; the next call differs only in that argument.
        UNiagaraComponent* Normal = UGameLibrarySystem::SpawnCustomSystemAtLocation(
            Game.World(), System, FVector::ZeroVector, FRotator::ZeroRotator, FVector(1.0), true, true,
            ENCPoolMethod::None, false, false);
        ASSERT_NE(Normal, nullptr);
        EXPECT_TRUE(WitchTime->NiagaraComponents.IsEmpty());

        UNiagaraComponent* AtLocation = UGameLibrarySystem::SpawnCustomSystemAtLocation(
            Game.World(), System, FVector::ZeroVector, FRotator::ZeroRotator, FVector(1.0), true, true,
            ENCPoolMethod::None, false, true);
        AActor* Holder = Game.World()->SpawnActor<AActor>();
        // A bare actor has no root component, and the attached spawn needs a registered scene
        // component to attach to.
        USceneComponent* Root = NewObject<USceneComponent>(Holder);
        Holder->SetRootComponent(Root);
        Root->RegisterComponent();
        UNiagaraComponent* Attached = UGameLibrarySystem::SpawnCustomSystemAttached(
            System, Root, NAME_None, FVector::ZeroVector, FRotator::ZeroRotator,
            EAttachLocation::KeepRelativeOffset, true, true, ENCPoolMethod::None, false, true);
        // Two entries after three spawns: Normal is still left out. Entries stand in the order of
        // the calls, which is why the checks can go by index, and bAttached tells the spawn at a
        // location from the one on a component.
        ASSERT_EQ(WitchTime->NiagaraComponents.Num(), 2);
        EXPECT_EQ(WitchTime->NiagaraComponents[0].NiagaraComponent.Get(), AtLocation);
        EXPECT_FALSE(WitchTime->NiagaraComponents[0].bAttached);
        EXPECT_EQ(WitchTime->NiagaraComponents[1].NiagaraComponent.Get(), Attached);
        EXPECT_TRUE(WitchTime->NiagaraComponents[1].bAttached);

        // The custom component registers itself at begin play only when asked to.
        AActor* EffectOwner = Game.World()->SpawnActor<AActor>();
        UCustomNiagaraComponent* Plain = NewObject<UCustomNiagaraComponent>(EffectOwner);
        Plain->RegisterComponent();
        UCustomNiagaraComponent* Exempt = NewObject<UCustomNiagaraComponent>(EffectOwner);
        // Has to be set before RegisterComponent: the world is already playing, so registering
        // begins play at once and the flag is read then. The entry is there on the very next line,
        // without a tick.
        Exempt->bIgnoreWitchTime = true;
        Exempt->RegisterComponent();
        // Only Exempt adds to the two earlier entries; Plain was registered just before it with
        // the flag left at its default.
        ASSERT_EQ(WitchTime->NiagaraComponents.Num(), 3);
        EXPECT_EQ(WitchTime->NiagaraComponents[2].NiagaraComponent.Get(), Exempt);
        EXPECT_TRUE(WitchTime->NiagaraComponents[2].bAttached);
    }
    // On this map the settings switch witch time off, so the subsystem getter returns null and an
    // exemption has nowhere to be recorded.
    FEngineTestFixture Plain(OptionsFor(NoWitchTimeMap));
    ASSERT_TRUE(Plain.IsReady());
    EXPECT_EQ(UWitchTimeSubsystem::Get(Plain.World()), nullptr);
    EXPECT_NE(UGameLibrarySystem::SpawnCustomSystemAtLocation(Plain.World(), System, FVector::ZeroVector,
                                                              FRotator::ZeroRotator, FVector(1.0), true, true,
                                                              ENCPoolMethod::None, false, true),
              nullptr);
    AActor* EffectOwner = Plain.World()->SpawnActor<AActor>();
    UCustomNiagaraComponent* Exempt = NewObject<UCustomNiagaraComponent>(EffectOwner);
    Exempt->bIgnoreWitchTime = true;
    // Beginning play with the flag set must cope with the absent subsystem and leave the component
    // registered.
    Exempt->RegisterComponent();
    EXPECT_TRUE(Exempt->IsRegistered());
    System->MarkAsGarbage();
}

// Refreshing restarts the active effects of the given world. Inactive effects there and effects of
// another world keep their state.
TEST(GameLibrarySpawn, EffectRefreshTouchesOnlyOneWorld)
{
    UNiagaraSystem* System = NewObject<UNiagaraSystem>();
    // Looping keeps the effect from running out by itself during the frames ticked before the
    // refresh.
    System->bLooping = true;
    FEngineTestFixture Game(OptionsFor(GameMap));
    ASSERT_TRUE(Game.IsReady());
    // Made by hand next to the fixture's world, so the fixture does not own it and the test
    // destroys it at the end.
    UWorld* Other = UWorld::CreateWorld(EWorldType::Game, TEXT("/Game/Maps/LibrarySpawnTest_Other"));
    ASSERT_NE(Other, nullptr);
    const auto Spawn = [System](UWorld* World)
    {
        return UGameLibrarySystem::SpawnCustomSystemAtLocation(World, System, FVector::ZeroVector,
                                                               FRotator::ZeroRotator, FVector(1.0), false,
                                                               true, ENCPoolMethod::None, false, false);
    };
    UNiagaraComponent* Here = Spawn(Game.World());
    UNiagaraComponent* Inactive = Spawn(Game.World());
    UNiagaraComponent* There = Spawn(Other);
    ASSERT_NE(Here, nullptr);
    ASSERT_NE(There, nullptr);
    // Deactivated before the ticks, so a refresh that restarted everything would show up as this
    // component being active again.
    Inactive->DeactivateImmediate();
    Game.TickFrames(30);
    // The age must have grown first; otherwise the zero age expected after the refresh would prove
    // nothing.
    ASSERT_GT(Here->GetAge(), 0.f);
    // Taken after the ticks. No frame runs between here and the comparison, so the two ages can be
    // compared exactly.
    const float OtherAge = There->GetAge();

    UGameLibrarySystem::RefreshEffectComponentsInWorld(Game.World());
    EXPECT_EQ(Here->GetAge(), 0.f);     // restarted
    EXPECT_FALSE(Inactive->IsActive()); // left alone
    EXPECT_EQ(There->GetAge(), OtherAge);
    EXPECT_TRUE(There->IsActive());
    // A null world is accepted and does nothing; the call only has to return.
    UGameLibrarySystem::RefreshEffectComponentsInWorld(nullptr);

    Other->DestroyWorld();
    System->MarkAsGarbage();
}
