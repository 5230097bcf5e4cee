/*
 * Looks up three skill montages in the animation data asset, passing GetEntry a pointer to the
 * wanted AnimationAssets member; without an asset each lookup returns null, with no fallback to
 * SwappedAnimationAssets.
 */
#include "Feature/Player/Animation/DAPlayerFSM.h"
#include "Feature/Player/CharacterPlayerBase.h"

UAnimMontage* ACharacterPlayerBase::GetJumpSkillMontage() const
{
    return AnimationDataAsset ? AnimationDataAsset->GetEntry(&::AnimationAssets::JumpSkillAnimMontage)
                              : nullptr;
}

UAnimMontage* ACharacterPlayerBase::GetSpiritRushMontage() const
{
    return AnimationDataAsset ? AnimationDataAsset->GetEntry(&::AnimationAssets::SpiritRush) : nullptr;
}

UAnimMontage* ACharacterPlayerBase::GetInstantSkillFailMontage() const
{
    return AnimationDataAsset ? AnimationDataAsset->GetEntry(&::AnimationAssets::InstanceSkillFailAnimMontage)
                              : nullptr;
}
