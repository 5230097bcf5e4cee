// Looking a widget's animation up by the name a setting holds: reflected members (own and
// inherited) first, whatever they hold; the layout's animations for names no member has.
#include "Feature/MenuBase/WidgetAnimationByName.h"

#include "../GameCore/GameCoreTestSupport.h"
#include "Animation/WidgetAnimation.h"
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Image.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// A panel whose opening animation and closing image are members.
class UTestAnimatedPanel : public UUserWidget
{
    DECLARE_CLASS(UTestAnimatedPanel, UUserWidget)
public:
    UWidgetAnimation* Openning = nullptr;
    UImage* Closing = nullptr;
};
IMPLEMENT_CLASS(UTestAnimatedPanel, "/Script/ProductionTests")
{
    REFLECT_PROPERTY(Class, Openning, CPF_Transient);
    REFLECT_PROPERTY(Class, Closing, CPF_Transient);
}

// Adds a fade member of its own.
class UTestAnimatedPanelChild : public UTestAnimatedPanel
{
    DECLARE_CLASS(UTestAnimatedPanelChild, UTestAnimatedPanel)
public:
    UWidgetAnimation* FadeIn = nullptr;
};
IMPLEMENT_CLASS(UTestAnimatedPanelChild, "/Script/ProductionTests")
{
    REFLECT_PROPERTY(Class, FadeIn, CPF_Transient);
}

namespace
{
UWidgetAnimation* AddLayoutAnimation(UUserWidget& Widget, const TCHAR* Name)
{
    UWidgetAnimation* Animation = NewObject<UWidgetAnimation>(&Widget, FName(Name));
    Widget.Animations.Add(Animation);
    return Animation;
}
} // namespace

TEST(WidgetAnimationByName, MembersWinOverTheLayoutAndUnknownNamesGiveNone)
{
    FGameRuns Game;
    ASSERT_TRUE(Game.Start());
    APlayerController* Controller = Game.World()->SpawnActor<APlayerController>();
    ASSERT_NE(Controller, nullptr);
    UTestAnimatedPanelChild* Panel = CreateWidget<UTestAnimatedPanelChild>(Controller);
    ASSERT_NE(Panel, nullptr);

    // The inherited member holds an animation whose own name differs from the member's.
    UWidgetAnimation* OpeningMember = NewObject<UWidgetAnimation>(Panel, FName(TEXT("OpenLayout")));
    Panel->Openning = OpeningMember;
    UWidgetAnimation* LayoutOpening = AddLayoutAnimation(*Panel, TEXT("Openning"));
    Panel->FadeIn = AddLayoutAnimation(*Panel, TEXT("FadeInLayout"));
    // A member of another kind shadows a layout animation of the same name.
    Panel->Closing = NewObject<UImage>(Panel, FName(TEXT("ClosingImage")));
    AddLayoutAnimation(*Panel, TEXT("Closing"));
    UWidgetAnimation* Pulse = AddLayoutAnimation(*Panel, TEXT("Pulse"));

    struct Case
    {
        const TCHAR* Name;
        UWidgetAnimation* Expected;
    };
    const Case Cases[] = {
        {TEXT("Openning"), OpeningMember},
        {TEXT("FadeIn"), Panel->FadeIn},
        {TEXT("Closing"), nullptr},
        {TEXT("Pulse"), Pulse},
        {TEXT("Missing"), nullptr},
    };
    for (const Case& C : Cases)
    {
        EXPECT_EQ(FindWidgetAnimationByName(Panel, FName(C.Name)), C.Expected) << C.Name;
    }
    EXPECT_NE(FindWidgetAnimationByName(Panel, FName(TEXT("Openning"))), LayoutOpening);

    // An empty member answers none, not the layout's animation of its name.
    Panel->Openning = nullptr;
    EXPECT_EQ(FindWidgetAnimationByName(Panel, FName(TEXT("Openning"))), nullptr);

    EXPECT_EQ(FindWidgetAnimationByName(Panel, NAME_None), nullptr);
    EXPECT_EQ(FindWidgetAnimationByName(nullptr, FName(TEXT("Pulse"))), nullptr);
}
