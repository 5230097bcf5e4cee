/*
 * Draws one pip that is filled, empty or previewed. The preview has two forms: a pair of
 * animations over a separate image, run by UpdatePreviewAnimation, or, when those are not bound, a
 * texture drawn by RefreshPipImage in the pip's own image. Both read the same bFilled and bPreview
 * flags, and a filled pip outranks a preview in both.
 */
#include "Feature/StageRunBehavior/Widget/Shop/StageShopPipWidget.h"

#include "Animation/WidgetAnimation.h"
#include "Components/Image.h"
#include "Engine/Texture2D.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UStageShopPipWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, PipImage);
    REFLECT_PROPERTY(Class, PreviewImage);
    REFLECT_PROPERTY(Class, PreviewIn);
    REFLECT_PROPERTY(Class, PreviewOut);
    REFLECT_PROPERTY(Class, FilledTexture, CPF_Edit);
    REFLECT_PROPERTY(Class, EmptyTexture, CPF_Edit);
    REFLECT_PROPERTY(Class, PreviewTexture, CPF_Edit);
    REFLECT_PROPERTY(Class, FilledTint, CPF_Edit);
    REFLECT_PROPERTY(Class, EmptyTint, CPF_Edit);
    REFLECT_PROPERTY(Class, PreviewTint, CPF_Edit);
    REFLECT_FUNCTION(Class, OnFilledChanged, {"bInFilled"}, FUNC_BlueprintEvent);
}

void UStageShopPipWidget::NativePreConstruct()
{
    Super::NativePreConstruct();
    RefreshPipImage();
}

// All three parts are needed; if one is missing, the preview falls back to the inline form.
bool UStageShopPipWidget::HasPreviewAnimation() const
{
    return PreviewImage && PreviewIn && PreviewOut;
}

void UStageShopPipWidget::SetFilled(bool bInFilled)
{
    // The event is raised on real changes, so repeating the same value has no effect.
    if (bFilled == bInFilled)
    {
        return;
    }
    bFilled = bInFilled;
    OnFilledChanged(bFilled);
}

void UStageShopPipWidget::OnFilledChanged(bool bInFilled)
{
    if (!DispatchScriptEvent(this, TEXT("OnFilledChanged"), bInFilled))
    {
        OnFilledChanged_Implementation(bInFilled);
    }
}

void UStageShopPipWidget::RefreshPipImage()
{
    if (!PipImage)
    {
        return;
    }
    // Without the animation widgets the preview is drawn in the pip itself.
    const bool bInlinePreview = bPreview && !HasPreviewAnimation();
    UTexture2D* Texture = nullptr;
    FLinearColor Tint;
    // An unset PreviewTexture leaves the pip looking empty instead of blank.
    if (!bFilled && bInlinePreview && PreviewTexture)
    {
        Texture = PreviewTexture;
        Tint = PreviewTint;
    }
    else
    {
        Texture = bFilled ? FilledTexture : EmptyTexture;
        Tint = bFilled ? FilledTint : EmptyTint;
    }
    // Without a texture the image keeps both its brush and its tint.
    if (!Texture)
    {
        return;
    }
    PipImage->SetBrushFromTexture(Texture);
    PipImage->SetColorAndOpacity(Tint);
}

void UStageShopPipWidget::UpdatePreviewAnimation()
{
    if (!HasPreviewAnimation())
    {
        return;
    }
    const bool bShown = bPreview && !bFilled;
    // Comparing with the last state keeps a repeated call from restarting the animation. If a
    // previewed pip becomes filled, bShown goes from true to false: PreviewIn stops and PreviewOut
    // plays.
    if (bShown == bPreviewShown)
    {
        return;
    }
    bPreviewShown = bShown;
    StopAnimation(bShown ? PreviewOut : PreviewIn);
    PlayAnimation(bShown ? PreviewIn : PreviewOut);
}
