#pragma once
// Names of enumeration values, for the places where a value travels as text: scene names,
// form fields, server replies, resource names. Names are exact and case-sensitive.
//
// An enumeration opts in by specialising EnumNameTable with its value/name pairs:
//
//     template <> struct EnumNameTable<Scenes> {
//         static constexpr std::array<EnumName<Scenes>, 2> entries{{{Scenes::A, "A"}, ...}};
//     };

#include <array>
#include <optional>
#include <string_view>

namespace VantorInteractive::Shared {

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

template <class E>
struct EnumNameTable;  // specialised next to each enumeration

// The value's name, or an empty view for a number that names no value.
template <class E>
constexpr std::string_view NameOf(E value) {
    for (const auto& entry : EnumNameTable<E>::entries)
        if (entry.value == value) return entry.name;
    return {};
}

// The value with exactly this name; nothing for an unknown name (the caller reports it).
template <class E>
constexpr std::optional<E> ValueOf(std::string_view name) {
    for (const auto& entry : EnumNameTable<E>::entries)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

}  // namespace VantorInteractive::Shared
