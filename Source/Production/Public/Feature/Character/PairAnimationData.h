// The montages of a pair animation, as content picks them: the one the attacker plays and its
// partner's; the qi-drain variant tells whether the drained enemy plays its hurt or dead animation.
// AnimPairingMontage is the same pair as a record, the base of the pair records of montage data.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "UObject/ObjectMacros.h"

class UAnimMontage;

struct PRODUCTION_API AnimPairingMontage
{
    DECLARE_STRUCT(AnimPairingMontage)
    virtual ~AnimPairingMontage() = default;

    UAnimMontage* AnimMontage = nullptr;
    UAnimMontage* PairMontage = nullptr;
};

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
