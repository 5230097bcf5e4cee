#include "Feature/Narrative/Cutscene/CutsceneCombatBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCutsceneCombatBase, "/Script/Production", CLASS_Abstract)
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, bCheckPlayerState, Edit);
    REFLECT_PROPERTY(Class, AcceptablePlayerStates, Edit);
}

bool UCutsceneCombatBase::CanPlayForPlayerState(const EFSMPlayerStateType* PlayerState) const
{
    if (!bCheckPlayerState)
    {
        return true;
    }
    return PlayerState && AcceptablePlayerStates.Contains(*PlayerState);
}
