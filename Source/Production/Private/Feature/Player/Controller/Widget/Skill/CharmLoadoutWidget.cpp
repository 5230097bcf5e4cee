/*
 * Fills a wrap box with one icon per equipped charm, the permanent ones first and the temporary
 * ones after them. NativeConstruct reads the lists from the skill manager and checks what
 * AddCharmIcon relies on, and AddCharmIcon combines the saved record with the skill's data.
 * CharmIcons keeps the display order and also marks the list as already built.
 */
#include "Feature/Player/Controller/Widget/Skill/CharmLoadoutWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Image.h"
#include "Components/WrapBox.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Player/Controller/Widget/Skill/BaseSkillIconWidget.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharmLoadoutWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, IconWidgetClass, CPF_Edit);
    REFLECT_PROPERTY(Class, CharmListBoxes, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CharmIcons, CPF_Transient);
}

void UCharmLoadoutWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (!Tree.RootWidget)
    {
        Tree.RootWidget =
            Tree.ConstructWidget<UWrapBox>(UWrapBox::StaticClass(), FName(TEXT("CharmListBoxes")));
    }
}

void UCharmLoadoutWidget::NativeConstruct()
{
    Super::NativeConstruct();
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    // AddCharmIcon uses the game instance and the box without testing them, so both are required
    // here. Icons left from an earlier construct stop the list from being filled twice.
    if (!Skills || !IProductionGameInstance::Get() || !CharmListBoxes || !CharmIcons.IsEmpty())
    {
        return;
    }
    const int32 Unlocked = Skills->GetUnlockedCharmSlotCount();
    const TArray<FGameplayTag> Permanent = Skills->GetEquippedCharmSkills(false);
    for (int32 Index = 0; Index < Permanent.Num(); ++Index)
    {
        // Charms beyond the unlocked slots are still shown, but disabled: with 2 slots and 3
        // charms, indices 0 and 1 are enabled and index 2 is not.
        AddCharmIcon(Permanent[Index], Index < Unlocked);
    }
    for (const FGameplayTag& Charm : Skills->GetEquippedCharmSkills(true))
    {
        AddCharmIcon(Charm, true);
    }
    if (!CharmIcons.IsEmpty())
    {
        NavigateTo(CharmIcons[0], false);
    }
}

void UCharmLoadoutWidget::AddCharmIcon(const FGameplayTag& Charm, bool bEnabled)
{
    UClass* IconClass = IconWidgetClass ? IconWidgetClass.Get() : UBaseSkillIconWidget::StaticClass();
    auto* Icon = Cast<UBaseSkillIconWidget>(CreateWidgetOfClass(GetOwningPlayerController(), IconClass));
    if (!Icon)
    {
        return;
    }
    CharmListBoxes->AddChildToWrapBox(Icon);
    CharmIcons.Add(Icon);
    Icon->SetType(ESkillType::Passive, 0);
    const SkillCharacterData& Record =
        IProductionGameInstance::Get()->GetProgressionDataRef().SkillCharacterData;
    const OwnedSkillData* Owned = Record.FindOwnedSkill(Charm);
    // A charm without a saved record gets the normal background.
    Icon->SetTemporaryBackground(Owned && Owned->bIsTemporary);
    Icon->SetIconSize(142.0f, 142.0f);
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    if (const UPassiveSkillInfo* Info = Skills ? Skills->GetPassiveSkillInfo(Charm) : nullptr)
    {
        Icon->SetIcon(Info->SkillIcon);
        if (Icon->Icon)
        {
            Icon->Icon->SetVisibility(ESlateVisibility::HitTestInvisible);
        }
        Icon->SetSkillTag(Charm);
        Icon->SetMaxLevel(Info->GetMaxSkillLevel());
        // A charm without a saved record is passed as level -1, which keeps it apart from a record
        // at level 0.
        Icon->SetLevel(Owned ? Owned->SkillLevel : -1);
    }
    else
    {
        // Without skill data the tag and levels are not set either, so DescribeForDump shows
        // whatever tag the icon started with.
        Icon->SetIcon(nullptr);
    }
    // Applied last and on both branches, so an icon without skill data also follows the slot rule.
    Icon->SetIsEnabled(bEnabled);
}

FString UCharmLoadoutWidget::DescribeForDump() const
{
    TArray<FString> Charms;
    for (const UBaseSkillIconWidget* Icon : CharmIcons)
    {
        Charms.Add(Icon ? Icon->GetSkillTag().ToString() +
                              (Icon->GetIsEnabled() ? TEXT("") : TEXT(" (disabled)"))
                        : FString(TEXT("-")));
    }
    return Super::DescribeForDump() + TEXT(" charms [") + FString::Join(Charms, TEXT(", ")) + TEXT("]");
}
