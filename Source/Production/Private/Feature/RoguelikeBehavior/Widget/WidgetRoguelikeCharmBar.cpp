/*
 * Shows the charms worn by the player as a column of square cells, with a final "+N" cell when
 * there are too many. Changes in the skill manager and in the roguelike run both lead to
 * RefreshCharms, which rebuilds the whole column from the game's progression data. Each cell holds
 * a widget supplied by the CreateCharmIcon script event, or a plain image if the script supplies
 * none. AddCell wraps it in a fixed-size box.
 */
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeCharmBar.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Image.h"
#include "Components/SizeBox.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/SkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Internationalization/Internationalization.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"
#include "UObject/UObjectGlobals.h"

IMPLEMENT_CLASS(UWidgetRoguelikeCharmBar, "/Script/Production")
{
    constexpr EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, CharmColumn, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ColumnHeight, Flags);
    REFLECT_PROPERTY(Class, MinIconSize, Flags);
    REFLECT_PROPERTY(Class, MaxIconSize, Flags);
    REFLECT_PROPERTY(Class, MaxVisibleIcons, Flags);
    REFLECT_FUNCTION(Class, RefreshCharms, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleRunCharmsChanged, {});
    REFLECT_FUNCTION(Class, CreateCharmIcon, {"SkillInfo"}, FUNC_BlueprintEvent);
}

namespace
{
// Asks the three skill tables in turn, instant, then ignite, then passive, and returns the first
// hit; the passive lookup decides the result when the other two find nothing.
USkillInfo* CharmInfo(const USkillManagerSubsystem& Skills, FGameplayTag Tag)
{
    if (USkillInfo* Instant = Skills.GetInstantSkillInfo(Tag))
    {
        return Instant;
    }
    if (USkillInfo* Ignite = Skills.GetIgniteSkillInfo(Tag))
    {
        return Ignite;
    }
    return Skills.GetPassiveSkillInfo(Tag);
}
} // namespace

void UWidgetRoguelikeCharmBar::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (!Tree.RootWidget)
    {
        Tree.RootWidget = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("CharmColumn")));
    }
}

void UWidgetRoguelikeCharmBar::NativeConstruct()
{
    Super::NativeConstruct();
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        Skills->OnCharmEquipChanged.AddUniqueDynamic(this, &UWidgetRoguelikeCharmBar::HandleRunCharmsChanged);
    }
    if (URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(this))
    {
        Roguelike->OnRunCharmsChanged.AddUniqueDynamic(this, &UWidgetRoguelikeCharmBar::HandleRunCharmsChanged);
    }
    // The events only announce later changes, so the charms already worn have to be drawn once
    // here.
    RefreshCharms();
}

void UWidgetRoguelikeCharmBar::NativeDestruct()
{
    if (USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this))
    {
        Skills->OnCharmEquipChanged.RemoveDynamic(this, &UWidgetRoguelikeCharmBar::HandleRunCharmsChanged);
    }
    if (URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(this))
    {
        Roguelike->OnRunCharmsChanged.RemoveDynamic(this, &UWidgetRoguelikeCharmBar::HandleRunCharmsChanged);
    }
    Super::NativeDestruct();
}

void UWidgetRoguelikeCharmBar::HandleRunCharmsChanged()
{
    RefreshCharms();
}

// Made keeps its null value when no script fills it in, and RefreshCharms takes that as the
// request for its own image.
UWidget* UWidgetRoguelikeCharmBar::CreateCharmIcon(USkillInfo* SkillInfo)
{
    UWidget* Made = nullptr;
    DispatchScriptEventWithResult(this, TEXT("CreateCharmIcon"), Made, SkillInfo);
    return Made;
}

// Rebuilds from nothing on each call: collect the tags, cut them to the limit, look up the icons,
// size the cells, then add them. Without a skill manager or game instance the column is left
// empty, since it is cleared first.
void UWidgetRoguelikeCharmBar::RefreshCharms()
{
    if (!CharmColumn)
    {
        return;
    }
    CharmColumn->ClearChildren();
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    IProductionGameInstance* Game = IProductionGameInstance::Of(GetWorld() ? GetWorld()->GetGameInstance() : nullptr);
    if (!Skills || !Game)
    {
        return;
    }
    const SkillCharacterData& Worn = Game->GetProgressionDataRef().SkillCharacterData;
    TArray<FGameplayTag> Charms;
    // Temporary charms come first, so they take the top cells and the permanently equipped ones
    // are the first to be cut.
    for (const TArray<FGameplayTag>* List : {&Worn.TemporaryEquippedCharmPassiveSkills, &Worn.EquippedCharmPassiveSkills})
    {
        for (const FGameplayTag& Tag : *List)
        {
            if (Tag.IsValid())
            {
                // A charm that is in both lists gets one cell, at its temporary position.
                Charms.AddUnique(Tag);
            }
        }
    }
    const int32 Cap = FMath::Max(MaxVisibleIcons, 1);
    int32 Overflow = 0;
    if (Charms.Num() > Cap)
    {
        // The counter takes a cell of its own, so one charm fewer is kept than the limit allows.
        // With MaxVisibleIcons at 6 and nine charms, five are kept and the counter shows "+4".
        // With a limit of 0, a single charm is still shown, while two charms give only "+2".
        const int32 Kept = FMath::Max(MaxVisibleIcons - 1, 0);
        Overflow = Charms.Num() - Kept;
        Charms.SetNum(Kept);
    }
    TArray<USkillInfo*> Icons;
    for (const FGameplayTag& Tag : Charms)
    {
        USkillInfo* Info = CharmInfo(*Skills, Tag);
        // Charms without skill information or without an icon are skipped and are not added to the
        // overflow count.
        if (Info && Info->SkillIcon)
        {
            Icons.Add(Info);
        }
    }
    // Leaving here also guarantees at least one cell for the division below.
    if (Icons.IsEmpty() && Overflow == 0)
    {
        return;
    }
    const int32 Cells = Icons.Num() + (Overflow > 0 ? 1 : 0);
    // The cells share the column height but do not grow past MaxIconSize. For a height of 300 and
    // a maximum of 64, six cells are 50 each, while two cells would be 150 and are held at 64.
    const float Edge = FMath::Min(ColumnHeight / float(Cells), MaxIconSize);
    for (USkillInfo* Info : Icons)
    {
        UWidget* Cell = CreateCharmIcon(Info);
        if (!Cell)
        {
            UImage* Image = NewObject<UImage>(this);
            Image->SetBrushFromTexture(Info->SkillIcon);
            Cell = Image;
        }
        AddCell(Cell, Edge);
    }
    if (Overflow > 0)
    {
        UTextBlock* More = NewObject<UTextBlock>(this);
        More->SetText(FText::Format(NSLOCTEXT("RoguelikeCharmBar", "Overflow", "+{0}"), FText::AsNumber(Overflow)));
        More->SetJustification(ETextJustify::Center);
        AddCell(More, Edge);
    }
}

// Puts the content centred in a square box with sides of Edge and appends it to CharmColumn, which
// must be set. Content and box are both invisible to hit tests, so the bar does not catch the
// mouse.
void UWidgetRoguelikeCharmBar::AddCell(UWidget* Content, float Edge)
{
    Content->SetVisibility(ESlateVisibility::HitTestInvisible);
    USizeBox* Box = NewObject<USizeBox>(this);
    Box->SetVisibility(ESlateVisibility::HitTestInvisible);
    Box->SetWidthOverride(Edge);
    Box->SetHeightOverride(Edge);
    if (USizeBoxSlot* Slot = Cast<USizeBoxSlot>(Box->SetContent(Content)))
    {
        Slot->SetHorizontalAlignment(HAlign_Center);
        Slot->SetVerticalAlignment(VAlign_Center);
    }
    CharmColumn->AddChild(Box);
}
