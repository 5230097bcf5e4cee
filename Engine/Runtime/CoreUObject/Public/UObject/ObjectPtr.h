// TObjectPtr<T>: the engine's spelling of a reflected object pointer; here a plain raw pointer.
#pragma once

template <class T> using TObjectPtr = T*;
