/*
 * Registers the editable, Blueprint-visible properties of one struct and two classes; the
 * AnimMontage and PairMontage pair appears in both AnimPairingMontage and UPairAnimationData,
 * while UQiDrainPairAnimationData adds only its own flag.
 */
#include "Feature/Character/PairAnimationData.h"

#include "Animation/AnimMontage.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(AnimPairingMontage, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, AnimMontage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, PairMontage, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UPairAnimationData, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AnimMontage, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PairMontage, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UQiDrainPairAnimationData, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bUseHurtOrDeadAnimation, CPF_Edit | CPF_BlueprintVisible);
}
