// KillingDialogueInterface: the line an actor that killed the player may speak over the kill,
// with a weight for the voice director's choice among several killers.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Narrative/Subtitle/SubtitleTypes.h"
#include "GameFramework/Actor.h"
#include "UObject/Interface.h"
#include "UObject/WeakObjectPtr.h"

class PRODUCTION_API UKillingDialogueInterface : public UInterface
{
    DECLARE_CLASS(UKillingDialogueInterface, UInterface)
};

class PRODUCTION_API IKillingDialogueInterface
{
    DECLARE_INTERFACE(IKillingDialogueInterface, UKillingDialogueInterface)

    // True with a line and its weight; false when the actor has nothing to say.
    virtual bool GetRandomKillingDialogueWithWeight(SoundSubtitleData& OutSoundSubtitleData, float& OutWeight)
    {
        (void)OutSoundSubtitleData;
        (void)OutWeight;
        return false;
    }
    static bool Execute_GetRandomKillingDialogueWithWeight(UObject* Object,
                                                           SoundSubtitleData& OutSoundSubtitleData,
                                                           float& OutWeight)
    {
        return ExecuteInterfaceFunction(Object, TEXT("GetRandomKillingDialogueWithWeight"),
                                        &IKillingDialogueInterface::GetRandomKillingDialogueWithWeight,
                                        OutSoundSubtitleData, OutWeight);
    }
};

// One candidate line of the kill-line pick: the actor offering it, the line and its weight.
struct PRODUCTION_API KillingDialogueWeightData
{
    DECLARE_STRUCT(KillingDialogueWeightData)
    TWeakObjectPtr<AActor> Owner;
    ::SoundSubtitleData SoundSubtitleData;
    float Weight = 0.0f;
};
