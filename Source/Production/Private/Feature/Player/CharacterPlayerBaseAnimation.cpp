// The player's montage data: the data asset, its swapped montage set and the swap and reset.
#include "Feature/Player/Animation/DAPlayerFSM.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

void ACharacterPlayerBase::RegisterAnimationReflection(TClassBuilder<ACharacterPlayerBase>& Class)
{
    REFLECT_PROPERTY(Class, AnimationDataAsset, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SwappedAnimationAssets, CPF_Transient);
    REFLECT_FUNCTION(Class, SwapDAPlayerAnimation, {"InAnimationAssets"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetDAPlayerAnimationToDefault, {}, FUNC_BlueprintCallable);
}

void ACharacterPlayerBase::SwapDAPlayerAnimation(const ::AnimationAssets& InAnimationAssets)
{
    if (!AnimationDataAsset)
    {
        return;
    }
    SwappedAnimationAssets = InAnimationAssets;
    AnimationDataAsset->SwapAnimationAssets(SwappedAnimationAssets);
}

void ACharacterPlayerBase::SetDAPlayerAnimationToDefault()
{
    if (AnimationDataAsset)
    {
        AnimationDataAsset->ResetAnimationAssets();
    }
}

bool ACharacterPlayerBase::ApplyTemporaryAnimationDataAsset(UDataAsset* TempAnimationDataAsset)
{
    const UDAPlayerFSM* Replacement = Cast<UDAPlayerFSM>(TempAnimationDataAsset);
    if (!Replacement)
    {
        return false;
    }
    if (AnimationDataAsset)
    {
        SwappedAnimationAssets = Replacement->AnimationAssets;
        AnimationDataAsset->SwapAnimationAssets(SwappedAnimationAssets);
    }
    return true;
}
