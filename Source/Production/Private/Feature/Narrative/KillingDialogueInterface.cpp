/*
 * Registers the interface event through which an object offers a random killing dialogue with its
 * weight, and the struct that keeps such an offer together with its owner.
 */
#include "Feature/Narrative/KillingDialogueInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UKillingDialogueInterface, "/Script/Production")
{
    Class.Function(TEXT("GetRandomKillingDialogueWithWeight"),
                   &IKillingDialogueInterface::GetRandomKillingDialogueWithWeight,
                   {TEXT("OutSoundSubtitleData"), TEXT("OutWeight")}, FUNC_BlueprintEvent | FUNC_Event);
}

IMPLEMENT_STRUCT(KillingDialogueWeightData, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, Owner, Edit);
    REFLECT_PROPERTY(Struct, SoundSubtitleData, Edit);
    REFLECT_PROPERTY(Struct, Weight, Edit);
}
