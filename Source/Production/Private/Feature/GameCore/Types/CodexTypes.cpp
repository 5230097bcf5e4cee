/*
 * Registers the codex types: the state and category enums, the saved record for one entry and the
 * descriptive info for one entry. Both structs carry a CodexTag, which lets a saved state be
 * paired with its text and images.
 */
#include "Feature/GameCore/Types/CodexTypes.h"

#include "Engine/Texture2D.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ECodexState, "/Script/Production")
{
    Enum.Value(ECodexState::Veiled, "Veiled");
    Enum.Value(ECodexState::Traced, "Traced");
    Enum.Value(ECodexState::Unveiled, "Unveiled");
}

// Holds only the tag, state and notify flag. Names, descriptions and images stay in CodexInfo, so
// they can be edited without touching saved records.
IMPLEMENT_STRUCT(CodexSaveDataItem, "/Script/Production")
{
    constexpr EPropertyFlags SavedFlags = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, CodexTag, SavedFlags);
    REFLECT_PROPERTY(Struct, State, SavedFlags);
    REFLECT_PROPERTY(Struct, bShouldNotify, SavedFlags);
}

IMPLEMENT_ENUM(ECodexCategory, "/Script/Production")
{
    Enum.Value(ECodexCategory::Narrative, "Narrative");
    Enum.Value(ECodexCategory::Character, "Character");
    Enum.Value(ECodexCategory::Location, "Location");
    Enum.Value(ECodexCategory::Skill, "Skill");
}

IMPLEMENT_STRUCT(CodexInfo, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, CodexTag, Edit);
    REFLECT_PROPERTY(Struct, CodexCategory, Edit);
    REFLECT_PROPERTY(Struct, CodexName, Edit);
    REFLECT_PROPERTY(Struct, CodexDescription, Edit);
    // The traced description and image are separate fields, so setting them leaves the normal ones
    // intact.
    REFLECT_PROPERTY(Struct, CodexDescriptionTraced, Edit);
    REFLECT_PROPERTY(Struct, CodexImage, Edit);
    REFLECT_PROPERTY(Struct, CodexImageTraced, Edit);
    REFLECT_PROPERTY(Struct, CodexBanner, Edit);
}
