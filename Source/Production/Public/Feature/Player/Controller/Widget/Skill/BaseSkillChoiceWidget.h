// UBaseSkillChoiceWidget: one navigable option of a pick screen, holding one SkillChoiceData;
// selecting it announces its skill tag.
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UINavComponent.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ScriptDelegates.h"

class USkillInfo;

// One offered skill: its information, whether it is new or owned, and its pick counter.
struct PRODUCTION_API SkillChoiceData
{
    DECLARE_STRUCT(SkillChoiceData)
    USkillInfo* SkillInfo = nullptr;
    bool bNew = false;
    bool bOwned = false;
    int32 PickCount = 0;
    int32 MaxPickThreshold = 0;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnSkillChoiceSelect, FGameplayTag, SkillTag);

class PRODUCTION_API UBaseSkillChoiceWidget : public UUINavComponent
{
    DECLARE_CLASS(UBaseSkillChoiceWidget, UUINavComponent)
public:
    FOnSkillChoiceSelect OnSkillChoiceSelect;
    SkillChoiceData Info;

    virtual void SetInfo(const SkillChoiceData& Data) { Info = Data; }
    SkillChoiceData GetInfo() const { return Info; }
    // The option's skill tag; empty without skill information.
    FGameplayTag GetSkillTag() const;
    // Announces the option's skill; nothing without skill information.
    void Select();
    virtual void OnPlaySelectAnimation(bool bSelected) { (void)bSelected; }
};
