/*
 * Exposes a button's click sound and its navigate-sound switch to the editor.
 */
#include "Feature/MenuBase/NavButtonBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UNavButtonBase, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ClickSound, CPF_Edit);
    REFLECT_PROPERTY(Class, bPlayNavigateSound, CPF_Edit);
}
