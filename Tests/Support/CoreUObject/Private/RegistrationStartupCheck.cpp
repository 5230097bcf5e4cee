// Every test binary that links the object system checks, before its first test, that each class
// and struct its modules declare has registered, and that each object pointer they hold is
// reflected (or marked NOT_OWNED).
#include "Tests/StartupChecks.h"
#include "UObject/RegistrationCheck.h"

namespace
{
const bool bRegistered = FStartupChecks::Register(TEXT("Declared but not registered"),
                                                  []() { return FRegistrationCheck::FindUnregistered(); });
const bool bPointersReflected =
    FStartupChecks::Register(TEXT("Object pointer not reflected (reflect it or mark it NOT_OWNED)"),
                             []() { return FRegistrationCheck::FindUnreflectedPointers(); });
} // namespace
