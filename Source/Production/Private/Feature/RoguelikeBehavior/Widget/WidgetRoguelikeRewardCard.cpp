/*
 * Implements the plain reward card, which is picked with a single click. Its owner fills in the
 * texts, the icon and OptionId; the click handler then broadcasts that OptionId through OnPicked.
 */
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeRewardCard.h"

#include "Components/Button.h"
#include "Components/Image.h"
#include "Components/TextBlock.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetRoguelikeRewardCard, "/Script/Production")
{
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible | CPF_InstancedReference;
    REFLECT_PROPERTY(Class, IconImage, Bound);
    REFLECT_PROPERTY(Class, TitleText, Bound);
    REFLECT_PROPERTY(Class, DescriptionText, Bound);
    REFLECT_PROPERTY(Class, PickButton, Bound);
    REFLECT_FUNCTION(Class, HandlePickButtonClicked, {});
}

void UWidgetRoguelikeRewardCard::NativeConstruct()
{
    Super::NativeConstruct();
    if (PickButton)
    {
        // Paired with the removal in NativeDestruct; the unique binding keeps one click from
        // reporting twice after the widget is constructed again.
        PickButton->OnClicked.AddUniqueDynamic(this, &UWidgetRoguelikeRewardCard::HandlePickButtonClicked);
    }
}

void UWidgetRoguelikeRewardCard::NativeDestruct()
{
    if (PickButton)
    {
        PickButton->OnClicked.RemoveDynamic(this, &UWidgetRoguelikeRewardCard::HandlePickButtonClicked);
    }
    Super::NativeDestruct();
}

void UWidgetRoguelikeRewardCard::HandlePickButtonClicked()
{
    OnPicked.Broadcast(OptionId);
}
