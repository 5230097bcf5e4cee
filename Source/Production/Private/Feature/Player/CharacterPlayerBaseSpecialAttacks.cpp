// The player's side of its rush, step-on-enemy and death-blow attacks: the rush request record
// and the step montages of the montage data.
#include "Animation/AnimMontage.h"
#include "Feature/Player/Animation/DAPlayerFSM.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/PlayerRushAttackParams.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(PlayerRushAttackParams, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, RushMontage, Edit);
    REFLECT_PROPERTY(Struct, RushSpeed, Edit);
    REFLECT_PROPERTY(Struct, AcceptRadius, Edit);
    REFLECT_PROPERTY(Struct, RushTimeout, Edit);
    REFLECT_PROPERTY(Struct, StuckVelocityThreshold, Edit);
    REFLECT_PROPERTY(Struct, StuckDurationThreshold, Edit);
    REFLECT_PROPERTY(Struct, StuckCheckStartTime, Edit);
    REFLECT_PROPERTY(Struct, bRushOnStart, Edit);
}
