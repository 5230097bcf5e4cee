/*
 * Presents a set of rewards as cards and forwards the one the player picks. ShowOptions clears the
 * container, chooses one of three kinds of card for the whole set, fills the cards from the skill
 * information and connects their pick events. They all lead to OnOptionPicked, which passes the
 * choice to an external listener if one is bound and otherwise to the roguelike subsystem. Two
 * flags guard the flow: bBuildingOptions blocks a nested ShowOptions, and bPickInProgress blocks
 * further picks until the choice is refused or new options are shown.
 */
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeRewardChoice.h"

#include "Components/Image.h"
#include "Components/PanelWidget.h"
#include "Components/ProgressBar.h"
#include "Components/RichTextBlock.h"
#include "Components/TextBlock.h"
#include "Components/BoxSlot.h"
#include "Engine/Texture2D.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/RoguelikeBehavior/Widget/RoguelikeRewardOptionCard.h"
#include "Feature/RoguelikeBehavior/Widget/RoguelikeSkillOptionWidget.h"
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeRewardCard.h"
#include "Feature/Skill/IgniteSkillInfo.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UWidgetRoguelikeRewardChoice, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, FallbackCardSpacing, Edit);
    REFLECT_PROPERTY(Class, CardWidgetClass, Edit);
    REFLECT_PROPERTY(Class, OptionCardClass, Edit);
    REFLECT_PROPERTY(Class, CategoryWidgetClasses, Edit);
    REFLECT_PROPERTY(Class, DefaultOptionWidgetClass, Edit);
    REFLECT_PROPERTY(Class, CardContainer, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, OnExternalOptionPicked, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, ShowOptions, {"OptionIds", "OptionDisplayNames"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnOptionPicked, {"ChosenOptionId"});
    REFLECT_FUNCTION(Class, HandleSkillIconEventClick, {"Widget"});
    REFLECT_FUNCTION(Class, ReceiveShowOptions, {"OptionIds", "OptionDisplayNames"}, FUNC_BlueprintEvent | FUNC_Event);
}

namespace
{
// The skill information of an option: instant, else ignite, else passive.
const USkillInfo* FindSkillInfo(const UObject& Context, FGameplayTag OptionId)
{
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(&Context);
    if (!Skills || !OptionId.IsValid())
    {
        return nullptr;
    }
    if (const USkillInfo* Info = Skills->GetInstantSkillInfo(OptionId))
    {
        return Info;
    }
    if (const USkillInfo* Info = Skills->GetIgniteSkillInfo(OptionId))
    {
        return Info;
    }
    return Skills->GetPassiveSkillInfo(OptionId);
}

// Only children of box panels have this padding; in another kind of panel the card keeps its slot
// as it is.
void SetSpacing(UWidget& Card, const FMargin& Spacing)
{
    if (UBoxSlot* Slot = Cast<UBoxSlot>(Card.Slot))
    {
        Slot->SetPadding(Spacing);
    }
}
} // namespace

// Returns true if every option got a card, which includes an empty list as long as some card class
// is set. False means that nothing could be built or that at least one card is missing; in the
// latter case the others are still on screen.
bool UWidgetRoguelikeRewardChoice::ShowOptions(const TArray<FGameplayTag>& OptionIds,
                                               const TArray<FText>& OptionDisplayNames)
{
    // A call made from inside a running build, for example by a script in ReceiveShowOptions, is
    // turned down instead of clearing the half-filled container.
    if (!CardContainer || bBuildingOptions)
    {
        return false;
    }
    bBuildingOptions = true;
    FMargin Spacing = FallbackCardSpacing;
    // The padding has to be read before ClearChildren, as the children carry it: the first card
    // present sets the spacing for the new ones. FallbackCardSpacing serves for an empty container
    // or one that is not a box.
    if (const UWidget* First = CardContainer->GetChildrenCount() > 0 ? CardContainer->GetChildAt(0) : nullptr)
    {
        if (const UBoxSlot* Slot = Cast<UBoxSlot>(First->Slot))
        {
            Spacing = Slot->Padding;
        }
    }
    CardContainer->ClearChildren();
    // New options open the picking again, also after an earlier pick that was accepted.
    bPickInProgress = false;

    const URoguelikeSubsystem* Subsystem = URoguelikeSubsystem::GetRoguelikeSubsystem(this);
    const ERoguelikeRoomType Pending = Subsystem ? Subsystem->RunState.PendingRewardType : ERoguelikeRoomType::Max;
    const TSubclassOf<UUserWidget>* Category = CategoryWidgetClasses.Find(Pending);
    // The class mapped to the pending reward type wins; a missing or empty entry leads to the
    // default class.
    UClass* OptionClass = Category && Category->Get() ? Category->Get() : DefaultOptionWidgetClass.Get();
    // The skill icon route is open only to classes derived from UBaseSkillIconWidget. Any other
    // option class is passed over and CardWidgetClass is used.
    const bool bSkillIcons = OptionClass && OptionClass->IsChildOf(UBaseSkillIconWidget::StaticClass());
    // With none of the three routes available the method gives up. The old cards are already gone
    // by then, and the flag must be released or later calls would all be refused.
    if (!OptionCardClass && !bSkillIcons && !CardWidgetClass)
    {
        bBuildingOptions = false;
        return false;
    }

    // The cards are made inside this screen, so that they find it as their menu (the hold asks
    // whether it is the active one).
    int32 Added = 0;
    for (int32 Index = 0; Index < OptionIds.Num(); ++Index)
    {
        const FGameplayTag Id = OptionIds[Index];
        // May be null for an option that is not a skill; the card then shows the display name and
        // no description.
        const USkillInfo* Info = FindSkillInfo(*this, Id);
        // The names may be fewer than the ids: with three ids and two names, the third option gets
        // an empty display name.
        const FText DisplayName = OptionDisplayNames.IsValidIndex(Index) ? OptionDisplayNames[Index] : FText();
        UWidget* Card = nullptr;
        // OptionCardClass has priority over both other kinds. If it is set and a card cannot be
        // created, the option is left out rather than tried with another class.
        if (OptionCardClass)
        {
            URoguelikeRewardOptionCard* Option = CreateWidget<URoguelikeRewardOptionCard>(this, OptionCardClass, NAME_None, this);
            if (Option)
            {
                Option->OptionId = Id;
                if (Option->SkillName)
                {
                    Option->SkillName->SetText(Info ? Info->SkillName : DisplayName);
                }
                if (Option->SkillDescription)
                {
                    Option->SkillDescription->SetText(Info ? Info->SkillDescription : FText());
                }
                if (Option->LearnUI)
                {
                    Option->LearnUI->SetVisibility(Option->bShowHoldBar ? ESlateVisibility::SelfHitTestInvisible
                                                                        : ESlateVisibility::Collapsed);
                }
                if (Option->VideoImage)
                {
                    // The skill's own icon comes first, then the card's FallbackIcon. If there is
                    // neither, or bShowIcon is off, the image is collapsed and takes up no room.
                    UTexture2D* Icon = Info && Info->SkillIcon ? Info->SkillIcon : Option->FallbackIcon;
                    if (Option->bShowIcon && Icon)
                    {
                        Option->VideoImage->SetBrushFromTexture(Icon);
                        Option->VideoImage->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
                    }
                    else
                    {
                        Option->VideoImage->SetVisibility(ESlateVisibility::Collapsed);
                    }
                }
                Option->OnPicked.AddUObject(this, &UWidgetRoguelikeRewardChoice::OnOptionPicked);
                Card = Option;
            }
        }
        else if (bSkillIcons)
        {
            UBaseSkillIconWidget* Icon = CreateWidget<UBaseSkillIconWidget>(this, OptionClass, NAME_None, this);
            if (Icon)
            {
                Icon->SetSkillTag(Id);
                if (Info && Info->SkillIcon)
                {
                    Icon->SetIcon(Info->SkillIcon);
                }
                // An icon can report a pick by this event and, if it is a
                // URoguelikeSkillOptionWidget, also by OnPicked below. Once a pick has been
                // accepted, bPickInProgress makes the second report harmless.
                Icon->OnEventClick.AddUniqueDynamic(this, &UWidgetRoguelikeRewardChoice::HandleSkillIconEventClick);
                if (URoguelikeSkillOptionWidget* SkillOption = Cast<URoguelikeSkillOptionWidget>(Icon))
                {
                    SkillOption->OnPicked.AddUObject(this, &UWidgetRoguelikeRewardChoice::OnOptionPicked);
                }
                Card = Icon;
            }
        }
        else
        {
            UWidgetRoguelikeRewardCard* Plain = CreateWidget<UWidgetRoguelikeRewardCard>(this, CardWidgetClass, NAME_None, this);
            if (Plain)
            {
                Plain->OptionId = Id;
                if (Plain->TitleText)
                {
                    Plain->TitleText->SetText(Info ? Info->SkillName : DisplayName);
                }
                if (Plain->DescriptionText)
                {
                    Plain->DescriptionText->SetText(Info ? Info->SkillDescription : FText());
                }
                if (Plain->IconImage && Info && Info->SkillIcon)
                {
                    Plain->IconImage->SetBrushFromTexture(Info->SkillIcon);
                }
                Plain->OnPicked.AddUObject(this, &UWidgetRoguelikeRewardChoice::OnOptionPicked);
                Card = Plain;
            }
        }
        if (Card)
        {
            CardContainer->AddChild(Card);
            // Must follow AddChild, since the slot with the padding exists only once the card is
            // in the container.
            SetSpacing(*Card, Spacing);
            ++Added;
        }
    }
    // Runs after all cards are in place, so a script can arrange or animate the finished set.
    ReceiveShowOptions(OptionIds, OptionDisplayNames);
    bBuildingOptions = false;
    return Added == OptionIds.Num();
}

void UWidgetRoguelikeRewardChoice::ReceiveShowOptions(const TArray<FGameplayTag>& OptionIds,
                                                      const TArray<FText>& OptionDisplayNames)
{
    DispatchScriptEvent(this, TEXT("ReceiveShowOptions"), OptionIds, OptionDisplayNames);
}

// Adapter for icons whose event delivers the widget instead of the tag.
void UWidgetRoguelikeRewardChoice::HandleSkillIconEventClick(UBaseSkillIconWidget* Widget)
{
    if (Widget)
    {
        OnOptionPicked(Widget->SkillTag);
    }
}

// Common end of all card kinds. The first pick takes the lock; it is given back only when the
// subsystem is absent or refuses the option.
void UWidgetRoguelikeRewardChoice::OnOptionPicked(FGameplayTag ChosenOptionId)
{
    if (bPickInProgress)
    {
        return;
    }
    // Taken before anything is called, so a second pick arriving during the broadcast or the apply
    // call is dropped.
    bPickInProgress = true;
    // A bound listener takes over completely: the subsystem is not asked, and the lock stays until
    // ShowOptions runs again.
    if (OnExternalOptionPicked.IsBound())
    {
        OnExternalOptionPicked.Broadcast(ChosenOptionId);
        return;
    }
    URoguelikeSubsystem* Subsystem = URoguelikeSubsystem::GetRoguelikeSubsystem(this);
    if (Subsystem && Subsystem->ApplyPickedRewardOption(ChosenOptionId))
    {
        return;
    }
    bPickInProgress = false;
    // After a refusal the hold cards have to be reset, because a card that has fired ignores
    // presses while its bPicked is set. The other kinds of card are not touched here. The
    // container is checked on each pass, so a missing one simply skips the loop.
    for (int32 Index = 0; CardContainer && Index < CardContainer->GetChildrenCount(); ++Index)
    {
        if (URoguelikeRewardOptionCard* Card = Cast<URoguelikeRewardOptionCard>(CardContainer->GetChildAt(Index)))
        {
            Card->ResetHold();
        }
    }
}
