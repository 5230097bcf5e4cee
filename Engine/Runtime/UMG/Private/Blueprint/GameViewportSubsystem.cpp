/*
 * Keeps the list of widgets on screen, ordered from the lowest z-order to the highest, and ticks
 * their trees. Adding and removing change the list first and notify the widget afterwards, so its
 * handlers see the new state. An entry whose widget is gone stays until the next AddWidget prunes
 * it, and the readers skip it meanwhile. The console command UI.Dump prints the same trees that
 * Tick walks, but from the top down.
 */
#include "Blueprint/GameViewportSubsystem.h"

#include "Blueprint/UserWidget.h"
#include "Components/PanelWidget.h"
#include "Containers/ScratchArray.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "EngineGlobals.h"
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDevice.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UGameViewportSubsystem, "/Script/UMG") {}

UGameViewportSubsystem* UGameViewportSubsystem::Get()
{
    UGameInstance* GameInstance = GEngine ? GEngine->GetGameInstance() : nullptr;
    return GameInstance ? GameInstance->GetSubsystem<UGameViewportSubsystem>() : nullptr;
}

void UGameViewportSubsystem::SetViewportSize(FIntPoint NewSize)
{
    if (NewSize == ViewportSize)
    {
        return;
    }
    // Stored before the broadcast, so a handler that reads the size gets the new one.
    ViewportSize = NewSize;
    OnViewportResized.Broadcast(NewSize);
}

namespace
{
void TickTree(UWidget* Widget, float DeltaTime)
{
    // A hidden widget ends the walk for its whole branch, so animations below it stand still.
    // Validity is checked for each child because the tick of an earlier one may have destroyed it.
    if (!IsValid(Widget) || !Widget->IsVisible())
    {
        return;
    }
    if (UUserWidget* UserWidget = Cast<UUserWidget>(Widget))
    {
        UserWidget->TickWidget(DeltaTime);
    }
    TArray<UWidget*> Children;
    // Asked for after the widget's own tick. For a user widget this gives the root of its tree,
    // which takes the walk into nested layouts.
    Widget->GetDumpChildren(Children);
    for (UWidget* Child : Children)
    {
        TickTree(Child, DeltaTime);
    }
}

void DumpTree(const UWidget* Widget, int32 Depth, FString& Out)
{
    if (!Widget)
    {
        return;
    }
    for (int32 Index = 0; Index < Depth; ++Index)
    {
        Out += TEXT("  ");
    }
    Out += Widget->DescribeForDump();
    Out += TEXT("\n");
    TArray<UWidget*> Children;
    Widget->GetDumpChildren(Children);
    for (const UWidget* Child : Children)
    {
        DumpTree(Child, Depth + 1, Out);
    }
}

void DumpViewport(const TArray<FString>& Args, FOutputDevice& Ar)
{
    (void)Args;
    UGameInstance* GameInstance = GEngine ? GEngine->GetGameInstance() : nullptr;
    UGameViewportSubsystem* Viewport =
        GameInstance ? GameInstance->GetSubsystem<UGameViewportSubsystem>() : nullptr;
    if (!Viewport)
    {
        Ar.Logf(TEXT("No game viewport"));
        return;
    }
    TArray<FString> Lines;
    // Split so that each widget becomes a log line of its own.
    Viewport->DumpWidgetTree().ParseIntoArray(Lines, "\n");
    for (const FString& Line : Lines)
    {
        Ar.Logf(TEXT("%s"), *Line);
    }
}

FAutoConsoleCommand
    GDumpViewportCommand(TEXT("UI.Dump"),
                         TEXT("Prints the widgets on screen, top-most first, with their state."),
                         FConsoleCommandWithArgsAndOutputDeviceDelegate::CreateStatic(&DumpViewport));
} // namespace

void UGameViewportSubsystem::Deinitialize()
{
    RemoveAllWidgets();
    Super::Deinitialize();
}

void UGameViewportSubsystem::Prune()
{
    // Runs backwards, since RemoveAt shifts the entries behind the removed one.
    for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
    {
        if (!Entries[Index].Widget.Get())
        {
            Entries.RemoveAt(Index);
        }
    }
}

bool UGameViewportSubsystem::AddWidget(UWidget* Widget, int32 ZOrder)
{
    Prune();
    if (!Widget || IsWidgetAdded(Widget))
    {
        return false;
    }
    // Takes the widget out of its panel, if it has one, before it becomes a top-level widget.
    Widget->RemoveFromParent();
    FEntry Entry;
    Entry.Widget = Widget;
    Entry.ZOrder = ZOrder;
    Entry.Order = NextOrder++;
    int32 InsertAt = 0;
    // Equal z-orders are passed over, so the later widget lies on top: with 0, 5, 5, 10 in the
    // list, a new 5 goes in at index 3.
    while (InsertAt < Entries.Num() && Entries[InsertAt].ZOrder <= ZOrder)
    {
        ++InsertAt;
    }
    Entries.Insert(Entry, InsertAt);
    // Comes after the insertion, so construct code of the widget already finds itself in the
    // viewport.
    Widget->NotifyAddedToScreen();
    return true;
}

bool UGameViewportSubsystem::RemoveWidget(UWidget* Widget)
{
    for (int32 Index = 0; Widget && Index < Entries.Num(); ++Index)
    {
        if (Entries[Index].Widget.Get() == Widget)
        {
            // Goes before the notification, so a second RemoveWidget from destruct code finds
            // nothing and returns false.
            Entries.RemoveAt(Index);
            Widget->NotifyRemovedFromScreen();
            return true;
        }
    }
    return false;
}

bool UGameViewportSubsystem::IsWidgetAdded(const UWidget* Widget) const
{
    // Not by the z-order: -1 is a z-order a widget may be added at.
    for (const FEntry& Entry : Entries)
    {
        if (Widget && Entry.Widget.Get() == Widget)
        {
            return true;
        }
    }
    return false;
}

int32 UGameViewportSubsystem::GetWidgetZOrder(const UWidget* Widget) const
{
    for (const FEntry& Entry : Entries)
    {
        if (Widget && Entry.Widget.Get() == Widget)
        {
            return Entry.ZOrder;
        }
    }
    return INDEX_NONE;
}

TArray<UWidget*> UGameViewportSubsystem::GetWidgets() const
{
    TArray<UWidget*> Widgets;
    GetWidgets(Widgets);
    return Widgets;
}

void UGameViewportSubsystem::GetWidgets(TArray<UWidget*>& OutWidgets) const
{
    // Reset keeps the array's memory, which lets a caller that reuses its list avoid a new
    // allocation.
    OutWidgets.Reset();
    for (const FEntry& Entry : Entries)
    {
        if (UWidget* Widget = Entry.Widget.Get())
        {
            OutWidgets.Add(Widget);
        }
    }
}

void UGameViewportSubsystem::RemoveAllWidgets()
{
    const TArray<UWidget*> Widgets = GetWidgets();
    // Emptied before the notifications, so handlers may add or remove widgets while the loop runs
    // over the copy; a widget added by one of them stays in the list.
    Entries.Reset();
    for (UWidget* Widget : Widgets)
    {
        Widget->NotifyRemovedFromScreen();
    }
}

FString UGameViewportSubsystem::DumpWidgetTree() const
{
    const TArray<UWidget*> Widgets = GetWidgets();
    FString Out = FString::Printf(TEXT("Viewport: %d widget(s), top-most first\n"), Widgets.Num());
    // The list has the lowest z-order first, so it is read backwards to print the top-most widget
    // first.
    for (int32 Index = Widgets.Num() - 1; Index >= 0; --Index)
    {
        Out += FString::Printf(TEXT("[z=%d] "), GetWidgetZOrder(Widgets[Index]));
        FString Tree;
        DumpTree(Widgets[Index], 0, Tree);
        Out += Tree;
    }
    return Out;
}

void UGameViewportSubsystem::Tick(float DeltaTime)
{
    // Every frame: the widgets go into a scratch list (a widget's tick may add or remove some).
    TScratchArray<UWidget*> Widgets;
    GetWidgets(*Widgets);
    // A widget added during this loop is not in the scratch list and gets its first tick in the
    // next frame.
    for (UWidget* Widget : *Widgets)
    {
        TickTree(Widget, DeltaTime);
    }
}

UWorld* UGameViewportSubsystem::GetTickableGameObjectWorld() const
{
    const UGameInstance* GameInstance = GetGameInstance();
    return GameInstance ? GameInstance->GetWorld() : nullptr;
}
