// The montages of a pair animation, as content picks them: the one the attacker plays and its
// partner's; the qi-drain variant tells whether the drained enemy plays its hurt or dead animation.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"

class UAnimMontage;

class PRODUCTION_API UPairAnimationData : public UDataAsset
{
    DECLARE_CLASS(UPairAnimationData, UDataAsset)
public:
    UAnimMontage* AnimMontage = nullptr;
    UAnimMontage* PairMontage = nullptr;
};

class PRODUCTION_API UQiDrainPairAnimationData : public UPairAnimationData
{
    DECLARE_CLASS(UQiDrainPairAnimationData, UPairAnimationData)
public:
    bool bUseHurtOrDeadAnimation = false;
};
