/*
 * Shows a header and a content text in a box and reports when its show animation starts and its
 * hide animation finishes. NativeConstruct ties the two animations to the event methods, which
 * offer the event to script first and run the native body if it is not taken. NativeDestruct
 * undoes the bindings.
 */
#include "Feature/Tutorial/Widget/WidgetTutorialInfoBox.h"

#include "Animation/WidgetAnimation.h"
#include "Components/RichTextBlock.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_STRUCT(TutorialInfoBoxData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Header, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, Content, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UWidgetTutorialInfoBox, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ShowAnimation, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, HideAnimation, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TutorialHeaderRichTextBlock, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TutorialContentRichTextBlock, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetContextData, {"data"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnWidgetShowStarted, {}, FUNC_BlueprintEvent | FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnWidgetHideFinished, {}, FUNC_BlueprintEvent | FUNC_BlueprintCallable);
}

// Registered without reflected members of its own.
IMPLEMENT_CLASS(UTutorialIgniteTooltip, "/Script/Production") {}

void UWidgetTutorialInfoBox::NativeConstruct()
{
    Super::NativeConstruct();
    if (ShowAnimation)
    {
        // The delegate is kept in a member so that NativeDestruct can clear it. A layout without
        // this animation is simply not bound.
        ShowStartedHandle.BindDynamic(this, &UWidgetTutorialInfoBox::OnWidgetShowStarted);
        BindToAnimationStarted(ShowAnimation, ShowStartedHandle);
    }
    if (HideAnimation)
    {
        HideFinishedHandle.BindDynamic(this, &UWidgetTutorialInfoBox::OnWidgetHideFinished);
        BindToAnimationFinished(HideAnimation, HideFinishedHandle);
    }
}

void UWidgetTutorialInfoBox::NativeDestruct()
{
    Super::NativeDestruct();
    if (ShowAnimation)
    {
        // A widget can be constructed again after it is removed and added back. Bindings left here
        // would then make each event fire more than once. This call drops every start binding of
        // the animation, not just the one made above.
        UnbindAllFromAnimationStarted(ShowAnimation);
    }
    if (HideAnimation)
    {
        UnbindAllFromAnimationFinished(HideAnimation);
    }
    ShowStartedHandle.Unbind();
    HideFinishedHandle.Unbind();
}

void UWidgetTutorialInfoBox::SetContextData(const TutorialInfoBoxData& data)
{
    if (TutorialHeaderRichTextBlock)
    {
        // Either text block may be missing from a layout; the other is still filled.
        TutorialHeaderRichTextBlock->SetText(data.Header);
    }
    if (TutorialContentRichTextBlock)
    {
        TutorialContentRichTextBlock->SetText(data.Content);
    }
}

void UWidgetTutorialInfoBox::OnWidgetShowStarted()
{
    // The native body runs only when the dispatch reports false.
    if (!DispatchScriptEvent(this, TEXT("OnWidgetShowStarted")))
    {
        OnWidgetShowStarted_Implementation();
    }
}

void UWidgetTutorialInfoBox::OnWidgetHideFinished()
{
    if (!DispatchScriptEvent(this, TEXT("OnWidgetHideFinished")))
    {
        OnWidgetHideFinished_Implementation();
    }
}
