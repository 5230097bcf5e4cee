// USkillInfo: the content that describes one skill of the player. Each kind of skill derives from
// it and carries the tag that identifies the skill.
//
// Rules a caller must know:
// - Abstract: content holds the derived kinds only; the base answers the empty tag.
#pragma once

#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "GameplayTagContainer.h"

class USkillInfo : public UDataAsset
{
    DECLARE_CLASS(USkillInfo, UDataAsset)
public:
    // The tag that identifies the skill.
    virtual FGameplayTag GetSkillTag() const { return FGameplayTag(); }
};
