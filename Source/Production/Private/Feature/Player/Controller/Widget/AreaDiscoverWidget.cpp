/*
 * Announces a discovered area: it fills in name, image and chapter, asks the controller to hide
 * all widgets and plays the show animation once. The end of that animation, or its absence, leads
 * to EndAreaDiscovery, which withdraws the hide request and removes the widget. The request is
 * made in this widget's name and withdrawn in NativeDestruct too, so removal by another route does
 * not leave it standing. Pausing the game freezes the animation and collapses the widget.
 */
#include "Feature/Player/Controller/Widget/AreaDiscoverWidget.h"

#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Components/VerticalBox.h"
#include "Engine/Texture2D.h"
#include "Feature/MenuBase/WidgetAnimationByName.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UAreaDiscoverWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MapNameText, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ChapterText, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ChineseTextImage, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ShowAnimationName, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, PlayDiscovery, {"AreaText", "Image", "Chapter"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, EndAreaDiscovery, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleGamePaused, {"bPaused"});
    REFLECT_FUNCTION(Class, SetShowInGameSetting, {"bShow"}, FUNC_BlueprintEvent | FUNC_Event);
}

void UAreaDiscoverWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    // A tree that already has a root is kept; the plain one below is only a fallback.
    if (Tree.RootWidget)
    {
        return;
    }
    UVerticalBox* Root =
        Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("AreaRoot")));
    Tree.RootWidget = Root;
    Root->AddChild(
        Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("MapNameText"))));
    Root->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(TEXT("ChineseTextImage"))));
    Root->AddChild(
        Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("ChapterText"))));
}

FText UAreaDiscoverWidget::FormatChapter(int32 Chapter)
{
    // Chapter 3 gives the prefix followed directly by 3.
    return FText::FromString(FString::Printf(TEXT("%s%d"), ChapterPrefix, Chapter));
}

void UAreaDiscoverWidget::NativeConstruct()
{
    Super::NativeConstruct();
    if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetOwningPlayerController()))
    {
        // Construction can happen again when the widget is put back on screen, and the unique add
        // avoids a second binding.
        Controller->GamePausedDelegate.AddUniqueDynamic(this, &UAreaDiscoverWidget::HandleGamePaused);
    }
}

void UAreaDiscoverWidget::NativeDestruct()
{
    if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetOwningPlayerController()))
    {
        Controller->DisableHideAllWidget(this);
        Controller->GamePausedDelegate.RemoveDynamic(this, &UAreaDiscoverWidget::HandleGamePaused);
    }
    Super::NativeDestruct();
}

void UAreaDiscoverWidget::PlayDiscovery(const FText& AreaText, UTexture2D* Image, int32 Chapter)
{
    if (MapNameText)
    {
        MapNameText->SetText(AreaText);
    }
    if (UMaterialInstanceDynamic* Material =
            ChineseTextImage ? ChineseTextImage->GetDynamicMaterial() : nullptr)
    {
        // The texture goes into a dynamic material instance, so the shared material asset is not
        // changed.
        Material->SetTextureParameterValue(FName(FillImageParameter), Image);
    }
    if (ChapterText)
    {
        ChapterText->SetText(FormatChapter(Chapter));
    }
    if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetOwningPlayerController()))
    {
        Controller->EnableHideAllWidget(this);
    }
    UWidgetAnimation* ShowAnimation = FindWidgetAnimationByName(this, ShowAnimationName);
    // With no animation, no finish event would come and the hide request would stay in force, so
    // the discovery ends at once.
    if (!ShowAnimation)
    {
        EndAreaDiscovery();
        return;
    }
    PlayAnimation(ShowAnimation, 0.0f, 1, EUMGSequencePlayMode::Forward, 1.0f);
}

void UAreaDiscoverWidget::OnAnimationFinished_Implementation(const UWidgetAnimation* Animation)
{
    Super::OnAnimationFinished_Implementation(Animation);
    // The widget may finish other animations too; only the show animation ends the discovery.
    if (Animation && Animation == FindWidgetAnimationByName(this, ShowAnimationName))
    {
        EndAreaDiscovery();
    }
}

void UAreaDiscoverWidget::EndAreaDiscovery()
{
    if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(GetOwningPlayerController()))
    {
        Controller->DisableHideAllWidget(this);
    }
    RemoveFromParent();
}

void UAreaDiscoverWidget::HandleGamePaused(bool bPaused)
{
    // Speed zero holds the animation at its current position, so it cannot finish during the pause
    // and goes on from there afterwards. HitTestInvisible shows the widget without letting it
    // catch the mouse.
    SetPlaybackSpeed(FindWidgetAnimationByName(this, ShowAnimationName), bPaused ? 0.0f : 1.0f);
    SetVisibility(bPaused ? ESlateVisibility::Collapsed : ESlateVisibility::HitTestInvisible);
}

void UAreaDiscoverWidget::SetShowInGameSetting(bool bShow)
{
    DispatchScriptEvent(this, TEXT("SetShowInGameSetting"), bShow);
}
