/*
 * Keeps the state of a play session: the option record, the current main save, working copies of
 * character, level and chapter progress, and access to the player's settings. Gameplay changes the
 * working copies; Save methods copy them into CurrentSaveGameData and write it to the slot in
 * CurrentSlotName, and Load methods go the other way. The option record has its own slot and
 * remembers the last main slot. Loadout changes are written after a delay, so a slot switch, map
 * load or shutdown flushes them first. Chapter advances are remembered per world, so that one
 * level does not advance twice.
 */
#include "Feature/GameCore/ProductionGameInstance.h"

#include "Audio/SoundClass.h"
#include "Components/ActorComponent.h"
#include "Data/DataTable.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "EnhancedInputUserSettings.h"
#include "Feature/Checkpoint/CheckPointComponent.h"
#include "Feature/Checkpoint/CheckPointTriggerBox.h"
#include "Feature/Codex/CodexManagerSubsystem.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/DATemporaryCharacterProgression.h"
#include "Feature/GameCore/DemoEndSubsystem.h"
#include "Feature/GameCore/GameLibrarySystem.h"
#include "Feature/GameCore/GameSettings.h"
#include "Feature/GameCore/GameplayEventsSubsystem.h"
#include "Feature/GameCore/InstanceLocalize.h"
#include "Feature/GameCore/MainSaveGame.h"
#include "Feature/GameCore/MapAreaData.h"
#include "Feature/GameCore/ModuleConstants.h"
#include "Feature/GameCore/SaveOptionSetting.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Input/InputContextDataAsset.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "GameUserSettings/GameUserSettings.h"
#include "HAL/IConsoleManager.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/OutputDevice.h"
#include "SaveGame/SaveGameSlots.h"
#include "UINavLocalPlayerSubsystem.h"
#include "UObject/Reflection.h"
#include "UpscalerGameUserSettings.h"

DEFINE_LOG_CATEGORY_STATIC(LogProductionGameInstance, Log, All);

// Weak, so this pointer does not keep the game instance alive. It is empty until Init and again
// after Shutdown.
TWeakObjectPtr<UProductionGameInstance> UProductionGameInstance::Instance;

namespace
{
// These numbers are stored in the option record, so renumbering them would change what existing
// records mean.
constexpr uint8 LowPresetNumber = 0;
constexpr uint8 MediumPresetNumber = 1;
constexpr uint8 HighPresetNumber = 2;

struct FPlatformNameEntry
{
    const TCHAR* Name;
    EPlatformType Type;
};

// Matched without regard to case by GetPlatformTypeFromName. A platform that is not listed falls
// back to PC there.
constexpr FPlatformNameEntry PlatformNames[] = {
    {TEXT("Windows"), EPlatformType::PC},
    {TEXT("XboxOne"), EPlatformType::XBox},
    {TEXT("PS4"), EPlatformType::PS4},
    {TEXT("PS5"), EPlatformType::PS5},
};

void SetSoundClassVolume(USoundClass* SoundClass, float Volume)
{
    // The sound classes are assigned as asset properties and may be left unset; such a class is
    // skipped.
    if (SoundClass)
    {
        SoundClass->Properties.Volume = Volume;
    }
}

// Returns a reference into Config, so the result must not outlive it. A number outside the three
// presets, such as 7, gives the low preset.
const GraphicSettingPreset& GetPresetOfNumber(const UConfigGame& Config, uint8 PresetNumber)
{
    switch (PresetNumber)
    {
    case HighPresetNumber:
        return Config.HighGraphicSettingPreset;
    case MediumPresetNumber:
        return Config.MediumGraphicSettingPreset;
    default:
        return Config.LowGraphicSettingPreset;
    }
}

int32 ToLevel(EGraphicQuality Quality)
{
    // The number goes to the engine unchanged, so the enumerators must keep the order of the
    // engine's scalability levels, which start at 0.
    return static_cast<int32>(Quality);
}

// The preset's ten quality levels into the engine's scalability groups, in field order.
void HandPresetToUserSettings(const GraphicSettingPreset& Preset, UGameUserSettings& UserSettings)
{
    // These setters only store the levels. They take effect when ApplySettings is called, which
    // ChooseGraphicPresetFromBenchmark does right after this function.
    UserSettings.SetViewDistanceQuality(ToLevel(Preset.ViewDistance));
    UserSettings.SetShadowQuality(ToLevel(Preset.ShadowsQuality));
    UserSettings.SetPostProcessingQuality(ToLevel(Preset.PostProcessing));
    UserSettings.SetTextureQuality(ToLevel(Preset.TextureQuality));
    UserSettings.SetVisualEffectQuality(ToLevel(Preset.VisualEffects));
    UserSettings.SetShadingQuality(ToLevel(Preset.ShadingQuality));
    UserSettings.SetAntiAliasingQuality(ToLevel(Preset.AntiAliasing));
    UserSettings.SetReflectionQuality(ToLevel(Preset.Reflection));
    UserSettings.SetFoliageQuality(ToLevel(Preset.FoliageQuality));
    UserSettings.SetGlobalIlluminationQuality(ToLevel(Preset.GlobalIllumination));
}
// Main saves and their side slots share this index. A save written under one user index is not
// found under another, so the reads, writes and deletes here must agree on it.
constexpr int32 MainSaveUserIndex = 0;

// Slot names that come from outside (console, save contents) become file names: the name and
// both of its side slots must pass the engine's slot-name check.
bool AcceptSlotName(FName SlotName, const TCHAR* Operation)
{
    // None is refused without a log line, unlike a malformed name, because having no slot chosen
    // is an ordinary state.
    if (SlotName.IsNone())
    {
        return false;
    }
    const FString Name = SlotName.ToString();
    // The side names are derived from the main name, so a name that passes by itself could still
    // give a side name that fails. Checking all three here means later code can build the side
    // names without testing them again.
    for (const FString& Candidate :
         {Name, UStageRunSubsystem::GetSideSlotName(Name), URoguelikeSubsystem::GetSideSlotName(Name)})
    {
        FString Reason;
        // The first candidate that fails ends the check, so a refused name logs one warning that
        // carries the engine's own reason.
        if (!FSaveGameSlots::IsValidSlotName(Candidate, &Reason))
        {
            UE_LOG(LogProductionGameInstance, Warning, TEXT("[%s] Refused slot name: %s"), Operation,
                   *Reason);
            return false;
        }
    }
    return true;
}

} // namespace

IMPLEMENT_CLASS(UProductionGameInstance, "/Script/Production")
{
    constexpr EPropertyFlags Assignable = CPF_BlueprintAssignable;
    constexpr EPropertyFlags Visible = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, OnInputTypeUpdated, Assignable);
    REFLECT_PROPERTY(Class, OnInputDeviceConnectionChanged, Assignable);
    REFLECT_PROPERTY(Class, OnGameInstancePauseChanged, Assignable);
    REFLECT_PROPERTY(Class, OnPostProcessSettingUpdate, Assignable);
    REFLECT_PROPERTY(Class, OnDisplayGuardPointBar, Assignable);
    REFLECT_PROPERTY(Class, OnDisplayHitPointBar, Assignable);
    REFLECT_PROPERTY(Class, OnCallEventInCutscene, Assignable);
    REFLECT_PROPERTY(Class, PlayerInputType, Visible);
    REFLECT_PROPERTY(Class, InteractButtonID, Visible);
    REFLECT_PROPERTY(Class, PlatformType, Visible);
    REFLECT_PROPERTY(Class, SoundClassMaster, Visible);
    REFLECT_PROPERTY(Class, SoundClassDialogue, Visible);
    REFLECT_PROPERTY(Class, SoundClassMusic, Visible);
    REFLECT_PROPERTY(Class, SoundClassSFX, Visible);
    REFLECT_PROPERTY(Class, BlurScaleValue, Visible);
    REFLECT_PROPERTY(Class, MinGamma, Visible);
    REFLECT_PROPERTY(Class, MaxGamma, Visible);
    // The object is a default subobject made in the constructor. The instanced and export flags
    // let each game instance own and edit its own copy instead of sharing a reference.
    REFLECT_PROPERTY(Class, InstanceLocalize, Visible | CPF_InstancedReference | CPF_ExportObject);
    // Transient, because these objects are fetched, created or loaded from slots at run time and
    // must not be serialised with the game instance.
    REFLECT_PROPERTY(Class, GameSettings, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, CurrentSaveGameData, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, CurrentSaveOptionSetting, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, bIsHidePlayerHUD, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CurrentGraphicPresetNumber, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsShowedPressAnyKeyWidget, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsFirstTimeOpenMainMenu, CPF_BlueprintVisible);

    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    // Blueprint may evaluate a pure node once for each use of its result, so a function registered
    // with these flags should stay cheap and free of side effects.
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_STATIC_FUNCTION(Class, GetInstance, {}, Pure);
    REFLECT_FUNCTION(Class, GetGameSettingsInstance, {}, Pure);
    REFLECT_FUNCTION(Class, GetCurrentSaveOptionSetting, {}, Pure);
    REFLECT_FUNCTION(Class, GetSoundClassMaster, {}, Pure);
    REFLECT_FUNCTION(Class, GetSoundClassDialogue, {}, Pure);
    REFLECT_FUNCTION(Class, GetSoundClassMusic, {}, Pure);
    REFLECT_FUNCTION(Class, GetSoundClassSFX, {}, Pure);
    REFLECT_FUNCTION(Class, GetInstanceLocalize, {}, Pure);
    REFLECT_FUNCTION(Class, SetGamePaused, {"bIsPaused"}, Callable);
    // OnEventInputDeviceConnectionChanged passes this same name as text when it dispatches to
    // script, so a rename has to touch both places.
    REFLECT_FUNCTION(Class, OnEventInputDeviceConnectionChanged, {"ConnectionState"},
                     FUNC_BlueprintEvent | FUNC_Event);
    REFLECT_FUNCTION(Class, SetCurrentSaveOptionSetting, {"SaveData"}, Callable);
    REFLECT_FUNCTION(Class, LoadOptionSetting, {}, Callable);
    REFLECT_FUNCTION(Class, SaveOptionSetting, {}, Callable);
    REFLECT_FUNCTION(Class, IsHidePlayerHUD, {}, Callable);
    REFLECT_FUNCTION(Class, SetIsHidePlayerHUD, {"bIsHide"}, Callable);
    REFLECT_FUNCTION(Class, GetCurrentGraphicPresetNumber, {}, Callable);
    REFLECT_FUNCTION(Class, SetCurrentGraphicPresetNumber, {"NewNumber"}, Callable);
    REFLECT_FUNCTION(Class, ShouldSkipShaderCompilation, {}, Callable);
    REFLECT_FUNCTION(Class, OnShaderCompilationComplete, {}, Callable);

    REFLECT_PROPERTY(Class, CurrentCharacterProgressionData, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, CurrentLevelProgressionSaveData, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, LevelsProgressionSaveData, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, CurrentChapterProgressionSaveData, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, FindFirstEmptySaveSlot, {}, Callable);
    REFLECT_FUNCTION(Class, CreateNewSaveInSlot, {"SlotName"}, Callable);
    REFLECT_FUNCTION(Class, SetCurrentSaveGameData, {"SaveData", "SlotName"}, Callable);
    REFLECT_FUNCTION(Class, TryGetCurrentSlotName, {"OutSlotName"}, Callable);
    REFLECT_FUNCTION(Class, UpdateCurrentSaveData, {}, Callable);
    REFLECT_FUNCTION(Class, GetCurrentSaveGameData, {}, Pure);
    REFLECT_FUNCTION(Class, GetCurrentCharacterProgressionData, {}, Pure);
    REFLECT_FUNCTION(Class, SetCurrentCharacterProgressionData, {"NewValue"}, Callable);
    REFLECT_FUNCTION(Class, IsNewGameSave, {}, Pure);
    REFLECT_FUNCTION(Class, DeleteGameSaveData, {"SlotName"}, Callable);
    REFLECT_FUNCTION(Class, AddInitialCodexEntries, {}, Callable);
    REFLECT_FUNCTION(Class, LoadGameDataFromSaveSlot, {}, Callable);
    REFLECT_FUNCTION(Class, LoadCharacterProgressionData, {}, Callable);
    REFLECT_FUNCTION(Class, LoadCurrentLevelProgressionSaveData, {}, Callable);
    REFLECT_FUNCTION(Class, LoadLevelsProgressionData, {}, Callable);
    REFLECT_FUNCTION(Class, UpdateChapterProgressDataFromSave, {}, Callable);
    REFLECT_FUNCTION(Class, UpdateLevelsProgressionSaveDataFromSave, {"TargetLevel"}, Callable);
    REFLECT_FUNCTION(Class, UpdateCurrentLevelProgressionSaveData, {}, Callable);
    REFLECT_FUNCTION(Class, SaveAllGameData, {"bIsOverrideSave", "bSavePlayedTime"}, Callable);
    REFLECT_FUNCTION(Class, SaveOnlyCurrentSaveGameData, {}, Callable);
    REFLECT_FUNCTION(Class, SaveCharacterProgressionData, {}, Callable);
    REFLECT_FUNCTION(Class, SaveCurrentLevelProgressionSaveData, {}, Callable);
    REFLECT_FUNCTION(Class, SaveCombatZoneData, {}, Callable);
    REFLECT_FUNCTION(Class, SaveLevelsProgressionData, {}, Callable);
    REFLECT_FUNCTION(Class, GetPlayTimeInSecond, {}, Pure);
    REFLECT_FUNCTION(Class, RecordDemoPlayTime, {}, Callable);
    REFLECT_FUNCTION(Class, SetChapterProgressData, {"ChapterID", "LevelIndex"}, Callable);
    REFLECT_FUNCTION(Class, GetLevelFromCurrentChapter, {}, Pure);
    REFLECT_FUNCTION(Class, SaveChapterProgressData, {}, Callable);
    REFLECT_FUNCTION(Class, ResetCurrentLevelProgressionSaveData, {}, Callable);
    REFLECT_FUNCTION(Class, SetChapterIDInChapterProgressData, {"ChapterID"}, Callable);
    REFLECT_FUNCTION(Class, SetLevelIndexInChapterProgressData, {"LevelIndex"}, Callable);
    REFLECT_FUNCTION(Class, SetNextLevelIndexInChapterProgressData, {}, Callable);
    REFLECT_FUNCTION(Class, SetNextChapterProgressData, {}, Callable);
    REFLECT_FUNCTION(Class, OpenNextChapterFromChapterProgressData, {}, Callable);
    REFLECT_FUNCTION(Class, IsInHubRoom, {}, Pure);
    REFLECT_FUNCTION(Class, GetCurrentLevelProgressionSaveData, {}, Callable);
    REFLECT_FUNCTION(Class, SetCurrentLevelProgressionSaveData, {"NewValue"}, Callable);
    REFLECT_FUNCTION(Class, GetLevelsProgressionSaveData, {}, Pure);
    REFLECT_FUNCTION(Class, SetLevelsProgressionSaveData, {"NewValue"}, Callable);
    REFLECT_FUNCTION(Class, AddLevelsProgressionSaveData, {"TargetLevel", "NewValue"}, Callable);
    REFLECT_FUNCTION(Class, GetCurrentCheckPointData, {}, Pure);
    REFLECT_FUNCTION(Class, SetCurrentCheckPointData, {"CheckPointData"}, Callable);
    REFLECT_FUNCTION(Class, AddCurrentCheckPointCollisionData, {"UniqueID", "NewValue"}, Callable);
    REFLECT_FUNCTION(Class, SetCurrentCheckPointCollisionData, {"UniqueID", "NewValue"}, Callable);
    REFLECT_FUNCTION(Class, AddCurrentCombatZoneData, {"UniqueID", "CombatRoomSaveData"}, Callable);
    REFLECT_FUNCTION(Class, SetCurrentCombatZoneData, {"UniqueID", "CombatRoomSaveData"}, Callable);
    REFLECT_FUNCTION(Class, ClearCombatZoneProgressData, {"CombatZoneUniqueID"}, Callable);
    REFLECT_FUNCTION(Class, SaveCheckPointAt,
                     {"PlayerCharacter", "SpawnTransform", "UniqueID", "bInstantSave"}, Callable);
    REFLECT_FUNCTION(Class, AddCurrentLevelCheckPointTriggerBox, {"UniqueID", "CheckPointTriggerBox"},
                     Callable);
    REFLECT_FUNCTION(Class, GetCurrentLevelCheckPointTriggerBoxByID, {"UniqueID"}, Callable);
    REFLECT_FUNCTION(Class, GetAllCurrentLevelCheckPointTriggerBox, {}, Callable);
    REFLECT_FUNCTION(Class, AddDoorID, {"DoorID", "IsFontDoor"}, Callable);
    REFLECT_FUNCTION(Class, HasDoorID, {"DoorID"}, Callable);
    REFLECT_FUNCTION(Class, GetDoorData, {"DoorID"}, Callable);
    REFLECT_FUNCTION(Class, AddIndependentRoomID, {"IndependentRoomID"}, Callable);
    REFLECT_FUNCTION(Class, HasIndependentRoomID, {"IndependentRoomID"}, Callable);
    REFLECT_FUNCTION(Class, RemoveIndependentRoomID, {"IndependentRoomID"}, Callable);
    REFLECT_FUNCTION(Class, AddObjectToCurrentLevelProgressionSaveData, {"UniqueID"}, Callable);
    REFLECT_FUNCTION(Class, HasObjectInCurrentLevelProgressionSaveData, {"UniqueID"}, Callable);
    REFLECT_FUNCTION(Class, RemoveObjectFromCurrentLevelProgressionSaveData, {"UniqueID"}, Callable);
    REFLECT_FUNCTION(Class, AddObjectUniqueID, {"InUniqueID"}, Callable);
    REFLECT_FUNCTION(Class, RemoveObjectUniqueID, {"InUniqueID"}, Callable);
    REFLECT_FUNCTION(Class, HasObjectUniqueID, {"InUniqueID"}, Callable);
    REFLECT_FUNCTION(Class, AddObjectUniqueIDAndSave, {"InUniqueID"}, Callable);
    REFLECT_FUNCTION(Class, RemoveObjectUniqueIDAndSave, {"InUniqueID"}, Callable);
    REFLECT_FUNCTION(Class, AddCutsceneUniqueID, {"CutsceneUniqueID"}, Callable);
    REFLECT_FUNCTION(Class, HasCutsceneUniqueID, {"CutsceneUniqueID"}, Callable);
    REFLECT_FUNCTION(Class, ClearCutsceneSaveData, {}, Callable);
    REFLECT_FUNCTION(Class, ShowAreaNotification, {"AreaDiscoveryData"}, Callable);
    REFLECT_FUNCTION(Class, BeginTemporaryProgressionFromCurrent, {}, Callable);
    REFLECT_FUNCTION(Class, SetTemporaryCharacterProgression, {"TemporaryCharacterProgression"}, Callable);
    REFLECT_FUNCTION(Class, ClearTemporaryCharacterProgression, {}, Callable);
    REFLECT_FUNCTION(Class, CommitTemporaryCharacterProgression, {}, Callable);
}

UProductionGameInstance::UProductionGameInstance()
{
    // Default subobjects can only be created while the constructor runs, so this cannot be moved
    // to Init.
    InstanceLocalize = CreateDefaultSubobject<UInstanceLocalize>(TEXT("InstanceLocalize"));
}

// Serves callers that construct with an object initializer. It delegates, so that both ways of
// construction create the same subobject.
UProductionGameInstance::UProductionGameInstance(const FObjectInitializer& ObjectInitializer)
    : UProductionGameInstance()
{
    (void)ObjectInitializer;
}

UProductionGameInstance* UProductionGameInstance::GetInstance()
{
    // Returns null before Init, after Shutdown and once the object has been destroyed, so callers
    // have to check the result.
    return Instance.Get();
}

// ---- Start-up and shutdown ---------------------------------------------------------------------

void UProductionGameInstance::Init()
{
    // The order below matters. Instance is set before the settings are applied, so that code
    // reached from there can already use GetInstance, and GameSettings has to be set before
    // ApplySoundClassVolumes reads it.
    Super::Init();
    Instance = this;

    GameSettings = UGameSettings::GetInstance();
    if (GameSettings)
    {
        GameSettings->ApplyGameSettings(this);
    }
    ReportMissingProjectVersion();
    PlatformType = GetPlatformTypeFromName(UGameplayStatics::GetPlatformName());
    ApplySoundClassVolumes();
    SubscribeToEngineNotifications();

    // The state tells a missing slot from an unreadable one. Both lead to a fresh option record;
    // the difference only decides which message is logged.
    ESaveSlotState OptionSlotState = ESaveSlotState::Missing;
    if (!LoadOptionSettingFromSlot(OptionSlotState))
    {
        // Has to finish before the log calls below, because it sets the CurrentGraphicPresetNumber
        // that they print.
        CreateOptionSettingForFirstRun();
        if (OptionSlotState == ESaveSlotState::Unreadable)
        {
            UE_LOG(
                LogProductionGameInstance, Warning,
                TEXT("\"%s\" could not be read: made it afresh with defaults; the hardware benchmark chose "
                     "graphics preset %d"),
                USaveOptionSetting::SlotName, CurrentGraphicPresetNumber);
            return;
        }
        UE_LOG(LogProductionGameInstance, Log,
               TEXT("First run: created \"%s\" and \"%s\"; the hardware benchmark chose graphics preset %d"),
               USaveOptionSetting::SlotName, *ProductionConstants::GameSettingsSlotName,
               CurrentGraphicPresetNumber);
        return;
    }
    UE_LOG(LogProductionGameInstance, Log,
           TEXT("Loaded \"%s\": last slot %s, HUD hidden %s, graphics preset %d"),
           USaveOptionSetting::SlotName,
           CurrentSlotName.IsNone() ? TEXT("none") : *CurrentSlotName.ToString(),
           bIsHidePlayerHUD ? TEXT("yes") : TEXT("no"), CurrentGraphicPresetNumber);
}

void UProductionGameInstance::ReportMissingProjectVersion()
{
    // Without a project version no save can be versioned: every save would read as invalid.
    if (UGameLibrarySystem::GetProjectVersion().IsEmpty())
    {
        // Logs only; start-up carries on, so the game can still be played without usable save
        // versions.
        UE_LOG(LogProductionGameInstance, Error,
               TEXT("[Init] \"%s\" is missing from section \"%s\" of the game configuration: saves cannot be "
                    "versioned or migrated"),
               UGameLibrarySystem::ProjectVersionKey, UGameLibrarySystem::ProjectSettingsSection);
    }
}

void UProductionGameInstance::Shutdown()
{
    // Comes before Super::Shutdown because it may still write a pending loadout, which needs the
    // save object and a working game instance.
    UnsubscribeFromEngineNotifications();
    // Another game instance may have run its Init since and replaced the pointer. Clearing it
    // without this check would take that one away.
    if (Instance.Get() == this)
    {
        Instance.Reset();
    }
    Super::Shutdown();
}

void UProductionGameInstance::SubscribeToEngineNotifications()
{
    // Each binding is guarded by its own handle, so calling this method twice does not bind a
    // handler twice, and a binding that failed earlier gets another try.
    if (!InputDeviceConnectionHandle.IsValid())
    {
        InputDeviceConnectionHandle =
            IPlatformInputDeviceMapper::Get().GetOnInputDeviceConnectionChange().AddUObject(
                this, &UProductionGameInstance::HandleInputDeviceConnectionChange);
    }
    if (!NiagaraQualityChangedHandle.IsValid())
    {
        // If the variable does not exist, the handle stays invalid and quality changes go
        // unnoticed; the other two subscriptions do not depend on it.
        if (IConsoleVariable* Variable =
                IConsoleManager::Get().FindConsoleVariable(NiagaraQualityLevelVariableName))
        {
            // Remembers the starting level before binding, so that the handler can tell a real
            // change from a notification that carries the same value.
            CachedNiagaraQualityLevel = Variable->GetInt();
            NiagaraQualityChangedHandle = Variable->OnChangedDelegate().AddUObject(
                this, &UProductionGameInstance::HandleNiagaraQualityLevelChanged);
        }
    }
    if (!PreLoadMapHandle.IsValid())
    {
        PreLoadMapHandle =
            FWorldDelegates::PreLoadMap.AddUObject(this, &UProductionGameInstance::HandlePreLoadMap);
    }
}

void UProductionGameInstance::UnsubscribeFromEngineNotifications()
{
    if (InputDeviceConnectionHandle.IsValid())
    {
        IPlatformInputDeviceMapper::Get().GetOnInputDeviceConnectionChange().Remove(
            InputDeviceConnectionHandle);
        InputDeviceConnectionHandle.Reset();
    }
    if (NiagaraQualityChangedHandle.IsValid())
    {
        // The variable is looked up again instead of being kept as a pointer, so one that has been
        // unregistered in the meantime is simply skipped. The handle is reset in either case.
        if (IConsoleVariable* Variable =
                IConsoleManager::Get().FindConsoleVariable(NiagaraQualityLevelVariableName))
        {
            Variable->OnChangedDelegate().Remove(NiagaraQualityChangedHandle);
        }
        NiagaraQualityChangedHandle.Reset();
    }
    // Writes a loadout change that is still waiting for its ticker and removes the ticker. Without
    // this, a change made just before quitting would be lost.
    FlushSelectedLoadoutSave();
    if (PreLoadMapHandle.IsValid())
    {
        FWorldDelegates::PreLoadMap.Remove(PreLoadMapHandle);
        PreLoadMapHandle.Reset();
    }
}

// The comparison ignores case, so "windows" and "Windows" both give PC. An unlisted name such as
// "Linux" ends at the PC fallback.
EPlatformType UProductionGameInstance::GetPlatformTypeFromName(const FString& PlatformName)
{
    for (const FPlatformNameEntry& Entry : PlatformNames)
    {
        if (PlatformName.Equals(Entry.Name, ESearchCase::IgnoreCase))
        {
            return Entry.Type;
        }
    }
    return EPlatformType::PC;
}

void UProductionGameInstance::ApplySoundClassVolumes()
{
    // Without settings, the sound classes keep the volumes stored in their assets.
    if (!GameSettings)
    {
        return;
    }
    const GameSettingsAudio& Audio = GameSettings->AudioSettings;
    SetSoundClassVolume(SoundClassMaster, Audio.MasterVolume);
    SetSoundClassVolume(SoundClassDialogue, Audio.DialogueVolume);
    SetSoundClassVolume(SoundClassMusic, Audio.MusicVolume);
    SetSoundClassVolume(SoundClassSFX, Audio.SFXVolume);
}

// ---- Option record -----------------------------------------------------------------------------

void UProductionGameInstance::SetCurrentSaveOptionSetting(USaveOptionSetting* SaveData)
{
    // Null is accepted and clears the record. Only the record changes here: the HUD flag, preset
    // number and slot name of this object are not refreshed, which ApplyLoadedOptionSetting does
    // on the load path.
    CurrentSaveOptionSetting = SaveData;
    if (CurrentSaveOptionSetting)
    {
        CurrentSaveOptionSetting->UpgradeGraphicPresetList();
    }
}

// For callers that only need to know whether the load worked; the reason for a failure is dropped.
bool UProductionGameInstance::LoadOptionSetting()
{
    ESaveSlotState State = ESaveSlotState::Missing;
    return LoadOptionSettingFromSlot(State);
}

bool UProductionGameInstance::LoadOptionSettingFromSlot(ESaveSlotState& OutState)
{
    // The previous record is replaced even when the load fails, so afterwards
    // CurrentSaveOptionSetting may be null. An object of another class also ends up as null
    // through the cast.
    CurrentSaveOptionSetting = Cast<USaveOptionSetting>(
        FSaveGameSlots::LoadGameFromSlot(USaveOptionSetting::SlotName, USaveOptionSetting::UserIndex,
                                         USaveOptionSetting::StaticClass(), &OutState));
    if (!CurrentSaveOptionSetting)
    {
        return false;
    }
    // The values come from disk, so they are checked before any of them is copied into live state.
    CurrentSaveOptionSetting->CheckLoadedValues();
    ApplyLoadedOptionSetting();
    return true;
}

void UProductionGameInstance::ApplyLoadedOptionSetting()
{
    // CurrentSaveOptionSetting must not be null here; LoadOptionSettingFromSlot has tested it. The
    // preset list is upgraded first, so that the preset number is read from a record in its
    // present form.
    CurrentSaveOptionSetting->UpgradeGraphicPresetList();
    bIsHidePlayerHUD = CurrentSaveOptionSetting->bIsHidePlayerHUD;
    CurrentGraphicPresetNumber = CurrentSaveOptionSetting->GraphicPresetNumber;
    // A record without a slot name leaves CurrentSlotName as it is, so reloading the options does
    // not drop a slot that has already been chosen.
    if (!CurrentSaveOptionSetting->CurrentSaveSlotName.IsNone())
    {
        CurrentSlotName = CurrentSaveOptionSetting->CurrentSaveSlotName;
    }
}

void UProductionGameInstance::CreateOptionSettingForFirstRun()
{
    // Init calls this when the option slot is missing or unreadable. If the object cannot be
    // created, the game runs without an option record, which SaveOptionSetting and
    // ShouldSkipShaderCompilation both allow for.
    CurrentSaveOptionSetting =
        Cast<USaveOptionSetting>(UGameplayStatics::CreateSaveGameObject(USaveOptionSetting::StaticClass()));
    if (!CurrentSaveOptionSetting)
    {
        return;
    }
    CurrentSaveOptionSetting->UpgradeGraphicPresetList();
    if (!CurrentSaveOptionSetting->CurrentSaveSlotName.IsNone())
    {
        CurrentSlotName = CurrentSaveOptionSetting->CurrentSaveSlotName;
    }
    // The benchmark runs only while the record still asks for it. Clearing the flag before the
    // save below stores the answer, so that the next start does not measure again.
    if (CurrentSaveOptionSetting->IsAutoDetectOptimalGraphic())
    {
        ChooseGraphicPresetFromBenchmark();
        CurrentSaveOptionSetting->SetIsAutoDetectOptimalGraphic(false);
        // Must come before SaveOptionSetting, which writes CurrentGraphicPresetNumber back into
        // the record and would otherwise replace the benchmark's choice with the old number.
        CurrentGraphicPresetNumber = CurrentSaveOptionSetting->GraphicPresetNumber;
        SaveOptionSetting();
    }
    // The game settings have a save of their own, and it is written even when no benchmark was
    // asked for.
    if (GameSettings)
    {
        GameSettings->SaveOptionSettings();
    }
}

// Maps the engine's overall level to one of the three presets: 0 gives low, 1 gives medium, and 2
// or more gives high. The engine reports -1 when the groups do not share one level, and that also
// gives low.
uint8 UProductionGameInstance::GetGraphicPresetNumberForScalabilityLevel(int32 ScalabilityLevel)
{
    if (ScalabilityLevel < 1)
    {
        return LowPresetNumber;
    }
    return ScalabilityLevel == 1 ? MediumPresetNumber : HighPresetNumber;
}

void UProductionGameInstance::ChooseGraphicPresetFromBenchmark()
{
    const UConfigGame* Config = UConfigGame::Get();
    UGameUserSettings* UserSettings = UGameUserSettings::GetGameUserSettings();
    // Leaving here keeps the preset number the record already has. The caller copies that number
    // and saves it just the same.
    if (!Config || !UserSettings)
    {
        return;
    }
    UserSettings->RunHardwareBenchmark(Config->BenchmarkWorkScale, Config->BenchmarkCPUMultiplier,
                                       Config->BenchmarkGPUMultiplier);
    // GetOverallScalabilityLevel reads the levels set by this call, so the results have to be
    // applied before the preset is chosen.
    UserSettings->ApplyHardwareBenchmarkResults();
    const uint8 PresetNumber =
        GetGraphicPresetNumberForScalabilityLevel(UserSettings->GetOverallScalabilityLevel());
    const GraphicSettingPreset& Preset = GetPresetOfNumber(*Config, PresetNumber);
    // Sets both the active and the default preset, so the record also knows what this machine's
    // own choice was once the player picks something else.
    CurrentSaveOptionSetting->SetGraphicPresetNumber(PresetNumber);
    CurrentSaveOptionSetting->SetDefaultGraphicPresetNumber(PresetNumber);
    CurrentSaveOptionSetting->SetDefaultGraphicSettingPreset(Preset);
    // The preset's levels replace the ones the benchmark has just set. The measurement only picks
    // the preset; it does not tune the groups one by one.
    HandPresetToUserSettings(Preset, *UserSettings);
    // False tells the engine not to look for overrides on the command line.
    UserSettings->ApplySettings(false);
    // A first run proposes DLSS at native resolution; the choice is kept in memory until the
    // user settings are next saved.
    if (auto* UpscalerSettings = Cast<UUpscalerGameUserSettings>(UserSettings))
    {
        UpscalerSettings->SetCurrentUpscaler(EUpscaler::DLSS);
        UpscalerSettings->SetDLSSQualityMode(UDLSSMode_Custom::DLAA);
        UpscalerSettings->SetDLSSOptimalScreenPercentage(100.0f);
    }
}

void UProductionGameInstance::SaveOptionSetting()
{
    // Copies the live HUD flag, slot name and preset number into the record before writing it.
    // Those three members are the source of truth, so a change made only in the record is
    // overwritten here.
    if (!CurrentSaveOptionSetting)
    {
        return;
    }
    CurrentSaveOptionSetting->SetHidePlayerHUD(bIsHidePlayerHUD);
    // With no slot chosen, the record keeps the last slot it remembered instead of forgetting it.
    if (!CurrentSlotName.IsNone())
    {
        CurrentSaveOptionSetting->SetCurrentSaveSlotName(CurrentSlotName);
    }
    CurrentSaveOptionSetting->SetGraphicPresetNumber(CurrentGraphicPresetNumber);
    CurrentSaveOptionSetting->ApplyChanges();
    UGameplayStatics::SaveGameToSlot(CurrentSaveOptionSetting, USaveOptionSetting::SlotName,
                                     USaveOptionSetting::UserIndex);
}

bool UProductionGameInstance::ShouldSkipShaderCompilation() const
{
    // An empty version means that no compilation has been recorded yet, so it must run. This test
    // also keeps an empty project version from matching an empty record.
    if (!CurrentSaveOptionSetting || CurrentSaveOptionSetting->LastShaderCompileGameVersion.IsEmpty())
    {
        return false;
    }
    // Any difference in version forces a new compilation: a record of "1.2" does not let version
    // "1.3" skip it. Only letter case is ignored.
    return CurrentSaveOptionSetting->LastShaderCompileGameVersion.Equals(
        UGameLibrarySystem::GetProjectVersion(), ESearchCase::IgnoreCase);
}

void UProductionGameInstance::OnShaderCompilationComplete()
{
    if (!CurrentSaveOptionSetting)
    {
        return;
    }
    // Writes the record directly instead of through SaveOptionSetting, so the HUD flag, slot and
    // preset are stored as the record holds them, not as the live members do.
    CurrentSaveOptionSetting->SetLastShaderCompileGameVersion(UGameLibrarySystem::GetProjectVersion());
    UGameplayStatics::SaveGameToSlot(CurrentSaveOptionSetting, USaveOptionSetting::SlotName,
                                     USaveOptionSetting::UserIndex);
}

// ---- Pause and input devices -------------------------------------------------------------------

bool UProductionGameInstance::SetGamePaused(bool bIsPaused)
{
    // Listeners hear about the change only after the controller has accepted it. A missing
    // controller or a refused pause returns false without a broadcast.
    APlayerController* Controller = GetFirstLocalPlayerController();
    if (!Controller || !Controller->SetPause(bIsPaused))
    {
        return false;
    }
    OnGameInstancePauseChanged.Broadcast(bIsPaused);
    return true;
}

void UProductionGameInstance::HandleInputDeviceConnectionChange(
    EInputDeviceConnectionState NewConnectionState, FPlatformUserId UserId, FInputDeviceId DeviceId)
{
    if (OnInputDeviceConnectionChanged.IsBound())
    {
        OnInputDeviceConnectionChanged.Broadcast(NewConnectionState, UserId, DeviceId);
    }
    // Delegate listeners get the user and the device as well; this event carries the connection
    // state only and comes after them.
    OnEventInputDeviceConnectionChanged(NewConnectionState);
}

void UProductionGameInstance::OnEventInputDeviceConnectionChanged(EInputDeviceConnectionState ConnectionState)
{
    // When script handles the event, the native version is not run from here. It serves as the
    // default for when there is no script version.
    if (DispatchScriptEvent(this, TEXT("OnEventInputDeviceConnectionChanged"), ConnectionState))
    {
        return;
    }
    OnEventInputDeviceConnectionChanged_Implementation(ConnectionState);
}

void UProductionGameInstance::OnEventInputDeviceConnectionChanged_Implementation(
    EInputDeviceConnectionState ConnectionState)
{
    // Opens the pause menu when a device is lost during normal play. A device that connects does
    // nothing, and neither does a loss while the game is already paused or a cutscene is playing.
    const UWorld* World = GetWorld();
    AControllerPlayerBase* Controller =
        World ? Cast<AControllerPlayerBase>(World->GetFirstPlayerController()) : nullptr;
    if (!Controller)
    {
        return;
    }
    const UCutSceneManager* CutSceneManager = UCutSceneManager::Get(Controller);
    const bool bCutscenePlaying = CutSceneManager && CutSceneManager->IsCutscenePlaying();
    if (!UGameplayStatics::IsGamePaused(Controller) &&
        ConnectionState == EInputDeviceConnectionState::Disconnected && !bCutscenePlaying)
    {
        Controller->OpenPauseMenu();
    }
}

void UProductionGameInstance::HandleNiagaraQualityLevelChanged(IConsoleVariable* Variable)
{
    if (!Variable)
    {
        return;
    }
    const int32 QualityLevel = Variable->GetInt();
    // The callback can fire without a new value, for example when the variable is set to the level
    // it already has. Restarting the effects then would be visible for no reason.
    if (QualityLevel == CachedNiagaraQualityLevel)
    {
        return;
    }
    CachedNiagaraQualityLevel = QualityLevel;
    UE_LOG(LogProductionGameInstance, Verbose, TEXT("%s is now %d: restarting the effect components"),
           NiagaraQualityLevelVariableName, QualityLevel);
    UGameLibrarySystem::RefreshEffectComponentsInWorld(GetWorld());
}

// ---- Map loads and the deferred loadout save ----------------------------------------------------

void UProductionGameInstance::HandlePreLoadMap(const FString& MapName)
{
    (void)MapName;
    // Runs before the old world is replaced. The loadout is written first, and then the guards of
    // the old level are cleared, including the bIsOpeningNextChapter that
    // OpenNextChapterFromChapterProgressData set and that blocks further chapter steps until a map
    // loads.
    FlushSelectedLoadoutSave();
    ResetChapterAdvance();
}

void UProductionGameInstance::ResetChapterAdvance()
{
    // Forgets that a chapter step was taken or is under way, but leaves
    // CurrentChapterProgressionSaveData alone, so the position reached is kept.
    bIsOpeningNextChapter = false;
    ChapterAdvancedWorld.Reset();
    RecordedAdvanceWorld.Reset();
    RecordedAdvanceChapterName = NAME_None;
    RecordedAdvanceLevelIndex = 0;
    bHasRecordedAdvance = false;
}

void UProductionGameInstance::QueueSelectedLoadoutSave()
{
    // Bundles quick loadout changes into one write. The delay counts from the first call: with a
    // delay of 2 seconds, calls at 0 and 1 lead to a single write at 2. That write holds the
    // latest choice, because the loadout is read when the ticker fires.
    bLoadoutSavePending = true;
    if (PendingLoadoutSaveTicker.IsValid())
    {
        return;
    }
    const UConfigGame* Config = UConfigGame::Get();
    // A negative delay is raised to 0, and a missing configuration also gives 0, which lets the
    // ticker fire on the next core tick.
    const float Delay = Config ? FMath::Max(Config->SelectedLoadoutSaveDelay, 0.0f) : 0.0f;
    PendingLoadoutSaveTicker = FTSTicker::GetCoreTicker().AddTicker(
        FTickerDelegate::CreateUObject(this, &UProductionGameInstance::HandleSelectedLoadoutSaveTicker),
        Delay);
}

bool UProductionGameInstance::HandleSelectedLoadoutSaveTicker(float DeltaTime)
{
    (void)DeltaTime;
    // Reset first, so that a change queued while this save runs finds no valid handle and starts a
    // ticker of its own.
    PendingLoadoutSaveTicker.Reset();
    if (!bLoadoutSavePending)
    {
        return false;
    }
    bLoadoutSavePending = false;
    if (CurrentSaveGameData && !CurrentSlotName.IsNone())
    {
        // The choice is now in the save object. If the write fails it stays there, and the next
        // write of that object takes it along.
        StoreSelectedLoadoutIntoSave();
        if (!SaveOnlyCurrentSaveGameData())
        {
            UE_LOG(LogProductionGameInstance, Warning,
                   TEXT("[QueueSelectedLoadoutSave] The loadout could not be written; it goes with the next "
                        "save"));
        }
    }
    // Returning false removes the ticker. Returning true would repeat the call after each delay.
    return false;
}

void UProductionGameInstance::CancelSelectedLoadoutSave()
{
    // Drops the request without writing. Callers use it when the loadout has already gone out with
    // another save or when the slot is about to be deleted.
    bLoadoutSavePending = false;
    if (PendingLoadoutSaveTicker.IsValid())
    {
        FTSTicker::RemoveTicker(PendingLoadoutSaveTicker);
        PendingLoadoutSaveTicker.Reset();
    }
}

void UProductionGameInstance::FlushSelectedLoadoutSave()
{
    // Has to be read before the cancel, which clears the flag. Cancelling first also means the
    // ticker cannot fire later and write the same change again.
    const bool bWasPending = bLoadoutSavePending;
    CancelSelectedLoadoutSave();
    if (bWasPending && CurrentSaveGameData && !CurrentSlotName.IsNone())
    {
        StoreSelectedLoadoutIntoSave();
        SaveOnlyCurrentSaveGameData();
    }
}

void UProductionGameInstance::StoreSelectedLoadoutIntoSave()
{
    // Copies only the two selected loadout fields, so a delayed loadout save does not bring other
    // unsaved character progress into the record.
    if (CurrentSaveGameData)
    {
        CurrentSaveGameData->SetSelectedLoadout(CurrentCharacterProgressionData.SelectedIgniteSkillSlot,
                                                CurrentCharacterProgressionData.SelectedQuickShotProjectile);
    }
}

// ---- Main save slots ---------------------------------------------------------------------------

FName UProductionGameInstance::FindFirstEmptySaveSlot() const
{
    const UConfigGame* Config = UConfigGame::Get();
    if (!Config)
    {
        return NAME_None;
    }
    // The configured order decides which free slot is offered first: with A, B and C listed and A
    // taken, the result is B. None means that there is no configuration or no free slot.
    for (const FName SlotName : Config->SaveSlotNames)
    {
        if (!SlotName.IsNone() &&
            !UGameplayStatics::DoesSaveGameExist(SlotName.ToString(), MainSaveUserIndex))
        {
            return SlotName;
        }
    }
    return NAME_None;
}

bool UProductionGameInstance::CreateNewSaveInSlot(FName SlotName)
{
    // Starts a new playthrough in a slot. The checks up to the start level come before any state
    // is touched, so a failure there needs nothing undone. After that, the previous values are
    // kept until the first write has succeeded.
    const UConfigGame* Config = UConfigGame::Get();
    if (!Config || !AcceptSlotName(SlotName, TEXT("CreateNewSaveInSlot")))
    {
        return false;
    }
    UMainSaveGame* NewSave =
        Cast<UMainSaveGame>(UGameplayStatics::CreateSaveGameObject(UMainSaveGame::StaticClass()));
    if (!NewSave)
    {
        return false;
    }
    // With no start chapter configured the list stays empty and the check below refuses, so both a
    // missing name and a chapter without levels end in the same warning.
    const TArray<LevelProperty> StartLevels =
        Config->StartChapterName.IsNone() ? TArray<LevelProperty>()
                                          : Config->GetLevelPropertiesInChapter(Config->StartChapterName);
    if (StartLevels.IsEmpty() || StartLevels[0].Level.IsNull())
    {
        UE_LOG(LogProductionGameInstance, Warning, TEXT("[CreateNewSaveInSlot] No start chapter \"%s\""),
               *Config->StartChapterName.ToString());
        return false;
    }

    // What a failed write puts back.
    const FName PreviousSlotName = CurrentSlotName;
    UMainSaveGame* const PreviousSave = CurrentSaveGameData;
    const ::CharacterProgressionData PreviousProgression = CurrentCharacterProgressionData;
    const ::CurrentLevelProgressionSaveData PreviousLevel = CurrentLevelProgressionSaveData;
    const ::LevelsProgressionSaveData PreviousLevels = LevelsProgressionSaveData;
    const ::ChapterProgressionSaveData PreviousChapter = CurrentChapterProgressionSaveData;

    // The position must be set before SaveAllGameData, which asks GetLevelFromCurrentChapter for
    // the level to save under and fails without one.
    CurrentChapterProgressionSaveData.ChapterName = Config->StartChapterName;
    CurrentChapterProgressionSaveData.LevelIndex = 0;
    ResetChapterAdvance();
    if (UStageRunSubsystem* StageRun = GetSubsystem<UStageRunSubsystem>())
    {
        StageRun->ResetRunState();
    }
    // Also flushes a pending loadout into the old slot, which has to happen while the old save is
    // still the current one.
    SetCurrentSaveGameData(NewSave, SlotName);
    // Must follow SetCurrentSaveGameData, whose load step can copy the progression out of the new
    // save object and would then overwrite this starting value.
    CurrentCharacterProgressionData = Config->MakeNewCharacterProgression();
    NewSave->AddLevelsProgressionSaveData(StartLevels[0].Level, ::LevelsProgressionSaveData());

    // The first argument marks the save as a new game, clears the level record and sets the played
    // and cutscene times to zero.
    if (!SaveAllGameData(true, true))
    {
        UE_LOG(LogProductionGameInstance, Warning,
               TEXT("[CreateNewSaveInSlot] The new save could not be written to %s"), *SlotName.ToString());
        // Puts the working copies, the slot name and the save object back together. Restoring only
        // some of them could later write one playthrough's data into the other's slot.
        CurrentSlotName = PreviousSlotName;
        CurrentSaveGameData = PreviousSave;
        CurrentCharacterProgressionData = PreviousProgression;
        CurrentLevelProgressionSaveData = PreviousLevel;
        LevelsProgressionSaveData = PreviousLevels;
        CurrentChapterProgressionSaveData = PreviousChapter;
        return false;
    }
    // Comes after the successful write, so that the option record does not remember a slot whose
    // save was never created.
    SaveOptionSetting();
    // SaveAllGameData does not store the chapter position. LoadGameDataFromSaveSlot refuses a save
    // without a chapter name, so this second step is what makes the save loadable.
    const bool bChapterSaved = SaveChapterProgressData();
    // The new playthrough is on disk: runs of the slot's old playthrough go with it.
    DeleteSideSlots(SlotName.ToString());
    // Reports the chapter step alone; by this point the save itself has been written.
    return bChapterSaved;
}

void UProductionGameInstance::SetCurrentSaveGameData(UMainSaveGame* SaveData, FName SlotName)
{
    // Makes a save object and its slot current together. If either one is unusable nothing
    // changes, so the two cannot drift apart.
    if (!SaveData || !AcceptSlotName(SlotName, TEXT("SetCurrentSaveGameData")))
    {
        return;
    }
    // Must run before the two members change; afterwards the pending loadout would go into the new
    // slot instead of the one it was chosen in.
    FlushSelectedLoadoutSave();
    // Runs belong to a slot's playthrough, so a switch ends them. Setting the same slot again
    // keeps a run going.
    if (SlotName != CurrentSlotName)
    {
        URoguelikeSubsystem* Roguelike = GetSubsystem<URoguelikeSubsystem>();
        if (Roguelike && Roguelike->IsRunActiveOrStarting())
        {
            Roguelike->EndRun();
        }
        if (UStageRunSubsystem* StageRun = GetSubsystem<UStageRunSubsystem>())
        {
            StageRun->ResetRunState();
        }
    }
    CurrentSlotName = SlotName;
    CurrentSaveGameData = SaveData;
    // Needs both members set above. A save that has no chapter yet makes it stop early, and the
    // character and level working copies then keep their values.
    LoadGameDataFromSaveSlot();
}

bool UProductionGameInstance::TryGetCurrentSlotName(FName& OutSlotName) const
{
    // Written even when the method returns false, in which case the caller gets None.
    OutSlotName = CurrentSlotName;
    return !CurrentSlotName.IsNone();
}

void UProductionGameInstance::UpdateCurrentSaveData()
{
    if (!CurrentSaveGameData || !CurrentSaveOptionSetting)
    {
        return;
    }
    // Points the current slot at the one the option record remembers. An unset, editor-only or
    // refused name clears the current slot, and StampAndWriteCurrentSave then keeps changes in
    // memory without writing a file.
    const FName Remembered = CurrentSaveOptionSetting->CurrentSaveSlotName;
    const UConfigGame* Config = UConfigGame::Get();
    if (Remembered.IsNone() || (Config && Remembered == Config->EditorSaveDataName) ||
        !AcceptSlotName(Remembered, TEXT("UpdateCurrentSaveData")))
    {
        CurrentSlotName = NAME_None;
        return;
    }
    CurrentSlotName = Remembered;
}

bool UProductionGameInstance::IsNewGameSave() const
{
    // Having no save at all counts as a new game too.
    return !CurrentSaveGameData || CurrentSaveGameData->IsNewGameSave();
}

void UProductionGameInstance::DeleteSideSlots(const FString& SlotName) const
{
    // Side slots hold the runs of a playthrough. They are removed together with their main slot,
    // so that an old run cannot turn up in a new playthrough that uses the same slot name.
    for (const FString& SideSlot :
         {UStageRunSubsystem::GetSideSlotName(SlotName), URoguelikeSubsystem::GetSideSlotName(SlotName)})
    {
        if (UGameplayStatics::DoesSaveGameExist(SideSlot, MainSaveUserIndex))
        {
            UGameplayStatics::DeleteGameInSlot(SideSlot, MainSaveUserIndex);
        }
    }
}

bool UProductionGameInstance::DeleteGameSaveData(FName SlotName)
{
    if (!AcceptSlotName(SlotName, TEXT("DeleteGameSaveData")))
    {
        return false;
    }
    const FString Name = SlotName.ToString();
    // Done before the main slot is examined, so leftover side slots go even when there is no main
    // save.
    DeleteSideSlots(Name);
    // The load serves as a test: a slot that cannot be loaded is reported as false and its
    // deletion is not attempted.
    if (!UGameplayStatics::LoadGameFromSlot(Name, MainSaveUserIndex))
    {
        return false;
    }
    return UGameplayStatics::DeleteGameInSlot(Name, MainSaveUserIndex);
}

bool UProductionGameInstance::DeleteCurrentSaveSlot()
{
    // Cancelled, not flushed: a late write of the loadout would create the file again after it has
    // been deleted.
    CancelSelectedLoadoutSave();
    if (CurrentSlotName.IsNone())
    {
        return false;
    }
    const FString Name = CurrentSlotName.ToString();
    // Cleared before the files go, so that later saves of the object still in memory do not write
    // the slot again. The name is copied first because the deletes below need it.
    CurrentSlotName = NAME_None;
    DeleteSideSlots(Name);
    if (!UGameplayStatics::LoadGameFromSlot(Name, MainSaveUserIndex))
    {
        return false;
    }
    return UGameplayStatics::DeleteGameInSlot(Name, MainSaveUserIndex);
}

bool UProductionGameInstance::CopySaveSlot(FName SrcSlotName, FName DestSlotName)
{
    // Copies the main save only; the side slots with their runs stay with the source. A save
    // already in the destination is overwritten.
    if (!AcceptSlotName(SrcSlotName, TEXT("CopySaveSlot")) ||
        !AcceptSlotName(DestSlotName, TEXT("CopySaveSlot")))
    {
        return false;
    }
    const FString Source = SrcSlotName.ToString();
    const FString Destination = DestSlotName.ToString();
    // The cast also refuses a slot that holds some other kind of save object.
    UMainSaveGame* Save = Cast<UMainSaveGame>(UGameplayStatics::LoadGameFromSlot(Source, MainSaveUserIndex));
    if (!Save)
    {
        UE_LOG(LogProductionGameInstance, Warning, TEXT("[CopySaveSlot] No save in slot: %s"), *Source);
        return false;
    }
    // A copy keeps the version it was written with, so that migration still sees how old it is.
    if (!UGameplayStatics::SaveGameToSlot(Save, Destination, MainSaveUserIndex))
    {
        UE_LOG(LogProductionGameInstance, Warning, TEXT("[CopySaveSlot] Failed to copy %s => %s"), *Source,
               *Destination);
        return false;
    }
    UE_LOG(LogProductionGameInstance, Log, TEXT("[CopySaveSlot] Copied %s => %s"), *Source, *Destination);
    return true;
}

void UProductionGameInstance::AddInitialCodexEntries()
{
    const UConfigGame* Config = UConfigGame::Get();
    UCodexManagerSubsystem* Codex = UCodexManagerSubsystem::Get(GetWorld());
    if (!Config || !Codex)
    {
        return;
    }
    // Needs both the configuration and the codex subsystem of the current world, so calling this
    // before a world is ready unlocks nothing.
    for (const FGameplayTag& CodexTag : Config->InitialUnlockCodex)
    {
        Codex->SetCodexState(CodexTag, ECodexState::Unveiled, false);
    }
}

// ---- Loading and copying from the save ----------------------------------------------------------

bool UProductionGameInstance::LoadCurrentSlotIntoSave()
{
    // The caller must have checked that CurrentSlotName is set. The old save object is replaced
    // even when the load fails, which leaves null, and changes that were only in that object are
    // gone.
    CurrentSaveGameData = Cast<UMainSaveGame>(
        UGameplayStatics::LoadGameFromSlot(CurrentSlotName.ToString(), MainSaveUserIndex));
    return CurrentSaveGameData != nullptr;
}

bool UProductionGameInstance::LoadGameDataFromSaveSlot()
{
    // Fills the working copies from the save. The steps depend on each other: the save gives the
    // chapter, the chapter gives the level, and the level is the key for its record. The character
    // and level copies are made only after all three have worked.
    if (CurrentSlotName.IsNone())
    {
        return false;
    }
    // The disk is read only when no save is in memory, so a save object handed over by
    // SetCurrentSaveGameData is used as it is.
    if (!CurrentSaveGameData && !LoadCurrentSlotIntoSave())
    {
        return false;
    }
    if (!UpdateChapterProgressDataFromSave())
    {
        return false;
    }
    const TSoftObjectPtr<UWorld> Level = GetLevelFromCurrentChapter();
    if (Level.IsNull())
    {
        return false;
    }
    LevelsProgressionSaveData = CurrentSaveGameData->GetLevelsProgressionSaveData(Level);
    CurrentLevelProgressionSaveData = CurrentSaveGameData->CurrentLevelProgressionSaveData;
    CurrentCharacterProgressionData = CurrentSaveGameData->CharacterProgressionData;
    // Comes last because it inspects the progression just copied. It may undo a leftover temporary
    // progression, and that writes the save.
    CheckStrayTemporaryProgression();
    return true;
}

bool UProductionGameInstance::LoadCharacterProgressionData()
{
    if (CurrentSlotName.IsNone())
    {
        return false;
    }
    // The slot is read again below, so a loadout that is still waiting must reach the file first,
    // or the reload would bring back the old choice.
    FlushSelectedLoadoutSave();
    if (!LoadCurrentSlotIntoSave())
    {
        return false;
    }
    CurrentCharacterProgressionData = CurrentSaveGameData->CharacterProgressionData;
    CheckStrayTemporaryProgression();
    return true;
}

bool UProductionGameInstance::LoadCurrentLevelProgressionSaveData()
{
    // Reads the slot again and replaces the whole save object, but refreshes only the working copy
    // of the current level. The character and chapter copies stay as they are.
    if (CurrentSlotName.IsNone() || !LoadCurrentSlotIntoSave())
    {
        return false;
    }
    CurrentLevelProgressionSaveData = CurrentSaveGameData->CurrentLevelProgressionSaveData;
    return true;
}

bool UProductionGameInstance::LoadLevelsProgressionData()
{
    if (CurrentSlotName.IsNone() || !LoadCurrentSlotIntoSave())
    {
        return false;
    }
    // The level comes from the working chapter position, not from the position stored in the save
    // that was just read.
    const TSoftObjectPtr<UWorld> Level = GetLevelFromCurrentChapter();
    if (Level.IsNull())
    {
        return false;
    }
    LevelsProgressionSaveData = CurrentSaveGameData->GetLevelsProgressionSaveData(Level);
    return true;
}

bool UProductionGameInstance::UpdateChapterProgressDataFromSave()
{
    // A save without a chapter name has no position to take over. The working position is then
    // kept, and false tells LoadGameDataFromSaveSlot to stop.
    if (!CurrentSaveGameData || CurrentSaveGameData->ChapterProgressionSaveData.ChapterName.IsNone())
    {
        return false;
    }
    CurrentChapterProgressionSaveData = CurrentSaveGameData->ChapterProgressionSaveData;
    return true;
}

void UProductionGameInstance::UpdateLevelsProgressionSaveDataFromSave(
    const TSoftObjectPtr<UWorld>& TargetLevel)
{
    if (!CurrentSaveGameData)
    {
        return;
    }
    // A level without a record leaves the working copy unchanged instead of resetting it.
    if (const ::LevelsProgressionSaveData* Entry =
            CurrentSaveGameData->LevelsProgressionSaveData.Find(TargetLevel))
    {
        LevelsProgressionSaveData = *Entry;
    }
}

void UProductionGameInstance::UpdateCurrentLevelProgressionSaveData()
{
    // Updates the save object in memory only; a later save call has to bring it to disk.
    if (CurrentSaveGameData)
    {
        CurrentSaveGameData->CurrentLevelProgressionSaveData = CurrentLevelProgressionSaveData;
    }
}

// ---- Writing ------------------------------------------------------------------------------------

bool UProductionGameInstance::StampAndWriteCurrentSave()
{
    // The common end of the save methods; callers make sure that CurrentSaveGameData is not null.
    // The version is stamped on each write, so the file shows which project version last wrote it.
    CurrentSaveGameData->SetSaveGameVersion(UGameLibrarySystem::GetProjectVersion());
    // Without a slot the data stays in memory and this counts as success, so play without a chosen
    // slot does not report failed saves.
    if (CurrentSlotName.IsNone())
    {
        return true;
    }
    if (!UGameplayStatics::SaveGameToSlot(CurrentSaveGameData, CurrentSlotName.ToString(), MainSaveUserIndex))
    {
        UE_LOG(LogProductionGameInstance, Warning,
               TEXT("[SaveOnlyCurrentSaveGameData] Failed to write slot %s"), *CurrentSlotName.ToString());
        return false;
    }
    return true;
}

bool UProductionGameInstance::SaveOnlyCurrentSaveGameData()
{
    // Writes the save object as it stands. Working copies are not transferred, so callers must
    // have copied into it whatever they want on disk.
    return CurrentSaveGameData && StampAndWriteCurrentSave();
}

::CharacterProgressionData UProductionGameInstance::GetProgressionForSaving() const
{
    ::CharacterProgressionData Progression = CurrentCharacterProgressionData;
    // Works on a copy, so restoring the permanent progression for the file leaves the temporary
    // one active for the player. Outside the case below, a temporary progression is saved as it
    // is, with its flag still set.
    const UWorld* World = GetWorld();
    if (Progression.bUseTemporaryProgression && World && RecordedAdvanceWorld.Get() == World)
    {
        // The chapter advanced from this level: the save keeps the permanent progression.
        Progression.RestoreFromTemporary();
    }
    return Progression;
}

void UProductionGameInstance::FoldDemoPlayTime()
{
    // Adds the time since the last stamp to the earlier total. With 100 seconds before, a stamp at
    // 50 and the clock at 80, it stores 130. A negative stamp means the clock was never started,
    // and 0 is stored.
    const double StartTimeStamp = CurrentSaveGameData->GetStartTimeStamp();
    const double Stretch = UMainSaveGame::GetWorldRealTimeNow() - StartTimeStamp;
    CurrentSaveGameData->SetDemoPlayTime(
        StartTimeStamp < 0.0 ? 0.0 : CurrentSaveGameData->GetPreviousDemoPlayTime() + Stretch);
    // The new stamp starts the next stretch here. Without it, the next call would count the same
    // seconds a second time.
    CurrentSaveGameData->SetStartTimeStamp();
}

bool UProductionGameInstance::SaveAllGameData(bool bIsOverrideSave, bool bSavePlayedTime)
{
    // Copies the working state into the save object and writes it once. An override save starts a
    // new playthrough in the slot, while an ordinary one carries on with the times already
    // recorded.
    if (!CurrentSaveGameData)
    {
        return false;
    }
    if (bIsOverrideSave && !CurrentSlotName.IsNone())
    {
        // The write below replaces the slot's file in one step, so the old file is not deleted
        // first: a failed write must leave it in place.
        ResetCurrentLevelProgressionSaveData();
    }
    const TSoftObjectPtr<UWorld> Level = GetLevelFromCurrentChapter();
    // Level records are stored by level, so without a valid chapter position there is no key to
    // save under and nothing is written.
    if (Level.IsNull())
    {
        return false;
    }
    CurrentSaveGameData->SetIsNewGameSave(bIsOverrideSave);
    CurrentSaveGameData->SetProgressLevelData(Level);
    CurrentSaveGameData->SetLevelsProgressionSaveData(Level, LevelsProgressionSaveData);
    CurrentSaveGameData->CurrentLevelProgressionSaveData = CurrentLevelProgressionSaveData;
    CurrentSaveGameData->CharacterProgressionData = GetProgressionForSaving();
    FoldDemoPlayTime();
    // FoldDemoPlayTime has already run, so only the played time and the cutscene time are set back
    // to zero here.
    if (bIsOverrideSave)
    {
        CurrentSaveGameData->SetSaveGameVersion(UGameLibrarySystem::GetProjectVersion());
        CurrentSaveGameData->SetPlayedTime(0.0f);
        CurrentSaveGameData->SetTotalCutsceneTime(0.0f);
    }
    else if (bSavePlayedTime)
    {
        // With no cutscene manager around, the save keeps the cutscene time it already had.
        if (const UCutSceneManager* CutSceneManager = UCutSceneManager::Get(this))
        {
            CurrentSaveGameData->SetTotalCutsceneTime(CutSceneManager->GetTotalCutsceneTime());
        }
    }
    return SaveOnlyCurrentSaveGameData();
}

bool UProductionGameInstance::SaveCharacterProgressionData()
{
    if (!CurrentSaveGameData)
    {
        return false;
    }
    CurrentSaveGameData->CharacterProgressionData = GetProgressionForSaving();
    // An ordinary save of progress means the playthrough has begun, so the new-game mark is
    // removed before writing.
    CurrentSaveGameData->SetIsNewGameSave(false);
    const bool bWritten = StampAndWriteCurrentSave();
    // The loadout is in the record just written (or kept in memory for the next write).
    CancelSelectedLoadoutSave();
    return bWritten;
}

bool UProductionGameInstance::SaveCurrentLevelProgressionSaveData()
{
    if (!CurrentSaveGameData)
    {
        return false;
    }
    CurrentSaveGameData->CurrentLevelProgressionSaveData = CurrentLevelProgressionSaveData;
    CurrentSaveGameData->SetIsNewGameSave(false);
    if (!StampAndWriteCurrentSave())
    {
        // The checkpoint change stays pending, so the next successful save announces it.
        return false;
    }
    // OnCheckpointSaved is sent only once the checkpoint is safely written. The flag is cleared
    // first, so a listener that saves again does not set off a second announcement.
    if (bCheckpointUpdated)
    {
        bCheckpointUpdated = false;
        OnCheckpointSaved.Broadcast();
    }
    return true;
}

bool UProductionGameInstance::SaveCombatZoneData()
{
    if (!CurrentSaveGameData)
    {
        return false;
    }
    ::CurrentLevelProgressionSaveData Saved = CurrentSaveGameData->CurrentLevelProgressionSaveData;
    // Starts from the record already in the save and replaces only the combat zones. Other unsaved
    // changes in the working copy, such as a new checkpoint, therefore do not reach the disk
    // through this method.
    Saved.CombatZoneData = CurrentLevelProgressionSaveData.CombatZoneData;
    CurrentSaveGameData->CurrentLevelProgressionSaveData = Saved;
    CurrentSaveGameData->SetIsNewGameSave(false);
    return StampAndWriteCurrentSave();
}

bool UProductionGameInstance::SaveLevelsProgressionData()
{
    if (!CurrentSaveGameData)
    {
        return false;
    }
    // The record is filed under the level of the working chapter position, so that position must
    // be right before this is called.
    const TSoftObjectPtr<UWorld> Level = GetLevelFromCurrentChapter();
    if (Level.IsNull())
    {
        return false;
    }
    CurrentSaveGameData->SetLevelsProgressionSaveData(Level, LevelsProgressionSaveData);
    CurrentSaveGameData->SetIsNewGameSave(false);
    return SaveOnlyCurrentSaveGameData();
}

bool UProductionGameInstance::PersistCurrentSaveGame(const UActorComponent* Component)
{
    if (!Component)
    {
        return false;
    }
    const UWorld* World = Component->GetWorld();
    // A component may have no world of its own, for example before it is registered, so the
    // owner's world is tried next.
    if (!World && Component->GetOwner())
    {
        World = Component->GetOwner()->GetWorld();
    }
    UProductionGameInstance* GameInstance =
        World ? Cast<UProductionGameInstance>(World->GetGameInstance()) : nullptr;
    // False covers a missing world, a game instance of another class, no current save and a failed
    // write alike.
    return GameInstance && GameInstance->SaveOnlyCurrentSaveGameData();
}

double UProductionGameInstance::GetPlayTimeInSecond() const
{
    // Reports the running total without storing it: 100 seconds before, a stamp at 50 and the
    // clock at 80 give 130. With no save, or a clock that was never started, the result is 0.
    if (!CurrentSaveGameData || CurrentSaveGameData->GetStartTimeStamp() < 0.0)
    {
        return 0.0;
    }
    return CurrentSaveGameData->GetPreviousDemoPlayTime() + UMainSaveGame::GetWorldRealTimeNow() -
           CurrentSaveGameData->GetStartTimeStamp();
}

void UProductionGameInstance::RecordDemoPlayTime()
{
    if (CurrentSaveGameData)
    {
        // Brings the total up to date in the save object only; it reaches the file with the next
        // write.
        FoldDemoPlayTime();
    }
}

// ---- Chapter position ---------------------------------------------------------------------------

bool UProductionGameInstance::SetChapterProgressData(FName ChapterID, int32 LevelIndex)
{
    // Sets the position without checking that the chapter or level exists;
    // GetLevelFromCurrentChapter finds that out later. Clearing the remembered advance lets the
    // current world advance again. Unlike ResetChapterAdvance, this leaves bIsOpeningNextChapter
    // alone, so travel that is under way stays blocked.
    CurrentChapterProgressionSaveData.ChapterName = ChapterID;
    CurrentChapterProgressionSaveData.LevelIndex = LevelIndex;
    ChapterAdvancedWorld.Reset();
    RecordedAdvanceWorld.Reset();
    RecordedAdvanceChapterName = NAME_None;
    RecordedAdvanceLevelIndex = 0;
    bHasRecordedAdvance = false;
    return true;
}

TSoftObjectPtr<UWorld> UProductionGameInstance::GetLevelFromCurrentChapter() const
{
    const UConfigGame* Config = UConfigGame::Get();
    // A missing configuration, an unset chapter and an index outside the chapter all give a null
    // pointer, so callers need a single IsNull test. In a chapter of three levels, indices 0 to 2
    // are accepted.
    if (!Config || CurrentChapterProgressionSaveData.ChapterName.IsNone())
    {
        return TSoftObjectPtr<UWorld>();
    }
    const TArray<LevelProperty> Levels =
        Config->GetLevelPropertiesInChapter(CurrentChapterProgressionSaveData.ChapterName);
    const int32 Index = CurrentChapterProgressionSaveData.LevelIndex;
    return Levels.IsValidIndex(Index) ? Levels[Index].Level : TSoftObjectPtr<UWorld>();
}

bool UProductionGameInstance::SaveChapterProgressData()
{
    // Refused while the next chapter is being opened, so that the record cannot change in the
    // middle of travel.
    if (!CurrentSaveGameData || CurrentChapterProgressionSaveData.ChapterName.IsNone() ||
        bIsOpeningNextChapter || IsChapterProgressBlocked(TEXT("SaveChapterProgressData")))
    {
        return false;
    }
    CurrentSaveGameData->SetChapterProgressionSaveData(CurrentChapterProgressionSaveData);
    // Reaching a position unlocks the level before it. AddUnique keeps the list free of repeats
    // when the same position is saved more than once.
    FName PreviousLevelName;
    if (UGameLibrarySystem::GetPreviousLevelName(CurrentChapterProgressionSaveData.ChapterName,
                                                 CurrentChapterProgressionSaveData.LevelIndex,
                                                 PreviousLevelName))
    {
        CurrentCharacterProgressionData.UnlockedLevelID.AddUnique(PreviousLevelName);
    }
    // The new position goes to disk before the old level's record is cleared. Checkpoints and
    // cutscene marks belong to the level that was left and must not be applied to the next one.
    bool bWritten = SaveOnlyCurrentSaveGameData();
    ResetCurrentLevelProgressionSaveData();
    CurrentSaveGameData->ClearCutSceneSaveData();
    // The call stands on the left of the operator, so it runs even when an earlier write failed.
    // The other way round, the first failure would skip the remaining saves.
    bWritten = SaveCurrentLevelProgressionSaveData() && bWritten;
    bWritten = SaveCharacterProgressionData() && bWritten;
    return bWritten;
}

bool UProductionGameInstance::IsChapterProgressBlocked(const TCHAR* OperationName) const
{
    const UStageRunSubsystem* StageRun = GetSubsystem<UStageRunSubsystem>();
    // Without the stage-run subsystem nothing is blocked.
    return StageRun && StageRun->IsChapterProgressBlocked(OperationName);
}

::ChapterProgressionSaveData UProductionGameInstance::GetBaseChapterPosition() const
{
    // Gives the position from which the next step is counted. While the player is still in the
    // level that has already advanced, that is the recorded position before the advance. If level
    // 1 has moved the position to 2, the next step gives 2 again instead of 3.
    const UWorld* World = GetWorld();
    if (bHasRecordedAdvance && World && RecordedAdvanceWorld.Get() == World)
    {
        ::ChapterProgressionSaveData Recorded;
        Recorded.ChapterName = RecordedAdvanceChapterName;
        Recorded.LevelIndex = RecordedAdvanceLevelIndex;
        return Recorded;
    }
    return CurrentChapterProgressionSaveData;
}

void UProductionGameInstance::SetAdvancedPosition(FName ChapterName, int32 LevelIndex)
{
    CurrentChapterProgressionSaveData.ChapterName = ChapterName;
    CurrentChapterProgressionSaveData.LevelIndex = LevelIndex;
    // Marks the current world as having advanced, which makes
    // AdvanceChapterProgressFromCurrentLevel refuse a second time.
    ChapterAdvancedWorld = GetWorld();
    // The old record no longer fits the new position. AdvanceChapterProgressFromCurrentLevel sets
    // it again after this call when it needs one.
    bHasRecordedAdvance = false;
}

bool UProductionGameInstance::SetChapterIDInChapterProgressData(FName ChapterID)
{
    // Changes the chapter only when a position already exists, and keeps the level index, so the
    // caller has to set an index that fits the new chapter.
    if (CurrentChapterProgressionSaveData.ChapterName.IsNone())
    {
        return false;
    }
    CurrentChapterProgressionSaveData.ChapterName = ChapterID;
    return true;
}

bool UProductionGameInstance::SetLevelIndexInChapterProgressData(int32 LevelIndex)
{
    if (CurrentChapterProgressionSaveData.ChapterName.IsNone())
    {
        return false;
    }
    // The index is stored without a range check. One outside the chapter makes
    // GetLevelFromCurrentChapter return null.
    CurrentChapterProgressionSaveData.LevelIndex = LevelIndex;
    return true;
}

bool UProductionGameInstance::SetNextLevelIndexInChapterProgressData()
{
    // Moves to the next level and, after the last one, to the first level of the next chapter.
    // Only memory changes; SaveChapterProgressData makes it permanent.
    if (CurrentChapterProgressionSaveData.ChapterName.IsNone() || bIsOpeningNextChapter ||
        IsChapterProgressBlocked(TEXT("SetNextLevelIndexInChapterProgressData")))
    {
        return false;
    }
    const ::ChapterProgressionSaveData Base = GetBaseChapterPosition();
    if (!UGameLibrarySystem::CheckChapter(Base.ChapterName))
    {
        return false;
    }
    const int32 NextIndex = Base.LevelIndex + 1;
    // In a chapter of three levels, index 1 leads to 2, while 2 leads to 3, which is past the end,
    // so the next chapter is taken at index 0. After the last chapter the method returns false and
    // the position stays where it is.
    if (NextIndex >= UGameLibrarySystem::GetChapter(Base.ChapterName).Levels.Num())
    {
        FName NextChapter;
        if (!UGameLibrarySystem::GetNextChapter(NextChapter, Base.ChapterName))
        {
            return false;
        }
        SetAdvancedPosition(NextChapter, 0);
        return true;
    }
    SetAdvancedPosition(Base.ChapterName, NextIndex);
    return true;
}

bool UProductionGameInstance::SetNextChapterProgressData()
{
    if (CurrentChapterProgressionSaveData.ChapterName.IsNone() || bIsOpeningNextChapter ||
        IsChapterProgressBlocked(TEXT("SetNextChapterProgressData")))
    {
        return false;
    }
    // Skips whatever is left of the chapter. Starting from the base position keeps a level that
    // has already advanced into the next chapter from skipping that one as well.
    const FName BaseChapter = GetBaseChapterPosition().ChapterName;
    FName NextChapter;
    if (!UGameLibrarySystem::CheckChapter(BaseChapter) ||
        !UGameLibrarySystem::GetNextChapter(NextChapter, BaseChapter))
    {
        return false;
    }
    SetAdvancedPosition(NextChapter, 0);
    return true;
}

bool UProductionGameInstance::AdvanceChapterProgressFromCurrentLevel()
{
    UWorld* World = GetWorld();
    // One world advances once, however often its end is reported. HandlePreLoadMap clears the mark
    // for the next map.
    if (World && ChapterAdvancedWorld.Get() == World)
    {
        return false;
    }
    if (World)
    {
        FName FoundChapter;
        int32 FoundIndex = 0;
        const FString Package = World->GetOutermost() ? World->GetOutermost()->GetName() : FString();
        // If the loaded level belongs to a chapter but is not the tracked position, for instance
        // because it was opened directly, the position is first moved to the real level. The step
        // below then starts from where the player is.
        if (UGameLibrarySystem::FindChapterByLevelName(Package, FoundChapter, FoundIndex) &&
            (FoundChapter != CurrentChapterProgressionSaveData.ChapterName ||
             FoundIndex != CurrentChapterProgressionSaveData.LevelIndex))
        {
            SetChapterProgressData(FoundChapter, FoundIndex);
        }
    }
    // Taken after the correction above, so the record describes the level being left and not an
    // outdated position.
    const ::ChapterProgressionSaveData Before = CurrentChapterProgressionSaveData;
    if (!SetNextLevelIndexInChapterProgressData())
    {
        return false;
    }
    // These four must be set after the step, because SetAdvancedPosition clears
    // bHasRecordedAdvance. They must also be set before the save, because GetProgressionForSaving
    // uses the recorded world to store the permanent progression.
    RecordedAdvanceWorld = World;
    RecordedAdvanceChapterName = Before.ChapterName;
    RecordedAdvanceLevelIndex = Before.LevelIndex;
    bHasRecordedAdvance = true;
    SaveChapterProgressData();
    // True means that the position has advanced; it says nothing about the write.
    return true;
}

bool UProductionGameInstance::OpenNextChapterFromChapterProgressData()
{
    if (CurrentChapterProgressionSaveData.ChapterName.IsNone() || bIsOpeningNextChapter ||
        IsChapterProgressBlocked(TEXT("OpenNextChapterFromChapterProgressData")))
    {
        return false;
    }
    const LevelInChapter Chapter =
        UGameLibrarySystem::GetChapter(CurrentChapterProgressionSaveData.ChapterName);
    const int32 Index = CurrentChapterProgressionSaveData.LevelIndex;
    // Checked before the flag below is set, because no map load would follow to clear it again.
    if (!Chapter.Levels.IsValidIndex(Index) || Chapter.Levels[Index].Level.IsNull())
    {
        return false;
    }
    // Holds back further advances, chapter saves and a second opening until HandlePreLoadMap
    // clears it.
    bIsOpeningNextChapter = true;
    const UDemoEndSubsystem* DemoEnd = GetSubsystem<UDemoEndSubsystem>();
    // The demo's end can take the place of the travel. That still counts as handled, so the result
    // is true although no level is opened.
    if (DemoEnd &&
        DemoEnd->ShouldInterceptChapterTravel(CurrentChapterProgressionSaveData.ChapterName, Index))
    {
        return true;
    }
    // Reads the slot again, so that the next level starts with the level record on disk.
    LoadCurrentLevelProgressionSaveData();
    UGameplayStatics::OpenLevelBySoftObjectPtr(this, Chapter.Levels[Index].Level, true, FString());
    return true;
}

bool UProductionGameInstance::IsInHubRoom() const
{
    const UWorld* World = GetWorld();
    const URoguelikeSettings* Settings = GetDefault<URoguelikeSettings>();
    // A soft pointer resolves only when its level is loaded, which holds for the hub while the
    // player is in it. An unset hub level gives false.
    return World && Settings && !Settings->HubLevel.IsNull() && Settings->HubLevel.Get() == World;
}

// ---- Level records ---------------------------------------------------------------------------------

void UProductionGameInstance::AddLevelsProgressionSaveData(const TSoftObjectPtr<UWorld>& TargetLevel,
                                                           const ::LevelsProgressionSaveData& NewValue)
{
    // Goes straight into the save object and leaves the LevelsProgressionSaveData working copy
    // alone.
    if (CurrentSaveGameData)
    {
        CurrentSaveGameData->AddLevelsProgressionSaveData(TargetLevel, NewValue);
    }
}

void UProductionGameInstance::SetCurrentCheckPointData(const ::CheckPointData& CheckPointData)
{
    CurrentLevelProgressionSaveData.CheckPointData = CheckPointData;
    // Lets the next successful level save announce the checkpoint through OnCheckpointSaved.
    bCheckpointUpdated = true;
}

void UProductionGameInstance::AddCurrentCheckPointCollisionData(FName UniqueID, bool NewValue)
{
    // Adds the trigger or replaces its value. SetCurrentCheckPointCollisionData, by contrast,
    // changes only a trigger that is already recorded and ignores an unknown one.
    CurrentLevelProgressionSaveData.CheckPointCollisionData.Add(UniqueID, NewValue);
}

void UProductionGameInstance::SetCurrentCheckPointCollisionData(FName UniqueID, bool NewValue)
{
    if (bool* Value = CurrentLevelProgressionSaveData.CheckPointCollisionData.Find(UniqueID))
    {
        *Value = NewValue;
    }
}

void UProductionGameInstance::SaveCheckPointAt(ACharacterPlayerBase* PlayerCharacter,
                                               const FTransform& SpawnTransform, FName UniqueID,
                                               bool bInstantSave)
{
    // Makes a transform the player's respawn point, on the character for this session and in the
    // level record for later ones. Without a world or a checkpoint component neither is touched.
    UWorld* World = PlayerCharacter ? PlayerCharacter->GetWorld() : nullptr;
    UCheckPointComponent* CheckPoint = PlayerCharacter ? PlayerCharacter->GetCheckPointComponent() : nullptr;
    if (!World || !CheckPoint)
    {
        return;
    }
    const FRotator Rotation = SpawnTransform.Rotator();
    CheckPoint->UpdateSpawnLocation(SpawnTransform.GetLocation());
    CheckPoint->UpdateSpawnRotation(Rotation);
    // The spawn point after a fall moves along with the ordinary one, so that a fall does not take
    // the player back behind this checkpoint.
    CheckPoint->UpdateFallingSpawnLocation(SpawnTransform.GetLocation());
    CheckPoint->UpdateFallingSpawnRotation(Rotation);
    if (PlayerCharacter->IsActorBeginningPlay())
    {
        if (UPlayerCurrencyComponent* Currency = PlayerCharacter->GetPlayerCurrencyComponent())
        {
            Currency->SaveToProgression(CurrentCharacterProgressionData);
        }
    }
    ::CheckPointData& Record = CurrentLevelProgressionSaveData.CheckPointData;
    // The level name is stored with the position, because the transform means nothing in another
    // level.
    Record.LevelName = FName(*World->GetMapName());
    Record.UniqueID = UniqueID;
    Record.CurrentPlayerTransform = SpawnTransform;
    Record.CurrentPlayerHP = PlayerCharacter->GetHitPoint();
    Record.CurrentPlayerQi = static_cast<float>(PlayerCharacter->GetQiValue());
    Record.CurrentPlayerIgniteGauge = PlayerCharacter->GetIgniteGaugeRawValue();
    bCheckpointUpdated = true;
    // Only a trigger that is already recorded is marked as used; an unknown id adds nothing to the
    // map.
    if (bool* Collision = CurrentLevelProgressionSaveData.CheckPointCollisionData.Find(UniqueID))
    {
        *Collision = true;
    }
    // Without an instant save, the checkpoint waits in memory for the next level save. The level
    // record is written before the character, and each has its own write.
    if (bInstantSave && CurrentSaveGameData)
    {
        CurrentSaveGameData->CurrentLevelProgressionSaveData = CurrentLevelProgressionSaveData;
        SaveCurrentLevelProgressionSaveData();
        SaveCharacterProgressionData();
    }
}

void UProductionGameInstance::AddCurrentLevelCheckPointTriggerBox(FName UniqueID,
                                                                  ACheckPointTriggerBox* CheckPointTriggerBox)
{
    // Boxes are held weakly, so this list does not keep a destroyed or unloaded trigger alive.
    // Registering an id again replaces the earlier box.
    CurrentLevelCheckPointTriggerBox.Add(UniqueID, CheckPointTriggerBox);
}

ACheckPointTriggerBox* UProductionGameInstance::GetCurrentLevelCheckPointTriggerBoxByID(FName UniqueID) const
{
    const TWeakObjectPtr<ACheckPointTriggerBox>* Box = CurrentLevelCheckPointTriggerBox.Find(UniqueID);
    // Null means either an id that was never registered or a box that no longer exists.
    return Box ? Box->Get() : nullptr;
}

TMap<FName, ACheckPointTriggerBox*> UProductionGameInstance::GetAllCurrentLevelCheckPointTriggerBox() const
{
    // Builds a new map of the boxes that still exist. Its plain pointers are meant for immediate
    // use, not for keeping.
    TMap<FName, ACheckPointTriggerBox*> Boxes;
    for (const auto& Entry : CurrentLevelCheckPointTriggerBox)
    {
        if (ACheckPointTriggerBox* Box = Entry.Value.Get())
        {
            Boxes.Add(Entry.Key, Box);
        }
    }
    return Boxes;
}

void UProductionGameInstance::AddCurrentCombatZoneData(FName UniqueID,
                                                       const ::CombatRoomSaveData& CombatRoomSaveData)
{
    // Adds the room or replaces its record. SetCurrentCombatZoneData updates known rooms only, so
    // a room has to be added here first.
    CurrentLevelProgressionSaveData.CombatZoneData.Add(UniqueID, CombatRoomSaveData);
}

void UProductionGameInstance::SetCurrentCombatZoneData(FName UniqueID,
                                                       const ::CombatRoomSaveData& CombatRoomSaveData)
{
    if (::CombatRoomSaveData* Record = CurrentLevelProgressionSaveData.CombatZoneData.Find(UniqueID))
    {
        *Record = CombatRoomSaveData;
    }
}

void UProductionGameInstance::ClearCombatZoneProgressData(FName CombatZoneUniqueID)
{
    if (CombatZoneUniqueID.IsNone())
    {
        return;
    }
    ::CombatRoomSaveData* Record = CurrentLevelProgressionSaveData.CombatZoneData.Find(CombatZoneUniqueID);
    if (!Record)
    {
        return;
    }
    // Resets the two progress flags but keeps the entry and its other data. The level save that
    // follows writes the whole working record, so other pending level changes go to disk with it.
    Record->bIsPass = false;
    Record->bSummonCacheMonster = false;
    SaveCurrentLevelProgressionSaveData();
}

void UProductionGameInstance::AddDoorID(FName DoorID, bool IsFontDoor)
{
    // The first call for a door decides which side it opened from; later calls do not change it.
    if (HasDoorID(DoorID))
    {
        return;
    }
    ::DoorSaveData& Door = CurrentLevelProgressionSaveData.DoorID.AddDefaulted_GetRef();
    Door.UniqueID = DoorID;
    Door.bIsOpenFontDoor = IsFontDoor;
}

bool UProductionGameInstance::HasDoorID(FName DoorID) const
{
    // None is never reported as found, whatever the list holds.
    return !DoorID.IsNone() && CurrentLevelProgressionSaveData.DoorID.ContainsByPredicate(
                                   [DoorID](const ::DoorSaveData& Door) { return Door.UniqueID == DoorID; });
}

::DoorSaveData UProductionGameInstance::GetDoorData(FName DoorID) const
{
    const ::DoorSaveData* Door = CurrentLevelProgressionSaveData.DoorID.FindByPredicate(
        [DoorID](const ::DoorSaveData& Record) { return Record.UniqueID == DoorID; });
    // An unknown door gives a default record that looks like real data, so callers that care
    // should ask HasDoorID first.
    return Door ? *Door : ::DoorSaveData();
}

void UProductionGameInstance::AddIndependentRoomID(FName IndependentRoomID)
{
    // None is ignored and AddUnique skips ids already present, so repeated calls leave one entry.
    if (!IndependentRoomID.IsNone())
    {
        CurrentLevelProgressionSaveData.IndependentRoomID.AddUnique(IndependentRoomID);
    }
}

bool UProductionGameInstance::HasIndependentRoomID(FName IndependentRoomID) const
{
    return !IndependentRoomID.IsNone() &&
           CurrentLevelProgressionSaveData.IndependentRoomID.Contains(IndependentRoomID);
}

void UProductionGameInstance::RemoveIndependentRoomID(FName IndependentRoomID)
{
    if (!IndependentRoomID.IsNone())
    {
        CurrentLevelProgressionSaveData.IndependentRoomID.Remove(IndependentRoomID);
    }
}

void UProductionGameInstance::AddObjectToCurrentLevelProgressionSaveData(FName UniqueID)
{
    if (!UniqueID.IsNone())
    {
        // Belongs to the current level's record, which is cleared when the chapter position is
        // saved. AddObjectUniqueID keeps its ids in the save object itself instead.
        CurrentLevelProgressionSaveData.ObjectID.AddUnique(UniqueID);
    }
}

bool UProductionGameInstance::HasObjectInCurrentLevelProgressionSaveData(FName UniqueID) const
{
    return !UniqueID.IsNone() && CurrentLevelProgressionSaveData.ObjectID.Contains(UniqueID);
}

void UProductionGameInstance::RemoveObjectFromCurrentLevelProgressionSaveData(FName UniqueID)
{
    if (!UniqueID.IsNone())
    {
        CurrentLevelProgressionSaveData.ObjectID.Remove(UniqueID);
    }
}

void UProductionGameInstance::AddObjectUniqueID(FName InUniqueID)
{
    // Changes only the save object in memory and does nothing without one;
    // AddObjectUniqueIDAndSave also writes it.
    if (CurrentSaveGameData)
    {
        CurrentSaveGameData->AddObjectUniqueID(InUniqueID);
    }
}

void UProductionGameInstance::RemoveObjectUniqueID(FName InUniqueID)
{
    if (CurrentSaveGameData)
    {
        CurrentSaveGameData->RemoveObjectUniqueID(InUniqueID);
    }
}

bool UProductionGameInstance::HasObjectUniqueID(FName InUniqueID) const
{
    return CurrentSaveGameData && CurrentSaveGameData->HasObjectUniqueID(InUniqueID);
}

void UProductionGameInstance::AddObjectUniqueIDAndSave(FName InUniqueID)
{
    AddObjectUniqueID(InUniqueID);
    // Writes the save object as it is, without first bringing in the working copies. With no slot
    // chosen, the id stays in memory.
    if (CurrentSaveGameData && !CurrentSlotName.IsNone())
    {
        StampAndWriteCurrentSave();
    }
}

void UProductionGameInstance::RemoveObjectUniqueIDAndSave(FName InUniqueID)
{
    RemoveObjectUniqueID(InUniqueID);
    if (CurrentSaveGameData && !CurrentSlotName.IsNone())
    {
        StampAndWriteCurrentSave();
    }
}

void UProductionGameInstance::AddCutsceneUniqueID(FName CutsceneUniqueID)
{
    if (CurrentSaveGameData)
    {
        CurrentSaveGameData->AddCutSceneUniqueID(CutsceneUniqueID);
    }
}

bool UProductionGameInstance::HasCutsceneUniqueID(FName CutsceneUniqueID) const
{
    // A cutscene counts as seen through either of two lists. The one in the character progression
    // lasts for the playthrough, while ClearCutsceneSaveData empties only the one in the save
    // object.
    return CurrentCharacterProgressionData.PlayedOncePerPlaythroughCutsceneIDs.Contains(CutsceneUniqueID) ||
           (CurrentSaveGameData && CurrentSaveGameData->HasCutSceneUniqueID(CutsceneUniqueID));
}

void UProductionGameInstance::ClearCutsceneSaveData()
{
    if (CurrentSaveGameData)
    {
        // Cutscenes marked as once per playthrough are kept elsewhere and are still reported as
        // seen after this.
        CurrentSaveGameData->ClearCutSceneSaveData();
    }
}

const MapAreaData*
UProductionGameInstance::FindAreaDiscoveryRow(const ::AreaDiscoveryData& AreaDiscoveryData) const
{
    if (AreaDiscoveryData.MapDataTable.IsNull())
    {
        return nullptr;
    }
    // Uses the table if it is already in memory. Otherwise the load below blocks the game until it
    // is done.
    const UDataTable* Table = AreaDiscoveryData.MapDataTable.Get();
    if (!Table)
    {
        Table = AreaDiscoveryData.MapDataTable.LoadSynchronous();
    }
    if (!Table)
    {
        return nullptr;
    }
    TArray<MapAreaData*> Rows;
    Table->GetAllRows<MapAreaData>(TEXT("FindAreaDiscoveryRow"), Rows);
    for (const MapAreaData* Row : Rows)
    {
        if (Row && Row->AreaKey == AreaDiscoveryData.AreaKey)
        {
            // The first row with the key wins. The pointer leads into the table's own data, so it
            // is good only while the table stays loaded.
            return Row;
        }
    }
    return nullptr;
}

void UProductionGameInstance::ShowAreaNotification(const ::AreaDiscoveryData& AreaDiscoveryData)
{
    const UWorld* World = GetWorld();
    AControllerPlayerBase* Controller =
        World ? Cast<AControllerPlayerBase>(World->GetFirstPlayerController()) : nullptr;
    if (!Controller)
    {
        return;
    }
    // The controller is called even when no row was found and then receives a null row.
    Controller->ShowAreaDiscovery(FindAreaDiscoveryRow(AreaDiscoveryData),
                                  AreaDiscoveryData.bShowIgnoreCheckKey);
}

void UProductionGameInstance::MarkCutscenePlayedOncePerPlaythrough(FName CutsceneUniqueID)
{
    CurrentCharacterProgressionData.PlayedOncePerPlaythroughCutsceneIDs.AddUnique(CutsceneUniqueID);
    if (CurrentSaveGameData)
    {
        // Keeps the save object in step, in the same form as a character save would write. Nothing
        // goes to disk here, so the mark lasts only once a later save succeeds.
        CurrentSaveGameData->CharacterProgressionData = GetProgressionForSaving();
    }
}

void UProductionGameInstance::ResetCurrentLevelProgressionSaveData()
{
    // Clears the working copy and the save object's record together; clearing one alone would let
    // the old data return with the next copy.
    CurrentLevelProgressionSaveData = ::CurrentLevelProgressionSaveData();
    // The checkpoint is gone, so a later save must not announce it.
    bCheckpointUpdated = false;
    if (CurrentSaveGameData)
    {
        CurrentSaveGameData->ResetCurrentLevelProgressionSaveData();
        CurrentSaveGameData->ClearCutSceneSaveData();
    }
}

// ---- Temporary character progression ------------------------------------------------------------

ACharacterPlayerBase* UProductionGameInstance::GetPlayer() const
{
    // Null when there is no world or character yet, or when the character is of another class.
    return Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(GetWorld(), 0));
}

void UProductionGameInstance::ChangeProgressionWithCurrency(
    TFunctionRef<void(::CharacterProgressionData&)> Change, bool bReloadCurrency)
{
    // The shared frame for changes to the progression. The currency component holds the live
    // amounts, so they are stored first and the change works on current numbers. Then the change
    // is made and saved, and the component may reload the result. In another order, old amounts
    // would be backed up or shown.
    const ACharacterPlayerBase* Player = GetPlayer();
    UPlayerCurrencyComponent* Currency = Player ? Player->GetPlayerCurrencyComponent() : nullptr;
    if (Currency)
    {
        Currency->SaveToProgression(CurrentCharacterProgressionData);
    }
    Change(CurrentCharacterProgressionData);
    SaveCharacterProgressionData();
    // Without the reload, the component keeps the amounts it had before the change.
    if (Currency && bReloadCurrency)
    {
        Currency->LoadFromProgression(CurrentCharacterProgressionData);
    }
}

void UProductionGameInstance::BroadcastSkillsChanged(bool bIgniteChanged) const
{
    USkillManagerSubsystem* SkillManager = USkillManagerSubsystem::Get(GetWorld());
    if (!SkillManager)
    {
        return;
    }
    SkillManager->OnInstantSkillChanged.Broadcast();
    if (bIgniteChanged)
    {
        // The empty tag and INDEX_NONE name no particular skill or slot, since the whole set may
        // have changed.
        SkillManager->OnIgniteSkillEquipChanged.Broadcast(FGameplayTag(), INDEX_NONE);
    }
}

void UProductionGameInstance::BroadcastPlayerCharacterInitialized() const
{
    UGameplayEventsSubsystem::BroadcastPlayerCharacterInitialized(GetPlayer());
}

void UProductionGameInstance::BeginTemporaryProgressionFromCurrent()
{
    // A temporary progression does not nest: a second start is ignored, so the backup made by the
    // first one stays in place.
    if (CurrentCharacterProgressionData.bUseTemporaryProgression)
    {
        return;
    }
    ChangeProgressionWithCurrency(
        [](::CharacterProgressionData& Progression) { Progression.BeginTemporaryFromCurrent(); }, true);
}

void UProductionGameInstance::SetTemporaryCharacterProgression(
    UDATemporaryCharacterProgression* TemporaryCharacterProgression)
{
    if (!TemporaryCharacterProgression || CurrentCharacterProgressionData.bUseTemporaryProgression)
    {
        return;
    }
    const TemporaryCharacterProgressionData& Data = TemporaryCharacterProgression->Data;
    // The lambda holds Data by reference. That works because the change is carried out before this
    // call returns.
    ChangeProgressionWithCurrency(
        [&Data](::CharacterProgressionData& Progression)
        { Progression.BeginTemporaryFrom(Data.SkillCharacterData, Data.CharacterID); },
        true);
    BroadcastSkillsChanged(true);
    // The character is switched before the initialised broadcast, so its listeners meet the new
    // configuration.
    if (ACharacterPlayerBase* Player = GetPlayer())
    {
        Player->SetCharacterConfigID(Data.CharacterID);
    }
    BroadcastPlayerCharacterInitialized();
}

void UProductionGameInstance::ClearTemporaryCharacterProgression()
{
    if (!CurrentCharacterProgressionData.bUseTemporaryProgression)
    {
        return;
    }
    // Brings the permanent progression back and reloads the currency from it. Skills and animation
    // follow, and the initialised broadcast comes last, when everything is in place.
    ChangeProgressionWithCurrency(
        [](::CharacterProgressionData& Progression) { Progression.RestoreFromTemporary(); }, true);
    BroadcastSkillsChanged(true);
    if (ACharacterPlayerBase* Player = GetPlayer())
    {
        Player->SetDAPlayerAnimationToDefault();
    }
    BroadcastPlayerCharacterInitialized();
}

void UProductionGameInstance::CommitTemporaryCharacterProgression()
{
    if (!CurrentCharacterProgressionData.bUseTemporaryProgression)
    {
        return;
    }
    // Makes the temporary progression permanent. The player keeps what is already equipped, so
    // neither the ignite skill nor the character setup is announced or changed.
    ChangeProgressionWithCurrency(
        [](::CharacterProgressionData& Progression) { Progression.CommitTemporary(); }, true);
    BroadcastSkillsChanged(false);
    BroadcastPlayerCharacterInitialized();
}

void UProductionGameInstance::DiscardTemporaryProgression()
{
    if (!CurrentCharacterProgressionData.bUseTemporaryProgression)
    {
        return;
    }
    // Restores the same data as ClearTemporaryCharacterProgression, but quietly: the currency
    // component is not reloaded, no listener is told, and the character in the world stays as it
    // looks.
    ChangeProgressionWithCurrency(
        [](::CharacterProgressionData& Progression) { Progression.RestoreFromTemporary(); }, false);
}

void UProductionGameInstance::CheckStrayTemporaryProgression()
{
    // After a load, finds a temporary progression whose run no longer exists. Only one whose
    // backup includes the stats is treated as such a leftover; others are kept.
    if (!CurrentCharacterProgressionData.bUseTemporaryProgression ||
        !CurrentCharacterProgressionData.bBackupIncludesStats)
    {
        return;
    }
    const URoguelikeSubsystem* Roguelike = GetSubsystem<URoguelikeSubsystem>();
    // A run that is active or starting still owns its temporary progression, which must then stay.
    if (Roguelike && Roguelike->IsRunActiveOrStarting())
    {
        return;
    }
    // This also saves, so a load that finds a leftover writes the corrected progression back to
    // the slot.
    ClearTemporaryCharacterProgression();
}

void UProductionGameInstance::SetLevelLoadState(const TSoftObjectPtr<UWorld>& Level,
                                                ELevelLoadState LoadState)
{
    TArray<LevelToLoadSaveData>& Records = CurrentLevelProgressionSaveData.LevelToLoads;
    // Levels are compared by path text without regard to case, so one level written in two ways
    // does not get two records, and the level need not be loaded.
    const FString Path = Level.ToString();
    const int32 Index =
        Records.IndexOfByPredicate([&Path](const LevelToLoadSaveData& Record)
                                   { return Record.Level.ToString().Equals(Path, ESearchCase::IgnoreCase); });
    // Unload is expressed by having no record. An existing one is removed, and an unknown level
    // needs nothing.
    if (LoadState == ELevelLoadState::Unload)
    {
        if (Index != INDEX_NONE)
        {
            Records.RemoveAt(Index);
        }
        return;
    }
    if (Index != INDEX_NONE)
    {
        Records[Index].LoadState = LoadState;
        return;
    }
    LevelToLoadSaveData Record;
    Record.Level = Level;
    Record.LoadState = LoadState;
    Records.Add(Record);
}

// ---- Player preferences ---------------------------------------------------------------------------

namespace
{
// A field of one settings group, read with a default without a settings object.
template <class GroupType, class FieldType>
FieldType ReadSetting(const UGameSettings* Settings, GroupType UGameSettings::*Group,
                      FieldType GroupType::*Field)
{
    // The two member pointers choose the group and then the field, so the getters below share this
    // one null check. Without settings the result is the type's zero value: 0 for numbers, false
    // for switches.
    return Settings ? (Settings->*Group).*Field : FieldType{};
}

template <class GroupType, class FieldType>
void WriteSetting(UGameSettings* Settings, GroupType UGameSettings::*Group, FieldType GroupType::*Field,
                  FieldType Value)
{
    // FieldType is deduced from both the field and the value, so the two types must match exactly;
    // the sensitivity setters cast to int32 for that reason. The value changes in memory only, and
    // without settings it is dropped.
    if (Settings)
    {
        (Settings->*Group).*Field = Value;
    }
}
} // namespace

int32 UProductionGameInstance::GetVerticalSensitivityController() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::VerticalSensitivityController);
}

// Sensitivities are stored as whole numbers, and the cast cuts towards zero, so 3.7 becomes 3. The
// other sensitivity setters below work the same way.
void UProductionGameInstance::SetVerticalSensitivityController(float NewSensitivity)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings,
                 &GameSettingsCamera::VerticalSensitivityController, static_cast<int32>(NewSensitivity));
}

int32 UProductionGameInstance::GetHorizontalSensitivityController() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::HorizontalSensitivityController);
}

void UProductionGameInstance::SetHorizontalSensitivityController(float NewSensitivity)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings,
                 &GameSettingsCamera::HorizontalSensitivityController, static_cast<int32>(NewSensitivity));
}

// Mouse and controller have separate fields, so tuning one device leaves the other as it was.
int32 UProductionGameInstance::GetVerticalSensitivityMouse() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::VerticalSensitivityMouse);
}

void UProductionGameInstance::SetVerticalSensitivityMouse(float NewSensitivity)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings, &GameSettingsCamera::VerticalSensitivityMouse,
                 static_cast<int32>(NewSensitivity));
}

int32 UProductionGameInstance::GetHorizontalSensitivityMouse() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::HorizontalSensitivityMouse);
}

void UProductionGameInstance::SetHorizontalSensitivityMouse(float NewSensitivity)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings,
                 &GameSettingsCamera::HorizontalSensitivityMouse, static_cast<int32>(NewSensitivity));
}

// Aiming has its own values for each device and axis, so changing the ordinary sensitivity does
// not alter it.
int32 UProductionGameInstance::GetAimVerticalSensitivityController() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::AimVerticalSensitivityController);
}

void UProductionGameInstance::SetAimVerticalSensitivityController(float NewSensitivity)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings,
                 &GameSettingsCamera::AimVerticalSensitivityController, static_cast<int32>(NewSensitivity));
}

int32 UProductionGameInstance::GetAimHorizontalSensitivityController() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::AimHorizontalSensitivityController);
}

void UProductionGameInstance::SetAimHorizontalSensitivityController(float NewSensitivity)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings,
                 &GameSettingsCamera::AimHorizontalSensitivityController, static_cast<int32>(NewSensitivity));
}

int32 UProductionGameInstance::GetAimVerticalSensitivityMouse() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::AimVerticalSensitivityMouse);
}

void UProductionGameInstance::SetAimVerticalSensitivityMouse(float NewSensitivity)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings,
                 &GameSettingsCamera::AimVerticalSensitivityMouse, static_cast<int32>(NewSensitivity));
}

int32 UProductionGameInstance::GetAimHorizontalSensitivityMouse() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::AimHorizontalSensitivityMouse);
}

void UProductionGameInstance::SetAimHorizontalSensitivityMouse(float NewSensitivity)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings,
                 &GameSettingsCamera::AimHorizontalSensitivityMouse, static_cast<int32>(NewSensitivity));
}

// Inversion is kept for each axis and device separately and reads as false without settings.
bool UProductionGameInstance::GetInvertVerticalController() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::bInvertVerticalController);
}

void UProductionGameInstance::SetInvertVerticalController(bool bIsEnable)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings, &GameSettingsCamera::bInvertVerticalController,
                 bIsEnable);
}

bool UProductionGameInstance::GetInvertHorizontalController() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::bInvertHorizontalController);
}

void UProductionGameInstance::SetInvertHorizontalController(bool bIsEnable)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings,
                 &GameSettingsCamera::bInvertHorizontalController, bIsEnable);
}

bool UProductionGameInstance::GetInvertVerticalMouse() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::bInvertVerticalMouse);
}

void UProductionGameInstance::SetInvertVerticalMouse(bool bIsEnable)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings, &GameSettingsCamera::bInvertVerticalMouse,
                 bIsEnable);
}

bool UProductionGameInstance::GetInvertHorizontalMouse() const
{
    return ReadSetting(GameSettings, &UGameSettings::CameraSettings,
                       &GameSettingsCamera::bInvertHorizontalMouse);
}

void UProductionGameInstance::SetInvertHorizontalMouse(bool bIsEnable)
{
    WriteSetting(GameSettings, &UGameSettings::CameraSettings, &GameSettingsCamera::bInvertHorizontalMouse,
                 bIsEnable);
}

// Reads as false without settings, so tutorials then count as switched off.
bool UProductionGameInstance::IsDisplayTutorial() const
{
    return ReadSetting(GameSettings, &UGameSettings::GameplaySettings,
                       &GameSettingsGameplay::bIsDisplayTutorial);
}

void UProductionGameInstance::SetIsDisplayTutorial(bool IsDisplay)
{
    WriteSetting(GameSettings, &UGameSettings::GameplaySettings, &GameSettingsGameplay::bIsDisplayTutorial,
                 IsDisplay);
}

bool UProductionGameInstance::IsAutoRotateCamera() const
{
    return ReadSetting(GameSettings, &UGameSettings::GameplaySettings,
                       &GameSettingsGameplay::bIsAutoRotateCamera);
}

void UProductionGameInstance::SetIsAutoRotateCamera(bool bIsEnable)
{
    WriteSetting(GameSettings, &UGameSettings::GameplaySettings, &GameSettingsGameplay::bIsAutoRotateCamera,
                 bIsEnable);
}

bool UProductionGameInstance::IsAutoLockNextTarget() const
{
    return ReadSetting(GameSettings, &UGameSettings::GameplaySettings,
                       &GameSettingsGameplay::bIsAutoLockNextTarget);
}

void UProductionGameInstance::SetIsAutoLockNextTarget(bool bInIsAutoLockNextTarget)
{
    WriteSetting(GameSettings, &UGameSettings::GameplaySettings, &GameSettingsGameplay::bIsAutoLockNextTarget,
                 bInIsAutoLockNextTarget);
}

bool UProductionGameInstance::IsEnableAimAssist() const
{
    return ReadSetting(GameSettings, &UGameSettings::GameplaySettings,
                       &GameSettingsGameplay::bIsEnableAimAssist);
}

void UProductionGameInstance::SetIsEnableAimAssist(bool bInIsEnableAimAssist)
{
    WriteSetting(GameSettings, &UGameSettings::GameplaySettings, &GameSettingsGameplay::bIsEnableAimAssist,
                 bInIsEnableAimAssist);
}

// Stored as controller vibration in the controls group, unlike the gameplay switches above.
bool UProductionGameInstance::IsForceFeedbackEnabled() const
{
    return ReadSetting(GameSettings, &UGameSettings::ControlsSettings,
                       &GameSettingsControls::bIsControllerVibrationEnabled);
}

void UProductionGameInstance::SetIsForceFeedbackEnabled(bool bIsEnable)
{
    WriteSetting(GameSettings, &UGameSettings::ControlsSettings,
                 &GameSettingsControls::bIsControllerVibrationEnabled, bIsEnable);
}

// This is the flag in the game settings. It is separate from bIsHidePlayerHUD, which is kept in
// the option record.
bool UProductionGameInstance::IsShownHUDWidget() const
{
    return ReadSetting(GameSettings, &UGameSettings::GameplaySettings, &GameSettingsGameplay::bShowPlayerHUD);
}

void UProductionGameInstance::SetShownHUDWidget(bool bVisible)
{
    WriteSetting(GameSettings, &UGameSettings::GameplaySettings, &GameSettingsGameplay::bShowPlayerHUD,
                 bVisible);
    // Sent even when there is no settings object to store the value, so visible widgets still
    // follow the request.
    OnDisplayHitPointBar.Broadcast(bVisible);
}

void UProductionGameInstance::SetShownGuardPointWidget(bool bVisible)
{
    WriteSetting(GameSettings, &UGameSettings::GameplaySettings, &GameSettingsGameplay::bDisplayGuardBar,
                 bVisible);
    // Listeners are told on each call, including one that repeats the present value.
    OnDisplayGuardPointBar.Broadcast(bVisible);
}

float UProductionGameInstance::GetForceFeedbackIntensity() const
{
    // Gives an intensity of 0 when there are no settings.
    return ReadSetting(GameSettings, &UGameSettings::ControlsSettings,
                       &GameSettingsControls::VibrationIntensity);
}

GameSettingsControls UProductionGameInstance::GetControlsSettings() const
{
    // Returns a copy, which the caller can keep or change without affecting the settings.
    return GameSettings ? GameSettings->ControlsSettings : GameSettingsControls();
}

const GameSettingsControls& UProductionGameInstance::GetControlsSettingsRef() const
{
    // The fallback is static because a reference to a local object would dangle on return. A
    // reference to the real settings shows later changes and lasts only as long as the settings
    // object.
    static const GameSettingsControls NoControls;
    return GameSettings ? GameSettings->ControlsSettings : NoControls;
}

UInputMappingContext* UProductionGameInstance::GetSpecialInputMappingPresets() const
{
    // Blocks while the asset loads if it is not yet in memory; an unset reference gives null
    // without a load attempt.
    return SpecialInputMappingPresets.IsNull() ? nullptr : SpecialInputMappingPresets.LoadSynchronous();
}

KeySetting UProductionGameInstance::FindKeySetting(FName MappingName) const
{
    if (GameSettings)
    {
        // Searches the keyboard and mouse mappings only, and the first match wins. An unknown name
        // gives a default KeySetting, so callers should check the name in the result.
        for (const KeySetting& Setting : GameSettings->ControlsSettings.InputKeyboardAndMouse)
        {
            if (Setting.Name == MappingName)
            {
                return Setting;
            }
        }
    }
    return KeySetting();
}

void UProductionGameInstance::ApplyPostProcessSetting()
{
    UWorld* World = GetWorld();
    if (!GameSettings || !World)
    {
        return;
    }
    // Collects the console's replies so that the commands have somewhere to print; the text is not
    // used.
    FStringOutputDevice Response;
    IConsoleManager& Console = IConsoleManager::Get();
    const ::PostProcessSetting& Setting = GameSettings->PostProcessSetting;
    if (!Setting.bEnableMotionBlur)
    {
        // Switched off means the lowest working quality with a barely visible amount, not a
        // quality of 0.
        Console.ProcessUserConsoleInput(TEXT("r.MotionBlurQuality 1"), Response, World);
        Console.ProcessUserConsoleInput(TEXT("r.MotionBlur.Amount 0.01"), Response, World);
        return;
    }
    const UGameUserSettings* UserSettings = UGameUserSettings::GetGameUserSettings();
    if (!UserSettings)
    {
        return;
    }
    // Quality level 0 would switch motion blur off altogether.
    const int32 Quality = FMath::Max(UserSettings->GetPostProcessingQuality(), 1);
    // With a scale of 0.5 and a BlurScaleValue of 0.4 the amount is 0.2. A scale of 0 is raised to
    // 0.01, the same amount as when blur is switched off.
    const float Amount = FMath::Max(Setting.MotionBlurScale * BlurScaleValue, 0.01f);
    Console.ProcessUserConsoleInput(*FString::Printf(TEXT("r.MotionBlurQuality %d"), Quality), Response,
                                    World);
    Console.ProcessUserConsoleInput(*FString::Printf(TEXT("r.MotionBlur.Amount %f"), Amount), Response,
                                    World);
}

void UProductionGameInstance::ApplyAdditionalGraphicSettings()
{
    if (GameSettings)
    {
        GameSettings->ApplyAdditionalGraphicSettings();
    }
}

bool UProductionGameInstance::SwitchJoyControllerInputActionPreset(int32 PresetIndex)
{
    const UConfigGame* Config = UConfigGame::Get();
    // Nothing is changed for an index outside the list or a preset without entries.
    if (!Config || !Config->InputJoyControllerPresets.IsValidIndex(PresetIndex) ||
        Config->InputJoyControllerPresets[PresetIndex].InputActionData.IsEmpty())
    {
        return false;
    }
    ULocalPlayer* Player = GetFirstGamePlayer();
    UEnhancedInputLocalPlayerSubsystem* Input =
        ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(Player);
    // Each step allows for the one before it being absent, so without a local player the loop
    // still runs but maps nothing.
    UEnhancedInputUserSettings* KeySettings = Input ? Input->GetUserSettings() : nullptr;
    bool bMappedAny = false;
    for (const TPair<UInputAction*, FKey>& Entry :
         Config->InputJoyControllerPresets[PresetIndex].InputActionData)
    {
        if (!Entry.Key || !Entry.Value.IsValid())
        {
            continue;
        }
        // Set before the checks below, so true means that the preset holds at least one usable
        // entry, not that a key was actually mapped.
        bMappedAny = true;
        // Player mappings are found by name, so an action without a mappable name cannot be
        // remapped and is skipped.
        if (!KeySettings || Entry.Key->PlayerMappableName.IsNone())
        {
            continue;
        }
        FMapPlayerKeyArgs Args;
        Args.MappingName = Entry.Key->PlayerMappableName;
        Args.NewKey = Entry.Value;
        // Only the second slot is written, so a key in the first slot of the same mapping stays.
        Args.Slot = EPlayerMappableKeySlot::Second;
        FGameplayTagContainer FailureReason;
        KeySettings->MapPlayerKey(Args, FailureReason);
    }
    if (Input)
    {
        FModifyContextOptions Options;
        // A button held during the switch would otherwise fire its newly assigned action at once;
        // it now has to be released first.
        Options.bIgnoreAllPressedKeysUntilRelease = true;
        Input->RequestRebuildControlMappings(Options);
    }
    UUINavLocalPlayerSubsystem* Navigation = ULocalPlayer::GetSubsystem<UUINavLocalPlayerSubsystem>(Player);
    const UInputContextDataAsset* Contexts = Config->DefaultInputContextOptionData.InputContextDataAsset;
    if (Navigation && Contexts)
    {
        // The navigation subsystem keeps its own state for input contexts, so both the keyboard
        // and the controller context are handed to it after the mappings have changed.
        Navigation->SaveInputContextState(Contexts->GetKeyBoardMappingContext());
        Navigation->SaveInputContextState(Contexts->GetJoyControllerMappingContext());
    }
    return bMappedAny;
}
