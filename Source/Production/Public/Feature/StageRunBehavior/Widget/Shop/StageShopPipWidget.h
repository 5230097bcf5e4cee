// UStageShopPipWidget: one step of a skill's permanent price inside a shop row: filled for a step
// already paid, empty otherwise, and the next step previewed while its row is focused.
//
// Rules a caller must know:
// - The row sets bFilled and bPreview and then calls RefreshPipImage and UpdatePreviewAnimation.
// - With PreviewImage, PreviewIn and PreviewOut bound the preview is an animation; otherwise the
//   pip image itself shows PreviewTexture. Nothing is drawn without PipImage or the texture.
// - Game thread only.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Math/Color.h"

class UImage;
class UTexture2D;
class UWidgetAnimation;

class PRODUCTION_API UStageShopPipWidget : public UUserWidget
{
    DECLARE_CLASS(UStageShopPipWidget, UUserWidget)
public:
    UImage* PipImage = nullptr;
    UImage* PreviewImage = nullptr;
    UWidgetAnimation* PreviewIn = nullptr;
    UWidgetAnimation* PreviewOut = nullptr;
    UTexture2D* FilledTexture = nullptr;
    UTexture2D* EmptyTexture = nullptr;
    UTexture2D* PreviewTexture = nullptr;
    FLinearColor FilledTint = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    FLinearColor EmptyTint = FLinearColor(0.0f, 0.0f, 0.0f, 0.85f);
    FLinearColor PreviewTint = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);

    bool bFilled = false;
    bool bPreview = false;
    bool bPreviewShown = false;

    // Stores the fill; OnFilledChanged on a change.
    void SetFilled(bool bInFilled);
    void RefreshPipImage();
    void UpdatePreviewAnimation();

    // Content's event.
    void OnFilledChanged(bool bInFilled);

protected:
    virtual void OnFilledChanged_Implementation(bool bInFilled) { (void)bInFilled; }
    void NativePreConstruct() override;
    bool HasPreviewAnimation() const;
};
