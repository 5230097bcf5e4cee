/*
 * Registers the room types with reflection under their text names.
 */
#include "Feature/Roguelike/RoguelikeTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ERoguelikeRoomType, "/Script/Production")
{
    Enum.Value(ERoguelikeRoomType::TempMaxHP, "TempMaxHP");
    Enum.Value(ERoguelikeRoomType::TempMaxQi, "TempMaxQi");
    Enum.Value(ERoguelikeRoomType::Heal, "Heal");
    Enum.Value(ERoguelikeRoomType::Charm, "Charm");
    Enum.Value(ERoguelikeRoomType::InstantSkill, "InstantSkill");
    Enum.Value(ERoguelikeRoomType::IgniteSkill, "IgniteSkill");
    Enum.Value(ERoguelikeRoomType::Upgrade, "Upgrade");
    Enum.Value(ERoguelikeRoomType::Exp, "Exp");
    Enum.Value(ERoguelikeRoomType::Key, "Key");
    // Max is registered like the room types, so code that walks the reflected values meets it too
    // and must not take it for a room.
    Enum.Value(ERoguelikeRoomType::Max, "Max");
}
