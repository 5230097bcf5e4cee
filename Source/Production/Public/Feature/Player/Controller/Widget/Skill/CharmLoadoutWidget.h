// UCharmLoadoutWidget: a read-only list of the equipped charms, permanent first, then temporary.
// Permanent charms in slots beyond the unlocked ones are shown disabled.
//
// Rules a caller must know:
// - Built at construct from the skill manager and the saved record; without either it stays empty.
#pragma once

#include "CoreMinimal.h"
#include "Feature/MenuBase/UINavWidgetBase.h"
#include "GameplayTagContainer.h"
#include "Templates/SubclassOf.h"

class UBaseSkillIconWidget;
class UWrapBox;

class PRODUCTION_API UCharmLoadoutWidget : public UUINavWidgetBase
{
    DECLARE_CLASS(UCharmLoadoutWidget, UUINavWidgetBase)
public:
    TSubclassOf<UBaseSkillIconWidget> IconWidgetClass;
    UWrapBox* CharmListBoxes = nullptr;
    TArray<UBaseSkillIconWidget*> CharmIcons;

    FString DescribeForDump() const override;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;

private:
    void AddCharmIcon(const FGameplayTag& Charm, bool bEnabled);
};
