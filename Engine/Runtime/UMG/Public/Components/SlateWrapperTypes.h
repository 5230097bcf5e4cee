// The widget framework's shared vocabulary: visibility, alignment, margins, brushes, render
// transforms, button styles and the small enums the widgets take.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;

enum class ESlateVisibility : uint8
{
    Visible,
    Collapsed,
    Hidden,
    HitTestInvisible,
    SelfHitTestInvisible,
};
DECLARE_ENUM(ESlateVisibility)

enum EHorizontalAlignment : uint8
{
    HAlign_Fill,
    HAlign_Left,
    HAlign_Center,
    HAlign_Right,
};
DECLARE_ENUM(EHorizontalAlignment)

enum EVerticalAlignment : uint8
{
    VAlign_Fill,
    VAlign_Top,
    VAlign_Center,
    VAlign_Bottom,
};
DECLARE_ENUM(EVerticalAlignment)

namespace ESelectInfo
{
enum Type : uint8
{
    OnKeyPress,
    OnNavigation,
    OnMouseClick,
    Direct,
};
}

enum class EUMGSequencePlayMode : uint8
{
    Forward,
    Reverse,
    PingPong,
};
DECLARE_ENUM(EUMGSequencePlayMode)

struct UMG_API FMargin
{
    DECLARE_STRUCT(FMargin)

    FMargin() = default;
    explicit FMargin(float Uniform) : Left(Uniform), Top(Uniform), Right(Uniform), Bottom(Uniform) {}
    FMargin(float InLeft, float InTop, float InRight, float InBottom)
        : Left(InLeft), Top(InTop), Right(InRight), Bottom(InBottom)
    {
    }
    bool operator==(const FMargin& Other) const = default;

    float Left = 0.0f;
    float Top = 0.0f;
    float Right = 0.0f;
    float Bottom = 0.0f;
};

// How a widget is drawn: an image resource (texture or material), its size and tint.
struct UMG_API FSlateBrush
{
    DECLARE_STRUCT(FSlateBrush)

    UObject* GetResourceObject() const { return ResourceObject; }
    void SetResourceObject(UObject* InResourceObject) { ResourceObject = InResourceObject; }

    UObject* ResourceObject = nullptr;
    FVector2D ImageSize = FVector2D(32.0, 32.0);
    FLinearColor TintColor = FLinearColor::White;
};

struct UMG_API FWidgetTransform
{
    DECLARE_STRUCT(FWidgetTransform)

    bool IsIdentity() const
    {
        return Translation.IsZero() && Scale == FVector2D(1.0, 1.0) && Shear.IsZero() && Angle == 0.0f;
    }

    FVector2D Translation = FVector2D::ZeroVector;
    FVector2D Scale = FVector2D(1.0, 1.0);
    FVector2D Shear = FVector2D::ZeroVector;
    float Angle = 0.0f;
};

struct UMG_API FButtonStyle
{
    DECLARE_STRUCT(FButtonStyle)

    FSlateBrush Normal;
    FSlateBrush Hovered;
    FSlateBrush Pressed;
    FSlateBrush Disabled;
};

// Where ScrollWidgetIntoView puts the widget: just into view (the least scroll), at the top (or
// left), in the centre, or at the bottom (or right).
enum class EDescendantScrollDestination : uint8
{
    IntoView,
    TopOrLeft,
    Center,
    BottomOrRight,
};
DECLARE_ENUM(EDescendantScrollDestination)

// ---- Input events of widgets ---------------------------------------------------------------------

// The geometry a widget is handed with an input event. Nothing is laid out headless, so it carries
// nothing; it is passed where the engine passes it.
struct UMG_API FGeometry
{
};

// A widget's answer to an input event: handled events go no further.
class UMG_API FReply
{
public:
    static FReply Handled() { return FReply(true); }
    static FReply Unhandled() { return FReply(false); }
    bool IsEventHandled() const { return bHandled; }

private:
    explicit FReply(bool bInHandled) : bHandled(bInHandled) {}
    bool bHandled = false;
};

// Why the keyboard (or a user's) focus moved.
enum class EFocusCause : uint8
{
    Mouse,
    Navigation,
    SetDirectly,
    Cleared,
    OtherWidgetLostFocus,
    WindowActivate,
};
DECLARE_ENUM(EFocusCause)

class UMG_API FFocusEvent
{
public:
    FFocusEvent() = default;
    FFocusEvent(EFocusCause InCause, uint32 InUserIndex) : Cause(InCause), UserIndex(InUserIndex) {}
    EFocusCause GetCause() const { return Cause; }
    uint32 GetUser() const { return UserIndex; }

private:
    EFocusCause Cause = EFocusCause::SetDirectly;
    uint32 UserIndex = 0;
};
