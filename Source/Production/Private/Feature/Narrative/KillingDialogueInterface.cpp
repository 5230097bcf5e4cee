#include "Feature/Narrative/KillingDialogueInterface.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UKillingDialogueInterface, "/Script/Production")
{
    Class.Function(TEXT("GetRandomKillingDialogueWithWeight"),
                   &IKillingDialogueInterface::GetRandomKillingDialogueWithWeight,
                   {TEXT("OutSoundSubtitleData"), TEXT("OutWeight")}, FUNC_BlueprintEvent | FUNC_Event);
}
