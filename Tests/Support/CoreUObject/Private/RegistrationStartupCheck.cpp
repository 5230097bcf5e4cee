// Every test binary that links the object system checks, before its first test, that each class
// and struct its modules declare has registered.
#include "Tests/StartupChecks.h"
#include "UObject/RegistrationCheck.h"

namespace
{
const bool bRegistered = FStartupChecks::Register(TEXT("Declared but not registered"),
                                                  []() { return FRegistrationCheck::FindUnregistered(); });
} // namespace
