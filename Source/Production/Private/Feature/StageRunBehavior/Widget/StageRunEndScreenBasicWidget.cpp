/*
 * Shows the result of a finished run as two lines of text and one entry that confirms it. The
 * widgets are built in code when the tree has no root yet. On initialisation the base class fills
 * EndScreenData first, then the two formatters turn it into text. Selecting the continue entry
 * calls the inherited Confirm, which closes the screen and tells the run subsystem.
 */
#include "Feature/StageRunBehavior/Widget/StageRunEndScreenBasicWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "UINavComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UStageRunEndScreenBasicWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OutcomeText);
    REFLECT_PROPERTY(Class, ExperienceText);
    REFLECT_PROPERTY(Class, ContinueEntry);
}

namespace
{
// None breaks out of the switch, so it shares the closing fallback text with any value outside the
// enum.
FText OutcomeName(EStageRunOutcome Outcome)
{
    switch (Outcome)
    {
    case EStageRunOutcome::Victory:
        return NSLOCTEXT("StageRunEndScreen", "Victory", "Victory");
    case EStageRunOutcome::Failed:
        return NSLOCTEXT("StageRunEndScreen", "Failed", "Defeat");
    case EStageRunOutcome::Abandoned:
        return NSLOCTEXT("StageRunEndScreen", "Abandoned", "Run given up");
    case EStageRunOutcome::None:
        break;
    }
    return NSLOCTEXT("StageRunEndScreen", "NoOutcome", "Run over");
}
} // namespace

FText UStageRunEndScreenBasicWidget::FormatOutcome(const StageRunEndScreenData& Data)
{
    return FText::Format(NSLOCTEXT("StageRunEndScreen", "OutcomeLine", "{0}: {1}"), OutcomeName(Data.Outcome),
                         Data.StageName);
}

FText UStageRunEndScreenBasicWidget::FormatExperience(const StageRunEndScreenData& Data)
{
    // Whole seconds as hours:minutes:seconds; a time that is not a number, or below 0, as 0.
    const double Time = Data.RunTimeSeconds;
    // A NaN fails both comparisons and gives 0, as does a time of 1.0e9 or more, so the cast stays
    // in range. 3725.9 is cut to 3725 and prints as 01:02:05; hours are not wrapped at 24.
    const int64 Seconds = Time >= 0.0 && Time < 1.0e9 ? static_cast<int64>(Time) : 0;
    const FString Clock = FString::Printf(TEXT("%02lld:%02lld:%02lld"), static_cast<long long>(Seconds / 3600),
                                          static_cast<long long>(Seconds / 60 % 60),
                                          static_cast<long long>(Seconds % 60));
    return FText::Format(NSLOCTEXT("StageRunEndScreen", "ExperienceLine", "Banked {0} XP, lost {1}; run time {2}"),
                         Data.ExpGained, Data.ExpLost, FText::FromString(Clock));
}

void UStageRunEndScreenBasicWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    // A root that already exists is kept, so the default layout never replaces one made earlier.
    if (Tree.RootWidget)
    {
        return;
    }
    auto* Root = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("EndScreenRoot")));
    Tree.RootWidget = Root;
    Root->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), FName(TEXT("OutcomeText"))));
    Root->AddChild(Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), FName(TEXT("ExperienceText"))));
    Root->AddChild(Tree.ConstructWidget<UUINavComponent>(UUINavComponent::StaticClass(), FName(TEXT("ContinueEntry"))));
}

void UStageRunEndScreenBasicWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    if (OutcomeText)
    {
        OutcomeText->SetText(FormatOutcome(EndScreenData));
    }
    if (ExperienceText)
    {
        ExperienceText->SetText(FormatExperience(EndScreenData));
    }
}

void UStageRunEndScreenBasicWidget::OnSelect_Implementation(UUINavComponent* Component)
{
    Super::OnSelect_Implementation(Component);
    // ContinueEntry can be null as well; without the first test, two null pointers would compare
    // equal and confirm the screen.
    if (Component && Component == ContinueEntry)
    {
        Confirm();
    }
}
