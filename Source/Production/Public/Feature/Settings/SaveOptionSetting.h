// USaveOptionSetting: the small record in the slot "OptionSetting" that outlives every
// playthrough: the main slot used last, the HUD-hidden flag, the graphics preset of the options
// menu, force feedback, the preset the first-run hardware benchmark chose, and the game version
// whose shaders were last compiled.
//
// Rules a caller must know:
// - The game instance loads it at start-up (or makes it on the very first run) and writes it
//   back through UProductionGameInstance::SaveOptionSetting.
// - Marking setters only record a pending change; ApplyChanges tells OnSaveOptionSettingChanged
//   listeners once and clears the mark. The mark is never saved.
// - UpgradeGraphicPresetList brings records of preset-list version 0 to version 1 (preset 4
//   became 5); run it on every record that is loaded or handed over.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/ProductionSaveSlots.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"
#include "SaveGame/SaveGame.h"
#include "UObject/ScriptDelegates.h"

class USaveOptionSetting;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnSaveOptionSettingChanged, USaveOptionSetting*,
                                            SaveOptionSetting);

class PRODUCTION_API USaveOptionSetting : public USaveGame
{
    DECLARE_CLASS(USaveOptionSetting, USaveGame)
public:
    static constexpr const TCHAR* SlotName = FProductionSaveSlots::OptionSettingSlotName;
    static constexpr int32 UserIndex = FProductionSaveSlots::UserIndex;
    static constexpr uint8 CurrentGraphicPresetListVersion = 1;

    FOnSaveOptionSettingChanged OnSaveOptionSettingChanged;
    FName CurrentSaveSlotName;
    bool bIsHidePlayerHUD = false;
    // 0, 1 and 2 are the Low, Medium and High presets of the configuration.
    uint8 GraphicPresetNumber = 5;
    bool bIsAutoDetectOptimalGraphic = true;
    bool bIsForceFeedbackEnabled = true;
    GraphicSettingPreset DefaultGraphicSettingPreset;
    uint8 DefaultGraphicPresetNumber = 5;
    uint8 GraphicPresetListVersion = 0;
    FString LastShaderCompileGameVersion;

    FName GetCurrentSaveSlotName() const { return CurrentSaveSlotName; }
    bool IsHidePlayerHUD() const { return bIsHidePlayerHUD; }
    uint8 GetGraphicPresetNumber() const { return GraphicPresetNumber; }
    bool IsAutoDetectOptimalGraphic() const { return bIsAutoDetectOptimalGraphic; }
    bool IsForceFeedbackEnabled() const { return bIsForceFeedbackEnabled; }
    uint8 GetDefaultGraphicPresetNumber() const { return DefaultGraphicPresetNumber; }
    GraphicSettingPreset GetDefaultGraphicSettingPreset() const { return DefaultGraphicSettingPreset; }
    FString GetLastShaderCompileGameVersion() const { return LastShaderCompileGameVersion; }

    // Ignored for none and for the current name.
    void SetCurrentSaveSlotName(FName NewSaveSlotName);
    void SetHidePlayerHUD(bool bIsHide);
    void SetGraphicPresetNumber(uint8 NewNumber);
    void SetIsForceFeedbackEnabled(bool bIsEnable);
    // Not marked pending.
    void SetIsAutoDetectOptimalGraphic(bool bAutoDetectOptimalGraphic);
    void SetDefaultGraphicPresetNumber(uint8 NewNumber) { DefaultGraphicPresetNumber = NewNumber; }
    void SetDefaultGraphicSettingPreset(const GraphicSettingPreset& InGraphicSettingPreset)
    {
        DefaultGraphicSettingPreset = InGraphicSettingPreset;
    }
    void SetLastShaderCompileGameVersion(const FString& NewVersion)
    {
        LastShaderCompileGameVersion = NewVersion;
    }

    void ApplyChanges();
    void UpgradeGraphicPresetList();
    // Puts every loaded field back into the range it can take (defaults for the others, each
    // replacement logged): presets 0 to MaxPresetNumber, list versions 0 and 1, a valid slot name.
    void CheckLoadedValues();
    static constexpr uint8 MaxPresetNumber = 5;
    bool HasPendingChanges() const { return bHasPendingChanges; }

private:
    bool bHasPendingChanges = false;
};
