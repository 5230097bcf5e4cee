/*
 * One inner power entry: it shows the skill's name and icon, dims its border while the skill is
 * not owned, and reports navigation to its owner. The name and icon come from the configured skill
 * catalogue at pre-construct, while ownership comes from the skill manager whenever RefreshLook is
 * called. Owners subscribe to the item's four events and drop out again through RemoveBindings.
 */
#include "Feature/Player/Controller/Widget/Skill/InnerPowerItemUI.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/Image.h"
#include "Components/Overlay.h"
#include "Components/RichTextBlock.h"
#include "Engine/Texture2D.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInnerPowerItemUI, "/Script/Production")
{
    REFLECT_PROPERTY(Class, InnerPowerTag, CPF_Edit);
    REFLECT_PROPERTY(Class, bShowWhileUnOwnedInViewMode, CPF_Edit);
    REFLECT_PROPERTY(Class, Name, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Icon, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, StatusBorder, CPF_BlueprintVisible);
}

void UInnerPowerItemUI::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    // A tree that already has a root is kept, so the default layout below is built only for an
    // item without one.
    if (Tree.RootWidget)
    {
        return;
    }
    auto* Root = Tree.ConstructWidget<UOverlay>(UOverlay::StaticClass(), FName(TEXT("InnerPowerItemRoot")));
    Tree.RootWidget = Root;
    // An overlay draws later children on top, so the order puts the border at the back, then the
    // icon, then the name.
    Root->AddChild(Tree.ConstructWidget<UBorder>(UBorder::StaticClass(), FName(TEXT("StatusBorder"))));
    Root->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(TEXT("Icon"))));
    Root->AddChild(Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("Name"))));
}

void UInnerPowerItemUI::NativePreConstruct()
{
    Super::NativePreConstruct();
    // Without a tag, the text and picture set in the layout stay as they are; a tag missing from
    // the catalogue clears them instead.
    if (!InnerPowerTag.IsValid())
    {
        return;
    }
    const UConfigGame* Config = UConfigGame::Get();
    const auto* Catalogue =
        Config ? Cast<UPlayerSkillData>(Config->PlayerSkillData.LoadSynchronous()) : nullptr;
    const USkillInfo* Info = Catalogue ? Catalogue->GetSkillInfo(InnerPowerTag) : nullptr;
    if (Name)
    {
        Name->SetText(Info ? Info->SkillName : FText::GetEmpty());
    }
    if (Icon)
    {
        Icon->SetBrushFromTexture(Info ? Info->SkillIcon : nullptr);
    }
}

void UInnerPowerItemUI::RefreshLook()
{
    if (!StatusBorder)
    {
        return;
    }
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    OwnedSkillData Owned;
    FLinearColor Color = StatusBorder->BrushColor;
    // Only alpha changes, so the border keeps its tint: 1.0 when owned, 0.5 when not owned or when
    // there is no skill manager.
    Color.A = Skills && Skills->GetOwnedSkill(InnerPowerTag, Owned) ? 1.0f : 0.5f;
    StatusBorder->SetBrushColor(Color);
}

// Removes each binding that UserObject holds on the four events, however many there are, and
// leaves other listeners bound.
void UInnerPowerItemUI::RemoveBindings(const void* UserObject)
{
    for (FOnInnerPowerItemEvent* Event :
         {&OnItemNavigatedTo, &OnItemNavigatedFrom, &OnItemPressed, &OnItemReleased})
    {
        Event->RemoveAll(UserObject);
    }
}

void UInnerPowerItemUI::OnNavigatedTo_Implementation()
{
    Super::OnNavigatedTo_Implementation();
    OnItemNavigatedTo.Broadcast(this);
}

void UInnerPowerItemUI::OnNavigatedFrom_Implementation()
{
    Super::OnNavigatedFrom_Implementation();
    OnItemNavigatedFrom.Broadcast(this);
}
