/*
 * Shows the roguelike subsystem's status text for debugging. RefreshStatus fetches the text again
 * on construct and on every tick, so no change event is needed. The dump reads back what the text
 * block shows at that moment rather than asking the subsystem again.
 */
#include "Feature/RoguelikeBehavior/Widget/WidgetRoguelikeDebug.h"

#include "Blueprint/WidgetTree.h"
#include "Components/TextBlock.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWidgetRoguelikeDebug, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TextStatus, CPF_BlueprintVisible);
}

FString UWidgetRoguelikeDebug::GetStatusText() const
{
    // Without a text block the result is an empty string.
    return TextStatus ? TextStatus->GetText().ToString() : FString();
}

FString UWidgetRoguelikeDebug::DescribeForDump() const
{
    // Line breaks are replaced to keep the dump on one line: a status of "A" and "B" on two lines
    // becomes "A | B".
    return FString::Printf(TEXT("roguelike status \"%s\""), *GetStatusText().Replace(TEXT("\n"), TEXT(" | ")));
}

void UWidgetRoguelikeDebug::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    if (!Tree.RootWidget)
    {
        Tree.RootWidget = Tree.ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), FName(TEXT("TextStatus")));
    }
}

void UWidgetRoguelikeDebug::NativeConstruct()
{
    Super::NativeConstruct();
    RefreshStatus();
}

void UWidgetRoguelikeDebug::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    RefreshStatus();
}

void UWidgetRoguelikeDebug::RefreshStatus()
{
    if (!TextStatus)
    {
        return;
    }
    const URoguelikeSubsystem* Roguelike = URoguelikeSubsystem::GetRoguelikeSubsystem(this);
    TextStatus->SetText(FText::FromString(Roguelike ? Roguelike->FormatStatusText()
                                                    : FString(TEXT("Subsystem unavailable"))));
}
