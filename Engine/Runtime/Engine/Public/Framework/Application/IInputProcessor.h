// IInputProcessor: a pre-processor of the UI framework's key and mouse events. Registered
// processors see every key and mouse event, in their order, before the widgets and the game's
// player controller; one that answers true has handled the event and it goes no further.
#pragma once

#include "InputCoreTypes.h"
#include "Math/Vector2D.h"

class FSlateApplication;

struct ENGINE_API FKeyEvent
{
    FKeyEvent() = default;
    FKeyEvent(const FKey& InKey, uint32 InUserIndex = 0, bool bInIsRepeat = false)
        : Key(InKey), UserIndex(InUserIndex), bIsRepeat(bInIsRepeat)
    {
    }
    const FKey& GetKey() const { return Key; }
    uint32 GetUserIndex() const { return UserIndex; }
    bool IsRepeat() const { return bIsRepeat; }

    FKey Key;
    uint32 UserIndex = 0;
    bool bIsRepeat = false;
};

struct ENGINE_API FAnalogInputEvent : public FKeyEvent
{
    FAnalogInputEvent() = default;
    FAnalogInputEvent(const FKey& InKey, uint32 InUserIndex, float InAnalogValue)
        : FKeyEvent(InKey, InUserIndex), AnalogValue(InAnalogValue)
    {
    }
    float GetAnalogValue() const { return AnalogValue; }

    float AnalogValue = 0.0f;
};

// A mouse event, in screen pixels: a move (no effecting button), or a button's press, release or
// double-click at the cursor's position (the effecting button).
struct ENGINE_API FPointerEvent
{
    FPointerEvent() = default;
    FPointerEvent(const FVector2D& InScreenSpacePosition, const FVector2D& InLastScreenSpacePosition,
                  uint32 InUserIndex = 0)
        : ScreenSpacePosition(InScreenSpacePosition), LastScreenSpacePosition(InLastScreenSpacePosition),
          UserIndex(InUserIndex)
    {
    }
    FPointerEvent(const FVector2D& InScreenSpacePosition, const FKey& InEffectingButton, uint32 InUserIndex = 0)
        : ScreenSpacePosition(InScreenSpacePosition), LastScreenSpacePosition(InScreenSpacePosition),
          EffectingButton(InEffectingButton), UserIndex(InUserIndex)
    {
    }
    const FVector2D& GetScreenSpacePosition() const { return ScreenSpacePosition; }
    const FVector2D& GetLastScreenSpacePosition() const { return LastScreenSpacePosition; }
    FVector2D GetCursorDelta() const { return ScreenSpacePosition - LastScreenSpacePosition; }
    // The button pressed, released or double-clicked; invalid for a move.
    const FKey& GetEffectingButton() const { return EffectingButton; }
    uint32 GetUserIndex() const { return UserIndex; }

    FVector2D ScreenSpacePosition = FVector2D::ZeroVector;
    FVector2D LastScreenSpacePosition = FVector2D::ZeroVector;
    FKey EffectingButton;
    uint32 UserIndex = 0;
};

class ENGINE_API IInputProcessor
{
public:
    virtual ~IInputProcessor() = default;
    virtual bool HandleKeyDownEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent)
    {
        (void)SlateApp;
        (void)InKeyEvent;
        return false;
    }
    virtual bool HandleKeyUpEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent)
    {
        (void)SlateApp;
        (void)InKeyEvent;
        return false;
    }
    virtual bool HandleAnalogInputEvent(FSlateApplication& SlateApp,
                                        const FAnalogInputEvent& InAnalogInputEvent)
    {
        (void)SlateApp;
        (void)InAnalogInputEvent;
        return false;
    }
    virtual bool HandleMouseMoveEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent)
    {
        (void)SlateApp;
        (void)MouseEvent;
        return false;
    }
    virtual bool HandleMouseButtonDownEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent)
    {
        (void)SlateApp;
        (void)MouseEvent;
        return false;
    }
    virtual bool HandleMouseButtonUpEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent)
    {
        (void)SlateApp;
        (void)MouseEvent;
        return false;
    }
    virtual bool HandleMouseButtonDoubleClickEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent)
    {
        (void)SlateApp;
        (void)MouseEvent;
        return false;
    }
    virtual const TCHAR* GetDebugName() const { return TEXT("InputProcessor"); }
};
