// XML through pugixml: parse that reports failure instead of returning a half document,
// the text form of a document, and attribute readers that say when a value is not a number.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Xml {

// Nullptr when the text is not well-formed XML with a root element.
std::unique_ptr<pugi::xml_document> Parse(std::string_view text);
std::string ToString(const pugi::xml_document& document);

// The attribute as a whole number, or nothing when it is missing, empty or not an integer.
std::optional<std::int64_t> AttrInt(const pugi::xml_node& node, const char* name);
int AttrIntOr(const pugi::xml_node& node, const char* name, int fallback);
// The root element (the first element child of the document).
pugi::xml_node Root(const pugi::xml_document& document);

}  // namespace Xml
