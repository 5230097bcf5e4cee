/*
 * Runs start-up, shutdown, the option record, pausing and the delayed loadout save. Init settles
 * save files, publishes the instance, applies game settings, subscribes to engine notifications
 * and then loads the option record, or builds one if none can be read. The HUD flag, preset number
 * and current slot name are held as members: loading copies them out of the record and
 * SaveOptionSetting copies them back, so the members win on a save. Loadout changes wait behind
 * one ticker, which is flushed before a map load and at shutdown.
 */
#include "Feature/GameInstance/ProductionGameInstance.h"

#include "Audio/SoundClass.h"
#include "Components/ActorComponent.h"
#include "Data/DataTable.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "EnhancedInputUserSettings.h"
#include "Feature/Checkpoint/CheckPointComponent.h"
#include "Feature/Codex/CodexManagerSubsystem.h"
#include "Feature/Demo/DemoEndSubsystem.h"
#include "Feature/Events/GameplayEventsSubsystem.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/DATemporaryCharacterProgression.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/InputContextDataAsset.h"
#include "Feature/GameCore/MapAreaData.h"
#include "Feature/GameCore/ModuleConstants.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/GameInstance/ProductionGameInstanceLog.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Roguelike/RoguelikeSettings.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/SaveMigration/SaveMigrationPipeline.h"
#include "Feature/Settings/GameSettings.h"
#include "Feature/Settings/InstanceLocalize.h"
#include "Feature/Settings/SaveOptionSetting.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/WorldObject/CheckPointTriggerBox.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "GameUserSettings/GameUserSettings.h"
#include "HAL/IConsoleManager.h"
#include "InputAction.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/OutputDevice.h"
#include "SaveGame/SaveGameSlots.h"
#include "UINavLocalPlayerSubsystem.h"
#include "UObject/Reflection.h"
#include "UpscalerGameUserSettings.h"

DEFINE_LOG_CATEGORY(LogProductionGameInstance);

// Weak, so this static never keeps a game instance alive; once the object is destroyed,
// GetInstance yields null instead of a dangling pointer.
TWeakObjectPtr<UProductionGameInstance> UProductionGameInstance::Instance;

namespace
{
// These numbers are written into the option record as the graphics preset number, so renumbering
// them would change the meaning of records already on disk.
constexpr uint8 LowPresetNumber = 0;
constexpr uint8 MediumPresetNumber = 1;
constexpr uint8 HighPresetNumber = 2;

struct FPlatformNameEntry
{
    const TCHAR* Name;
    EPlatformType Type;
};

// Names are matched against the engine's platform name without regard to case. A platform with no
// row here is treated as PC by GetPlatformTypeFromName, so a new console needs its own row.
constexpr FPlatformNameEntry PlatformNames[] = {
    {TEXT("Windows"), EPlatformType::PC},
    {TEXT("XboxOne"), EPlatformType::XBox},
    {TEXT("PS4"), EPlatformType::PS4},
    {TEXT("PS5"), EPlatformType::PS5},
};

// Writes the volume straight into the sound class's properties. A class that was left unassigned
// is skipped, so the other classes still get their volumes.
void SetSoundClassVolume(USoundClass* SoundClass, float Volume)
{
    if (SoundClass)
    {
        SoundClass->Properties.Volume = Volume;
    }
}

// Returns a reference into the configuration object, not a copy, so it is good only as long as
// that object lives. A number outside the three presets falls back to the low one: 7 gives the
// same result as 0.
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

// Passes the enumerator's own number on as the engine's quality level, so the order and values of
// EGraphicQuality matter: inserting an enumerator in the middle would shift the levels that the
// presets apply.
int32 ToLevel(EGraphicQuality Quality)
{
    return static_cast<int32>(Quality);
}

// The preset's ten quality levels into the engine's scalability groups, in field order.
void HandPresetToUserSettings(const GraphicSettingPreset& Preset, UGameUserSettings& UserSettings)
{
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

} // namespace

// Publishes the class to the editor and Blueprints. A member or method missing from this list is
// not exposed by it, and the strings in braces are the parameter names of the function on that
// line.
IMPLEMENT_CLASS(UProductionGameInstance, "/Script/Production")
{
    // Assignable lets Blueprints bind their own handlers to the delegate properties.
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
    // InstanceLocalize is a subobject made in the constructor, so it carries the instanced and
    // export flags: its values are edited and stored along with this object.
    REFLECT_PROPERTY(Class, InstanceLocalize, Visible | CPF_InstancedReference | CPF_ExportObject);
    // Transient, because the settings and save objects are obtained while the game runs; their
    // values must not be serialized as part of the game instance itself.
    REFLECT_PROPERTY(Class, GameSettings, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, CurrentSaveGameData, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, CurrentSaveOptionSetting, CPF_BlueprintVisible | CPF_Transient);
    // Without the Edit flag the field does not appear in details panels; it is runtime state that
    // Blueprints may read and write.
    REFLECT_PROPERTY(Class, bIsHidePlayerHUD, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CurrentGraphicPresetNumber, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsShowedPressAnyKeyWidget, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsFirstTimeOpenMainMenu, CPF_BlueprintVisible);

    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    // A pure function has no execution pin in a Blueprint graph and may be evaluated again for
    // each node that uses its result, so this flag suits getters without side effects. Anything
    // that changes state belongs under Callable.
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
    // Flagged as an event so that a Blueprint subclass can override it. The name must stay the
    // same as the string passed to DispatchScriptEvent in the method of that name.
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

    // The progression data is transient too: what lasts between sessions goes through the save
    // slots, not through this object.
    REFLECT_PROPERTY(Class, CurrentCharacterProgressionData, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, CurrentLevelProgressionSaveData, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, LevelsProgressionSaveData, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, CurrentChapterProgressionSaveData, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, FindFirstEmptySaveSlot, {}, Callable);
    REFLECT_FUNCTION(Class, CreateNewGameInSlot, {"SlotName"}, Callable);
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
    REFLECT_FUNCTION(Class, IsSkillDiscovered, {"SkillTag"}, Pure);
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
    // A default subobject can only be created while the constructor runs, which is why this is not
    // left to Init.
    InstanceLocalize = CreateDefaultSubobject<UInstanceLocalize>(TEXT("InstanceLocalize"));
}

// Delegates to the default constructor so that InstanceLocalize is created whichever constructor
// is used.
UProductionGameInstance::UProductionGameInstance(const FObjectInitializer& ObjectInitializer)
    : UProductionGameInstance()
{
    (void)ObjectInitializer;
}

// Gives null until Init has set the pointer and again after Shutdown has cleared it, so callers
// that may run at either end have to check the result.
UProductionGameInstance* UProductionGameInstance::GetInstance()
{
    return Instance.Get();
}

// ---- Start-up and shutdown ---------------------------------------------------------------------

void UProductionGameInstance::Init()
{
    // Before anything reads or writes a slot, the start settles what a crash or a kill cut short:
    // interrupted migration commits first (their temporary files may finish them), then the
    // temporary files that no write is left to finish.
    FSaveMigrationPipeline::RecoverInterruptedCommits();
    // Must stay after the recovery above: an interrupted commit may still need its temporary file,
    // and this call would remove it first.
    FSaveGameSlots::RemoveStaleTempFiles();
    Super::Init();
    // Published before the settings and option steps below, so code they call can already reach
    // the instance through GetInstance.
    Instance = this;
    SetRunning(this, this);
    if (InstanceLocalize)
    {
        // The text tables the configuration names (the boss names).
        InstanceLocalize->LoadConfig();
    }

    // Has to come before ApplySoundClassVolumes, which takes its volumes from this object and does
    // nothing while it is null.
    GameSettings = UGameSettings::GetInstance();
    if (GameSettings)
    {
        GameSettings->ApplyGameSettings(this);
    }
    ReportMissingProjectVersion();
    PlatformType = GetPlatformTypeFromName(UGameplayStatics::GetPlatformName());
    ApplySoundClassVolumes();
    SubscribeToEngineNotifications();

    // The state tells a slot that was never written from one that could not be read. Both cases
    // rebuild the record in the same way; the difference decides which message is logged.
    ESaveSlotState OptionSlotState = ESaveSlotState::Missing;
    if (!LoadOptionSettingFromSlot(OptionSlotState))
    {
        // A failed load has left the record null, so a new one is made before anything else asks
        // for the options.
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

// Only reports the problem; start-up carries on without a version.
void UProductionGameInstance::ReportMissingProjectVersion()
{
    // Without a project version no save can be versioned: every save would read as invalid.
    if (FGameCoreLibrary::GetProjectVersion().IsEmpty())
    {
        UE_LOG(LogProductionGameInstance, Error,
               TEXT("[Init] \"%s\" is missing from section \"%s\" of the game configuration: saves cannot be "
                    "versioned or migrated"),
               FGameCoreLibrary::ProjectVersionKey, FGameCoreLibrary::ProjectSettingsSection);
    }
}

// Unsubscribes first, while the instance is still published and its save data is still at hand,
// because that step also writes a pending loadout.
void UProductionGameInstance::Shutdown()
{
    UnsubscribeFromEngineNotifications();
    // Clears the shared pointer only if it still refers to this object. If a second instance has
    // run Init since, for example in a multi-client editor session, the shutdown of the first
    // leaves the second one published.
    if (Instance.Get() == this)
    {
        Instance.Reset();
        SetRunning(nullptr, nullptr);
    }
    Super::Shutdown();
}

// Each subscription is guarded by its own handle, so a repeated call does not register a handler
// twice, and one that failed earlier can be tried again. Every handle taken here is given back in
// UnsubscribeFromEngineNotifications.
void UProductionGameInstance::SubscribeToEngineNotifications()
{
    if (!InputDeviceConnectionHandle.IsValid())
    {
        InputDeviceConnectionHandle =
            IPlatformInputDeviceMapper::Get().GetOnInputDeviceConnectionChange().AddUObject(
                this, &UProductionGameInstance::HandleInputDeviceConnectionChange);
    }
    if (!NiagaraQualityChangedHandle.IsValid())
    {
        if (IConsoleVariable* Variable =
                IConsoleManager::Get().FindConsoleVariable(NiagaraQualityLevelVariableName))
        {
            // The starting value is remembered before the handler is bound, so that the first
            // notification is compared with the real level and an unchanged value does not restart
            // the effects.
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

// The counterpart of SubscribeToEngineNotifications. Handles are reset after removal, so a second
// call finds nothing left to remove.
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
        // The variable is looked up by name again instead of being kept as a pointer. If it no
        // longer exists there is nothing to unbind, and the handle is reset all the same.
        if (IConsoleVariable* Variable =
                IConsoleManager::Get().FindConsoleVariable(NiagaraQualityLevelVariableName))
        {
            Variable->OnChangedDelegate().Remove(NiagaraQualityChangedHandle);
        }
        NiagaraQualityChangedHandle.Reset();
    }
    // The last chance to write a loadout change whose delay has not run out. It also removes the
    // ticker, so none is left waiting on this object.
    FlushSelectedLoadoutSave();
    if (PreLoadMapHandle.IsValid())
    {
        FWorldDelegates::PreLoadMap.Remove(PreLoadMapHandle);
        PreLoadMapHandle.Reset();
    }
}

// Compares the name with each row in turn, ignoring case, and takes the first match. For example
// \"ps5\" gives PS5, while \"Linux\" matches no row and gives PC.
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

// Copies the four saved volumes into the sound classes. It does not watch the settings, so it has
// to be called again for a later change to be heard through this path.
void UProductionGameInstance::ApplySoundClassVolumes()
{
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
    CurrentSaveOptionSetting = SaveData;
    if (CurrentSaveOptionSetting)
    {
        CurrentSaveOptionSetting->UpgradeGraphicPresetList();
    }
}

// The same load as in Init, but the slot state is dropped and no default record is made on
// failure: the caller just gets false.
bool UProductionGameInstance::LoadOptionSetting()
{
    ESaveSlotState State = ESaveSlotState::Missing;
    return LoadOptionSettingFromSlot(State);
}

// Replaces the current record even when the load fails: after a return of false the pointer is
// null and the previous record is no longer held here. OutState receives the slot's state from the
// loader.
bool UProductionGameInstance::LoadOptionSettingFromSlot(ESaveSlotState& OutState)
{
    // The cast also gives null for an object of another class, so that case ends in the same
    // failure path as a missing slot.
    CurrentSaveOptionSetting = Cast<USaveOptionSetting>(
        FSaveGameSlots::LoadGameFromSlot(USaveOptionSetting::SlotName, USaveOptionSetting::UserIndex,
                                         USaveOptionSetting::StaticClass(), &OutState));
    if (!CurrentSaveOptionSetting)
    {
        return false;
    }
    // Checks the values before they are applied, since the next call copies them into members that
    // the rest of the class reads.
    CurrentSaveOptionSetting->CheckLoadedValues();
    ApplyLoadedOptionSetting();
    return true;
}

// Needs a non-null record; the caller has checked it. Copies the record into the members that
// SaveOptionSetting later writes back.
void UProductionGameInstance::ApplyLoadedOptionSetting()
{
    CurrentSaveOptionSetting->UpgradeGraphicPresetList();
    bIsHidePlayerHUD = CurrentSaveOptionSetting->bIsHidePlayerHUD;
    CurrentGraphicPresetNumber = CurrentSaveOptionSetting->GraphicPresetNumber;
    // A record that names no slot leaves the current slot name as it is, so reloading options does
    // not forget a slot already in use.
    if (!CurrentSaveOptionSetting->CurrentSaveSlotName.IsNone())
    {
        CurrentSlotName = CurrentSaveOptionSetting->CurrentSaveSlotName;
    }
}

// Builds a default record and, if it asks for detection, lets the benchmark choose the preset and
// writes the record to its slot. If the object cannot be created, the record stays null and the
// methods that use it return early.
void UProductionGameInstance::CreateOptionSettingForFirstRun()
{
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
    if (CurrentSaveOptionSetting->IsAutoDetectOptimalGraphic())
    {
        ChooseGraphicPresetFromBenchmark();
        // Cleared before the save below, so the stored record no longer asks for detection.
        CurrentSaveOptionSetting->SetIsAutoDetectOptimalGraphic(false);
        // Must come before SaveOptionSetting, which copies this member into the record. Without
        // this line the member's old number would overwrite the preset that the benchmark has just
        // chosen.
        CurrentGraphicPresetNumber = CurrentSaveOptionSetting->GraphicPresetNumber;
        SaveOptionSetting();
    }
    // The game settings have their own slot, so they are saved here whether or not the benchmark
    // ran.
    if (GameSettings)
    {
        GameSettings->SaveOptionSettings();
    }
}

// Maps the engine's overall level to one of three presets. Levels of 0 and below give low (0),
// level 1 gives medium (1), and 2, 3 or 4 all give high (2). The engine reports -1 when its groups
// differ from one another, and that also lands on low.
uint8 UProductionGameInstance::GetGraphicPresetNumberForScalabilityLevel(int32 ScalabilityLevel)
{
    if (ScalabilityLevel < 1)
    {
        return LowPresetNumber;
    }
    return ScalabilityLevel == 1 ? MediumPresetNumber : HighPresetNumber;
}

// Runs the benchmark, turns its overall level into a preset, and then applies that preset to every
// group. The measured levels therefore only pick the preset; they are not kept as the final
// settings. CurrentSaveOptionSetting must not be null.
void UProductionGameInstance::ChooseGraphicPresetFromBenchmark()
{
    const UConfigGame* Config = UConfigGame::Get();
    UGameUserSettings* UserSettings = UGameUserSettings::GetGameUserSettings();
    // Without the configuration or the user settings nothing is measured, and the record keeps the
    // preset number it was created with.
    if (!Config || !UserSettings)
    {
        return;
    }
    UserSettings->RunHardwareBenchmark(Config->BenchmarkWorkScale, Config->BenchmarkCPUMultiplier,
                                       Config->BenchmarkGPUMultiplier);
    UserSettings->ApplyHardwareBenchmarkResults();
    // Read before the preset is handed over, because HandPresetToUserSettings replaces the group
    // levels from which this overall level is computed.
    const uint8 PresetNumber =
        GetGraphicPresetNumberForScalabilityLevel(UserSettings->GetOverallScalabilityLevel());
    const GraphicSettingPreset& Preset = GetPresetOfNumber(*Config, PresetNumber);
    CurrentSaveOptionSetting->SetGraphicPresetNumber(PresetNumber);
    // The choice is stored as the default as well as the current preset, so the record still holds
    // the benchmark's result after the player picks another one.
    CurrentSaveOptionSetting->SetDefaultGraphicPresetNumber(PresetNumber);
    CurrentSaveOptionSetting->SetDefaultGraphicSettingPreset(Preset);
    HandPresetToUserSettings(Preset, *UserSettings);
    // The setters above only change values in the settings object; this call puts them into
    // effect. The false argument leaves command-line overrides out of account.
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

// Gathers the members into the record and writes it. Values set directly on the record for the HUD
// flag or the preset number are overwritten here, so change them through the members.
void UProductionGameInstance::SaveOptionSetting()
{
    if (!CurrentSaveOptionSetting)
    {
        return;
    }
    CurrentSaveOptionSetting->SetHidePlayerHUD(bIsHidePlayerHUD);
    // An empty name is not copied, so saving options before a game has been chosen keeps the last
    // slot the record remembers.
    if (!CurrentSlotName.IsNone())
    {
        CurrentSaveOptionSetting->SetCurrentSaveSlotName(CurrentSlotName);
    }
    CurrentSaveOptionSetting->SetGraphicPresetNumber(CurrentGraphicPresetNumber);
    // Called after the members have been copied in and before the write, so it works on the values
    // that go to disk.
    CurrentSaveOptionSetting->ApplyChanges();
    FProductionSaveSlots::WriteSlot(CurrentSaveOptionSetting, USaveOptionSetting::SlotName);
}

// True only if the record holds a version and it equals the current project version, ignoring
// case. With \"1.2\" stored, a game at \"1.2\" skips the step and one at \"1.3\" does not.
bool UProductionGameInstance::ShouldSkipShaderCompilation() const
{
    // An empty stored version means no compilation has been recorded. Testing it first also keeps
    // an empty project version from matching it and skipping the step.
    if (!CurrentSaveOptionSetting || CurrentSaveOptionSetting->LastShaderCompileGameVersion.IsEmpty())
    {
        return false;
    }
    return CurrentSaveOptionSetting->LastShaderCompileGameVersion.Equals(
        FGameCoreLibrary::GetProjectVersion(), ESearchCase::IgnoreCase);
}

// Stores the version that ShouldSkipShaderCompilation compares with on a later start. It writes
// the record directly instead of going through SaveOptionSetting, so the HUD, preset and slot
// members are not copied in by this save.
void UProductionGameInstance::OnShaderCompilationComplete()
{
    if (!CurrentSaveOptionSetting)
    {
        return;
    }
    CurrentSaveOptionSetting->SetLastShaderCompileGameVersion(FGameCoreLibrary::GetProjectVersion());
    FProductionSaveSlots::WriteSlot(CurrentSaveOptionSetting, USaveOptionSetting::SlotName);
}

// ---- Pause and input devices -------------------------------------------------------------------

bool UProductionGameInstance::SetGamePaused(bool bIsPaused)
{
    APlayerController* Controller = GetFirstLocalPlayerController();
    if (!Controller || !Controller->SetPause(bIsPaused))
    {
        return false;
    }
    OnGameInstancePauseChanged.Broadcast(bIsPaused);
    return true;
}

// Delegate listeners get the state, user and device; the overridable event that follows gets the
// state alone. The event runs even when nothing is bound to the delegate.
void UProductionGameInstance::HandleInputDeviceConnectionChange(
    EInputDeviceConnectionState NewConnectionState, FPlatformUserId UserId, FInputDeviceId DeviceId)
{
    if (OnInputDeviceConnectionChanged.IsBound())
    {
        OnInputDeviceConnectionChanged.Broadcast(NewConnectionState, UserId, DeviceId);
    }
    OnEventInputDeviceConnectionChanged(NewConnectionState);
}

void UProductionGameInstance::OnEventInputDeviceConnectionChanged(EInputDeviceConnectionState ConnectionState)
{
    // A script override takes the place of the native behaviour: when one has handled the event,
    // the implementation below is not run.
    if (DispatchScriptEvent(this, TEXT("OnEventInputDeviceConnectionChanged"), ConnectionState))
    {
        return;
    }
    OnEventInputDeviceConnectionChanged_Implementation(ConnectionState);
}

// Opens the pause menu when an input device is disconnected during active play. It stays out of
// the way if the game is already paused or a cutscene is playing, and a reconnection does nothing.
void UProductionGameInstance::OnEventInputDeviceConnectionChanged_Implementation(
    EInputDeviceConnectionState ConnectionState)
{
    const UWorld* World = GetWorld();
    // Without a world, or with a controller of another class, this ends up null and the event is
    // ignored.
    AControllerPlayerBase* Controller =
        World ? Cast<AControllerPlayerBase>(World->GetFirstPlayerController()) : nullptr;
    if (!Controller)
    {
        return;
    }
    const UCutSceneManager* CutSceneManager = UCutSceneManager::Get(Controller);
    // A missing cutscene manager counts as no cutscene, so the menu can still open.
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
    // The change notification can also arrive when the variable is set to the value it already
    // had. Comparing with the cached level avoids restarting effects for nothing.
    if (QualityLevel == CachedNiagaraQualityLevel)
    {
        return;
    }
    CachedNiagaraQualityLevel = QualityLevel;
    UE_LOG(LogProductionGameInstance, Verbose, TEXT("%s is now %d: restarting the effect components"),
           NiagaraQualityLevelVariableName, QualityLevel);
    FGameCoreLibrary::RefreshEffectComponentsInWorld(GetWorld());
}

// ---- Map loads and the deferred loadout save ----------------------------------------------------

void UProductionGameInstance::HandlePreLoadMap(const FString& MapName)
{
    (void)MapName;
    FlushSelectedLoadoutSave();
    ResetChapterAdvance();
}

// Clears all the chapter-advance fields together, so that no world, name or index from one advance
// is left beside those of the next.
void UProductionGameInstance::ResetChapterAdvance()
{
    bIsOpeningNextChapter = false;
    ChapterAdvancedWorld.Reset();
    RecordedAdvanceWorld.Reset();
    RecordedAdvanceChapterName = NAME_None;
    RecordedAdvanceLevelIndex = 0;
    bHasRecordedAdvance = false;
}

// Asks for a loadout save after a short delay and folds further requests into the same one. With a
// delay of 2 seconds, requests at 0, 0.5 and 1.5 seconds lead to one write at about 2 seconds:
// later requests do not extend the wait. The loadout is read when the ticker fires, so the latest
// selection is what gets saved.
void UProductionGameInstance::QueueSelectedLoadoutSave()
{
    bLoadoutSavePending = true;
    if (PendingLoadoutSaveTicker.IsValid())
    {
        return;
    }
    const UConfigGame* Config = UConfigGame::Get();
    // A negative delay is raised to zero, and a missing configuration gives zero as well; the save
    // then happens on the next tick.
    const float Delay = Config ? FMath::Max(Config->SelectedLoadoutSaveDelay, 0.0f) : 0.0f;
    PendingLoadoutSaveTicker = FTSTicker::GetCoreTicker().AddTicker(
        FTickerDelegate::CreateUObject(this, &UProductionGameInstance::HandleSelectedLoadoutSaveTicker),
        Delay);
}

// The ticker's callback. Every path returns false, which tells the ticker to remove it, so each
// queued save fires once.
bool UProductionGameInstance::HandleSelectedLoadoutSaveTicker(float DeltaTime)
{
    (void)DeltaTime;
    // Reset first, so that a request arriving from here on starts a new ticker instead of relying
    // on one that is about to end.
    PendingLoadoutSaveTicker.Reset();
    if (!bLoadoutSavePending)
    {
        return false;
    }
    bLoadoutSavePending = false;
    // With no save object or no slot there is nowhere to write. The request is dropped, though the
    // selection itself stays in the character progression data.
    if (CurrentSaveGameData && !CurrentSlotName.IsNone())
    {
        StoreSelectedLoadoutIntoSave();
        if (!SaveOnlyCurrentSaveGameData())
        {
            UE_LOG(LogProductionGameInstance, Warning,
                   TEXT("[QueueSelectedLoadoutSave] The loadout could not be written; it goes with the next "
                        "save"));
        }
    }
    return false;
}

// Drops a waiting save without writing it. Both the flag and the ticker are cleared, so the next
// request starts with a full delay.
void UProductionGameInstance::CancelSelectedLoadoutSave()
{
    bLoadoutSavePending = false;
    if (PendingLoadoutSaveTicker.IsValid())
    {
        FTSTicker::RemoveTicker(PendingLoadoutSaveTicker);
        PendingLoadoutSaveTicker.Reset();
    }
}

void UProductionGameInstance::FlushSelectedLoadoutSave()
{
    // Must be read before the cancel, which clears the flag; otherwise the test below would never
    // see a waiting save.
    const bool bWasPending = bLoadoutSavePending;
    CancelSelectedLoadoutSave();
    // Writes at once, and only if a change was waiting, so a map load with no loadout change costs
    // no disk write here.
    if (bWasPending && CurrentSaveGameData && !CurrentSlotName.IsNone())
    {
        StoreSelectedLoadoutIntoSave();
        SaveOnlyCurrentSaveGameData();
    }
}

// Copies just the two selected loadout entries into the save object in memory. Other progression
// values are not touched, and nothing reaches the disk until SaveOnlyCurrentSaveGameData is
// called.
void UProductionGameInstance::StoreSelectedLoadoutIntoSave()
{
    if (CurrentSaveGameData)
    {
        CurrentSaveGameData->SetSelectedLoadout(CurrentCharacterProgressionData.SelectedIgniteSkillSlot,
                                                CurrentCharacterProgressionData.SelectedQuickShotProjectile);
    }
}
