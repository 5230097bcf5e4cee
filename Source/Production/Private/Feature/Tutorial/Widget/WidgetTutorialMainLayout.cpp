// The tutorial HUD's own layouts, for content that gives none: each builds only into an empty
// tree, so a content layout stands as it is.
#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/CanvasPanel.h"
#include "Components/TextBlock.h"
#include "Feature/Tutorial/Widget/WidgetTutorialMain.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// Creates a widget under a fixed name and hangs it on the panel. A null result means construction
// failed and nothing was added.
template <typename T> T* AddNamed(UWidgetTree& Tree, UPanelWidget& Panel, const TCHAR* Name)
{
    T* Widget = Tree.ConstructWidget<T>(T::StaticClass(), FName(Name));
    if (Widget)
    {
        Panel.AddChild(Widget);
    }
    return Widget;
}

// The result doubles as the go-ahead for building: null means a layout already exists and callers
// must add nothing.
UCanvasPanel* MakeRoot(UWidgetTree& Tree)
{
    if (Tree.RootWidget)
    {
        return nullptr;
    }
    UCanvasPanel* Root = Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), FName(TEXT("Root")));
    // Set before any child is built, so a second call on the same tree gets null and cannot build
    // twice.
    Tree.RootWidget = Root;
    return Root;
}

UWidgetAnimation* AddAnimation(UUserWidget& Widget, TArray<UWidgetAnimation*>& Animations, const TCHAR* Name,
                               float Seconds)
{
    // The widget is the animation's outer, and the entry in Animations makes it part of the
    // widget's own list.
    UWidgetAnimation* Animation = NewObject<UWidgetAnimation>(&Widget, FName(Name));
    Animation->EndTime = Seconds;
    Animations.Add(Animation);
    return Animation;
}
} // namespace

void UWidgetGoalTutorial::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (UCanvasPanel* Root = MakeRoot(Tree))
    {
        // These names match the reflected GoalTextBlock and ScoreHitTextBlock properties, so a
        // rename has to be made in both places.
        AddNamed<UTextBlock>(Tree, *Root, TEXT("GoalTextBlock"));
        AddNamed<UTextBlock>(Tree, *Root, TEXT("ScoreHitTextBlock"));
    }
}

void UWidgetTutorialSuccess::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    // MakeRoot is evaluated first and creates the root whether or not the animation is found. With
    // a content layout it returns null, and no animation is added either.
    if (MakeRoot(Tree) && !FindAnimationByName(FName(TEXT("SuccessAnimation"))))
    {
        AddAnimation(*this, Animations, TEXT("SuccessAnimation"), SuccessAnimationSeconds);
    }
}

void UWidgetTutorialMain::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    UCanvasPanel* Root = MakeRoot(Tree);
    if (!Root)
    {
        return;
    }
    AddNamed<UWidgetGoalTutorial>(Tree, *Root, TEXT("TutorialGoal"));
    if (UWidgetTutorialSuccess* Success =
            AddNamed<UWidgetTutorialSuccess>(Tree, *Root, TEXT("TutorialSuccess")))
    {
        // Hidden until PlaySuccess shows it.
        Success->SetVisibility(ESlateVisibility::Collapsed);
    }
    if (UBorder* Border = AddNamed<UBorder>(Tree, *Root, TEXT("FadeBorder")))
    {
        // Starts collapsed so the HUD does not open behind a covered screen; ShowFadeBorder makes
        // it visible.
        Border->SetVisibility(ESlateVisibility::Collapsed);
    }
    // An animation that already has this name is kept, and no second one is added. The track below
    // finds its target by name, so "FadeBorder" must match the border created above.
    if (!FindAnimationByName(FName(TEXT("FadeOutAnimation"))))
    {
        // The border fades from full opacity to none.
        FRichCurve& Curve = AddAnimation(*this, Animations, TEXT("FadeOutAnimation"), FadeOutSeconds)
                                ->AddFloatTrack(FName(TEXT("FadeBorder")), FName(TEXT("RenderOpacity")))
                                .Curve;
        // With FadeOutSeconds at 2, the keys are opacity 1 at 0 seconds and opacity 0 at 2
        // seconds, the animation's end time.
        Curve.AddKey(0.0f, 1.0f);
        Curve.AddKey(FadeOutSeconds, 0.0f);
    }
}
