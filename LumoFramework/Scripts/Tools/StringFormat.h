#pragma once
// Composite formatting of boxed arguments: "{index[,alignment][:format]}" items in a text, "{{" and "}}" for
// literal braces. Localised texts and their arguments come together here, so the rules are strict and every
// mismatch is an exception the caller can turn into a log line.
//
// Decisions:
// - Errors throw FormatException: a lone "{" or "}", an item that is not closed, an index or alignment that is not
//   a number below 1,000,000, an index past the last argument, "{" inside a format string, an argument of a type
//   this helper does not know, and a format string the argument's kind does not accept.
// - Numbers are written with invariant rules ("." decimal point, "," group separator, "-" sign), as the rest of
//   the framework writes them, whatever the device language.
// - Standard numeric format strings: a letter and an optional precision 0 to 99. Integers take D, X (width of
//   their own type, two's complement), F, N, E, G, P; floating values take F, N, E, G, P and R. An empty format is
//   G: shortest round-trip digits, exponent form from 1E+15 and below 1E-05 (like "1E-05"). E uses a three-digit
//   exponent ("1.234560E+003"), G an exponent of at least two digits. Custom patterns ("0.00", "#,##0") are not
//   supported and throw.
// - Texts (std::string, std::string_view, C strings) ignore their format string; bools write "True" / "False";
//   a char writes itself.
// - Alignment pads with spaces to at least |alignment| code points: on the left when positive, on the right when
//   negative. An |alignment| above 1000 throws, and so does a result longer than 1 MiB.
#include "Engine/Events/Args.h"

#include <any>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Lumo
{

class FormatException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class StringFormat
{
public:
    static std::string Format(std::string_view format, const Engine::Args& args);

    // One value's text under a format string (the part after ":" of an item).
    static std::string FormatValue(const std::any& value, std::string_view formatString);

    // The placeholders a text uses: one more than its highest item index, 0 when it has none. Throws like Format
    // for a malformed text.
    static int RequiredArgumentCount(std::string_view format);
};

} // namespace Lumo
