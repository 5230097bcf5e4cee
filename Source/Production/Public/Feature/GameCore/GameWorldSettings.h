// AGameWorldSettings: the world-settings class of the game's maps. Its six switches turn the
// per-world manager subsystems on or off for the map (all on by default).
//
// Rules a caller must know:
// - Every manager world subsystem decides its creation with ShouldCreateManager, passing the
//   engine's own decision and its switch:
//     bool UCutSceneManager::ShouldCreateSubsystem(UObject* Outer) const
//     {
//         return AGameWorldSettings::ShouldCreateManager(Super::ShouldCreateSubsystem(Outer), Outer,
//                                                        &AGameWorldSettings::bIsCutSceneManager);
//     }
//   A world whose settings are not an AGameWorldSettings (or a missing or non-world outer) gets
//   every manager the engine allows.
// - The switches are content: saved with the map, never changed at run time.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/WorldSettings.h"

class PRODUCTION_API AGameWorldSettings : public AWorldSettings
{
    DECLARE_CLASS(AGameWorldSettings, AWorldSettings)
public:
    // A switch of one manager subsystem.
    using FManagerSwitch = bool AGameWorldSettings::*;

    AGameWorldSettings();
    explicit AGameWorldSettings(const FObjectInitializer& ObjectInitializer);

    bool bIsCutSceneManager = true;
    bool bEnableTokenManager = true;
    bool bEnableCommandManager = true;
    bool bEnableSkillManager = true;
    bool bEnableCodexManager = true;
    bool bEnableWitchTimeManager = true;

    // The should-create decision of a manager subsystem (see the header).
    static bool ShouldCreateManager(bool bEngineAllows, const UObject* Outer, FManagerSwitch Switch);
};
