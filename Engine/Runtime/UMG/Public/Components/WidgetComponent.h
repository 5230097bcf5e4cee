// UWidgetComponent: a user widget shown on an actor (a health bar over an enemy, a prompt on a
// door), in world or screen space, with a draw size and pivot. The widget is made from
// WidgetClass when the component begins play (for the first local player) and is on screen while
// the component is visible.
#pragma once

#include "Components/PrimitiveComponent.h"
#include "Templates/SubclassOf.h"

class UUserWidget;

enum class EWidgetSpace : uint8
{
    World,
    Screen,
};
DECLARE_ENUM(EWidgetSpace)

template <class T> class TClassBuilder;
class UMG_API UWidgetComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UWidgetComponent, UPrimitiveComponent)
public:
    EWidgetSpace Space = EWidgetSpace::World;
    TSubclassOf<UUserWidget> WidgetClass;
    FIntPoint DrawSize = FIntPoint(500, 500);
    FVector2D Pivot = FVector2D(0.5, 0.5);
    bool bDrawAtDesiredSize = false;

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void OnVisibilityChanged() override;

    // Makes the widget from WidgetClass when there is none.
    void InitWidget();
    void SetWidget(UUserWidget* InWidget);
    UUserWidget* GetUserWidgetObject() const { return Widget; }
    UUserWidget* GetWidget() const { return Widget; }
    void SetWidgetClass(TSubclassOf<UUserWidget> InWidgetClass) { WidgetClass = InWidgetClass; }
    void SetDrawSize(const FVector2D& Size)
    {
        DrawSize = FIntPoint(static_cast<int32>(Size.X), static_cast<int32>(Size.Y));
    }
    FVector2D GetDrawSize() const { return FVector2D(DrawSize.X, DrawSize.Y); }
    void SetPivot(const FVector2D& InPivot) { Pivot = InPivot; }
    FVector2D GetPivot() const { return Pivot; }
    void SetWidgetSpace(EWidgetSpace NewSpace) { Space = NewSpace; }
    EWidgetSpace GetWidgetSpace() const { return Space; }
    // The widget is on screen: the component is visible, playing, and holds a widget.
    bool IsWidgetShown() const;

    static void RegisterReflection(TClassBuilder<UWidgetComponent>& Class);

private:
    void UpdateWidgetOnScreen();

    // Reflected: a widget that is freed leaves null here.
    UUserWidget* Widget = nullptr;
    bool bPlaying = false;
};
