// UGameViewportSubsystem: the game's screen: the widgets added to the viewport, each with a
// z-order (higher is on top; equal z-orders stack in the order they were added). It ticks the
// shown user widgets every frame, also while the game is paused, and writes the text dump of the
// screen ("UI.Dump" at the console).
//
// The viewport has a size (1920 x 1080 until the window is resized, SetViewportSize); a change of
// size raises OnViewportResized, after the new size is kept.
//
// Rules a caller must know: a widget that is freed drops out of the viewport by itself.
#pragma once

#include "Delegates/DelegateMacros.h"
#include "Math/IntPoint.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "Tickable.h"
#include "UObject/WeakObjectPtr.h"

class UWidget;

DECLARE_MULTICAST_DELEGATE_OneParam(FOnGameViewportResized, FIntPoint /*NewSize*/);

class UMG_API UGameViewportSubsystem : public UGameInstanceSubsystem, public FTickableGameObject
{
    DECLARE_CLASS(UGameViewportSubsystem, UGameInstanceSubsystem)
public:
    // The viewport of the running game instance, or null.
    static UGameViewportSubsystem* Get();

    void Deinitialize() override;

    FIntPoint GetViewportSize() const { return ViewportSize; }
    // The window was resized: keeps the size and raises OnViewportResized when it changed.
    void SetViewportSize(FIntPoint NewSize);
    FOnGameViewportResized OnViewportResized;

    // False when the widget is null or already added.
    bool AddWidget(UWidget* Widget, int32 ZOrder = 0);
    bool RemoveWidget(UWidget* Widget);
    bool IsWidgetAdded(const UWidget* Widget) const;
    // -1 when the widget is not in the viewport (IsWidgetAdded tells a widget added at -1 apart).
    int32 GetWidgetZOrder(const UWidget* Widget) const;
    // Bottom to top.
    TArray<UWidget*> GetWidgets() const;
    // The same into OutWidgets (emptied first), for callers that keep a list.
    void GetWidgets(TArray<UWidget*>& OutWidgets) const;
    void RemoveAllWidgets();

    // The screen as text: one line per widget, top-most root first, children indented.
    FString DumpWidgetTree() const;

    void Tick(float DeltaTime) override;
    bool IsTickableWhenPaused() const override { return true; }
    UWorld* GetTickableGameObjectWorld() const override;
    bool IsAllowedToTick() const override { return IsSubsystemInitialized(); }

private:
    struct FEntry
    {
        TWeakObjectPtr<UWidget> Widget;
        int32 ZOrder = 0;
        uint64 Order = 0;
    };

    void Prune();

    TArray<FEntry> Entries;
    FIntPoint ViewportSize = FIntPoint(1920, 1080);
    uint64 NextOrder = 0;
};
