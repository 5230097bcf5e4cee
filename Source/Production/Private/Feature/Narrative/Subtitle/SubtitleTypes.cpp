/*
 * Registers the subtitle priority enum and two structs with the reflection system, under the
 * /Script/Production package. SoundSubtitleData is the authoring side, with sound, text and
 * playback fields that can be edited, while SubtitleData is the side Blueprints only read. The
 * flags passed with each field decide what the editor and Blueprints may do with it.
 */
#include "Feature/Narrative/Subtitle/SubtitleTypes.h"

#include "Audio/SoundAttenuation.h"
#include "Audio/SoundBase.h"
#include "Audio/SoundConcurrency.h"
#include "Components/AudioComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ESubtitlePriority, "/Script/Production")
{
    Enum.Value(ESubtitlePriority::None, "None");
    Enum.Value(ESubtitlePriority::Ambient, "Ambient");
    Enum.Value(ESubtitlePriority::Gameplay, "Gameplay");
    Enum.Value(ESubtitlePriority::Dialogue, "Dialogue");
    Enum.Value(ESubtitlePriority::Cutscene, "Cutscene");
}

IMPLEMENT_STRUCT(SoundSubtitleData, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, Sound, Edit);
    REFLECT_PROPERTY(Struct, SubtitleName, Edit);
    REFLECT_PROPERTY(Struct, SubtitleText, Edit);
    REFLECT_PROPERTY(Struct, SubtitlePriority, Edit);
    REFLECT_PROPERTY(Struct, SubtitleWeight, Edit);
    REFLECT_PROPERTY(Struct, VolumeMultiplier, Edit);
    REFLECT_PROPERTY(Struct, PitchMultiplier, Edit);
    REFLECT_PROPERTY(Struct, StartTime, Edit);
    REFLECT_PROPERTY(Struct, AttenuationSettings, Edit);
    REFLECT_PROPERTY(Struct, ConcurrencySettings, Edit);
}

IMPLEMENT_STRUCT(SubtitleData, "/Script/Production")
{
    constexpr EPropertyFlags Visible = CPF_BlueprintVisible | CPF_BlueprintReadOnly;
    // CPF_BlueprintReadOnly lets Blueprints read these fields but not assign them, and without
    // CPF_Edit they do not appear in details panels.
    REFLECT_PROPERTY(Struct, Name, Visible);
    REFLECT_PROPERTY(Struct, Text, Visible);
    REFLECT_PROPERTY(Struct, Priority, Visible);
    REFLECT_PROPERTY(Struct, Weight, Visible);
    REFLECT_PROPERTY(Struct, Duration, Visible);
    REFLECT_PROPERTY(Struct, AudioComponent, Visible);
}
