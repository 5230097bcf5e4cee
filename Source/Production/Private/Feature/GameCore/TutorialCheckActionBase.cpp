/*
 * Registers an abstract check action whose base check reports false.
 */
#include "Feature/GameCore/TutorialCheckActionBase.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UTutorialCheckActionBase, "/Script/Production", CLASS_Abstract) {}

bool UTutorialCheckActionBase::IsCheckPassed() const
{
    return false;
}
