// UAreaDiscoverWidget: the banner that names an area the player enters for the first time: the
// area's name, its calligraphy image (the "FillImage" texture of ChineseTextImage's material) and
// the line "CHAPTER <n>". It plays its show animation once and takes itself off screen; while it
// plays, the owning controller hides its other widgets.
//
// Rules a caller must know:
// - The hide-all request is released when the banner ends and also when it leaves the screen
//   early.
// - Without the show animation the banner ends at once. Without an image "FillImage" is cleared.
// - While the owning controller's game is paused the animation stands still and the banner is
//   collapsed; unpaused it runs on at speed 1, hit-test invisible.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Internationalization/Text.h"

class UImage;
class URichTextBlock;
class UTexture2D;

class PRODUCTION_API UAreaDiscoverWidget : public UUserWidget
{
    DECLARE_CLASS(UAreaDiscoverWidget, UUserWidget)
public:
    // The texture parameter of ChineseTextImage's material that shows the calligraphy.
    static constexpr const TCHAR* FillImageParameter = TEXT("FillImage");
    // The chapter line: this prefix and the chapter's digits.
    static constexpr const TCHAR* ChapterPrefix = TEXT("CHAPTER ");

    URichTextBlock* MapNameText = nullptr;
    URichTextBlock* ChapterText = nullptr;
    UImage* ChineseTextImage = nullptr;
    FName ShowAnimationName = FName(TEXT("Show"));

    // "CHAPTER 3" for 3: digits as written, not localised.
    static FText FormatChapter(int32 Chapter);

    void PlayDiscovery(const FText& AreaText, UTexture2D* Image, int32 Chapter);
    void EndAreaDiscovery();
    void HandleGamePaused(bool bPaused);

    // Content's event; nothing native raises it.
    void SetShowInGameSetting(bool bShow);

    void OnAnimationFinished_Implementation(const UWidgetAnimation* Animation) override;

protected:
    // Without a layout: the name, the image and the chapter line.
    void NativeBuildWidgetTree(UWidgetTree& Tree) override;
    void NativeConstruct() override;
    void NativeDestruct() override;
};
