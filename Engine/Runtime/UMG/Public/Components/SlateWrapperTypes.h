// The widget framework's shared vocabulary: visibility, alignment, margins, brushes, render
// transforms, button styles and the small enums the widgets take.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;
class UWidget;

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

// A colour of the widget framework as content sets it: here always a specified colour.
struct UMG_API FSlateColor
{
    DECLARE_STRUCT(FSlateColor)

    FSlateColor() = default;
    FSlateColor(const FLinearColor& InColor) : SpecifiedColor(InColor) {}
    const FLinearColor& GetSpecifiedColor() const { return SpecifiedColor; }
    bool operator==(const FSlateColor& Other) const = default;

    FLinearColor SpecifiedColor = FLinearColor::White;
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

// A font and its size in points. Headless, nothing is measured: a font's tallest character, which
// text layout and inline images size themselves by, is as tall as its size.
struct UMG_API FSlateFontInfo
{
    DECLARE_STRUCT(FSlateFontInfo)

    UObject* FontObject = nullptr;
    FName TypefaceFontName;
    float Size = 24.0f;

    float GetMaxCharacterHeight() const { return Size; }
};

// How a run of text is drawn: its font and colour.
struct UMG_API FTextBlockStyle
{
    DECLARE_STRUCT(FTextBlockStyle)

    FSlateFontInfo Font;
    FLinearColor ColorAndOpacity = FLinearColor::White;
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

// Where a widget lies on the screen: its top-left corner and its size, in screen pixels (the
// screen is the game's viewport). Nothing is measured headless: a widget's geometry is the one the
// game, its layout or a test gave it (UWidget::SetCachedGeometry), else its parent's.
struct UMG_API FGeometry
{
    FGeometry() = default;
    FGeometry(const FVector2D& InAbsolutePosition, const FVector2D& InSize)
        : AbsolutePosition(InAbsolutePosition), Size(InSize)
    {
    }
    const FVector2D& GetAbsolutePosition() const { return AbsolutePosition; }
    const FVector2D& GetLocalSize() const { return Size; }
    FVector2D GetAbsoluteSize() const { return Size; }
    // Within the rectangle, its edges included; never for a size that is not positive.
    bool IsUnderLocation(const FVector2D& AbsoluteCoordinate) const
    {
        return Size.X > 0.0 && Size.Y > 0.0 && AbsoluteCoordinate.X >= AbsolutePosition.X &&
               AbsoluteCoordinate.Y >= AbsolutePosition.Y && AbsoluteCoordinate.X <= AbsolutePosition.X + Size.X &&
               AbsoluteCoordinate.Y <= AbsolutePosition.Y + Size.Y;
    }
    FVector2D AbsoluteToLocal(const FVector2D& AbsoluteCoordinate) const { return AbsoluteCoordinate - AbsolutePosition; }
    FVector2D LocalToAbsolute(const FVector2D& LocalCoordinate) const { return LocalCoordinate + AbsolutePosition; }
    bool operator==(const FGeometry& Other) const = default;

    FVector2D AbsolutePosition = FVector2D::ZeroVector;
    FVector2D Size = FVector2D::ZeroVector;
};

// A widget's answer to an input event: handled events go no further. A handled mouse event may
// ask for the mouse capture (every mouse event then goes to that widget) or release it.
class UMG_API FReply
{
public:
    static FReply Handled() { return FReply(true); }
    static FReply Unhandled() { return FReply(false); }
    bool IsEventHandled() const { return bHandled; }
    FReply& CaptureMouse(UWidget* InMouseCaptor)
    {
        MouseCaptor = InMouseCaptor;
        bReleaseMouseCapture = false;
        return *this;
    }
    FReply& ReleaseMouseCapture()
    {
        MouseCaptor = nullptr;
        bReleaseMouseCapture = true;
        return *this;
    }
    UWidget* GetMouseCaptor() const { return MouseCaptor; }
    bool ShouldReleaseMouse() const { return bReleaseMouseCapture; }

private:
    explicit FReply(bool bInHandled) : bHandled(bInHandled) {}
    bool bHandled = false;
    bool bReleaseMouseCapture = false;
    UWidget* MouseCaptor = nullptr;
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
