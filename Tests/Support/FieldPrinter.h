#pragma once

// A row of a table of cases printed field by field, for the rows' PrintTo: a failing row then shows
// its values instead of its bytes.
#include <gtest/gtest-printers.h>

#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <type_traits>

namespace KeldoraTest {

// Each field after its name, as GoogleTest prints it: `cents: 5, text: "0,05 €"`. An enumerator
// shows as its raw value where its enumeration has them (`rawValues`, as generated ones do), else as
// its number.
template <typename... Fields>
void printFields(std::ostream *out, std::initializer_list<const char *> names, const Fields &...fields)
{
    auto name = names.begin();
    const char *separator = "";
    const auto printField = [&](const auto &field) {
        *out << separator << (name != names.end() ? *name++ : "?") << ": ";
        separator = ", ";
        using Field = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_enum_v<Field> && requires { rawValues(field); })
            *out << rawValues(field).at(static_cast<std::size_t>(field));
        else if constexpr (std::is_enum_v<Field>)
            *out << static_cast<long long>(field);
        else
            *out << testing::PrintToString(field);
    };
    (printField(fields), ...);
}

} // namespace KeldoraTest
