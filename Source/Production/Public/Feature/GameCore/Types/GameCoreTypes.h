// Shared vocabulary of the game core: the input-device family, the platform, the subtitle and voice
// languages and the graphics preset record that the configuration and the option record share.
//
// Rules a caller must know:
// - The enumerator values are stored in save slots and configuration files: never renumber them.
// - The language selectors cover every language the game knows; which of them a player may
//   choose is UInstanceLocalize's business (its selectable lists).
#pragma once

#include "CoreMinimal.h"
#include "Display/AntiAliasingMethod.h"
#include "UObject/ObjectMacros.h"

// The device family the player used last.
enum class EPlayerInputType : uint8
{
    Keyboard = 0,
    Gamepad = 1,
};
DECLARE_ENUM(EPlayerInputType)

// The platform the game runs on, decided at start-up from the engine's platform name.
enum class EPlatformType : uint8
{
    PC = 0,
    XBox = 1,
    PS4 = 2,
    PS5 = 3,
};
DECLARE_ENUM(EPlatformType)

enum class ESubtitleLanguageSelector : uint8
{
    English = 0,
    Thai = 1,
    Chinese = 2,
    French = 3,
    Spanish = 4,
    Russian = 5,
    Italian = 6,
    German = 7,
    Japanese = 8,
    PortugueseBrazil = 9,
    Max = 10,
};
DECLARE_ENUM(ESubtitleLanguageSelector)

enum class EVoiceLanguageSelector : uint8
{
    English = 0,
    Thai = 1,
    Chinese = 2,
    French = 3,
    Spanish = 4,
    Russian = 5,
    Italian = 6,
    German = 7,
    Japanese = 8,
    Max = 9,
};
DECLARE_ENUM(EVoiceLanguageSelector)

// One quality level of a graphics preset; the engine's scalability levels 0 to 4.
enum class EGraphicQuality : uint8
{
    Low = 0,
    Medium = 1,
    High = 2,
    Epic = 3,
    Cinematic = 4,
};
DECLARE_ENUM(EGraphicQuality)

// A complete graphics preset: the ten scalability groups in the engine's order, then motion blur,
// ray tracing and the anti-aliasing method (the engine's method number, EAntiAliasingMethod).
struct PRODUCTION_API GraphicSettingPreset
{
    DECLARE_STRUCT(GraphicSettingPreset)

    EGraphicQuality ViewDistance = EGraphicQuality::Medium;
    EGraphicQuality ShadowsQuality = EGraphicQuality::Medium;
    EGraphicQuality PostProcessing = EGraphicQuality::Medium;
    EGraphicQuality TextureQuality = EGraphicQuality::Medium;
    EGraphicQuality VisualEffects = EGraphicQuality::Medium;
    EGraphicQuality ShadingQuality = EGraphicQuality::Medium;
    EGraphicQuality AntiAliasing = EGraphicQuality::Medium;
    EGraphicQuality Reflection = EGraphicQuality::Medium;
    EGraphicQuality FoliageQuality = EGraphicQuality::Medium;
    EGraphicQuality GlobalIllumination = EGraphicQuality::Medium;
    bool bEnableMotionBlur = true;
    uint8 MotionScale = 10;
    bool bEnableRayTracing = false;
    uint8 AntiAliasingMethod = AAM_TSR;

    bool operator==(const GraphicSettingPreset& Other) const = default;
};
