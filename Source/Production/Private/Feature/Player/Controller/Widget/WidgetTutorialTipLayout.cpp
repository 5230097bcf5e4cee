// The tips' own layouts, for content that gives none: each builds only into an empty tree, so a
// content layout stands as it is.
#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/RichTextBlock.h"
#include "Components/VerticalBox.h"
#include "Components/WrapBox.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialActionTip.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialActionTipElement.h"
#include "Feature/Player/Controller/Widget/WidgetTutorialToolTip.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// Seconds of the show and hide animations.
constexpr float TipAnimationSeconds = 0.25f;

// Adds an animation under this name only if the widget cannot find one, so one supplied by content
// is kept and a second call makes no duplicate. It gets an end time of 0.25 seconds and no tracks
// here, so it gives the show or hide step a length and moves nothing itself.
void AddAnimation(UUserWidget& Widget, TArray<UWidgetAnimation*>& Animations, const TCHAR* Name)
{
    if (!Widget.FindAnimationByName(FName(Name)))
    {
        UWidgetAnimation* Animation = NewObject<UWidgetAnimation>(&Widget, FName(Name));
        Animation->EndTime = TipAnimationSeconds;
        Animations.Add(Animation);
    }
}
} // namespace

// The empty root marks a tip without a content layout. A subclass that builds its own root has to
// call this first: with the root already set, the test would fail and neither animation would be
// added.
void UWidgetTutorialTip::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (!Tree.RootWidget)
    {
        AddAnimation(*this, Animations, TEXT("ShowAnimation"));
        AddAnimation(*this, Animations, TEXT("HideAnimation"));
    }
}

// The header is added before the content, which puts it on top in the vertical box. Both blocks
// carry the names of the reflected properties HeaderText and TutorialContentRichTextBlock.
void UWidgetTutorialToolTip::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (Tree.RootWidget)
    {
        return;
    }
    UVerticalBox* Root = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("Root")));
    Tree.RootWidget = Root;
    Root->AddChild(
        Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("HeaderText"))));
    Root->AddChild(Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(),
                                                        FName(TEXT("TutorialContentRichTextBlock"))));
}

// The wrap box starts without children; only the container is made here.
void UWidgetTutorialActionTip::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (!Tree.RootWidget)
    {
        Tree.RootWidget = Tree.ConstructWidget<UWrapBox>(UWrapBox::StaticClass(), FName(TEXT("TipWrapBox")));
    }
}

void UWidgetTutorialActionTipElement::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (!Tree.RootWidget)
    {
        Tree.RootWidget =
            Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("TipText")));
    }
}
