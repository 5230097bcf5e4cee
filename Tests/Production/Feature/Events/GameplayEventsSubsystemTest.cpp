/*
 * Checks that the static broadcasts of the gameplay events subsystem reach bound listeners while a
 * game instance lives, and do nothing when there is none. A listener object turns each event it
 * hears into a line of text, so order, count and arguments are compared as one list of strings.
 * The cases cover the time before any game instance, a running game, and the end of a shutdown.
 * For the last, a game instance subclass broadcasts after its base shutdown and leaves its finding
 * in a static flag, which the test reads once the fixture is destroyed.
 */
#include "Feature/Events/GameplayEventsSubsystem.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/CombatRoom/SpawnWaveCombat.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/ControllableCharacter.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Records what it heard, in order.
class UGameplayEventsListener : public UObject
{
    DECLARE_CLASS(UGameplayEventsListener, UObject)
public:
    FEventLog Events;
    // A null argument is written as "null", so an event that arrived with a null can be told from
    // one that never arrived. The other handlers do the same.
    void HandleEnemySpawned(ACharacterAIBase* Enemy, USpawnWaveCombat* CombatWave)
    {
        Events.Add(FString::Printf(TEXT("spawned %s %s"), Enemy ? *Enemy->GetName() : TEXT("null"),
                                   CombatWave ? *CombatWave->GetName() : TEXT("null")));
    }
    void HandleEnemyLeft(ACharacterAIBase* Enemy, ACombatRoom* CombatRoom)
    {
        Events.Add(FString::Printf(TEXT("left %s %s"), Enemy ? *Enemy->GetName() : TEXT("null"),
                                   CombatRoom ? *CombatRoom->GetName() : TEXT("null")));
    }
    void HandlePlayerInitialized(ACharacterPlayerBase* Player)
    {
        Events.Add(FString::Printf(TEXT("player %s"), Player ? *Player->GetName() : TEXT("null")));
    }
    void HandleControllableInitialized(AControllableCharacter* Character)
    {
        Events.Add(
            FString::Printf(TEXT("controllable %s"), Character ? *Character->GetName() : TEXT("null")));
    }
};

// A game instance that announces a player after its subsystems are gone, as late shutdown code may.
class UShutdownAnnouncingGameInstance : public UGameInstance
{
    DECLARE_CLASS(UShutdownAnnouncingGameInstance, UGameInstance)
public:
    // Static, because the instance is gone by the time the test reads it. It keeps its value
    // between runs, so a test has to clear it first.
    static inline bool bInstanceGoneAtShutdown = false;
    void Shutdown() override
    {
        // The base call takes the subsystems down, so it must come first; before it, the broadcast
        // would still find a live subsystem and the case would prove nothing.
        Super::Shutdown();
        UGameplayEventsSubsystem::BroadcastPlayerCharacterInitialized(nullptr);
        bInstanceGoneAtShutdown = UGameplayEventsSubsystem::GetInstance() == nullptr;
    }
};
} // namespace

// AddDynamic binds a handler through its reflected name, so a new handler needs its line here as
// well.
IMPLEMENT_CLASS(UGameplayEventsListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleEnemySpawned);
    REFLECT_FUNCTION(Class, HandleEnemyLeft);
    REFLECT_FUNCTION(Class, HandlePlayerInitialized);
    REFLECT_FUNCTION(Class, HandleControllableInitialized);
}
IMPLEMENT_CLASS(UShutdownAnnouncingGameInstance, "/Script/ProductionTests") {}

TEST(GameplayEventsSubsystem, BroadcastsWithoutAGameInstanceDoNothing)
{
    // Precondition of the whole case: no fixture is created here, and no earlier test may have
    // left a game instance behind.
    ASSERT_EQ(UGameplayEventsSubsystem::GetInstance(), nullptr);
    UGameplayEventsSubsystem::BroadcastPlayerCharacterInitialized(nullptr);
    UGameplayEventsSubsystem::BroadcastCombatRoomEnemySpawned(nullptr, nullptr);
    UGameplayEventsSubsystem::BroadcastEnemyLeaveCombatRoom(nullptr, nullptr);
    UGameplayEventsSubsystem::BroadcastControllableCharacterInitialized(nullptr);
    // Asked again after the broadcasts, because they must not create an instance on demand.
    EXPECT_EQ(UGameplayEventsSubsystem::GetInstance(), nullptr);
}

TEST(GameplayEventsSubsystem, BroadcastsReachListenersWithTheArgumentsAsGiven)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    UGameplayEventsSubsystem* Events = UGameplayEventsSubsystem::GetInstance();
    ASSERT_NE(Events, nullptr);
    EXPECT_EQ(Events, Game.GameInstance()->GetSubsystem<UGameplayEventsSubsystem>());

    UGameplayEventsListener* Listener = NewObject<UGameplayEventsListener>();
    Events->OnCombatRoomEnemySpawned.AddDynamic(Listener, &UGameplayEventsListener::HandleEnemySpawned);
    Events->OnEnemyLeaveCombatRoom.AddDynamic(Listener, &UGameplayEventsListener::HandleEnemyLeft);
    Events->OnPlayerCharacterInitialized.AddDynamic(Listener,
                                                    &UGameplayEventsListener::HandlePlayerInitialized);
    Events->OnControllableCharacterInitialized.AddDynamic(
        Listener, &UGameplayEventsListener::HandleControllableInitialized);

    ACharacterAIBase* Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
    ACombatRoom* Room = Game.World()->SpawnActor<ACombatRoom>();
    ACharacterPlayerBase* Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
    // The wave gets a fixed name, which the expected lines can spell out. The actors have
    // generated names, so theirs are read back at run time.
    USpawnWaveCombat* Wave = NewObject<USpawnWaveCombat>(Room, FName(TEXT("Wave0")));
    ASSERT_TRUE(Enemy && Room && Player);

    UGameplayEventsSubsystem::BroadcastCombatRoomEnemySpawned(Enemy, Wave);
    // Without a wave the event must still be delivered, with the null passed through and not
    // filtered out.
    UGameplayEventsSubsystem::BroadcastCombatRoomEnemySpawned(Enemy, nullptr);
    UGameplayEventsSubsystem::BroadcastEnemyLeaveCombatRoom(Enemy, Room);
    UGameplayEventsSubsystem::BroadcastPlayerCharacterInitialized(Player);
    // The same player goes out as a controllable character too, so its name is expected in two
    // different lines.
    UGameplayEventsSubsystem::BroadcastControllableCharacterInitialized(Player);

    const FString EnemyName = Enemy->GetName();
    const TArray<FString> Expected = {FString::Printf(TEXT("spawned %s Wave0"), *EnemyName),
                                      FString::Printf(TEXT("spawned %s null"), *EnemyName),
                                      FString::Printf(TEXT("left %s %s"), *EnemyName, *Room->GetName()),
                                      FString::Printf(TEXT("player %s"), *Player->GetName()),
                                      FString::Printf(TEXT("controllable %s"), *Player->GetName())};
    // Comparing whole arrays also catches an event delivered twice, out of order or to the wrong
    // handler. The joined log shows what was heard if it fails.
    EXPECT_EQ(Listener->Events.Events, Expected) << *Listener->Events.Join();
}

TEST(GameplayEventsSubsystem, BroadcastDuringShutdownAfterDeinitialisationIsHarmless)
{
    // Cleared so that a true below can only come from the shutdown in this run.
    UShutdownAnnouncingGameInstance::bInstanceGoneAtShutdown = false;
    {
        // The inner scope ends the fixture's life, and with it the game instance, before the flag
        // is read.
        FEngineTestOptions Options;
        Options.GameInstanceClass = UShutdownAnnouncingGameInstance::StaticClass();
        FEngineTestFixture Game(Options);
        ASSERT_TRUE(Game.IsReady());
        EXPECT_NE(UGameplayEventsSubsystem::GetInstance(), nullptr);
    }
    // True only if the overridden Shutdown ran to its end and found no instance; a shutdown that
    // was skipped would fail here too.
    EXPECT_TRUE(UShutdownAnnouncingGameInstance::bInstanceGoneAtShutdown);
    EXPECT_EQ(UGameplayEventsSubsystem::GetInstance(), nullptr);
}
