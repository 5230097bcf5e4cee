// Test support of the player's input suites: a running game in a map whose game mode spawns no
// pawn and gives the player an AControllerPlayerBase, a player spawned with its movement, look
// and sprint actions, and a default input context set as the game's configuration for the test.
#pragma once

#include "../../GameCore/GameCoreTestSupport.h"
#include "CoreMinimal.h"

class ACharacterPlayerBase;
class AControllerPlayerBase;
class UEnhancedInputLocalPlayerSubsystem;
class UInputAction;
class UInputContextDataAsset;
class UInputMappingContext;
class UObject;

namespace PlayerInputTestMaps
{
inline constexpr const TCHAR* Play = TEXT("/Game/Maps/PlayerInputTest_Play");
} // namespace PlayerInputTestMaps

class FPlayerInputGame
{
public:
    FPlayerInputGame();
    ~FPlayerInputGame();

    bool Start();
    FGameRuns& Runs() { return GameRuns; }
    UWorld* World() const { return GameRuns.World(); }
    AControllerPlayerBase* Controller() const;
    UEnhancedInputLocalPlayerSubsystem* InputSubsystem() const;
    // A player with the test's actions; possessed by the controller when bPossess.
    ACharacterPlayerBase* SpawnPlayer(bool bPossess = true);
    void TickFrames(int32 Frames) { GameRuns.GetLoop().TickFrames(Frames); }
    // Ticks until the loading gate has finished (at most MaxFrames); false when it never did.
    bool TickUntilGateFinished(int32 MaxFrames = 600);

    // A context asset with two fresh mapping contexts named Prefix_KB and Prefix_Pad.
    UInputContextDataAsset* MakeContextAsset(const TCHAR* Prefix);
    // The contexts the local player applies, "Name@Priority" in application order.
    FString AppliedContexts() const;

    UInputAction* MoveAction = nullptr;
    UInputAction* LookAction = nullptr;
    UInputAction* SprintAction = nullptr;
    UInputContextDataAsset* DefaultContext = nullptr;

private:
    UObject* Keep(UObject* Object);

    FGameRuns GameRuns;
    TArray<UObject*> Rooted;
    struct FSavedConfig;
    TUniquePtr<FSavedConfig> SavedConfig;
};
