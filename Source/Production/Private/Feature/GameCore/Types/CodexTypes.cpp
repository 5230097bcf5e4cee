#include "Feature/GameCore/Types/CodexTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ECodexState, "/Script/Production")
{
    Enum.Value(ECodexState::Veiled, "Veiled");
    Enum.Value(ECodexState::Traced, "Traced");
    Enum.Value(ECodexState::Unveiled, "Unveiled");
}

IMPLEMENT_STRUCT(CodexSaveDataItem, "/Script/Production")
{
    constexpr EPropertyFlags SavedFlags = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, CodexTag, SavedFlags);
    REFLECT_PROPERTY(Struct, State, SavedFlags);
    REFLECT_PROPERTY(Struct, bShouldNotify, SavedFlags);
}
