#include "Feature/Character/Component/CharacterMoveToTargetComponent.h"

#include "Animation/AnimMontage.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterMoveToTargetConfig, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, StartMontage, Edit);
    REFLECT_PROPERTY(Class, bUseEndMontage, Edit);
    REFLECT_PROPERTY(Class, EndMontage, Edit);
    REFLECT_PROPERTY(Class, EndSection, Edit);
}

IMPLEMENT_CLASS(UCharacterMoveToTargetComponent, "/Script/Production") {}
