/*
 * Implements a reward card that is picked by holding its button down rather than by a click.
 * Pressing starts the hold, NativeTick advances it through AdvanceHold, and a full bar broadcasts
 * OnPicked with the card's OptionId. Releasing the button or navigating away cancels an unfinished
 * hold. After a pick the card stays locked by bPicked until ResetHold is called.
 */
#include "Feature/RoguelikeBehavior/Widget/RoguelikeRewardOptionCard.h"

#include "Components/Button.h"
#include "Components/Image.h"
#include "Components/ProgressBar.h"
#include "Components/RichTextBlock.h"
#include "Engine/Texture2D.h"
#include "UINavPCComponent.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(URoguelikeRewardOptionCard, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible | CPF_InstancedReference;
    REFLECT_PROPERTY(Class, HoldToPickDuration, Edit);
    REFLECT_PROPERTY(Class, MaxHoldStepPerTick, Edit);
    REFLECT_PROPERTY(Class, bShowIcon, Edit);
    REFLECT_PROPERTY(Class, bShowHoldBar, Edit);
    REFLECT_PROPERTY(Class, FallbackIcon, Edit);
    REFLECT_PROPERTY(Class, SkillName, Bound);
    REFLECT_PROPERTY(Class, SkillDescription, Bound);
    REFLECT_PROPERTY(Class, VideoImage, Bound);
    REFLECT_PROPERTY(Class, LearnUI, Bound);
    REFLECT_PROPERTY(Class, ProgressBar, Bound);
    REFLECT_FUNCTION(Class, HandleNavButtonPressed, {});
    REFLECT_FUNCTION(Class, HandleNavButtonReleased, {});
}

void URoguelikeRewardOptionCard::NativeConstruct()
{
    Super::NativeConstruct();
    if (ProgressBar)
    {
        ProgressBar->SetPercent(0.0f);
    }
    if (NavButton)
    {
        // A widget can be constructed again after it was removed; the unique binding keeps one
        // handler per event.
        NavButton->OnPressed.AddUniqueDynamic(this, &URoguelikeRewardOptionCard::HandleNavButtonPressed);
        NavButton->OnReleased.AddUniqueDynamic(this, &URoguelikeRewardOptionCard::HandleNavButtonReleased);
    }
}

void URoguelikeRewardOptionCard::NativeDestruct()
{
    if (NavButton)
    {
        NavButton->OnPressed.RemoveDynamic(this, &URoguelikeRewardOptionCard::HandleNavButtonPressed);
        NavButton->OnReleased.RemoveDynamic(this, &URoguelikeRewardOptionCard::HandleNavButtonReleased);
    }
    Super::NativeDestruct();
}

void URoguelikeRewardOptionCard::HandleNavButtonPressed()
{
    if (bPicked)
    {
        return;
    }
    const UUINavWidget* Menu = GetOwningNavWidget();
    // A press does not count during the navigation cooldown or while another widget is the active
    // one. Without a menu or a navigation component there is nothing to ask, and the hold starts
    // at once.
    if (const UUINavPCComponent* Navigation = Menu ? Menu->GetUINavPC() : nullptr)
    {
        if (Navigation->IsInNavigationCooldown() || Navigation->GetActiveWidget() != Menu)
        {
            return;
        }
    }
    bHolding = true;
    HoldElapsed = 0.0f;
}

void URoguelikeRewardOptionCard::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    AdvanceHold(InDeltaTime);
}

void URoguelikeRewardOptionCard::AdvanceHold(float DeltaTime)
{
    if (!bHolding || bPicked)
    {
        return;
    }
    // One long frame adds at most MaxHoldStepPerTick, so a hitch cannot complete the hold. With a
    // step limit of 0.1 and a duration of 0.5, a frame of 0.4 seconds counts as 0.1 and moves the
    // bar by a fifth.
    HoldElapsed += FMath::Min(DeltaTime, MaxHoldStepPerTick);
    // The lower bound on the duration avoids a division by zero; a duration of 0 is then filled by
    // practically any step.
    const float Progress = FMath::Clamp(HoldElapsed / FMath::Max(HoldToPickDuration, 0.0001f), 0.0f, 1.0f);
    if (ProgressBar)
    {
        ProgressBar->SetPercent(Progress);
    }
    if (Progress >= 1.0f)
    {
        bHolding = false;
        // Both flags change before the broadcast because a listener may refuse the pick and call
        // ResetHold on the spot; setting bPicked afterwards would lock the card again.
        bPicked = true;
        OnPicked.Broadcast(OptionId);
    }
}

void URoguelikeRewardOptionCard::HandleNavButtonReleased()
{
    bHolding = false;
    HoldElapsed = 0.0f;
    // After a completed pick the bar stays full although the button is let go.
    if (!bPicked && ProgressBar)
    {
        ProgressBar->SetPercent(0.0f);
    }
}

void URoguelikeRewardOptionCard::OnNavigatedFrom_Implementation()
{
    HandleNavButtonReleased();
}

void URoguelikeRewardOptionCard::ResetHold()
{
    HoldElapsed = 0.0f;
    bHolding = false;
    bPicked = false;
    if (ProgressBar)
    {
        ProgressBar->SetPercent(0.0f);
    }
}
