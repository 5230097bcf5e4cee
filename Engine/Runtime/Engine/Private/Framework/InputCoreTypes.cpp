/*
 * Defines the input keys as named constants, collects them in one list and answers questions about
 * a key by its name. Each constant registers itself during static initialization, and validity is
 * later judged by membership in that list. The text import and export functions let reflection
 * read and write a key as its plain name.
 */
#include "InputCoreTypes.h"

#include "UObject/Reflection.h"

namespace
{
void ExportKey(FString& Out, const void* Value)
{
    Out += static_cast<const FKey*>(Value)->ToString();
}

// A bare or quoted key name up to a delimiter of the surrounding text form.
const TCHAR* ImportKey(const TCHAR* Buffer, void* Value)
{
    const TCHAR* Cursor = Buffer;
    // The opening character picks the rule for the end: a quoted name runs to the next quote, a
    // bare one to a comma, closing parenthesis or whitespace.
    const bool bQuoted = *Cursor == '"';
    Cursor += bQuoted ? 1 : 0;
    const TCHAR* Start = Cursor;
    while (*Cursor &&
           (bQuoted ? *Cursor != '"' : (*Cursor != ',' && *Cursor != ')' && !FChar::IsWhitespace(*Cursor))))
    {
        ++Cursor;
    }
    // The text ended before the closing quote. Null reports the failure, and Value has not been
    // written yet.
    if (bQuoted && *Cursor != '"')
    {
        return nullptr;
    }
    *static_cast<FKey*>(Value) = FKey(FName(FString(Start, static_cast<int32>(Cursor - Start))));
    // A closing quote is consumed, but a bare name's delimiter is left for the caller. For
    // "Tab,Enter" without quotes the key is Tab and the result points at the comma.
    return Cursor + (bQuoted ? 1 : 0);
}

// A local static is built on first use, so the list exists before the first key constant adds
// itself, whatever the order of static initialization.
TArray<FKey>& MutableAllKeys()
{
    static TArray<FKey> Keys;
    return Keys;
}

FKey DefineKey(const TCHAR* Name)
{
    FKey Key(Name);
    MutableAllKeys().Add(Key);
    return Key;
}
} // namespace

IMPLEMENT_STRUCT(FKey, "/Script/InputCore")
{
    REFLECT_PROPERTY(Struct, KeyName);
    Struct.TextForm(&ExportKey, &ImportKey);
}

// The constant's identifier is also turned into the key's name, so the two cannot drift apart.
// Renaming a constant therefore changes the name that text import must match.
#define UE_DEFINE_KEY(Name) const FKey EKeys::Name = DefineKey(TEXT(#Name))

// Built directly and not through DefineKey, so it stays out of the list of all keys.
const FKey EKeys::Invalid = FKey(NAME_None);
UE_DEFINE_KEY(AnyKey);
UE_DEFINE_KEY(MouseX);
UE_DEFINE_KEY(MouseY);
UE_DEFINE_KEY(Mouse2D);
UE_DEFINE_KEY(MouseWheelAxis);
UE_DEFINE_KEY(LeftMouseButton);
UE_DEFINE_KEY(RightMouseButton);
UE_DEFINE_KEY(MiddleMouseButton);
UE_DEFINE_KEY(ThumbMouseButton);
UE_DEFINE_KEY(ThumbMouseButton2);
UE_DEFINE_KEY(BackSpace);
UE_DEFINE_KEY(Tab);
UE_DEFINE_KEY(Enter);
UE_DEFINE_KEY(Pause);
UE_DEFINE_KEY(CapsLock);
UE_DEFINE_KEY(Escape);
UE_DEFINE_KEY(SpaceBar);
UE_DEFINE_KEY(PageUp);
UE_DEFINE_KEY(PageDown);
UE_DEFINE_KEY(End);
UE_DEFINE_KEY(Home);
UE_DEFINE_KEY(Left);
UE_DEFINE_KEY(Up);
UE_DEFINE_KEY(Right);
UE_DEFINE_KEY(Down);
UE_DEFINE_KEY(Insert);
UE_DEFINE_KEY(Delete);
UE_DEFINE_KEY(Zero);
UE_DEFINE_KEY(One);
UE_DEFINE_KEY(Two);
UE_DEFINE_KEY(Three);
UE_DEFINE_KEY(Four);
UE_DEFINE_KEY(Five);
UE_DEFINE_KEY(Six);
UE_DEFINE_KEY(Seven);
UE_DEFINE_KEY(Eight);
UE_DEFINE_KEY(Nine);
UE_DEFINE_KEY(A);
UE_DEFINE_KEY(B);
UE_DEFINE_KEY(C);
UE_DEFINE_KEY(D);
UE_DEFINE_KEY(E);
UE_DEFINE_KEY(F);
UE_DEFINE_KEY(G);
UE_DEFINE_KEY(H);
UE_DEFINE_KEY(I);
UE_DEFINE_KEY(J);
UE_DEFINE_KEY(K);
UE_DEFINE_KEY(L);
UE_DEFINE_KEY(M);
UE_DEFINE_KEY(N);
UE_DEFINE_KEY(O);
UE_DEFINE_KEY(P);
UE_DEFINE_KEY(Q);
UE_DEFINE_KEY(R);
UE_DEFINE_KEY(S);
UE_DEFINE_KEY(T);
UE_DEFINE_KEY(U);
UE_DEFINE_KEY(V);
UE_DEFINE_KEY(W);
UE_DEFINE_KEY(X);
UE_DEFINE_KEY(Y);
UE_DEFINE_KEY(Z);
UE_DEFINE_KEY(F1);
UE_DEFINE_KEY(F2);
UE_DEFINE_KEY(F3);
UE_DEFINE_KEY(F4);
UE_DEFINE_KEY(F5);
UE_DEFINE_KEY(F6);
UE_DEFINE_KEY(F7);
UE_DEFINE_KEY(F8);
UE_DEFINE_KEY(F9);
UE_DEFINE_KEY(F10);
UE_DEFINE_KEY(F11);
UE_DEFINE_KEY(F12);
UE_DEFINE_KEY(LeftShift);
UE_DEFINE_KEY(RightShift);
UE_DEFINE_KEY(LeftControl);
UE_DEFINE_KEY(RightControl);
UE_DEFINE_KEY(LeftAlt);
UE_DEFINE_KEY(RightAlt);
UE_DEFINE_KEY(Tilde);
UE_DEFINE_KEY(Gamepad_Left2D);
UE_DEFINE_KEY(Gamepad_LeftX);
UE_DEFINE_KEY(Gamepad_LeftY);
UE_DEFINE_KEY(Gamepad_Right2D);
UE_DEFINE_KEY(Gamepad_RightX);
UE_DEFINE_KEY(Gamepad_RightY);
UE_DEFINE_KEY(Gamepad_LeftTriggerAxis);
UE_DEFINE_KEY(Gamepad_RightTriggerAxis);
UE_DEFINE_KEY(Gamepad_LeftThumbstick);
UE_DEFINE_KEY(Gamepad_RightThumbstick);
UE_DEFINE_KEY(Gamepad_Special_Left);
UE_DEFINE_KEY(Gamepad_Special_Right);
UE_DEFINE_KEY(Gamepad_FaceButton_Bottom);
UE_DEFINE_KEY(Gamepad_FaceButton_Right);
UE_DEFINE_KEY(Gamepad_FaceButton_Left);
UE_DEFINE_KEY(Gamepad_FaceButton_Top);
UE_DEFINE_KEY(Gamepad_LeftShoulder);
UE_DEFINE_KEY(Gamepad_RightShoulder);
UE_DEFINE_KEY(Gamepad_LeftTrigger);
UE_DEFINE_KEY(Gamepad_RightTrigger);
UE_DEFINE_KEY(Gamepad_DPad_Up);
UE_DEFINE_KEY(Gamepad_DPad_Down);
UE_DEFINE_KEY(Gamepad_DPad_Right);
UE_DEFINE_KEY(Gamepad_DPad_Left);

#undef UE_DEFINE_KEY

const TArray<FKey>& EKeys::GetAllKeys()
{
    return MutableAllKeys();
}

bool FKey::IsValid() const
{
    // A key can carry any name, for example one read from text, so a name alone is not enough: it
    // must also be among the registered keys. The search is linear.
    return !KeyName.IsNone() && EKeys::GetAllKeys().Contains(*this);
}

bool FKey::IsGamepadKey() const
{
    // Decided by prefix alone, so an unregistered key whose name starts this way also counts, and
    // a new gamepad key needs the prefix.
    return KeyName.ToString().StartsWith(TEXT("Gamepad_"));
}

bool FKey::IsMouseButton() const
{
    return *this == EKeys::LeftMouseButton || *this == EKeys::RightMouseButton ||
           *this == EKeys::MiddleMouseButton || *this == EKeys::ThumbMouseButton ||
           *this == EKeys::ThumbMouseButton2;
}

bool FKey::IsAxis1D() const
{
    // A fixed list: a new one-dimensional axis key is not recognised until it is added here. The
    // paired 2D keys belong to IsAxis2D.
    return *this == EKeys::MouseX || *this == EKeys::MouseY || *this == EKeys::MouseWheelAxis ||
           *this == EKeys::Gamepad_LeftX || *this == EKeys::Gamepad_LeftY || *this == EKeys::Gamepad_RightX ||
           *this == EKeys::Gamepad_RightY || *this == EKeys::Gamepad_LeftTriggerAxis ||
           *this == EKeys::Gamepad_RightTriggerAxis;
}

bool FKey::IsAxis2D() const
{
    return *this == EKeys::Mouse2D || *this == EKeys::Gamepad_Left2D || *this == EKeys::Gamepad_Right2D;
}

FText FKey::GetDisplayName() const
{
    return FText::FromName(KeyName);
}
