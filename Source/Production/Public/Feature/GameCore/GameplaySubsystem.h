// UGameplaySubsystem: gameplay switches that live as long as the game instance, with the console
// command that flips the enemies' killing dialogue.
#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "Templates/UniquePtr.h"

class PRODUCTION_API UGameplaySubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(UGameplaySubsystem, UGameInstanceSubsystem)
public:
    static constexpr const TCHAR* ShowEnemiesKillingDialogueCommandName =
        TEXT("GameplaySubsystem.ShowEnemiesKillingDialogue");
    static constexpr const TCHAR* ShowEnemiesKillingDialogueHelp =
        TEXT("Determine whether the killing dialogue should be shown when player are killed by enemies.");

    // The subsystem of the context's world's game instance; null without a world.
    static UGameplaySubsystem* GetGameplaySubsystem(const UObject* WorldContextObject);

    void Initialize(FSubsystemCollectionBase& Collection) override;
    void Deinitialize() override;

    // Whether the killing dialogue shows when an enemy kills the player.
    bool bIsShowEnemiesKillingDialogue = true;

private:
    void ShowEnemiesKillingDialogue(const TArray<FString>& Args);

    TUniquePtr<FAutoConsoleCommand> ShowEnemiesKillingDialogueCommand;
};
