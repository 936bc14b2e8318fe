#pragma once

// The values of an enumeration, for HelperMethods::GetValues<T>(). Specialise it, next
// to the enumeration, with `static constexpr std::array<E, N> VALUES{...}`.
template <class E>
struct EnumValues;
