// AProductionGameModeBase: the game mode of every gameplay level. It applies the display
// settings when the level starts, remembers the player's gravity scale, and answers the two
// questions of the player's death flow: whether the killing dialogue was already played since
// the last reset, and which death quote to show.
//
// Rules a caller must know:
// - Reach it with GetInstance(WorldContextObject): null when the world's game mode is another.
// - The killing dialogue plays at most once per reset (ResetWasShowKillingDialogue).
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Codex/CodexTypes.h"
#include "GameFramework/GameModeBase.h"
#include "GameplayTagContainer.h"
#include "Internationalization/Text.h"
#include "Templates/SubclassOf.h"

class AActor;
class UDataTable;
class UUserWidget;

class AProductionGameModeBase : public AGameModeBase
{
    DECLARE_CLASS(AProductionGameModeBase, AGameModeBase)
public:
    // The player's gravity scale when no player character was found at begin play.
    static constexpr float DefaultGravityScale = 3.0f;

    AProductionGameModeBase();
    explicit AProductionGameModeBase(const FObjectInitializer& ObjectInitializer);

    static AProductionGameModeBase* GetInstance(const UObject* WorldContextObject);

    void BeginPlay() override;

    void ExecuteKillingDialogue(TArray<AActor*>& KilledActors);
    bool WasShowKillingDialogue() const { return bWasShowKillingDialogue; }
    void ResetWasShowKillingDialogue() { bWasShowKillingDialogue = false; }
    // A quote drawn with the quotes' weights from the actors that offer one; empty when none does.
    FText GetDeathQuote(const TArray<AActor*>& KilledActors) const;
    bool GetDebugSkipCutscene() const { return false; }
    void SetDebugSkipCutscene(bool bSkip) { (void)bSkip; }
    float GetDefaultPlayerGravityScale() const { return DefaultPlayerGravityScale; }

    // ---- Cheat commands (typed at the console as the method name and its arguments) -----------
    // Each needs the world's first player character of the game's class and does nothing without.
    // True makes the player immune to hit-point damage, false makes it damageable again.
    void GodMode(bool bEnable);
    void TeleportForward(float ForwardRange, float UpwardRange);
    void TeleportToLocation(FVector InLocation);
    void SetPlayerGravityScale(float GravityScale);
    void ResetPlayerGravityScale();
    void SetTimeDilation(float TimeDilation);
    void ResetTimeDilation();
    void AddExp(int32 Value);
    // Moves the player to the spawn point of the level's checkpoint in that row (map order).
    void GoTo(int32 CheckPointRow);
    // Lists the level's checkpoint identifiers on screen, one row number each.
    void ShowCheckPointIDList();

    // Make the slot's save current (none: the editor's slot) and open its chapter level, or
    // reopen the running map with the slot's level record. A refused name is reported.
    void LoadSaveSlot(FName SlotName);
    void LoadSaveSlotAndOpenCurrentLevel(FName SlotName);

    // Codex states through the world's codex manager, without pop-ups.
    void SetCodexState(FGameplayTag CodexTag, ECodexState NewCodexState);
    void SetAllCodexState(ECodexState NewCodexState);

    // Chapter travel: move the game instance's chapter position, save it and open its level.
    void OpenChapter(FName ChapterName, int32 LevelIndex);
    void OpenLevelFromCurrentChapter(int32 LevelIndex);
    void OpenNextLevel();
    void OpenNextChapter();

    // Save-slot commands: they work without a level. A slot name the save slots refuse is
    // reported and touches no file. Messages stay 10 seconds on screen.
    static void CopySaveSlot(FName SrcSlotName, FName DestSlotName);
    static void DeleteSaveSlot(FName SlotName);
    static void LogSaveSlotVersion(FName SlotName);
    static void SetSaveGameVersion(FName SlotName, const FString& Version, bool bMigrationFailed);

    bool bWasShowKillingDialogue = false;
    UDataTable* PassiveSkillDataTable = nullptr;
    TSubclassOf<AActor> DebugUIActorClass;
    // Widget classes (typed as objects until the widget layer exists).
    TSubclassOf<UObject> DebugUIWidgetClass;
    TSubclassOf<UObject> SimpleDebugUIWidgetClass;
    // The debug menu widget while it is open.
    UObject* CheatModeWidget = nullptr;

private:
    // The game's player controller and player character, unless content chooses others.
    void UseGamePlayerClasses();
    void LoadSaveSlotThen(const TCHAR* Operation, FName SlotName, bool bReopenCurrentLevel);

    float DefaultPlayerGravityScale = DefaultGravityScale;
};
