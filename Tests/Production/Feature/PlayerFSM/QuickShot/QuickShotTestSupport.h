// Test support of the quick-shot suites: a player (ASkilledPlayer, passives by row name) whose
// graph runs Idle, the aim state and the hit-scan choice, a quick-shot chooser with one montage for
// every qi-bar status and palm level, and a controller whose view looks along +X from the player
// onto a 1000 x 500 viewport with a 90 degree field of view (a point at depth d shows at
// x = 500 + 500 y / d, y = 250 - 500 z / d).
#pragma once

#include "../PlayerDefenceTestSupport.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Templates/Function.h"

class ACharacterAIBase;
class AControllerPlayerBase;
class UAnimMontage;
class UAnimMontageInfo;
class UFSMInputTransition;
class UFSMPlayerAimBase;
class UFSMPlayerQuickShotBase;

namespace QuickShotGraphEvents
{
inline constexpr const TCHAR* Aim = TEXT("Aim");
inline constexpr const TCHAR* Leave = TEXT("Leave");
inline constexpr const TCHAR* Choose = TEXT("Choose");
inline constexpr const TCHAR* Back = TEXT("Back");
} // namespace QuickShotGraphEvents

class FQuickShotGame
{
public:
    // Every shot montage lasts this long.
    static constexpr float ShotLength = 1.0f;
    static constexpr int32 Levels = 3;

    FQuickShotGame();
    ~FQuickShotGame();

    bool IsReady() const { return Game.IsReady(); }
    FPlayerFSMGame& Base() { return Game; }
    FLogCapture& Log() { return Game.Fixture().Log(); }

    // Idle (entry) -> Aim ("Aim"), Aim -> Idle ("Leave"), Aim -> Choose ("Choose"), Choose -> Aim
    // ("Back"); Idle -> Shot (an idle state) on the input RightTrigger and Idle -> Other (the same) on
    // Attack, both back on "Leave". The player is possessed by the test controller, has 100 hit points, the
    // qi given (of at most 100) and the shot chooser; EditAim changes the aim state's template.
    ASkilledPlayer* SpawnPlayer(int32 Qi, TFunction<void(UFSMPlayerAimBase&)> EditAim = nullptr);
    AControllerPlayerBase* Controller() const { return PlayerController; }
    // The shot montage for the status and palm level.
    UAnimMontage* Shot(EPlayerQiBarStatus Status, int32 Level) const;
    // A floating enemy (no gravity) with 100 hit points.
    ACharacterAIBase* SpawnEnemy(const FVector& Location);
    // A block of static geometry.
    void Wall(const FVector& Location, const FVector& Extent);
    void Tick(float Seconds) { Game.Fixture().AdvanceSeconds(Seconds); }
    void Fire(ACharacterBase* Character, const TCHAR* Name) { Game.FireEvent(Character, Name); }
    static FString ActiveName(const ACharacterBase* Character) { return FDefenceGame::ActiveName(Character); }
    static UFSMPlayerQuickShotBase* QuickShotState(const ACharacterBase* Character);
    static UFSMPlayerAimBase* AimState(const ACharacterBase* Character);
    // The active state's outgoing input transition on the action, or null.
    static UFSMInputTransition* InputTransition(const ACharacterBase* Character, EPlayerInputAction Action);
    // The player's PreventInputMovement counter.
    static int32 InputMovementLocks(const ACharacterBase* Character);

private:
    FPlayerFSMGame Game;
    TArray<UObject*> Garbage;
    TMap<int32, UAnimMontage*> Shots;
    UObject* ShotTable = nullptr;
    AControllerPlayerBase* PlayerController = nullptr;
    int32 Built = 0;
};
