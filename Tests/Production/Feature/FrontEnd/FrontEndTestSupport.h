// Test support of the front-end suites: a front-end map whose controller content configures on
// its class defaults, a main menu with every bound widget and a recording of its animations,
// and a game instance that records the services the menus call.
#pragma once

#include "../GameCore/GameCoreTestSupport.h"
#include "CoreMinimal.h"
#include "Feature/FrontEnd/MainMenuWidget.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/MenuBase/ConfirmationDialog.h"
#include "Feature/MenuBase/NavButtonBase.h"
#include "Feature/UI/FrontEnd/ControllerMainMenuBase.h"
#include "GameFramework/GameModeBase.h"
#include "Misc/Optional.h"
#include "UINavPromptWidget.h"

#include <string>
#include <vector>

class UChaptersDataAsset;
class UConfigGame;
class USoundBase;

// A menu button: a UNavButtonBase with its click button.
class UTestMenuButton : public UNavButtonBase
{
    DECLARE_CLASS(UTestMenuButton, UNavButtonBase)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
};

// What the front-end tests record, in order ("finished Fade-in@1.50", "CreateNewGameInSlot Slot2").
struct FFrontEndRecord
{
    static std::vector<std::string>& Get();
    static void Add(const std::string& Line) { Get().push_back(Line); }
    // The engine clock of the test, advanced by FFrontEndTest::Tick.
    static double& Now();
};

// The main menu with its ten buttons, panel, version text and selector, and its animations at the
// lengths of Lengths (a length of 0 leaves the animation out). It records every animation's end
// with the test clock.
class UTestMainMenu : public UMainMenuWidget
{
    DECLARE_CLASS(UTestMainMenu, UMainMenuWidget)
public:
    static TMap<FName, float>& Lengths();
    static void ResetLengths();
    void OnAnimationFinished_Implementation(const UWidgetAnimation* Animation) override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
};

// The studio logo: its one-second "LogoFadeAnimation" plays when it is shown.
class UTestLogo : public UUserWidget
{
    DECLARE_CLASS(UTestLogo, UUserWidget)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
};

// The confirmation dialog of the configuration: a message, a confirm and a cancel button.
class UTestFrontEndDialog : public UConfirmationDialog
{
    DECLARE_CLASS(UTestFrontEndDialog, UConfirmationDialog)
protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
};

// A plain menu for the classes the main menu opens.
class UTestFrontEndMenu : public UUINavWidget
{
    DECLARE_CLASS(UTestFrontEndMenu, UUINavWidget)
};

// The kit's two-choice prompt.
class UTestPrompt : public UUINavPromptWidget
{
    DECLARE_CLASS(UTestPrompt, UUINavPromptWidget)
};

// The controller of the front-end test map; the tests set its class defaults.
class ATestFrontEndController : public AControllerMainMenuBase
{
    DECLARE_CLASS(ATestFrontEndController, AControllerMainMenuBase)
public:
    ATestFrontEndController() = default;
    explicit ATestFrontEndController(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
    {
    }
};

class ATestFrontEndGameMode : public AGameModeBase
{
    DECLARE_CLASS(ATestFrontEndGameMode, AGameModeBase)
public:
    ATestFrontEndGameMode() { PlayerControllerClass = ATestFrontEndController::StaticClass(); }
    explicit ATestFrontEndGameMode(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
    {
        PlayerControllerClass = ATestFrontEndController::StaticClass();
    }
};

// Records the services the menus call (then does what the game instance does), with answers a
// test may set in place of the real ones.
class UTestFrontEndGameInstance : public UProductionGameInstance
{
    DECLARE_CLASS(UTestFrontEndGameInstance, UProductionGameInstance)
public:
    // Set: FindFirstEmptySaveSlot answers it; CreateNewGameInSlot answers bCreateNewGameAnswer
    // without creating anything.
    TOptional<FName> EmptySlotAnswer;
    TOptional<bool> CreateNewGameAnswer;

    FName FindFirstEmptySaveSlot() const override;
    bool CreateNewGameInSlot(FName SlotName) override;
    void SetCurrentSaveGameData(UMainSaveGame* SaveData, FName SlotName) override;
    void SetCurrentCharacterProgressionData(const ::CharacterProgressionData& NewValue) override;
    void AddLevelsProgressionSaveData(const TSoftObjectPtr<UWorld>& TargetLevel,
                                      const ::LevelsProgressionSaveData& NewValue) override;
    bool SaveAllGameData(bool bIsOverrideSave, bool bSavePlayedTime) override;
    void SaveOptionSetting() override;
    bool SetChapterProgressData(FName ChapterID, int32 LevelIndex) override;
    bool SaveChapterProgressData() override;
    bool OpenNextChapterFromChapterProgressData() override;
    void AddInitialCodexEntries() override;
};

namespace FrontEndTestMaps
{
// The front-end test map: the test controller, and a music actor tagged "BGM" (a second one,
// untagged, stands before it).
inline constexpr const TCHAR* FrontEnd = TEXT("/Game/Maps/FrontEndTest_Menu");
// The same without any music.
inline constexpr const TCHAR* Silent = TEXT("/Game/Maps/FrontEndTest_Silent");
void Register();
void Unregister();
} // namespace FrontEndTestMaps

// The configuration of the front-end tests: the slots Slot1 to Slot3, a new game starting in "Hub",
// and the chapters "Hub" (the stage run's hub) and "CombatRoom". Everything goes back at the end.
class FScopedFrontEndConfig
{
public:
    FScopedFrontEndConfig();
    ~FScopedFrontEndConfig();
    FScopedFrontEndConfig(const FScopedFrontEndConfig&) = delete;
    FScopedFrontEndConfig& operator=(const FScopedFrontEndConfig&) = delete;

private:
    UConfigGame* Config;
    TArray<FName> SaveSlotNames;
    FName StartChapterName;
    TSoftObjectPtr<UChaptersDataAsset> ChaptersDataAsset;
    UChaptersDataAsset* Chapters = nullptr;
};

// The fixture of the front-end suites: the test maps and configuration, the controller's defaults
// put back after each test, the record, and a clock.
class FFrontEndTest
{
public:
    FFrontEndTest();
    ~FFrontEndTest();

    // Starts the game (the recording game instance) in the map, or travels to the map, and runs
    // frames until the map's loading gate opened (the menus are made then).
    bool Start(const FString& Map = FrontEndTestMaps::FrontEnd);
    bool TravelTo(const FString& Map);
    // Runs Frames frames of Seconds each, advancing the record's clock.
    void Tick(double Seconds, int32 Frames = 1);
    ATestFrontEndController* Controller() const;
    UTestFrontEndGameInstance* Game() const;
    UTestMainMenu* MainMenu() const;
    ATestFrontEndController& Defaults() const;
    // The record's lines that start with the prefix.
    static std::vector<std::string> Lines(const std::string& Prefix);

    FScopedFrontEndConfig ScopedConfig;
    FGameRuns Runs;

private:
    bool OpenGate();
    MainMenuWidgetClass SavedEntry;
};
