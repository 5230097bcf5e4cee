// The enemy's voice: its killing line, drawn from its own voice lines first.
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Narrative/Subtitle/SoundSubtitleSetAsset.h"

bool ACharacterAIBase::GetRandomKillingDialogueWithWeight(SoundSubtitleData& OutSoundSubtitleData,
                                                          float& OutWeight)
{
    const USoundSubtitleSetAsset* Lines = FindVoiceLine(TAG_Voice_PlayerKilled);
    if (Lines && Lines->GetRandomSoundData(OutSoundSubtitleData))
    {
        OutWeight = 1.0f;
        return true;
    }
    return Super::GetRandomKillingDialogueWithWeight(OutSoundSubtitleData, OutWeight);
}
