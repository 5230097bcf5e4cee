// Test support of the level suites: a map with the game's level script, player character and
// controller, and sub-levels to stream; the level script's settings are given per test before
// the map starts.
#pragma once

#include "../GameCore/GameCoreTestSupport.h"
#include "CoreMinimal.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Templates/Function.h"
#include "UObject/SoftObjectPtr.h"

class ACharacterPlayerBase;
class ULevelStreaming;

namespace LevelTestMaps
{
// The game's level script, a player character and the sub-levels below.
inline constexpr const TCHAR* Main = TEXT("/Game/Maps/LevelTest_Main");
// A second map of the same kind, for travel.
inline constexpr const TCHAR* Second = TEXT("/Game/Maps/LevelTest_Second");
// The same without a player character.
inline constexpr const TCHAR* NoPawn = TEXT("/Game/Maps/LevelTest_NoPawn");
inline constexpr const TCHAR* SubA = TEXT("/Game/Maps/LevelTest_SubA");
inline constexpr const TCHAR* SubB = TEXT("/Game/Maps/LevelTest_SubB");
inline constexpr const TCHAR* Owner = TEXT("/Game/Maps/LevelTest_Owner");
inline constexpr const TCHAR* Linked = TEXT("/Game/Maps/LevelTest_Linked");
// Always loaded with the map.
inline constexpr const TCHAR* Always = TEXT("/Game/Maps/LevelTest_Always");
// A streaming level whose package names no map: it never loads.
inline constexpr const TCHAR* Missing = TEXT("/Game/Maps/LevelTest_Missing");
void Register();
} // namespace LevelTestMaps

// "/Game/Maps/Foo" -> the soft reference "/Game/Maps/Foo.Foo".
TSoftObjectPtr<UWorld> LevelRef(const TCHAR* PackageName);

// The level script of the test maps; Setup (when set) configures it before its components start.
class ALevelTestScript : public ALevelScriptActorBase
{
    DECLARE_CLASS(ALevelTestScript, ALevelScriptActorBase)
public:
    ALevelTestScript() = default;
    explicit ALevelTestScript(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}
    void PostInitializeComponents() override;

    static TFunction<void(ALevelScriptActorBase&)> Setup;
};

// A run of the game in a level test map; the level script's setup is cleared at the end.
class FLevelTestGame
{
public:
    explicit FLevelTestGame(TFunction<void(ALevelScriptActorBase&)> Setup = nullptr);
    ~FLevelTestGame();

    // Starts in Map (Main by default); false when the loop did not start.
    bool Start(const FString& Map = LevelTestMaps::Main);
    FGameRuns& Runs() { return GameRuns; }
    UWorld* World() const { return GameRuns.World(); }
    ALevelScriptActorBase* LevelScript() const;
    ACharacterPlayerBase* Player() const;
    ULevelStreaming* Streaming(const TCHAR* PackageName) const;
    void TickFrames(int32 Frames) { GameRuns.GetLoop().TickFrames(Frames); }
    void Tick(double Seconds) { GameRuns.GetLoop().Tick(Seconds); }
    // Ticks until the queue is idle (at most MaxFrames); false when it never was.
    bool TickUntilQueueIdle(int32 MaxFrames = 200);

private:
    FGameRuns GameRuns;
};
