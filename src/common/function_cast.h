// Conversion between function pointer types, as a driver's function table stores every
// function under one generic type: through the generic `void (*)()`, which the compilers
// accept for such round trips.
#pragma once

template <typename To, typename From> To FunctionCast(From function) {
    return reinterpret_cast<To>(reinterpret_cast<void (*)()>(function));
}
