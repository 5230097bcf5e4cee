// FKey: a key, button or axis of the keyboard, mouse or gamepad, by the engine's key name
// ("SpaceBar", "Gamepad_FaceButton_Bottom", "Gamepad_LeftX"). EKeys holds the keys the game and
// the input layer name. Keys compare by name; a key is valid when its name is one EKeys knows.
//
// Rules a caller must know: the text form of a key is its name; gamepad keys are the ones whose
// names start with "Gamepad_"; axis keys carry a value in [-1, 1] (2D keys two of them).
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

struct ENGINE_API FKey
{
    DECLARE_STRUCT(FKey)

    FKey() = default;
    FKey(FName InName) : KeyName(InName) {}
    FKey(const TCHAR* InName) : KeyName(InName) {}

    bool IsValid() const;
    bool IsGamepadKey() const;
    bool IsMouseButton() const;
    // An axis (analog) key rather than a button.
    bool IsAxis1D() const;
    bool IsAxis2D() const;
    FName GetFName() const { return KeyName; }
    FString ToString() const { return KeyName.ToString(); }
    FText GetDisplayName() const;

    bool operator==(const FKey& Other) const { return KeyName == Other.KeyName; }
    bool operator!=(const FKey& Other) const { return KeyName != Other.KeyName; }
    friend uint32 GetTypeHash(const FKey& Key) { return GetTypeHash(Key.KeyName); }

    FName KeyName;
};

inline FString LexToString(const FKey& Key)
{
    return Key.ToString();
}

// What a key did: the events of the legacy action bindings.
enum EInputEvent : uint8
{
    IE_Pressed = 0,
    IE_Released = 1,
    IE_Repeat = 2,
    IE_DoubleClick = 3,
    IE_Axis = 4,
    IE_MAX = 5,
};

struct ENGINE_API EKeys
{
    static const FKey AnyKey;
    static const FKey Invalid;

    static const FKey MouseX, MouseY, Mouse2D, MouseWheelAxis;
    static const FKey LeftMouseButton, RightMouseButton, MiddleMouseButton, ThumbMouseButton,
        ThumbMouseButton2;

    static const FKey BackSpace, Tab, Enter, Pause, CapsLock, Escape, SpaceBar, PageUp, PageDown, End, Home,
        Left, Up, Right, Down, Insert, Delete;
    static const FKey Zero, One, Two, Three, Four, Five, Six, Seven, Eight, Nine;
    static const FKey A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z;
    static const FKey F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12;
    static const FKey LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, Tilde;

    static const FKey Gamepad_Left2D, Gamepad_LeftX, Gamepad_LeftY, Gamepad_Right2D, Gamepad_RightX,
        Gamepad_RightY, Gamepad_LeftTriggerAxis, Gamepad_RightTriggerAxis;
    static const FKey Gamepad_LeftThumbstick, Gamepad_RightThumbstick, Gamepad_Special_Left,
        Gamepad_Special_Right, Gamepad_FaceButton_Bottom, Gamepad_FaceButton_Right, Gamepad_FaceButton_Left,
        Gamepad_FaceButton_Top, Gamepad_LeftShoulder, Gamepad_RightShoulder, Gamepad_LeftTrigger,
        Gamepad_RightTrigger, Gamepad_DPad_Up, Gamepad_DPad_Down, Gamepad_DPad_Right, Gamepad_DPad_Left;

    // Every key EKeys defines, in definition order.
    static const TArray<FKey>& GetAllKeys();
    static bool IsGamepadKey(const FKey& Key) { return Key.IsGamepadKey(); }
};
