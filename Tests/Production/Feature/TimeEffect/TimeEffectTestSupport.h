// Test support of the time-effect suites: a running game in a map with the game's world settings
// (slow time and witch time exist), a player character possessed by the first player controller,
// and plain actors that opt out of slow time on demand.
#pragma once

#include "CoreMinimal.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/TimeEffect/SlowTimeInterface.h"
#include "Feature/TimeEffect/SlowTimeSubsystem.h"
#include "Feature/TimeEffect/WitchTimeSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

// An actor whose IsIgnoringSlowTime answers bIgnoring.
class ASlowTimeTestActor : public AActor, public ISlowTimeInterface
{
    DECLARE_CLASS(ASlowTimeTestActor, AActor)
public:
    bool bIgnoring = false;
    bool IsIgnoringSlowTime() const override { return bIgnoring; }
};

namespace TimeEffectTest
{
inline constexpr const TCHAR* Map = TEXT("/Game/Maps/TimeEffectTest");

inline FEngineTestOptions Options()
{
    // Registered for every test: the per-test scope resets the map registry.
    FMapDescription Description;
    Description.PackageName = Map;
    Description.WorldSettingsClass = AGameWorldSettings::StaticClass();
    FMapRegistry::Get().Register(Description);
    FEngineTestOptions Result;
    Result.Map = Map;
    return Result;
}
} // namespace TimeEffectTest

// The running game of a time-effect test.
class FTimeGame
{
public:
    FTimeGame() : Game(TimeEffectTest::Options()) {}

    FEngineTestFixture Game;

    UWorld* World() const { return Game.World(); }
    USlowTimeSubsystem* SlowTime() const { return USlowTimeSubsystem::Get(World()); }
    UWitchTimeSubsystem* WitchTime() const { return UWitchTimeSubsystem::Get(World()); }
    float WorldDilation() const { return UGameplayStatics::GetGlobalTimeDilation(World()); }

    // A player character possessed by the first player controller; slow time knows it.
    ACharacterPlayerBase* SpawnPlayer()
    {
        ACharacterPlayerBase* Player = World()->SpawnActor<ACharacterPlayerBase>();
        if (APlayerController* Controller = World()->GetFirstPlayerController())
        {
            Controller->Possess(Player);
        }
        SlowTime()->SetPlayer(Player);
        return Player;
    }
};
