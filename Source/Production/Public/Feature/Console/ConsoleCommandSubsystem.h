// UConsoleCommandSubsystem: the console commands for testing and reproduction that exist while a
// game instance exists. Initialisation registers them, deinitialisation unregisters them and
// stops a running "DebugEnterCombat" walk.
//
// Feedback goes to the engine's on-screen messages (red refusals and failures, green success,
// yellow warnings), and to the log for headless callers.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "HAL/IConsoleManager.h"
#include "Math/Vector.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "Templates/UniquePtr.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;

class PRODUCTION_API UConsoleCommandSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(UConsoleCommandSubsystem, UGameInstanceSubsystem)
public:
    // The names and help texts of the commands, in registration order.
    struct FCommandText
    {
        const TCHAR* Name;
        const TCHAR* Help;
    };
    static constexpr int32 NumCommands = 12;
    static const FCommandText Commands[NumCommands];

    void Initialize(FSubsystemCollectionBase& Collection) override;
    void Deinitialize() override;

    // Shows a feedback line: on screen for 5 seconds (when the engine exists) and in the log.
    static void ShowMessage(const FColor& Color, const FString& Message);

    // The "DebugEnterCombat" walk: every step feeds the player movement input towards the box
    // until it is within ArriveDistance horizontally or MaxWalkSeconds have passed.
    static constexpr float WalkStepSeconds = 0.02f;
    static constexpr float MaxWalkSeconds = 20.0f;
    static constexpr double ArriveDistance = 150.0;
    FTimerHandle DebugEnterCombatTimer;

private:
    void ResetTutorial(const TArray<FString>& Args);
    void DisplayPlayerHUD(const TArray<FString>& Args);
    void SetSubtitleLanguage(const TArray<FString>& Args);
    void SetVoiceLanguage(const TArray<FString>& Args);
    void Localization(const TArray<FString>& Args);
    void AddMaxHp(const TArray<FString>& Args);
    void RogueStartRun(const TArray<FString>& Args);
    void RogueEndRun(const TArray<FString>& Args);
    void DebugDamagePlayer(const TArray<FString>& Args);
    void DebugEnterCombat(const TArray<FString>& Args);
    void LogPlayerStats(const TArray<FString>& Args);
    void StepDebugEnterCombat();
    void StopDebugEnterCombat();

    TUniquePtr<FAutoConsoleCommand> CommandObjects[NumCommands];
    TWeakObjectPtr<ACharacterPlayerBase> WalkingPlayer;
    FVector WalkTarget = FVector::ZeroVector;
    float WalkElapsed = 0.0f;
};
