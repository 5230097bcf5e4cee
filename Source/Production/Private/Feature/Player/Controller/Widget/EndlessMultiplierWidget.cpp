/*
 * Displays a combo multiplier panel with its score, images, chain bar and animations.
 * SetMultiplier drives it through PanelState: 0 is hidden, 1 is shown and 2 is fading out, and the
 * end of the fade returns it to 0. Values are stored in members first and then pushed to the
 * widgets, so NativeConstruct can push them again. Animation players are held weakly, and
 * ApplyPause sets their speeds after every start, so a paused game also freezes animations begun
 * during the pause.
 */
#include "Feature/Player/Controller/Widget/EndlessMultiplierWidget.h"

#include "Animation/UMGSequencePlayer.h"
#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Image.h"
#include "Components/ProgressBar.h"
#include "Components/RichTextBlock.h"
#include "Components/VerticalBox.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Materials/MaterialInterface.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UEndlessMultiplierWidget, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags Bound = CPF_BlueprintVisible | CPF_BlueprintReadOnly;
    REFLECT_PROPERTY(Class, MultiplyImageSources, Edit);
    REFLECT_PROPERTY(Class, MultiplyComboImageSources, Edit);
    REFLECT_PROPERTY(Class, PulseMinCombo, Edit);
    REFLECT_PROPERTY(Class, PulseMaxCombo, Edit);
    REFLECT_PROPERTY(Class, PulseMinSpeed, Edit);
    REFLECT_PROPERTY(Class, PulseMaxSpeed, Edit);
    REFLECT_PROPERTY(Class, MultiplierPanel, Bound);
    REFLECT_PROPERTY(Class, MultiplierText, Bound);
    REFLECT_PROPERTY(Class, ScoreText, Bound);
    REFLECT_PROPERTY(Class, MultiplyImage, Bound);
    REFLECT_PROPERTY(Class, MultiplyComboImage, Bound);
    REFLECT_PROPERTY(Class, ChainProgressBar, Bound);
    REFLECT_PROPERTY(Class, FadeUp, Bound | CPF_Transient);
    REFLECT_PROPERTY(Class, FadeOut, Bound | CPF_Transient);
    REFLECT_PROPERTY(Class, ComboPulse, Bound | CPF_Transient);
    REFLECT_FUNCTION(Class, OnGamePaused, {"bIsPaused"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnComboUpdated, {"ComboCount"}, FUNC_BlueprintEvent | FUNC_Event);
}

namespace
{
// Equal minimum and maximum digits give a fixed number of decimals, and without grouping 12500 has
// no thousands separator.
FNumberFormattingOptions Ungrouped(int32 FractionalDigits)
{
    FNumberFormattingOptions Options;
    Options.UseGrouping = false;
    Options.MinimumFractionalDigits = FractionalDigits;
    Options.MaximumFractionalDigits = FractionalDigits;
    return Options;
}

void SetImage(UImage* Image, const TArray<UMaterialInterface*>& Sources, int32 Combo)
{
    if (!Image || Sources.IsEmpty())
    {
        return;
    }
    // Maps a combo starting at 1 to an array index and holds the last material for higher combos.
    // With 5 sources, combo 1 uses index 0 and combo 9 uses index 4. A null entry leaves the
    // image's present brush alone.
    if (UMaterialInterface* Material = Sources[FMath::Clamp(Combo, 1, Sources.Num()) - 1])
    {
        Image->SetBrushFromMaterial(Material);
    }
}
} // namespace

// Two decimals are always written, so 1.5 becomes X1.50 in a culture with a decimal point.
FText UEndlessMultiplierWidget::FormatMultiplier(float Multiplier)
{
    const FNumberFormattingOptions Options = Ungrouped(2);
    return FText::Format(FText::FromString(TEXT("X{0}")), FText::AsNumber(Multiplier, &Options));
}

// Interpolates linearly from the minimum to the maximum speed and holds the end values outside the
// combo range. With combos 2 to 10 and speeds 1 to 2, combo 6 gives T = 0.5 and a speed of 1.5.
float UEndlessMultiplierWidget::CalcPulseSpeed(int32 Combo) const
{
    float T = 0.0f;
    if (FMath::Abs(float(PulseMaxCombo - PulseMinCombo)) > 1e-8f)
    {
        T = float(Combo - PulseMinCombo) / float(PulseMaxCombo - PulseMinCombo);
    }
    else
    {
        // Equal combo limits would divide by zero, so the range becomes a step: full speed from
        // that combo on, minimum speed below it.
        T = Combo >= PulseMaxCombo ? 1.0f : 0.0f;
    }
    T = FMath::Clamp(T, 0.0f, 1.0f);
    return PulseMinSpeed + T * (PulseMaxSpeed - PulseMinSpeed);
}

// Starts an animation from its beginning, where a loop count of 0 repeats it until stopped. A
// missing animation gives null, which the weak player members accept.
UUMGSequencePlayer* UEndlessMultiplierWidget::Play(UWidgetAnimation* Animation, int32 Loops, float Speed)
{
    return Animation ? PlayAnimation(Animation, 0.0f, Loops, EUMGSequencePlayMode::Forward, Speed) : nullptr;
}

void UEndlessMultiplierWidget::RefreshContent()
{
    if (MultiplierText)
    {
        MultiplierText->SetText(FormatMultiplier(CurrentMultiplier));
    }
    SetImage(MultiplyImage, MultiplyImageSources, CurrentCombo);
    SetImage(MultiplyComboImage, MultiplyComboImageSources, CurrentCombo);
    if (ScoreText)
    {
        const FNumberFormattingOptions Options = Ungrouped(0);
        // The score shown is base score times multiplier, so 250 at 1.5 reads 375. Multiplying in
        // double keeps large integer scores exact where float would round them.
        ScoreText->SetText(FText::AsNumber(double(CurrentBaseScore) * double(CurrentMultiplier), &Options));
    }
}

void UEndlessMultiplierWidget::SetMultiplier(float Multiplier, int32 Combo, int32 BaseScore)
{
    if (Combo <= 0)
    {
        // Resetting the combo lets a new chain with the same count pass the equality check further
        // down. The multiplier and score stay as they were, so the panel keeps its last text while
        // fading.
        CurrentCombo = 0;
        // Nothing to do if the panel is hidden or already fading; repeated calls with zero don't
        // restart the fade.
        if (PanelState != 1)
        {
            return;
        }
        if (!FadeOut)
        {
            HideMultiplier();
            return;
        }
        PanelState = 2;
        FadeOutPlayer = Play(FadeOut, 1, 1.0f);
        ApplyPause();
        return;
    }
    // An unchanged combo ends the call here, so a multiplier or score passed with it isn't taken
    // over.
    if (Combo == CurrentCombo)
    {
        return;
    }
    const int32 OldCombo = CurrentCombo;
    CurrentMultiplier = Multiplier;
    CurrentCombo = Combo;
    CurrentBaseScore = BaseScore;
    if (PanelState != 1)
    {
        // The state changes before the fade is stopped, so a finish notification for FadeOut fails
        // the state check and can't collapse the panel that is coming back.
        PanelState = 1;
        if (FadeOut && IsAnimationPlaying(FadeOut))
        {
            StopAnimation(FadeOut);
        }
    }
    if (MultiplierPanel)
    {
        MultiplierPanel->SetVisibility(ESlateVisibility::HitTestInvisible);
    }
    RefreshContent();
    // Only a rising combo replays the animation; going from 5 to 3 updates the content without it.
    // Stopping first makes a quick series of rises restart it each time.
    if (Combo > OldCombo && FadeUp)
    {
        StopAnimation(FadeUp);
        FadeUpPlayer = Play(FadeUp, 1, 1.0f);
    }
    if (ComboPulse)
    {
        PulseSpeed = CalcPulseSpeed(Combo);
        UUMGSequencePlayer* Pulse = PulsePlayer.Get();
        // A running pulse only changes speed, which avoids a jump back to its first frame at every
        // combo step.
        if (Pulse && IsAnimationPlaying(ComboPulse))
        {
            Pulse->SetPlaybackSpeed(PulseSpeed);
        }
        else
        {
            PulsePlayer = Play(ComboPulse, 0, PulseSpeed);
        }
    }
    // The calls above set running speeds, so a pause in effect has to be applied again.
    ApplyPause();
    OnComboUpdated(CurrentCombo);
}

void UEndlessMultiplierWidget::HideMultiplier()
{
    // Set before the animations stop, so that a finish notification for FadeOut finds state 0 and
    // is ignored.
    PanelState = 0;
    if (MultiplierPanel)
    {
        MultiplierPanel->SetVisibility(ESlateVisibility::Collapsed);
    }
    if (ComboPulse)
    {
        StopAnimation(ComboPulse);
    }
    if (FadeOut && IsAnimationPlaying(FadeOut))
    {
        StopAnimation(FadeOut);
    }
}

// Cuts a fade short and hides the panel at once; a panel that is shown or hidden already is left
// as it is.
void UEndlessMultiplierWidget::HideIfFadingOut()
{
    if (PanelState == 2)
    {
        HideMultiplier();
    }
}

void UEndlessMultiplierWidget::SetChainProgress(float Fraction)
{
    // Out-of-range fractions are clamped, for example 1.3 to 1. The value is kept even without a
    // bar, and NativeConstruct passes it in again.
    ChainProgress = FMath::Clamp(Fraction, 0.0f, 1.0f);
    if (ChainProgressBar)
    {
        ChainProgressBar->SetPercent(ChainProgress);
    }
}

void UEndlessMultiplierWidget::ApplyPause()
{
    const auto Speed = [this](const TWeakObjectPtr<UUMGSequencePlayer>& Player, float Running)
    {
        // Players that no longer exist are skipped. Speed 0 holds an animation at its current
        // position, and the running speed resumes it from there.
        if (UUMGSequencePlayer* Playing = Player.Get())
        {
            Playing->SetPlaybackSpeed(bAnimationsPaused ? 0.0f : Running);
        }
    };
    Speed(FadeUpPlayer, 1.0f);
    Speed(FadeOutPlayer, 1.0f);
    Speed(PulsePlayer, PulseSpeed);
}

void UEndlessMultiplierWidget::OnGamePaused(bool bIsPaused)
{
    // The flag is stored so that animations started later in the pause are frozen as well.
    bAnimationsPaused = bIsPaused;
    ApplyPause();
}

void UEndlessMultiplierWidget::OnComboUpdated(int32 ComboCount)
{
    DispatchScriptEvent(this, TEXT("OnComboUpdated"), int32(ComboCount));
}

void UEndlessMultiplierWidget::OnAnimationFinished_Implementation(const UWidgetAnimation* Animation)
{
    Super::OnAnimationFinished_Implementation(Animation);
    // Other animations also end here, so both the animation and the fading state must match before
    // the panel is collapsed.
    if (Animation && Animation == FadeOut && PanelState == 2)
    {
        PanelState = 0;
        if (MultiplierPanel)
        {
            MultiplierPanel->SetVisibility(ESlateVisibility::Collapsed);
        }
        if (ComboPulse)
        {
            StopAnimation(ComboPulse);
        }
    }
}

void UEndlessMultiplierWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    // An existing root means a layout is already present, and it is left untouched.
    if (Tree.RootWidget)
    {
        return;
    }
    // Without a layout of content's: the panel with the multiplier, the last kill's points and the
    // chain's window.
    UVerticalBox* Panel =
        Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("MultiplierPanel")));
    Tree.RootWidget = Panel;
    // The widget names repeat the reflected property names. No image widgets are built here, and
    // SetImage accepts null for them.
    Panel->AddChild(
        Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("MultiplierText"))));
    Panel->AddChild(
        Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("ScoreText"))));
    Panel->AddChild(
        Tree.ConstructWidget<UProgressBar>(UProgressBar::StaticClass(), FName(TEXT("ChainProgressBar"))));
}

void UEndlessMultiplierWidget::NativeConstruct()
{
    Super::NativeConstruct();
    if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetOwningPlayerController()))
    {
        // The unique add keeps a repeated construct from binding the pause handler twice.
        Controller->GamePausedDelegate.AddUniqueDynamic(this, &UEndlessMultiplierWidget::OnGamePaused);
    }
    RefreshContent();
    SetChainProgress(ChainProgress);
    // Only a shown panel survives construction. An interrupted fade (state 2) isn't resumed but
    // ends hidden.
    if (PanelState == 1)
    {
        if (MultiplierPanel)
        {
            MultiplierPanel->SetVisibility(ESlateVisibility::HitTestInvisible);
        }
    }
    else
    {
        HideMultiplier();
    }
}

void UEndlessMultiplierWidget::NativeDestruct()
{
    if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetOwningPlayerController()))
    {
        Controller->GamePausedDelegate.RemoveDynamic(this, &UEndlessMultiplierWidget::OnGamePaused);
    }
    Super::NativeDestruct();
}
