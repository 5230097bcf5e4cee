// Run-state visibility: a widget with URunUIHandlerComponent shows while a stage run is active and
// is collapsed otherwise, from its user widget's construct to its destruct.
#include "Feature/UI/RunUIHandlerComponent.h"

#include "../StageRunBehavior/StageRunTestWorld.h"
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Image.h"
#include "Engine/World.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

class UTestRunBadgeWidget : public UUserWidget
{
    DECLARE_CLASS(UTestRunBadgeWidget, UUserWidget)
public:
    // Nothing in this class assigns the pointer: the tree below names its image Badge, the name
    // under which this property is reflected, and the test expects the two to be linked once
    // CreateWidget returns.
    UImage* Badge = nullptr;

protected:
    void NativeBuildWidgetTree(UWidgetTree& Tree) override
    {
        Tree.RootWidget = Tree.ConstructWidget<UImage>(UImage::StaticClass(), TEXT("Badge"));
    }
};
IMPLEMENT_CLASS(UTestRunBadgeWidget, "/Script/ProductionTests")
{
    REFLECT_PROPERTY(Class, Badge);
}

TEST(RunUIHandlerComponent, ShowsItsWidgetOnlyWhileAStageRunIsActive)
{
    FStageRunTestWorld World;
    ASSERT_TRUE(World.Start());
    UTestRunBadgeWidget* Widget =
        CreateWidget<UTestRunBadgeWidget>(World.Runs.World(), UTestRunBadgeWidget::StaticClass());
    ASSERT_NE(Widget, nullptr);
    // Added before the widget is shown, so that the handler is there when the construct applies
    // the first visibility.
    URunUIHandlerComponent* Handler = Widget->AddUIComponent<URunUIHandlerComponent>(Widget->Badge);
    // The test sets no property on the handler, so these are its defaults, and the checks below
    // rely on them.
    EXPECT_EQ(Handler->RunActiveVisibility, ESlateVisibility::SelfHitTestInvisible);
    EXPECT_EQ(Handler->RunInactiveVisibility, ESlateVisibility::Collapsed);

    Widget->AddToViewport();
    EXPECT_EQ(Widget->Badge->GetVisibility(), ESlateVisibility::Collapsed)
        << "applied at construct, in the hub";
    ASSERT_TRUE(World.StageRun->StartRun(StageRunTestTags::Main()));
    EXPECT_EQ(Widget->Badge->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
    World.StageRun->AbandonRun();
    EXPECT_EQ(Widget->Badge->GetVisibility(), ESlateVisibility::Collapsed);

    // Removed while collapsed and with no run active, so a handler still listening would turn the
    // badge SelfHitTestInvisible at the next start and fail the last check.
    Widget->RemoveFromParent();
    ASSERT_TRUE(World.StageRun->StartRun(StageRunTestTags::Main()));
    EXPECT_EQ(Widget->Badge->GetVisibility(), ESlateVisibility::Collapsed)
        << "no longer bound after destruct";
    World.Stop();
}
